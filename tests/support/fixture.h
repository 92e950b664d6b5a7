#pragma once

#include "data/database.h"

#include <QTemporaryDir>
#include <QVariantMap>
#include <memory>

namespace quor::testing {

// A scratch working folder with an empty payroll database (full schema, no rows) in it.
// The process's current directory moves into the folder for the fixture's lifetime, so
// config.ini and the other working files are the fixture's own.
class Fixture
{
public:
    Fixture();
    ~Fixture();

    QString dir() const { return m_dir.path(); }
    QString databasePath() const;
    Database& db() { return *m_db; }
    std::shared_ptr<Database> sharedDb() const { return m_db; }

    // Opens another connection on the same file (concurrency tests).
    std::shared_ptr<Database> openSecondConnection() const;

    // Makes this database the application's shared connection (AppContext).
    void installAsShared();

    // Writes config.ini pointing at this database on the SQLITE engine.
    void writeConfig() const;

    // INSERT INTO table (keys...) VALUES (?...) with the map's values bound.
    void insert(const QString& table, const QVariantMap& values);

private:
    QTemporaryDir m_dir;
    QString m_previousDir;
    std::shared_ptr<Database> m_db;
};

} // namespace quor::testing
