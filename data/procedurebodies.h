#pragma once

namespace quor {

// Adds the SQLite bodies of the payroll database's stored procedures to SqliteProcedures.
// Called once, on first use of the registry.
void registerPayrollProcedures();

// The recalculation of the clock link (EnlacerelojTiempoExtraXTrabajador), kept on its own.
void registerEnlaceReloj();

} // namespace quor
