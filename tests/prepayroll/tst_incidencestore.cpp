/*
 * Qt test suite for IncidenceStore, which writes a supervisor's quantity for a clock record into
 * relojSuper and reruns the recalculation that fills the relojnom amounts. init seeds six clock
 * records (ids 1 to 6) covering absences and payments by days and by hours, and links them once.
 * Most tests store, read the correction back through superRow, and sum the record's amounts with
 * amountOf. Store calls take a CorrectionState read beforehand; a conflict is found by checking it
 * against the row. Other tests cover quantitytext::parse, the pay treatment of each concept, and
 * how the recalculation rebuilds relojnom.
 */
#include "data/procedurebodies.h"
#include "prepayroll/conceptchange.h"
#include "prepayroll/incidencestore.h"
#include "prepayroll/quantitytext.h"
#include "prepayroll/weekloader.h"
#include "tests/prepayroll/prepayrolldata.h"

#include <QtTest>

using namespace quor;
using namespace quor::testing;

namespace {

// Raw column values from relojSuper, in the order of superRow's query. They are all null when the
// record has no correction.
struct SuperRow
{
    QVariant nuConc, dias, horas, observaciones, interpretar, revisado;
};

} // namespace

class TstIncidenceStore : public QObject
{
    Q_OBJECT
private slots:
    // The amounts used below follow from a daily wage of 400, or 50 an hour. Two hours late on
    // record 2 gives 100, and one day of absence on record 1 gives 400.
    void init()
    {
        m_fixture = std::make_unique<Fixture>();
        PrenominaData::seed(*m_fixture);
        auto& f = *m_fixture;
        PrenominaData::clock(f, 1, 108, {2026, 2, 11}, 1, 0, 0, "F"); // days absence
        PrenominaData::clock(f, 2, 120, {2026, 2, 12}, 0, 2, 0);      // hours absence
        PrenominaData::clock(f, 3, 133, {2026, 2, 13}, 1, 0, 0, "A"); // days absence
        PrenominaData::clock(f, 4, 9, {2026, 2, 15}, 1, 0, 25);       // days payment
        PrenominaData::clock(f, 5, 11, {2026, 2, 16}, 0, 3, 200);     // hours payment
        PrenominaData::clock(f, 6, 30, {2026, 2, 17}, 1, 0, 100);     // days payment
        // link runs the recalculation, so relojnom has amounts before any store.
        PrenominaData::link(db());
    }
    void cleanup() { m_fixture.reset(); }

    // Columns: record, concept text, quantity, whether a correction exists first, and the expected
    // days, hours, nu_conc and summed amount.
    void storesAbsences_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("conceptText");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<double>("days");
        QTest::addColumn<double>("hours");
        QTest::addColumn<int>("nuConc");
        QTest::addColumn<double>("amount");
        QTest::newRow("108 days, insert")
            << qint64(1) << "108 FALTA INJUSTIFICADA" << 0.5 << false << 0.5 << 0.0 << 108 << 200.0;
        QTest::newRow("108 days, update")
            << qint64(1) << "108 FALTA INJUSTIFICADA" << 1.0 << true << 1.0 << 0.0 << 108 << 400.0;
        // Paid leave: stored, neither paid again nor deducted.
        QTest::newRow("133 days rounded to cents")
            << qint64(3) << "133 PERMISO CON GOCE" << 0.256 << false << 0.26 << 0.0 << 133 << 0.0;
        // Hours keep four decimals: 1.23456 becomes 1.2346, and 1.2346 × 50 = 61.73.
        QTest::newRow("120 hours, four decimals")
            << qint64(2) << "120 RETARDO" << 1.23456 << false << 0.0 << 1.2346 << 120 << 61.73;
        QTest::newRow("120 hours, update")
            << qint64(2) << "120 RETARDO" << 8.0 << true << 0.0 << 8.0 << 120 << 400.0;
    }
    void storesAbsences()
    {
        QFETCH(qint64, id);
        QFETCH(QString, conceptText);
        QFETCH(double, quantity);
        QFETCH(bool, existing);
        QFETCH(double, days);
        QFETCH(double, hours);
        QFETCH(int, nuConc);
        QFETCH(double, amount);
        // The planted correction has values (9 and 9, "antes") that the store must overwrite.
        if (existing) {
            m_fixture->insert("relojSuper", {{"idoriginal", id},
                                             {"nu_conc", nuConc},
                                             {"interpretar", "N"},
                                             {"diassuperv", 9},
                                             {"horassuperv", 9},
                                             {"observaciones", "antes"}});
        }
        IncidenceStore store(db());
        // The state is read just before storing, so it matches the row and no conflict is raised.
        QCOMPARE(store.storeAbsence(PrenominaData::context(), id, conceptText, quantity,
                                    CorrectionState::read(db(), id)),
                 IncidenceStore::Outcome::Stored);
        const SuperRow row = superRow(id);
        QCOMPARE(row.nuConc.toInt(), nuConc);
        QCOMPARE(row.dias.toDouble(), days);
        QCOMPARE(row.horas.toDouble(), hours);
        QCOMPARE(row.observaciones.toString(), QStringLiteral("55")); // replaces earlier remarks
        QCOMPARE(row.interpretar.toString(), QStringLiteral("S"));
        QCOMPARE(row.revisado.toString(), QStringLiteral("S"));
        // The recalculation ran: the record's amount follows the stored quantity.
        QCOMPARE(amountOf(id), amount);
    }

    // Day payments 009 and 030 store the quantity as both days and hours. Overtime 011 stores
    // hours only, paid at factor 200: 2.5 × 50 × 2 = 250.
    void storesPayments_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("conceptText");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<double>("days");
        QTest::addColumn<double>("hours");
        QTest::addColumn<double>("amount");
        QTest::newRow("009 days and hours")
            << qint64(4) << "009 PRIMA DOMINICAL" << 1.0 << false << 1.0 << 1.0 << 100.0;
        QTest::newRow("030 days and hours, update")
            << qint64(6) << "030 DIAS DE PREMIO" << 1.0 << true << 1.0 << 1.0 << 400.0;
        QTest::newRow("011 hours only")
            << qint64(5) << "011 TIEMPO EXTRA" << 2.5 << false << 0.0 << 2.5 << 250.0;
        // 1.00504 becomes 1.005 (four decimals), and 1.005 × 50 × 2 = 100.5.
        QTest::newRow("011 hours, four decimals")
            << qint64(5) << "011 TIEMPO EXTRA" << 1.00504 << true << 0.0 << 1.005 << 100.5;
    }
    void storesPayments()
    {
        QFETCH(qint64, id);
        QFETCH(QString, conceptText);
        QFETCH(double, quantity);
        QFETCH(bool, existing);
        QFETCH(double, days);
        QFETCH(double, hours);
        QFETCH(double, amount);
        if (existing) {
            m_fixture->insert(
                "relojSuper",
                {{"idoriginal", id}, {"nu_conc", 0}, {"diassuperv", 7}, {"horassuperv", 7}});
        }
        QCOMPARE(IncidenceStore(db()).storePayment(PrenominaData::context(), id, conceptText,
                                                   quantity, CorrectionState::read(db(), id)),
                 IncidenceStore::Outcome::Stored);
        const SuperRow row = superRow(id);
        QCOMPARE(row.nuConc.toInt(), 0); // the clock's concept stays in force
        QCOMPARE(row.dias.toDouble(), days);
        QCOMPARE(row.horas.toDouble(), hours);
        QCOMPARE(row.observaciones.toString(), QStringLiteral("55"));
        QCOMPARE(amountOf(id), amount);
    }

    // Id 0 means no clock record. Both kinds return NoRecord and write nothing, whatever the
    // concept text, quantity or state.
    void noClockRecordStoresNothing()
    {
        QCOMPARE(IncidenceStore(db()).storeAbsence(PrenominaData::context(), 0, " ", 3, {}),
                 IncidenceStore::Outcome::NoRecord);
        QCOMPARE(IncidenceStore(db()).storePayment(PrenominaData::context(), 0, " ", 3, {}),
                 IncidenceStore::Outcome::NoRecord);
        QCOMPARE(db().scalar("SELECT count(*) FROM relojSuper").toInt(), 0);
    }

    // Quantities that cannot be stored, negative or too large. 999.996 rounds to 1000.00 and is
    // refused like 1000.
    void quantitiesThatDoNotFitAreRefused_data()
    {
        QTest::addColumn<QString>("conceptText");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<bool>("absence");
        QTest::newRow("days 1000") << "108 FALTA" << 1000.0 << true;
        QTest::newRow("days rounding to 1000") << "108 FALTA" << 999.996 << true;
        QTest::newRow("hours 1000") << "120 RETARDO" << 1000.0 << true;
        QTest::newRow("negative hours") << "120 RETARDO" << -1.0 << true;
        QTest::newRow("payment 1234.5") << "011 TIEMPO EXTRA" << 1234.5 << false;
        QTest::newRow("negative payment") << "009 PRIMA DOMINICAL" << -0.5 << false;
    }
    void quantitiesThatDoNotFitAreRefused()
    {
        QFETCH(QString, conceptText);
        QFETCH(double, quantity);
        QFETCH(bool, absence);
        // Picks the seeded record that fits the concept: 108 → 1, 120 → 2, payments → 5.
        const qint64 id = absence ? (conceptText.startsWith("108") ? 1 : 2) : 5;
        // A known correction (1 hour, "antes") lets the checks show that nothing was changed.
        m_fixture->insert("relojSuper", {{"idoriginal", id},
                                         {"nu_conc", 0},
                                         {"diassuperv", 0},
                                         {"horassuperv", 1},
                                         {"observaciones", "antes"}});
        const double before = amountOf(id);
        IncidenceStore store(db());
        const auto outcome = absence
                                 ? store.storeAbsence(PrenominaData::context(), id, conceptText,
                                                      quantity, CorrectionState::read(db(), id))
                                 : store.storePayment(PrenominaData::context(), id, conceptText,
                                                      quantity, CorrectionState::read(db(), id));
        // Refused, not OutOfRange, although 1000 days also exceeds one day.
        QCOMPARE(outcome, IncidenceStore::Outcome::Refused);
        const SuperRow row = superRow(id);
        QCOMPARE(row.horas.toDouble(), 1.0);
        QCOMPARE(row.observaciones.toString(), QStringLiteral("antes"));
        QCOMPARE(amountOf(id), before);
        // 999.99 is the largest value shown to fit, and it is kept unchanged.
        QVERIFY(IncidenceStore::storedForm(999.99, "999.99").has_value());
        QCOMPARE(*IncidenceStore::storedForm(999.99, "999.99"), 999.99);
    }

    // Columns: the clock's concept, days, hours, factor and sub-kind for a new record 20, the
    // correction's concept (-1 for none), and the expected amount.
    void payTreatmentComesFromTheConcept_data()
    {
        QTest::addColumn<int>("clockConcept");
        QTest::addColumn<double>("days");
        QTest::addColumn<double>("hours");
        QTest::addColumn<double>("clockFactor");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("superConcept"); // -1: no correction
        QTest::addColumn<double>("amount");
        // Paid leave in the absence range is neither deducted nor paid again.
        QTest::newRow("107 paid leave, hours") << 107 << 0.0 << 8.0 << 100.0 << "" << -1 << 0.0;
        QTest::newRow("133 D bereavement leave") << 133 << 1.0 << 0.0 << 100.0 << "D" << -1 << 0.0;
        // One day deducted at the daily wage: 400.
        QTest::newRow("108 deducted") << 108 << 1.0 << 0.0 << 100.0 << "F" << -1 << 400.0;
        // Overtime is paid at its concept's factor, whatever the clock wrote on the record.
        QTest::newRow("011 on a record of factor 100")
            << 11 << 0.0 << 4.0 << 100.0 << "" << -1 << 400.0;
        // The Sunday premium set over an overtime record pays a quarter day, not double.
        QTest::newRow("009 set over an overtime record")
            << 11 << 0.0 << 3.0 << 200.0 << "" << 9 << 100.0;
        // A concept the catalogue does not know moves nothing.
        QTest::newRow("unknown concept") << 45 << 0.0 << 3.0 << 200.0 << "" << -1 << 0.0;
    }
    void payTreatmentComesFromTheConcept()
    {
        QFETCH(int, clockConcept);
        QFETCH(double, days);
        QFETCH(double, hours);
        QFETCH(double, clockFactor);
        QFETCH(QString, tipo);
        QFETCH(int, superConcept);
        QFETCH(double, amount);
        // Record 20 is added after init's link, so link runs again to price it.
        PrenominaData::clock(*m_fixture, 20, clockConcept, {2026, 2, 18}, days, hours, clockFactor,
                             tipo);
        if (superConcept >= 0)
            m_fixture->insert("relojSuper", {{"idoriginal", 20},
                                             {"nu_conc", superConcept},
                                             {"diassuperv", 1},
                                             {"horassuperv", 1}});
        PrenominaData::link(db());
        QCOMPARE(amountOf(20), amount);
    }

    // Both paths go through ConceptChange: over overtime record 5 on its date, 16 Feb, and on 22
    // Feb, a day with no record and inside the period.
    void sundayPremiumPaysTheSameHoweverItIsSet()
    {
        // Through the concept change over the overtime record 5, and on an empty Sunday.
        ConceptChangeInput in;
        in.nId = 5;
        in.lDescuento = false;
        in.dFchr = {2026, 2, 16};
        in.SuperV = "55";
        in.empre = "1";
        in.codigo = "100";
        in.payrollType = "1";
        in.operationYear = 2026;
        in.periodText = "  7";
        in.periodStart = PrenominaData::periodStart();
        in.periodClose = PrenominaData::periodClose();
        QCOMPARE(ConceptChange(db()).save(in, "009 .- PRIMA DOMINICAL ", 1),
                 ConceptChange::Outcome::Saved);
        in.nId = 0;
        in.dFchr = {2026, 2, 22};
        // The second save writes the new record's id here, so its amount can be summed.
        qint64 added = 0;
        QCOMPARE(ConceptChange(db()).save(in, "009 .- PRIMA DOMINICAL ", 1, &added),
                 ConceptChange::Outcome::Saved);
        PrenominaData::link(db());
        QCOMPARE(amountOf(5), 100.0); // a quarter of the daily wage of 400
        QCOMPARE(amountOf(added), 100.0);
    }

    // The first store hits the Unchanged path; the other two check that a new correction keeps the
    // clock's sub-kind and that hours keep their precision.
    void aStoreWritesOnlyWhatChanges()
    {
        // The quantity already stored: nothing is written, not even the remark.
        m_fixture->insert("relojSuper", {{"idoriginal", 2},
                                         {"nu_conc", 120},
                                         {"diassuperv", 0},
                                         {"horassuperv", 1.5},
                                         {"observaciones", "antes"}});
        IncidenceStore store(db());
        // Same concept and 1.5 hours already stored: Unchanged, and the remark "antes" stays.
        QCOMPARE(store.storeAbsence(PrenominaData::context(), 2, "120 RETARDO", 1.5,
                                    CorrectionState::read(db(), 2)),
                 IncidenceStore::Outcome::Unchanged);
        QCOMPARE(superRow(2).observaciones.toString(), QStringLiteral("antes"));

        // A new correction keeps the clock's concept and sub-kind.
        PrenominaData::clock(*m_fixture, 21, 108, {2026, 2, 18}, 1, 0, 100, "S");
        PrenominaData::link(db());
        // An empty state means the record has no correction yet. The sub-kind "S" comes from clock
        // record 21, not from the text passed.
        QCOMPARE(store.storeAbsence(PrenominaData::context(), 21, "108 SUSPENCION DICIPLINARIA",
                                    0.5, {}),
                 IncidenceStore::Outcome::Stored);
        QCOMPARE(db().scalar("SELECT tipo FROM relojSuper WHERE idoriginal=21").toString(),
                 QStringLiteral("S"));
        // The week starting seven days after the period start holds 18 Feb, so record 21 is its
        // first absence, named with the text given to the store.
        const WeekView week = WeekLoader(db()).load(PrenominaData::context(),
                                                    PrenominaData::periodStart().addDays(7));
        QCOMPARE(week.absences[0].conceptName, QStringLiteral("108 SUSPENCION DICIPLINARIA"));

        // Hours keep the precision the clock reported.
        QCOMPARE(store.storePayment(PrenominaData::context(), 5, "011 TIEMPO EXTRA", 0.625, {}),
                 IncidenceStore::Outcome::Stored);
        // 0.625 is within four decimals, so it is stored as it is.
        QCOMPARE(superRow(5).horas.toDouble(), 0.625);
    }

    // Each quantity fits the stored form but is more than one day or 24 hours, so the outcome is
    // OutOfRange, not Refused.
    void aDayHoldsAtMostOneDayOr24Hours_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("conceptText");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<bool>("absence");
        QTest::newRow("two days of absence") << qint64(1) << "108 FALTA" << 2.0 << true;
        QTest::newRow("25 hours late") << qint64(2) << "120 RETARDO" << 25.0 << true;
        QTest::newRow("two Sunday premiums") << qint64(4) << "009 PRIMA DOMINICAL" << 2.0 << false;
        QTest::newRow("24.5 hours of overtime") << qint64(5) << "011 TIEMPO EXTRA" << 24.5 << false;
    }
    void aDayHoldsAtMostOneDayOr24Hours()
    {
        QFETCH(qint64, id);
        QFETCH(QString, conceptText);
        QFETCH(double, quantity);
        QFETCH(bool, absence);
        const double before = amountOf(id);
        IncidenceStore store(db());
        const auto outcome =
            absence ? store.storeAbsence(PrenominaData::context(), id, conceptText, quantity, {})
                    : store.storePayment(PrenominaData::context(), id, conceptText, quantity, {});
        QCOMPARE(outcome, IncidenceStore::Outcome::OutOfRange);
        QVERIFY(!store.messageFor(outcome, false).isEmpty());
        // No correction existed and none is created; the amount stays as linked.
        QCOMPARE(db().scalar("SELECT count(*) FROM relojSuper").toInt(), 0);
        QCOMPARE(amountOf(id), before);
    }

    // Only a point is a decimal mark. A comma is accepted only as a thousands separator before
    // groups of three digits. Blanks are trimmed, and empty text reads as 0.
    void quantityTextIsReadOneWay_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<double>("value");
        QTest::newRow("decimal point") << "1.5" << true << 1.5;
        QTest::newRow("decimal comma refused") << "1,5" << false << 0.0;
        QTest::newRow("thousands") << "1,250.5" << true << 1250.5;
        QTest::newRow("thousands in the wrong place") << "12,50" << false << 0.0;
        QTest::newRow("two groups") << "1,000,000" << true << 1000000.0;
        QTest::newRow("trailing comma") << "15," << false << 0.0;
        QTest::newRow("leading point") << ".75" << true << 0.75;
        QTest::newRow("blanks") << "  8 " << true << 8.0;
        QTest::newRow("empty") << "" << true << 0.0;
        QTest::newRow("lone point") << "." << false << 0.0;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
    }
    void quantityTextIsReadOneWay()
    {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(double, value);
        const std::optional<double> read = quantitytext::parse(text);
        QCOMPARE(read.has_value(), readable);
        if (readable)
            QCOMPARE(*read, value);
    }

    // Both consoles hold the same empty state for record 2. The second store finds a correction
    // that the state did not have.
    void aCorrectionChangedByAnotherConsoleIsNotOverwritten()
    {
        // Both consoles loaded record 2 without correction; the other one stores first.
        const CorrectionState loaded = CorrectionState::read(db(), 2);
        auto other = m_fixture->openSecondConnection();
        PrenominaContext theirs = PrenominaData::context();
        theirs.supervisor = "56";
        QCOMPARE(IncidenceStore(*other).storeAbsence(theirs, 2, "120 RETARDO", 1.5, loaded),
                 IncidenceStore::Outcome::Stored);
        IncidenceStore mine(db());
        const auto outcome =
            mine.storeAbsence(PrenominaData::context(), 2, "120 RETARDO", 0.5, loaded);
        QCOMPARE(outcome, IncidenceStore::Outcome::Conflict);
        // found() holds the row met at the conflict, so the message can name supervisor 56.
        QCOMPARE(mine.found().changedBy(), QStringLiteral("56"));
        QVERIFY(mine.messageFor(outcome, false).contains("56"));
        QCOMPARE(superRow(2).horas.toDouble(), 1.5);
        QCOMPARE(superRow(2).observaciones.toString(), QStringLiteral("56"));
        // The other console's 1.5 hours stand: 1.5 × 50 = 75.
        QCOMPARE(amountOf(2), 75.0);
        // Loaded again, the same store goes through.
        QCOMPARE(mine.storeAbsence(PrenominaData::context(), 2, "120 RETARDO", 0.5,
                                   CorrectionState::read(db(), 2)),
                 IncidenceStore::Outcome::Stored);
        QCOMPARE(superRow(2).horas.toDouble(), 0.5);
    }

    void aClosedCaptureOrPeriodStoresNothing_data()
    {
        QTest::addColumn<bool>("closePeriod");
        QTest::newRow("capture switched off") << false;
        QTest::newRow("period closed") << true;
    }
    // Closing after the worker was loaded tests that each store checks again when it writes.
    // Absence and payment stores return the same outcome.
    void aClosedCaptureOrPeriodStoresNothing()
    {
        QFETCH(bool, closePeriod);
        // Closed after the worker was selected: the store checks again when it writes.
        if (closePeriod)
            m_fixture->insert("periodos", {{"empresa", 1},
                                           {"tiponom", 1},
                                           {"ayo_operacion", 2026},
                                           {"periodo", 7},
                                           {"estatus", "C"}});
        else
            m_fixture->insert("relojCfg", {{"empresa", 1}, {"autorizacaptura", 0}});
        IncidenceStore store(db());
        const auto outcome =
            store.storeAbsence(PrenominaData::context(), 2, "120 RETARDO", 0.5, {});
        QCOMPARE(outcome, closePeriod ? IncidenceStore::Outcome::PeriodClosed
                                      : IncidenceStore::Outcome::CaptureClosed);
        QVERIFY(!store.messageFor(outcome, false).isEmpty());
        QCOMPARE(store.storePayment(PrenominaData::context(), 5, "011 TIEMPO EXTRA", 1, {}),
                 outcome);
        QCOMPARE(db().scalar("SELECT count(*) FROM relojSuper").toInt(), 0);
        // Record 2 keeps its linked amount of 2 hours × 50 = 100.
        QCOMPARE(amountOf(2), 100.0);
    }

    // The trigger makes every insert into relojnom fail, so the recalculation throws inside the
    // store.
    void failedRecalculationStoresNothing()
    {
        // The correction and the recalculation are one unit of work.
        db().executeBatch("CREATE TRIGGER fail_link BEFORE INSERT ON relojnom"
                          " BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
        QVERIFY_THROWS_EXCEPTION(DbError, IncidenceStore(db()).storeAbsence(
                                              PrenominaData::context(), 1, "108 FALTA", 0.5, {}));
        QCOMPARE(db().scalar("SELECT count(*) FROM relojSuper").toInt(), 0);
        // The old amount of one day survives, so the rows the recalculation removed came back with
        // the rollback.
        QCOMPARE(amountOf(1), 400.0);
        // No transaction is left open after the exception.
        QVERIFY(!db().inTransaction());
    }

    // Row 90 belongs to employee 101 and must be untouched. Row 91 belongs to employee 100 in the
    // same period, with no clock record, and must be removed.
    void recalculationRebuildsOnlyThisEmployeesPeriod()
    {
        auto& f = *m_fixture;
        // Another employee's row and a stale row of this employee.
        f.insert("relojnom", {{"idoriginal", 90},
                              {"empresa", 1},
                              {"codigo", 101},
                              {"nu_conc", 108},
                              {"importe", 5},
                              {"periodo", 7},
                              {"tiponom", 1},
                              {"ayo_operacion", 2026}});
        f.insert("relojnom", {{"idoriginal", 91},
                              {"empresa", 1},
                              {"codigo", 100},
                              {"nu_conc", 108},
                              {"importe", 5},
                              {"periodo", 7},
                              {"tiponom", 1},
                              {"ayo_operacion", 2026}});
        PrenominaData::link(db());
        // Six rows for employee 100, one for each seeded clock record.
        QCOMPARE(db().scalar("SELECT count(*) FROM relojnom WHERE codigo=100").toInt(), 6);
        QCOMPARE(db().scalar("SELECT count(*) FROM relojnom WHERE idoriginal=91").toInt(), 0);
        QCOMPARE(db().scalar("SELECT importe FROM relojnom WHERE idoriginal=90").toDouble(), 5.0);
        // The clock's own quantities stay on the rows.
        QCOMPARE(db().scalar("SELECT horas FROM relojnom WHERE idoriginal=5").toDouble(), 3.0);
        QCOMPARE(db().scalar("SELECT factor FROM relojnom WHERE idoriginal=5").toDouble(), 200.0);
    }

private:
    Database& db() { return m_fixture->db(); }

    // Returns the default SuperRow, with all fields null, when the record has no correction.
    SuperRow superRow(qint64 id)
    {
        Recordset rs = db().query("SELECT nu_conc, diassuperv, horassuperv, observaciones,"
                                  " interpretar, yarevisosup FROM relojSuper WHERE idoriginal=?",
                                  {id});
        if (rs.eof())
            return {};
        return {rs.value(0), rs.value(1), rs.value(2), rs.value(3), rs.value(4), rs.value(5)};
    }

    double amountOf(qint64 id)
    {
        return db().scalar("SELECT sum(importe) FROM relojnom WHERE idoriginal=?", {id}).toDouble();
    }

    std::unique_ptr<Fixture> m_fixture;
};

QTEST_MAIN(TstIncidenceStore)
#include "tst_incidencestore.moc"
