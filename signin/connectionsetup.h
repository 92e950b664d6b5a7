#pragma once

#include "data/database.h"

#include <QString>

namespace quor {

class ProfileFile;

// The connection values the configuration dialog edits in section CONFIG of config.ini.
struct ConnectionSetup
{
    QString motor = QStringLiteral("SQLSERVER"); // SQLSERVER or SQLITE
    QString server;
    QString database;
    QString user;
    QString password;
    bool windowsAuthentication = false;

    // The stored values, trimmed; Windows authentication only for exactly ".T."; an empty or
    // missing MOTOR reads as SQLSERVER.
    static ConnectionSetup read(const ProfileFile& file);

    bool isSqlite() const;

    // Stores MOTOR and the values as typed, copies "SuperV.dll" to "Superv.sql" in folder (a
    // missing SuperV.dll is not an error) and stores AutoWin. On SQLite the server, user and
    // password mean nothing and are left as the file has them. Stops at the first failure
    // and returns false; what was written before it stays.
    bool save(const ProfileFile& file, const QString& folder) const;

    // The connection these values describe (a relative SQLite file taken from folder), with
    // the text a message may show of it (password masked). Throws DbError for an unknown
    // engine.
    ConnectionSettings settings(const ProfileFile& file, const QString& folder) const;
    QString shownConnection(const ProfileFile& file, const QString& folder) const;

    // A database file as BD stores it: relative when it lies in folder, else absolute.
    static QString storedFilePath(const QString& chosen, const QString& folder);

    // The check box's own write, made at once when it is clicked.
    static bool writeWindowsAuthentication(const ProfileFile& file, bool on);
};

} // namespace quor
