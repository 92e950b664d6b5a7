/*
 * Converts values between their stored forms and the text the program shows: dd/mm/yyyy dates, ISO
 * dates read from SQLite bytes, decimals cut to their shortest form, and fixed-width numeric
 * fields. formatDate(QVariant) tries a real date first, then an ISO prefix, then parseDate.
 * ToString dispatches on the variant's type to these helpers. STR and formatPicture right-align
 * their results through padLeft.
 */
#include "data/textform.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace quor {

QString formatDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    // Only four-digit years fit the hand-built text below; other years go through the general
    // formatter.
    if (year < 0 || year > 9999)
        return date.toString(QStringLiteral("dd/MM/yyyy"));
    // Written digit by digit: lists format thousands of dates, and the general formatter
    // parses its pattern and consults the calendar on every call.
    const char16_t text[10] = {char16_t(u'0' + day / 10),
                               char16_t(u'0' + day % 10),
                               u'/',
                               char16_t(u'0' + month / 10),
                               char16_t(u'0' + month % 10),
                               u'/',
                               char16_t(u'0' + year / 1000),
                               char16_t(u'0' + year / 100 % 10),
                               char16_t(u'0' + year / 10 % 10),
                               char16_t(u'0' + year % 10)};
    // QChar has the layout of one UTF-16 unit, so the array is read as ten characters.
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

QString formatDate(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return formatDate(value.toDateTime().date());
    if (value.typeId() == QMetaType::QDate)
        return formatDate(value.toDate());
    // The ISO prefix covers both date and date-time text; text that neither form can read yields
    // the empty text.
    const QString text = value.toString();
    if (const QDate iso = QDate::fromString(text.left(10), Qt::ISODate); iso.isValid())
        return formatDate(iso);
    return formatDate(parseDate(text));
}

QDate isoDate(const char* text, qsizetype size)
{
    // The size is checked first, so the dash tests and digit reads stay within the ten bytes.
    if (size < 10 || text[4] != '-' || text[7] != '-')
        return {};
    const auto number = [text](int from, int count) {
        int value = 0;
        for (int i = from; i < from + count; ++i) {
            // A non-digit returns -1, which the check below turns into a null date.
            if (text[i] < '0' || text[i] > '9')
                return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const int year = number(0, 4);
    const int month = number(5, 2);
    const int day = number(8, 2);
    if (year < 0 || month < 0 || day < 0)
        return {};
    // A month or day out of range makes QDate invalid rather than failing.
    return QDate(year, month, day);
}

QDate parseDate(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{2}|\d{4})\s*$)"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return {};
    int year = match.captured(3).toInt();
    // Two-digit years pivot at 50: '49' becomes 2049 and '50' becomes 1950.
    if (match.captured(3).size() == 2)
        year += year < 50 ? 2000 : 1900;
    return QDate(year, match.captured(2).toInt(), match.captured(1).toInt());
}

namespace {

QString decimalText(double value, bool trimAllZeros, int minDecimals)
{
    // Fifteen significant digits, the most a double keeps for any decimal, in the shortest
    // text: a value read as 8.3 prints "8.3" and the noise of binary sums (0.1 + 0.2) is cut.
    const double decimal = QString::number(value, 'g', 15).toDouble();
    QString text = QString::number(decimal, 'f', QLocale::FloatingPointShortest);
    // A point is added to whole numbers so the decimals count below has a position to measure
    // from.
    if (!text.contains(QLatin1Char('.')))
        text += QLatin1Char('.');
    qsizetype decimals = text.size() - text.indexOf(QLatin1Char('.')) - 1;
    const int keep = trimAllZeros ? 0 : minDecimals;
    while (decimals < keep) {
        text += QLatin1Char('0');
        ++decimals;
    }
    // Trailing zeros are removed only down to keep places: 8.5 with minDecimals 2 gives '8.50',
    // 8.125 stays '8.125', and 8 with trimAllZeros gives '8.' and then '8'.
    while (decimals > keep && text.endsWith(QLatin1Char('0'))) {
        text.chop(1);
        --decimals;
    }
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

QString ToString(const QVariant& value, bool trimAllZeros, int minDecimals)
{
    // A missing value and a null of any type both print NIL.
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NIL");
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral(".T.") : QStringLiteral(".F.");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toString();
    case QMetaType::Double:
    case QMetaType::Float:
        return decimalText(value.toDouble(), trimAllZeros, minDecimals);
    case QMetaType::QDate:
        return formatDate(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return formatDate(dt.date()) + QLatin1Char(' ') +
               dt.time().toString(QStringLiteral("HH:mm:ss"));
    }
    default:
        // Strings and any other type go through QVariant's own text conversion.
        return value.toString();
    }
}

QString displayText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    return ToString(value);
}

QString STR(double value, int width)
{
    // Unlike the SQL str function, a number wider than the width is not replaced by asterisks:
    // padLeft leaves it whole.
    return padLeft(QString::number(std::llround(value)), width);
}

QString DTOS(const QDate& date)
{
    // An invalid date gives eight blanks, the same width as a valid one.
    return date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("        ");
}

QString formatPicture(double value, const QString& picture)
{
    const qsizetype point = picture.indexOf(QLatin1Char('.'));
    const int decimals = point < 0 ? 0 : int(picture.size() - point - 1);
    const QString integerPart = point < 0 ? picture : picture.left(point);
    const bool grouped = integerPart.contains(QLatin1Char(','));
    const int width = int(picture.size());

    // The digits come from the absolute value, so grouping never sees the sign.
    QString digits = QString::number(std::fabs(value), 'f', decimals);
    QString whole = decimals ? digits.left(digits.indexOf(QLatin1Char('.'))) : digits;
    const QString fraction = decimals ? digits.mid(digits.indexOf(QLatin1Char('.'))) : QString();
    if (grouped) {
        // Commas go in from the right every three digits, so '1234567' becomes '1,234,567'.
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char(','));
    }
    QString text = whole + fraction;
    // The sign is added only when the rounded value is not zero, so -0.001 at two decimals prints
    // '0.00', not '-0.00'.
    if (value < 0 && std::round(std::fabs(value) * std::pow(10, decimals)) != 0)
        text.prepend(QLatin1Char('-'));
    // The width counts the whole picture, commas and point included.
    if (text.size() > width)
        return QString(width, QLatin1Char('*'));
    return padLeft(text, width);
}

QString padLeft(const QString& text, int width, QChar fill)
{
    return text.size() >= width ? text : QString(width - text.size(), fill) + text;
}

} // namespace quor
