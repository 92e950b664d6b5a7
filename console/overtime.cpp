/*
 * Loads and prints an employee's overtime from the yearly kardex. The page load and the print
 * share statement and parameters, so the placeholder order (company, code, then the optional range
 * bounds) stays the same in both. The print only adds a month sort key. Rows are read by column
 * name, so the select list can change order without moving the row texts.
 */
#include "console/overtime.h"

#include "app/appcontext.h"
#include "data/database.h"
#include "data/recordset.h"
#include "data/sqlkey.h"
#include "data/textform.h"
#include "framework/messageservice.h"
#include "reports/generafastreports.h"

namespace quor {

QString OvertimeList::statement(bool withRange, bool forPrint)
{
    QString sql = QStringLiteral(
        "SELECT k.periodo, k.mes, k.num_conc, c.concepto, k.horas, k.fch_inicio AS fecha,"
        " k.codigo,"
        " concat(rtrim(e.ap_paterno), ' ', rtrim(e.ap_materno), ' ', rtrim(e.nombre)) AS nombre"
        " FROM kardex_anual AS k"
        " LEFT JOIN conceptos AS c ON k.empresa = c.empresa AND k.num_conc = c.num_conc"
        " LEFT JOIN empleados AS e ON k.empresa = e.empresa AND k.codigo = e.codigo"
        " WHERE k.empresa = ? AND k.codigo = ? AND k.num_conc BETWEEN 10 AND 13");
    // The close bound is the day after the last one, so a close stored with a time of day on
    // the last day is still inside.
    if (withRange)
        sql += QStringLiteral(" AND k.fch_inicio >= ? AND k.fch_cierre < ?");
    sql += QStringLiteral(" ORDER BY k.ayo_operacion DESC, k.periodo DESC");
    if (forPrint)
        sql += QStringLiteral(", k.mes");
    return sql;
}

QVariantList OvertimeList::parameters(const QString& empresa, const QString& codigo,
                                      const std::optional<DateRange>& range)
{
    // The range bounds go last because the range conditions follow the company and code ones in
    // the WHERE clause.
    QVariantList params{sqlKey(empresa), sqlKey(codigo)};
    if (range)
        params << range->bounds();
    return params;
}

QList<QStringList> OvertimeList::load(Database& db, const QString& empresa, const QString& codigo,
                                      const std::optional<DateRange>& range)
{
    // A non-employee code gives one empty row without querying.
    if (!isEmployeeCode(codigo))
        return {placeholderRow()};
    Recordset rs = db.query(statement(range.has_value()), parameters(empresa, codigo, range));
    QList<QStringList> rows;
    rows.reserve(std::max(1, rs.recordCount()));
    for (; !rs.eof(); rs.moveNext()) {
        // Fields are taken by name or alias; fecha is the alias of fch_inicio.
        auto text = [&rs](const char* name) { return rs.field(QLatin1String(name)).trimmed(); };
        // The trailing empty text pads the row to kColumnCount, which is nine entries.
        rows.append({text("periodo"), text("mes"), text("num_conc"), text("concepto"),
                     text("horas"), formatDate(rs.field(QStringLiteral("fecha")).toDate()),
                     text("codigo"), text("nombre"), QString()});
    }
    if (rows.isEmpty())
        rows.append(placeholderRow());
    return rows;
}

// Unlike the loan lists, this placeholder has all nine entries, as wide as a data row.
QStringList OvertimeList::placeholderRow()
{
    QStringList row;
    for (int i = 0; i < kColumnCount; ++i)
        row << QString();
    return row;
}

QStringList OvertimeList::headers()
{
    return {QStringLiteral("Periodo"),        QStringLiteral("Mes"),   QStringLiteral("Concepto"),
            QStringLiteral("Desc. Concepto"), QStringLiteral("Horas"), QStringLiteral("Fecha")};
}

QList<int> OvertimeList::widths()
{
    return {90, 90, 90, 252, 60, 90};
}

// Without a range this gives only the plain title; with one, both ends go through formatDate.
QString OvertimeList::reportTitle(const std::optional<DateRange>& range)
{
    if (!range)
        return QStringLiteral("TIEMPO EXTRA");
    return QStringLiteral("TIEMPO EXTRA DEL ") + formatDate(range->from) + QStringLiteral(" AL ") +
           formatDate(range->to);
}

bool printOvertime(Database& db, const QString& empresa, const QString& codigo,
                   const std::optional<DateRange>& range)
{
    Recordset rs(db);
    // The title is appended before the record check, so even a call that ends in the stop box adds
    // one more TITULO entry to the shared list.
    app().aVariables_Gral.append({QStringLiteral("TITULO"), OvertimeList::reportTitle(range)});
    // Only an employee code opens the query, which uses the page load's statement and parameters
    // with the month added to the order.
    if (isEmployeeCode(codigo))
        rs.open(OvertimeList::statement(range.has_value(), true),
                OvertimeList::parameters(empresa, codigo, range));
    if (rs.recordCount() == 0) {
        msgStop(QStringLiteral("No se encontro a ninguna persona en la lista."),
                QStringLiteral("No existe informacion a imprimir"));
        return false;
    }
    const bool printed = GeneraFastReports(OvertimeList::reportName(), {},
                                           ReportSource::named({{QStringLiteral("Datos"), &rs}}),
                                           false, app().aVariables_Gral);
    rs.close(); // named sources stay open for their owner
    return printed;
}

} // namespace quor
