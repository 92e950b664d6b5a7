#include "data/databasebackend.h"
#include "data/dbfailure.h"

#include <QAtomicInt>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace quor {

namespace {

QString errorText(const QSqlError& error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    return text;
}

// The error as the user should read it: a broken link, a lock, a full disk... in Spanish.
DbError failureOf(const QSqlError& error, const QString& statement = {})
{
    const QString text = maskPassword(errorText(error));
    DbFailure failure = odbcFailure(error.nativeErrorCode(), text);
    if (failure == DbFailure::General && error.type() == QSqlError::ConnectionError &&
        !statement.isEmpty())
        failure = DbFailure::ConnectionLost;
    return dbFailureError(failure, text, statement);
}

class OdbcBackend final : public DatabaseBackend
{
public:
    explicit OdbcBackend(ConnectionSettings settings) : m_settings(std::move(settings))
    {
        static QAtomicInt counter;
        m_name = QStringLiteral("quor-odbc-%1").arg(counter.fetchAndAddRelaxed(1));
    }

    ~OdbcBackend() override
    {
        close();
        m_db = QSqlDatabase(); // the last handle must go before the connection is removed
        QSqlDatabase::removeDatabase(m_name);
    }

    void open() override
    {
        close();
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
            throw DbError(QStringLiteral("El controlador ODBC de Qt (QODBC) no está instalado."));
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
        m_db.setDatabaseName(m_settings.odbcConnectionString());
        QStringList options;
        // Without a login time-out a server that accepts and never answers hangs for ever.
        options
            << QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(qMax(1, m_settings.loginTimeout));
        if (m_settings.commandTimeout > 0)
            options
                << QStringLiteral("SQL_ATTR_CONNECTION_TIMEOUT=%1").arg(m_settings.commandTimeout);
        m_db.setConnectOptions(options.join(QLatin1Char(';')));
        if (!m_db.open())
            throw DbError(hidePassword(errorText(m_db.lastError()), m_settings.password));
        // SQL Server waits for ever on another user's lock unless told otherwise.
        if (!m_settings.odbcDriver.contains(QLatin1String("sqlite"), Qt::CaseInsensitive)) {
            QSqlQuery lockTimeout(m_db);
            lockTimeout.exec(lockTimeoutStatement(qMax(0, m_settings.busyWaitSeconds) * 1000));
        }
    }

    bool isOpen() const override { return m_db.isValid() && m_db.isOpen(); }

    void close() override
    {
        m_prepared.clear(); // every statement goes before its connection
        if (m_db.isValid())
            m_db.close();
    }

    void setCommandTimeout(int seconds) override { m_settings.commandTimeout = seconds; }

    ResultSetPtr query(const QString& sql, const QVariantList& params) override
    {
        QSqlQuery& q = run(sql, params);
        const Finish finish{q};
        auto result = std::make_shared<ResultSet>();
        const QSqlRecord record = q.record();
        for (int c = 0; c < record.count(); ++c) {
            result->columns.append(record.fieldName(c));
            result->types.append(columnTypeOf(record.field(c).metaType().id()));
        }
        const int columnCount = record.count();
        result->values.resize(columnCount);
        while (q.next()) {
            for (int c = 0; c < columnCount; ++c) {
                const QVariant v = q.value(c);
                // Bit columns arrive as numbers through some drivers.
                if (result->types[c] == ColumnType::Bool && !v.isNull())
                    result->values[c].appendBool(v.toBool());
                else
                    result->values[c].append(v);
            }
        }
        return result;
    }

    int execute(const QString& sql, const QVariantList& params) override
    {
        QSqlQuery& q = run(sql, params);
        const Finish finish{q};
        return q.numRowsAffected();
    }

    void executeBatch(const QString& sql) override
    {
        requireOpen();
        QSqlQuery q(m_db);
        if (!q.exec(sql))
            throw failureOf(q.lastError(), sql);
    }

    void begin(bool) override
    {
        requireOpen();
        if (!m_db.transaction())
            throw failureOf(m_db.lastError(), QStringLiteral("BEGIN TRANSACTION"));
    }
    void commit() override
    {
        if (!m_db.commit())
            throw failureOf(m_db.lastError(), QStringLiteral("COMMIT"));
    }
    void rollback() override
    {
        if (isOpen())
            m_db.rollback();
    }

    QSqlDatabase* qtDatabase() const override { return const_cast<QSqlDatabase*>(&m_db); }

private:
    // The statement prepared for this text (once per connection), run with params.
    QSqlQuery& run(const QString& sql, const QVariantList& params)
    {
        requireOpen();
        auto found = m_prepared.find(sql);
        if (found == m_prepared.end()) {
            QSqlQuery q(m_db);
            q.setForwardOnly(true);
            if (!q.prepare(sql))
                throw failureOf(q.lastError(), sql);
            if (m_prepared.size() >= MaxPrepared)
                m_prepared.clear();
            found = m_prepared.insert(sql, q);
        }
        QSqlQuery& q = *found;
        for (int i = 0; i < params.size(); ++i)
            q.bindValue(i, params[i].isNull() ? QVariant(params[i].metaType()) : params[i]);
        if (!q.exec()) {
            const DbError error = failureOf(q.lastError(), sql);
            m_prepared.erase(found); // prepared again next time, in case the failure stays
            throw error;
        }
        return q;
    }

    // Releases the statement's cursor once its rows are read, keeping it prepared.
    struct Finish
    {
        QSqlQuery& query;
        ~Finish() { query.finish(); }
    };

    static constexpr qsizetype MaxPrepared = 200;

    // A connection that closed under the program counts as lost, so that it is reopened.
    void requireOpen() const
    {
        if (!isOpen())
            throw dbFailureError(DbFailure::ConnectionLost,
                                 QStringLiteral("No hay conexión con la base de datos."));
    }

    ConnectionSettings m_settings;
    QString m_name;
    QSqlDatabase m_db;
    QHash<QString, QSqlQuery> m_prepared; // statements by SQL text
};

} // namespace

std::unique_ptr<DatabaseBackend> makeOdbcBackend(const ConnectionSettings& settings)
{
    return std::make_unique<OdbcBackend>(settings);
}

} // namespace quor
