/*
 * Turns values into printed report text and checks format pictures before they are used.
 * formatValue picks a path from the value's type and the format: the keywords upper, lower and
 * trim; a date picture split by dateTokens and written by datePicture; or a number picture split
 * into up to three sections by numberSections and written by numberPicture and digitsOf. Both
 * picture parsers share readQuoted for literal text, stop at the first problem and report it
 * through a string pointer. pictureProblem runs the same parsers only to find that problem, and
 * numberOf reads a value as a number for totals.
 */
#include "report_engine/engine/expression.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace frh {

namespace {

// Month names in calendar order. datePicture indexes them with month() - 1, so January is index 0.
const char* const MonthNames[] = {"enero",      "febrero", "marzo",     "abril",
                                  "mayo",       "junio",   "julio",     "agosto",
                                  "septiembre", "octubre", "noviembre", "diciembre"};
const char* const MonthAbbreviations[] = {"ene", "feb", "mar", "abr", "may", "jun",
                                          "jul", "ago", "sep", "oct", "nov", "dic"};
// Day names start on Monday to match QDate::dayOfWeek, where Monday is 1 and Sunday 7.
const char* const DayNames[] = {"lunes",   "martes", "miércoles", "jueves",
                                "viernes", "sábado", "domingo"};
const char* const DayAbbreviations[] = {"lun", "mar", "mié", "jue", "vie", "sáb", "dom"};

// Reads literal text at i: a quoted run ("..." or '...') or a backslash-escaped character.
// Returns false when nothing literal starts there.
bool readQuoted(const QString& picture, int& i, QString& literal, QString* problem)
{
    const QChar c = picture.at(i);
    if (c == u'\\') {
        // A trailing backslash escapes nothing. It sets the problem and answers true without
        // moving i, and the callers' loops stop because the problem is no longer empty.
        if (i + 1 >= picture.size()) {
            *problem = QStringLiteral("el formato \"%1\" termina en \"\\\"").arg(picture);
            return true;
        }
        literal += picture.at(i + 1);
        i += 2;
        return true;
    }
    if (c != u'"' && c != u'\'')
        return false;
    const int close = int(picture.indexOf(c, i + 1));
    if (close < 0) {
        *problem = QStringLiteral("falta cerrar las comillas en el formato \"%1\"").arg(picture);
        // An unclosed quote also sets the problem, and moves i to the end so nothing after it is
        // read.
        i = int(picture.size());
        return true;
    }
    // Text between the quotes is kept as written, so a quote of the other kind inside it is plain
    // text, as in "it's" within double quotes.
    literal += picture.mid(i + 1, close - i - 1);
    i = close + 1;
    return true;
}

// ---- Date pictures ------------------------------------------------------------------------

struct DateToken
{
    // Kind says which part of the moment a token prints, and width picks the form. A DayName of
    // width 3 prints the short name; width 4 prints the full one.
    enum Kind { Literal, Day, DayName, Month, MonthName, Year, Hour, Minute, Second };
    Kind kind = Literal;
    int width = 0; // letters in the token ("dd" is 2)
    QString text;  // for literals
};

// Splits a date picture into tokens: d dd ddd dddd, m mm mmm mmmm, yy yyyy, h hh, n nn
// (minutes), s ss, in any case; an m right after an hour is the minutes, as office pictures
// write "hh:mm". Anything else that is a letter must be quoted.
QList<DateToken> dateTokens(const QString& picture, QString* problem)
{
    QList<DateToken> tokens;
    // Adjacent literal pieces merge into one token, so a "/" and a quoted run next to it print as
    // one piece.
    const auto literal = [&](const QString& text) {
        if (!tokens.isEmpty() && tokens.last().kind == DateToken::Literal)
            tokens.last().text += text;
        else
            tokens.append({DateToken::Literal, 0, text});
    };
    // Finds the latest non-literal token, skipping separators. This is what lets the m of "hh:mm"
    // see the hour across the colon.
    const auto lastField = [&]() -> const DateToken* {
        for (auto it = tokens.crbegin(); it != tokens.crend(); ++it)
            if (it->kind != DateToken::Literal)
                return &*it;
        return nullptr;
    };
    int i = 0;
    const int n = int(picture.size());
    // Parsing stops at the first problem. The tokens gathered so far are still returned, but
    // callers use them only when the problem is empty.
    while (i < n && problem->isEmpty()) {
        QString quoted;
        if (readQuoted(picture, i, quoted, problem)) {
            literal(quoted);
            continue;
        }
        const QChar c = picture.at(i).toLower();
        if (!c.isLetter()) {
            literal(QString(picture.at(i)));
            ++i;
            continue;
        }
        int width = 1;
        // Counts a run of the same letter regardless of case, so "DDdd" is one token of width 4.
        while (i + width < n && picture.at(i + width).toLower() == c)
            ++width;
        i += width;
        DateToken token;
        token.width = width;
        const auto bad = [&] {
            *problem = QStringLiteral("\"%1\" no es válido en el formato de fecha \"%2\"")
                           .arg(QString(c).repeated(width), picture);
        };
        switch (c.unicode()) {
        case u'd':
            // d and dd are the day number, and ddd and dddd the day name; five or more letters is
            // an error.
            token.kind = width <= 2 ? DateToken::Day : DateToken::DayName;
            if (width > 4)
                bad();
            break;
        case u'm': {
            const DateToken* previous = lastField();
            // Only a one- or two-letter m right after an hour field becomes minutes. "hh:mmm"
            // stays a month name, and "mm" with no hour before it is a month.
            if (width <= 2 && previous && previous->kind == DateToken::Hour)
                token.kind = DateToken::Minute;
            else
                token.kind = width <= 2 ? DateToken::Month : DateToken::MonthName;
            if (width > 4)
                bad();
            break;
        }
        case u'y':
            token.kind = DateToken::Year;
            // Only yy and yyyy are accepted; "y" or "yyy" sets the problem.
            if (width != 2 && width != 4)
                bad();
            break;
        case u'h':
            token.kind = DateToken::Hour;
            if (width > 2)
                bad();
            break;
        case u'n':
            token.kind = DateToken::Minute;
            if (width > 2)
                bad();
            break;
        case u's':
            token.kind = DateToken::Second;
            if (width > 2)
                bad();
            break;
        default:
            // Any other unquoted letter, such as the a of "am", is an error. The token is still
            // appended, but parsing stops.
            bad();
        }
        tokens.append(token);
    }
    return tokens;
}

QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}

QString datePicture(const QDateTime& moment, const QList<DateToken>& tokens)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    QString out;
    for (const DateToken& t : tokens) {
        switch (t.kind) {
        case DateToken::Literal:
            out += t.text;
            break;
        case DateToken::Day:
            // One letter prints the number unpadded and two pad it to two digits: day 5 gives "5"
            // with d and "05" with dd.
            out += t.width == 1 ? QString::number(date.day()) : twoDigits(date.day());
            break;
        case DateToken::DayName:
            out += QString::fromUtf8(t.width == 3 ? DayAbbreviations[date.dayOfWeek() - 1]
                                                  : DayNames[date.dayOfWeek() - 1]);
            break;
        case DateToken::Month:
            out += t.width == 1 ? QString::number(date.month()) : twoDigits(date.month());
            break;
        case DateToken::MonthName:
            out += QString::fromUtf8(t.width == 3 ? MonthAbbreviations[date.month() - 1]
                                                  : MonthNames[date.month() - 1]);
            break;
        case DateToken::Year:
            // yy keeps the last two digits, so 2015 gives "15". yyyy pads to four, so year 987
            // prints "0987".
            out += t.width == 2 ? twoDigits(date.year() % 100)
                                : QString::number(date.year()).rightJustified(4, u'0');
            break;
        case DateToken::Hour:
            out += t.width == 1 ? QString::number(time.hour()) : twoDigits(time.hour());
            break;
        case DateToken::Minute:
            out += t.width == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            break;
        case DateToken::Second:
            out += t.width == 1 ? QString::number(time.second()) : twoDigits(time.second());
            break;
        }
    }
    return out;
}

// ---- Number pictures ----------------------------------------------------------------------

// One section of a number picture: literal text around a run of digit placeholders.
struct NumberSection
{
    QString prefix;
    QString suffix;
    int minIntegerDigits = 0; // zeros before the point
    int minDecimals = 0;      // zeros after the point
    int maxDecimals = 0;      // zeros and #s after the point
    // Set by any comma inside the number. Commas then go every three integer digits, wherever the
    // comma stood in the picture.
    bool grouped = false;
    // Set by a % anywhere in the section. The value is multiplied by 100 before printing, and the
    // % stays in the text.
    bool percent = false;
    bool hasDigits = false; // a section of text alone ("-" for zero) prints just its text
};

// A picture is a number picture when it holds an unquoted, unescaped # or 0. Anything else goes to
// the date parser, so a date picture with a bare 0 in it is read as a number picture.
bool isNumberPicture(const QString& picture)
{
    bool quoted = false;
    QChar quote;
    for (int i = 0; i < picture.size(); ++i) {
        const QChar c = picture.at(i);
        if (quoted) {
            quoted = c != quote;
            continue;
        }
        if (c == u'\\') {
            ++i;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quoted = true;
            quote = c;
            continue;
        }
        if (c == u'#' || c == u'0')
            return true;
    }
    return false;
}

// Literal characters a number picture may hold without quotes.
bool isNumberLiteral(QChar c)
{
    // Letters and digits need quotes. Anything else, such as $, spaces, brackets and %, is copied
    // as written.
    return !c.isLetterOrNumber() || c == u'%';
}

QList<NumberSection> numberSections(const QString& picture, QString* problem)
{
    QList<NumberSection> sections(1);
    bool inNumber = false, afterNumber = false, afterPoint = false;
    int i = 0;
    const int n = int(picture.size());
    // Literal text goes into the prefix until a number part has been seen, and into the suffix
    // after it. The first literal after the digits closes the number.
    const auto text = [&](const QString& literal) {
        NumberSection& s = sections.last();
        (inNumber || afterNumber ? s.suffix : s.prefix) += literal;
        if (inNumber) {
            inNumber = false;
            afterNumber = true;
        }
    };
    while (i < n && problem->isEmpty()) {
        QString quoted;
        if (readQuoted(picture, i, quoted, problem)) {
            text(quoted);
            continue;
        }
        const QChar c = picture.at(i++);
        NumberSection& s = sections.last();
        // Each ; starts a new section with fresh state, and a fourth section is an error.
        if (c == u';') {
            if (sections.size() == 3) {
                *problem =
                    QStringLiteral("el formato \"%1\" tiene más de tres secciones").arg(picture);
                break;
            }
            sections.append(NumberSection());
            inNumber = afterNumber = afterPoint = false;
            continue;
        }
        const bool placeholder = c == u'#' || c == u'0';
        // A point starts a number only when a placeholder follows it, so ".00" is a number but a
        // lone "." before any digit is prefix text. A comma counts only inside a number.
        const bool numberPart = placeholder ||
                                (inNumber && (c == u',' || (c == u'.' && !afterPoint))) ||
                                (!inNumber && !afterNumber && c == u'.' && i < n &&
                                 (picture.at(i) == u'#' || picture.at(i) == u'0'));
        // A second number in one section, as in "0-0", is an error, since the - closed the first
        // number.
        if (numberPart && afterNumber) {
            *problem =
                QStringLiteral("el formato \"%1\" tiene dos números en una sección").arg(picture);
            break;
        }
        if (numberPart) {
            inNumber = true;
            s.hasDigits = true;
            if (c == u'.')
                afterPoint = true;
            else if (c == u',')
                s.grouped = true;
            else if (afterPoint) {
                ++s.maxDecimals;
                if (c == u'0')
                    s.minDecimals = s.maxDecimals;
            } else if (c == u'0') {
                // Before the point only zeros count, so "#,##0" asks for one integer digit.
                ++s.minIntegerDigits;
            }
            continue;
        }
        if (!isNumberLiteral(c)) {
            *problem = QStringLiteral("\"%1\" no es válido en el formato numérico \"%2\" (el "
                                      "texto va entre comillas)")
                           .arg(c)
                           .arg(picture);
            break;
        }
        if (c == u'%')
            s.percent = true;
        text(QString(c));
    }
    return sections;
}

// Writes the magnitude with maxDecimals places, drops trailing zeros down to minDecimals, pads the
// integer part to minIntegerDigits and groups it. For "#,##0.00" and 1234.5, "1234.50" keeps both
// decimals and "1234" becomes "1,234", giving "1,234.50".
QString digitsOf(double magnitude, const NumberSection& s)
{
    QString text = QString::number(magnitude, 'f', s.maxDecimals);
    qsizetype point = text.indexOf(u'.');
    if (point >= 0) {
        qsizetype keep = text.size() - point - 1;
        while (keep > s.minDecimals && text.endsWith(u'0')) {
            text.chop(1);
            --keep;
        }
        // Decimals that rounded to all zeros go away with the point: 12.999 with "#.##" gives
        // "13.00", then "13".
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    point = text.indexOf(u'.');
    QString integer = point < 0 ? text : text.left(point);
    const QString decimals = point < 0 ? QString() : text.mid(point);
    // A lone zero before the point is dropped when the picture asks for no integer digits, so
    // "#.##" prints 0.5 as ".5". If every digit is dropped, as for 0 with "#", the result falls
    // back to "0".
    if (integer == QLatin1String("0") && s.minIntegerDigits == 0)
        integer.clear();
    integer = integer.rightJustified(s.minIntegerDigits, u'0');
    if (s.grouped)
        for (int at = int(integer.size()) - 3; at > 0; at -= 3)
            integer.insert(at, u',');
    const QString result = integer + decimals;
    return result.isEmpty() ? QStringLiteral("0") : result;
}

QString numberPicture(double number, const QList<NumberSection>& sections)
{
    // Tells whether a value prints as zero at the section's decimals, after the percent scaling.
    // With two decimals, any magnitude under 0.005 counts.
    const auto rounded = [](double value, const NumberSection& s) {
        return std::abs(value * (s.percent ? 100 : 1)) < 0.5 * std::pow(10.0, -s.maxDecimals);
    };
    const NumberSection* section = &sections.first();
    bool sign = false;
    // With three sections, a value that rounds to zero uses the third, tested with the first
    // section's decimals. "$#,##0.00;($#,##0.00);-" prints 0.001 as "-" and -5 as "($5.00)".
    if (sections.size() == 3 && rounded(number, sections.first()))
        section = &sections.at(2);
    else if (number < 0 && sections.size() >= 2)
        section = &sections.at(1); // the negative section writes its own sign
    else
        sign = number < 0 && !rounded(number, *section); // a value that rounds to zero has none
    // A section without digits prints only its text, whatever the value.
    if (!section->hasDigits)
        return section->prefix + section->suffix;
    const double magnitude = std::abs(number) * (section->percent ? 100 : 1);
    return section->prefix + (sign ? QStringLiteral("-") : QString()) +
           digitsOf(magnitude, *section) + section->suffix;
}

bool isKeyword(const QString& format)
{
    const QString lower = format.toLower();
    return lower == QLatin1String("upper") || lower == QLatin1String("lower") ||
           lower == QLatin1String("trim");
}

// Fifteen significant digits, the most a double keeps for any decimal, in the shortest text
// and without an exponent: 8.3 prints "8.3" and the noise of binary sums (0.1 + 0.2) is cut.
QString plainNumber(double value)
{
    const double decimal = QString::number(value, 'g', 15).toDouble();
    return QString::number(decimal, 'f', QLocale::FloatingPointShortest);
}

} // namespace

QString pictureProblem(const QString& format)
{
    // The empty format and the keywords need no checking.
    if (format.isEmpty() || isKeyword(format))
        return {};
    QString problem;
    if (isNumberPicture(format)) {
        numberSections(format, &problem);
        return problem;
    }
    const QList<DateToken> tokens = dateTokens(format, &problem);
    if (!problem.isEmpty())
        return problem;
    // A date picture that parses but holds only literals, such as "---", prints no part of a date
    // and is reported as unrecognised.
    for (const DateToken& t : tokens)
        if (t.kind != DateToken::Literal)
            return {};
    return QStringLiteral("formato \"%1\" no reconocido").arg(format);
}

double numberOf(const QVariant& value, bool* ok)
{
    // Only integer and double types and numeric text count. Booleans, dates and other types are
    // not numbers.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        *ok = true;
        return value.toDouble();
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        return text.isEmpty() ? (*ok = false, 0.0) : text.toDouble(ok);
    }
    default:
        *ok = false;
        return 0;
    }
}

QString formatValue(const QVariant& value, const QString& format)
{
    // An invalid or null value prints as empty text whatever the format.
    if (!value.isValid() || value.isNull())
        return {};
    const QString lower = format.toLower();
    if (lower == QLatin1String("upper"))
        return value.toString().toUpper();
    if (lower == QLatin1String("lower"))
        return value.toString().toLower();
    if (lower == QLatin1String("trim"))
        return value.toString().trimmed();

    QString problem;
    const bool numberFormat = isNumberPicture(format);
    if (value.typeId() == QMetaType::QString && !format.isEmpty() && !numberFormat) {
        // A template's own query may read a date column as ISO text ("2015-11-14"): a date
        // picture still formats it as a date.
        const QString text = value.toString().trimmed();
        const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
        // The ISO date must be the whole text or be followed by a space or T. So "2015-11-14
        // 08:30" is formatted as its date alone, without the time.
        if (date.isValid() && (text.size() == 10 || text.at(10) == u' ' || text.at(10) == u'T'))
            return formatValue(QVariant(date), format);
    }
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
        const QDateTime moment = value.typeId() == QMetaType::QDate
                                     ? QDateTime(value.toDate(), QTime(0, 0))
                                     : value.toDateTime();
        if (!moment.isValid())
            return {};
        const QList<DateToken> tokens =
            format.isEmpty() || numberFormat ? QList<DateToken>() : dateTokens(format, &problem);
        if (!tokens.isEmpty() && problem.isEmpty())
            return datePicture(moment, tokens);
        return moment.time() == QTime(0, 0) ? moment.date().toString(QStringLiteral("dd/MM/yyyy"))
                                            : moment.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    }
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("Sí") : QStringLiteral("No");

    if (numberFormat) {
        bool ok = false;
        const double number = numberOf(value, &ok);
        const QList<NumberSection> sections = numberSections(format, &problem);
        // A value that is not a number, a faulty picture, or an infinite or NaN number prints with
        // toString instead.
        return ok && problem.isEmpty() && std::isfinite(number) ? numberPicture(number, sections)
                                                                : value.toString();
    }
    // Without a number picture, doubles and floats print in their shortest plain form. Other
    // values use toString, so integers print as written.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return plainNumber(value.toDouble());
    return value.toString();
}

} // namespace frh
