/*
 * Checks the payroll-period helpers against a seeded database fixture. It covers the supervisor's
 * table of payroll types, the captions and list items built from a period, the period and year
 * lists of a payroll type, the active and chosen periods with the grid editability they give, and
 * the capture-authorisation switch. Each database test builds its own Fixture, seeds it with
 * ConsoleData and edits single rows to reach its case, so no state passes between tests.
 * Formatting tests build entries by hand and need no database.
 */
#include "prepayroll/payrollperiods.h"
#include "tests/console/consoledata.h"

#include <QtTest>

using namespace quor;
using quor::testing::ConsoleData;
using quor::testing::Fixture;

// Each private slot runs as one QtTest case; a slot ending in _data declares the columns and named
// rows that the slot of the same stem reads with QFETCH.
class TstPayrollPeriods : public QObject
{
    Q_OBJECT

private slots:
    void payrollTypesOfSupervisor();
    void repeatedTypeKeepsLastRow();
    void typeOutsideOneToSixIsRejected();
    void noPayrollType();
    void periodCaptionPadsToTwo();
    void periodItemPadsWithZeros_data();
    void periodItemPadsWithZeros();
    void periodsOfTypeAndYear();
    void activePeriod();
    void chosenPeriodEditability_data();
    void chosenPeriodEditability();
    void periodNumberOfItem();
    void captureSwitch_data();
    void captureSwitch();
};

void TstPayrollPeriods::payrollTypesOfSupervisor()
{
    Fixture fx;
    ConsoleData::seed(fx);
    PayrollTypeTable table;
    // Loads the payroll types of supervisor 6669 in company 1 from the seeded rows; only the
    // weekly type 1 appears, as item text "code .- name".
    table.load(fx.db(), QStringLiteral("6669"), QStringLiteral("1"));
    QCOMPARE(table.items(), QStringList{QStringLiteral("1 .- SEMANAL")});
    const PayrollTypeEntry* e = table.entry(1);
    QVERIFY(e);
    QCOMPARE(e->code, 1);
    QCOMPARE(e->name, QStringLiteral("SEMANAL"));
    QCOMPARE(e->period, 7);
    QCOMPARE(e->year, 2026);
    // The entry carries the active period's dates: the close falls six days after the start and
    // the payment five days after it.
    QCOMPARE(e->start, ConsoleData::periodStart());
    QCOMPARE(e->close, ConsoleData::periodStart().addDays(6));
    QCOMPARE(e->payment, ConsoleData::periodStart().addDays(5));
    QCOMPARE(table.entry(2)->code, 0); // empty slot
    // The table has slots 1 to 6 only: slot 2 exists with code 0, while indexes 0 and 7 give null.
    QVERIFY(!table.entry(0));
    QVERIFY(!table.entry(7));
    // codeOfItem reads the leading number of a selector item, so "1 .- SEMANAL" gives 1 and an
    // empty item gives 0.
    QCOMPARE(PayrollTypeTable::codeOfItem(table.items().first()), 1);
    QCOMPARE(PayrollTypeTable::codeOfItem(QString()), 0);
}

void TstPayrollPeriods::repeatedTypeKeepsLastRow()
{
    Fixture fx;
    ConsoleData::seed(fx);
    // A second active period of type 1: the selector lists both rows, the slot keeps the last.
    fx.insert(QStringLiteral("periodos"), {{QStringLiteral("empresa"), 1},
                                           {QStringLiteral("tiponom"), 1},
                                           {QStringLiteral("ayo_operacion"), 2026},
                                           {QStringLiteral("periodo"), 8},
                                           {QStringLiteral("estatus"), QStringLiteral("A")},
                                           {QStringLiteral("inicio"), QDate(2026, 4, 13)},
                                           {QStringLiteral("cierre"), QDate(2026, 4, 19)},
                                           {QStringLiteral("pago"), QDate(2026, 4, 18)}});
    PayrollTypeTable table;
    table.load(fx.db(), QStringLiteral("6669"), QStringLiteral("1"));
    QCOMPARE(table.items().size(), 2);
    // The later row, period 8 from 13/04/2026, has taken slot 1 over from the seeded period 7.
    QCOMPARE(table.entry(1)->period, 8);
    QCOMPARE(table.entry(1)->start, QDate(2026, 4, 13));
}

void TstPayrollPeriods::typeOutsideOneToSixIsRejected()
{
    Fixture fx;
    ConsoleData::seed(fx);
    // Moves worker 103 to payroll type 7, outside the table's six slots.
    fx.db().execute(QStringLiteral("UPDATE llaves SET tiponom = 7 WHERE codigo = 103"));
    PayrollTypeTable table;
    table.load(fx.db(), QStringLiteral("6669"), QStringLiteral("1"));
    QCOMPARE(table.items(), QStringList{QStringLiteral("1 .- SEMANAL")});
    // Type 7 is left out of the items and reported in rejectedCodes instead, while type 1 from the
    // other workers stays listed.
    QCOMPARE(table.rejectedCodes(), QList<int>{7});
}

void TstPayrollPeriods::noPayrollType()
{
    Fixture fx;
    ConsoleData::seed(fx);
    PayrollTypeTable table;
    // Supervisor 1234 has no workers in the seed, so the table stays empty and nothing counts as
    // rejected.
    table.load(fx.db(), QStringLiteral("1234"), QStringLiteral("1"));
    QVERIFY(table.items().isEmpty());
    QVERIFY(table.rejectedCodes().isEmpty());
    // A quote in the typed code is a value like any other.
    table.load(fx.db(), QStringLiteral("66'69"), QStringLiteral("1"));
    QVERIFY(table.items().isEmpty());
}

void TstPayrollPeriods::periodCaptionPadsToTwo()
{
    PayrollTypeEntry e;
    e.period = 7;
    e.start = QDate(2026, 4, 6);
    e.close = QDate(2026, 4, 12);
    e.payment = QDate(2026, 4, 11);
    // The period number is right-aligned in two places, so 7 shows as " 7" after the colon's
    // space; every date uses dd/MM/yyyy.
    QCOMPARE(periodCaption(e),
             QStringLiteral("Periodo número:  7 Del 06/04/2026 al 12/04/2026 Pago :11/04/2026"));
    e.period = 27;
    // A two-digit period fills the width with no padding.
    QVERIFY(periodCaption(e).startsWith(QStringLiteral("Periodo número: 27 Del ")));
}

void TstPayrollPeriods::periodItemPadsWithZeros_data()
{
    QTest::addColumn<int>("period");
    QTest::addColumn<QString>("item");
    // Periods are zero-padded to three digits, and 104 already has three.
    QTest::newRow("one digit") << 7 << "007 / SEMANAL / 2026";
    QTest::newRow("two digits") << 52 << "052 / SEMANAL / 2026";
    QTest::newRow("three digits") << 104 << "104 / SEMANAL / 2026";
}

void TstPayrollPeriods::periodItemPadsWithZeros()
{
    QFETCH(int, period);
    QFETCH(QString, item);
    // The type name is passed with blanks around it and appears trimmed in the item.
    QCOMPARE(periodItem(period, QStringLiteral(" SEMANAL "), 2026), item);
    // Reading back the number and the year gives the item's first three characters and 2026, so
    // the item round-trips.
    QCOMPARE(quor::periodNumberOfItem(item), item.left(3));
    QCOMPARE(yearOfPeriodItem(item), 2026);
}

void TstPayrollPeriods::periodsOfTypeAndYear()
{
    Fixture fx;
    ConsoleData::seed(fx);
    // Adds a fortnightly type 2 whose uso is "N", a closed 2026 period of that type, and a closed
    // 2025 period 52 of type 1.
    fx.insert(QStringLiteral("nominas"), {{QStringLiteral("empresa"), 1},
                                          {QStringLiteral("tiponom"), 2},
                                          {QStringLiteral("nomina"), QStringLiteral("QUINCENAL")},
                                          {QStringLiteral("uso"), QStringLiteral("N")}});
    fx.insert(QStringLiteral("periodos"), {{QStringLiteral("empresa"), 1},
                                           {QStringLiteral("tiponom"), 2},
                                           {QStringLiteral("ayo_operacion"), 2026},
                                           {QStringLiteral("periodo"), 3},
                                           {QStringLiteral("estatus"), QStringLiteral("C")}});
    fx.insert(QStringLiteral("periodos"), {{QStringLiteral("empresa"), 1},
                                           {QStringLiteral("tiponom"), 1},
                                           {QStringLiteral("ayo_operacion"), 2025},
                                           {QStringLiteral("periodo"), 52},
                                           {QStringLiteral("estatus"), QStringLiteral("C")}});
    const PeriodChoices choices =
        loadPeriodsOfType(fx.db(), QStringLiteral("1"), QStringLiteral("1"));
    // Years come out ascending, and periods are sorted by year and then by number, so 2025's
    // period 52 comes before 2026's period 6.
    QCOMPARE(choices.years, (QStringList{"2025", "2026"}));
    // Periods of several years share the list: each item tells its year.
    QCOMPARE(choices.periods,
             (QStringList{"052 / SEMANAL / 2025", "006 / SEMANAL / 2026", "007 / SEMANAL / 2026"}));
    // A year's list holds the worker's payroll type only, never another type's periods.
    QCOMPARE(loadPeriodsOfTypeIn(fx.db(), QStringLiteral("1"), QStringLiteral("1"),
                                 QStringLiteral("2026")),
             (QStringList{"006 / SEMANAL / 2026", "007 / SEMANAL / 2026"}));
    QCOMPARE(loadPeriodsOfTypeIn(fx.db(), QStringLiteral("1"), QStringLiteral("1"),
                                 QStringLiteral("2025")),
             QStringList{"052 / SEMANAL / 2025"});
    QVERIFY(loadPeriodsOfTypeIn(fx.db(), QStringLiteral("1"), QStringLiteral("2"),
                                QStringLiteral("2026"))
                .isEmpty()); // the fortnightly payroll is not in use
    QVERIFY(loadPeriodsOfTypeIn(fx.db(), QStringLiteral("1"), QStringLiteral("1"),
                                QStringLiteral("Todos"))
                .isEmpty());
}

void TstPayrollPeriods::activePeriod()
{
    Fixture fx;
    ConsoleData::seed(fx);
    const ActivePeriod active = loadActivePeriod(fx.db(), QStringLiteral("1"), QStringLiteral("1"));
    QVERIFY(active.found);
    QCOMPARE(active.period, 7);
    QCOMPARE(active.year, 2026);
    QCOMPARE(active.start, ConsoleData::periodStart());
    // The active caption pads the period to three places, where periodCaption uses two.
    QCOMPARE(activePeriodCaption(QStringLiteral("1"), QStringLiteral("SEMANAL"), active),
             QStringLiteral("Nómina/periodo actual :1.- SEMANAL/ Periodo no.   7 inicio "
                            ":06/04/2026 termino: 12/04/2026 pago:11/04/2026"));
    const CurrentPeriod current = currentPeriodOf(active, QStringLiteral("1"));
    // currentPeriodOf keeps the period as three-wide text, "  7", the same form the console grid's
    // context carries.
    QCOMPARE(current.periodText, QStringLiteral("  7"));
    QCOMPARE(current.payrollType, QStringLiteral("1"));
    QCOMPARE(current.year, 2026);
    QCOMPARE(current.close, QDate(2026, 4, 12));
    // No type 5 period is active, so found stays false.
    QVERIFY(!loadActivePeriod(fx.db(), QStringLiteral("1"), QStringLiteral("5")).found);
}

void TstPayrollPeriods::chosenPeriodEditability_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("lSugerir");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("amounts");
    // The rows cover a closed period, which is read-only; an active period, which is editable and
    // has amounts only when lSugerir is false; and an unknown status, which is captioned CERRADO
    // yet stays editable without amounts.
    QTest::newRow("closed") << "C" << false << "CERRADO" << false << false;
    QTest::newRow("active, suggesting") << "A" << true << "ACTIVO" << true << false;
    QTest::newRow("active, not suggesting") << "A" << false << "ACTIVO" << true << true;
    QTest::newRow("other status") << "X" << true << "CERRADO" << true << false;
}

void TstPayrollPeriods::chosenPeriodEditability()
{
    QFETCH(QString, status);
    QFETCH(bool, lSugerir);
    QFETCH(QString, word);
    QFETCH(bool, editable);
    QFETCH(bool, amounts);
    Fixture fx;
    ConsoleData::seed(fx);
    // Only the status of seeded period 6 varies: its dates stay 30/03/2026 to 05/04/2026, with
    // payment on 04/04/2026.
    fx.db().execute(QStringLiteral("UPDATE periodos SET estatus = ? WHERE periodo = 6"), {status});
    const ChosenPeriod chosen = loadChosenPeriod(fx.db(), QStringLiteral("1"), QStringLiteral("1"),
                                                 QStringLiteral("006"), QStringLiteral("2026"));
    QVERIFY(chosen.found);
    // For period 6 the grid's first day equals the period start.
    QCOMPARE(chosen.firstDay, QDate(2026, 3, 30));
    QCOMPARE(chosen.start, QDate(2026, 3, 30));
    QCOMPARE(chosen.close, QDate(2026, 4, 5));
    // Only the status word differs from the active caption's layout.
    QCOMPARE(chosenPeriodCaption(chosen),
             QStringLiteral("Nómina/periodo %1 :1.- SEMANAL/ Periodo no.   6 inicio :30/03/2026 "
                            "termino: 05/04/2026 pago:04/04/2026")
                 .arg(word));
    const GridEditability e = editabilityFor(chosen, lSugerir);
    QCOMPARE(e.editable, editable);
    QCOMPARE(e.amounts, amounts);
}

void TstPayrollPeriods::periodNumberOfItem()
{
    QCOMPARE(quor::periodNumberOfItem(QStringLiteral("007 / SEMANAL")), QStringLiteral("007"));
    // An item whose first three characters are blanks gives an empty number, as does an empty
    // item.
    QCOMPARE(quor::periodNumberOfItem(QStringLiteral("   x")), QString());
    QCOMPARE(quor::periodNumberOfItem(QString()), QString());
}

void TstPayrollPeriods::captureSwitch_data()
{
    QTest::addColumn<bool>("hasRow");
    QTest::addColumn<QVariant>("autoriza");
    QTest::addColumn<bool>("open");
    // With no relojCfg row for the company, capture stays open. With a row, only a value of 1
    // opens it, and a null value counts as closed.
    QTest::newRow("no clock settings") << false << QVariant() << true;
    QTest::newRow("authorised") << true << QVariant(1) << true;
    QTest::newRow("closed") << true << QVariant(0) << false;
    QTest::newRow("null counts as closed") << true << QVariant() << false;
}

void TstPayrollPeriods::captureSwitch()
{
    QFETCH(bool, hasRow);
    QFETCH(QVariant, autoriza);
    QFETCH(bool, open);
    // The fixture is not seeded here; the case's own relojCfg row, inserted only when hasRow is
    // true, decides the answer.
    Fixture fx;
    if (hasRow)
        fx.insert(QStringLiteral("relojCfg"),
                  {{QStringLiteral("empresa"), 1}, {QStringLiteral("autorizacaptura"), autoriza}});
    QCOMPARE(captureAuthorised(fx.db(), QStringLiteral("1")), open);
    QVERIFY(captureClosedNotice().startsWith(QStringLiteral("El tiempo limite de captura")));
}

// These checks use no widgets, so a GUI-less application object is enough.
QTEST_GUILESS_MAIN(TstPayrollPeriods)
#include "tst_payrollperiods.moc"
