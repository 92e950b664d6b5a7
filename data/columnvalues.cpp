/*
 * Holds the out-of-line parts of ColumnValues. These switch an empty column to the kind of its
 * first value, fall back to QVariant storage when kinds mix, send a QVariant to the matching typed
 * append, and read a row back. adopt in the header calls start on the first non-null value.
 * appendVariant rebuilds the old values through value() before it clears the typed arrays.
 */
#include "data/columnvalues.h"

namespace quor {

void ColumnValues::start(Kind kind)
{
    // The nulls before the first value take a slot in the new array.
    m_kind = kind;
    // adopt calls start before it counts the new value, so rows counts only the earlier nulls. For
    // example, three nulls and then 7 resize the array to three zeros, and 7 then lands at index
    // 3.
    const size_t rows = size_t(m_size);
    // There is room for at least one more value than the column now holds, or for the reserved row
    // count if that is larger.
    const size_t room = size_t(qMax(m_reserved, m_size + 1));
    switch (kind) {
    case Kind::Integer:
    case Kind::Bool:
    case Kind::Date:
        m_integers.reserve(room);
        m_integers.resize(rows);
        break;
    case Kind::Double:
        m_doubles.reserve(room);
        m_doubles.resize(rows);
        break;
    case Kind::Text:
        m_textEnds.reserve(room);
        m_textEnds.resize(rows);
        break;
    case Kind::Variant:
        m_variants.reserve(room);
        m_variants.resize(rows);
        break;
    case Kind::Empty:
        break;
    }
}

void ColumnValues::appendVariant(QVariant value)
{
    // An empty column has nothing to convert; adopt below starts its variant storage.
    if (m_kind != Kind::Variant && m_kind != Kind::Empty) {
        // Mixed kinds: every value so far becomes a QVariant.
        std::vector<QVariant> all;
        all.reserve(size_t(qMax(m_reserved, m_size + 1)));
        // Null rows come back as invalid QVariants, and their bits stay set in m_nulls.
        for (qsizetype row = 0; row < m_size; ++row)
            all.push_back(this->value(row));
        m_integers = {};
        m_doubles = {};
        m_text = {};
        m_textEnds = {};
        m_variants = std::move(all);
        m_kind = Kind::Variant;
    }
    // Once the kind is Variant, adopt only counts the new row.
    adopt(Kind::Variant);
    m_variants.push_back(std::move(value));
}

void ColumnValues::append(const QVariant& value)
{
    // Both invalid and null values are stored as nulls.
    if (!value.isValid() || value.isNull()) {
        appendNull();
        return;
    }
    // Only these five type ids take the typed paths; any other id, plain int included, is stored
    // as a QVariant.
    switch (value.typeId()) {
    case QMetaType::LongLong:
        appendInteger(value.toLongLong());
        break;
    case QMetaType::Double:
        appendDouble(value.toDouble());
        break;
    case QMetaType::Bool:
        appendBool(value.toBool());
        break;
    case QMetaType::QDate:
        appendDate(value.toDate());
        break;
    case QMetaType::QString:
        appendText(value.toString());
        break;
    default:
        appendVariant(value);
    }
}

QVariant ColumnValues::value(qsizetype row) const
{
    // The null check comes first, so the zero placeholders in the typed arrays never come back as
    // values.
    if (isNull(row))
        return {};
    switch (m_kind) {
    case Kind::Integer:
        return qlonglong(integerAt(row));
    case Kind::Double:
        return doubleAt(row);
    case Kind::Bool:
        return boolAt(row);
    case Kind::Date:
        return dateAt(row);
    case Kind::Text:
        return textAt(row);
    case Kind::Variant:
        return variantAt(row);
    case Kind::Empty:
        break;
    }
    return {};
}

void ColumnValues::reserve(qsizetype rows)
{
    m_reserved = rows;
    // One 64-bit word of null bits per 64 rows, rounded up, so 130 rows reserve 3 words;
    // m_reserved later sizes the array that start allocates.
    m_nulls.reserve(size_t(rows + 63) / 64);
}

} // namespace quor
