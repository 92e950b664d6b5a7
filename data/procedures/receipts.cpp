/*
 * Turns one payroll receipt's stored totals in nomina1_anual into display lines for the embedded
 * engine's procedure: salary, other perceptions, tax, social security and other deductions. The
 * "other" lines are found by subtraction, lines with a zero amount are dropped, and an optional
 * type filter is applied after the union.
 */
#include "data/database.h"
#include "data/procedures/payrollprocedures.h"
#include "data/sqliteprocedures.h"

namespace quor {

namespace {

using procedures::intArg;
using procedures::textArg;

// KorvexObtenDetalleRecibosFunU (tipo, empresa, codigo, tiponom, ayo_operacion, periodo):
// the lines of one payroll receipt, drawn from its totals. tipo 'P' keeps perceptions, 'D'
// deductions, anything else both. Columns: 0 clave, 1 concepto, 2 tipo ('P'/'D'),
// 3 importe, 4 fchinicio, 5 fchcierre.
Recordset receiptDetail(Database& db, const QVariantList& args)
{
    const QString kind = textArg(args, 0).toUpper();
    // Example: tot_percep 1500 and tot_sueldo 1200 yield a SUELDO line of 1200 and an OTRAS
    // PERCEPCIONES line of 300.
    QString sql =
        QStringLiteral(
            "SELECT * FROM ("
            "SELECT 1 AS clave, 'SUELDO' AS concepto, 'P' AS tipo, tot_sueldo AS importe, "
            "fchinicio, "
            "fchcierre FROM nomina1_anual AS n WHERE %1 "
            "UNION ALL SELECT 2, 'OTRAS PERCEPCIONES', 'P', tot_percep - tot_sueldo, fchinicio, "
            "fchcierre FROM nomina1_anual AS n WHERE %1 "
            "UNION ALL SELECT 201, 'I.S.P.T.', 'D', tot_ispt, fchinicio, fchcierre "
            "FROM nomina1_anual AS n WHERE %1 "
            "UNION ALL SELECT 202, 'I.M.S.S.', 'D', tot_imss, fchinicio, fchcierre "
            "FROM nomina1_anual AS n WHERE %1 "
            "UNION ALL SELECT 299, 'OTRAS DEDUCCIONES', 'D', tot_deducc - tot_ispt - tot_imss, "
            "fchinicio, fchcierre FROM nomina1_anual AS n WHERE %1"
            ") AS r WHERE r.importe <> 0")
            .arg(QStringLiteral("n.empresa = ? AND n.codigo = ? AND n.tiponom = ? "
                                "AND n.ayo_operacion = ? AND n.periodo = ?"));
    const QVariantList key{intArg(args, 1), intArg(args, 2), intArg(args, 3), intArg(args, 4),
                           intArg(args, 5)};
    QVariantList params;
    // Each of the five UNION branches has its own five placeholders, so the key is bound five
    // times, in branch order, before any type parameter.
    for (int i = 0; i < 5; ++i)
        params += key;
    if (kind == QLatin1String("P") || kind == QLatin1String("D")) {
        sql += QStringLiteral(" AND r.tipo = ?");
        params << kind;
    }
    // Descending type puts 'P' before 'D', so perceptions list first.
    sql += QStringLiteral(" ORDER BY r.tipo DESC, r.clave");
    return db.query(sql, params);
}

} // namespace

void registerReceiptProcedures()
{
    SqliteProcedures::add(QStringLiteral("KorvexObtenDetalleRecibosFunU"), 6, receiptDetail);
}

} // namespace quor
