#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace quor {
class Database;
}

namespace quor::gen {

// Inserts many rows into one table with few statements: rows are gathered and sent as
// multi-row INSERTs with bound parameters. Call flush() (or let the destructor do it when no
// exception is pending) before the surrounding transaction commits.
class BulkInsert
{
public:
    BulkInsert(Database& db, const QString& table, const QStringList& columns);
    ~BulkInsert();
    BulkInsert(const BulkInsert&) = delete;
    BulkInsert& operator=(const BulkInsert&) = delete;

    // One row; the values follow the column order given at construction.
    void add(const QVariantList& row);
    void flush();
    qsizetype rowsWritten() const { return m_written; }

private:
    QString statementFor(int rows) const;

    Database& m_db;
    QString m_table;
    QStringList m_columns;
    int m_rowsPerStatement;
    QString m_fullStatement;
    QVariantList m_pending;
    int m_pendingRows = 0;
    qsizetype m_written = 0;
};

} // namespace quor::gen
