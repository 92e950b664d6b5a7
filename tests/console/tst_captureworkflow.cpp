/*
 * Drives the console's capture menu end to end against a seeded fixture: two clock records are
 * linked into the active week, then the actions for the shown worker, the selected workers and the
 * change history are triggered, and their messages, database rows and history rows are checked.
 * init and cleanup reset the application, the console's dialog hooks and the history-dialog
 * runner, so each test starts with every modal dialog rejected at once.
 */
#include "app/appcontext.h"
#include "console/tprincipal.h"
#include "framework/arraybrowse.h"
#include "framework/messageservice.h"
#include "prepayroll/historialcambios.h"
#include "prepayroll/weeklygrid.h"
#include "tests/console/consoledata.h"

#include <QMenuBar>
#include <QTableView>
#include <QtTest>

using namespace quor;
using quor::testing::ConsoleData;
using quor::testing::Fixture;

namespace {

// Looks the action up by object name; a name with no match gives a null pointer.
QAction* menuAction(QMenuBar* bar, const QString& name)
{
    return bar->findChild<QAction*>(name);
}

// Clock records of workers 101 (lateness, hours) and 102 (overtime) in the active week.
void seedClock(Fixture& fx)
{
    // relojnom is emptied first, so only the records linked below are there.
    fx.db().execute(QStringLiteral("DELETE FROM relojnom"));
    // Inserts an original clock record on the given day of the active period, then links it
    // through the stored procedure with the same period 7, payroll type 1 and year 2026 as the
    // record.
    const auto clock = [&](qint64 id, int code, int conceptNo, int day, double hours) {
        fx.insert(QStringLiteral("relojoriginal"),
                  {{"idoriginal", id},
                   {"empresa", ConsoleData::kEmpresa},
                   {"codigo", code},
                   {"marca", "RL"},
                   {"Nu_conc", conceptNo},
                   {"fecha", ConsoleData::periodStart().addDays(day)},
                   {"dias", 0},
                   {"horas", hours},
                   {"factor", 100},
                   {"periodo", 7},
                   {"TipoNom", 1},
                   {"ayo_operacion", 2026}});
        fx.db().call(QStringLiteral("EnlacerelojTiempoExtraXTrabajador"),
                     {ConsoleData::kEmpresa, 7, 1, 2026, code, 1, 120, 120});
    };
    // Worker 101 gets 2 hours of concept 120 on day 1, which the first authorisation turns into
    // horassuperv 2.0; 102 gets 3 hours of concept 11 on day 2.
    clock(9001, 101, 120, 1, 2);
    clock(9002, 102, 11, 2, 3);
    fx.insert(QStringLiteral("relojCfg"),
              {{"empresa", ConsoleData::kEmpresa}, {"autorizacaptura", 1}});
}

} // namespace

class TstCaptureWorkflow : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        app().reset();
        TPrincipal::resetDialogs();
        // Any modal dialog the console opens returns Rejected immediately, so no test blocks on a
        // window.
        TPrincipal::dialogs().runModal = [](QDialog&) { return int(QDialog::Rejected); };
    }
    void cleanup()
    {
        // The runner installed by a test captures that test's locals, so it is cleared before they
        // are gone.
        WeeklyGrid::setHistoryDialogRunner({});
        TPrincipal::resetDialogs();
    }

    // The capture menu's three actions: the worker shown, the workers selected, the history.
    void captureMenuApprovesWeeksAndShowsHistory()
    {
        RecordingMessageService messages;
        Fixture fx;
        ConsoleData::seed(fx);
        seedClock(fx);
        ConsoleData::writeCompanyToConfig(fx);
        fx.installAsShared();
        std::unique_ptr<TPrincipal> console(TPrincipal::open("6669", "1"));
        QVERIFY(console);
        QCOMPARE(console->grid()->context().employeeCode.trimmed(), QStringLiteral("101"));
        QMenuBar* bar = console->menuBar();

        // Authorises only the worker on screen, 101: one field, stored as 2.0 supervised hours and
        // shown as 2.00.
        menuAction(bar, "actAutorizarSemana")->trigger();
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("Se autorizaron 1 campos de la semana.")});
        QCOMPARE(
            fx.db().scalar("SELECT horassuperv FROM relojSuper WHERE idoriginal=9001").toDouble(),
            2.0);
        QCOMPARE(console->findChild<QLineEdit*>("oHrsaus2AUT")->text(), QStringLiteral("2.00"));

        messages.clear();
        console->arrayEmpleadosS->table()->selectAll();
        QCOMPARE(console->arrayEmpleadosS->selectedRows().size(), 3);
        // With all three selected, only 102 still has a field to authorise, which brings
        // relojSuper and bitacoraSupervisor to two rows each.
        menuAction(bar, "actAutorizarSeleccionados")->trigger();
        QCOMPARE(messages.messages().size(), 1);
        QVERIFY2(messages.texts().value(0).startsWith(
                     "Autorizados: 1 trabajadores (1 campos).\nSin nada por autorizar: 2."),
                 qPrintable(messages.texts().value(0)));
        QCOMPARE(fx.db().scalar("SELECT count(*) FROM relojSuper").toInt(), 2);
        QCOMPARE(fx.db().scalar("SELECT count(*) FROM bitacoraSupervisor").toInt(), 2);

        QList<QStringList> shown;
        // Replaces running the history dialog: its rows are copied out and nothing is shown; a
        // failing QVERIFY inside only returns from the lambda.
        WeeklyGrid::setHistoryDialogRunner([&](QDialog& dialog) {
            auto* history = qobject_cast<HistorialCambios*>(&dialog);
            QVERIFY(history);
            shown = history->list()->rows();
        });
        menuAction(bar, "actHistorial")->trigger();
        QCOMPARE(shown.size(), 1); // worker 101's week only
        QCOMPARE(shown[0].mid(4, 4), (QStringList{"Autorizó", "120", "2", "2"}));
        QCOMPARE(shown[0].value(1), QStringLiteral("6669"));
    }
};

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TstCaptureWorkflow)
#include "tst_captureworkflow.moc"
