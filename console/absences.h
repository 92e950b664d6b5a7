#pragma once

#include "console/courses.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace quor {

class Database;

// The absences of one employee recorded in the yearly kardex (concepts 107 to 111), by period
// and month. A row holds seven texts: period, month, days, concept number, concept name,
// justification and start date.
//
// A date range keeps the absences that start on or after its first day and close on or
// before its last day.
class AbsenceList
{
public:
    static constexpr int kColumnCount = 7;

    static QString statement(bool withRange);
    static QList<QStringList> load(Database& db, const QString& empresa, const QString& codigo,
                                   const std::optional<DateRange>& range = std::nullopt);
    static QStringList placeholderRow();

    // The justification's text for the kardex letter: "FALTA", "PERMISO SIN GOCE DE SUELDO",
    // "SUSPENCION DISCIPLINARIA", "PARO TECNICO", or empty.
    static QString Justifica(const QString& letter);

    static QStringList headers();
    static QList<int> widths();

    static QString reportName() { return QStringLiteral("VacAusAnual.fr3"); }
};

// Prints the employee's absenteeism of one operation year (data set "Datos" from the payroll's
// yearly absences, no report variables); with no absence a stop box says there is nothing to
// print. True when printed.
bool printYearAbsences(Database& db, const QString& empresa, const QString& codigo, int year);

} // namespace quor
