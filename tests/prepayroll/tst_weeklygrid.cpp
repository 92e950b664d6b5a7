/*
 * Drives WeeklyGrid the way a user would: it types into fields and leaves them, clicks the copy
 * and concept buttons, and clicks the previous and next labels. It then checks both what the
 * widgets show and what reaches the relojSuper, relojnom, relojoriginal and bitacoraSupervisor
 * tables. init builds a shared fixture with three clock records, puts the grid in an active host
 * window and shows the week of 11 February. Concept dialogs are answered through
 * setConceptDialogRunner, which cleanup resets. Messages and reason prompts are captured by
 * RecordingMessageService. Widgets are found by object name, where the day number 1 to 7 is part
 * of the name and is also what absenceId and paymentId take.
 */
#include "framework/messageservice.h"
#include "prepayroll/audittrail.h"
#include "prepayroll/cambiaconcepto.h"
#include "prepayroll/conceptchange.h"
#include "prepayroll/dayrow.h"
#include "prepayroll/incidencestore.h"
#include "prepayroll/numberedit.h"
#include "prepayroll/weeklygrid.h"
#include "tests/prepayroll/prepayrolldata.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace quor;
using namespace quor::testing;

class TstWeeklyGrid : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_fixture = std::make_unique<Fixture>();
        m_fixture->installAsShared();
        PrenominaData::seed(*m_fixture);
        auto& f = *m_fixture;
        // The Wednesday record has 2 hours of lateness, worth 2 x 50 = 100. The Friday record has
        // 3 hours of overtime at 200%, worth 3 x 50 x 2 = 300.
        PrenominaData::clock(f, 1, 120, {2026, 2, 11}, 0, 2, 0);      // Wednesday: lateness
        PrenominaData::clock(f, 2, 11, {2026, 2, 13}, 0, 3, 200);     // Friday: overtime
        PrenominaData::clock(f, 3, 108, {2026, 2, 19}, 1, 0, 0, "F"); // next week
        PrenominaData::link(db());
        m_host = std::make_unique<QWidget>();
        m_host->resize(800, 300);
        m_grid = new WeeklyGrid(m_host.get());
        m_host->show();
        QApplication::setActiveWindow(m_host.get());
        // Focus changes only produce focus-out events in an active window. The tests leave a field
        // by focusing another one, so without this wait nothing would be stored.
        QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
        m_grid->showWeek(PrenominaData::context(), {2026, 2, 11});
    }
    void cleanup()
    {
        // The runner is static. The first lambda in conceptButtonAddsAnIncidence captures a local
        // by reference, so it must not survive into the next test.
        WeeklyGrid::setConceptDialogRunner({});
        // The grid is a child of the host, so it is destroyed here, before the fixture.
        m_host.reset();
        m_fixture.reset();
    }

    void controlsAreNamedAndPlaced()
    {
        QCOMPARE(m_grid->objectName(), QStringLiteral("oGroupBox20"));
        // There are twelve controls per day for seven days, and every name must be found.
        QStringList patterns = {"oBtnAUS%1",    "oAUSNomCon%1", "oHrsaus%1",    "oBtnAus0%1",
                                "oHrsaus%1AUT", "oIMPaus%1",    "oBtnPAgos0%1", "oPERNomCon%1",
                                "oHrsPER%1",    "oBtnPag%1",    "oHrsPER%1AUT", "oIMPPag%1"};
        for (int k = 1; k <= 7; ++k)
            for (const QString& p : patterns)
                QVERIFY2(m_grid->findChild<QWidget*>(p.arg(k)), qPrintable(p.arg(k)));
        // Rows are 25 pixels apart: day 4's authorised field is at y 112 and day 5's at y 137.
        QCOMPARE(widget("oHrsaus4AUT")->geometry(), QRect(224, 112, 38, 20));
        QCOMPARE(widget("oHrsaus5AUT")->geometry(), QRect(224, 137, 38, 20));
        QCOMPARE(widget("oHrsPER7AUT")->geometry(), QRect(228, 184, 38, 20));
        QCOMPARE(widget("oBtnPAgos03")->geometry(), QRect(8, 88, 30, 25));
        // Concept names and reported quantities are display-only.
        QVERIFY(!widget("oAUSNomCon1")->isEnabled());
        QVERIFY(!widget("oHrsPER1")->isEnabled());
    }

    void showsTheWeek()
    {
        // The first label is named "odia1" and the last "oDia7". Both names are used exactly as
        // they are.
        QCOMPARE(label("odia1")->text(), QStringLiteral("11.- Miércoles"));
        QCOMPARE(label("oDia7")->text(), QStringLiteral("17.- Martes"));
        QVERIFY(!label("oBtnBack")->isVisible());
        QVERIFY(label("oBtnNext")->isVisible());
        QCOMPARE(edit("oAUSNomCon1")->text(), QStringLiteral("120 RETARDO"));
        QCOMPARE(edit("oHrsaus1")->text(), QStringLiteral("2.00"));
        // With no correction stored and the default context, the authorised field shows the
        // reported 2 hours.
        QCOMPARE(edit("oHrsaus1AUT")->text(), QStringLiteral("2.00"));
        QCOMPARE(edit("oIMPaus1")->text(), QStringLiteral("100.00"));
        QCOMPARE(edit("oPERNomCon3")->text(), QStringLiteral(" 11 TIEMPO EXTRA"));
        QCOMPARE(edit("oIMPPag3")->text(), QStringLiteral("300.00"));
        QCOMPARE(edit("oAUSNomCon2")->text(), QStringLiteral(" "));
        // Day 1 holds record 1 and day 3 holds record 2.
        QCOMPARE(m_grid->absenceId(1), 1);
        QCOMPARE(m_grid->paymentId(3), 2);

        QTest::mouseClick(label("oBtnNext"), Qt::LeftButton);
        QCOMPARE(m_grid->firstDay(), QDate(2026, 2, 18));
        QVERIFY(label("oBtnBack")->isVisible());
        QVERIFY(!label("oBtnNext")->isVisible());
        // Record 3 is on the 19th, which is the second day of the week starting on the 18th.
        QCOMPARE(edit("oAUSNomCon2")->text(), QStringLiteral("108 FALTA INJUSTIFICADA"));
        QCOMPARE(edit("oAUSNomCon1")->text(), QStringLiteral(" "));
        QTest::mouseClick(label("oBtnBack"), Qt::LeftButton);
        QCOMPARE(m_grid->firstDay(), QDate(2026, 2, 11));
    }

    void leavingAnAuthorisedFieldStoresAndReloads()
    {
        RecordingMessageService messages;
        QLineEdit* field = edit("oHrsaus1AUT");
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, "0.5");
        edit("oHrsPER3AUT")->setFocus(); // leave the field
        // Leaving the field writes the typed value as a correction of record 1.
        QCOMPARE(db().scalar("SELECT horassuperv FROM relojSuper WHERE idoriginal=1").toDouble(),
                 0.5);
        QCOMPARE(db().scalar("SELECT observaciones FROM relojSuper WHERE idoriginal=1").toString(),
                 QStringLiteral("55"));
        // On screen: the stored quantity and the recalculated amount (0.5 h x 400 / 8).
        QCOMPARE(edit("oHrsaus1AUT")->text(), QStringLiteral("0.50"));
        QCOMPARE(edit("oIMPaus1")->text(), QStringLiteral("25.00"));
        QCOMPARE(edit("oHrsaus1")->text(), QStringLiteral("2.00")); // the clock's own hours
        QVERIFY(messages.messages().isEmpty());

        // The copy button authorises what was reported for the payment.
        m_grid->findChild<QPushButton*>("oBtnPag3")->click();
        QCOMPARE(db().scalar("SELECT horassuperv FROM relojSuper WHERE idoriginal=2").toDouble(),
                 3.0);
        QCOMPARE(db().scalar("SELECT nu_conc FROM relojSuper WHERE idoriginal=2").toInt(), 0);
    }

    void aQuantityThatDoesNotFitIsRefused()
    {
        RecordingMessageService messages;
        QLineEdit* field = edit("oHrsaus1AUT");
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, "1000");
        edit("oHrsPER3AUT")->setFocus();
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.messages().first().kind, MessageService::Kind::Stop);
        // The refused value writes no row, and the field goes back to the stored quantity.
        QCOMPARE(db().scalar("SELECT count(*) FROM relojSuper").toInt(), 0);
        QCOMPARE(edit("oHrsaus1AUT")->text(), QStringLiteral("2.00")); // what the database holds
    }

    void aFailedStoreIsReportedOnceAndTheGridShowsTheDatabase()
    {
        RecordingMessageService messages;
        // The trigger makes any insert into relojnom fail with a known text, so the store fails
        // partway through.
        db().executeBatch("CREATE TRIGGER fail_link BEFORE INSERT ON relojnom"
                          " BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
        QLineEdit* field = edit("oHrsaus1AUT");
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, "1.5");
        edit("oHrsPER3AUT")->setFocus();
        QCOMPARE(messages.messages().size(), 1);
        QVERIFY(messages.texts().first().contains("disco lleno"));
        // relojSuper also stays empty although the failure is in relojnom, so the two writes
        // succeed or fail together.
        QCOMPARE(db().scalar("SELECT count(*) FROM relojSuper").toInt(), 0);
        QCOMPARE(edit("oHrsaus1AUT")->text(), QStringLiteral("2.00"));
        QCOMPARE(edit("oIMPaus1")->text(), QStringLiteral("100.00"));
    }

    void aDayWithoutRecordStoresNothing()
    {
        edit("oHrsaus2AUT")->setFocus();
        edit("oHrsaus2AUT")->selectAll();
        QTest::keyClicks(edit("oHrsaus2AUT"), "4");
        edit("oHrsPER3AUT")->setFocus();
        QCOMPARE(db().scalar("SELECT count(*) FROM relojSuper").toInt(), 0);
        // Day 2 has no absence record. The typed text stays on screen and no reload replaces it.
        QCOMPARE(edit("oHrsaus2AUT")->text(), QStringLiteral("4")); // no reload either
    }

    void conceptButtonAddsAnIncidence()
    {
        QString header;
        WeeklyGrid::setConceptDialogRunner([&](CambiaConcepto& dialog) {
            header = dialog.findChild<QLabel*>("cConcepto")->text();
            // "010" selects concept 10. The 8 hours at 200% give 8 x 50 x 2 = 800.
            QVERIFY(dialog.chooseConcept("010"));
            dialog.horasCambio()->setValue(8);
            dialog.Grabar();
        });
        m_grid->findChild<QPushButton*>("oBtnPAgos05")->click(); // Sunday 15th, no payment
        QCOMPARE(header, QStringLiteral("El reloj no reporto ninguna incidencia"));
        QCOMPARE(edit("oPERNomCon5")->text(), QStringLiteral(" 10 LABORES EN DIA DE DESCANSO"));
        QCOMPARE(edit("oHrsPER5AUT")->text(), QStringLiteral("8.00"));
        // 8 h x 50 x 200 %: the factor of the concept, not the one the new record carries.
        QCOMPARE(edit("oIMPPag5")->text(), QStringLiteral("800.00"));
        // The new incidence takes id 4, the next after the three records created in init.
        QCOMPARE(m_grid->paymentId(5), 4);

        // Changing the concept of an existing absence; a cancelled dialog writes nothing.
        WeeklyGrid::setConceptDialogRunner([](CambiaConcepto& dialog) {
            QVERIFY(dialog.chooseConcept("108 .- PERMISO"));
            dialog.Grabar();
        });
        m_grid->CambiaAus(1);
        QCOMPARE(edit("oAUSNomCon1")->text(), QStringLiteral("108 PERMISO SIN GOCE DE SUELDO"));
        // Concept 108 is measured in days, so the authorised value becomes 1 day, worth 400.
        QCOMPARE(edit("oHrsaus1AUT")->text(), QStringLiteral("1.00"));
        QCOMPARE(edit("oIMPaus1")->text(), QStringLiteral("400.00"));
        WeeklyGrid::setConceptDialogRunner([](CambiaConcepto& dialog) { dialog.ClicCancelar(); });
        m_grid->CambiaPag(3);
        // The cancelled dialog must add no row beyond the expected two.
        QCOMPARE(db().scalar("SELECT count(*) FROM relojSuper").toInt(), 2);
    }

    void visitingAFieldWritesNothing()
    {
        // Without suggestions the field shows 0 while 2 hours are stored: a visit is no 0.
        RecordingMessageService messages;
        // This reloads the week without suggestions, so the field shows 0.00 while the clock holds
        // 2 hours.
        m_grid->showWeek(PrenominaData::context(false), {2026, 2, 11});
        edit("oHrsaus1AUT")->setFocus();
        edit("oHrsPER3AUT")->setFocus();
        edit("oHrsaus1AUT")->setFocus();
        m_grid->CliscSiguiente();
        QCOMPARE(db().scalar("SELECT count(*) FROM relojSuper").toInt(), 0);
        // relojnom's importe still holds the 100 from the 2-hour lateness, so no zero quantity was
        // written.
        QCOMPARE(db().scalar("SELECT importe FROM relojnom WHERE idoriginal=1").toDouble(), 100.0);
        QVERIFY(messages.messages().isEmpty());
    }

    void typedNumbersAreReadOneWay_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored"); // -1: refused with a message
        // Only a point is read as the decimal separator. "1,5" is refused instead of being read as
        // 15. Quantities above 24 hours are also refused.
        QTest::newRow("decimal comma refused, never 15") << "1,5" << -1.0;
        QTest::newRow("more than 24 hours") << "25" << -1.0;
        QTest::newRow("thousands") << "1,000" << -1.0;
        QTest::newRow("decimal point") << "1.5" << 1.5;
    }
    void typedNumbersAreReadOneWay()
    {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        RecordingMessageService messages;
        QLineEdit* field = edit("oHrsaus1AUT");
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, typed);
        edit("oHrsPER3AUT")->setFocus();
        if (stored < 0) {
            QCOMPARE(messages.messages().size(), 1);
            QCOMPARE(messages.messages().first().kind, MessageService::Kind::Stop);
            QCOMPARE(db().scalar("SELECT count(*) FROM relojSuper").toInt(), 0);
            QCOMPARE(edit("oHrsaus1AUT")->text(), QStringLiteral("2.00"));
        } else {
            QVERIFY(messages.messages().isEmpty());
            QCOMPARE(
                db().scalar("SELECT horassuperv FROM relojSuper WHERE idoriginal=1").toDouble(),
                stored);
        }
    }

    void copyKeepsThePrecisionReported()
    {
        // 0.625 hours fall on Saturday the 14th, which is day 4.
        PrenominaData::clock(*m_fixture, 9, 11, {2026, 2, 14}, 0, 0.625, 200);
        PrenominaData::link(db());
        m_grid->reload();
        QCOMPARE(edit("oHrsPER4")->text(), QStringLiteral("0.63")); // shown with two decimals
        m_grid->findChild<QPushButton*>("oBtnPag4")->click();
        // The copy stores the full 0.625, not the 0.63 shown with two decimals.
        QCOMPARE(db().scalar("SELECT horassuperv FROM relojSuper WHERE idoriginal=9").toDouble(),
                 0.625);
    }

    void nothingTypedIsLostWhenTheWeekChanges()
    {
        RecordingMessageService messages;
        QLineEdit* field = edit("oHrsaus1AUT");
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, "0.5");
        // The link is a label: clicking it takes no focus, so the field is never left.
        QTest::mouseClick(label("oBtnNext"), Qt::LeftButton);
        QCOMPARE(m_grid->firstDay(), QDate(2026, 2, 18));
        QCOMPARE(db().scalar("SELECT horassuperv FROM relojSuper WHERE idoriginal=1").toDouble(),
                 0.5);
        // The value typed before the week changed was stored, and nothing is left pending.
        QVERIFY(!m_grid->hasPendingInput());
    }

    void anotherConsolesChangeIsNotOverwritten()
    {
        RecordingMessageService messages;
        // A second connection stands for another console working on the same database.
        auto other = m_fixture->openSecondConnection();
        PrenominaContext theirs = PrenominaData::context();
        theirs.supervisor = "56";
        // The other console stores 1.5 hours under supervisor "56" before this grid's edit.
        QCOMPARE(IncidenceStore(*other).storeAbsence(theirs, 1, "120 RETARDO", 1.5, {}),
                 IncidenceStore::Outcome::Stored);
        QLineEdit* field = edit("oHrsaus1AUT");
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, "0.5");
        edit("oHrsPER3AUT")->setFocus();
        QCOMPARE(messages.messages().size(), 1);
        // The refusal names the supervisor who made the earlier change.
        QVERIFY(messages.texts().first().contains("56"));
        QCOMPARE(db().scalar("SELECT horassuperv FROM relojSuper WHERE idoriginal=1").toDouble(),
                 1.5);
        QCOMPARE(edit("oHrsaus1AUT")->text(), QStringLiteral("1.50")); // reloaded

        // The concept dialog: they added an overtime on the empty Sunday meanwhile.
        ConceptChangeInput in;
        in.lDescuento = false;
        in.dFchr = {2026, 2, 15};
        in.SuperV = "56";
        in.empre = "1";
        in.codigo = "100";
        in.payrollType = "1";
        in.operationYear = 2026;
        in.periodText = "  7";
        in.periodStart = PrenominaData::periodStart();
        in.periodClose = PrenominaData::periodClose();
        // The other console adds an overtime on the empty Sunday, the 15th, through ConceptChange.
        QCOMPARE(ConceptChange(*other).save(in, "011 .- TIEMPO EXTRA ", 2),
                 ConceptChange::Outcome::Saved);
        WeeklyGrid::setConceptDialogRunner([](CambiaConcepto& dialog) {
            QVERIFY(dialog.chooseConcept("010"));
            dialog.horasCambio()->setValue(8);
            dialog.Grabar();
        });
        m_grid->findChild<QPushButton*>("oBtnPAgos05")->click();
        QCOMPARE(messages.messages().size(), 2);
        // The grid's attempt on the 15th gives the second message and creates no second
        // relojoriginal row for that date. The grid then shows the other console's concept.
        QCOMPARE(
            db().scalar("SELECT count(*) FROM relojoriginal WHERE fecha=?", {QDate(2026, 2, 15)})
                .toInt(),
            1);
        QCOMPARE(edit("oPERNomCon5")->text(), QStringLiteral(" 11 TIEMPO EXTRA"));
    }

    void editabilityAndSuggestMode()
    {
        // With the first argument false, the authorised field, the buttons and the payment amount
        // are disabled.
        m_grid->setPeriodEditable(false, true);
        QVERIFY(!widget("oHrsaus3AUT")->isEnabled());
        QVERIFY(!widget("oBtnAUS3")->isEnabled());
        QVERIFY(!widget("oBtnPag3")->isEnabled());
        QVERIFY(!widget("oIMPPag3")->isEnabled());
        m_grid->setPeriodEditable(true, false);
        QVERIFY(widget("oHrsaus3AUT")->isEnabled());
        QVERIFY(widget("oBtnPAgos03")->isEnabled());
        // With (true, false) the day's controls come back, but the absence amount stays disabled
        // until setAmountsEnabled(true).
        QVERIFY(!widget("oIMPaus3")->isEnabled());
        m_grid->setAmountsEnabled(true);
        QVERIFY(widget("oIMPaus3")->isEnabled());

        m_grid->showWeek(PrenominaData::context(false), {2026, 2, 11});
        // Without suggestions, authorised shows 0.00 while the reported 2.00 is kept.
        QCOMPARE(edit("oHrsaus1AUT")->text(), QStringLiteral("0.00"));
        QCOMPARE(edit("oHrsaus1")->text(), QStringLiteral("2.00"));
    }

    // Less than the clock asks for a reason (kept in the audit) until the supervisor turns the
    // question off; the question never blocks, it goes through the message service.
    void lowerThanTheClockAsksForAReason()
    {
        // The queued answer gives a reason and also turns the question off.
        RecordingMessageService messages;
        MessageService::ReasonAnswer answer;
        answer.given = true;
        answer.text = QStringLiteral("Permiso del jefe");
        answer.stopAsking = true;
        messages.queueReason(answer);
        // Selects the field's text, types the value and leaves the field by focusing the Friday
        // payment field.
        const auto type = [this](const char* name, const char* value) {
            QLineEdit* field = edit(name);
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, value);
            edit("oHrsPER3AUT")->setFocus(); // leave the field
        };
        type("oHrsaus1AUT", "0.5");
        QCOMPARE(messages.reasonPrompts().size(), 1);
        QCOMPARE(messages.reasonPrompts()[0].text, AuditTrail::reasonQuestion());
        QVERIFY(messages.messages().isEmpty());
        QCOMPARE(db().scalar("SELECT motivo FROM bitacoraSupervisor").toString(),
                 QStringLiteral("Permiso del jefe"));
        // After stopAsking, the grid no longer asks for a reason.
        QVERIFY(!m_grid->asksReason());
        type("oHrsaus1AUT", "0.25");
        QCOMPARE(messages.reasonPrompts().size(), 1);
        // The second, lower value is still written to the audit, but with no reason.
        QCOMPARE(
            db().scalar("SELECT count(*) FROM bitacoraSupervisor WHERE motivo IS NULL").toInt(), 1);
        QCOMPARE(db().scalar("SELECT horassuperv FROM relojSuper WHERE idoriginal=1").toDouble(),
                 0.25);
    }

private:
    // Each lookup goes by object name and returns null when no child has that name.
    QWidget* widget(const char* name) { return m_grid->findChild<QWidget*>(name); }
    QLineEdit* edit(const char* name) { return m_grid->findChild<QLineEdit*>(name); }
    QLabel* label(const char* name) { return m_grid->findChild<QLabel*>(name); }
    Database& db() { return m_fixture->db(); }

    std::unique_ptr<Fixture> m_fixture;
    std::unique_ptr<QWidget> m_host;
    // The grid is owned by m_host as its parent, so this pointer is not deleted here.
    WeeklyGrid* m_grid = nullptr;
};

QTEST_MAIN(TstWeeklyGrid)
#include "tst_weeklygrid.moc"
