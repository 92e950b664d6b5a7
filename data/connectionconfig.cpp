/*
 * Reads the CONFIG section into ConnectionConfig and checks that it is complete. From it, it
 * builds the connection texts for messages and for the report engine, and the ConnectionSettings a
 * Database opens with. mdlConexion keeps its own server, database, user and password, builds its
 * own texts from them, and opens a separate Database. That Database uses those values on top of
 * the engine settings it is given. engine() throws on an unknown MOTOR, so settings() throws too.
 */
#include "data/connectionconfig.h"
#include "framework/profilefile.h"

namespace quor {

namespace {
const QString Config = QStringLiteral("CONFIG");
}

ConnectionConfig ConnectionConfig::read(const ProfileFile& file)
{
    ConnectionConfig c;
    // Each read falls back to the field's own value, so a missing key keeps the login default.
    c.provider = file.readString(Config, QStringLiteral("PROVIDER"), c.provider);
    c.motor = file.readString(Config, QStringLiteral("MOTOR"), c.motor);
    c.server = file.readString(Config, QStringLiteral("SERVER"), c.server);
    c.database = file.readString(Config, QStringLiteral("BD"), c.database);
    c.user = file.readString(Config, QStringLiteral("ID"), c.user);
    c.password = file.readString(Config, QStringLiteral("PWD"), c.password);
    // The command timeout is read as a number and is only truncated and clamped to zero or more
    // later, in settings().
    c.timeout = file.readNumber(Config, QStringLiteral("Timeout"), 0);
    const double loginTimeout =
        file.readNumber(Config, QStringLiteral("LoginTimeout"), DefaultLoginTimeout);
    // A value of 0 would let a server that never answers hold the login for ever.
    c.loginTimeout =
        loginTimeout >= 1 && loginTimeout <= 3600 ? int(loginTimeout) : DefaultLoginTimeout;
    c.autoWin = file.readLogical(Config, QStringLiteral("autowin"), false);
    c.driver = file.readString(Config, QStringLiteral("DRIVER"), QString());
    return c;
}

bool ConnectionConfig::isComplete() const
{
    // An SQLite file needs no server: the demo's config.ini names none.
    const bool needsServer =
        motor.trimmed().compare(QLatin1String("SQLITE"), Qt::CaseInsensitive) != 0;
    // User and password are not required, since Windows authentication needs neither.
    return !provider.isEmpty() && !motor.isEmpty() && (!needsServer || !server.isEmpty()) &&
           !database.isEmpty();
}

QString ConnectionConfig::primaryConnectionString() const
{
    QString text = QStringLiteral("provider=") + provider +
                   QStringLiteral("; OLE DB Services = -2; server=") + server.trimmed() +
                   QStringLiteral(";database=") + database.trimmed();
    // Windows authentication leaves out uid and pwd entirely.
    if (autoWin)
        return text + QStringLiteral("; Trusted_Connection=yes");
    // The values go in as they are, only trimmed.
    return text + QStringLiteral(";uid=") + user.trimmed() + QStringLiteral(";pwd=") +
           password.trimmed();
}

QString ConnectionConfig::maskedPrimaryConnectionString() const
{
    // Built with the mask in the password's place: a password with a semicolon or a quote
    // cannot be told apart from the keys around it once spliced in.
    ConnectionConfig masked = *this;
    // Copying the whole struct keeps every other part of the text the same as the real one.
    masked.password = QStringLiteral("****");
    return masked.primaryConnectionString();
}

QString ConnectionConfig::reportConnectionString() const
{
    // With Windows authentication the report form has the same keys as the primary string, written
    // in upper case.
    if (autoWin) {
        return QStringLiteral("PROVIDER=") + provider +
               QStringLiteral("; OLE DB Services = -2; SERVER=") + server.trimmed() +
               QStringLiteral("; DATABASE=") + database.trimmed() +
               QStringLiteral("; Trusted_Connection=yes");
    }
    // With SQL authentication the provider is always SQLOLEDB.1, whatever PROVIDER says.
    return QStringLiteral("Provider=SQLOLEDB.1;Password=") + password.trimmed() +
           QStringLiteral(";Persist Security Info=True;User ID=") + user.trimmed() +
           QStringLiteral(";Initial Catalog=") + database.trimmed() +
           QStringLiteral(";Data Source=") + server.trimmed() +
           QStringLiteral(";Use Procedure for Prepare=1;Auto Translate=True;Packet Size=4096;"
                          "Workstation ID=DIVARUZAVURO;Use Encryption for Data=False;"
                          "Tag with column collation when possible=False");
}

Engine ConnectionConfig::engine() const
{
    // For example, "SqlServer " also matches after trimming and upper-casing.
    const QString name = motor.trimmed().toUpper();
    if (name == QLatin1String("SQLSERVER"))
        return Engine::SqlServer;
    if (name == QLatin1String("SQLITE"))
        return Engine::Sqlite;
    // The message quotes MOTOR as it was written, untrimmed.
    throw DbError(
        QStringLiteral("El motor de base de datos \"%1\" no es válido; use SQLSERVER o SQLITE.")
            .arg(motor));
}

ConnectionSettings ConnectionConfig::settings() const
{
    ConnectionSettings s;
    // The engine is resolved first, so an unknown MOTOR throws before any other field is copied.
    s.engine = engine();
    s.server = server.trimmed();
    s.database = database.trimmed();
    s.user = user.trimmed();
    s.password = password.trimmed();
    s.windowsAuthentication = autoWin;
    s.odbcDriver = driver.trimmed();
    // A negative timeout becomes 0, and 2.9 becomes 2.
    s.commandTimeout = qMax(0, int(timeout));
    // read has already range-checked this value, so it is passed on unchanged.
    s.loginTimeout = loginTimeout;
    return s;
}

QString mdlConexion::connectionString() const
{
    // Unlike ConnectionConfig, these texts use the fields untrimmed.
    if (lAutowin) {
        return QStringLiteral("Provider=SQLOLEDB;OLE DB Services=-2;Server=") + cServidor +
               QStringLiteral(";database=") + cBaseDeDatos +
               QStringLiteral(";Trusted_Connection=yes");
    }
    return QStringLiteral("provider=SQLOLEDB;OLE DB Services= -2;server=") + cServidor +
           QStringLiteral(";database=") + cBaseDeDatos + QStringLiteral(";uid=") + cUsuario +
           QStringLiteral(";pwd=") + cPassword + QStringLiteral(";");
}

std::shared_ptr<Database> mdlConexion::Conecta(const ConnectionSettings& engineSettings) const
{
    // Engine, driver and login timeout come from the caller; only the identity fields and the
    // command timeout are replaced.
    ConnectionSettings s = engineSettings;
    s.server = cServidor.trimmed();
    s.database = cBaseDeDatos.trimmed();
    // User and password are taken untrimmed, unlike server and database.
    s.user = cUsuario;
    s.password = cPassword;
    s.windowsAuthentication = lAutowin;
    s.commandTimeout = 0; // no limit, as the data source has always had
    auto db = std::make_shared<Database>(s);
    // If open throws, the new Database goes away with its shared_ptr and nothing is returned.
    db->open();
    return db;
}

} // namespace quor
