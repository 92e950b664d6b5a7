#pragma once

#include "data/resultset.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace quor {

class Database;

// One column of one row: a view into the rows of a recordset (valid while they are held)
// that reads the typed value in place, or a value of its own when made from one.
class Field
{
public:
    Field() = default;
    Field(const ResultSet* rows, qsizetype row, int column)
        : m_rows(rows), m_row(row), m_column(column)
    {
    }
    // A field holding its own value, outside any recordset.
    Field(QString name, ColumnType type, const QVariant& value);

    const QString& name() const;
    ColumnType type() const;
    QVariant value() const { return m_rows ? values().value(m_row) : QVariant(); }
    bool isNull() const { return !m_rows || values().isNull(m_row); }

    // Conversions that treat a null as empty/zero.
    QString toString() const; // text as stored (display form for numbers and dates)
    QString trimmed() const { return toString().trimmed(); }
    int toInt() const { return isNull() ? 0 : int(toDouble()); }
    double toDouble() const
    {
        if (isNull())
            return 0.0;
        const ColumnValues& column = values();
        if (column.kind() == ColumnValues::Kind::Integer)
            return double(column.integerAt(m_row));
        if (column.kind() == ColumnValues::Kind::Double)
            return column.doubleAt(m_row);
        return value().toDouble();
    }
    bool toBool() const;
    QDate toDate() const; // date part of a date or date-time, null when absent
    QDateTime toDateTime() const;

private:
    const ColumnValues& values() const { return m_rows->values[m_column]; }

    std::shared_ptr<const ResultSet> m_own; // the value of a field made from one
    const ResultSet* m_rows = nullptr;
    qsizetype m_row = 0;
    int m_column = 0;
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

    int recordCount() const { return m_rows ? int(m_rows->rowCount()) : 0; }
    bool eof() const { return !m_rows || m_position >= m_rows->rowCount(); }
    bool bof() const { return m_position < 0; }
    void moveNext() { ++m_position; }
    void movePrevious() { --m_position; }
    void moveFirst() { m_position = 0; }
    int position() const { return int(m_position); }

    int fieldCount() const { return m_rows ? int(m_rows->columns.size()) : 0; }
    // Throws DbError for an unknown column or when no row is current. The field reads the
    // rows in place: use it while the recordset holds them.
    Field field(int index) const
    {
        checkCell(index);
        return Field(m_rows.get(), m_position, index);
    }
    Field field(const QString& name) const;
    // The value alone, without building a Field (the hot path of row loops).
    QVariant value(int index) const;
    QVariant value(const QString& name) const { return field(name).value(); }

    const QStringList& columns() const;
    const ResultSet* resultSet() const { return m_rows.get(); }
    ResultSetPtr sharedRows() const { return m_rows; }
    // The same rows, bound to db for later open() calls.
    Recordset withDatabase(Database& db) &&;

private:
    // Throws DbError unless index names a column of the current row.
    void checkCell(int index) const
    {
        if (!m_rows || index < 0 || index >= m_rows->values.size() || m_position < 0 ||
            m_position >= m_rows->rowCount())
            cellError(index);
    }
    [[noreturn]] void cellError(int index) const;

    Database* m_db = nullptr;
    ResultSetPtr m_rows;
    qsizetype m_position = 0;
};

} // namespace quor
