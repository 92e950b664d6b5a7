#pragma once

#include <QString>

namespace quor {

class ProfileFile;

// The connection values the configuration dialog edits in section CONFIG of config.ini.
struct ConnectionSetup
{
    QString server;
    QString database;
    QString user;
    QString password;
    bool windowsAuthentication = false;

    // The stored values, trimmed; Windows authentication only for exactly ".T.".
    static ConnectionSetup read(const ProfileFile& file);

    // Stores the values as typed, copies "SuperV.dll" to "Superv.sql" in folder (a missing
    // SuperV.dll is not an error) and stores AutoWin. Stops at the first failure and
    // returns false; what was written before it stays.
    bool save(const ProfileFile& file, const QString& folder) const;

    // The check box's own write, made at once when it is clicked.
    static bool writeWindowsAuthentication(const ProfileFile& file, bool on);
};

} // namespace quor
