#include "data/database.h"
#include "data/procedures/payrollprocedures.h"
#include "data/sqliteprocedures.h"

namespace quor {

namespace {

using procedures::intArg;

// ExtraerPeriodoactivo (empresa, tiponom): the active period of a payroll type, one row (the
// latest when several are open). Columns: 0 periodo, 1 tiponom, 2 ayo_operacion, 3 mes,
// 4 estatus, 5 inicio, 6 cierre, 7 pago (dates), 8 dias_anticipados, 9 nomina.
Recordset activePeriod(Database& db, const QVariantList& args)
{
    return db.query(
        QStringLiteral("SELECT p.periodo, p.tiponom, p.ayo_operacion, p.mes, p.estatus, p.inicio, "
                       "p.cierre, p.pago, p.dias_anticipados, n.nomina "
                       "FROM periodos AS p LEFT JOIN nominas AS n "
                       "ON n.empresa = p.empresa AND n.tiponom = p.tiponom "
                       "WHERE p.empresa = ? AND p.tiponom = ? AND p.estatus = 'A' "
                       "ORDER BY p.ayo_operacion DESC, p.periodo DESC LIMIT 1"),
        {intArg(args, 0), intArg(args, 1)});
}

// ExtraerPeriodo (empresa, tiponom, periodo, ayo): one period. Columns: 0 periodo, 1 tiponom,
// 2 nomina, 3 estatus, 4 finicio, 5 fcierre, 6 fpago (dd/mm/yyyy text, ready to show),
// 7 dia1 (first day of the grid: the period start), 8 inicio, 9 cierre (dates).
Recordset period(Database& db, const QVariantList& args)
{
    return db.query(QStringLiteral("SELECT p.periodo, p.tiponom, n.nomina, p.estatus, "
                                   "strftime('%d/%m/%Y', p.inicio) AS finicio, "
                                   "strftime('%d/%m/%Y', p.cierre) AS fcierre, "
                                   "strftime('%d/%m/%Y', p.pago) AS fpago, "
                                   "p.inicio AS dia1, p.inicio, p.cierre "
                                   "FROM periodos AS p LEFT JOIN nominas AS n "
                                   "ON n.empresa = p.empresa AND n.tiponom = p.tiponom "
                                   "WHERE p.empresa = ? AND p.tiponom = ? AND p.periodo = ? "
                                   "AND p.ayo_operacion = ?"),
                    {intArg(args, 0), intArg(args, 1), intArg(args, 2), intArg(args, 3)});
}

} // namespace

void registerPeriodProcedures()
{
    SqliteProcedures::add(QStringLiteral("ExtraerPeriodoactivo"), 2, activePeriod);
    SqliteProcedures::add(QStringLiteral("ExtraerPeriodo"), 4, period);
}

} // namespace quor
