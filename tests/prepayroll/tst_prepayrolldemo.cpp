// A supervisor's day on the generated demo database: he reviews a week, authorises an
// absence, changes a concept, adds a missing incidence and moves a worker to another
// schedule; the database then holds exactly those corrections.
#include "app/appcontext.h"
#include "framework/messageservice.h"
#include "prepayroll/cambiaconcepto.h"
#include "prepayroll/dayrow.h"
#include "prepayroll/numberedit.h"
#include "prepayroll/schedules.h"
#include "prepayroll/weeklygrid.h"
#include "prepayroll/wndfunc.h"
#include "tools/gendb.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace quor;

// Runs the whole prepayroll workflow against one freshly generated database instead of hand-built
// fixtures. Each step checks the rows left in the database by the step before it.
class TstPrepayrollDemo : public QObject
{
    Q_OBJECT
private slots:
    void supervisorsWorkOnTheDemoDatabase()
    {
        // The temporary directory, and the database file inside it, are removed when dir goes out
        // of scope at the end of the test.
        QTemporaryDir dir;
        const QString path = dir.filePath("demo.db");
        gen::GeneratorOptions options;
        options.employees = 300;
        options.photos = false;
        // The returned credentials name the supervisor and company that every later query filters
        // on.
        const gen::Credentials who = gen::generate(path, options);
        auto db = std::make_shared<Database>(ConnectionSettings::sqliteFile(path));
        db->open();
        // Installs the connection application-wide so the grid reads and writes this database;
        // app().reset() at the end undoes it.
        app().setConnection(db);
        // Captures the notices the schedule window raises, so the end of the test can count them
        // and read them.
        RecordingMessageService messages;

        // A worker of his with an absence of the active period, no correction yet.
        Recordset rs = db->query(
            "SELECT n.codigo, n.idoriginal, n.fecha, n.periodo, n.tiponom, n.ayo_operacion,"
            " p.inicio, p.cierre, n.nu_conc, n.dias, n.horas FROM relojnom AS n"
            " JOIN llaves AS l ON l.empresa=n.empresa AND l.codigo=n.codigo"
            " JOIN periodos AS p ON p.empresa=n.empresa AND p.tiponom=n.tiponom"
            " AND p.ayo_operacion=n.ayo_operacion AND p.periodo=n.periodo"
            " WHERE l.supervisor=? AND l.empresa=? AND p.estatus='A' AND n.marca='RL'"
            " AND n.nu_conc=120"
            " AND NOT EXISTS (SELECT 1 FROM relojSuper AS s WHERE s.idoriginal=n.idoriginal)"
            " AND NOT EXISTS (SELECT 1 FROM relojnom AS o WHERE o.codigo=n.codigo"
            " AND o.empresa=n.empresa AND o.fecha=n.fecha AND o.idoriginal<>n.idoriginal)"
            " ORDER BY n.idoriginal",
            {who.supervisor, who.empresa});
        // The query keeps the lowest-id clock absence (concept 120, marca RL) in an active period
        // for this supervisor's workers. It also requires no relojSuper correction and no other
        // clock row that day, so the day's row holds exactly this absence.
        QVERIFY2(!rs.eof(), "the demo database has a lateness of the supervisor's workers");
        // Values are read by their position in the SELECT list: 0 codigo, 1 idoriginal, 2 fecha, 3
        // periodo, 4 tiponom, 5 ayo_operacion, 6 inicio, 7 cierre.
        const qint64 codigo = rs.value(0).toLongLong();
        const qint64 id = rs.value(1).toLongLong();
        const QDate date = rs.field(2).toDate();
        PrenominaContext context;
        context.empresa = QString::number(who.empresa);
        context.supervisor = QString::number(who.supervisor);
        context.employeeCode = QString::number(codigo);
        context.periodStart = rs.field(6).toDate();
        context.periodClose = rs.field(7).toDate();
        context.payrollType = QString::number(rs.field(4).toInt());
        context.operationYear = rs.field(5).toInt();
        // Period 7 becomes "007" here and "  7" in the text form on the next line.
        context.periodNumber = QString::number(rs.field(3).toInt()).rightJustified(3, '0');
        context.periodText = QString::number(rs.field(3).toInt()).rightJustified(3, ' ');
        context.lTe = "1";
        // The same concept the query filtered on.
        context.nConcRet = 120;
        const double wage = db->scalar("SELECT sueldo FROM empleados WHERE empresa=? AND codigo=?",
                                       {who.empresa, codigo})
                                .toDouble();
        // Weeks are counted from the period start, not the calendar. With an offset of 10 days,
        // firstDay is start+7 and day is 4, a 1-based column from 1 to 7.
        const qint64 offset = context.periodStart.daysTo(date);
        const QDate firstDay = context.periodStart.addDays(offset - offset % 7);
        const int day = int(firstDay.daysTo(date)) + 1;

        WeeklyGrid grid;
        grid.showWeek(context, firstDay);
        QCOMPARE(grid.absenceId(day), id);

        // Authorise half an hour of the lateness.
        NumberEdit* authorised = grid.dayRow(day)->absence().authorised;
        authorised->setValue(0.5);
        // changedesc stores the authorised hours as a relojSuper row keyed by the clock record's
        // id.
        grid.changedesc(day);
        QCOMPARE(
            db->scalar("SELECT horassuperv FROM relojSuper WHERE idoriginal=?", {id}).toDouble(),
            0.5);
        // The expected amount is rounded to cents: a wage of 333 gives 20.8125, shown as 20.81.
        QCOMPARE(grid.dayRow(day)->absence().amount->value(), std::round(wage / 16 * 100) / 100);

        // Change it into a day of unpaid leave.
        WeeklyGrid::setConceptDialogRunner([](CambiaConcepto& dialog) {
            // A QVERIFY inside the lambda returns only from the lambda, so a failed choice is
            // still reported but skips Grabar.
            QVERIFY(dialog.chooseConcept("108 .- PERMISO"));
            dialog.Grabar();
        });
        // CambiaAus hands its dialog to the runner installed above instead of waiting for a user.
        grid.CambiaAus(day);
        Recordset sup = db->query("SELECT nu_conc, tipo, diassuperv, horassuperv FROM relojSuper"
                                  " WHERE idoriginal=?",
                                  {id});
        // The leave replaces the half hour: type P, one whole day and zero hours in the same
        // relojSuper row.
        QCOMPARE(sup.field(0).toInt(), 108);
        QCOMPARE(sup.field(1).toString(), QStringLiteral("P"));
        QCOMPARE(sup.field(2).toDouble(), 1.0);
        QCOMPARE(sup.field(3).toDouble(), 0.0);
        QCOMPARE(grid.dayRow(day)->absence().conceptName->text(),
                 QStringLiteral("108 PERMISO SIN GOCE DE SUELDO"));
        // One day of leave costs exactly sueldo, so sueldo acts as the daily wage here.
        QCOMPARE(grid.dayRow(day)->absence().amount->value(), wage);

        // Add the overtime the clock missed on a day without payment.
        int emptyDay = 0;
        // Picks the first column of the week with no payment row (id 0).
        for (int k = 1; k <= 7 && !emptyDay; ++k)
            if (grid.paymentId(k) == 0)
                emptyDay = k;
        QVERIFY(emptyDay > 0);
        // The new clock row is expected to take the next id after the current highest.
        const qint64 highest = db->scalar("SELECT max(idoriginal) FROM relojoriginal").toLongLong();
        WeeklyGrid::setConceptDialogRunner([](CambiaConcepto& dialog) {
            QVERIFY(dialog.chooseConcept("011"));
            dialog.horasCambio()->setValue(2);
            dialog.Grabar();
        });
        grid.CambiaPag(emptyDay);
        // Clears the runner so later dialogs are no longer answered by this lambda.
        WeeklyGrid::setConceptDialogRunner({});
        QCOMPARE(grid.paymentId(emptyDay), highest + 1);
        Recordset added = db->query("SELECT marca, Nu_conc, fecha, horas, factor, codigo"
                                    " FROM relojoriginal WHERE idoriginal=?",
                                    {highest + 1});
        // The inserted clock row is marked SP, has concept 11, two hours and factor 100, and is
        // dated to that column's day.
        QCOMPARE(added.field(0).toString(), QStringLiteral("SP"));
        QCOMPARE(added.field(1).toInt(), 11);
        QCOMPARE(added.field(2).toDate(), firstDay.addDays(emptyDay - 1));
        QCOMPARE(added.field(3).toDouble(), 2.0);
        QCOMPARE(added.field(4).toDouble(), 100.0);
        QCOMPARE(added.field(5).value().toLongLong(), codigo);
        // Paid at double time, the overtime concept's factor, as the clock's overtime is.
        QCOMPARE(grid.dayRow(emptyDay)->payment().amount->value(),
                 std::round(wage / 2 * 100) / 100);

        // Move the worker to another schedule.
        const int from = db->scalar("SELECT horario FROM llaves WHERE empresa=? AND codigo=?",
                                    {who.empresa, codigo})
                             .toInt();
        // Schedule 5 is the target unless the worker is already on it, in which case it is 1.
        // Either way the move really changes the schedule.
        const int to = from == 5 ? 1 : 5;
        // Taken before the move so the count afterwards proves only one worker arrived.
        const int onTarget =
            db->scalar("SELECT count(*) FROM llaves WHERE horario=?", {to}).toInt();
        WndFunC window(*db, context.empresa, context.supervisor);
        // Tree items are 0-based while schedule numbers start at 1, so at(from - 1) assumes
        // schedules are numbered consecutively from 1.
        QVERIFY(window.selectTreeItem(
            Schedules(*db, context.empresa, context.supervisor).scheduleItems().at(from - 1)));
        // With an empty name the text is only the padded code, which list entries are matched
        // against with startsWith.
        const QString item = Schedules::employeeItemText(codigo, QString());
        bool found = false;
        for (int i = 0; i < window.listbox()->count(); ++i) {
            if (window.listbox()->item(i)->text().startsWith(item)) {
                window.listbox()->item(i)->setSelected(true);
                found = true;
            }
        }
        QVERIFY(found);
        // Cutting only remembers the selection; nothing is written until the paste.
        window.BtnCortarClick();
        QVERIFY(window.selectTreeItem(
            Schedules(*db, context.empresa, context.supervisor).scheduleItems().at(to - 1)));
        window.BtnPegarClick();
        QCOMPARE(db->scalar("SELECT horario FROM llaves WHERE empresa=? AND codigo=?",
                            {who.empresa, codigo})
                     .toInt(),
                 to);
        // Nobody else moved.
        QCOMPARE(db->scalar("SELECT count(*) FROM llaves WHERE horario=?", {to}).toInt(),
                 onTarget + 1);
        // Only the two notices of the move: how many were cut and how many moved.
        QCOMPARE(messages.messages().size(), 2);
        // The first notice, the count of cut workers, is informational.
        QCOMPARE(messages.messages().at(0).kind, MessageService::Kind::Information);
        // The second notice ends with the number of workers moved.
        QVERIFY(messages.texts().at(1).endsWith(QStringLiteral(": 1.")));
        // Drops the global connection before the temporary directory and its database file go
        // away.
        app().reset();
    }
};

QTEST_MAIN(TstPrepayrollDemo)
#include "tst_prepayrolldemo.moc"
