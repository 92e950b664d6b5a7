/*
 * Builds and runs the payroll-receipt query for one employee and turns each record into the
 * sixteen texts that the receipts list and its printout share. statement composes the SQL and adds
 * two date placeholders when a range is wanted. load binds the company and code first, then the
 * range bounds, so its parameters must follow the placeholders in the order statement writes them.
 * load never returns an empty list: a rejected code or a query with no records gives the one
 * placeholder row.
 */
#include "console/receipts.h"

#include "console/rowprint.h"
#include "data/database.h"
#include "data/recordset.h"
#include "data/sqlkey.h"
#include "data/textform.h"

namespace quor {

QString ReceiptList::statement(bool withRange)
{
    // The key's leading columns (empresa, codigo) make this a primary-key range read.
    QString sql = QStringLiteral(
        "SELECT nom1.mes, nom1.periodo, nom1.fchinicio, nom1.fchcierre, nom1.dias_pagar,"
        " nom1.tot_sueldo, nom1.tot_percep, nom1.tot_deducc, nom1.tot_ispt, nom1.tot_imss,"
        " nom1.neto, nom1.codigo,"
        " concat(rtrim(em.ap_paterno), ' ', rtrim(em.ap_materno), ' ', rtrim(em.nombre))"
        " AS nombreempleado"
        " FROM nomina1_anual AS nom1"
        " LEFT JOIN empleados AS em ON nom1.empresa = em.empresa AND nom1.codigo = em.codigo"
        " WHERE nom1.empresa = ? AND nom1.codigo = ?");
    // The close bound is the day after the last one, so a close stored with a time of day on
    // the last day is still inside.
    if (withRange)
        sql += QStringLiteral(" AND nom1.fchinicio >= ? AND nom1.fchcierre < ?");
    // Ordering by the operation year before the period keeps period 1 of a year after the last
    // period of the year before.
    sql += QStringLiteral(" ORDER BY nom1.ayo_operacion, nom1.periodo");
    return sql;
}

QList<QStringList> ReceiptList::load(Database& db, const QString& empresa, const QString& codigo,
                                     const std::optional<DateRange>& range)
{
    // A code that isEmployeeCode rejects skips the query and shows only the placeholder row.
    if (!isEmployeeCode(codigo))
        return {placeholderRow()};
    QVariantList params{sqlKey(empresa), sqlKey(codigo)};
    // bounds() supplies the start and close values in that order. The statement is built from the
    // same has_value(), so the count of values always matches the count of placeholders.
    if (range)
        params << range->bounds();
    Recordset rs = db.query(statement(range.has_value()), params);

    QList<QStringList> rows;
    // At least one slot is reserved, because a query that finds nothing still ends with one
    // placeholder row.
    rows.reserve(std::max(1, rs.recordCount()));
    // A null or unreadable date-time becomes an empty text instead of a formatted invalid value.
    auto stamp = [](const Field& field) {
        const QDateTime when = field.toDateTime();
        return when.isValid() ? when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
    };
    for (; !rs.eof(); rs.moveNext()) {
        QStringList row;
        row.reserve(kColumnCount);
        // The period (field 1) goes before the month (field 0), which reverses the SELECT order to
        // match headers().
        row << rs.field(1).trimmed() << rs.field(0).trimmed() << formatDate(rs.field(2).toDate())
            << formatDate(rs.field(3).toDate());
        // Fields 4 to 10 (days paid through net) fill row slots 4 to 10 in SELECT order.
        for (int column = 4; column <= 10; ++column)
            row << rs.field(column).trimmed();
        // The start and close are repeated here as full date-times. Field 12 is the concatenated
        // full name, and the trailing empty text brings the row to kColumnCount.
        row << stamp(rs.field(2)) << stamp(rs.field(3)) << rs.field(11).trimmed()
            << rs.field(12).trimmed() << QString();
        rows.append(row);
    }
    if (rows.isEmpty())
        rows.append(placeholderRow());
    return rows;
}

QStringList ReceiptList::placeholderRow()
{
    return emptyRow(kPlaceholderColumns);
}

QStringList ReceiptList::headers()
{
    return {QStringLiteral("Periodo"),      QStringLiteral("Mes"),
            QStringLiteral("Inicio"),       QStringLiteral("Cierre"),
            QStringLiteral("Dias a Pagar"), QStringLiteral("Total Sueldo"),
            QStringLiteral("Total Perc."),  QStringLiteral("Total Ded."),
            QStringLiteral("Total ISPT"),   QStringLiteral("Total IMSS"),
            QStringLiteral("Neto")};
}

QList<int> ReceiptList::widths()
{
    return {70, 70, 70, 71, 86, 90, 80, 80, 87, 84, 68};
}

QString ReceiptList::selectedReportTitle(const QStringList& row)
{
    return QStringLiteral("RECIBO DE NOMINA DEL ") + row.value(2) + QStringLiteral(" AL ") +
           row.value(3);
}

} // namespace quor
