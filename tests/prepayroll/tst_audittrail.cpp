/*
 * Tests the supervisor audit trail in bitacoraSupervisor, as written by IncidenceStore,
 * ConceptChange, Schedules and WeekApproval and read back through AuditTrail::weekOf and
 * HistorialCambios. Each test starts from a fresh Fixture with PrenominaData seeded, workstation
 * CAJA-3 set, and four clock records of employee 100 linked into relojnom. cleanup drops the
 * fixture, so no rows carry over between tests. The tests check that a real write adds its audit
 * rows inside the same transaction, and that refused or conflicting writes add none and leave no
 * transaction open. They also check that week approval writes all or nothing for each worker.
 */
#include "prepayroll/audittrail.h"
#include "prepayroll/conceptchange.h"
#include "prepayroll/historialcambios.h"
#include "prepayroll/incidencestore.h"
#include "prepayroll/schedules.h"
#include "prepayroll/weekapproval.h"
#include "tests/prepayroll/prepayrolldata.h"

#include <QtTest>

using namespace quor;
using namespace quor::testing;

namespace {

// One audit row as "action|day|concept|before|after|reason|supervisor|workstation".
QStringList auditRows(Database& db)
{
    QStringList rows;
    Recordset rs = db.query("SELECT accion, dia, concepto, anterior, nuevo, motivo, supervisor,"
                            " estacion, idoriginal FROM bitacoraSupervisor ORDER BY idbitacora");
    for (; !rs.eof(); rs.moveNext()) {
        QStringList fields;
        // Column 1 is the day, formatted as ISO so the expected strings stay stable; a NULL day
        // gives an empty field.
        for (int i = 0; i < 8; ++i)
            fields << (i == 1 ? rs.value(i).toDate().toString(Qt::ISODate)
                              : rs.value(i).toString());
        rows << fields.join('|');
    }
    return rows;
}

} // namespace

class TstAuditTrail : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_fixture = std::make_unique<Fixture>();
        PrenominaData::seed(*m_fixture);
        auto& f = *m_fixture;
        // Set before any store, so every audit row carries CAJA-3.
        AuditTrail::setWorkstation("CAJA-3");
        // Records 1, 2 and 5 fall in the week starting Wednesday 11/02. Record 7, on Thursday
        // 19/02, belongs to the next week.
        PrenominaData::clock(f, 1, 108, {2026, 2, 11}, 1, 0, 0, "F"); // Wednesday, days
        PrenominaData::clock(f, 2, 120, {2026, 2, 12}, 0, 2, 0);      // Thursday, hours
        PrenominaData::clock(f, 5, 11, {2026, 2, 16}, 0, 3, 200);     // Monday, overtime
        PrenominaData::clock(f, 7, 11, {2026, 2, 19}, 0, 2, 200);     // next week
        PrenominaData::link(db());
    }
    void cleanup() { m_fixture.reset(); }

    void everyStoreWritesOneAuditRow_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("conceptText");
        QTest::addColumn<bool>("absence");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("expected");
        // Before a correction, what the clock reported is what was in force.
        QTest::newRow("absence in days, clock's value before")
            << qint64(1) << "108 FALTA INJUSTIFICADA" << true << false << 0.5 << "Llegó al mediodía"
            << "Autorizó|2026-02-11|108|1|0.5|Llegó al mediodía|55|CAJA-3";
        // Record 2 is preloaded with a 9-hour correction, so the before value is 9, not the
        // clock's 2.
        QTest::newRow("absence in hours over a correction")
            << qint64(2) << "120 RETARDO" << true << true << 1.25 << ""
            << "Autorizó|2026-02-12|120|9|1.25||55|CAJA-3";
        // The text says 011 but the row records 11. Record 5 reported 3 hours, so storing 2 gives
        // before 3 and after 2.
        QTest::newRow("payment keeps the clock's concept")
            << qint64(5) << "011 TIEMPO EXTRA" << false << false << 2.0 << ""
            << "Autorizó|2026-02-16|11|3|2||55|CAJA-3";
    }
    void everyStoreWritesOneAuditRow()
    {
        QFETCH(qint64, id);
        QFETCH(QString, conceptText);
        QFETCH(bool, absence);
        QFETCH(bool, existing);
        QFETCH(double, quantity);
        QFETCH(QString, reason);
        QFETCH(QString, expected);
        // The preloaded correction is read into loaded before storing, as a screen would, so the
        // store compares against the row actually in the table.
        if (existing)
            m_fixture->insert("relojSuper", {{"idoriginal", id},
                                             {"nu_conc", 120},
                                             {"diassuperv", 0},
                                             {"horassuperv", 9},
                                             {"observaciones", "55"}});
        IncidenceStore store(db());
        store.setReason(reason);
        const CorrectionState loaded = CorrectionState::read(db(), id);
        const auto outcome =
            absence
                ? store.storeAbsence(PrenominaData::context(), id, conceptText, quantity, loaded)
                : store.storePayment(PrenominaData::context(), id, conceptText, quantity, loaded);
        QCOMPARE(outcome, IncidenceStore::Outcome::Stored);
        QCOMPARE(auditRows(db()), QStringList{expected});
        // Server time, set by the database.
        const QDateTime when = db().scalar("SELECT fecha FROM bitacoraSupervisor").toDateTime();
        // A two-minute window absorbs the difference between the test's clock and the database's.
        QVERIFY(qAbs(when.secsTo(QDateTime::currentDateTime())) < 120);
    }

    void storesThatWriteNothingAuditNothing_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("unchanged") << "unchanged";
        QTest::newRow("refused") << "refused";
        QTest::newRow("period closed") << "closed";
        QTest::newRow("capture off") << "capture";
        QTest::newRow("changed by another console") << "conflict";
    }
    void storesThatWriteNothingAuditNothing()
    {
        QFETCH(QString, situation);
        CorrectionState loaded;
        double quantity = 0.5;
        // unchanged: the table already holds 0.5 hours and 0.5 is asked for again.
        if (situation == "unchanged") {
            m_fixture->insert("relojSuper", {{"idoriginal", 2},
                                             {"nu_conc", 120},
                                             {"diassuperv", 0},
                                             {"horassuperv", 0.5},
                                             {"observaciones", "55"}});
            loaded = CorrectionState::read(db(), 2);
        } else if (situation == "refused") {
            // refused: 1000 is a quantity the store declines.
            quantity = 1000;
        } else if (situation == "closed") {
            m_fixture->insert("periodos", {{"empresa", 1},
                                           {"tiponom", 1},
                                           {"ayo_operacion", 2026},
                                           {"periodo", 7},
                                           {"estatus", "C"}});
        } else if (situation == "capture") {
            // capture off: relojCfg sets autorizacaptura to 0 for company 1.
            m_fixture->insert("relojCfg", {{"empresa", 1}, {"autorizacaptura", 0}});
        } else {
            // conflict: supervisor 56's correction sits in the table while loaded is still empty,
            // as if another console wrote after the screen loaded.
            m_fixture->insert("relojSuper", {{"idoriginal", 2},
                                             {"nu_conc", 120},
                                             {"diassuperv", 0},
                                             {"horassuperv", 1.5},
                                             {"observaciones", "56"}});
        }
        IncidenceStore store(db());
        QVERIFY(store.storeAbsence(PrenominaData::context(), 2, "120 RETARDO", quantity, loaded) !=
                IncidenceStore::Outcome::Stored);
        QCOMPARE(auditRows(db()), QStringList());
        // Each refusal must also end any transaction it opened.
        QVERIFY(!db().inTransaction());
    }

    void theAuditIsPartOfTheChangesTransaction()
    {
        // An audit that cannot be written leaves the change unwritten too.
        db().executeBatch("CREATE TRIGGER fail_audit BEFORE INSERT ON bitacoraSupervisor"
                          " BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
        // The failed audit insert surfaces as DbError, and relojSuper stays empty, so the
        // correction was rolled back with it.
        QVERIFY_THROWS_EXCEPTION(DbError, IncidenceStore(db()).storeAbsence(
                                              PrenominaData::context(), 2, "120 RETARDO", 0.5, {}));
        QCOMPARE(db().scalar("SELECT count(*) FROM relojSuper").toInt(), 0);
        // Id 0 asks ConceptChange for a new incidence. It fails the same way, and relojoriginal
        // still holds only the four records from init.
        ConceptChangeInput input = conceptInput(0, {2026, 2, 13});
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 ConceptChange(db()).save(input, "011 .- TIEMPO EXTRA ", 2));
        QCOMPARE(db().scalar("SELECT count(*) FROM relojoriginal").toInt(), 4);
    }

    void conceptChangesAndNewIncidencesAreAudited()
    {
        ConceptChange change(db());
        ConceptChangeInput existing = conceptInput(2, {2026, 2, 12});
        existing.loaded = CorrectionState::read(db(), 2);
        // Record 2 changes from RETARDO with 2 hours to concept 108. The row stores before as "120
        // 2" and after as "108 1": concept and quantity joined.
        QCOMPARE(change.save(existing, "108 .- PERMISO SIN GOCE DE SUELDO ", 0),
                 ConceptChange::Outcome::Saved);
        qint64 newId = 0;
        // newId receives the created record's id, which must match the idoriginal of the "Agregó
        // incidencia" row. That row has no before value.
        QCOMPARE(change.save(conceptInput(0, {2026, 2, 13}), "011 .- TIEMPO EXTRA ", 2.5, &newId),
                 ConceptChange::Outcome::Saved);
        QVERIFY(newId > 0);
        QCOMPARE(auditRows(db()),
                 (QStringList{"Cambió concepto|2026-02-12|108|120 2|108 1||55|CAJA-3",
                              "Agregó incidencia|2026-02-13|11||011 2.5||55|CAJA-3"}));
        QCOMPARE(
            db().scalar("SELECT idoriginal FROM bitacoraSupervisor WHERE concepto=11").toLongLong(),
            newId);
        // Nothing chosen writes nothing, and audits nothing.
        QCOMPARE(change.save(conceptInput(1, {2026, 2, 11}), "000 .- SELECCIONA UN CONCEPTO ", 0),
                 ConceptChange::Outcome::NothingChosen);
        QCOMPARE(auditRows(db()).size(), 2);
    }

    void scheduleMovesAuditEachWorkerMoved()
    {
        auto& f = *m_fixture;
        f.insert("empleados",
                 {{"empresa", 1}, {"codigo", 101}, {"nombre", "LUIS"}, {"activo", "S"}});
        f.insert("llaves", {{"empresa", 1}, {"codigo", 101}, {"supervisor", 55}, {"horario", 2}});
        // Worker 101 is seeded on schedule 2 with only the fields Schedules needs.
        Schedules schedules(db(), "1", "55");
        // Worker 100 is already on schedule 1: rewritten, but nothing to audit.
        QCOMPARE(schedules.move({"100", "101"}, 1), 2);
        // The single row has no day or concept. Before and after are the old and new schedule, 2
        // and 1, and codigo names worker 101.
        QCOMPARE(auditRows(db()), QStringList{"Cambió horario|||2|1||55|CAJA-3"});
        QCOMPARE(db().scalar("SELECT codigo FROM bitacoraSupervisor").toInt(), 101);
    }

    void historyOfAWeekIsNewestFirst()
    {
        IncidenceStore store(db());
        // Record 1 (11/02) and record 7 (19/02, next week) are stored first. Record 1's audit time
        // is then set back, so its timestamp can be checked exactly.
        QCOMPARE(store.storeAbsence(PrenominaData::context(), 1, "108 FALTA", 0.5, {}),
                 IncidenceStore::Outcome::Stored);
        QCOMPARE(store.storePayment(PrenominaData::context(), 7, "011 TIEMPO EXTRA", 1, {}),
                 IncidenceStore::Outcome::Stored); // next week
        // Older rows first in the table, by time: the list shows the newest first.
        db().execute(
            "UPDATE bitacoraSupervisor SET fecha='2026-02-12 09:00:00' WHERE idoriginal=1");
        QCOMPARE(store.storeAbsence(PrenominaData::context(), 2, "120 RETARDO", 1, {}),
                 IncidenceStore::Outcome::Stored);
        // Another worker's row of the same week stays out.
        PrenominaData::clock(*m_fixture, 8, 120, {2026, 2, 12}, 0, 2, 0);
        // Record 8 is moved to worker 101 and audited directly through AuditTrail::record on the
        // same day, so weekOf must filter by employee.
        db().execute("UPDATE relojoriginal SET codigo=101 WHERE idoriginal=8");
        AuditEntry other;
        other.empresa = "1";
        other.employeeCode = "101";
        other.day = {2026, 2, 12};
        other.action = AuditTrail::authorised();
        AuditTrail::record(db(), other);

        // The week of 11/02 for worker 100 holds records 1 and 2. Newest first puts record 2, day
        // 12/02, at index 0.
        const QList<AuditRecord> week = AuditTrail::weekOf(db(), "1", "100", {2026, 2, 11});
        QCOMPARE(week.size(), 2);
        QCOMPARE(week[0].day, QDate(2026, 2, 12));
        QCOMPARE(week[1].day, QDate(2026, 2, 11));
        const QList<QStringList> rows = HistorialCambios::rowsOf(week);
        // Each formatted row reads: timestamp, supervisor, workstation, day, action, concept,
        // before, after, reason, with dates written as dd/MM/yyyy.
        QCOMPARE(rows[1].mid(0, 9), (QStringList{"12/02/2026 09:00:00", "55", "CAJA-3",
                                                 "11/02/2026", "Autorizó", "108", "1", "0.5", ""}));
        QCOMPARE(rows[0].value(3), QStringLiteral("12/02/2026"));
        // The week starting 18/02 holds only record 7's payment.
        QCOMPARE(AuditTrail::weekOf(db(), "1", "100", {2026, 2, 18}).size(), 1);
    }

    void reasonIsWantedOnlyBelowTheClock_data()
    {
        QTest::addColumn<double>("authorised");
        QTest::addColumn<double>("reported");
        QTest::addColumn<double>("stored");
        QTest::addColumn<bool>("wanted");
        // By these rows, a reason is wanted only when the authorised value is below the clock's
        // and differs from what is stored. For example, 1 against 2 with 2 stored asks for a
        // reason, while 1 with 1 stored does not.
        QTest::newRow("lower than the clock") << 1.0 << 2.0 << 2.0 << true;
        QTest::newRow("as the clock") << 2.0 << 2.0 << 0.0 << false;
        QTest::newRow("more than the clock") << 3.0 << 2.0 << 2.0 << false;
        QTest::newRow("lower, but already stored") << 1.0 << 2.0 << 1.0 << false;
        // Zero against 0.5 counts as lower.
        QTest::newRow("zero") << 0.0 << 0.5 << 0.5 << true;
    }
    void reasonIsWantedOnlyBelowTheClock()
    {
        QFETCH(double, authorised);
        QFETCH(double, reported);
        QFETCH(double, stored);
        QFETCH(bool, wanted);
        QCOMPARE(AuditTrail::reasonWanted(authorised, reported, stored), wanted);
    }

    void approvingAWeekAuthorisesWhatIsNotYetAuthorised()
    {
        // Thursday already carries the supervisor's correction: it stays as it is.
        m_fixture->insert("relojSuper", {{"idoriginal", 2},
                                         {"nu_conc", 120},
                                         {"diassuperv", 0},
                                         {"horassuperv", 0.5},
                                         {"observaciones", "55"}});
        // One recalculation for the week: count the rows the link rebuilds.
        db().executeBatch("CREATE TABLE links (n INTEGER);"
                          "CREATE TRIGGER count_link AFTER DELETE ON relojnom"
                          " WHEN old.idoriginal=1 BEGIN INSERT INTO links VALUES (1); END");
        // Records 1 (1 day) and 5 (3 hours) have no correction, so both are authorised at the
        // clock's values. Record 2 keeps its 0.5, and record 7 lies outside the week.
        const ApprovalResult result =
            WeekApproval(db()).approve(PrenominaData::context(), {2026, 2, 11});
        QCOMPARE(result.kind, ApprovalResult::Kind::Authorised);
        QCOMPARE(result.fields, 2);
        QCOMPARE(db().scalar("SELECT diassuperv FROM relojSuper WHERE idoriginal=1").toDouble(),
                 1.0);
        QCOMPARE(db().scalar("SELECT horassuperv FROM relojSuper WHERE idoriginal=5").toDouble(),
                 3.0);
        QCOMPARE(db().scalar("SELECT horassuperv FROM relojSuper WHERE idoriginal=2").toDouble(),
                 0.5);
        QCOMPARE(db().scalar("SELECT count(*) FROM relojSuper WHERE idoriginal=7").toInt(), 0);
        // The trigger fires when the link deletes relojnom row 1. A count of one means the link
        // ran once for the whole week, not once per field.
        QCOMPARE(db().scalar("SELECT count(*) FROM links").toInt(), 1);
        // Authorising writes before and after equal to the clock's value.
        QCOMPARE(auditRows(db()), (QStringList{"Autorizó|2026-02-11|108|1|1||55|CAJA-3",
                                               "Autorizó|2026-02-16|11|3|3||55|CAJA-3"}));
        // Again: nothing left, nothing written.
        QCOMPARE(WeekApproval(db()).approve(PrenominaData::context(), {2026, 2, 11}).kind,
                 ApprovalResult::Kind::Nothing);
        QCOMPARE(auditRows(db()).size(), 2);
    }

    void approvingAWeekThatMayNotBeWrittenTouchesNothing_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<int>("kind");
        QTest::newRow("period closed") << "closed" << int(ApprovalResult::Kind::Skipped);
        QTest::newRow("capture off") << "capture" << int(ApprovalResult::Kind::Skipped);
        QTest::newRow("changed by another console")
            << "conflict" << int(ApprovalResult::Kind::Skipped);
        QTest::newRow("quantity that cannot be stored")
            << "huge" << int(ApprovalResult::Kind::Failed);
    }
    void approvingAWeekThatMayNotBeWrittenTouchesNothing()
    {
        QFETCH(QString, situation);
        QFETCH(int, kind);
        // huge puts 30 hours on record 5, a value that cannot be stored; that case reports Failed
        // rather than Skipped.
        if (situation == "closed")
            m_fixture->insert("periodos", {{"empresa", 1},
                                           {"tiponom", 1},
                                           {"ayo_operacion", 2026},
                                           {"periodo", 7},
                                           {"estatus", "C"}});
        else if (situation == "capture")
            m_fixture->insert("relojCfg", {{"empresa", 1}, {"autorizacaptura", 0}});
        else if (situation == "huge")
            db().execute("UPDATE relojnom SET horas=30 WHERE idoriginal=5");
        // The other console's correction arrives between the load and the write of the last
        // field: the fields written before it are undone with it.
        if (situation == "conflict")
            db().executeBatch("CREATE TRIGGER other_console AFTER INSERT ON bitacoraSupervisor"
                              " WHEN new.idoriginal=2 BEGIN INSERT INTO relojSuper"
                              " (idoriginal, nu_conc, horassuperv, observaciones)"
                              " VALUES (5, 0, 1, '56'); END");
        // In the conflict case, the trigger fires on record 2's audit insert and adds supervisor
        // 56's correction for record 5. Record 5's write then finds a change, and records 1 and 2
        // are rolled back along with the trigger's own row.
        const ApprovalResult result =
            WeekApproval(db()).approve(PrenominaData::context(), {2026, 2, 11});
        QCOMPARE(int(result.kind), kind);
        // Every refusal carries a reason and reports zero fields written.
        QVERIFY(!result.reason.isEmpty());
        QCOMPARE(result.fields, 0);
        QCOMPARE(db().scalar("SELECT count(*) FROM relojSuper").toInt(), 0);
        QCOMPARE(auditRows(db()), QStringList());
        QVERIFY(!db().inTransaction());
    }

    void approvingSeveralWorkersCountsAndCancels()
    {
        auto& f = *m_fixture;
        f.insert("relojoriginal", {{"idoriginal", 20},
                                   {"empresa", 1},
                                   {"codigo", 101},
                                   {"marca", "RL"},
                                   {"Nu_conc", 120},
                                   {"fecha", QDate(2026, 2, 12)},
                                   {"dias", 0},
                                   {"horas", 1},
                                   {"factor", 100},
                                   {"periodo", 7},
                                   {"TipoNom", 1},
                                   {"ayo_operacion", 2026}});
        // Worker 101 gets one record, 20, and the link is run for 101 only.
        db().call("EnlacerelojTiempoExtraXTrabajador", {1, 7, 1, 2026, 101, 1, 120, 120});
        // Worker 102 has nothing this week.
        QList<int> calls;
        // The callback sees done counts 0 to 3 for three workers and continues while total is 3.
        // Worker 100 gives 3 fields (records 1, 2 and 5) and 101 gives one, hence 4; worker 102
        // has nothing.
        const ApprovalSummary summary =
            WeekApproval(db()).approveMany(PrenominaData::context(), {2026, 2, 11},
                                           {"100", "101", "102"}, [&](int done, int total) {
                                               calls << done;
                                               return total == 3;
                                           });
        QCOMPARE(calls, (QList<int>{0, 1, 2, 3}));
        QCOMPARE(summary.authorised, 2);
        QCOMPARE(summary.fields, 4);
        QCOMPARE(summary.nothing, 1);
        QCOMPARE(summary.skipped + summary.failed, 0);
        QVERIFY(summary.text().contains("Autorizados: 2 trabajadores (4 campos)"));

        // Cancelled before the second worker: the first one stays authorised, no other.
        db().execute("DELETE FROM relojSuper");
        db().execute("DELETE FROM bitacoraSupervisor");
        int asked = 0;
        // The callback answers true on its first call and false on its second, so the run stops
        // after worker 100.
        const ApprovalSummary cancelled =
            WeekApproval(db()).approveMany(PrenominaData::context(), {2026, 2, 11}, {"100", "101"},
                                           [&](int, int) { return ++asked < 2; });
        QVERIFY(cancelled.cancelled);
        QCOMPARE(cancelled.authorised, 1);
        QVERIFY(cancelled.text().contains("canceló"));
        QCOMPARE(db().scalar("SELECT count(*) FROM relojSuper WHERE idoriginal=20").toInt(), 0);

        // A closed period is counted as skipped, with the worker named.
        db().execute("DELETE FROM relojSuper");
        m_fixture->insert("periodos", {{"empresa", 1},
                                       {"tiponom", 1},
                                       {"ayo_operacion", 2026},
                                       {"periodo", 7},
                                       {"estatus", "C"}});
        // No callback is passed. Each closed-period skip adds a note prefixed with the worker
        // code; 101's note is at index 1.
        const ApprovalSummary closed =
            WeekApproval(db()).approveMany(PrenominaData::context(), {2026, 2, 11}, {"100", "101"});
        QCOMPARE(closed.skipped, 2);
        QVERIFY(closed.notes.value(1).startsWith("101: "));
        QCOMPARE(db().scalar("SELECT count(*) FROM relojSuper").toInt(), 0);
    }

private:
    Database& db() { return m_fixture->db(); }
    // Builds the input for editing or adding an incidence on day. A nonzero id edits that clock
    // record and sets lDescuento; zero adds a new record. The current concept is always 120
    // RETARDO, and the remaining fields mirror PrenominaData::context.
    ConceptChangeInput conceptInput(qint64 id, const QDate& day) const
    {
        ConceptChangeInput input;
        input.nId = id;
        input.lDescuento = id != 0 ? true : false;
        input.dFchr = day;
        input.cConr = "120 RETARDO";
        input.SuperV = "55";
        input.empre = "1";
        input.codigo = "100";
        input.payrollType = "1";
        input.operationYear = 2026;
        input.periodText = "  7";
        input.periodStart = PrenominaData::periodStart();
        input.periodClose = PrenominaData::periodClose();
        return input;
    }
    // Recreated in init, so each test starts with fresh tables.
    std::unique_ptr<Fixture> m_fixture;
};

QTEST_GUILESS_MAIN(TstAuditTrail)
#include "tst_audittrail.moc"
