#include "data/procedurebodies.h"
#include "prepayroll/incidencestore.h"
#include "prepayroll/weekloader.h"
#include "tests/prepayroll/prepayrolldata.h"

#include <QtTest>

using namespace quor;
using namespace quor::testing;

namespace {

struct SuperRow
{
    QVariant nuConc, dias, horas, observaciones, interpretar, revisado;
};

} // namespace

class TstIncidenceStore : public QObject
{
    Q_OBJECT
private slots:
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
        PrenominaData::link(db());
    }
    void cleanup() { m_fixture.reset(); }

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
            << qint64(1) << "108 FALTA INJUSTIFICADA" << 2.0 << true << 2.0 << 0.0 << 108 << 800.0;
        QTest::newRow("133 days rounded to cents")
            << qint64(3) << "133 PERMISO CON GOCE" << 1.256 << false << 1.26 << 0.0 << 133 << 504.0;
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
        if (existing) {
            m_fixture->insert("relojSuper", {{"idoriginal", id},
                                             {"nu_conc", nuConc},
                                             {"interpretar", "N"},
                                             {"diassuperv", 9},
                                             {"horassuperv", 9},
                                             {"observaciones", "antes"}});
        }
        IncidenceStore store(db());
        QCOMPARE(store.storeAbsence(PrenominaData::context(), id, conceptText, quantity),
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
            << qint64(6) << "030 DIAS DE PREMIO" << 2.0 << true << 2.0 << 2.0 << 800.0;
        QTest::newRow("011 hours only")
            << qint64(5) << "011 TIEMPO EXTRA" << 2.5 << false << 0.0 << 2.5 << 250.0;
        QTest::newRow("011 hours, two decimals")
            << qint64(5) << "011 TIEMPO EXTRA" << 1.005 << true << 0.0 << 1.0 << 100.0;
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
        QCOMPARE(
            IncidenceStore(db()).storePayment(PrenominaData::context(), id, conceptText, quantity),
            IncidenceStore::Outcome::Stored);
        const SuperRow row = superRow(id);
        QCOMPARE(row.nuConc.toInt(), 0); // the clock's concept stays in force
        QCOMPARE(row.dias.toDouble(), days);
        QCOMPARE(row.horas.toDouble(), hours);
        QCOMPARE(row.observaciones.toString(), QStringLiteral("55"));
        QCOMPARE(amountOf(id), amount);
    }

    void noClockRecordStoresNothing()
    {
        QCOMPARE(IncidenceStore(db()).storeAbsence(PrenominaData::context(), 0, " ", 3),
                 IncidenceStore::Outcome::NoRecord);
        QCOMPARE(IncidenceStore(db()).storePayment(PrenominaData::context(), 0, " ", 3),
                 IncidenceStore::Outcome::NoRecord);
        QCOMPARE(db().scalar("SELECT count(*) FROM relojSuper").toInt(), 0);
    }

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
        const qint64 id = absence ? (conceptText.startsWith("108") ? 1 : 2) : 5;
        m_fixture->insert("relojSuper", {{"idoriginal", id},
                                         {"nu_conc", 0},
                                         {"diassuperv", 0},
                                         {"horassuperv", 1},
                                         {"observaciones", "antes"}});
        const double before = amountOf(id);
        IncidenceStore store(db());
        const auto outcome =
            absence ? store.storeAbsence(PrenominaData::context(), id, conceptText, quantity)
                    : store.storePayment(PrenominaData::context(), id, conceptText, quantity);
        QCOMPARE(outcome, IncidenceStore::Outcome::Refused);
        const SuperRow row = superRow(id);
        QCOMPARE(row.horas.toDouble(), 1.0);
        QCOMPARE(row.observaciones.toString(), QStringLiteral("antes"));
        QCOMPARE(amountOf(id), before);
        QVERIFY(IncidenceStore::storedForm(999.99, "999.99").has_value());
        QCOMPARE(*IncidenceStore::storedForm(999.99, "999.99"), 999.99);
    }

    void failedRecalculationStoresNothing()
    {
        // The correction and the recalculation are one unit of work.
        db().executeBatch("CREATE TRIGGER fail_link BEFORE INSERT ON relojnom"
                          " BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
        QVERIFY_THROWS_EXCEPTION(DbError, IncidenceStore(db()).storeAbsence(
                                              PrenominaData::context(), 1, "108 FALTA", 2));
        QCOMPARE(db().scalar("SELECT count(*) FROM relojSuper").toInt(), 0);
        QCOMPARE(amountOf(1), 400.0);
        QVERIFY(!db().inTransaction());
    }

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
        QCOMPARE(db().scalar("SELECT count(*) FROM relojnom WHERE codigo=100").toInt(), 6);
        QCOMPARE(db().scalar("SELECT count(*) FROM relojnom WHERE idoriginal=91").toInt(), 0);
        QCOMPARE(db().scalar("SELECT importe FROM relojnom WHERE idoriginal=90").toDouble(), 5.0);
        // The clock's own quantities stay on the rows.
        QCOMPARE(db().scalar("SELECT horas FROM relojnom WHERE idoriginal=5").toDouble(), 3.0);
        QCOMPARE(db().scalar("SELECT factor FROM relojnom WHERE idoriginal=5").toDouble(), 200.0);
    }

private:
    Database& db() { return m_fixture->db(); }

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
