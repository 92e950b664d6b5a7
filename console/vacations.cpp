/*
 * Looks up one employee's vacation history in one company, optionally narrowed to a range of
 * enjoyment dates, and turns each record into the eleven display texts of a row. load asks
 * statement for SQL with range placeholders only when a range is given, so the parameter list and
 * the placeholders always match: codigo, then empresa, then the range bounds. When the code is
 * rejected or no record comes back, the result is one blank row, so the list never comes back
 * empty. headers and widths describe only the nine shown columns.
 */
#include "console/vacations.h"

#include "console/rowprint.h"
#include "data/database.h"
#include "data/recordset.h"
#include "data/sqlkey.h"
#include "data/textform.h"

namespace quor {

QString VacationList::statement(bool withRange)
{
    // The two placeholders take codigo first and empresa second, which is the order of params in
    // load.
    QString sql = QStringLiteral(
        "SELECT h.Dias_tab, h.dias_disfr, h.festivos, h.descansos, h.Prima_Vac, h.Prima_V_Im,"
        " h.Prima_V_Ds, h.disfrute, m.codigo,"
        " concat(rtrim(m.ap_paterno), ' ', rtrim(m.ap_materno), ' ', rtrim(m.nombre))"
        " AS nombreempleado"
        " FROM empresas AS e, empleados AS m, hist_vac AS h"
        " WHERE m.codigo = ? AND e.empresa = ? AND m.codigo = h.codigo"
        " AND e.empresa = h.empresa AND e.empresa = m.empresa");
    // The upper bound is the day after the last one, so an enjoyment stored with a time of
    // day on the last day is still inside.
    if (withRange)
        sql += QStringLiteral(" AND h.disfrute >= ? AND h.disfrute < ?");
    // The ordering goes after the optional range clause, so both forms of the statement list the
    // records by enjoyment date.
    sql += QStringLiteral(" ORDER BY h.disfrute");
    return sql;
}

QList<QStringList> VacationList::load(Database& db, const QString& empresa, const QString& codigo,
                                      const std::optional<DateRange>& enjoyedRange)
{
    // A code that isEmployeeCode rejects never reaches the database and gives the single blank
    // row.
    if (!isEmployeeCode(codigo))
        return {placeholderRow()};
    QVariantList params{sqlKey(codigo), sqlKey(empresa)};
    // The bounds fill the range placeholders that statement(true) adds after the two keys.
    if (enjoyedRange)
        params << enjoyedRange->bounds();
    Recordset rs = db.query(statement(enjoyedRange.has_value()), params);

    QList<QStringList> rows;
    // At least one slot is reserved, because the blank row may still be appended when there are no
    // records.
    rows.reserve(std::max(1, rs.recordCount()));
    for (; !rs.eof(); rs.moveNext()) {
        // Nine characters of the value's text; days not recorded count as none, any other
        // value not recorded shows empty.
        auto cell = [](const QVariant& value) {
            return displayText(value).trimmed().left(kValueWidth);
        };
        auto days = [&rs](int column) {
            const QVariant& value = rs.value(column);
            return value.isNull() ? QVariant(0.0) : QVariant(value.toDouble());
        };
        const QVariant& granted = rs.value(0);
        const QVariant& enjoyed = rs.value(1);
        // Days left is granted minus enjoyed, for example 15 - 6 = 9; when either of the two is
        // null it is 0.
        const QVariant left = granted.isNull() || enjoyed.isNull()
                                  ? QVariant(0.0)
                                  : QVariant(granted.toDouble() - enjoyed.toDouble());
        // Granted and the three premium values go in as stored, so a null shows empty, while
        // enjoyed, holidays and rest days pass through days, so a null shows as zero. The date,
        // codigo and name are not cut to nine characters.
        rows.append({cell(granted), cell(days(1)), cell(days(2)), cell(days(3)), cell(left),
                     cell(rs.value(4)), cell(rs.value(5)), cell(rs.value(6)),
                     formatDate(rs.field(7).toDate()), rs.field(8).trimmed(),
                     rs.field(9).trimmed()});
    }
    // The blank row stands in for an employee with no history.
    if (rows.isEmpty())
        rows.append(placeholderRow());
    return rows;
}

QStringList VacationList::placeholderRow()
{
    // Has the same eleven columns as a data row, so the page and the printout can index it in the
    // same way.
    return emptyRow(kColumnCount);
}

QStringList VacationList::headers()
{
    // Nine headers, one for each shown column; codigo and the name have none.
    return {QStringLiteral("Dias a Disfrutar"), QStringLiteral("Dias Disfrutados"),
            QStringLiteral("Dias Festivos"),    QStringLiteral("Dias Descanso"),
            QStringLiteral("Dias Restantes"),   QStringLiteral("Prima Vac %"),
            QStringLiteral("Prima Vac $"),      QStringLiteral("Prima Vac Dias"),
            QStringLiteral("Fecha de Disfrute")};
}

QList<int> VacationList::widths()
{
    // One width per header, in the same order.
    return {94, 94, 83, 95, 87, 99, 83, 99, 110};
}

} // namespace quor
