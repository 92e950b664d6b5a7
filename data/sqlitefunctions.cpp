/*
 * Implements the SQL Server built-ins that the program's statements call as SQLite scalar
 * functions, and registers them on one connection. Each callback reads its arguments through
 * textArg and dateArg. Where SQL Server would return NULL for a NULL input, the callback does too.
 * Bad input is reported with sqlite3_result_error, so the statement fails instead of yielding a
 * wrong value. Results are built in local buffers and handed over with SQLITE_TRANSIENT, so SQLite
 * copies them before the buffer goes away.
 */
#include "data/sqlitefunctions.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <cmath>
#include <sqlite3.h>

namespace quor {

namespace {

QByteArray textArg(sqlite3_value* v)
{
    // The text is requested before the byte count, the order in which SQLite reports the length of
    // the UTF-8 form; a NULL value gives an empty array.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return text ? QByteArray(text, sqlite3_value_bytes(v)) : QByteArray();
}

QDate dateArg(sqlite3_value* v)
{
    // Only the first ten characters are parsed, so a date text and a date-time text both yield the
    // date; anything else gives an invalid date.
    return QDate::fromString(QString::fromLatin1(textArg(v).left(10)), Qt::ISODate);
}

void concatFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    QByteArray result;
    for (int i = 0; i < argc; ++i) {
        // NULL arguments add nothing, so concat(NULL, 'x') is 'x'; numbers are appended in
        // SQLite's text form, and no arguments at all give the empty text.
        if (sqlite3_value_type(argv[i]) != SQLITE_NULL)
            result += textArg(argv[i]);
    }
    sqlite3_result_text(ctx, result.constData(), int(result.size()), SQLITE_TRANSIENT);
}

template <int Part> void datePartFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QDate d = dateArg(argv[0]);
    if (!d.isValid()) {
        sqlite3_result_error(ctx, "Conversion failed when converting date from character string.",
                             -1);
        return;
    }
    // Part 0 is the year, 1 the month and any other value the day, matching the three
    // registrations below.
    sqlite3_result_int(ctx, Part == 0 ? d.year() : Part == 1 ? d.month() : d.day());
}

void getdateFn(sqlite3_context* ctx, int, sqlite3_value**)
{
    const QByteArray now =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
    sqlite3_result_text(ctx, now.constData(), int(now.size()), SQLITE_TRANSIENT);
}

void lenFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QString text = QString::fromUtf8(textArg(argv[0]));
    // Only trailing spaces are cut; leading spaces and other blanks count, and the length is in
    // UTF-16 units, so 'ab  ' gives 2.
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    sqlite3_result_int(ctx, int(text.size()));
}

void datediffFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // The part name is lower-cased, so DAY, Day and day all match.
    const QByteArray part = textArg(argv[0]).toLower();
    if (sqlite3_value_type(argv[1]) == SQLITE_NULL || sqlite3_value_type(argv[2]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QDate a = dateArg(argv[1]);
    const QDate b = dateArg(argv[2]);
    if (!a.isValid() || !b.isValid()) {
        sqlite3_result_error(ctx, "datediff: invalid date", -1);
        return;
    }
    // SQL Server counts boundaries crossed, not elapsed periods.
    if (part == "day" || part == "dd" || part == "d")
        sqlite3_result_int64(ctx, a.daysTo(b));
    else if (part == "month" || part == "mm" || part == "m")
        sqlite3_result_int(ctx, (b.year() - a.year()) * 12 + b.month() - a.month());
    else if (part == "year" || part == "yy" || part == "yyyy")
        sqlite3_result_int(ctx, b.year() - a.year());
    else
        sqlite3_result_error(ctx, "datediff: unsupported date part", -1);
}

void strFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const int width = argc > 1 ? sqlite3_value_int(argv[1]) : 10;
    QByteArray text = QByteArray::number(std::llround(sqlite3_value_double(argv[0])));
    // The rounded integer is right-aligned in the width; a longer one fills the width with
    // asterisks, so 2.6 at width 4 gives '   3' and 12345 at width 4 gives '****'.
    if (text.size() > width)
        text = QByteArray(width, '*');
    else
        text = QByteArray(width - text.size(), ' ') + text;
    sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

void add(sqlite3* db, const char* name, int args,
         void (*fn)(sqlite3_context*, int, sqlite3_value**), bool deterministic = true)
{
    const int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0);
    sqlite3_create_function_v2(db, name, args, flags, nullptr, fn, nullptr, nullptr, nullptr);
}

} // namespace

void registerTsqlFunctions(sqlite3* db)
{
    add(db, "concat", -1, concatFn);
    add(db, "year", 1, datePartFn<0>);
    add(db, "month", 1, datePartFn<1>);
    add(db, "day", 1, datePartFn<2>);
    // Not marked deterministic, because its result changes from call to call with the same (empty)
    // arguments.
    add(db, "getdate", 0, getdateFn, false);
    add(db, "len", 1, lenFn);
    add(db, "datediff", 3, datediffFn);
    add(db, "str", 1, strFn);
    // str is registered once per argument count; both share strFn, which uses width 10 when argc
    // is 1.
    add(db, "str", 2, strFn);
}

} // namespace quor
