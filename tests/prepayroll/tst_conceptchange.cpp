/*
 * Qt test suite for ConceptChange, which changes or adds the concept a supervisor sets for one
 * employee's day, and for the CambiaConcepto dialog built on it. Each test starts from a fresh
 * seeded fixture holding one clock record, id 7, with concept 120 on 12 Feb 2026. Tests call save
 * with an input from the input helper and check the returned Outcome and the rows in
 * relojoriginal, relojSuper and relojCfg. Dialog tests keep a RecordingMessageService alive so
 * they can check the boxes the dialog shows. Some tests also use a second connection to act as
 * another console.
 */
#include "framework/messageservice.h"
#include "prepayroll/cambiaconcepto.h"
#include "prepayroll/conceptchange.h"
#include "prepayroll/numberedit.h"
#include "tests/prepayroll/prepayrolldata.h"

#include <QComboBox>
#include <QLabel>
#include <QtTest>
#include <thread>

using namespace quor;
using namespace quor::testing;

class TstConceptChange : public QObject
{
    Q_OBJECT
private slots:
    // A fresh fixture for each test, with record 7: concept 120, 0 days, 2 hours, factor 0, dated
    // 12 Feb. Several checks depend on it: relojoriginal starts with one row, and a new record
    // gets id 8.
    void init()
    {
        m_fixture = std::make_unique<Fixture>();
        PrenominaData::seed(*m_fixture);
        PrenominaData::clock(*m_fixture, 7, 120, {2026, 2, 12}, 0, 2, 0);
    }
    // Dropping the fixture means no rows or connections carry over into the next test.
    void cleanup() { m_fixture.reset(); }

    // Exact text matters here, including trailing and doubled blanks, because save later accepts
    // only items that match the list.
    void conceptLists()
    {
        // The absence list starts with the nine fixed absenceConcepts items and then adds the two
        // 133 items, for eleven in all.
        const QStringList absences = ConceptChange(db()).conceptItems(true, "1");
        QCOMPARE(absences.mid(0, 9), ConceptChange::absenceConcepts());
        QCOMPARE(absences.size(), 11);
        QCOMPARE(absences.at(1), QStringLiteral("108 .- FALTA INJUSTIFICADA "));
        QCOMPARE(absences.at(7), QStringLiteral("111.- INCAPACIDAD POR RT"));
        QCOMPARE(absences.at(8), QStringLiteral("120 .-RETARDO/SALIDA ANTES "));
        QCOMPARE(absences.at(9), QStringLiteral("133A.- PERMISO CON GOCE"));
        QCOMPARE(absences.at(10), QStringLiteral("133B.- COMISION SINDICAL"));
        // The payment list is the placeholder plus the three payment concepts 009, 010 and 011.
        const QStringList payments = ConceptChange(db()).conceptItems(false, "1");
        QCOMPARE(payments,
                 (QStringList{"000 .- SELECCIONA UN CONCEPTO ", "009 .- PRIMA DOMINICAL ",
                              "010 .- LABORES EN DIA DE DESCANSO ", "011 .- TIEMPO EXTRA "}));
    }

    // The quantity caption follows the concept code in cConr: 120 gives hours, shown with two
    // decimals ("2.5" becomes "2.50"). 108 gives days, and "1" is shown as it was typed.
    void header()
    {
        ConceptChangeInput in = input(7, true);
        in.cConr = "120 RETARDO";
        in.nDias = "2.5";
        ConceptChangeHeader h = ConceptChange::header(in);
        QCOMPARE(h.cConcepto, QStringLiteral("120 RETARDO"));
        QCOMPARE(h.dFecha, QStringLiteral("Fecha de la incidencia : 12/02/2026"));
        QCOMPARE(h.oDias, QStringLiteral(" Horas :   2.50"));
        QCOMPARE(h.dFechacambio, QStringLiteral("Fecha de la incidencia : 12/02/2026"));
        in.cConr = "108 FALTA";
        in.nDias = "1";
        QCOMPARE(ConceptChange::header(in).oDias, QStringLiteral(" Días :   1"));
        // With nId 0 there is no clock record. The concept label then reads that the clock
        // reported nothing, and the date and quantity labels are a single blank. The change-date
        // label still shows the input's date.
        in.nId = 0;
        h = ConceptChange::header(in);
        QCOMPARE(h.cConcepto, QStringLiteral("El reloj no reporto ninguna incidencia"));
        QCOMPARE(h.dFecha, QStringLiteral(" "));
        QCOMPARE(h.oDias, QStringLiteral(" "));
        QCOMPARE(h.dFechacambio, QStringLiteral("Fecha de la incidencia : 12/02/2026"));
    }

    // Day concepts 108 to 111 fix the field at one day and lock it. Concept 9 hides it but still
    // carries 1. The hours concepts open it at 0.
    void hoursFieldAndSubKinds()
    {
        for (int code : {108, 109, 110, 111}) {
            const HoursFieldState s = ConceptChange::hoursFieldFor(code);
            QCOMPARE(s.caption, QStringLiteral("Días :"));
            QCOMPARE(s.value, 1.0);
            QVERIFY(!s.enabled && s.visible);
        }
        const HoursFieldState nine = ConceptChange::hoursFieldFor(9);
        QCOMPARE(nine.caption, QStringLiteral("Pagar prima dominical"));
        QVERIFY(!nine.enabled && !nine.visible);
        QCOMPARE(nine.value, 1.0);
        for (int code : {133, 120, 10, 11}) {
            const HoursFieldState s = ConceptChange::hoursFieldFor(code);
            QCOMPARE(s.caption, QStringLiteral("Horas :"));
            QCOMPARE(s.value, 0.0);
            QVERIFY(s.enabled && s.visible);
        }
        // subKind reads the letter that follows the code: the four 108 items give F, P, S and T,
        // and "133B" gives B. Item 5 has no letter, so the result is an empty string.
        const QStringList items = ConceptChange::absenceConcepts();
        QCOMPARE(ConceptChange::subKind(items[1]), QStringLiteral("F"));
        QCOMPARE(ConceptChange::subKind(items[2]), QStringLiteral("P"));
        QCOMPARE(ConceptChange::subKind(items[3]), QStringLiteral("S"));
        QCOMPARE(ConceptChange::subKind(items[4]), QStringLiteral("T"));
        QCOMPARE(ConceptChange::subKind("133B.- COMISION SINDICAL"), QStringLiteral("B"));
        QCOMPARE(ConceptChange::subKind(items[5]), QString());
    }

    // Columns: the list item, the hours typed, and the expected nu_conc, tipo, diassuperv and
    // horassuperv of the correction.
    void savesOnADayWithClockRecord_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<double>("hours");
        QTest::addColumn<int>("nuConc");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<double>("days");
        QTest::addColumn<double>("storedHours");
        // A day concept stores one day and no hours, whatever was typed: the 5 hours are dropped.
        QTest::newRow("108 F") << "108 .- FALTA INJUSTIFICADA " << 5.0 << 108 << "F" << 1.0 << 0.0;
        QTest::newRow("108 P") << "108 .- PERMISO SIN GOCE DE SUELDO " << 1.0 << 108 << "P" << 1.0
                               << 0.0;
        QTest::newRow("108 S") << "108 .- SUSPENSION DISCIPLINARIA " << 1.0 << 108 << "S" << 1.0
                               << 0.0;
        // The paro tecnico item is stored with the sub-kind T.
        QTest::newRow("108 D as T")
            << "108 .- DESCUENTO PARO TECNICO " << 1.0 << 108 << "T" << 1.0 << 0.0;
        QTest::newRow("109") << "109.- INC. ENFERMEDAD GRAL " << 1.0 << 109 << "" << 1.0 << 0.0;
        QTest::newRow("110") << "110.- INC. POR MATERNIDAD " << 1.0 << 110 << "" << 1.0 << 0.0;
        QTest::newRow("111") << "111.- INCAPACIDAD POR RT" << 1.0 << 111 << "" << 1.0 << 0.0;
        // 133B is stored as one day, and its 4 hours are dropped.
        QTest::newRow("133 B") << "133B.- COMISION SINDICAL" << 4.0 << 133 << "B" << 1.0 << 0.0;
        // Hours concepts store the typed hours and 0 days.
        QTest::newRow("120 hours")
            << "120 .-RETARDO/SALIDA ANTES " << 2.5 << 120 << "" << 0.0 << 2.5;
        // The Sunday premium counts one day, as when it is added on an empty day.
        QTest::newRow("9 one day") << "009 .- PRIMA DOMINICAL " << 1.0 << 9 << "" << 1.0 << 1.0;
        QTest::newRow("10 hours") << "010 .- LABORES EN DIA DE DESCANSO " << 8.0 << 10 << "" << 0.0
                                  << 8.0;
        QTest::newRow("11 hours") << "011 .- TIEMPO EXTRA " << 3.0 << 11 << "" << 0.0 << 3.0;
    }
    // Each row runs twice on record 7. The first pass inserts a correction. The second deletes it
    // and plants a prior correction with remark "55   ", so save must update that row instead.
    void savesOnADayWithClockRecord()
    {
        QFETCH(QString, item);
        QFETCH(double, hours);
        QFETCH(int, nuConc);
        QFETCH(QString, tipo);
        QFETCH(double, days);
        QFETCH(double, storedHours);
        for (bool existing : {false, true}) {
            if (existing) {
                // This clears the row from the first pass so that exactly one earlier correction,
                // with concept 0, exists.
                db().execute("DELETE FROM relojSuper");
                m_fixture->insert("relojSuper",
                                  {{"idoriginal", 7}, {"nu_conc", 0}, {"observaciones", "55   "}});
            }
            // Payment items begin with "0" (009, 010, 011), so the absence flag is the opposite of
            // that.
            QCOMPARE(ConceptChange(db()).save(input(7, !item.startsWith("0")), item, hours),
                     ConceptChange::Outcome::Saved);
            Recordset rs =
                db().query("SELECT nu_conc, tipo, diassuperv, horassuperv, observaciones,"
                           " interpretar, yarevisosup FROM relojSuper WHERE idoriginal=7");
            // An update must not leave a second correction for the same clock record.
            QCOMPARE(rs.recordCount(), 1);
            QCOMPARE(rs.field(0).toInt(), nuConc);
            QCOMPARE(rs.field(1).toString(), tipo);
            QCOMPARE(rs.field(2).toDouble(), days);
            QCOMPARE(rs.field(3).toDouble(), storedHours);
            // The earlier remark "55   " keeps only one blank before the appended text.
            if (existing) {
                // The remark is added to the earlier ones.
                QCOMPARE(rs.field(4).toString(),
                         QStringLiteral("55 Cambio el concepto el supervisor 55"));
            } else {
                // A new correction gets this text and has interpretar and yarevisosup set to "S".
                // The text is compared exactly as save writes it.
                QCOMPARE(rs.field(4).toString(),
                         QStringLiteral("Agrego el concepto el supervidor 55"));
                QCOMPARE(rs.field(5).toString(), QStringLiteral("S"));
                QCOMPARE(rs.field(6).toString(), QStringLiteral("S"));
            }
        }
        // With a clock record present, save never adds a row to relojoriginal.
        QCOMPARE(db().scalar("SELECT count(*) FROM relojoriginal").toInt(), 1);
    }

    // Columns: the expected factor and horas on the new clock record, and the expected diassuperv,
    // horassuperv and tipo. Factor 25 is for the Sunday premium, 100 for rest-day and overtime,
    // and 0 for absences.
    void createsAClockRecordOnAnEmptyDay_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<double>("hours");
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("days");
        QTest::addColumn<double>("storedHours");
        QTest::addColumn<QString>("tipo");
        QTest::newRow("9 Sunday premium")
            << "009 .- PRIMA DOMINICAL " << 1.0 << 25.0 << 1.0 << 1.0 << "";
        QTest::newRow("10 rest day")
            << "010 .- LABORES EN DIA DE DESCANSO " << 8.0 << 100.0 << 0.0 << 8.0 << "";
        QTest::newRow("11 overtime") << "011 .- TIEMPO EXTRA " << 2.5 << 100.0 << 0.0 << 2.5 << "";
        // Day concepts need no hours, so 0.0 is accepted on an empty day.
        QTest::newRow("108 absence")
            << "108 .- SUSPENSION DISCIPLINARIA " << 0.0 << 0.0 << 1.0 << 0.0 << "S";
        QTest::newRow("109 illness")
            << "109.- INC. ENFERMEDAD GRAL " << 0.0 << 0.0 << 1.0 << 0.0 << "";
        QTest::newRow("133 A") << "133A.- PERMISO CON GOCE" << 6.0 << 0.0 << 1.0 << 0.0 << "A";
        QTest::newRow("120 lateness")
            << "120 .-RETARDO/SALIDA ANTES " << 0.75 << 0.0 << 0.0 << 0.75 << "";
    }
    // With nId 0 and a free day, save adds a clock record marked "SP" and a correction for it. It
    // also writes the record's new id through the last argument.
    void createsAClockRecordOnAnEmptyDay()
    {
        QFETCH(QString, item);
        QFETCH(double, hours);
        QFETCH(double, factor);
        QFETCH(double, days);
        QFETCH(double, storedHours);
        QFETCH(QString, tipo);
        qint64 newId = -1;
        ConceptChangeInput in = input(0, !item.startsWith("0"));
        in.dFchr = QDate(2026, 2, 13); // the 12th has the clock's lateness
        QCOMPARE(ConceptChange(db()).save(in, item, hours, &newId), ConceptChange::Outcome::Saved);
        QCOMPARE(newId, 8); // highest id plus one
        Recordset rs = db().query(
            "SELECT empresa, codigo, marca, Nu_conc, fecha, dias, horas, incap_ref, factor, obs,"
            " base100, periodo, TipoNom, ayo_operacion, importado, tipo FROM relojoriginal"
            " WHERE idoriginal=8");
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.field(0).toInt(), 1);
        QCOMPARE(rs.field(1).toInt(), 100);
        QCOMPARE(rs.field(2).toString(), QStringLiteral("SP"));
        // conceptclassCode turns "009 .- ..." into 9 and "133A.- ..." into 133.
        QCOMPARE(rs.field(3).toInt(), conceptclassCode(item));
        QCOMPARE(rs.field(4).toDate(), QDate(2026, 2, 13));
        // The new clock record always carries 0 days. The days are held only on its correction
        // (column 1 below).
        QCOMPARE(rs.field(5).toDouble(), 0.0);
        QCOMPARE(rs.field(6).toDouble(), storedHours);
        QVERIFY(rs.field(7).isNull());
        QCOMPARE(rs.field(8).toDouble(), factor);
        // This remark is not the correction's remark: a new record gets "Lo agrego ...", its
        // correction gets "Agrego ...".
        QCOMPARE(rs.field(9).toString(), QStringLiteral("Lo agrego el supervisor :55"));
        QCOMPARE(rs.field(10).toInt(), 0);
        // The period 7 comes from the input's periodText "  7", with its leading blanks ignored.
        QCOMPARE(rs.field(11).toInt(), 7);
        QCOMPARE(rs.field(12).toInt(), 1);
        QCOMPARE(rs.field(13).toInt(), 2026);
        QCOMPARE(rs.field(14).toString(), QStringLiteral("N"));
        QCOMPARE(rs.field(15).toString(), tipo);
        Recordset sup = db().query("SELECT nu_conc, diassuperv, horassuperv, observaciones, tipo"
                                   " FROM relojSuper WHERE idoriginal=8");
        QCOMPARE(sup.recordCount(), 1);
        QCOMPARE(sup.field(0).toInt(), conceptclassCode(item));
        QCOMPARE(sup.field(1).toDouble(), days);
        QCOMPARE(sup.field(2).toDouble(), storedHours);
        QCOMPARE(sup.field(3).toString(), QStringLiteral("Agrego el concepto el supervidor 55"));
        QCOMPARE(sup.field(4).toString(), tipo);
        // The company's clock settings row is created when missing, with the capture open.
        QCOMPARE(db().scalar("SELECT empresareloj FROM relojCfg WHERE empresa=1").toInt(), 1);
        QCOMPARE(db().scalar("SELECT autorizacaptura FROM relojCfg WHERE empresa=1").toInt(), 1);
    }

    // Each refusal is checked before anything is written. Not even relojCfg gets a row, although a
    // successful save creates one.
    void checksWriteNothing()
    {
        QCOMPARE(ConceptChange(db()).save(input(7, true), "000 .- SELECCIONA UN CONCEPTO ", 3),
                 ConceptChange::Outcome::NothingChosen);
        QCOMPARE(ConceptChange(db()).save(input(0, true), "120 .-RETARDO/SALIDA ANTES ", 0),
                 ConceptChange::Outcome::HoursMissing);
        // 1000 hours gives HoursInvalid, a different outcome from the HoursAboveDay given for 24.5
        // or 30 hours.
        QCOMPARE(ConceptChange(db()).save(input(0, false), "011 .- TIEMPO EXTRA ", 1000),
                 ConceptChange::Outcome::HoursInvalid);
        QCOMPARE(db().scalar("SELECT count(*) FROM relojSuper").toInt(), 0);
        QCOMPARE(db().scalar("SELECT count(*) FROM relojoriginal").toInt(), 1);
        QCOMPARE(db().scalar("SELECT count(*) FROM relojCfg").toInt(), 0);
    }

    // The dialog opens on an empty day, 13 Feb, for absences. It starts on the placeholder item,
    // and it is driven through chooseConcept and Grabar.
    void dialogRules()
    {
        RecordingMessageService messages;
        ConceptChangeInput in = input(0, true);
        in.dFchr = QDate(2026, 2, 13); // the 12th has the clock's lateness
        CambiaConcepto dialog(db(), in);
        QCOMPARE(dialog.windowTitle(),
                 QStringLiteral("Modificar el concepto reportado por el reloj"));
        QCOMPARE(dialog.findChild<QLabel*>("cConcepto")->text(),
                 QStringLiteral("El reloj no reporto ninguna incidencia"));
        QCOMPARE(dialog.conceptos()->currentIndex(), 0);
        QVERIFY(dialog.chooseConcept("120"));
        // Choosing 120 switches the quantity caption to hours, through hoursFieldFor.
        QCOMPARE(dialog.findChild<QLabel*>("oLabel3")->text(), QStringLiteral("Horas :"));
        dialog.Grabar(); // hours missing: stop box, dialog stays
        QCOMPARE(messages.texts(), QStringList{ConceptChange::hoursMissingText()});
        QCOMPARE(messages.messages().first().title, QStringLiteral("Información incompleta"));
        QVERIFY(!dialog.saved());
        QVERIFY(dialog.chooseConcept("009") == false); // not offered for an absence
        QVERIFY(dialog.chooseConcept("109"));
        // 109 locks the field at one day, so Grabar needs no typed value.
        QVERIFY(!dialog.horasCambio()->isEnabled());
        QCOMPARE(dialog.horasCambio()->value(), 1.0);
        dialog.Grabar();
        QVERIFY(dialog.saved());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Id 8 is the clock record that this save added on the empty day.
        QCOMPARE(db().scalar("SELECT nu_conc FROM relojSuper WHERE idoriginal=8").toInt(), 109);

        // A payment dialog on record 7: 009 hides the hours box, and cancelling writes nothing.
        CambiaConcepto payment(db(), input(7, false));
        QVERIFY(payment.chooseConcept("009"));
        QVERIFY(payment.horasCambio()->isHidden());
        payment.ClicCancelar();
        QVERIFY(!payment.saved());
        QCOMPARE(db().scalar("SELECT count(*) FROM relojSuper WHERE idoriginal=7").toInt(), 0);
    }

    // save accepts only an item that equals a list entry exactly. A right code with other text, a
    // code not in the list, or an item from the other list is refused.
    void onlyConceptsOfTheListAreSaved_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("free text") << "108 .- LO QUE SEA";
        QTest::newRow("a listed code with other words") << "120 .-RETARDO";
        QTest::newRow("a code that is not offered") << "107 .- PERMISO CON GOCE DE SUELDO ";
        QTest::newRow("a payment item for an absence") << "011 .- TIEMPO EXTRA ";
    }
    // The refusal is the same with a clock record (7) and without one (0). staysOpen keeps the
    // dialog up, and messageFor has text to show.
    void onlyConceptsOfTheListAreSaved()
    {
        QFETCH(QString, item);
        for (qint64 id : {qint64(7), qint64(0)}) {
            ConceptChange change(db());
            const auto outcome = change.save(input(id, true), item, 2);
            QCOMPARE(outcome, ConceptChange::Outcome::NotInCatalogue);
            QVERIFY(ConceptChange::staysOpen(outcome));
            QVERIFY(!change.messageFor(outcome).isEmpty());
        }
        QCOMPARE(db().scalar("SELECT count(*) FROM relojSuper").toInt(), 0);
        QCOMPARE(db().scalar("SELECT count(*) FROM relojoriginal").toInt(), 1);

        // The dialog's editable box refuses what was typed and stays open.
        RecordingMessageService messages;
        // setEditText puts typed text in the editable combo instead of choosing an item, so Grabar
        // must check it against the list.
        CambiaConcepto dialog(db(), input(7, true));
        dialog.conceptos()->setEditText(item);
        dialog.horasCambio()->setValue(2);
        dialog.Grabar();
        QVERIFY(!dialog.saved());
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(db().scalar("SELECT count(*) FROM relojSuper").toInt(), 0);
    }

    // The period's first day (11 Feb) and last day (24 Feb) are both inside. Each neighbouring day
    // is outside.
    void anIncidenceIsAddedOnlyInsideThePeriod_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("saved");
        QTest::newRow("day before the start") << QDate(2026, 2, 10) << false;
        QTest::newRow("first day") << QDate(2026, 2, 11) << true;
        QTest::newRow("last day") << QDate(2026, 2, 24) << true;
        QTest::newRow("day after the close") << QDate(2026, 2, 25) << false;
    }
    // An overtime payment on an empty day. A save adds a clock record; a refusal returns
    // OutsidePeriod and adds nothing.
    void anIncidenceIsAddedOnlyInsideThePeriod()
    {
        QFETCH(QDate, day);
        QFETCH(bool, saved);
        ConceptChangeInput in = input(0, false);
        in.dFchr = day;
        QCOMPARE(ConceptChange(db()).save(in, "011 .- TIEMPO EXTRA ", 2),
                 saved ? ConceptChange::Outcome::Saved : ConceptChange::Outcome::OutsidePeriod);
        QCOMPARE(db().scalar("SELECT count(*) FROM relojoriginal").toInt(), saved ? 2 : 1);
    }

    // Over 24 hours is refused both when adding to an empty day and when correcting record 7.
    void hoursAboveADayAreRefused()
    {
        QCOMPARE(ConceptChange(db()).save(input(0, false), "011 .- TIEMPO EXTRA ", 24.5),
                 ConceptChange::Outcome::HoursAboveDay);
        QCOMPARE(ConceptChange(db()).save(input(7, true), "120 .-RETARDO/SALIDA ANTES ", 30),
                 ConceptChange::Outcome::HoursAboveDay);
        QCOMPARE(db().scalar("SELECT count(*) FROM relojSuper").toInt(), 0);
        // "1,5" in the hours box is no 15 hours: refused before anything is written.
        RecordingMessageService messages;
        CambiaConcepto dialog(db(), input(0, false));
        QVERIFY(dialog.chooseConcept("011"));
        // The box is focused and its text selected so that the typed keys replace it and are read
        // as the user typed them.
        dialog.horasCambio()->setFocus();
        dialog.horasCambio()->selectAll();
        QTest::keyClicks(dialog.horasCambio(), "1,5");
        dialog.Grabar();
        QVERIFY(!dialog.saved());
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(db().scalar("SELECT count(*) FROM relojoriginal").toInt(), 1);
    }

    void theDayIsCheckedAgainBeforeAdding()
    {
        // Two consoles see the same empty day; the second to save adds nothing.
        auto other = m_fixture->openSecondConnection();
        // The other console, as supervisor 56, takes 12 Feb first with a payment for this same
        // employee.
        ConceptChangeInput theirs = input(0, false);
        theirs.SuperV = "56";
        QCOMPARE(ConceptChange(*other).save(theirs, "011 .- TIEMPO EXTRA ", 2),
                 ConceptChange::Outcome::Saved);
        // Mine was prepared for the same free day, but save checks the day again and finds the
        // payment already there.
        ConceptChange mine(db());
        QCOMPARE(mine.save(input(0, false), "010 .- LABORES EN DIA DE DESCANSO ", 8),
                 ConceptChange::Outcome::DayTaken);
        // DayTaken closes the dialog, unlike the refusals that leave it open.
        QVERIFY(!ConceptChange::staysOpen(ConceptChange::Outcome::DayTaken));
        QCOMPARE(
            db().scalar("SELECT count(*) FROM relojoriginal WHERE fecha=?", {QDate(2026, 2, 12)})
                .toInt(),
            2); // the lateness and their overtime
        // Nor an absence: the clock's lateness (7) is that day's absence.
        QCOMPARE(mine.save(input(0, true), "109.- INC. ENFERMEDAD GRAL ", 0),
                 ConceptChange::Outcome::DayTaken);
        // A correction changed by them since it was loaded is not overwritten.
        ConceptChangeInput stale = input(7, true);
        // Snapshot of record 7's correction taken before the other console writes. save compares
        // it with the row it finds.
        stale.loaded = CorrectionState::read(db(), 7);
        ConceptChangeInput fresh = input(7, true);
        fresh.SuperV = "56";
        QCOMPARE(ConceptChange(*other).save(fresh, "109.- INC. ENFERMEDAD GRAL ", 0),
                 ConceptChange::Outcome::Saved);
        ConceptChange late(db());
        QCOMPARE(late.save(stale, "108 .- FALTA INJUSTIFICADA ", 0),
                 ConceptChange::Outcome::Conflict);
        // The conflict message names the supervisor who made the change, 56.
        QVERIFY(late.messageFor(ConceptChange::Outcome::Conflict).contains("56"));
        QCOMPARE(db().scalar("SELECT nu_conc FROM relojSuper WHERE idoriginal=7").toInt(), 109);
    }

    // Two ways to stop capture: a periodos row with status "C" for company 1, payroll type 1, year
    // 2026 and period 7, or a relojCfg row with autorizacaptura 0.
    void aClosedCaptureOrPeriodWritesNothing_data()
    {
        QTest::addColumn<bool>("closePeriod");
        QTest::newRow("capture switched off") << false;
        QTest::newRow("period closed") << true;
    }
    // The dialog is built first and closed afterwards, so Grabar must check again.
    void aClosedCaptureOrPeriodWritesNothing()
    {
        QFETCH(bool, closePeriod);
        // Closed after the dialog was opened: checked again when saving.
        RecordingMessageService messages;
        CambiaConcepto dialog(db(), input(0, false));
        QVERIFY(dialog.chooseConcept("011"));
        dialog.horasCambio()->setValue(2);
        if (closePeriod)
            m_fixture->insert("periodos", {{"empresa", 1},
                                           {"tiponom", 1},
                                           {"ayo_operacion", 2026},
                                           {"periodo", 7},
                                           {"estatus", "C"}});
        else
            m_fixture->insert("relojCfg", {{"empresa", 1}, {"autorizacaptura", 0}});
        dialog.Grabar();
        QVERIFY(!dialog.saved());
        // Unlike the refusals that keep it open, a closed capture or period ends the dialog as
        // rejected, after one message.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(db().scalar("SELECT count(*) FROM relojoriginal").toInt(), 1);
        // A direct save on record 7 gives the outcome for each case: PeriodClosed or
        // CaptureClosed.
        QCOMPARE(ConceptChange(db()).save(input(7, true), "109.- INC. ENFERMEDAD GRAL ", 0),
                 closePeriod ? ConceptChange::Outcome::PeriodClosed
                             : ConceptChange::Outcome::CaptureClosed);
        QCOMPARE(db().scalar("SELECT count(*) FROM relojSuper").toInt(), 0);
    }

    // Both threads ask for new clock ids at the same time. Each id is the highest plus one, so
    // clashes would show up as duplicate or missing rows.
    void concurrentSavesNeverShareAnId()
    {
        // Two supervisors add incidences at the same moment over two connections.
        constexpr int PerConnection = 300;
        // Each thread has its own connection, and the main db() reads the result afterwards.
        auto first = m_fixture->openSecondConnection();
        auto second = m_fixture->openSecondConnection();
        // Atomic because both threads may increment it.
        std::atomic<int> failures{0};
        auto work = [&](Database* conn, int codigo) {
            try {
                for (int i = 0; i < PerConnection; ++i) {
                    ConceptChangeInput in = input(0, false);
                    // A distinct employee code for each save gives a free day every time, so no
                    // save returns DayTaken.
                    in.codigo = QString::number(codigo + i); // one new day each
                    // The outcome is not checked here. The counts below show whether every one of
                    // the 600 saves wrote.
                    ConceptChange(*conn).save(in, "011 .- TIEMPO EXTRA ", 1 + i % 3);
                }
            } catch (...) {
                ++failures;
            }
        };
        std::thread a(work, first.get(), 1000);
        std::thread b(work, second.get(), 2000);
        a.join();
        b.join();
        QCOMPARE(failures.load(), 0);
        // One seeded record plus 600 added, and as many distinct ids as rows.
        QCOMPARE(db().scalar("SELECT count(*) FROM relojoriginal").toInt(), 1 + 2 * PerConnection);
        QCOMPARE(db().scalar("SELECT count(DISTINCT idoriginal) FROM relojoriginal").toInt(),
                 1 + 2 * PerConnection);
        // Every new clock record has its own correction, with the same employee.
        QCOMPARE(db().scalar("SELECT count(*) FROM relojoriginal AS a JOIN relojSuper AS b"
                             " ON a.idoriginal=b.idoriginal WHERE a.marca='SP'")
                     .toInt(),
                 2 * PerConnection);
        // No correction is left without its new clock record, and no clock record has two.
        QCOMPARE(db().scalar("SELECT count(*) FROM relojSuper").toInt(), 2 * PerConnection);
    }

private:
    static int conceptclassCode(const QString& item) { return item.left(3).trimmed().toInt(); }

    // Builds the input for employee 100 of company 1, payroll type 1, on 12 Feb 2026, period "  7"
    // of 2026, by supervisor 55. A non-zero id gets record 7's concept text; id 0 gets a single
    // blank. The absence flag sets lDescuento, which picks the concept list.
    static ConceptChangeInput input(qint64 id, bool absence)
    {
        ConceptChangeInput in;
        in.nId = id;
        in.nDias = "0";
        in.dFchr = QDate(2026, 2, 12);
        // " " is the concept text used when the day has no clock record, as header expects.
        in.cConr = id ? "120 RETARDO" : " ";
        in.lDescuento = absence;
        in.SuperV = "55";
        in.empre = "1";
        in.codigo = "100";
        in.payrollType = "1";
        in.operationYear = 2026;
        in.periodText = "  7";
        in.periodStart = PrenominaData::periodStart();
        in.periodClose = PrenominaData::periodClose();
        return in;
    }

    // Every query goes through the fixture's main connection, which is valid only between init and
    // cleanup.
    Database& db() { return m_fixture->db(); }
    std::unique_ptr<Fixture> m_fixture;
};

QTEST_MAIN(TstConceptChange)
#include "tst_conceptchange.moc"
