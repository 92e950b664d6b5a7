#pragma once

#include <QString>
#include <exception>

namespace quor {

// What a failed connection attempt tells the user.
class ConnectionFailure
{
public:
    // The fixed text of the login, then the connection text and the driver's cause, each on
    // its own paragraph. maskedConnection must already hide the password; the cause has every
    // trace of password removed here.
    static QString message(const QString& maskedConnection, const std::exception& error,
                           const QString& password);

    // The cause as the engine or driver gave it (a missing file, a refused login, an unknown
    // server), with the password hidden.
    static QString cause(const std::exception& error, const QString& password);

    // The fixed first part of the message.
    static QString headline();
};

} // namespace quor
