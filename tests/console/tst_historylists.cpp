/*
 * Checks the console's worker-history lists (vacations, payroll receipts, social security notices,
 * savings fund and other loans, housing credit, absences and curriculum) against a fixture seeded
 * with console data and every HistoryData set. Most loaders return rows of strings and fall back
 * to a single placeholder row of empty strings. The notice list instead returns an empty list, and
 * the housing credit and wage header return a value that tests false. Data-driven tests check date
 * ranges, combo-box filters and the precedence between them. Print tests drive ReportCapture and
 * RecordingMessageService, queueing the answer to the missing-template question. A last
 * data-driven test uses EXPLAIN QUERY PLAN to check that each statement searches through an index.
 */
#include "app/appcontext.h"
#include "console/absences.h"
#include "console/curriculum.h"
#include "console/loans.h"
#include "console/receipts.h"
#include "console/rowprint.h"
#include "console/socialsecurity.h"
#include "console/vacations.h"
#include "data/recordset.h"
#include "tests/console/historydata.h"
#include "tests/console/trainingdata.h"

#include <QtTest>

using namespace quor;
using quor::testing::ConsoleData;
using quor::testing::Fixture;
using quor::testing::HistoryData;
using quor::testing::ReportCapture;
using quor::testing::tituloCount;

namespace {

// Takes one column from each row; QStringList::value gives an empty string past the end, so the
// placeholder row yields {""}.
QStringList columnOf(const QList<QStringList>& rows, int index)
{
    QStringList values;
    for (const QStringList& row : rows)
        values << row.value(index);
    return values;
}

} // namespace

// The worker-history lists of the console, read from a small database and compared with it.
class TstHistoryLists : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Resets the shared app context first, so general variables from an earlier test do not
        // carry into this one.
        app().reset();
        m_fx = std::make_unique<Fixture>();
        ConsoleData::seed(*m_fx);
        HistoryData::seedVacations(*m_fx);
        HistoryData::seedReceipts(*m_fx);
        HistoryData::seedSocialSecurity(*m_fx);
        HistoryData::seedLoans(*m_fx);
        HistoryData::seedAbsences(*m_fx);
        HistoryData::seedCurriculum(*m_fx);
        // The fixture is installed as shared only after all seven data sets are written.
        m_fx->installAsShared();
    }
    void cleanup()
    {
        m_fx.reset();
        app().reset();
        // Fails if any print left the report engine loaded after teardown.
        QVERIFY(!frReportManager::isLoaded());
    }

    void vacationsInEnjoymentOrder();
    void vacationRange_data();
    void vacationRange();
    void noWorkerOrNoVacation_data();
    void noWorkerOrNoVacation();
    void receiptsInPeriodOrder();
    void receiptRange_data();
    void receiptRange();
    void wageHeader();
    void noticesNewestFirst();
    void noticeFilter_data();
    void noticeFilter();
    void noticesPrint();
    void savingsFundLoans();
    void savingsFundRange_data();
    void savingsFundRange();
    void housingCredit();
    void otherLoans_data();
    void otherLoans();
    void loanChoosers();
    void housingFundLetter();
    void absencesByPeriod();
    void absenceRange_data();
    void absenceRange();
    void yearAbsencesPrint();
    void curriculumLists();
    void curriculumOfAWorkerWithoutFile();
    void applicantFormPrint();
    void listsReadThroughDeclaredIndexes_data();
    void listsReadThroughDeclaredIndexes();
    void listedRowsPrint();
    void missingTemplateAsksBeforePrinting();

private:
    std::unique_ptr<Fixture> m_fx;
};

void TstHistoryLists::vacationsInEnjoymentOrder()
{
    const QList<QStringList> rows =
        VacationList::load(m_fx->db(), QStringLiteral("1"), QStringLiteral("102"));
    // Worker 102 has three vacations, ordered by the date in column 8: 2024, then 2025, then 2026.
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0), (QStringList{"16.00", "16.00", "0.00", "1.00", "0.00", "25.00", "800.00",
                                      "4.00", "01/06/2024", "102", "O'NEIL SOTO BRUNO"}));
    // Nine characters of a longer value; days left are granted minus enjoyed.
    QCOMPARE(rows.at(1),
             (QStringList{"12.00", "10.00", "1.00", "2.00", "2.00", "25.00", "123456.78", "2.50",
                          "10/03/2025", "102", "O'NEIL SOTO BRUNO"}));
    // Days not recorded count as none; a premium not recorded shows empty.
    QCOMPARE(rows.at(2), (QStringList{"14.00", "0.00", "0.00", "0.00", "0.00", "", "", "",
                                      "20/01/2026", "102", "O'NEIL SOTO BRUNO"}));
    // Headers and widths each have kShownColumns entries.
    QCOMPARE(VacationList::headers().size(), VacationList::kShownColumns);
    QCOMPARE(VacationList::widths().size(), VacationList::kShownColumns);
}

void TstHistoryLists::vacationRange_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("dates");
    QTest::newRow("both ends included")
        << QDate(2025, 3, 10) << QDate(2026, 1, 20) << QStringList{"10/03/2025", "20/01/2026"};
    QTest::newRow("one day") << QDate(2024, 6, 1) << QDate(2024, 6, 1) << QStringList{"01/06/2024"};
    // Both days lie between two vacation dates and match neither, so the result is the
    // placeholder.
    QTest::newRow("between two") << QDate(2025, 3, 11) << QDate(2026, 1, 19)
                                 << QStringList{QString()};
    // A reversed range matches nothing.
    QTest::newRow("from after to")
        << QDate(2026, 1, 20) << QDate(2024, 6, 1) << QStringList{QString()};
}

void TstHistoryLists::vacationRange()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, dates);
    const QList<QStringList> rows = VacationList::load(m_fx->db(), QStringLiteral("1"),
                                                       QStringLiteral("102"), DateRange{from, to});
    // Column 8 holds the enjoyment date as dd/MM/yyyy.
    QCOMPARE(columnOf(rows, 8), dates);
    for (const QStringList& row : rows)
        QCOMPARE(row.size(), VacationList::kColumnCount);
}

void TstHistoryLists::noWorkerOrNoVacation_data()
{
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<QString>("codigo");
    // Three different ways to get no vacations: a worker with none, the "Codigo" caption, and a
    // worker number of another company.
    QTest::newRow("worker without vacations") << "1"
                                              << "101";
    QTest::newRow("no worker chosen yet") << "1"
                                          << "Codigo";
    QTest::newRow("another company") << "2"
                                     << "102";
}

void TstHistoryLists::noWorkerOrNoVacation()
{
    QFETCH(QString, empresa);
    QFETCH(QString, codigo);
    const QList<QStringList> rows = VacationList::load(m_fx->db(), empresa, codigo);
    // Each case yields exactly one placeholder row, as wide as a real row and entirely empty.
    QCOMPARE(rows, QList<QStringList>{VacationList::placeholderRow()});
    QCOMPARE(rows.first().size(), VacationList::kColumnCount);
    QVERIFY(rows.first().join(QString()).isEmpty());
}

void TstHistoryLists::receiptsInPeriodOrder()
{
    const QList<QStringList> rows =
        ReceiptList::load(m_fx->db(), QStringLiteral("1"), QStringLiteral("102"));
    // Periods 50, 1 and 2 come in the order of their start dates, not their numbers: period 50
    // falls in December 2025.
    QCOMPARE(columnOf(rows, 0), (QStringList{"50", "1", "2"}));
    // Columns 2 and 3 are dd/MM/yyyy dates, and columns 11 and 12 hold the same dates as raw
    // timestamps.
    QCOMPARE(rows.at(2),
             (QStringList{"2", "1", "05/01/2026", "11/01/2026", "7.00", "2100.00", "2450.50",
                          "350.25", "200.00", "80.25", "2100.25", "2026-01-05 00:00:00",
                          "2026-01-11 00:00:00", "102", "O'NEIL SOTO BRUNO", ""}));
    // The period is the payroll's month, not the calendar month of its start.
    QCOMPARE(rows.at(1).mid(0, 4), (QStringList{"1", "12", "29/12/2025", "04/01/2026"}));
    for (const QStringList& row : rows) {
        QCOMPARE(row.size(), ReceiptList::kColumnCount);
        // Perceptions minus deductions make the net.
        QCOMPARE(row.at(6).toDouble() - row.at(7).toDouble(), row.at(10).toDouble());
    }

    const QList<QStringList> none =
        ReceiptList::load(m_fx->db(), QStringLiteral("1"), QStringLiteral("101"));
    QCOMPARE(none, QList<QStringList>{ReceiptList::placeholderRow()});
    QCOMPARE(none.first().size(), 15);
    QCOMPARE(ReceiptList::load(m_fx->db(), QStringLiteral("1"), QStringLiteral("Codigo")),
             QList<QStringList>{ReceiptList::placeholderRow()});
    // The title is built from the start and end dates in columns 2 and 3 of the chosen row.
    QCOMPARE(ReceiptList::selectedReportTitle(rows.at(2)),
             QStringLiteral("RECIBO DE NOMINA DEL 05/01/2026 AL 11/01/2026"));
}

void TstHistoryLists::receiptRange_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("periods");
    QTest::newRow("both ends included")
        << QDate(2025, 12, 29) << QDate(2026, 1, 11) << QStringList{"1", "2"};
    QTest::newRow("starts before the range")
        << QDate(2025, 12, 30) << QDate(2026, 1, 11) << QStringList{"2"};
    QTest::newRow("closes after the range")
        << QDate(2025, 12, 8) << QDate(2026, 1, 10) << QStringList{"50", "1"};
    // A start after the close gives the placeholder, read as {""}.
    QTest::newRow("start after close")
        << QDate(2026, 1, 11) << QDate(2026, 1, 5) << QStringList{QString()};
}

void TstHistoryLists::receiptRange()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, periods);
    QCOMPARE(columnOf(ReceiptList::load(m_fx->db(), QStringLiteral("1"), QStringLiteral("102"),
                                        DateRange{from, to}),
                      0),
             periods);
}

void TstHistoryLists::wageHeader()
{
    const auto header =
        SocialSecurityMoves::loadHeader(m_fx->db(), QStringLiteral("1"), QStringLiteral("102"));
    QVERIFY(header);
    // These three agree: 130.00 × 1.0452 = 135.876, shown as 135.88.
    QCOMPARE(header->cuotaDiaria, QStringLiteral("130.00"));
    QCOMPARE(header->factor, QStringLiteral("1.0452"));
    QCOMPARE(header->sdi, QStringLiteral("135.88"));
    // An unknown worker and the "Codigo" caption both give no header.
    QVERIFY(
        !SocialSecurityMoves::loadHeader(m_fx->db(), QStringLiteral("1"), QStringLiteral("999")));
    QVERIFY(!SocialSecurityMoves::loadHeader(m_fx->db(), QStringLiteral("1"),
                                             QStringLiteral("Codigo")));
}

void TstHistoryLists::noticesNewestFirst()
{
    const QList<QStringList> rows =
        SocialSecurityMoves::load(m_fx->db(), QStringLiteral("1"), QStringLiteral("102"));
    // Notices are listed newest first as date, notice type, salary and termination reason; only
    // the 2020 termination has a reason.
    QCOMPARE(rows, (QList<QStringList>{{"31/12/2025", "B", "136.00", ""},
                                       {"03/11/2025", "MS", "136.00", ""},
                                       {"05/11/2024", "RI", "125.50", ""},
                                       {"31/01/2020", "B", "115.00", "TERMINO DE CONTRATO"},
                                       {"20/11/2010", "MS", "115.00", ""},
                                       {"15/03/2010", "A", "104.50", ""}}));
    // No notices: an empty list, without a placeholder row.
    QVERIFY(SocialSecurityMoves::load(m_fx->db(), QStringLiteral("1"), QStringLiteral("101"))
                .isEmpty());
    QCOMPARE(SocialSecurityMoves::NumeroMes(QStringLiteral("Septiembre")), QStringLiteral("09"));
    QCOMPARE(SocialSecurityMoves::NumeroMes(QStringLiteral("Todos")), QString());
    QCOMPARE(SocialSecurityMoves::ObtenBimestre(QStringLiteral("Noviembre-Diciembre")),
             QStringLiteral("11,12"));
    QCOMPARE(SocialSecurityMoves::ObtenBimestre(QStringLiteral("Todos")), QStringLiteral("0"));
    QCOMPARE(SocialSecurityMoves::yearItems().size(), 41);
    QCOMPARE(SocialSecurityMoves::yearItems().last(), QStringLiteral("2030"));
}

void TstHistoryLists::noticeFilter_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("bimester");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QStringList>("dates");
    QTest::newRow("nothing chosen")
        << "Todos"
        << "Todos"
        << "Todos" << QStringList{"31/12/2025", "03/11/2025", "05/11/2024",
                                  "31/01/2020", "20/11/2010", "15/03/2010"};
    QTest::newRow("a month of any year")
        << "Noviembre"
        << "Todos"
        << "Todos" << QStringList{"03/11/2025", "05/11/2024", "20/11/2010"};
    // Choosing year 2010 lists both 2010 notices, including the November one, so the March month
    // choice is ignored.
    QTest::newRow("the year decides over the month")
        << "Marzo"
        << "Todos"
        << "2010" << QStringList{"20/11/2010", "15/03/2010"};
    // The January-February bimester overrides April, so only the 31/01/2020 notice remains.
    QTest::newRow("the bimester decides over the month") << "Abril"
                                                         << "Enero-Febrero"
                                                         << "Todos" << QStringList{"31/01/2020"};
    QTest::newRow("a bimester of any year")
        << "Todos"
        << "Noviembre-Diciembre"
        << "Todos" << QStringList{"31/12/2025", "03/11/2025", "05/11/2024", "20/11/2010"};
    // Year 2025 overrides March-April, and both November and December 2025 notices are listed.
    QTest::newRow("the year decides over the bimester")
        << "Todos"
        << "Marzo-Abril"
        << "2025" << QStringList{"31/12/2025", "03/11/2025"};
    // A year without notices gives an empty list, not a placeholder row.
    QTest::newRow("a year without notices") << "Todos"
                                            << "Todos"
                                            << "2011" << QStringList{};
}

void TstHistoryLists::noticeFilter()
{
    QFETCH(QString, month);
    QFETCH(QString, bimester);
    QFETCH(QString, year);
    QFETCH(QStringList, dates);
    // fromChoices turns the texts of the three combo boxes into the filter passed to load.
    const MovementFilter filter = MovementFilter::fromChoices(month, bimester, year);
    QCOMPARE(columnOf(SocialSecurityMoves::load(m_fx->db(), QStringLiteral("1"),
                                                QStringLiteral("102"), filter),
                      0),
             dates);
}

void TstHistoryLists::noticesPrint()
{
    RecordingMessageService boxes;
    ReportCapture capture;
    boxes.queueAnswer(true); // no template installed: the designer receives the data
    const int before = tituloCount();
    // The 2025 filter prints through the designer because the queued answer is Yes.
    QVERIFY(
        Movtos_Imss(m_fx->db(), QStringLiteral("1"), QStringLiteral("102"),
                    MovementFilter::fromChoices(QStringLiteral("Todos"), QStringLiteral("Todos"),
                                                QStringLiteral("2025"))));
    QCOMPARE(capture.calls, 1);
    // The notice print registers named fields, from worker code to termination date.
    QCOMPARE(capture.dataSets, QStringLiteral("Datos|codigo.001;nombreempleado.002;fch_mov.003;"
                                              "mov.004;movimiento.005;sueldo.006;saldiaint.007;"
                                              "baja.008;"));
    QCOMPARE(capture.titulo.toString(), QStringLiteral("'MOVIMIENTOS DEL IMSS'"));
    QCOMPARE(tituloCount(), before + 1);
    // The printout lists every notice of the year, in the order they were recorded.
    Recordset rs(m_fx->db());
    const MovementFilter year = MovementFilter::fromChoices(
        QStringLiteral("Todos"), QStringLiteral("Todos"), QStringLiteral("2025"));
    // The print statement takes company and worker first, followed by the filter's own parameters.
    rs.open(SocialSecurityMoves::printStatement(year), QVariantList{1, 102} + year.parameters());
    QStringList moves;
    // Five rows come back for 2025, although load lists only two notices for that year.
    for (; !rs.eof(); rs.moveNext())
        moves << rs.field(QStringLiteral("movimiento")).trimmed();
    QCOMPARE(moves, (QStringList{"INICIO DE MES", "MODIFICACION DE SALARIO",
                                 "MODIFICACION DE SALARIO", "MODIFICACION DE SALARIO", "BAJA"}));

    // No worker chosen: nothing to print.
    boxes.clear();
    // With no worker chosen, the print stops with its own message before the engine is called, so
    // the call count stays at 1.
    QVERIFY(!Movtos_Imss(m_fx->db(), QStringLiteral("1"), QStringLiteral("Codigo"), {}));
    QCOMPARE(boxes.texts(), QStringList{"No se encontro ninguna coincidencia"});
    QCOMPARE(capture.calls, 1);
}

void TstHistoryLists::savingsFundLoans()
{
    const QList<QStringList> rows =
        SavingsFundLoans::load(m_fx->db(), QStringLiteral("1"), QStringLiteral("102"));
    // By credit; eight characters of a credit number; no reference shows empty.
    QCOMPARE(rows, (QList<QStringList>{{"FA2", "", "3000.00", "500.00", "2500.00", "01/02/2026",
                                        "BRUNO O'NEIL SOTO", "102"},
                                       {"FA000123", "PRESTAMO JUNIO", "5000.00", "3000.00",
                                        "2000.00", "15/06/2025", "BRUNO O'NEIL SOTO", "102"}}));
    // Payments and balance add up to the credit.
    for (const QStringList& row : rows)
        QCOMPARE(row.at(3).toDouble() + row.at(4).toDouble(), row.at(2).toDouble());
    // With no worker chosen, the placeholder row has six entries, while a loaded row has eight.
    QCOMPARE(SavingsFundLoans::load(m_fx->db(), QStringLiteral("1"), QStringLiteral("Codigo")),
             QList<QStringList>{SavingsFundLoans::placeholderRow()});
    QCOMPARE(SavingsFundLoans::placeholderRow().size(), 6);
}

void TstHistoryLists::savingsFundRange_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QList<QStringList>>("rows");
    // Only the FA2 loan starts on 01/02/2026.
    QTest::newRow("one day") << "102" << QDate(2026, 2, 1) << QDate(2026, 2, 1)
                             << QList<QStringList>{{"FA2", "", "3000.00", "500.00", "2500.00",
                                                    "01/02/2026", "BRUNO O'NEIL SOTO", "102"}};
    // The range narrows the loans, never the worker: his row with no loan in it.
    QTest::newRow("no loan in the range")
        << "102" << QDate(2027, 1, 1) << QDate(2027, 12, 31)
        << QList<QStringList>{{"", "", "0.00", "0.00", "0.00", "", "BRUNO O'NEIL SOTO", "102"}};
    // Worker 103 has no loans but still gets a row with zero amounts and his name, given name
    // first.
    QTest::newRow("worker without loans")
        << "103" << QDate(2020, 1, 1) << QDate(2030, 1, 1)
        << QList<QStringList>{{"", "", "0.00", "0.00", "0.00", "", "CARLA ZAMORA VEGA", "103"}};
}

void TstHistoryLists::savingsFundRange()
{
    QFETCH(QString, codigo);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QList<QStringList>, rows);
    QCOMPARE(SavingsFundLoans::load(m_fx->db(), QStringLiteral("1"), codigo, DateRange{from, to}),
             rows);
}

void TstHistoryLists::housingCredit()
{
    const auto credit = HousingCredit::load(m_fx->db(), QStringLiteral("1"), QStringLiteral("102"));
    QVERIFY(credit);
    // The numeric credit type is read back as its name.
    QCOMPARE(credit->tipoCredito, QStringLiteral("PORCENTAJE"));
    QCOMPARE(credit->numCredito, QStringLiteral("1234567890"));
    QCOMPARE(credit->descuento, QStringLiteral("25.50"));
    QCOMPARE(credit->amortizacionCedula, QStringLiteral("1500.00"));
    QCOMPARE(credit->amortizacionRetenido, QStringLiteral("1200.00"));
    QCOMPARE(credit->amortizacionSiguiente, QStringLiteral("1550.00"));
    QCOMPARE(credit->fecha, QStringLiteral("01/03/2026"));
    QCOMPARE(credit->fechaOtorgamiento, QStringLiteral("20/05/2019"));
    // The end date is empty because this credit has none recorded.
    QCOMPARE(credit->fechaTermino, QString());
    // Worker 103 has no housing credit, so load returns nothing.
    QVERIFY(!HousingCredit::load(m_fx->db(), QStringLiteral("1"), QStringLiteral("103")));
    // The code is matched with its leading blank ignored; an unknown code such as "4" gives an
    // empty name.
    QCOMPARE(HousingCredit::creditTypeName(QStringLiteral(" 2")), QStringLiteral("CUOTA FIJA"));
    QCOMPARE(HousingCredit::creditTypeName(QStringLiteral("3")), QStringLiteral("VSMDF"));
    QCOMPARE(HousingCredit::creditTypeName(QStringLiteral("4")), QString());
}

void TstHistoryLists::otherLoans_data()
{
    QTest::addColumn<QString>("conceptItem");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("keys"); // period/year/concept
    // An invalid QDate stands for "no range": otherLoans sets startRange only when from is valid.
    const QDate none;
    // With no filter, rows come ordered by period and then year: 3/2026, 4/2025, 4/2026, 5/2026.
    QTest::newRow("every loan, by period")
        << "TODOS"
        << "TODOS" << none << none
        << QStringList{"3/2026/105", "4/2025/110", "4/2026/105", "5/2026/150"};
    QTest::newRow("one concept") << "105 - PRESTAMO PERSONAL"
                                 << "TODOS" << none << none
                                 << QStringList{"3/2026/105", "4/2026/105"};
    // Loans starting on 19/01 and on 26/01 are both kept.
    QTest::newRow("start dates, both ends included")
        << "TODOS"
        << "TODOS" << QDate(2026, 1, 19) << QDate(2026, 1, 26)
        << QStringList{"4/2026/105", "5/2026/150"};
    QTest::newRow("concept and dates")
        << "105 - PRESTAMO PERSONAL"
        << "TODOS" << QDate(2026, 1, 19) << QDate(2026, 1, 26) << QStringList{"4/2026/105"};
    // Period 4 matches in both years.
    QTest::newRow("one period") << "TODOS"
                                << "4" << none << none << QStringList{"4/2025/110", "4/2026/105"};
    // The only FONACOT loan is from 2025, so a 2026 range gives the placeholder, marked here by
    // "//".
    QTest::newRow("nothing") << "110 - FONACOT"
                             << "TODOS" << QDate(2026, 1, 1) << QDate(2026, 12, 31)
                             << QStringList{"//"};
}

void TstHistoryLists::otherLoans()
{
    QFETCH(QString, conceptItem);
    QFETCH(QString, period);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, keys);
    OtherLoansFilter filter;
    filter.conceptNumber = OtherLoansFilter::conceptOfItem(conceptItem);
    filter.period = OtherLoansFilter::periodOfItem(period);
    if (from.isValid())
        filter.startRange = DateRange{from, to};
    const QList<QStringList> rows =
        OtherLoans::load(m_fx->db(), QStringLiteral("1"), QStringLiteral("102"), filter);
    QStringList found;
    for (const QStringList& row : rows) {
        // The year is not listed; the start date tells it.
        found << row.value(0) + u'/' + row.value(4).right(4) + u'/' + row.value(2);
    }
    // The "//" sentinel is checked as the placeholder row itself, not as built keys.
    if (keys == QStringList{"//"})
        QCOMPARE(rows, QList<QStringList>{OtherLoans::placeholderRow()});
    else
        QCOMPARE(found, keys);
}

void TstHistoryLists::loanChoosers()
{
    const QList<QStringList> rows =
        OtherLoans::load(m_fx->db(), QStringLiteral("1"), QStringLiteral("102"));
    // The first row is period 3 with concept 105; 4000.00 less 400.00 leaves the 3600.00 in the
    // next column.
    QCOMPARE(rows.first(), (QStringList{"3", "1", "105", "PRESTAMO PERSONAL", "12/01/2026",
                                        "18/01/2026", "1", "A-17", "4000.00", "10", "400.00",
                                        "3600.00", "102", "O'NEIL SOTO BRUNO"}));
    QCOMPARE(
        OtherLoans::conceptItems(m_fx->db(), QStringLiteral("1")),
        (QStringList{"105 - PRESTAMO PERSONAL", "107 - FALTA", "108 - INCAPACIDAD POR ENFERMEDAD",
                     "109 - INCAPACIDAD POR RIESGO DE TRABAJO", "110 - FONACOT",
                     "111 - PERMISO SIN GOCE", "112 - VACACIONES", "150 - PENSION ALIMENTICIA",
                     "TODOS"}));
    QCOMPARE(OtherLoans::periodItems(m_fx->db(), QStringLiteral("1"), QStringLiteral("102")),
             (QStringList{"6", "7", "TODOS"}));
    // Before any worker is chosen there is no payroll type to take periods from.
    QCOMPARE(OtherLoans::periodItems(m_fx->db(), QStringLiteral("1"), QStringLiteral("Codigo")),
             QStringList{"TODOS"});
    QVERIFY(!OtherLoansFilter::conceptOfItem(QStringLiteral("TODOS")));
    QVERIFY(!OtherLoansFilter::periodOfItem(QStringLiteral("TODOS")));
    // value_or(0) turns the parsed concept into 150 for the comparison.
    QCOMPARE(
        OtherLoansFilter::conceptOfItem(QStringLiteral("150 - PENSION ALIMENTICIA")).value_or(0),
        150);
}

void TstHistoryLists::housingFundLetter()
{
    RecordingMessageService boxes;
    ReportCapture capture;
    boxes.queueAnswer(true); // no template installed: the designer receives the data
    // Prints the letter for worker 102; the dataset starts with the worker code.
    QVERIFY(printHousingFundLetter(m_fx->db(), QStringLiteral("1"), QStringLiteral("102")));
    QCOMPARE(capture.calls, 1);
    QVERIFY2(capture.dataSets.startsWith(QLatin1String("Datos|codigo.001;")),
             qPrintable(capture.dataSets));
    boxes.clear();
    // With no worker chosen, the stop box appears and the call count stays at 1.
    QVERIFY(!printHousingFundLetter(m_fx->db(), QStringLiteral("1"), QStringLiteral("Codigo")));
    QCOMPARE(boxes.texts(), QStringList{"No se encontro a ninguna persona en la lista."});
    QCOMPARE(capture.calls, 1);
}

void TstHistoryLists::absencesByPeriod()
{
    const QList<QStringList> rows =
        AbsenceList::load(m_fx->db(), QStringLiteral("1"), QStringLiteral("102"));
    // Rows follow period number upward: 2, 3, 5 and then 50, although period 50 is in December
    // 2025. The second column is the month, 12 for period 50.
    QCOMPARE(rows, (QList<QStringList>{
                       {"2", "1", "1.00", "107", "FALTA", "FALTA", "07/01/2026"},
                       {"3", "1", "3.00", "108", "INCAPACIDAD POR ENFERMEDAD", "", "13/01/2026"},
                       {"5", "2", "1.00", "109", "INCAPACIDAD POR RIESGO DE TRABAJO",
                        "PARO TECNICO", "27/01/2026"},
                       {"50", "12", "2.00", "111", "PERMISO SIN GOCE", "PERMISO SIN GOCE DE SUELDO",
                        "09/12/2025"}}));
    const QList<QStringList> other =
        AbsenceList::load(m_fx->db(), QStringLiteral("1"), QStringLiteral("103"));
    // Worker 103's absence carries its own text in column 5.
    QCOMPARE(other.first().value(5), QStringLiteral("SUSPENCION DISCIPLINARIA"));
    QCOMPARE(AbsenceList::load(m_fx->db(), QStringLiteral("1"), QStringLiteral("101")),
             QList<QStringList>{AbsenceList::placeholderRow()});
    QCOMPARE(AbsenceList::placeholderRow().size(), 7);
    // An unknown code gives an empty text.
    QCOMPARE(AbsenceList::Justifica(QStringLiteral("X")), QString());
}

void TstHistoryLists::absenceRange_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("periods");
    QTest::newRow("both ends included")
        << QDate(2026, 1, 7) << QDate(2026, 1, 15) << QStringList{"2", "3"};
    QTest::newRow("starts before the range")
        << QDate(2026, 1, 8) << QDate(2026, 1, 15) << QStringList{"3"};
    QTest::newRow("closes after the range")
        << QDate(2026, 1, 7) << QDate(2026, 1, 14) << QStringList{"2"};
    // No absences in 2024 gives the placeholder, which columnOf reads as {""}.
    QTest::newRow("nothing") << QDate(2024, 1, 1) << QDate(2024, 12, 31) << QStringList{""};
}

void TstHistoryLists::absenceRange()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, periods);
    QCOMPARE(columnOf(AbsenceList::load(m_fx->db(), QStringLiteral("1"), QStringLiteral("102"),
                                        DateRange{from, to}),
                      0),
             periods);
}

void TstHistoryLists::yearAbsencesPrint()
{
    RecordingMessageService boxes;
    ReportCapture capture;
    boxes.queueAnswer(true); // no template installed: the designer receives the data
    // Counts every general variable, not only TITULO, so the check below shows this print adds
    // none.
    const int before = app().aVariables_Gral.size();
    QVERIFY(printYearAbsences(m_fx->db(), QStringLiteral("1"), QStringLiteral("102"), 2025));
    QCOMPARE(capture.calls, 1);
    QVERIFY2(capture.dataSets.startsWith(QLatin1String("Datos|codigo.001;nombreempleado.002;")),
             qPrintable(capture.dataSets));
    QCOMPARE(app().aVariables_Gral.size(), before); // no variables join
    // A year without absences: the stop box.
    boxes.clear();
    // There are no absences in 2024, so the stop box appears and the call count stays at 1.
    QVERIFY(!printYearAbsences(m_fx->db(), QStringLiteral("1"), QStringLiteral("102"), 2024));
    QCOMPARE(boxes.texts(), QStringList{"No se encontro a ninguna persona en la lista."});
    QCOMPARE(capture.calls, 1);
}

void TstHistoryLists::curriculumLists()
{
    Database& db = m_fx->db();
    const QString e = QStringLiteral("1");
    const QString c = QStringLiteral("102");
    // Both applications count; a study whose school is not in the catalogue is left out.
    QCOMPARE(Curriculum::CargaEducacion(db, e, c),
             (QList<QStringList>{{"BACHILLERATO", "ADMINISTRACION", "UANL"},
                                 {"LICENCIATURA", "INGENIERIA INDUSTRIAL", "UANL"}}));
    // A skill without a type is left out.
    QCOMPARE(Curriculum::CargaHabilidades(db, e, c),
             (QList<QStringList>{{"AUTOCAD", "TECNICO"}, {"SOLDADURA", "TECNICO"}}));
    // The loader leaves language order unspecified, so the list is sorted before comparison.
    QStringList languages = columnOf(Curriculum::CargaIdiomas(db, e, c), 0);
    languages.sort();
    QCOMPARE(languages, (QStringList{"FRANCES", "INGLES"}));
    // Experience rows are ordered by start date; the first has an empty end date.
    QCOMPARE(
        Curriculum::CargaExperiencia(db, e, c),
        (QList<QStringList>{
            {"15/08/2012", "", "TALLER LOPEZ", "AV. CONSTITUCION 10", "8112345678", "OPERADOR",
             "180.00", "MEJOR OFERTA", "JUAN RUIZ", "SUPERVISOR", "SI", "150.00"},
            {"01/03/2016", "20/12/2019", "ACEROS DEL NORTE", "AV. CONSTITUCION 10", "8112345678",
             "OPERADOR", "320.50", "MEJOR OFERTA", "JUAN RUIZ", "SUPERVISOR", "SI", "250.00"}}));
}

void TstHistoryLists::curriculumOfAWorkerWithoutFile()
{
    Database& db = m_fx->db();
    // 103 has a catalogue entry without applications; 101 none at all.
    for (const char* code : {"103", "101", "Codigo"}) {
        const QString c = QString::fromLatin1(code);
        // Each loader returns one blank row sized to its own columns: three, two, one and twelve
        // empty strings.
        QCOMPARE(Curriculum::CargaEducacion(db, QStringLiteral("1"), c),
                 QList<QStringList>{QStringList(3)});
        QCOMPARE(Curriculum::CargaHabilidades(db, QStringLiteral("1"), c),
                 QList<QStringList>{QStringList(2)});
        QCOMPARE(Curriculum::CargaIdiomas(db, QStringLiteral("1"), c),
                 QList<QStringList>{QStringList(1)});
        QCOMPARE(Curriculum::CargaExperiencia(db, QStringLiteral("1"), c),
                 QList<QStringList>{QStringList(12)});
    }
}

void TstHistoryLists::applicantFormPrint()
{
    RecordingMessageService boxes;
    ReportCapture capture;
    // The template reads the staged rows itself: they are there while it prints.
    int stagedWhilePrinting = -1;
    // Replaces the presenter so the print counts as one call, and records how many staged rows for
    // the key (70, 70) of company 1 exist at that moment.
    setReportPresenter([&](frReportManager&, bool) {
        ++capture.calls;
        stagedWhilePrinting =
            m_fx->db()
                .query(QStringLiteral("SELECT count(*) FROM rhreportes WHERE campo01 = 70"
                                      " AND campo02 = 70 AND empresa = 1"))
                .field(0)
                .toInt();
    });
    boxes.queueAnswer(true); // no template installed: the designer stands in
    // One key pair (70, 70) is requested; the queued Yes opens the designer in place of a
    // template.
    QVERIFY(PrintPrintaformRequest(m_fx->db(), QStringLiteral("1"), {{70, 70}}));
    QCOMPARE(capture.calls, 1);
    QCOMPARE(stagedWhilePrinting, 1);
    // The staged rows and the key's claim are gone once printed.
    QCOMPARE(m_fx->db().query(QStringLiteral("SELECT count(*) FROM rhreportes")).field(0).toInt(),
             0);
    QCOMPARE(
        m_fx->db().query(QStringLiteral("SELECT count(*) FROM tmpAccesoKorvex")).field(0).toInt(),
        0);
    boxes.clear();
    // An empty request list stops with the stop box before anything is staged.
    QVERIFY(!PrintPrintaformRequest(m_fx->db(), QStringLiteral("1"), {}));
    QCOMPARE(boxes.texts(), QStringList{"No se encontro a ninguna persona en la lista."});
}

void TstHistoryLists::listsReadThroughDeclaredIndexes_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("extraParameters");
    QTest::addColumn<QString>("search");
    // The receipts of a worker come from the key of the yearly payroll history.
    QTest::newRow("receipts") << ReceiptList::statement(false) << 0
                              << "SEARCH nom1 USING INDEX sqlite_autoindex_nomina1_anual_1";
    QTest::newRow("receipts by dates")
        << ReceiptList::statement(true) << 2
        << "SEARCH nom1 USING INDEX sqlite_autoindex_nomina1_anual_1";
    QTest::newRow("social security notices") << SocialSecurityMoves::statement({}) << 0
                                             << "SEARCH avisos_imss USING INDEX ix_avisos_empleado";
    QTest::newRow("absences") << AbsenceList::statement(false) << 0
                              << "SEARCH k USING INDEX ix_kardex_empleado";
    QTest::newRow("vacations") << VacationList::statement(false) << 0
                               << "SEARCH h USING INDEX ix_hist_vac_empleado";
    QTest::newRow("other loans") << OtherLoans::statement({}) << 0
                                 << "SEARCH d USING INDEX ix_deducciones_empleado";
}

void TstHistoryLists::listsReadThroughDeclaredIndexes()
{
    QFETCH(QString, sql);
    QFETCH(int, extraParameters);
    QFETCH(QString, search);
    // Company 1 and worker 102 are bound first; any date parameters are bound as 2026-01-01 so
    // that the statement is complete.
    QVariantList params{1, 102};
    for (int i = 0; i < extraParameters; ++i)
        params << QDate(2026, 1, 1);
    // In SQLite, the last column of EXPLAIN QUERY PLAN holds each step's detail text, such as
    // "SEARCH ... USING INDEX ...".
    Recordset plan = m_fx->db().query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params);
    QStringList steps;
    for (; !plan.eof(); plan.moveNext())
        steps << plan.field(plan.fieldCount() - 1).toString();
    // The steps are joined and searched as a substring, so other steps may appear around the
    // expected search.
    QVERIFY2(steps.join(u'|').contains(search), qPrintable(steps.join(u'|')));
}

void TstHistoryLists::listedRowsPrint()
{
    RecordingMessageService boxes;
    ReportCapture capture;
    // A template of the fixture's own, so that the print reaches the engine.
    QDir(m_fx->dir()).mkdir(QStringLiteral("FReports"));
    // QUOR_SOURCE_DIR must point at the source tree. If the copy fails, no template exists, the
    // missing-template question appears and the empty-box check fails.
    QFile::copy(QDir(QString::fromLocal8Bit(qgetenv("QUOR_SOURCE_DIR")))
                    .filePath(QStringLiteral("FReports/Cursos.fr3")),
                QDir(m_fx->dir()).filePath(QStringLiteral("FReports/Vacaciones.fr3")));
    const QList<QStringList> rows =
        VacationList::load(m_fx->db(), QStringLiteral("1"), QStringLiteral("102"));
    const int before = tituloCount();
    // The vacation rows are registered as the dataset "Datos 1", with one numbered field for each
    // of their eleven columns.
    QVERIFY(printListedRows(VacationList::reportName(), VacationList::reportTitle(), rows));
    QVERIFY2(boxes.messages().isEmpty(), qPrintable(boxes.texts().join(u'\n')));
    QCOMPARE(capture.calls, 1);
    QCOMPARE(capture.titulo.toString(), QStringLiteral("'VACACIONES DISFRUTADAS DEL TRABAJADOR'"));
    QCOMPARE(capture.dataSets, QStringLiteral("Datos 1|Dato001;Dato002;Dato003;Dato004;Dato005;"
                                              "Dato006;Dato007;Dato008;Dato009;Dato010;Dato011;"));
    QCOMPARE(tituloCount(), before + 1);

    // Nothing listed: the stop box, and the title joins all the same.
    QVERIFY(!printListedRows(VacationList::reportName(), VacationList::reportTitle(), {}));
    // The call count is still 1, so the empty print never reached the engine, although it added a
    // TITULO.
    QCOMPARE(capture.calls, 1);
    QCOMPARE(tituloCount(), before + 2);
    QCOMPARE(boxes.messages().size(), 1);
    QCOMPARE(boxes.messages().first().kind, MessageService::Kind::Stop);
    QCOMPARE(boxes.messages().first().text,
             QStringLiteral("No se encontro a ninguna persona en la lista."));
    QCOMPARE(boxes.messages().first().title, QStringLiteral("No existe informacion a imprimir"));
}

void TstHistoryLists::missingTemplateAsksBeforePrinting()
{
    RecordingMessageService boxes;
    ReportCapture capture;
    const QList<QStringList> rows =
        VacationList::load(m_fx->db(), QStringLiteral("1"), QStringLiteral("102"));
    // No template: the user is asked; No cancels before the engine is loaded.
    boxes.queueAnswer(false);
    QVERIFY(
        !printListedRows(QStringLiteral("NoSuchReport.fr3"), VacationList::reportTitle(), rows));
    QCOMPARE(capture.calls, 0);
    // The question is asked first, then the cancel notice follows the No answer.
    QCOMPARE(boxes.texts(),
             (QStringList{"¿ No Existe el reporte, desea crear uno nuevo ?", "Proceso Cancelado"}));
    // Yes opens the designer with the rows registered.
    boxes.clear();
    boxes.queueAnswer(true);
    // With Yes, the designer receives the rows as "Datos 1", and the print counts as one engine
    // call.
    QVERIFY(printListedRows(QStringLiteral("NoSuchReport.fr3"), VacationList::reportTitle(), rows));
    QCOMPARE(capture.calls, 1);
    QVERIFY(capture.dataSets.startsWith(QLatin1String("Datos 1|Dato001;")));
}

QTEST_MAIN(TstHistoryLists)
#include "tst_historylists.moc"
