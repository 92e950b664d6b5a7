/*
 * Builds an ordering key from a trimmed cell by trying a number first, then a date, then folded
 * text; an empty trimmed cell stays Blank. compare orders first by kind and then by numeric value
 * or folded text, so numbers and dates sort by magnitude rather than as strings.
 */
#include "framework/cellsortkey.h"

#include <QDate>
#include <QRegularExpression>

namespace quor {

bool CellSortKey::parseNumber(const QString& text, double* value)
{
    // Digits with an optional sign, currency sign, thousands commas and decimals, as the
    // pictures of the program print them.
    static const QRegularExpression pattern(
        QStringLiteral("^([+-]?)\\$?\\s*((?:\\d{1,3}(?:,\\d{3})+|\\d+)(?:\\.\\d*)?|\\.\\d+)$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    QString digits = match.captured(2);
    digits.remove(QLatin1Char(','));
    bool ok = false;
    double number = digits.toDouble(&ok);
    if (!ok)
        return false;
    // A "+" or an absent sign leaves the value positive.
    if (match.capturedView(1) == QLatin1String("-"))
        number = -number;
    *value = number;
    return true;
}

bool CellSortKey::parseDate(const QString& text, double* julianDay)
{
    static const QRegularExpression dayFirst(QStringLiteral(
        "^(\\d{1,2})/(\\d{1,2})/(\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    static const QRegularExpression yearFirst(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})(?:[ T](\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.\\d*)?)?)?$"));
    int year = 0, month = 0, day = 0;
    // The day-first form is tried first; "2024-03-05" only matches the year-first form.
    QRegularExpressionMatch match = dayFirst.match(text);
    if (match.hasMatch()) {
        day = match.capturedView(1).toInt();
        month = match.capturedView(2).toInt();
        year = match.capturedView(3).toInt();
    } else {
        match = yearFirst.match(text);
        if (!match.hasMatch())
            return false;
        year = match.capturedView(1).toInt();
        month = match.capturedView(2).toInt();
        day = match.capturedView(3).toInt();
    }
    const QDate date(year, month, day);
    // QDate rejects impossible dates such as 31/02/2024, and those cells then order as text.
    if (!date.isValid())
        return false;
    // Missing time groups read as 0; "05/03/2024 12:30" adds 45000 seconds, about 0.521 of a day.
    const int seconds = match.capturedView(4).toInt() * 3600 + match.capturedView(5).toInt() * 60 +
                        match.capturedView(6).toInt();
    *julianDay = double(date.toJulianDay()) + seconds / 86400.0;
    return true;
}

QString CellSortKey::foldText(const QString& text)
{
    // "Álvarez" belongs with "Alvarez", not after "Zúñiga" as its code points would put it.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    // Decomposition splits "Á" into "A" plus a non-spacing accent mark, so dropping the marks
    // keeps the base letter.
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            folded.append(c);
    }
    // Folding case after stripping makes "ALVAREZ" and "álvarez" produce the same key.
    return folded.toCaseFolded();
}

CellSortKey CellSortKey::of(const QString& cell)
{
    CellSortKey key;
    // Cells holding only whitespace count as blank.
    const QString text = cell.trimmed();
    if (text.isEmpty())
        return key;
    if (parseNumber(text, &key.m_value)) {
        key.m_kind = Kind::Number;
    } else if (parseDate(text, &key.m_value)) {
        key.m_kind = Kind::Date;
    } else {
        key.m_kind = Kind::Text;
        key.m_text = foldText(text);
    }
    return key;
}

int CellSortKey::compare(const CellSortKey& other) const
{
    if (m_kind != other.m_kind)
        return m_kind < other.m_kind ? -1 : 1;
    switch (m_kind) {
    case Kind::Number:
    case Kind::Date:
        return m_value < other.m_value ? -1 : (other.m_value < m_value ? 1 : 0);
    case Kind::Text:
        // The folded strings compare by code unit, so case and accents no longer affect order.
        return m_text.compare(other.m_text);
    case Kind::Blank:
        break;
    }
    return 0;
}

} // namespace quor
