#pragma once

#include "console/courses.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace quor {

class Database;

// The vacation history of one employee as the "Vacaciones" page lists and prints it, in the
// order of the enjoyment dates. A row holds eleven texts: days granted, enjoyed, holidays,
// rest days, days left, premium percent, premium amount, premium days, enjoyment date,
// codigo and the full name; the page shows the first nine, the printout all of them.
class VacationList
{
public:
    static constexpr int kColumnCount = 11;
    static constexpr int kShownColumns = 9;
    // The list's picture "999999999" keeps nine characters of a value.
    static constexpr int kValueWidth = 9;

    // Enjoyment dates within the range narrow the list (both ends included).
    static QString statement(bool withRange);
    static QList<QStringList> load(Database& db, const QString& empresa, const QString& codigo,
                                   const std::optional<DateRange>& enjoyedRange = std::nullopt);
    static QStringList placeholderRow();

    static QStringList headers();
    static QList<int> widths();

    static QString reportName() { return QStringLiteral("Vacaciones.fr3"); }
    static QString reportTitle() { return QStringLiteral("VACACIONES DISFRUTADAS DEL TRABAJADOR"); }
};

} // namespace quor
