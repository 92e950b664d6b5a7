#include "data/database.h"
#include "data/procedures/payrollprocedures.h"
#include "data/sqliteprocedures.h"

namespace quor {

namespace {

using procedures::intArg;

// Supervisor_Extrae_Trabajadores (supervisor, empresa, periodo, ayo, tiponom, ver):
// the active workers of a supervisor on one payroll type, by code. Columns: codigo, nombre,
// ap_paterno, ap_materno, fch_ini_contrato, fch_fin_contrato.
// ver 0 lists all of them, 1 those with incidences in relojnom for the period, 2 those without.
Recordset supervisorWorkers(Database& db, const QVariantList& args)
{
    const qlonglong supervisor = intArg(args, 0);
    const qlonglong empresa = intArg(args, 1);
    const qlonglong periodo = intArg(args, 2);
    const qlonglong ayo = intArg(args, 3);
    const qlonglong tiponom = intArg(args, 4);
    const qlonglong ver = intArg(args, 5);

    QString sql = QStringLiteral(
        "SELECT e.codigo, e.nombre, e.ap_paterno, e.ap_materno, e.fch_ini_contrato, "
        "e.fch_fin_contrato "
        "FROM llaves AS ll JOIN empleados AS e ON e.empresa = ll.empresa AND e.codigo = ll.codigo "
        "WHERE ll.empresa = ? AND ll.supervisor = ? AND ll.tiponom = ? "
        "AND coalesce(e.activo, 'S') <> 'N'");
    QVariantList params{empresa, supervisor, tiponom};
    if (ver == 1 || ver == 2) {
        sql += ver == 1 ? QStringLiteral(" AND EXISTS") : QStringLiteral(" AND NOT EXISTS");
        sql += QStringLiteral(" (SELECT 1 FROM relojnom AS r WHERE r.empresa = e.empresa "
                              "AND r.periodo = ? AND r.tiponom = ? AND r.ayo_operacion = ? "
                              "AND r.codigo = e.codigo)");
        params << periodo << tiponom << ayo;
    }
    sql += QStringLiteral(" ORDER BY e.codigo");
    return db.query(sql, params);
}

} // namespace

void registerWorkerProcedures()
{
    SqliteProcedures::add(QStringLiteral("Supervisor_Extrae_Trabajadores"), 6, supervisorWorkers);
}

} // namespace quor
