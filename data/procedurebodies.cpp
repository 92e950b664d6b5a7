/*
 * Registers each group of payroll procedure bodies with the SQLite procedure registry, one call
 * per group, ending with the clock link recalculation.
 */
#include "data/procedurebodies.h"
#include "data/procedures/payrollprocedures.h"
#include "data/sqliteprocedures.h"

namespace quor {

void registerPayrollProcedures()
{
    registerAccessProcedures();
    registerWorkerProcedures();
    registerPeriodProcedures();
    registerAbsenceProcedures();
    registerPersonnelProcedures();
    registerKardexProcedures();
    registerReceiptProcedures();
    registerEnlaceReloj();
}

} // namespace quor
