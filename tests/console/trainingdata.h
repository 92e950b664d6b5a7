/*
 * Seeds training and overtime rows and provides helpers for tests that show reports.
 * TrainingData::seed writes courses, one instructor, sessions, enrolments, pay concepts and yearly
 * kardex hour records for company ConsoleData::kEmpresa. ReportCapture replaces the report
 * presenter while it lives, recording the template, data sets and TITULO variable of the last
 * report shown and, given a path, exporting it to PDF; pdfText reads such a PDF back as text
 * through the external pdftotext tool, and tituloCount inspects the application's general
 * variables.
 */
#pragma once

#include "framework/messageservice.h"
#include "report_engine/frreportmanager.h"
#include "reports/generafastreports.h"
#include "tests/console/consoledata.h"

#include <QProcess>

namespace quor::testing {

// Courses and overtime over the console's company 1. Worker 102 (O'NEIL SOTO BRUNO) took
// three courses starting 02/03, 20/03 and 21/03/2026 (the second without a grade) and has
// overtime in 2025 period 50 (concept 10), 2026 period 2 (11) and 2026 period 7 (13), plus
// records of concepts 9 and 14 that are no overtime. Worker 103 shares the first course and
// has overtime of his own; worker 101 has neither.
struct TrainingData
{
    static void seed(Fixture& fx)
    {
        const int e = ConsoleData::kEmpresa;
        auto course = [&](int id, const char* clave, const QString& nombre) {
            fx.insert(QStringLiteral("capa_curso"), {{QStringLiteral("empresa"), e},
                                                     {QStringLiteral("idcurso"), id},
                                                     {QStringLiteral("clave"), clave},
                                                     {QStringLiteral("nombre"), nombre}});
        };
        course(1, "SEG01", QStringLiteral("Seguridad industrial"));
        course(2, "MON02", QStringLiteral("Montacargas"));
        course(3, "PRI03", QStringLiteral("Primeros auxilios"));
        fx.insert(QStringLiteral("capa_instructor"),
                  {{QStringLiteral("empresa"), e},
                   {QStringLiteral("idInstructor"), 1},
                   {QStringLiteral("nombre"), QStringLiteral("LUIS PEÑA")}});
        // ffinal is start plus days, so 501 runs 02/03 to 06/03/2026 and 503, with 0 days, starts
        // and ends on 21/03; hours are a QVariant so that 8.5 can be passed.
        auto session = [&](int id, int curso, const QDate& start, int days, const QVariant& hours) {
            fx.insert(QStringLiteral("capa_programacion"),
                      {{QStringLiteral("empresa"), e},
                       {QStringLiteral("idprogramacion"), id},
                       {QStringLiteral("idcurso"), curso},
                       {QStringLiteral("idInstructor"), 1},
                       {QStringLiteral("idlugar"), 2},
                       {QStringLiteral("finicial"), start},
                       {QStringLiteral("ffinal"), start.addDays(days)},
                       {QStringLiteral("tothoras"), hours}});
        };
        session(501, 1, QDate(2026, 3, 2), 4, 16);
        session(502, 2, QDate(2026, 3, 20), 1, 8.5);
        session(503, 3, QDate(2026, 3, 21), 0, 4);
        auto enrol = [&](int session, int codigo, const QVariant& grade) {
            fx.insert(QStringLiteral("capa_empleadoprogramacion"),
                      {{QStringLiteral("empresa"), e},
                       {QStringLiteral("idprogramacion"), session},
                       {QStringLiteral("codigo"), codigo},
                       {QStringLiteral("calificacion"), grade}});
        };
        enrol(501, 102, 9.5);
        // The null grade gives the course the struct comment lists without one.
        enrol(502, 102, QVariant());
        enrol(503, 102, 8);
        enrol(501, 103, 7);

        auto payConcept = [&](int number, const QString& name) {
            fx.insert(QStringLiteral("conceptos"), {{QStringLiteral("empresa"), e},
                                                    {QStringLiteral("num_conc"), number},
                                                    {QStringLiteral("concepto"), name}});
        };
        payConcept(9, QStringLiteral("PRIMA DOMINICAL"));
        payConcept(10, QStringLiteral("TIEMPO EXTRA DOBLE"));
        payConcept(11, QStringLiteral("TIEMPO EXTRA TRIPLE"));
        payConcept(13, QStringLiteral("TIEMPO EXTRA FESTIVO"));
        payConcept(14, QStringLiteral("DESCANSO LABORADO"));
        // Hours go in horas, and every record spans start to start plus six days.
        auto kardex = [&](int codigo, int year, int period, int month, int conc, double hours,
                          const QDate& start) {
            fx.insert(QStringLiteral("kardex_anual"),
                      {{QStringLiteral("empresa"), e},
                       {QStringLiteral("codigo"), codigo},
                       {QStringLiteral("tiponom"), 1},
                       {QStringLiteral("ayo_operacion"), year},
                       {QStringLiteral("periodo"), period},
                       {QStringLiteral("mes"), month},
                       {QStringLiteral("num_conc"), conc},
                       {QStringLiteral("horas"), hours},
                       {QStringLiteral("fch_inicio"), start},
                       {QStringLiteral("fch_cierre"), start.addDays(6)}});
        };
        kardex(102, 2026, 2, 1, 11, 2.5, QDate(2026, 1, 5));
        kardex(102, 2025, 50, 12, 10, 3, QDate(2025, 12, 8));
        kardex(102, 2026, 7, 4, 13, 4, QDate(2026, 4, 6));
        // Concepts 14 and 9 are the records that are not overtime, placed in 2026 periods 5 and 6.
        kardex(102, 2026, 5, 3, 14, 8, QDate(2026, 3, 9));
        kardex(102, 2026, 6, 3, 9, 1, QDate(2026, 3, 16));
        kardex(103, 2026, 3, 1, 10, 6, QDate(2026, 1, 12));
    }
};

// Stands in for the report preview: records what the engine holds and, when a PDF path is
// given, writes the report there without a window.
struct ReportCapture
{
    // Counts presenter invocations; the other fields hold only what the last report showed.
    int calls = 0;
    QString templateText;
    QString dataSets;
    QVariant titulo;
    QString pdf;
    bool exported = false;

    explicit ReportCapture(QString exportTo = {}) : pdf(std::move(exportTo))
    {
        // The boolean argument is ignored; the template, data-set list and TITULO are read before
        // any export, so they are recorded even when preparation fails.
        setReportPresenter([this](frReportManager& manager, bool) {
            ++calls;
            templateText = manager.call(QStringLiteral("SaveToString")).toString();
            dataSets = manager.GetGlobalDSList();
            titulo = manager.GetVariable(QStringLiteral("TITULO"));
            // Export happens only when a path was given: silent mode is set first, DoExport runs
            // only if PrepareReport succeeded, and that result is kept in exported.
            if (!pdf.isEmpty()) {
                manager.EngineOptions->SetSilentMode(true);
                exported = manager.PrepareReport();
                if (exported)
                    manager.DoExport(pdf);
            }
        });
    }
    // Clearing the presenter on destruction keeps later reports from calling into this object,
    // whose address the lambda captured.
    ~ReportCapture() { setReportPresenter({}); }

    // Matches the literal attribute text report title="…" in the saved template, so the title must
    // agree exactly in case and spacing.
    bool printed(const char* reportTitle) const
    {
        return templateText.contains(
            QStringLiteral("report title=\"%1\"").arg(QString::fromUtf8(reportTitle)));
    }
};

// Runs pdftotext with layout kept and output to standard output; a 30-second timeout or a non-zero
// exit yields a marker string, so an assertion on the text fails showing the marker instead of an
// empty string.
inline QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(process.readAllStandardOutput());
}

// How many ("TITULO", ...) pairs the general variables hold.
inline int tituloCount()
{
    int count = 0;
    // Exact, case-sensitive comparison of the name; each entry with that name is counted, so
    // duplicates show as a count above one.
    for (const GeneralVariable& variable : app().aVariables_Gral)
        count += variable.name == QLatin1String("TITULO") ? 1 : 0;
    return count;
}

} // namespace quor::testing
