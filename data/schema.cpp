/*
 * Reads the schema script embedded as a Qt resource and builds a new, empty SQLite database from
 * it. The SQLite backend's open rejects a path that is not an existing file, so the file is first
 * created here with sqlite3_open_v2 and closed at once. A normal connection then runs the whole
 * script as one batch.
 */
#include "data/schema.h"
#include "data/database.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace quor {

QString sqliteSchemaScript()
{
    QFile file(QStringLiteral(":/sql/sqlite/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(
            QStringLiteral("El esquema de la base de datos no está incluido en el programa."));
    return QString::fromUtf8(file.readAll());
}

void createSqliteDatabase(const QString& path)
{
    if (QFileInfo::exists(path))
        throw DbError(QStringLiteral("Ya existe el archivo \"%1\".").arg(path));
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Closed whether or not the open succeeded, because a failed open can still return a handle,
    // and closing a null handle does nothing.
    sqlite3_close(raw);
    if (rc != SQLITE_OK)
        throw DbError(QStringLiteral("No se pudo crear la base de datos \"%1\".").arg(path));

    Database db(ConnectionSettings::sqliteFile(path));
    db.open();
    db.executeBatch(sqliteSchemaScript());
}

} // namespace quor
