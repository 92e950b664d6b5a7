#pragma once

#include <QString>
#include <QVariantList>

namespace quor {

// Groups of the embedded engine's stored-procedure bodies; registerPayrollProcedures() calls
// each once.
void registerAccessProcedures();    // P_Supervisor_CreaPerfil
void registerWorkerProcedures();    // Supervisor_Extrae_Trabajadores
void registerPeriodProcedures();    // ExtraerPeriodoactivo, ExtraerPeriodo
void registerAbsenceProcedures();   // GetAbsentimsForYear, EnlaceReloj_B_Incidencias
void registerPersonnelProcedures(); // RRHHGet* (certificates, particulars, requirements)
void registerKardexProcedures();    // KorvexKardex*
void registerReceiptProcedures();   // KorvexObtenDetalleRecibosFunU

namespace procedures {

// Callers may pass numbers as numbers or as right-aligned text ("        12"): both are read
// the same way.
inline qlonglong intArg(const QVariantList& args, int index)
{
    return args.value(index).toString().trimmed().toLongLong();
}

inline QString textArg(const QVariantList& args, int index)
{
    return args.value(index).toString().trimmed();
}

} // namespace procedures
} // namespace quor
