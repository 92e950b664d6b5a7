/*
 * Seeds a test fixture with the rows of the history pages for company 1: vacations, weekly
 * receipts, social-security notices, loans, absences and the applicant file. Each static seeder
 * takes a Fixture and writes rows through fx.insert, mostly through a local lambda that fixes the
 * shared columns (company 1, worker code, payroll type 1) and derives dependent ones, such as
 * closing dates, balances and nets, from its arguments. The seeders share no state with one
 * another, and rows often go in out of date or period order, so a page must sort them itself.
 * seedSocialSecurity also updates worker 102's empleados row, which must already exist. The
 * concept numbers added by seedLoans and seedAbsences do not overlap.
 */
#pragma once

#include "tests/console/consoledata.h"

#include <QVariant>

namespace quor::testing {

// The worker histories of the console's company 1, one seed per page. Worker 102
// (O'NEIL SOTO BRUNO) has a full history; 103 a little of it; 101 none.
struct HistoryData
{
    // Vacations of 102 enjoyed 01/06/2024, 10/03/2025 (premium amount of ten characters)
    // and 20/01/2026 (nothing but the days granted recorded); one of 103.
    static void seedVacations(Fixture& fx)
    {
        // Fills the seven counted columns by position from values, in the order Dias_tab,
        // dias_disfr, festivos, descansos, Prima_Vac, Prima_V_Im, Prima_V_Ds; QVariantList::value
        // returns a null QVariant past the end, so a shorter list or a QVariant() entry leaves
        // that column null.
        auto vacation = [&](int codigo, const QVariantList& values, const QDate& enjoyed) {
            fx.insert(QStringLiteral("hist_vac"), {{QStringLiteral("empresa"), 1},
                                                   {QStringLiteral("codigo"), codigo},
                                                   {QStringLiteral("Dias_tab"), values.value(0)},
                                                   {QStringLiteral("dias_disfr"), values.value(1)},
                                                   {QStringLiteral("festivos"), values.value(2)},
                                                   {QStringLiteral("descansos"), values.value(3)},
                                                   {QStringLiteral("Prima_Vac"), values.value(4)},
                                                   {QStringLiteral("Prima_V_Im"), values.value(5)},
                                                   {QStringLiteral("Prima_V_Ds"), values.value(6)},
                                                   {QStringLiteral("disfrute"), enjoyed}});
        };
        // The three rows of 102 go in as 2025, 2026 and then 2024, so a page listing them by
        // enjoyment date cannot rely on insertion order.
        vacation(102, {12, 10, 1, 2, 25, 123456.789, 2.5}, QDate(2025, 3, 10));
        // Only the first entry is set and the other six are null, which gives the row holding
        // nothing but Dias_tab 14.
        vacation(102, {14, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
                 QDate(2026, 1, 20));
        vacation(102, {16, 16, 0, 1, 25, 800, 4}, QDate(2024, 6, 1));
        // Worker 103's single row, which a page filtered to 102 must leave out.
        vacation(103, {12, 12, 0, 0, 25, 600, 3}, QDate(2025, 8, 4));
    }

    // Weekly receipts of 102: 2025 period 50 (08/12 to 14/12/2025), 2026 period 1 (29/12/2025
    // to 04/01/2026) and 2026 period 2 (05/01 to 11/01/2026); one of 103. Perceptions minus
    // deductions give the net.
    static void seedReceipts(Fixture& fx)
    {
        // The deduction parts come in separately so tot_ispt and tot_imss are stored as given and
        // tot_deducc is their sum with other; the closing date is start plus six days, a seven-day
        // week matching dias_pagar 7.
        auto receipt = [&](int codigo, int year, int period, int month, const QDate& start,
                           double salary, double perceptions, double tax, double social,
                           double other) {
            // For the 2026 period 2 receipt: 200 + 80.25 + 70 = 350.25, so neto = 2450.5 - 350.25
            // = 2100.25.
            const double deductions = tax + social + other;
            fx.insert(QStringLiteral("nomina1_anual"),
                      {{QStringLiteral("empresa"), 1},
                       {QStringLiteral("codigo"), codigo},
                       {QStringLiteral("tiponom"), 1},
                       {QStringLiteral("ayo_operacion"), year},
                       {QStringLiteral("periodo"), period},
                       {QStringLiteral("mes"), month},
                       {QStringLiteral("fchinicio"), start},
                       {QStringLiteral("fchcierre"), start.addDays(6)},
                       {QStringLiteral("dias_pagar"), 7},
                       {QStringLiteral("tot_sueldo"), salary},
                       {QStringLiteral("tot_percep"), perceptions},
                       {QStringLiteral("tot_deducc"), deductions},
                       {QStringLiteral("tot_ispt"), tax},
                       {QStringLiteral("tot_imss"), social},
                       {QStringLiteral("neto"), perceptions - deductions}});
        };
        // Receipts go in newest, oldest, middle; this one closes 05/01 + 6 = 11/01/2026.
        receipt(102, 2026, 2, 1, QDate(2026, 1, 5), 2100, 2450.5, 200, 80.25, 70);
        // Deductions 180 + 75 = 255, so the net is 2000 - 255 = 1745.
        receipt(102, 2025, 50, 12, QDate(2025, 12, 8), 2000, 2000, 180, 75, 0);
        // Month 12 although the year is 2026, because the period starts 29/12/2025; deductions 195
        // + 80.25 = 275.25, net 2300 - 275.25 = 2024.75.
        receipt(102, 2026, 1, 12, QDate(2025, 12, 29), 2100, 2300, 195, 80.25, 0);
        receipt(103, 2026, 2, 1, QDate(2026, 1, 5), 1800, 1800, 150, 70, 0);
    }

    // Social security of 102: daily wage 130, factor 1.0452, integrated wage 135.88, and his
    // notices: hired 15/03/2010, raised 20/11/2010, left 31/01/2020 (end of contract),
    // re-entered 05/11/2024, raised 03/11/2025, left 31/12/2025 (no reason). Three more
    // notices are never listed: a month start, one of origin "VA", one keeping the wage.
    static void seedSocialSecurity(Fixture& fx)
    {
        // Changes nothing unless worker 102 of company 1 already has an empleados row. 130 ×
        // 1.0452 = 135.876, which rounds to the integrated wage 135.88 stored.
        fx.db().execute(QStringLiteral("UPDATE empleados SET sueldo = ?, factorsd = ?, "
                                       "saldiaint = ? WHERE empresa = 1 AND codigo = 102"),
                        {130, 1.0452, 135.88});
        // Captured by reference, so serials run 1 to 9 over 102's notices in call order and 10 for
        // 103's; reordering the calls below renumbers them.
        int serial = 0;
        auto notice = [&](int codigo, const QDate& date, const char* mov, const char* origen,
                          double before, double wage, double sdi, const QVariant& reason) {
            // ayo_operacion and mes_operacion come from the movement date, so the 01/01/2025
            // notice is filed under month 1 of 2025.
            fx.insert(QStringLiteral("avisos_imss"),
                      {{QStringLiteral("empresa"), 1},
                       {QStringLiteral("codigo"), codigo},
                       {QStringLiteral("ayo_operacion"), date.year()},
                       {QStringLiteral("mes_operacion"), date.month()},
                       {QStringLiteral("serial"), ++serial},
                       {QStringLiteral("fch_mov"), date},
                       {QStringLiteral("mov"), QString::fromLatin1(mov)},
                       {QStringLiteral("origen"), QString::fromLatin1(origen)},
                       {QStringLiteral("sueldoant"), before},
                       {QStringLiteral("sueldo"), wage},
                       {QStringLiteral("saldiaint"), sdi},
                       {QStringLiteral("mot_baja"), reason}});
        };
        notice(102, QDate(2010, 3, 15), "A", "NO", 0, 100, 104.5, QVariant());
        notice(102, QDate(2010, 11, 20), "MS", "NO", 100, 110, 115, QVariant());
        // The only notice with a reason; every other call passes a null mot_baja.
        notice(102, QDate(2020, 1, 31), "B", "NO", 110, 0, 115,
               QStringLiteral("TERMINO DE CONTRATO"));
        notice(102, QDate(2024, 11, 5), "RI", "NO", 0, 120, 125.5, QVariant());
        // This call and the next two are the notices the struct comment says are never listed:
        // this one falls on the first of a month, the next has origin VA, and the one after keeps
        // sueldo equal to sueldoant at 120.
        notice(102, QDate(2025, 1, 1), "IM", "NO", 120, 125, 130, QVariant());
        notice(102, QDate(2025, 2, 10), "MS", "VA", 120, 130, 136, QVariant());
        notice(102, QDate(2025, 4, 1), "MS", "NO", 120, 120, 125.5, QVariant());
        notice(102, QDate(2025, 11, 3), "MS", "NO", 120, 130, 136, QVariant());
        notice(102, QDate(2025, 12, 31), "B", "NO", 130, 0, 136, QVariant());
        // 103's only notice, outside 102's history.
        notice(103, QDate(2025, 6, 2), "A", "NO", 0, 90, 94, QVariant());
    }

    // Loans of 102: two savings-fund credits (3000 on 01/02/2026 with credit number "FA2" and
    // no reference; 5000 on 15/06/2025 with an eleven-character number), a housing credit of
    // type "10", and deductions of concepts 105 (periods 3 and 4 of 2026), 110 (period 4 of
    // 2025), 150 (period 5 of 2026) and 99, which is no loan.
    static void seedLoans(Fixture& fx)
    {
        // Names the concepts the deduction rows point to; 201 gets a name but no deduction row
        // below.
        auto addConcept = [&](int number, const char* name) {
            fx.insert(QStringLiteral("conceptos"), {{QStringLiteral("empresa"), 1},
                                                    {QStringLiteral("num_conc"), number},
                                                    {QStringLiteral("concepto"), name}});
        };
        addConcept(99, "AJUSTE");
        addConcept(150, "PENSION ALIMENTICIA");
        addConcept(105, "PRESTAMO PERSONAL");
        addConcept(110, "FONACOT");
        addConcept(201, "I.S.P.T.");
        // saldo is derived as credit minus paid: 5000 - 3000 = 2000 for the older credit and 3000
        // - 500 = 2500 for the newer one.
        auto fund = [&](const QDate& date, double credit, double paid, const char* number,
                        const QVariant& reference) {
            fx.insert(QStringLiteral("prestamos_de_fondo"),
                      {{QStringLiteral("empresa"), 1},
                       {QStringLiteral("codigo"), 102},
                       {QStringLiteral("fecha"), date},
                       {QStringLiteral("credito"), credit},
                       {QStringLiteral("abono"), paid},
                       {QStringLiteral("saldo"), credit - paid},
                       {QStringLiteral("numcredito"), number},
                       {QStringLiteral("referencia"), reference}});
        };
        fund(QDate(2025, 6, 15), 5000, 3000, "FA000123456", QStringLiteral("PRESTAMO JUNIO"));
        fund(QDate(2026, 2, 1), 3000, 500, "FA2", QVariant());
        // The single housing credit row; fch_Termino is null and the credit number is stored as a
        // thirteen-digit string.
        fx.insert(QStringLiteral("infonavit"),
                  {{QStringLiteral("empresa"), 1},
                   {QStringLiteral("codigo"), 102},
                   {QStringLiteral("tipo_cred"), QStringLiteral("10")},
                   {QStringLiteral("numcredito"), QStringLiteral("1234567890123")},
                   {QStringLiteral("descuento"), 25.5},
                   {QStringLiteral("amortizacion_cedula"), 1500},
                   {QStringLiteral("amortizacion_retenido"), 1200},
                   {QStringLiteral("amortizacion_sigmes"), 1550},
                   {QStringLiteral("fecha"), QDate(2026, 3, 1)},
                   {QStringLiteral("fch_otorga"), QDate(2019, 5, 20)},
                   {QStringLiteral("fch_Termino"), QVariant()}});
        // The payment date is start plus six days; balance is passed in, not computed, and for
        // concept 105 it falls by the 400 instalment: 4000 - 400 = 3600 after the first, 3200
        // after the second.
        auto deduction = [&](int year, int period, int month, int conc, const QDate& start,
                             int instalment, const char* reference, double credit, int term,
                             double amount, double balance) {
            fx.insert(QStringLiteral("deducciones"),
                      {{QStringLiteral("empresa"), 1},
                       {QStringLiteral("codigo"), 102},
                       {QStringLiteral("ayo_operacion"), year},
                       {QStringLiteral("periodo"), period},
                       {QStringLiteral("mes_operacion"), month},
                       {QStringLiteral("num_conc"), conc},
                       {QStringLiteral("fchinicio"), start},
                       {QStringLiteral("fch_pago"), start.addDays(6)},
                       {QStringLiteral("numeroinc"), instalment},
                       {QStringLiteral("num_cr"), reference},
                       {QStringLiteral("credito"), credit},
                       {QStringLiteral("plazo"), term},
                       {QStringLiteral("descuento"), amount},
                       {QStringLiteral("saldo"), balance}});
        };
        // The second instalment is inserted before the first, so period 4 precedes period 3 in
        // insertion order.
        deduction(2026, 4, 1, 105, QDate(2026, 1, 19), 2, "A-17", 4000, 10, 400, 3200);
        deduction(2026, 3, 1, 105, QDate(2026, 1, 12), 1, "A-17", 4000, 10, 400, 3600);
        deduction(2025, 4, 1, 110, QDate(2025, 1, 20), 1, "F-9", 2400, 12, 200, 2200);
        // Concepts 150 and 99 both carry an empty reference and zero credit, term and balance, so
        // only the concept number sets the listed deduction apart from the one the page must drop.
        deduction(2026, 5, 2, 150, QDate(2026, 1, 26), 1, "", 0, 0, 350, 0);
        deduction(2026, 5, 2, 99, QDate(2026, 1, 26), 1, "", 0, 0, 50, 0);
    }

    // Absences of 102 in the yearly kardex: 2026 period 2 (concept 107, 07/01/2026, "F"),
    // period 3 (108, 13/01 to 15/01/2026, no justification), period 5 (109, 27/01/2026, "T"),
    // 2025 period 50 (111, 09/12 to 10/12/2025, "P"); concept 112 is no absence of the page.
    static void seedAbsences(Fixture& fx)
    {
        // Same shape as the loans seeder's lambda, with concept numbers 107 to 112 that no loan
        // concept shares.
        auto addConcept = [&](int number, const char* name) {
            fx.insert(QStringLiteral("conceptos"), {{QStringLiteral("empresa"), 1},
                                                    {QStringLiteral("num_conc"), number},
                                                    {QStringLiteral("concepto"), name}});
        };
        addConcept(107, "FALTA");
        addConcept(108, "INCAPACIDAD POR ENFERMEDAD");
        addConcept(109, "INCAPACIDAD POR RIESGO DE TRABAJO");
        addConcept(111, "PERMISO SIN GOCE");
        addConcept(112, "VACACIONES");
        // The closing date is start plus days - 1, so a one-day absence opens and closes the same
        // day and concept 108's three days run 13/01 to 15/01.
        auto absence = [&](int codigo, int year, int period, int month, int conc, int days,
                           const char* justification, const QDate& start) {
            fx.insert(QStringLiteral("kardex_anual"),
                      {{QStringLiteral("empresa"), 1},
                       {QStringLiteral("codigo"), codigo},
                       {QStringLiteral("tiponom"), 1},
                       {QStringLiteral("ayo_operacion"), year},
                       {QStringLiteral("periodo"), period},
                       {QStringLiteral("mes"), month},
                       {QStringLiteral("num_conc"), conc},
                       {QStringLiteral("dias"), days},
                       {QStringLiteral("justificar"), justification},
                       {QStringLiteral("fch_inicio"), start},
                       {QStringLiteral("fch_cierre"), start.addDays(days - 1)}});
        };
        // Inserted out of period order; an empty justification is stored as an empty string, not a
        // null.
        absence(102, 2026, 3, 1, 108, 3, "", QDate(2026, 1, 13));
        absence(102, 2026, 2, 1, 107, 1, "F", QDate(2026, 1, 7));
        absence(102, 2026, 5, 2, 109, 1, "T", QDate(2026, 1, 27));
        absence(102, 2025, 50, 12, 111, 2, "P", QDate(2025, 12, 9));
        // Concept 112, five days from 12/01 to 16/01/2026, sits in the same period 3 as a listed
        // absence, so the page must filter by concept, not by period.
        absence(102, 2026, 3, 1, 112, 5, "", QDate(2026, 1, 12));
        // 103's absence with justification S, which a page for 102 must not show.
        absence(103, 2026, 4, 1, 107, 1, "S", QDate(2026, 1, 20));
    }

    // The applicant file of 102: two applications, with a study each (one without a school in
    // the catalogue), two previous jobs, two languages and two skills (one without a type).
    static void seedCurriculum(Fixture& fx)
    {
        // Converts the table name from Latin-1; the map's keys and string values are C strings
        // turned into QString and QVariant by implicit conversion.
        auto row = [&](const char* table, const QVariantMap& values) {
            fx.insert(QString::fromLatin1(table), values);
        };
        // idcatalogo 70 links worker 102 to every applicant row below; 71 belongs to 103 and has
        // no application.
        row("rhcatalogo",
            {{"idcatalogo", 70}, {"empresa", 1}, {"codigo", 102}, {"nombre", "BRUNO O'NEIL SOTO"}});
        row("rhcatalogo",
            {{"idcatalogo", 71}, {"empresa", 1}, {"codigo", 103}, {"nombre", "CARLA ZAMORA VEGA"}});
        row("rhsolicita",
            {{"idsolicitudes", 700}, {"idcatalogo", 70}, {"fecha", QDate(2019, 1, 7)}});
        row("rhsolicita",
            {{"idsolicitudes", 701}, {"idcatalogo", 70}, {"fecha", QDate(2020, 1, 8)}});
        row("rhnivel", {{"idnivel", 1}, {"nivel", "LICENCIATURA"}});
        row("rhnivel", {{"idnivel", 2}, {"nivel", "BACHILLERATO"}});
        row("rhescuelas", {{"idescuela", 1}, {"escuela", "UANL"}});
        row("rhcarreras", {{"idcarreras", 1}, {"carrera", "INGENIERIA INDUSTRIAL"}});
        row("rhcarreras", {{"idcarreras", 2}, {"carrera", "ADMINISTRACION"}});
        row("rhestudios", {{"idestudio", 1},
                           {"idsolicitudes", 700},
                           {"idnivel", 1},
                           {"idescuela", 1},
                           {"idcarreras", 1}});
        row("rhestudios", {{"idestudio", 2},
                           {"idsolicitudes", 701},
                           {"idnivel", 2},
                           {"idescuela", 1},
                           {"idcarreras", 2}});
        // A second study on application 701 whose idescuela 9 has no rhescuelas row, giving the
        // study without a school in the catalogue.
        row("rhestudios", {{"idestudio", 3},
                           {"idsolicitudes", 701},
                           {"idnivel", 2},
                           {"idescuela", 9},
                           {"idcarreras", 2}});
        row("rhcat_idio", {{"idcat_idio", 1}, {"rhidioma", "INGLES"}});
        // The trailing space in this language name is stored as given.
        row("rhcat_idio", {{"idcat_idio", 2}, {"rhidioma", "FRANCES "}});
        row("rhidioma", {{"ididioma", 1}, {"idsolicitudes", 700}, {"idcat_idio", 1}});
        row("rhidioma", {{"ididioma", 2}, {"idsolicitudes", 701}, {"idcat_idio", 2}});
        row("rh_tiposcon", {{"idtipo", 1}, {"tipocon", "TECNICO"}});
        row("rh_conocimiento",
            {{"id_conocimiento", 1}, {"descripcion", "SOLDADURA"}, {"idtipo", 1}});
        row("rh_conocimiento", {{"id_conocimiento", 2}, {"descripcion", "AUTOCAD"}, {"idtipo", 1}});
        // idtipo 5 has no rh_tiposcon row, which gives the skill without a type; all three skills
        // are linked to catalogue 70 below.
        row("rh_conocimiento", {{"id_conocimiento", 3}, {"descripcion", "INGLES"}, {"idtipo", 5}});
        row("rh_relconcat", {{"idcatalogo", 70}, {"id_conocimiento", 1}});
        row("rh_relconcat", {{"idcatalogo", 70}, {"id_conocimiento", 2}});
        row("rh_relconcat", {{"idcatalogo", 70}, {"id_conocimiento", 3}});
        // Only id, application, dates, employer and the two wages vary; address, phone, post,
        // reason for leaving, boss, boss's post and references are identical in both rows.
        auto job = [&](int id, int application, const QDate& start, const QVariant& end,
                       const char* employer, double first, double last) {
            row("rhempleos", {{"idempleo", id},
                              {"idsolicitudes", application},
                              {"fchinicio", start},
                              {"fchtermino", end},
                              {"empresa", employer},
                              {"domicilio", "AV. CONSTITUCION 10"},
                              {"telefono", "8112345678"},
                              {"puesto", "OPERADOR"},
                              {"pri_sueldo", first},
                              {"ult_sueldo", last},
                              {"separacion", "MEJOR OFERTA"},
                              {"jefe", "JUAN RUIZ"},
                              {"pto_jefe", "SUPERVISOR"},
                              {"informes", "SI"}});
        };
        job(1, 701, QDate(2016, 3, 1), QDate(2019, 12, 20), "ACEROS DEL NORTE", 250, 320.5);
        // A null end leaves fchtermino empty for the older job, which belongs to application 700.
        job(2, 700, QDate(2012, 8, 15), QVariant(), "TALLER LOPEZ", 150, 180);
    }
};

} // namespace quor::testing
