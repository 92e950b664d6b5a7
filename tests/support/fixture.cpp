/*
 * Sets up a throwaway working folder holding a freshly created SQLite payroll database and an open
 * connection to it. The process's current directory moves into the folder for the fixture's
 * lifetime and is restored on destruction. Tests may also install the connection as the
 * application's shared one, write a config.ini pointing at the database, or insert rows by column
 * map.
 */
#include "tests/support/fixture.h"

#include "app/appcontext.h"
#include "data/schema.h"
#include "framework/profilefile.h"

#include <QDir>
#include <QStringList>

namespace quor::testing {

Fixture::Fixture() : m_previousDir(QDir::currentPath())
{
    // Fails before changing directory, so no state needs undoing.
    if (!m_dir.isValid())
        throw DbError(QStringLiteral("cannot create a temporary folder"));
    QDir::setCurrent(m_dir.path());
    createSqliteDatabase(databasePath());
    m_db = std::make_shared<Database>(ConnectionSettings::sqliteFile(databasePath()));
    m_db->open();
}

Fixture::~Fixture()
{
    // Detaches the application context only if this fixture's connection was installed there.
    if (app().oOdbc == m_db)
        app().reset();
    // Releases the connection before the QTemporaryDir member removes the folder.
    m_db.reset();
    QDir::setCurrent(m_previousDir);
}

QString Fixture::databasePath() const
{
    return m_dir.filePath(QStringLiteral("payroll.db"));
}

std::shared_ptr<Database> Fixture::openSecondConnection() const
{
    auto db = std::make_shared<Database>(m_db->settings());
    db->open();
    return db;
}

void Fixture::installAsShared()
{
    app().setConnection(m_db);
}

void Fixture::writeConfig() const
{
    const ProfileFile ini(m_dir.filePath(QStringLiteral("config.ini")));
    ini.writeString(QStringLiteral("CONFIG"), QStringLiteral("MOTOR"), QStringLiteral("SQLITE"));
    ini.writeString(QStringLiteral("CONFIG"), QStringLiteral("BD"), databasePath());
}

void Fixture::insert(const QString& table, const QVariantMap& values)
{
    QStringList marks;
    // One placeholder per key; keys() and values() of a QVariantMap share its sorted key order, so
    // {"empresa":1,"codigo":100} gives "(codigo,empresa) VALUES (?,?)" bound as 100, 1.
    for (qsizetype i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    m_db->execute(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, values.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
        values.values());
}

} // namespace quor::testing
