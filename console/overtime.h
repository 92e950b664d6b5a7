#pragma once

#include "console/courses.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace quor {

class Database;

// The overtime of one employee recorded in the yearly kardex (concepts 10 to 13), newest
// first. A row holds periodo, mes, num_conc, concepto, horas, fecha, codigo, nombre and one
// empty slot; the "Historial Tiempo Extra" page shows the first six.
//
// A date range keeps the records that start on or after its first day and close on or
// before its last day.
class OvertimeList
{
public:
    static constexpr int kColumnCount = 9;
    static constexpr int kShownColumns = 6;

    // The print orders by month as well, within a period.
    static QString statement(bool withRange, bool forPrint = false);
    static QVariantList parameters(const QString& empresa, const QString& codigo,
                                   const std::optional<DateRange>& range);
    static QList<QStringList> load(Database& db, const QString& empresa, const QString& codigo,
                                   const std::optional<DateRange>& range = std::nullopt);
    static QStringList placeholderRow();

    static QStringList headers();
    static QList<int> widths();

    static QString reportName() { return QStringLiteral("TiempoExtra.fr3"); }
    // "TIEMPO EXTRA", or with the range "TIEMPO EXTRA DEL dd/mm/yyyy AL dd/mm/yyyy".
    static QString reportTitle(const std::optional<DateRange>& range);
};

// Prints the employee's overtime from a query of its own (data set "Datos"). The title joins
// the general variables on every call; with no record a stop box says there is nothing to
// print. True when printed.
bool printOvertime(Database& db, const QString& empresa, const QString& codigo,
                   const std::optional<DateRange>& range);

} // namespace quor
