#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quor {

class Database;

// Brings the payroll database up to the level of the update script in the working folder.
// Each run of the script is recorded in ActualizaDB with the script's CRC-32, so an unchanged
// script is not run twice. A run is one transaction where the engine allows: a failing batch
// leaves nothing of that run applied and no ActualizaDB row, so it runs again next time.
class SchemaUpdater
{
public:
    SchemaUpdater(Database& db, QString folder);

    // The script the program runs (its name matched without regard to case).
    static QString scriptName() { return QStringLiteral("SupervV16.Sql"); }

    // Runs every changed script and returns how many ran. Throws DbError on a failing batch.
    int run();

    // zlib's CRC-32 of the bytes.
    static quint32 crc32Of(const QByteArray& bytes);
    // Lines cut to 850 characters and trimmed; a line that is just "GO" (any case, with an
    // optional repeat count "GO 3" and an optional "--" comment) ends a batch, which is listed
    // as many times as the count says; a line such as "gobernador ..." is SQL. Empty batches
    // are dropped.
    static QStringList splitBatches(const QString& script);
    // UTF-8 when the bytes are valid UTF-8, Windows-1252 (the payroll system's code page)
    // otherwise.
    static QString decodeScript(const QByteArray& bytes);

private:
    void ensureLogTable();
    Database& m_db;
    QString m_folder;
};

// Runs the update for the login and tells the user when something was loaded.
int EjecutaCGI(Database& db, const QString& folder);

} // namespace quor
