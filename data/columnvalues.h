#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <cstring>
#include <vector>

namespace quor {

// The values of one result column, kept in one typed array (integers, decimals, logicals,
// dates as day numbers, or texts as UTF-8 in one buffer) with the nulls in a bit set. A column
// whose values do not share one kind (SQLite lets a column hold anything) falls back to one
// QVariant per value. value() gives each value back with the Qt type it was appended with.
class ColumnValues
{
public:
    enum class Kind : quint8 { Empty, Integer, Double, Bool, Date, Text, Variant };

    Kind kind() const { return m_kind; }
    qsizetype size() const { return m_size; }
    bool isNull(qsizetype row) const { return (m_nulls[size_t(row) >> 6] >> (row & 63)) & 1U; }

    void appendNull()
    {
        markNull();
        switch (m_kind) {
        case Kind::Empty:
            break;
        case Kind::Integer:
        case Kind::Bool:
        case Kind::Date:
            m_integers.push_back(0);
            break;
        case Kind::Double:
            m_doubles.push_back(0);
            break;
        case Kind::Text:
            m_textEnds.push_back(qsizetype(m_text.size()));
            break;
        case Kind::Variant:
            m_variants.emplace_back();
            break;
        }
        ++m_size;
    }
    void appendInteger(qint64 value)
    {
        if (adopt(Kind::Integer))
            m_integers.push_back(value);
        else
            appendVariant(QVariant(qlonglong(value)));
    }
    void appendDouble(double value)
    {
        if (adopt(Kind::Double))
            m_doubles.push_back(value);
        else
            appendVariant(QVariant(value));
    }
    void appendBool(bool value)
    {
        if (adopt(Kind::Bool))
            m_integers.push_back(value ? 1 : 0);
        else
            appendVariant(QVariant(value));
    }
    void appendDate(const QDate& value)
    {
        if (value.isValid() && adopt(Kind::Date))
            m_integers.push_back(value.toJulianDay());
        else
            appendVariant(QVariant(value));
    }
    // A text as UTF-8 bytes (as SQLite hands it out).
    void appendUtf8(const char* text, qsizetype size)
    {
        if (adopt(Kind::Text)) {
            const size_t end = m_text.size();
            m_text.resize(end + size_t(size));
            if (size > 0)
                std::memcpy(m_text.data() + end, text, size_t(size));
            m_textEnds.push_back(qsizetype(m_text.size()));
        } else {
            appendVariant(QVariant(QString::fromUtf8(text, size)));
        }
    }
    void appendText(const QString& value)
    {
        const QByteArray utf8 = value.toUtf8();
        appendUtf8(utf8.constData(), utf8.size());
    }
    // Any value; a null or invalid one is a null.
    void append(const QVariant& value);

    // The typed reads; each is valid only for a non-null row of a column of that kind.
    qint64 integerAt(qsizetype row) const { return m_integers[size_t(row)]; }
    double doubleAt(qsizetype row) const { return m_doubles[size_t(row)]; }
    bool boolAt(qsizetype row) const { return m_integers[size_t(row)] != 0; }
    QDate dateAt(qsizetype row) const { return QDate::fromJulianDay(m_integers[size_t(row)]); }
    QString textAt(qsizetype row) const
    {
        const qsizetype start = row == 0 ? 0 : m_textEnds[size_t(row) - 1];
        return QString::fromUtf8(m_text.data() + start, m_textEnds[size_t(row)] - start);
    }
    const QVariant& variantAt(qsizetype row) const { return m_variants[size_t(row)]; }

    // The value as a QVariant (an invalid one for a null).
    QVariant value(qsizetype row) const;

    void reserve(qsizetype rows);

private:
    void markNull()
    {
        if ((size_t(m_size) >> 6) >= m_nulls.size())
            m_nulls.push_back(0);
        m_nulls[size_t(m_size) >> 6] |= quint64(1) << (m_size & 63);
    }
    // Makes room for a non-null value of kind and counts it; false when the column holds
    // another kind (the caller then appends it as a QVariant).
    bool adopt(Kind kind)
    {
        if (m_kind != kind) {
            if (m_kind != Kind::Empty)
                return false;
            start(kind);
        }
        if ((size_t(m_size) >> 6) >= m_nulls.size())
            m_nulls.push_back(0);
        ++m_size;
        return true;
    }
    void start(Kind kind);
    void appendVariant(QVariant value);

    Kind m_kind = Kind::Empty;
    qsizetype m_size = 0;
    qsizetype m_reserved = 0;
    std::vector<quint64> m_nulls;   // bit per row, set for a null
    std::vector<qint64> m_integers; // Integer, Bool (0/1) and Date (Julian day) columns
    std::vector<double> m_doubles;
    std::vector<char> m_text;          // Text columns: every value's UTF-8 bytes, one after another
    std::vector<qsizetype> m_textEnds; // where each row's text ends in m_text
    std::vector<QVariant> m_variants;
};

} // namespace quor
