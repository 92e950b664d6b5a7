#pragma once

#include "data/database.h"

namespace quor {

// What each engine implements for Database. Internal to the data layer.
class DatabaseBackend
{
public:
    virtual ~DatabaseBackend() = default;
    virtual void open() = 0;
    virtual bool isOpen() const = 0;
    virtual void close() = 0;
    virtual void setCommandTimeout(int seconds) = 0;
    virtual ResultSetPtr query(const QString& sql, const QVariantList& params) = 0;
    virtual int execute(const QString& sql, const QVariantList& params) = 0;
    virtual void executeBatch(const QString& sql) = 0;
    virtual void begin(bool immediate) = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual void* nativeHandle() const { return nullptr; }
    virtual QSqlDatabase* qtDatabase() const { return nullptr; }
};

// The statement Database::call() sends to SQL Server for a procedure taking argumentCount
// values.
QString procedureStatement(const QString& procedure, qsizetype argumentCount);

// What the ODBC backend sends to SQL Server on opening: wait at most this long for a lock.
inline QString lockTimeoutStatement(int milliseconds)
{
    return QStringLiteral("SET LOCK_TIMEOUT %1").arg(milliseconds);
}

std::unique_ptr<DatabaseBackend> makeSqliteBackend(const ConnectionSettings& settings);
std::unique_ptr<DatabaseBackend> makeOdbcBackend(const ConnectionSettings& settings);

} // namespace quor
