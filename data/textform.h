#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// Text forms of values used on screen, in reports and in the few places that need text.
// Values never reach SQL through these: statements bind their values as parameters.
namespace quor {

// The program's date form, dd/mm/yyyy; a null or invalid date gives the empty text.
QString formatDate(const QDate& date);
QString formatDate(const QVariant& value);

// Reads dd/mm/yyyy, or dd/mm/yy with the 1950 epoch (00-49 -> 20yy, 50-99 -> 19yy).
// Returns a null date for anything else.
QDate parseDate(const QString& text);

// The date of an ISO text "yyyy-MM-dd..." read straight from its bytes (how dates are stored
// in SQLite), without making a string first; invalid when the text does not start so.
QDate isoDate(const char* text, qsizetype size);

// The general text form of a value: text unchanged, integers as digits, decimals with at
// least minDecimals places and up to sixteen significant ones, logicals ".T."/".F.",
// dates dd/mm/yyyy (with the time of day when it has one), null as "NIL".
// With trimAllZeros every trailing zero, and then a bare point, is removed.
QString ToString(const QVariant& value, bool trimAllZeros = false, int minDecimals = 2);

// Display form: as ToString, but a null value gives the empty text.
QString displayText(const QVariant& value);

// A number rounded to an integer and right-aligned in ten characters.
QString STR(double value, int width = 10);

// The compact date form yyyymmdd.
QString DTOS(const QDate& date);

// A numeric picture such as "999", "999.99", "9,999.99" or "999,999.99": right-aligned in
// the picture's width, with its decimals and grouping. A value that does not fit gives
// asterisks, as the picture cannot show it.
QString formatPicture(double value, const QString& picture);

// Left-pads text to width with the fill character (never truncates).
QString padLeft(const QString& text, int width, QChar fill = QLatin1Char(' '));

} // namespace quor
