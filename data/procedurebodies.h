#pragma once

namespace quor {

// Adds the SQLite bodies of the payroll database's stored procedures to SqliteProcedures.
// Called once, on first use of the registry.
void registerPayrollProcedures();

} // namespace quor
