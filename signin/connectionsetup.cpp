/*
 * Reads and writes the connection values of section CONFIG and turns them into the settings and
 * message text the login uses. read and save work on the same keys, with save skipping the server
 * keys on SQLite; settings and shownConnection lay these values over the rest of CONFIG through
 * asConfig, and resolve a SQLite file against the working folder.
 */
#include "signin/connectionsetup.h"

#include "data/connectionconfig.h"
#include "framework/profilefile.h"

#include <QDir>
#include <QFile>

namespace quor {

namespace {
const QString Config = QStringLiteral("CONFIG");
const QString On = QStringLiteral(".T.");
const QString Off = QStringLiteral(".F.");

// A missing SuperV.dll counts as success; an existing Superv.sql is removed first because
// QFile::copy does not overwrite, and a failed removal fails the save.
bool copyScript(const QString& folder)
{
    const QDir dir(folder);
    const QString source = dir.filePath(QStringLiteral("SuperV.dll"));
    if (!QFile::exists(source))
        return true;
    const QString target = dir.filePath(QStringLiteral("Superv.sql"));
    if (QFile::exists(target) && !QFile::remove(target))
        return false;
    return QFile::copy(source, target);
}
} // namespace

ConnectionSetup ConnectionSetup::read(const ProfileFile& file)
{
    ConnectionSetup setup;
    const QString motor = file.readString(Config, QStringLiteral("MOTOR")).trimmed();
    if (!motor.isEmpty())
        setup.motor = motor;
    setup.server = file.readString(Config, QStringLiteral("Server")).trimmed();
    setup.database = file.readString(Config, QStringLiteral("BD")).trimmed();
    setup.user = file.readString(Config, QStringLiteral("ID")).trimmed();
    setup.password = file.readString(Config, QStringLiteral("PWD")).trimmed();
    // AutoWin is compared untrimmed and case-sensitively, so " .T." or ".t." read as off.
    setup.windowsAuthentication = file.readString(Config, QStringLiteral("AutoWin")) == On;
    return setup;
}

bool ConnectionSetup::isSqlite() const
{
    return motor.trimmed().compare(QLatin1String("SQLITE"), Qt::CaseInsensitive) == 0;
}

bool ConnectionSetup::save(const ProfileFile& file, const QString& folder) const
{
    const bool serverKeys = !isSqlite();
    // The && chain writes in this order and stops at the first false step; on SQLite the
    // parenthesised terms are true without writing.
    return file.writeString(Config, QStringLiteral("MOTOR"), motor) &&
           (!serverKeys || file.writeString(Config, QStringLiteral("Server"), server)) &&
           file.writeString(Config, QStringLiteral("BD"), database) &&
           (!serverKeys || file.writeString(Config, QStringLiteral("ID"), user)) &&
           (!serverKeys || file.writeString(Config, QStringLiteral("PWD"), password)) &&
           copyScript(folder) &&
           file.writeString(Config, QStringLiteral("AutoWin"), windowsAuthentication ? On : Off);
}

namespace {

// The login's view of these values: the rest of CONFIG as the file has it.
ConnectionConfig asConfig(const ConnectionSetup& setup, const ProfileFile& file)
{
    // Starting from the stored configuration keeps every CONFIG value these fields do not cover.
    ConnectionConfig config = ConnectionConfig::read(file);
    config.motor = setup.motor;
    config.server = setup.server;
    config.database = setup.database;
    config.user = setup.user;
    config.password = setup.password;
    config.autoWin = setup.windowsAuthentication;
    return config;
}

} // namespace

ConnectionSettings ConnectionSetup::settings(const ProfileFile& file, const QString& folder) const
{
    ConnectionSettings settings = asConfig(*this, file).settings();
    if (settings.engine == Engine::Sqlite && !settings.database.isEmpty())
        settings.database = QDir(folder).absoluteFilePath(settings.database);
    return settings;
}

QString ConnectionSetup::shownConnection(const ProfileFile& file, const QString& folder) const
{
    if (isSqlite())
        return QStringLiteral("Provider=SQLITE;Data Source=") +
               QDir(folder).absoluteFilePath(database.trimmed());
    return asConfig(*this, file).maskedPrimaryConnectionString();
}

QString ConnectionSetup::storedFilePath(const QString& chosen, const QString& folder)
{
    const QDir dir(folder);
    const QString relative = dir.relativeFilePath(chosen);
    // With folder C:/app, C:/app/data/n.db gives data/n.db; C:/other/n.db gives ../other/n.db,
    // which starts with .. and is stored as C:/other/n.db.
    if (!relative.startsWith(QLatin1String("..")) && !QDir::isAbsolutePath(relative))
        return relative;
    return QDir::cleanPath(dir.absoluteFilePath(chosen));
}

bool ConnectionSetup::writeWindowsAuthentication(const ProfileFile& file, bool on)
{
    return file.writeString(Config, QStringLiteral("AUTOWIN"), on ? On : Off);
}

} // namespace quor
