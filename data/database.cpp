#include "data/database.h"
#include "data/databasebackend.h"
#include "data/dbfailure.h"
#include "data/sqliteprocedures.h"
#include "framework/waitcursor.h"

#include <QRegularExpression>

namespace quor {

QString ConnectionSettings::defaultOdbcDriver()
{
#ifdef Q_OS_WIN
    return QStringLiteral("ODBC Driver 18 for SQL Server");
#else
    return QStringLiteral("FreeTDS");
#endif
}

namespace {

// A value inside ODBC braces: a closing brace is written twice, so that a password such as
// "a}b;c" stays one value.
QString odbcBraced(QString value)
{
    return value.replace(QLatin1Char('}'), QLatin1String("}}"));
}

} // namespace

QString ConnectionSettings::odbcConnectionString() const
{
    const QString driver =
        odbcDriver.trimmed().isEmpty() ? defaultOdbcDriver() : odbcDriver.trimmed();
    // The SQLite ODBC driver (used to exercise this path without a server) names a file.
    if (driver.contains(QLatin1String("sqlite"), Qt::CaseInsensitive))
        return QStringLiteral("DRIVER={%1};Database=%2").arg(driver, database.trimmed());

    const bool freeTds = driver.contains(QLatin1String("FreeTDS"), Qt::CaseInsensitive);
    QString host = server.trimmed();
    QString port;
    // SQL Server writes a port as "host,port"; FreeTDS wants it as a key of its own.
    if (freeTds && host.contains(QLatin1Char(','))) {
        port = host.section(QLatin1Char(','), 1).trimmed();
        host = host.section(QLatin1Char(','), 0, 0).trimmed();
    }
    QString text = QStringLiteral("DRIVER={%1};SERVER=%2;").arg(driver, host);
    if (!port.isEmpty())
        text += QStringLiteral("PORT=%1;").arg(port);
    text += QStringLiteral("DATABASE=%1;").arg(database.trimmed());
    if (windowsAuthentication)
        text += QStringLiteral("Trusted_Connection=yes;");
    else
        text +=
            QStringLiteral("UID=%1;PWD={%2};").arg(user.trimmed(), odbcBraced(password.trimmed()));
    if (freeTds)
        text += QStringLiteral("TDS_Version=7.4;ClientCharset=UTF-8;");
    else
        text += QStringLiteral("TrustServerCertificate=yes;");
    return text;
}

QString maskPassword(const QString& connectionText)
{
    // A value in braces ("}}" inside stands for one brace), in single or in double quotes (the
    // quote doubled inside), or plain up to the next semicolon: the whole value goes.
    static const QRegularExpression pattern(
        QStringLiteral(R"(((?:^|[;\s])(?:pwd|password)\s*=\s*))"
                       R"((\{(?:[^}]|\}\})*\}|'(?:[^']|'')*'|"(?:[^"]|"")*"|[^;]*))"),
        QRegularExpression::CaseInsensitiveOption);
    QString masked = connectionText;
    masked.replace(pattern, QStringLiteral("\\1****"));
    return masked;
}

QString hidePassword(const QString& text, const QString& password)
{
    QString hidden = text;
    // First the whole password, before a mask cut at its semicolon could leave its tail.
    // Shorter passwords would mask ordinary words of the message; no driver echoes them.
    if (password.size() >= 4)
        hidden.replace(password, QStringLiteral("****"));
    return maskPassword(hidden);
}

Database::Database(ConnectionSettings settings) : m_settings(std::move(settings))
{
    m_backend = m_settings.engine == Engine::Sqlite ? makeSqliteBackend(m_settings)
                                                    : makeOdbcBackend(m_settings);
}

Database::Database(ConnectionSettings settings, std::unique_ptr<DatabaseBackend> backend)
    : m_settings(std::move(settings)), m_backend(std::move(backend))
{
}

Database::~Database() = default;

namespace {

// A statement that only reads: safe to send again after a reconnection.
bool isRead(const QString& sql)
{
    const QString head = sql.trimmed().left(6);
    return head.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0;
}

} // namespace

template <typename Work> auto Database::recovering(bool retry, Work work)
{
    try {
        return work();
    } catch (const DbError& error) {
        if (error.failure() != DbFailure::ConnectionLost)
            throw;
        // Whatever the transaction had done is gone with the old connection.
        const bool wasInTransaction = m_transactionDepth > 0;
        m_transactionDepth = 0;
        {
            const WaitCursor wait;
            try {
                m_backend->open();
            } catch (const DbError& reopen) {
                throw dbFailureError(DbFailure::ConnectionLost, reopen.detail(), error.statement());
            }
        }
        if (!retry || wasInTransaction)
            throw dbFailureError(DbFailure::ConnectionLost, error.detail(), error.statement(), 0,
                                 true);
        try {
            return work();
        } catch (const DbError& again) {
            if (again.failure() != DbFailure::ConnectionLost)
                throw;
            throw dbFailureError(DbFailure::ConnectionLost, again.detail(), again.statement());
        }
    }
}

void Database::open()
{
    m_transactionDepth = 0;
    m_backend->open();
}

bool Database::isOpen() const
{
    return m_backend->isOpen();
}

void Database::close()
{
    m_backend->close();
    m_transactionDepth = 0;
}

void Database::setCommandTimeout(int seconds)
{
    m_settings.commandTimeout = seconds;
    m_backend->setCommandTimeout(seconds);
}

Recordset Database::query(const QString& sql, const QVariantList& params)
{
    return Recordset(recovering(isRead(sql), [&] { return m_backend->query(sql, params); }));
}

QVariant Database::scalar(const QString& sql, const QVariantList& params)
{
    const ResultSetPtr rows =
        recovering(isRead(sql), [&] { return m_backend->query(sql, params); });
    if (rows->rowCount() == 0 || rows->values.isEmpty())
        return {};
    return rows->values.first().value(0);
}

int Database::execute(const QString& sql, const QVariantList& params)
{
    return recovering(false, [&] { return m_backend->execute(sql, params); });
}

void Database::executeBatch(const QString& sql)
{
    recovering(false, [&] { m_backend->executeBatch(sql); });
}

Recordset Database::call(const QString& procedure, const QVariantList& args)
{
    if (m_settings.engine == Engine::Sqlite)
        return SqliteProcedures::call(*this, procedure, args);

    static const QRegularExpression validName(QStringLiteral(R"(^[A-Za-z_][A-Za-z0-9_]*$)"));
    if (!validName.match(procedure).hasMatch())
        throw DbError(QStringLiteral("Nombre de procedimiento no válido: %1").arg(procedure));
    const QString sql = procedureStatement(procedure, args.size());
    return Recordset(recovering(false, [&] { return m_backend->query(sql, args); }));
}

QString procedureStatement(const QString& procedure, qsizetype argumentCount)
{
    QStringList marks;
    for (qsizetype i = 0; i < argumentCount; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("SET NOCOUNT ON; EXEC dbo.%1 %2")
        .arg(procedure, marks.join(QLatin1Char(',')));
}

void Database::begin(bool immediate)
{
    if (m_transactionDepth++ > 0)
        return;
    m_rollbackOnly = false;
    try {
        recovering(false, [&] { m_backend->begin(immediate); });
    } catch (...) {
        m_transactionDepth = 0;
        throw;
    }
}

void Database::commit()
{
    if (m_transactionDepth <= 0)
        throw DbError(QStringLiteral("No hay una transacción abierta."));
    if (--m_transactionDepth > 0)
        return;
    if (m_rollbackOnly) {
        m_backend->rollback();
        throw DbError(QStringLiteral("La transacción se canceló por un error anterior."));
    }
    recovering(false, [&] { m_backend->commit(); });
}

void Database::rollback()
{
    if (m_transactionDepth <= 0)
        return;
    if (--m_transactionDepth > 0) {
        // An inner failure dooms the whole transaction.
        m_rollbackOnly = true;
        return;
    }
    m_backend->rollback();
}

void* Database::nativeHandle() const
{
    return m_backend->nativeHandle();
}

QSqlDatabase* Database::qtDatabase() const
{
    return m_backend->qtDatabase();
}

Transaction::Transaction(Database& db, bool immediate) : m_db(db)
{
    m_db.begin(immediate);
}

Transaction::~Transaction()
{
    if (!m_done) {
        try {
            m_db.rollback();
        } catch (...) {
            // A rollback that fails leaves nothing more to undo here.
        }
    }
}

void Transaction::commit()
{
    m_done = true;
    m_db.commit();
}

} // namespace quor
