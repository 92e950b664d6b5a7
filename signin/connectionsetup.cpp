#include "signin/connectionsetup.h"

#include "framework/profilefile.h"

#include <QDir>
#include <QFile>

namespace quor {

namespace {
const QString Config = QStringLiteral("CONFIG");
const QString On = QStringLiteral(".T.");
const QString Off = QStringLiteral(".F.");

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
    setup.server = file.readString(Config, QStringLiteral("Server")).trimmed();
    setup.database = file.readString(Config, QStringLiteral("BD")).trimmed();
    setup.user = file.readString(Config, QStringLiteral("ID")).trimmed();
    setup.password = file.readString(Config, QStringLiteral("PWD")).trimmed();
    setup.windowsAuthentication = file.readString(Config, QStringLiteral("AutoWin")) == On;
    return setup;
}

bool ConnectionSetup::save(const ProfileFile& file, const QString& folder) const
{
    return file.writeString(Config, QStringLiteral("Server"), server) &&
           file.writeString(Config, QStringLiteral("BD"), database) &&
           file.writeString(Config, QStringLiteral("ID"), user) &&
           file.writeString(Config, QStringLiteral("PWD"), password) && copyScript(folder) &&
           file.writeString(Config, QStringLiteral("AutoWin"), windowsAuthentication ? On : Off);
}

bool ConnectionSetup::writeWindowsAuthentication(const ProfileFile& file, bool on)
{
    return file.writeString(Config, QStringLiteral("AUTOWIN"), on ? On : Off);
}

} // namespace quor
