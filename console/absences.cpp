/*
 * Loads and prints one employee's absences from the yearly kardex. load first checks the code with
 * isEmployeeCode. It then binds company and code, plus the two range bounds when a range is given,
 * to the SQL built by statement. Each record becomes seven trimmed texts, with the justification
 * letter turned into words by Justifica and the start date formatted. An empty result still yields
 * one placeholder row, so load never returns an empty list. headers and widths describe the same
 * seven columns in the same order, while printYearAbsences calls a stored procedure and hands its
 * recordset to the report template instead.
 */
#include "console/absences.h"

#include "console/rowprint.h"
#include "data/database.h"
#include "data/recordset.h"
#include "data/sqlkey.h"
#include "data/textform.h"
#include "framework/messageservice.h"
#include "reports/generafastreports.h"

namespace quor {

// Parameters bind in order: company, code, then the two range bounds, which load adds only when
// withRange is true.
QString AbsenceList::statement(bool withRange)
{
    // The kardex index (empresa, codigo, num_conc) covers the concept range.
    QString sql = QStringLiteral(
        "SELECT k.periodo, k.mes, k.dias, k.num_conc, c.concepto, k.justificar, k.fch_inicio"
        " FROM kardex_anual AS k, conceptos AS c"
        " WHERE k.empresa = ? AND k.codigo = ? AND c.num_conc = k.num_conc"
        " AND k.num_conc BETWEEN 107 AND 111 AND c.empresa = k.empresa");
    // The close bound is the day after the last one, so a close stored with a time of day on
    // the last day is still inside.
    if (withRange)
        sql += QStringLiteral(" AND k.fch_inicio >= ? AND k.fch_cierre < ?");
    sql += QStringLiteral(" ORDER BY k.periodo, k.mes");
    return sql;
}

QList<QStringList> AbsenceList::load(Database& db, const QString& empresa, const QString& codigo,
                                     const std::optional<DateRange>& range)
{
    // A non-numeric code, such as the header caption, returns the placeholder without touching the
    // database.
    if (!isEmployeeCode(codigo))
        return {placeholderRow()};
    QVariantList params{sqlKey(empresa), sqlKey(codigo)};
    // For 1 to 31 March, bounds() binds 1 March and 1 April, filling the two placeholders
    // statement appended.
    if (range)
        params << range->bounds();
    Recordset rs = db.query(statement(range.has_value()), params);
    QList<QStringList> rows;
    // At least one slot is reserved because a placeholder is appended when nothing is read.
    rows.reserve(std::max(1, rs.recordCount()));
    for (; !rs.eof(); rs.moveNext())
        rows.append({rs.field(0).trimmed(), rs.field(1).trimmed(), rs.field(2).trimmed(),
                     rs.field(3).trimmed(), rs.field(4).trimmed(), Justifica(rs.field(5).trimmed()),
                     formatDate(rs.field(6).toDate())});
    if (rows.isEmpty())
        rows.append(placeholderRow());
    return rows;
}

QStringList AbsenceList::placeholderRow()
{
    return emptyRow(kColumnCount);
}

// The field is already trimmed, so any other text, including lower case or empty, gives the empty
// text.
QString AbsenceList::Justifica(const QString& letter)
{
    if (letter == QLatin1String("F"))
        return QStringLiteral("FALTA");
    if (letter == QLatin1String("P"))
        return QStringLiteral("PERMISO SIN GOCE DE SUELDO");
    if (letter == QLatin1String("S"))
        return QStringLiteral("SUSPENCION DISCIPLINARIA");
    if (letter == QLatin1String("T"))
        return QStringLiteral("PARO TECNICO");
    return {};
}

QStringList AbsenceList::headers()
{
    return {QStringLiteral("Periodo"),        QStringLiteral("Mes"),
            QStringLiteral("Dias"),           QStringLiteral("Concepto"),
            QStringLiteral("Desc. Concepto"), QStringLiteral("Justificar"),
            QStringLiteral("Fecha Inicio")};
}

QList<int> AbsenceList::widths()
{
    // One width per header, in the same order.
    return {70, 70, 60, 150, 150, 125, 90};
}

bool printYearAbsences(Database& db, const QString& empresa, const QString& codigo, int year)
{
    // The stored procedure is called only for a numeric code; otherwise the default recordset goes
    // on to the count check.
    Recordset rs;
    if (isEmployeeCode(codigo))
        rs =
            db.call(QStringLiteral("GetAbsentimsForYear"), {sqlKey(empresa), sqlKey(codigo), year});
    if (rs.recordCount() == 0) {
        msgStop(QStringLiteral("No se encontro a ninguna persona en la lista."),
                QStringLiteral("No existe informacion a imprimir"));
        return false;
    }
    // The template names the employee from the rows and the company from the variables.
    const bool printed = GeneraFastReports(AbsenceList::reportName(), {},
                                           ReportSource::named({{QStringLiteral("Datos"), &rs}}),
                                           false, app().aVariables_Gral);
    // The recordset is closed after the report has read it, whether printing succeeded or not.
    rs.close();
    return printed;
}

} // namespace quor
