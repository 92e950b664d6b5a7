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

// Callers may pass numbers as numbers or as text, right-aligned ("        12") or with
// decimals ("120.00"): all are read the same way. A missing or unreadable value is 0.
inline qlonglong intArg(const QVariantList& args, int index)
{
    const QString text = args.value(index).toString().trimmed();
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    return ok ? value : qRound64(text.toDouble());
}

// An employee's full name as the payroll writes it, surnames first; the employee row is "e".
inline constexpr const char* EmployeeFullName =
    "trim(coalesce(rtrim(e.ap_paterno), '') || ' ' || coalesce(rtrim(e.ap_materno), '') || ' ' "
    "|| coalesce(rtrim(e.nombre), ''))";
// The employee's tax id, its three stored parts joined; the employee row is "e".
inline constexpr const char* EmployeeTaxId =
    "coalesce(e.rfcalfa, '') || coalesce(e.rfcnum, '') || coalesce(e.rfchomo, '')";

inline QString textArg(const QVariantList& args, int index)
{
    return args.value(index).toString().trimmed();
}

} // namespace procedures
} // namespace quor
