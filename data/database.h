#pragma once

#include "data/dberror.h"
#include "data/recordset.h"

#include <QString>
#include <QVariant>
#include <memory>

class QSqlDatabase;

namespace quor {

enum class Engine { SqlServer, Sqlite };

// What a connection needs, whatever the engine.
struct ConnectionSettings
{
    Engine engine = Engine::SqlServer;
    QString server;   // SQL Server instance
    QString database; // database name, or the SQLite file path
    QString user;
    QString password;
    bool windowsAuthentication = false;
    QString odbcDriver;     // ODBC driver name for SQLSERVER
    int commandTimeout = 0; // seconds; 0 = no limit
    int loginTimeout = 15;  // seconds an ODBC connection attempt may take
    // Seconds a statement waits for another user's lock before it fails with a message that
    // says so (the user sees a wait cursor meanwhile).
    int busyWaitSeconds = 3;

    // The settings of a local SQLite file.
    static ConnectionSettings sqliteFile(const QString& path)
    {
        ConnectionSettings settings;
        settings.engine = Engine::Sqlite;
        settings.database = path;
        return settings;
    }

    // The ODBC connection text derived from these settings.
    QString odbcConnectionString() const;
    // The default ODBC driver of this platform for SQL Server.
    static QString defaultOdbcDriver();
};

class DatabaseBackend;

// One open connection. Every value reaches SQL as a bound positional parameter ("?").
// Failures throw DbError. Not copyable; share it by reference or pointer.
// A connection found broken is opened again once, under the wait indicator: a read outside a
// transaction then runs again; anything else fails with a message that says the connection is
// back but the operation did not complete (a write is never sent twice).
class Database
{
public:
    explicit Database(ConnectionSettings settings);
    // A connection over the given engine implementation (tests put a scripted one in).
    Database(ConnectionSettings settings, std::unique_ptr<DatabaseBackend> backend);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the connection; throws DbError with a message that never shows the password.
    void open();
    bool isOpen() const;
    void close();

    Engine engine() const { return m_settings.engine; }
    const ConnectionSettings& settings() const { return m_settings; }

    // Seconds a statement may run; 0 = no limit.
    void setCommandTimeout(int seconds);

    // A statement that returns rows.
    Recordset query(const QString& sql, const QVariantList& params = {});
    // The first column of the first row, or a null variant.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // A statement without rows; returns the number of rows it changed.
    int execute(const QString& sql, const QVariantList& params = {});
    // A batch of statements sent as one text without parameters (schema scripts).
    void executeBatch(const QString& sql);

    // Calls a stored procedure. On SQL Server it runs EXEC; on SQLite the program's own
    // body of the procedure. The recordset is empty for procedures that return no rows.
    Recordset call(const QString& procedure, const QVariantList& args = {});

    // Transactions; prefer the RAII Transaction below. Nested begins join the outer one.
    // An immediate transaction takes the write lock at its start (SQLite), so concurrent
    // writers queue instead of failing half-way.
    void begin(bool immediate = false);
    void commit();
    void rollback();
    bool inTransaction() const { return m_transactionDepth > 0; }

    // The engine's native handle for extensions (sqlite3* on SQLite), or nullptr.
    void* nativeHandle() const;
    // The QtSql connection on ODBC, or nullptr on SQLite.
    QSqlDatabase* qtDatabase() const;

private:
    // Runs work; a lost connection is reopened once and, when retry is allowed, work runs again.
    template <typename Work> auto recovering(bool retry, Work work);

    ConnectionSettings m_settings;
    std::unique_ptr<DatabaseBackend> m_backend;
    int m_transactionDepth = 0;
    bool m_rollbackOnly = false;
};

// Commits on commit(); rolls back when it leaves scope without one (an exception).
class Transaction
{
public:
    explicit Transaction(Database& db, bool immediate = true);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& m_db;
    bool m_done = false;
};

// Replaces the value of every "pwd=" / "password=" pair of a connection text with asterisks,
// for messages shown on screen: the whole value, braced, quoted or plain.
QString maskPassword(const QString& connectionText);
// maskPassword, and any literal occurrence of the password (4 characters or more) as well: for
// a driver's message about a connection made with that password.
QString hidePassword(const QString& text, const QString& password);

} // namespace quor
