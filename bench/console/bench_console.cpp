// Times the console against the SQL it runs: from sign-in to a console ready for input, and
// from a worker selection to all of his data shown, each divided by the time the same
// statements take when run alone on the same connection.
#include "bench/support/benchsupport.h"
#include "console/consolestatements.h"
#include "console/pages/tabinformacion.h"
#include "console/tprincipal.h"
#include "data/sqlkey.h"
#include "framework/arraybrowse.h"
#include "framework/messageservice.h"
#include "framework/profilefile.h"
#include "prepayroll/payrollperiods.h"
#include "prepayroll/weekloader.h"
#include "prepayroll/weeklygrid.h"
#include "tools/gendb.h"

#include <QApplication>
#include <QMap>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace quor;
using namespace quor::bench;

namespace {

// Counts paint events per widget class (which widgets a selection repaints).
class PaintCounter : public QObject
{
public:
    QMap<QString, int> counts;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            counts[QString::fromLatin1(watched->metaObject()->className()) + QLatin1Char(' ') +
                   watched->objectName()]++;
        return false;
    }
};

// The statements a worker selection runs, with the values the console used.
void selectionStatements(Database& db, const QString& empresa, const QString& codigo,
                         const QString& payrollType, const PrenominaContext& week,
                         const QDate& firstDay, const QString& empresaSuper)
{
    drain(db.query(detailStatement(), {sqlKey(codigo), sqlKey(empresa)}));
    drain(db.query(parentsStatement(), {sqlKey(codigo), sqlKey(empresa)}));
    drain(db.query(photoStatement(), {sqlKey(empresa), sqlKey(codigo)}));
    drain(db.query(periodsOfTypeStatement(), {sqlKey(empresa), sqlKey(payrollType)}));
    drain(db.call(QStringLiteral("ExtraerPeriodoactivo"), {sqlKey(empresa), sqlKey(payrollType)}));
    drain(db.query(WeekLoader::weekQuery(), WeekLoader::weekParameters(week, firstDay)));
    drain(db.query(captureStatement(), {sqlKey(empresaSuper)}));
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    RecordingMessageService messages;

    QTemporaryDir scratch;
    gen::GeneratorOptions options;
    options.employees = 20000;
    options.supervisorEmployees = 2000;
    const DemoDatabase demo = openDemoDatabase(scratch.path(), options);
    const gen::Credentials& who = demo.who;
    const std::shared_ptr<Database>& db = demo.db;
    const QString supervisor = QString::number(who.supervisor);
    const QString empresa = QString::number(who.empresa);
    ProfileFile::config().writeString(QStringLiteral("VARIABLES"), QStringLiteral("Empresa"),
                                      empresa);

    const int runs = 5;

    // Sign-in to a console ready for input.
    QList<double> consoleStart;
    QList<double> sqlStart;
    int workerCount = 0;
    for (int run = 0; run <= runs; ++run) {
        TPrincipal* console = nullptr;
        const double ms = timeMs([&] {
            console = TPrincipal::open(supervisor, empresa);
            console->show();
            QApplication::processEvents();
        });
        workerCount = console->arrayEmpleadosS->rowCount();
        // A copy: the console that owns the table is deleted before the entry is read.
        const PayrollTypeEntry* entry = console->aTipoNominasX.entry(
            PayrollTypeTable::codeOfItem(console->oComboNominas->currentText()));
        if (!entry)
            qFatal("the console shows no payroll type");
        const PayrollTypeEntry type = *entry;
        const PrenominaContext week = console->grid()->context();
        const QDate firstDay = console->grid()->firstDay();
        const QString code = console->lblCodigo->text();
        const QString payrollType = week.payrollType;
        delete console;

        const double sqlMs = timeMs([&] {
            drain(db->query(profileStatement(), {QStringLiteral("PS")}));
            drain(db->query(payrollTypesStatement(), {sqlKey(supervisor), sqlKey(empresa)}));
            drain(db->call(
                QStringLiteral("Supervisor_Extrae_Trabajadores"),
                {sqlKey(supervisor), sqlKey(empresa), type.period, type.year, type.code, 0}));
            selectionStatements(*db, empresa, code, payrollType, week, firstDay, empresa);
            drain(db->query(supervisorNameStatement(), {sqlKey(supervisor), sqlKey(empresa)}));
            drain(db->query(clockSettingsStatement(), {sqlKey(empresa)}));
            drain(db->query(companyStatement(), {sqlKey(empresa)}));
            drain(db->query(captureStatement(), {sqlKey(empresa)}));
        });
        if (run == 0)
            continue; // warm-up: caches, and the company's clock row on first start
        consoleStart << ms;
        sqlStart << sqlMs;
    }

    // Worker selection to all of his data shown.
    TPrincipal* console = TPrincipal::open(supervisor, empresa);
    console->show();
    QApplication::processEvents();
    if (qEnvironmentVariableIsSet("BENCH_SHOT")) // a picture of the console for a look
        console->grab().save(qEnvironmentVariable("BENCH_SHOT"));
    QList<double> consoleSelect;
    QList<double> sqlSelect;
    const int step =
        std::max(1, workerCount / (qEnvironmentVariableIsSet("BENCH_MANY") ? 400 : 40));
    for (int row = step; row < workerCount; row += step) {
        const double ms = timeMs([&] {
            console->arrayEmpleadosS->setCurrentRow(row);
            QApplication::processEvents();
        });
        const PrenominaContext week = console->grid()->context();
        const QDate firstDay = console->grid()->firstDay();
        const QString code = console->lblCodigo->text();
        const double sqlMs = timeMs([&] {
            selectionStatements(*db, empresa, code, week.payrollType, week, firstDay, empresa);
        });
        consoleSelect << ms;
        sqlSelect << sqlMs;
    }
    if (qEnvironmentVariableIsSet("BENCH_DETAIL")) {
        QList<double> build, init, paint;
        for (int i = 0; i < 5; ++i) {
            TPrincipal* probe = nullptr;
            build << timeMs([&] { probe = new TPrincipal(supervisor, empresa); });
            init << timeMs([&] { probe->FormInitialize(); });
            paint << timeMs([&] {
                probe->show();
                QApplication::processEvents();
            });
            delete probe;
        }
        {
            PaintCounter counter;
            application.installEventFilter(&counter);
            console->arrayEmpleadosS->setCurrentRow(3);
            QApplication::processEvents();
            application.removeEventFilter(&counter);
            for (auto it = counter.counts.cbegin(); it != counter.counts.cend(); ++it)
                std::printf("  painted %s x%d\n", qPrintable(it.key()), it.value());
        }
        QList<double> gridBuild, infoBuild, browseBuild;
        for (int i = 0; i < 5; ++i) {
            gridBuild << timeMs([] { delete new WeeklyGrid; });
            infoBuild << timeMs([] { delete new TabInformacion; });
            browseBuild << timeMs([] { delete new ArrayBrowse; });
        }
        std::printf("  build: grid %.2f ms, information page %.2f ms, browse %.2f ms\n",
                    median(gridBuild), median(infoBuild), median(browseBuild));
        std::printf("  start: build %.2f ms, FormInitialize %.2f ms, show %.2f ms\n", median(build),
                    median(init), median(paint));
        // Where a selection spends its time, piece by piece.
        console->lblCodigo->setText(console->workers.value(step).codigo);
        const QList<std::pair<const char*, std::function<void()>>> pieces{
            {"CargaDetalle", [&] { console->CargaDetalle(); }},
            {"CargaFoto", [&] { console->CargaFoto(); }},
            {"CARGAPERIODOS", [&] { console->CARGAPERIODOS(); }},
            {"SEMANA", [&] { console->SEMANA(); }},
            {"Ocultaprenomina", [&] { console->Ocultaprenomina(); }},
            {"paint", [&] { QApplication::processEvents(); }},
            {"repaint", [&] { console->repaint(); }},
            {"setCurrentRow",
             [&] {
                 static int r = 1;
                 console->arrayEmpleadosS->setCurrentRow(r++);
             }},
            {"paint after", [&] { QApplication::processEvents(); }},
            {"change+paint",
             [&] {
                 static int r = 100;
                 console->arrayEmpleadosS->setCurrentRow(r++);
                 QApplication::processEvents();
             }},
            {"grid+paint",
             [&] {
                 console->SEMANA();
                 QApplication::processEvents();
             }},
            {"browse+paint",
             [&] {
                 static int r = 300;
                 QSignalBlocker quiet(console->arrayEmpleadosS);
                 console->arrayEmpleadosS->setCurrentRow(r++);
                 QApplication::processEvents();
             }},
            {"periods+paint",
             [&] {
                 console->CARGAPERIODOS();
                 QApplication::processEvents();
             }},
            {"detail+paint",
             [&] {
                 console->CargaDetalle();
                 QApplication::processEvents();
             }},
            {"change, page 3",
             [&] {
                 static int r = 500;
                 console->oFolder1->setCurrentIndex(2);
                 console->arrayEmpleadosS->setCurrentRow(r++);
                 QApplication::processEvents();
                 console->oFolder1->setCurrentIndex(0);
                 QApplication::processEvents();
             }},
            {"page switch",
             [&] {
                 console->oFolder1->setCurrentIndex(2);
                 QApplication::processEvents();
                 console->oFolder1->setCurrentIndex(0);
                 QApplication::processEvents();
             }},
            {"change hidden",
             [&] {
                 static int r = 700;
                 console->hide();
                 console->arrayEmpleadosS->setCurrentRow(r++);
                 QApplication::processEvents();
             }},
            {"labels+paint",
             [&] {
                 static int r = 0;
                 console->lblNombre->setText(QString::number(r++));
                 QApplication::processEvents();
             }},
        };
        for (const auto& [name, work] : pieces) {
            QList<double> times;
            for (int i = 0; i < 10; ++i)
                times << timeMs(work);
            std::printf("  %-16s %.2f ms\n", name, median(times));
        }
    }
    delete console;

    const double start = median(consoleStart);
    const double startSql = median(sqlStart);
    const double select = median(consoleSelect);
    const double selectSql = median(sqlSelect);
    std::printf("workers listed: %d, messages: %lld\n", workerCount,
                static_cast<long long>(messages.messages().size()));
    std::printf("sign-in to ready: console %.1f ms, statements alone %.1f ms\n", start, startSql);
    std::printf("worker selection: console %.2f ms, statements alone %.2f ms (%lld selections)\n",
                select, selectSql, static_cast<long long>(consoleSelect.size()));
    std::printf("RATIO console_signin_to_ready %.2f\n", start / startSql);
    std::printf("RATIO console_worker_selection %.2f\n", select / selectSql);
    return 0;
}
