#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace quor {

class Database;

// Both ends of a date range count: a day on either end is inside.
struct DateRange
{
    QDate from;
    QDate to;

    // The range as bound values for "column >= ? AND column < ?": the second bound is the day
    // after the last, so a stored time of day on the last day is still inside.
    QVariantList bounds() const { return {from, to.addDays(1)}; }
};

// True for an employee code the key columns can hold: a whole number. The worker header
// shows a caption ("Codigo") before any worker is chosen; that finds nobody and is never
// sent to the server, which would refuse to compare it with a numeric column.
bool isEmployeeCode(const QString& codigo);

// The training courses of one employee as the "Cursos" page lists and prints them. A row
// holds eleven texts: clave, nombrecurso, finicial, ffinal, calificacion, idlugar, tothoras,
// idprogramacion, nombreinstructor, codigo, nombreempleado; the page shows the first seven.
class CourseList
{
public:
    static constexpr int kColumnCount = 11;
    static constexpr int kShownColumns = 7;

    // Start dates within the range narrow the list; without it every course is listed.
    static QString statement(bool withStartRange);
    static QList<QStringList> load(Database& db, const QString& empresa, const QString& codigo,
                                   const std::optional<DateRange>& startRange = std::nullopt);
    // The row shown when the employee has no course: eleven empty texts.
    static QStringList placeholderRow();

    static QStringList headers();
    static QList<int> widths();

    static QString reportName() { return QStringLiteral("Cursos.fr3"); }
    static QString reportTitle() { return QStringLiteral("CURSOS POR TRABAJADOR"); }
};

// Prints the rows as shown. The title joins the general variables (and stays there, as every
// print does); with no row a stop box says there is nothing to print. True when printed.
bool printCourses(const QList<QStringList>& rows);

} // namespace quor
