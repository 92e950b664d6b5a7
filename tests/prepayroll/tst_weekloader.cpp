/*
 * Checks how WeekLoader turns the seeded period and clock records into a seven-day WeekView: day
 * labels, previous and next links, and one absence and one payment cell per day, each with its
 * concept name, reported and authorised quantities and amount. init gives every test a fresh
 * Fixture seeded by PrenominaData, and cleanup drops it, so records a test adds through
 * PrenominaData::clock or by inserting into relojSuper or relojnom never reach the next test.
 * Tests that add clock records call PrenominaData::link before loading. They then call load with a
 * context and the week's first day, and read the cells by day index 0 to 6.
 */
#include "prepayroll/weekloader.h"
#include "tests/prepayroll/prepayrolldata.h"

#include <QtTest>

using namespace quor;
using namespace quor::testing;

class TstWeekLoader : public QObject
{
    Q_OBJECT
private slots:
    // A new fixture per test keeps the rows one test inserts out of every other test.
    void init()
    {
        m_fixture = std::make_unique<Fixture>();
        // Seeding runs before each test, so every test starts from the same base data.
        PrenominaData::seed(*m_fixture);
    }
    void cleanup() { m_fixture.reset(); }

    void dayLabelsFollowTheDates()
    {
        // The period starts on a Wednesday: the rows run Wednesday to Tuesday.
        const WeekView view = WeekLoader(db()).load(PrenominaData::context(), {2026, 2, 11});
        // Index 0 is the first day passed to load. Each label is the two-digit day of the month,
        // ".- " and the weekday name.
        const QStringList expected = {"11.- Miércoles", "12.- Jueves",  "13.- Viernes",
                                      "14.- Sábado",    "15.- Domingo", "16.- Lunes",
                                      "17.- Martes"};
        for (int k = 0; k < 7; ++k)
            QCOMPARE(view.dayLabels[k], expected[k]);
        // dayLabel is static and pads the day: 2 March gives "02.- Lunes".
        QCOMPARE(WeekLoader::dayLabel({2026, 3, 2}), QStringLiteral("02.- Lunes"));
    }

    void links_data()
    {
        QTest::addColumn<QDate>("firstDay");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<bool>("next");
        // A week starting on or before the period's first day gets no previous link. A week that
        // reaches or passes the close gets no next link. The 4th still gets a next link.
        QTest::newRow("first week") << QDate(2026, 2, 11) << false << true;
        QTest::newRow("last week ends on the close") << QDate(2026, 2, 18) << true << false;
        QTest::newRow("week passing the close") << QDate(2026, 2, 20) << true << false;
        QTest::newRow("week before the start") << QDate(2026, 2, 4) << false << true;
    }
    void links()
    {
        QFETCH(QDate, firstDay);
        QFETCH(bool, previous);
        QFETCH(bool, next);
        const WeekView view = WeekLoader(db()).load(PrenominaData::context(), firstDay);
        QCOMPARE(view.showPrevious, previous);
        QCOMPARE(view.showNext, next);
    }

    void emptyWeekIsCleared()
    {
        // No clock record falls in this week in the base data, so every cell comes back in its
        // cleared state.
        const WeekView view = WeekLoader(db()).load(PrenominaData::context(), {2026, 2, 11});
        for (int k = 0; k < 7; ++k) {
            for (const IncidenceCell& cell : {view.absences[k], view.payments[k]}) {
                QCOMPARE(cell.id, 0);
                // A cleared cell's name is a single space, not an empty string.
                QCOMPARE(cell.conceptName, QStringLiteral(" "));
                QCOMPARE(cell.reported, 0.0);
                QCOMPARE(cell.authorised, 0.0);
                QCOMPARE(cell.amount, 0.0);
            }
        }
    }

    void incidencesByClassAndKind()
    {
        auto& f = *m_fixture;
        // As the expected amounts show, the arguments after the date are days, hours, a percentage
        // factor and an optional type letter. The day index is the date minus the 11th: 11 becomes
        // 0, 14 becomes 3 and 17 becomes 6.
        PrenominaData::clock(f, 1, 108, {2026, 2, 11}, 1, 8, 0, "F");
        PrenominaData::clock(f, 2, 120, {2026, 2, 12}, 0, 1.5, 0);
        PrenominaData::clock(f, 3, 11, {2026, 2, 13}, 0, 3, 200);
        PrenominaData::clock(f, 4, 9, {2026, 2, 15}, 1, 0, 25);
        PrenominaData::clock(f, 5, 133, {2026, 2, 16}, 1, 0, 0, "A");
        PrenominaData::clock(f, 6, 108, {2026, 2, 17}, 1, 0, 0, "T");
        PrenominaData::clock(f, 7, 150, {2026, 2, 14}, 0, 2, 0);  // concept without a name
        // The 18th is the first day of the following week, so this record must not appear in any
        // cell.
        PrenominaData::clock(f, 8, 11, {2026, 2, 18}, 0, 5, 200); // next week
        PrenominaData::link(db());

        const WeekView view = WeekLoader(db()).load(PrenominaData::context(), {2026, 2, 11});
        QCOMPARE(view.absences[0].id, 1);
        // Concept 108 gets a different name for type "F" here than for type "T" on day 6.
        QCOMPARE(view.absences[0].conceptName, QStringLiteral("108 FALTA INJUSTIFICADA"));
        QCOMPARE(view.absences[0].reported, 1.0); // days
        QCOMPARE(view.absences[0].authorised, 1.0);
        // Amounts are based on a daily wage of 400 and an hourly rate of 400 / 8 = 50.
        QCOMPARE(view.absences[0].amount, 400.0); // one daily wage
        QCOMPARE(view.absences[1].conceptName, QStringLiteral("120 RETARDO"));
        QCOMPARE(view.absences[1].reported, 1.5); // hours
        QCOMPARE(view.absences[1].amount, 75.0);  // 1.5 x 400 / 8
        // Payment concept numbers are right-aligned to three characters, so 11 becomes " 11" and 9
        // becomes "  9".
        QCOMPARE(view.payments[2].conceptName, QStringLiteral(" 11 TIEMPO EXTRA"));
        QCOMPARE(view.payments[2].reported, 3.0);
        QCOMPARE(view.payments[2].amount, 300.0); // 3 x 50 x 200 %
        QCOMPARE(view.payments[4].conceptName, QStringLiteral("  9 PRIMA DOMINICAL"));
        QCOMPARE(view.payments[4].reported, 1.0); // days
        QCOMPARE(view.payments[4].amount, 100.0); // 400 x 25 %
        QCOMPARE(view.absences[5].conceptName, QStringLiteral("133 PERMISO CON GOCE"));
        QCOMPARE(view.absences[6].conceptName, QStringLiteral("108 DESCUENTO PARO TECNICO"));
        // A concept with no name still fills the cell. It shows the number followed by a fixed
        // text.
        QCOMPARE(view.absences[3].conceptName, QStringLiteral("150 No existe el concepto"));
        QCOMPARE(view.absences[3].reported, 2.0);
        // Days that have only an absence keep an empty payment cell, and day 2 has only a payment.
        for (int k : {0, 1, 3, 5, 6})
            QCOMPARE(view.payments[k].id, 0);
        QCOMPARE(view.absences[2].id, 0);
    }

    void correctionsAndSuggestMode_data()
    {
        QTest::addColumn<bool>("suggest");
        QTest::newRow("suggest on") << true;
        QTest::newRow("suggest off") << false;
    }
    void correctionsAndSuggestMode()
    {
        QFETCH(bool, suggest);
        auto& f = *m_fixture;
        PrenominaData::clock(f, 1, 120, {2026, 2, 11}, 0, 2, 0);
        PrenominaData::clock(f, 2, 11, {2026, 2, 11}, 0, 4, 200);
        // A relojSuper row is tied to the clock record through idoriginal and carries the
        // supervisor's corrected quantities.
        f.insert("relojSuper", {{"idoriginal", 1},
                                {"nu_conc", 120},
                                {"diassuperv", 0},
                                {"horassuperv", 0.5},
                                {"observaciones", "55"}});
        f.insert("relojSuper", {{"idoriginal", 2},
                                {"nu_conc", 0},
                                {"diassuperv", 0},
                                {"horassuperv", 2.5},
                                {"observaciones", "55"}});
        PrenominaData::link(db());
        const WeekView view = WeekLoader(db()).load(PrenominaData::context(suggest), {2026, 2, 11});
        // The absence shows the clock's hours as reported; the hour payment its corrected ones.
        QCOMPARE(view.absences[0].reported, 2.0);
        QCOMPARE(view.payments[0].reported, 2.5);
        // With suggestions off, the authorised column stays 0. The amounts below still use the
        // corrected quantity either way.
        QCOMPARE(view.absences[0].authorised, suggest ? 0.5 : 0.0);
        QCOMPARE(view.payments[0].authorised, suggest ? 2.5 : 0.0);
        QCOMPARE(view.absences[0].amount, 25.0);  // 0.5 x 50
        QCOMPARE(view.payments[0].amount, 250.0); // 2.5 x 50 x 200 %
        // Concept 0 keeps the clock's concept.
        QCOMPARE(view.payments[0].conceptName, QStringLiteral(" 11 TIEMPO EXTRA"));
    }

    void supervisorConceptWins()
    {
        auto& f = *m_fixture;
        PrenominaData::clock(f, 1, 120, {2026, 2, 12}, 0, 2, 0);
        // The correction replaces the clock's concept 120. With type "P" it is shown as concept
        // 108 and measured in days.
        f.insert("relojSuper", {{"idoriginal", 1},
                                {"nu_conc", 108},
                                {"tipo", "P"},
                                {"diassuperv", 1},
                                {"horassuperv", 0}});
        PrenominaData::link(db());
        const WeekView view = WeekLoader(db()).load(PrenominaData::context(), {2026, 2, 11});
        QCOMPARE(view.absences[1].conceptName, QStringLiteral("108 PERMISO SIN GOCE DE SUELDO"));
        // The clock gave 2 hours and 0 days. The cell now counts days, so it reports 0.
        QCOMPARE(view.absences[1].reported, 0.0); // the clock's days of the record
        QCOMPARE(view.absences[1].authorised, 1.0);
        // One authorised day is one daily wage: 1 x 400.
        QCOMPARE(view.absences[1].amount, 400.0);
    }

    void twoIncidencesOfOneClassOnOneDay()
    {
        auto& f = *m_fixture;
        // Records 1 and 2 are both absences on the 13th, and record 3 is a payment on that same
        // day.
        PrenominaData::clock(f, 1, 108, {2026, 2, 13}, 1, 0, 0, "F");
        PrenominaData::clock(f, 2, 120, {2026, 2, 13}, 0, 1, 0);
        PrenominaData::clock(f, 3, 11, {2026, 2, 13}, 0, 2, 200);
        PrenominaData::link(db());
        const WeekView view = WeekLoader(db()).load(PrenominaData::context(), {2026, 2, 11});
        // The later record is the one shown and edited; the payment of the day is apart.
        QCOMPARE(view.absences[2].id, 2);
        QCOMPARE(view.absences[2].conceptName, QStringLiteral("120 RETARDO"));
        QCOMPARE(view.payments[2].id, 3);
    }

    void otherRowsAreNotShown()
    {
        auto& f = *m_fixture;
        // The clock record passes an extra "ER" argument, and the relojnom row inserted below has
        // marca "RL". Neither may fill Wednesday's absence.
        PrenominaData::clock(f, 1, 108, {2026, 2, 11}, 1, 0, 0, "F", "ER");
        PrenominaData::link(db());
        f.insert("relojnom", {{"idoriginal", 50},
                              {"empresa", 1},
                              {"codigo", 101},
                              {"marca", "RL"},
                              {"nu_conc", 108},
                              {"fecha", QDate(2026, 2, 11)},
                              {"dias", 1},
                              {"periodo", 7},
                              {"tiponom", 1},
                              {"ayo_operacion", 2026}});
        const WeekView view = WeekLoader(db()).load(PrenominaData::context(), {2026, 2, 11});
        QCOMPARE(view.absences[0].id, 0);
    }

private:
    // This is only valid between init and cleanup, while m_fixture exists.
    Database& db() { return m_fixture->db(); }
    std::unique_ptr<Fixture> m_fixture;
};

QTEST_MAIN(TstWeekLoader)
#include "tst_weekloader.moc"
