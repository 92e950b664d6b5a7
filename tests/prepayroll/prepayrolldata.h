/*
 * Supplies the shared data for the prepayroll tests. It holds a context for supervisor 55
 * capturing employee 100 in period 7, and seed rows for the employee, the key row and the concept
 * catalogue. A helper adds one clock record, and a call builds relojnom from those records. Tests
 * call seed, then add clock records, then call link, so relojnom is built from the records already
 * inserted. A record added later needs another link call, as tst_audittrail does for worker 101.
 */
#pragma once

#include "data/database.h"
#include "prepayroll/weeklygrid.h"
#include "tests/support/fixture.h"

#include <QDate>

namespace quor::testing {

// A small company for the capture: supervisor 55 with employee 100 (daily wage 400) on
// payroll type 1, period 7 of 2026 running from Wednesday 11/02/2026 to Tuesday
// 24/02/2026, the conceptNo catalogue and two sub-kinds of conceptNo 133.
struct PrenominaData
{
    static constexpr int Empresa = 1;
    static constexpr int Employee = 100;
    static constexpr double Wage = 400;

    static QDate periodStart() { return {2026, 2, 11}; }
    static QDate periodClose() { return {2026, 2, 24}; }

    // suggest sets lSugerir. Every other field is fixed to the seeded company, supervisor,
    // employee, payroll type 1 and period 7 of 2026. The period appears twice: as the space-padded
    // text "  7" and as the three-digit "007".
    static PrenominaContext context(bool suggest = true)
    {
        PrenominaContext c;
        c.empresa = QStringLiteral("1");
        c.supervisor = QStringLiteral("55");
        c.employeeCode = QStringLiteral("100");
        c.periodStart = periodStart();
        c.periodClose = periodClose();
        c.payrollType = QStringLiteral("1");
        c.operationYear = 2026;
        c.periodText = QStringLiteral("  7");
        c.periodNumber = QStringLiteral("007");
        c.lSugerir = suggest;
        c.lTe = QStringLiteral("1");
        // 120 is the number of the RETARDO concept seeded below.
        c.nConcRet = 120;
        return c;
    }

    static void seed(Fixture& f)
    {
        // The employee is active and earns the daily wage Wage, 400.
        f.insert(QStringLiteral("empleados"), {{"empresa", Empresa},
                                               {"codigo", Employee},
                                               {"nombre", "ANA"},
                                               {"ap_paterno", "PEREZ"},
                                               {"ap_materno", "LOPEZ"},
                                               {"sueldo", Wage},
                                               {"activo", "S"}});
        // The key row ties employee 100 to supervisor 55, payroll type 1 and schedule 1. Schedule
        // tests start from this horario.
        f.insert(QStringLiteral("llaves"), {{"empresa", Empresa},
                                            {"codigo", Employee},
                                            {"supervisor", 55},
                                            {"tiponom", 1},
                                            {"horario", 1}});
        // Each concept with how it reaches the pay: P pays, D deducts, N neither; factor in
        // per cent of the quantity's value.
        struct Concept
        {
            int number;
            const char* name;
            const char* efecto;
            double factor;
        };
        static const Concept concepts[] = {{107, "PERMISO CON GOCE DE SUELDO", "N", 0},
                                           {108, "FALTA INJUSTIFICADA", "D", 100},
                                           {109, "INC. ENFERMEDAD GRAL", "D", 100},
                                           {110, "INC. POR MATERNIDAD", "D", 100},
                                           {111, "INCAPACIDAD POR RT", "D", 100},
                                           {120, "RETARDO", "D", 100},
                                           {133, "PERMISOS ESPECIALES", "N", 0},
                                           {9, "PRIMA DOMINICAL", "P", 25},
                                           {10, "LABORES EN DIA DE DESCANSO", "P", 200},
                                           {11, "TIEMPO EXTRA", "P", 200},
                                           {30, "DIAS DE PREMIO", "P", 100}};
        // Concept 133 has effect N and factor 0. Its two sub-kinds follow as conc133 rows, told
        // apart by Marca A and B.
        for (const Concept& c : concepts)
            f.insert(QStringLiteral("conceptos"), {{"empresa", Empresa},
                                                   {"num_conc", c.number},
                                                   {"concepto", c.name},
                                                   {"efecto", c.efecto},
                                                   {"factor", c.factor}});
        f.insert(QStringLiteral("conc133"), {{"empresa", Empresa},
                                             {"num_conc", 133},
                                             {"Marca", "A"},
                                             {"descripcion", "PERMISO CON GOCE"}});
        f.insert(QStringLiteral("conc133"), {{"empresa", Empresa},
                                             {"num_conc", 133},
                                             {"Marca", "B"},
                                             {"descripcion", "COMISION SINDICAL"}});
    }

    // A clock record of employee 100 in period 7.
    static void clock(Fixture& f, qint64 id, int conceptNo, const QDate& date, double days,
                      double hours, double factor = 100, const QString& tipo = QString(),
                      const QString& marca = QStringLiteral("RL"))
    {
        // Period 7, payroll type 1 and year 2026 are fixed, and the record is marked as imported.
        // The factor defaults to 100. A null tipo is stored as a database NULL rather than as an
        // empty string.
        f.insert(QStringLiteral("relojoriginal"),
                 {{"idoriginal", id},
                  {"empresa", Empresa},
                  {"codigo", Employee},
                  {"marca", marca},
                  {"Nu_conc", conceptNo},
                  {"fecha", date},
                  {"dias", days},
                  {"horas", hours},
                  {"factor", factor},
                  {"periodo", 7},
                  {"TipoNom", 1},
                  {"ayo_operacion", 2026},
                  {"importado", "S"},
                  {"tipo", tipo.isNull() ? QVariant() : QVariant(tipo)}});
    }

    // Builds relojnom from the clock records, as the payroll's link does.
    static void link(Database& db)
    {
        // The arguments repeat the seeded company, period 7, payroll type 1, year 2026 and the
        // employee, followed by 1, 120 and 120.
        db.call(QStringLiteral("EnlacerelojTiempoExtraXTrabajador"),
                {Empresa, 7, 1, 2026, Employee, 1, 120, 120});
    }
};

} // namespace quor::testing
