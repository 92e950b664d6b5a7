#include "data/recordset.h"
#include "data/database.h"
#include "data/textform.h"

namespace quor {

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

int ResultSet::columnIndex(const QString& name) const
{
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

QString Field::toString() const
{
    if (m_value.isNull())
        return {};
    switch (m_value.typeId()) {
    case QMetaType::QString:
        return m_value.toString();
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return formatDate(m_value);
    default:
        return displayText(m_value);
    }
}

int Field::toInt() const
{
    return m_value.isNull() ? 0 : int(m_value.toDouble());
}

double Field::toDouble() const
{
    return m_value.isNull() ? 0.0 : m_value.toDouble();
}

bool Field::toBool() const
{
    if (m_value.isNull())
        return false;
    if (m_value.typeId() == QMetaType::QString) {
        const QString t = m_value.toString().trimmed().toUpper();
        return t == QLatin1String("1") || t == QLatin1String("TRUE") || t == QLatin1String("T") ||
               t == QLatin1String("S");
    }
    return m_value.toBool();
}

QDate Field::toDate() const
{
    switch (m_value.typeId()) {
    case QMetaType::QDate:
        return m_value.toDate();
    case QMetaType::QDateTime:
        return m_value.toDateTime().date();
    case QMetaType::QString: {
        const QString text = m_value.toString();
        const QDate iso = QDate::fromString(text.left(10), Qt::ISODate);
        return iso.isValid() ? iso : parseDate(text);
    }
    default:
        return {};
    }
}

QDateTime Field::toDateTime() const
{
    if (m_value.typeId() == QMetaType::QDateTime)
        return m_value.toDateTime();
    const QDate date = toDate();
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
}

void Recordset::open(const QString& sql, const QVariantList& params)
{
    if (!m_db)
        throw DbError(QStringLiteral("El recordset no tiene conexión."), sql);
    close();
    *this = m_db->query(sql, params).withDatabase(*m_db);
}

void Recordset::close()
{
    m_rows.reset();
    m_position = 0;
}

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

const QVariant& Recordset::value(int index) const
{
    checkCell(index);
    return m_rows->rows[m_position][index];
}

void Recordset::checkCell(int index) const
{
    if (!m_rows)
        throw DbError(QStringLiteral("El recordset está cerrado."));
    if (index < 0 || index >= m_rows->columns.size())
        throw DbError(QStringLiteral("No existe la columna %1 en el resultado.").arg(index));
    if (eof() || m_position < 0)
        throw DbError(QStringLiteral("No hay un registro actual (EOF)."));
}

Field Recordset::field(int index) const
{
    checkCell(index);
    return Field(m_rows->columns[index], m_rows->types[index], m_rows->rows[m_position][index]);
}

Field Recordset::field(const QString& name) const
{
    if (!m_rows)
        throw DbError(QStringLiteral("El recordset está cerrado."));
    const int index = m_rows->columnIndex(name);
    if (index < 0)
        throw DbError(QStringLiteral("No existe la columna \"%1\" en el resultado.").arg(name));
    return field(index);
}

} // namespace quor
