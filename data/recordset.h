#pragma once

#include "data/resultset.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace quor {

class Database;

// One column of the current row.
class Field
{
public:
    Field() = default;
    Field(QString name, ColumnType type, QVariant value)
        : m_name(std::move(name)), m_type(type), m_value(std::move(value))
    {
    }

    const QString& name() const { return m_name; }
    ColumnType type() const { return m_type; }
    const QVariant& value() const { return m_value; }
    bool isNull() const { return m_value.isNull(); }

    // Conversions that treat a null as empty/zero.
    QString toString() const; // text as stored (display form for numbers and dates)
    QString trimmed() const { return toString().trimmed(); }
    int toInt() const;
    double toDouble() const;
    bool toBool() const;
    QDate toDate() const; // date part of a date or date-time, null when absent
    QDateTime toDateTime() const;

private:
    QString m_name;
    ColumnType m_type = ColumnType::Unknown;
    QVariant m_value;
};

// The rows of a statement held in memory, walked with a cursor as the program has always
// done: open, RecordCount / EOF, Fields, MoveNext, Close. Copies share the rows.
class Recordset
{
public:
    Recordset() = default;
    explicit Recordset(Database& db) : m_db(&db) {}
    explicit Recordset(ResultSetPtr rows) : m_rows(std::move(rows)) {}

    // Runs the statement on the database given at construction and keeps its rows.
    void open(const QString& sql, const QVariantList& params = {});
    void close();
    bool isOpen() const { return m_rows != nullptr; }

    int recordCount() const { return m_rows ? int(m_rows->rows.size()) : 0; }
    bool eof() const { return !m_rows || m_position >= m_rows->rows.size(); }
    bool bof() const { return m_position < 0; }
    void moveNext() { ++m_position; }
    void movePrevious() { --m_position; }
    void moveFirst() { m_position = 0; }
    int position() const { return int(m_position); }

    int fieldCount() const { return m_rows ? int(m_rows->columns.size()) : 0; }
    // Throws DbError for an unknown column or when no row is current.
    Field field(int index) const;
    Field field(const QString& name) const;
    // The value alone, without building a Field (the hot path of row loops).
    const QVariant& value(int index) const;
    QVariant value(const QString& name) const { return field(name).value(); }

    const QStringList& columns() const;
    const ResultSet* resultSet() const { return m_rows.get(); }
    ResultSetPtr sharedRows() const { return m_rows; }
    // The same rows, bound to db for later open() calls.
    Recordset withDatabase(Database& db) &&;

private:
    // Throws DbError unless index names a column of the current row.
    void checkCell(int index) const;

    Database* m_db = nullptr;
    ResultSetPtr m_rows;
    qsizetype m_position = 0;
};

} // namespace quor
