#include "data/database.h"
#include "data/procedures/payrollprocedures.h"
#include "data/sqliteprocedures.h"

namespace quor {

namespace {

using procedures::EmployeeFullName;
using procedures::intArg;

// GetAbsentimsForYear (companyId, employeeId, year): the absences (concepts 101 to 199) of the
// yearly kardex for one operation year, by start date. Columns: 0 codigo, 1 nombreempleado,
// 2 ayo_operacion, 3 periodo, 4 mes, 5 fch_inicio, 6 fch_cierre, 7 num_conc, 8 concepto,
// 9 dias, 10 horas, 11 justificar.
Recordset absencesForYear(Database& db, const QVariantList& args)
{
    return db.query(
        QStringLiteral(
            "SELECT k.codigo, %1 AS nombreempleado, k.ayo_operacion, k.periodo, k.mes, "
            "k.fch_inicio, k.fch_cierre, k.num_conc, c.concepto, k.dias, k.horas, k.justificar "
            "FROM kardex_anual AS k "
            "LEFT JOIN conceptos AS c ON c.empresa = k.empresa AND c.num_conc = k.num_conc "
            "LEFT JOIN empleados AS e ON e.empresa = k.empresa AND e.codigo = k.codigo "
            "WHERE k.empresa = ? AND k.codigo = ? AND k.ayo_operacion = ? "
            "AND k.num_conc BETWEEN 101 AND 199 "
            "ORDER BY k.fch_inicio, k.periodo")
            .arg(QLatin1String(EmployeeFullName)),
        {intArg(args, 0), intArg(args, 1), intArg(args, 2)});
}

// EnlaceReloj_B_Incidencias (empresa, tiponom, periodo, ayo_operacion, numConcRet, tipo, order,
// super): the pre-payroll incidence list of a period for the workers of a supervisor (super 0:
// every worker of the company). The supervisor's correction wins over the clock's concept and
// quantity, as on the weekly grid; error marks ('ER') are left out.
// tipo: 1 absences only, 3 payments only, anything else both. order: 1 code and date, 2 date
// and code, otherwise name and date. Columns: 0 codigo, 1 nombreempleado, 2 centro,
// 3 nomdepto, 4 fecha, 5 num_conc, 6 concepto, 7 dias, 8 horas, 9 importe, 10 clase
// ('AUSENTISMO' or 'PAGO'), 11 unidad ('DIAS' or 'HORAS'), 12 autorizado ('S' when the
// supervisor reviewed it), 13 observaciones.
Recordset periodIncidences(Database& db, const QVariantList& args)
{
    const qlonglong empresa = intArg(args, 0);
    const qlonglong tiponom = intArg(args, 1);
    const qlonglong periodo = intArg(args, 2);
    const qlonglong ayo = intArg(args, 3);
    const qlonglong lateness = intArg(args, 4);
    const qlonglong tipo = intArg(args, 5);
    const qlonglong order = intArg(args, 6);
    const qlonglong supervisor = intArg(args, 7);

    // The concept in force: the supervisor's when he set one (0 keeps the clock's).
    const QString inForce =
        QStringLiteral("(CASE WHEN coalesce(b.nu_conc, 0) = 0 THEN a.nu_conc ELSE b.nu_conc END)");
    const QString kind =
        QStringLiteral("(CASE WHEN coalesce(b.nu_conc, 0) = 0 THEN a.tipo ELSE b.tipo END)");
    QString sql =
        QStringLiteral(
            "SELECT * FROM (SELECT a.codigo, %3 AS nombreempleado, ll.centro, ce.nomdepto, "
            "a.fecha, %1 AS num_conc, "
            "CASE WHEN %1 = 108 AND %2 = 'P' THEN 'PERMISO SIN GOCE DE SUELDO' "
            "WHEN %1 = 108 AND %2 = 'S' THEN 'SUSPENCION DICIPLINARIA' "
            "WHEN %1 = 108 AND %2 = 'T' THEN 'DESCUENTO PARO TECNICO' "
            "WHEN %1 = 133 THEN coalesce(s.descripcion, c.concepto) "
            "ELSE c.concepto END AS concepto, "
            "CASE WHEN b.diassuperv IS NULL THEN a.dias ELSE b.diassuperv END AS dias, "
            "CASE WHEN b.horassuperv IS NULL THEN a.horas ELSE b.horassuperv END AS horas, "
            "a.importe, "
            "CASE WHEN %1 > 100 AND %1 < 200 THEN 'AUSENTISMO' ELSE 'PAGO' END AS clase, "
            "CASE WHEN %1 = ? THEN 'HORAS' "
            "WHEN %1 IN (108, 109, 110, 111, 133, 9, 30) THEN 'DIAS' ELSE 'HORAS' END AS unidad, "
            "CASE WHEN b.idoriginal IS NULL THEN 'N' ELSE 'S' END AS autorizado, "
            "coalesce(b.observaciones, '') AS observaciones "
            "FROM relojnom AS a "
            "JOIN llaves AS ll ON ll.empresa = a.empresa AND ll.codigo = a.codigo "
            "LEFT JOIN empleados AS e ON e.empresa = a.empresa AND e.codigo = a.codigo "
            "LEFT JOIN centros AS ce ON ce.empresa = ll.empresa AND ce.centro = ll.centro "
            "LEFT JOIN relojSuper AS b ON b.idoriginal = a.idoriginal "
            "LEFT JOIN conceptos AS c ON c.empresa = a.empresa AND c.num_conc = %1 "
            "LEFT JOIN conc133 AS s ON s.empresa = a.empresa AND s.num_conc = %1 AND s.Marca = %2 "
            "WHERE a.empresa = ? AND a.tiponom = ? AND a.periodo = ? AND a.ayo_operacion = ? "
            "AND coalesce(a.marca, '') <> 'ER' AND (? = 0 OR ll.supervisor = ?)) AS i")
            .arg(inForce, kind, QLatin1String(EmployeeFullName));
    QVariantList params{lateness, empresa, tiponom, periodo, ayo, supervisor, supervisor};
    if (tipo == 1)
        sql += QStringLiteral(" WHERE i.clase = 'AUSENTISMO'");
    else if (tipo == 3)
        sql += QStringLiteral(" WHERE i.clase = 'PAGO'");
    if (order == 1)
        sql += QStringLiteral(" ORDER BY i.codigo, i.fecha, i.num_conc");
    else if (order == 2)
        sql += QStringLiteral(" ORDER BY i.fecha, i.codigo, i.num_conc");
    else
        sql += QStringLiteral(" ORDER BY i.nombreempleado, i.codigo, i.fecha, i.num_conc");
    return db.query(sql, params);
}

} // namespace

void registerAbsenceProcedures()
{
    SqliteProcedures::add(QStringLiteral("GetAbsentimsForYear"), 3, absencesForYear);
    SqliteProcedures::add(QStringLiteral("EnlaceReloj_B_Incidencias"), 8, periodIncidences);
}

} // namespace quor
