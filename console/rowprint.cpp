/*
 * Prints what a list page shows and builds the blank row such pages display. printListedRows drops
 * every row whose texts are all blank and turns each remaining text into one report value.
 * emptyRow makes the row a list shows when its query finds nothing, which printListedRows then
 * recognises as blank.
 */
#include "console/rowprint.h"

#include "app/appcontext.h"
#include "framework/messageservice.h"
#include "reports/generafastreports.h"

#include <algorithm>

namespace quor {

bool printListedRows(const QString& report, const QString& title, const QList<QStringList>& rows)
{
    // The title is appended before the blank check, so it reaches the general variables even when
    // nothing is printed.
    app().aVariables_Gral.append({QStringLiteral("TITULO"), title});
    // A list with nothing found still shows one empty row; that row is not data.
    auto blank = [](const QStringList& row) {
        return std::all_of(row.begin(), row.end(),
                           [](const QString& value) { return value.trimmed().isEmpty(); });
    };
    // An empty rows list also counts as all blank, because all_of is true on an empty range.
    if (std::all_of(rows.begin(), rows.end(), blank)) {
        msgStop(QStringLiteral("No se encontro a ninguna persona en la lista."),
                QStringLiteral("No existe informacion a imprimir"));
        return false;
    }
    ReportRows data;
    data.reserve(rows.size());
    for (const QStringList& row : rows) {
        if (blank(row))
            continue;
        QVariantList values;
        values.reserve(row.size());
        for (const QString& value : row)
            values << value;
        data.append(values);
    }
    return GeneraFastReports(report, data, {}, false, app().aVariables_Gral);
}

QStringList emptyRow(int count)
{
    QStringList row;
    row.reserve(count);
    for (int i = 0; i < count; ++i)
        row << QString();
    return row;
}

} // namespace quor
