#pragma once

#include "data/database.h"

#include <QString>

namespace quor {

class ProfileFile;

// The CONFIG section of config.ini as the login reads it, with the login's defaults.
struct ConnectionConfig
{
    QString provider = QStringLiteral("SQLOLEDB");
    QString motor = QStringLiteral("SQLSERVER");
    QString server = QStringLiteral("(local)");
    QString database = QStringLiteral("divaruzavuro");
    QString user = QStringLiteral("sa");
    QString password = QStringLiteral("wuzo");
    double timeout = 0;
    // Seconds a connection attempt may take before it fails (CONFIG LoginTimeout); a missing,
    // zero or negative value gives the drivers' usual 15.
    int loginTimeout = DefaultLoginTimeout;
    static constexpr int DefaultLoginTimeout = 15;
    bool autoWin = false;
    QString driver; // ODBC driver name; empty gives the platform's default

    static ConnectionConfig read(const ProfileFile& file);

    // True when PROVIDER, MOTOR, SERVER and BD are all present (SERVER only for a server
    // engine: an SQLite file needs none).
    bool isComplete() const;

    // String 1 (Windows authentication) or 2 (SQL authentication).
    QString primaryConnectionString() const;
    // The same text for messages: the password, whatever it holds, shown as asterisks.
    QString maskedPrimaryConnectionString() const;
    // String 3 or 4: the form handed to the report engine.
    QString reportConnectionString() const;

    // The engine named by MOTOR; throws DbError for a name this program does not know.
    Engine engine() const;
    // Settings for Database, derived from the same values.
    ConnectionSettings settings() const;
};

// The connection settings object of the program (server, database, user, password,
// Windows authentication) with its own two connection texts.
class mdlConexion
{
public:
    QString cServidor;
    QString cBaseDeDatos;
    QString cUsuario;
    QString cPassword;
    bool lAutowin = false;

    // String 5 (SQL authentication) or 6 (Windows authentication).
    QString connectionString() const;

    // Opens a new connection of its own with these values on the given engine
    // (the data source the receipt-detail dataset uses). Throws DbError.
    std::shared_ptr<Database> Conecta(const ConnectionSettings& engineSettings) const;
    // Forgets the data source made by Conecta.
    static void CierraConexion(std::shared_ptr<Database>& dataSource) { dataSource.reset(); }
};

} // namespace quor
