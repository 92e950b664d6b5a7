#pragma once

#include <QString>

namespace quor {

// The ordering key of one browse cell. Numbers ("1,234.50", "-7") and dates ("dd/mm/yyyy",
// optionally with a time, or "yyyy-mm-dd") order by their value, not as text; other text
// orders without regard to case or accents. Blank cells are told apart so that the browse can
// keep them at the end whatever the direction.
class CellSortKey
{
public:
    // Ascending order of kinds when a column mixes them.
    enum class Kind { Number, Date, Text, Blank };

    static CellSortKey of(const QString& cell);

    Kind kind() const { return m_kind; }
    bool isBlank() const { return m_kind == Kind::Blank; }
    double value() const { return m_value; }

    // Negative, zero or positive as this key orders before, with or after the other.
    int compare(const CellSortKey& other) const;

    // Exposed for tests and for callers that need the same reading of cells.
    static bool parseNumber(const QString& text, double* value);
    static bool parseDate(const QString& text, double* julianDay);
    static QString foldText(const QString& text);

private:
    Kind m_kind = Kind::Blank;
    double m_value = 0; // numbers; dates as the julian day plus the fraction of the day
    QString m_text;     // folded text
};

} // namespace quor
