/*
 * Maps Qt value types to column kinds and implements the column-wise ResultSet, the Field view and
 * the Recordset cursor. A ResultSet keeps one ColumnValues per column, and a row is assembled by
 * reading the same index from each column. A Field either points into a recordset's shared rows at
 * a row and column, or owns a one-row, one-column ResultSet built from a single value, so both
 * kinds read through the same values() accessor. Recordset holds its rows through a shared pointer
 * plus a position, and every cell read passes checkCell, which hands failures to cellError to pick
 * the message.
 */
#include "data/recordset.h"
#include "data/database.h"
#include "data/textform.h"

namespace quor {

// Every integer width, signed or unsigned, gives Integer, and Double and Float both give Float. No
// Qt type gives Decimal, and any type not listed gives Unknown.
ColumnType columnTypeOf(int typeId)
{
    switch (typeId) {
    case QMetaType::Bool:
        return ColumnType::Bool;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return ColumnType::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return ColumnType::Float;
    case QMetaType::QDate:
        return ColumnType::Date;
    case QMetaType::QDateTime:
        return ColumnType::DateTime;
    case QMetaType::QByteArray:
        return ColumnType::Binary;
    case QMetaType::QString:
        return ColumnType::Text;
    default:
        return ColumnType::Unknown;
    }
}

// A linear, case-insensitive scan, so "CODIGO" finds "codigo". When names repeat, the first match
// wins, and -1 means absent.
int ResultSet::columnIndex(const QString& name) const
{
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

void ResultSet::appendRow(const QVariantList& row)
{
    // Grows the columns to match the names, so a ResultSet that has only its names set can still
    // take rows.
    if (values.size() < columns.size())
        values.resize(columns.size());
    // Iterates over the columns, not the row. A short row gets invalid QVariants from
    // QList::value, and extra entries are dropped. For example, with two columns the row {5}
    // appends 5 and a null.
    for (qsizetype c = 0; c < values.size(); ++c)
        values[c].append(row.value(c));
}

void ResultSet::appendRows(const QList<QVariantList>& rows)
{
    for (const QVariantList& row : rows)
        appendRow(row);
}

QVariantList ResultSet::row(qsizetype index) const
{
    // An index outside the rows yields one invalid QVariant per column rather than throwing.
    QVariantList out;
    out.reserve(values.size());
    for (const ColumnValues& column : values)
        out.append(column.value(index));
    return out;
}

QList<QVariantList> ResultSet::allRows() const
{
    QList<QVariantList> out;
    // rowCount is the first column's size, so a ResultSet with names but no values reports zero
    // rows.
    out.reserve(rowCount());
    for (qsizetype r = 0; r < rowCount(); ++r)
        out.append(row(r));
    return out;
}

Field::Field(QString name, ColumnType type, const QVariant& value)
{
    // m_rows is taken before the shared pointer moves into m_own. The pointee does not move, and
    // copies of the Field share m_own, so the raw pointer stays valid in every copy. m_row and
    // m_column stay 0, which addresses the single cell.
    auto own = std::make_shared<ResultSet>();
    own->columns.append(std::move(name));
    own->types.append(type);
    own->appendRow({value});
    m_rows = own.get();
    m_own = std::move(own);
}

const QString& Field::name() const
{
    // An empty static lets a default-constructed field still return a reference.
    static const QString none;
    return m_rows ? m_rows->columns[m_column] : none;
}

ColumnType Field::type() const
{
    return m_rows ? m_rows->types[m_column] : ColumnType::Unknown;
}

QString Field::toString() const
{
    // A null or detached field yields empty text. Typed Text and Date columns are read directly,
    // and other kinds fall back to the QVariant's display form.
    if (isNull())
        return {};
    const ColumnValues& column = values();
    switch (column.kind()) {
    case ColumnValues::Kind::Text:
        return column.textAt(m_row);
    case ColumnValues::Kind::Date:
        return formatDate(column.dateAt(m_row));
    default: {
        const QVariant value = column.value(m_row);
        switch (value.typeId()) {
        case QMetaType::QString:
            return value.toString();
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            return formatDate(value);
        default:
            return displayText(value);
        }
    }
    }
}

bool Field::toBool() const
{
    // Bool and Integer columns are read directly, with any nonzero value counting as true. Text is
    // trimmed and upper-cased first: "1", "TRUE", "T" and "S" are true, so " s " is true while "N"
    // or "0" are false.
    if (isNull())
        return false;
    const ColumnValues& column = values();
    switch (column.kind()) {
    case ColumnValues::Kind::Bool:
        return column.boolAt(m_row);
    case ColumnValues::Kind::Integer:
        return column.integerAt(m_row) != 0;
    default:
        break;
    }
    const QVariant value = column.value(m_row);
    if (value.typeId() == QMetaType::QString) {
        const QString t = value.toString().trimmed().toUpper();
        return t == QLatin1String("1") || t == QLatin1String("TRUE") || t == QLatin1String("T") ||
               t == QLatin1String("S");
    }
    return value.toBool();
}

QDate Field::toDate() const
{
    if (isNull())
        return {};
    const ColumnValues& column = values();
    if (column.kind() == ColumnValues::Kind::Date)
        return column.dateAt(m_row);
    const QVariant value = column.value(m_row);
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate();
    case QMetaType::QDateTime:
        return value.toDateTime().date();
    case QMetaType::QString: {
        const QString text = value.toString();
        // The first ten characters are tried as ISO first, so ISO text followed by a time still
        // parses. Otherwise parseDate gets the whole text.
        const QDate iso = QDate::fromString(text.left(10), Qt::ISODate);
        return iso.isValid() ? iso : parseDate(text);
    }
    default:
        return {};
    }
}

QDateTime Field::toDateTime() const
{
    // Only a variant column can carry a full date-time. Everything else goes through toDate and
    // becomes midnight of that date, or an invalid QDateTime when there is no date.
    if (!isNull() && values().kind() == ColumnValues::Kind::Variant) {
        const QVariant& value = values().variantAt(m_row);
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime();
    }
    const QDate date = toDate();
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
}

void Recordset::open(const QString& sql, const QVariantList& params)
{
    if (!m_db)
        throw DbError(QStringLiteral("El recordset no tiene conexión."), sql);
    // The whole object is replaced by the query's result, so the position returns to 0.
    // withDatabase keeps the connection for later open() calls.
    close();
    *this = m_db->query(sql, params).withDatabase(*m_db);
}

void Recordset::close()
{
    m_rows.reset();
    m_position = 0;
}

// This can only be called on an rvalue: it binds db and moves the rows out without copying the
// shared pointer.
Recordset Recordset::withDatabase(Database& db) &&
{
    m_db = &db;
    return std::move(*this);
}

const QStringList& Recordset::columns() const
{
    static const QStringList none;
    return m_rows ? m_rows->columns : none;
}

QVariant Recordset::value(int index) const
{
    checkCell(index);
    return m_rows->values[index].value(m_position);
}

void Recordset::cellError(int index) const
{
    // Checks the three ways checkCell can fail, in order: closed, column out of range, and finally
    // a position before the first row or past the last, which is reported as EOF.
    if (!m_rows)
        throw DbError(QStringLiteral("El recordset está cerrado."));
    if (index < 0 || index >= m_rows->columns.size())
        throw DbError(QStringLiteral("No existe la columna %1 en el resultado.").arg(index));
    throw DbError(QStringLiteral("No hay un registro actual (EOF)."));
}

Field Recordset::field(const QString& name) const
{
    if (!m_rows)
        throw DbError(QStringLiteral("El recordset está cerrado."));
    const int index = m_rows->columnIndex(name);
    if (index < 0)
        throw DbError(QStringLiteral("No existe la columna \"%1\" en el resultado.").arg(name));
    // field(int) runs checkCell again, so a valid name with no current row still throws.
    return field(index);
}

} // namespace quor
