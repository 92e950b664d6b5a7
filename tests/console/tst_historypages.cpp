/*
 * Qt Test suite that drives the console window's worker-history pages for vacations, payroll
 * receipts, social security, loans, absences and the applicant file. Each test seeds a Fixture
 * with the shared console data plus one history set, opens the console through openConsole, then
 * looks up the page's controls by object name with child. It checks their headers, how they load
 * on worker selection, their filters and their print buttons. Reports are counted through a
 * ReportCapture and message boxes through a RecordingMessageService, whose queued answers reply to
 * the next question asked. The init and cleanup slots reset the application and dialogs around
 * every test.
 */
#include "app/appcontext.h"
#include "console/pages/tabausentismos.h"
#include "console/pages/tabcv.h"
#include "console/pages/tabimss.h"
#include "console/pages/tabprestamos.h"
#include "console/pages/tabrecibos.h"
#include "console/pages/tabvacaciones.h"
#include "console/tprincipal.h"
#include "framework/arraybrowse.h"
#include "framework/datepicker.h"
#include "tests/console/historydata.h"
#include "tests/console/trainingdata.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

using namespace quor;
using quor::testing::ConsoleData;
using quor::testing::Fixture;
using quor::testing::HistoryData;
using quor::testing::ReportCapture;
using quor::testing::tituloCount;

namespace {

// The company goes into the config and the fixture is installed as shared before TPrincipal::open
// runs, so the console opens on this test's seeded data. The caller owns the console; since it is
// declared after the Fixture in each test, it is destroyed first.
std::unique_ptr<TPrincipal> openConsole(Fixture& fx)
{
    ConsoleData::writeCompanyToConfig(fx);
    fx.installAsShared();
    return std::unique_ptr<TPrincipal>(
        TPrincipal::open(QStringLiteral("6669"), QStringLiteral("1")));
}

// findChild searches recursively by object name. On a miss it logs the name and returns null, so
// the following QVERIFY fails with the missing control named in the output.
template <typename T> T* child(QWidget* root, const char* name)
{
    T* found = root->findChild<T*>(QLatin1String(name));
    if (!found)
        qWarning("no control %s", name);
    return found;
}

// Keeps column order and skips columns flagged hidden, so the comparison against each list's
// headers() covers only what the user sees.
QStringList shownHeaders(const ArrayBrowse* list)
{
    QStringList headers;
    for (const BrowseColumn& c : list->columns())
        if (!c.hidden)
            headers << c.header;
    return headers;
}

} // namespace

// The worker-history pages inside the console: controls, loading on selection, filters and
// print buttons.
class TstHistoryPages : public QObject
{
    Q_OBJECT

private slots:
    // runModal is replaced so that any modal dialog returns Rejected at once, as if cancelled, and
    // never blocks the test run.
    void init()
    {
        app().reset();
        TPrincipal::resetDialogs();
        TPrincipal::dialogs().runModal = [](QDialog&) { return int(QDialog::Rejected); };
    }
    // Checks that, once the reset has run, no report manager is left loaded for the next test.
    void cleanup()
    {
        TPrincipal::resetDialogs();
        app().reset();
        QVERIFY(!frReportManager::isLoaded());
    }

    void vacationsPageFiltersAndPrints();
    void receiptsPageSearchesAndPrints();
    void socialSecurityPageFiltersAndPrints();
    void loansPageShowsItsThreeFolders();
    void absencesPageSearchesAndPrintsTheYear();
    void curriculumPageShowsTheApplicantFile();
};

void TstHistoryPages::vacationsPageFiltersAndPrints()
{
    Fixture fx;
    ConsoleData::seed(fx);
    HistoryData::seedVacations(fx);
    RecordingMessageService boxes;
    auto console = openConsole(fx);
    ReportCapture capture;

    // In every test here, console->page(n) is the page the console shows at oFolder1 tab n - 1.
    // Page 6 here is tab 5 below.
    QWidget* page = console->page(6);
    QCOMPARE(page->objectName(), QStringLiteral("TabVacaciones"));
    auto* from = child<DatePicker>(page, "dtpDeV");
    auto* to = child<DatePicker>(page, "dtpAV");
    auto* inner = child<QTabWidget>(page, "oFolder3");
    auto* list = child<ArrayBrowse>(page, "arrayVacaciones");
    QVERIFY(from && to && inner && list);
    QCOMPARE(inner->count(), 1);
    QCOMPARE(inner->tabText(0), QStringLiteral("Vacaciones Disfrutadas"));
    QCOMPARE(inner->widget(0)->objectName(), QStringLiteral("tabVacaciones"));
    QCOMPARE(shownHeaders(list), VacationList::headers());
    QCOMPARE(list->headerHeight(), 36);
    QVERIFY(list->isFilterBarVisible() && list->isSortingEnabled());
    QCOMPARE(child<QGroupBox>(page, "oGroupBox11")->title(),
             QStringLiteral("Filtro Fecha Disfrute"));

    // Shown with a worker selected, and reloaded for each selection.
    QVERIFY(console->arrayEmpleadosS->setCurrentRow(1)); // 102
    // Selecting a worker while another tab is current loads nothing. Switching to tab 5 then loads
    // worker 102's three vacations.
    QCOMPARE(list->rowCount(), 0);                       // not loaded while another page shows
    console->oFolder1->setCurrentIndex(5);
    QCOMPARE(list->rowCount(), 3);
    // While the page is shown, each new selection reloads it: 103 has one vacation.
    QVERIFY(console->arrayEmpleadosS->setCurrentRow(2)); // 103
    QCOMPARE(list->rowCount(), 1);
    QCOMPARE(list->rows().first().value(8), QStringLiteral("04/08/2025"));
    // Back on 102 so that the date filter works on its three vacations.
    QVERIFY(console->arrayEmpleadosS->setCurrentRow(1));

    from->setDate(QDate(2025, 1, 1));
    to->setDate(QDate(2025, 12, 31));
    // The range 2025-01-01 to 2025-12-31 keeps one of 102's three vacations. Its column 6 holds
    // the amount as text.
    child<QPushButton>(page, "btnFiltrarV")->click();
    QCOMPARE(list->rowCount(), 1);
    QCOMPARE(list->rows().first().value(6), QStringLiteral("123456.78"));

    // The page's button prints the filtered vacation.
    const int before = tituloCount();
    child<QPushButton>(page, "btnImprimirVacDis")->click();
    // On failure, QVERIFY2 reports every recorded message text, one per line.
    QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join(u'\n')));
    QCOMPARE(tituloCount(), before + 1);
    QCOMPARE(capture.calls, 1);
    QVERIFY(capture.printed("Vacaciones disfrutadas"));

    // The report list's item shows every vacation again and prints them.
    const auto items = console->treeReportes->findItems(QStringLiteral("Vacaciones Disfrutadas"),
                                                        Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    console->treeReportes->setCurrentItem(items.first());
    console->btnGenerar->click();
    QCOMPARE(list->rowCount(), 3);
    QCOMPARE(capture.calls, 2);
    QCOMPARE(capture.titulo.toString(), QStringLiteral("'VACACIONES DISFRUTADAS DEL TRABAJADOR'"));

    // The console's reset puts both pickers back on today.
    console->LimpiaInicializa();
    QCOMPARE(from->date(), QDate::currentDate());
    QCOMPARE(to->date(), QDate::currentDate());
}

void TstHistoryPages::receiptsPageSearchesAndPrints()
{
    Fixture fx;
    ConsoleData::seed(fx);
    HistoryData::seedReceipts(fx);
    RecordingMessageService boxes;
    auto console = openConsole(fx);
    ReportCapture capture;

    QWidget* page = console->page(8);
    QCOMPARE(page->objectName(), QStringLiteral("tabRecibos"));
    auto* payroll = child<QLabel>(page, "lblTipoNom");
    auto* all = child<QCheckBox>(page, "chkTodos");
    auto* start = child<DatePicker>(page, "dtpInicio");
    auto* close = child<DatePicker>(page, "dtpCierre");
    auto* list = child<ArrayBrowse>(page, "arrayREcibos");
    QVERIFY(payroll && all && start && close && list);
    // With "all" checked, both date pickers start disabled.
    QVERIFY(all->isChecked());
    QVERIFY(!start->isEnabled() && !close->isEnabled());
    QCOMPARE(shownHeaders(list), ReceiptList::headers());

    QVERIFY(console->arrayEmpleadosS->setCurrentRow(1)); // 102
    // The payroll-type label is set by the selection alone, before the receipts tab is shown.
    QCOMPARE(payroll->text().trimmed(), QStringLiteral("SEMANAL"));
    console->oFolder1->setCurrentIndex(7);
    QCOMPARE(list->rowCount(), 3);

    // Unchecking "all" enables both pickers. The week from 29/12/2025 to 04/01/2026 holds one
    // receipt, whose column 0 is "1".
    all->setChecked(false);
    QVERIFY(start->isEnabled() && close->isEnabled());
    start->setDate(QDate(2025, 12, 29));
    close->setDate(QDate(2026, 1, 4));
    child<QPushButton>(page, "btnBuscarRecibos")->click();
    QCOMPARE(list->rowCount(), 1);
    QCOMPARE(list->rows().first().value(0), QStringLiteral("1"));

    // The print searches again first: new dates count without pressing the search button.
    close->setDate(QDate(2026, 1, 11));
    boxes.queueAnswer(true); // no template yet: Yes opens the designer with the rows
    const int before = tituloCount();
    child<QPushButton>(page, "btnRecibos")->click();
    QCOMPARE(list->rowCount(), 2);
    QCOMPARE(capture.calls, 1);
    QCOMPARE(capture.titulo.toString(), QStringLiteral("'RECIBOS DE NOMINA'"));
    // The data set is its name, a pipe, then sixteen field names, each followed by a semicolon.
    QCOMPARE(capture.dataSets, QStringLiteral("Datos 1|Dato001;Dato002;Dato003;Dato004;Dato005;"
                                              "Dato006;Dato007;Dato008;Dato009;Dato010;Dato011;"
                                              "Dato012;Dato013;Dato014;Dato015;Dato016;"));
    QCOMPARE(tituloCount(), before + 1);

    // The selected receipt alone.
    QVERIFY(list->setCurrentRow(1));
    boxes.queueAnswer(true);
    child<QPushButton>(page, "btnRecibHon")->click();
    QCOMPARE(capture.calls, 2);
    QCOMPARE(capture.titulo.toString(),
             QStringLiteral("'RECIBO DE NOMINA DEL 05/01/2026 AL 11/01/2026'"));

    // A worker without receipts: the empty row, which is no receipt to print.
    all->setChecked(true);
    QVERIFY(console->arrayEmpleadosS->setCurrentRow(0)); // 101
    QCOMPARE(list->rows(), QList<QStringList>{ReceiptList::placeholderRow()});
    // Clearing makes the comparison below see only the message from this press. The call count
    // staying at 2 shows nothing was printed.
    boxes.clear();
    child<QPushButton>(page, "btnRecibHon")->click();
    QCOMPARE(capture.calls, 2);
    QCOMPARE(boxes.texts(), QStringList{"No se encontro a ninguna persona en la lista."});
}

void TstHistoryPages::socialSecurityPageFiltersAndPrints()
{
    Fixture fx;
    ConsoleData::seed(fx);
    HistoryData::seedSocialSecurity(fx);
    RecordingMessageService boxes;
    auto console = openConsole(fx);
    ReportCapture capture;

    QWidget* page = console->page(3);
    QCOMPARE(page->objectName(), QStringLiteral("TabIMSS"));
    auto* daily = child<QLineEdit>(page, "txtCuotaDiaria");
    auto* factor = child<QLineEdit>(page, "txtFactor");
    auto* integrated = child<QLineEdit>(page, "txtSDI");
    auto* month = child<QComboBox>(page, "cmbMes");
    auto* bimester = child<QComboBox>(page, "cmbBimestre");
    auto* year = child<QComboBox>(page, "cmbYear");
    auto* list = child<ArrayBrowse>(page, "arrayMovIMSS");
    QVERIFY(daily && factor && integrated && month && bimester && year && list);
    // Only the factor is editable. The daily wage and the integrated wage are shown read-only.
    QVERIFY(daily->isReadOnly() && integrated->isReadOnly() && !factor->isReadOnly());
    QCOMPARE(month->count(), 13);
    QCOMPARE(bimester->count(), 7);
    QCOMPARE(year->count(), 42);
    QCOMPARE(month->currentText(), QStringLiteral("Todos"));
    QCOMPARE(shownHeaders(list), SocialSecurityMoves::headers());

    QVERIFY(console->arrayEmpleadosS->setCurrentRow(1)); // 102
    console->oFolder1->setCurrentIndex(2);
    // The integrated wage is the daily wage times the factor: 130.00 × 1.0452 = 135.876, shown
    // rounded as 135.88.
    QCOMPARE(daily->text(), QStringLiteral("130.00"));
    QCOMPARE(factor->text(), QStringLiteral("1.0452"));
    QCOMPARE(integrated->text(), QStringLiteral("135.88"));
    QCOMPARE(list->rowCount(), 6);

    // The year 2010 keeps 2 of 102's six moves.
    year->setCurrentText(QStringLiteral("2010"));
    QCOMPARE(list->rowCount(), 2);
    month->setCurrentText(QStringLiteral("Noviembre")); // the year still decides
    QCOMPARE(list->rowCount(), 2);
    year->setCurrentText(QStringLiteral("Todos"));
    QCOMPARE(list->rowCount(), 3);

    // Another worker: the list is loaded unfiltered, the choosers keep their choice.
    QVERIFY(console->arrayEmpleadosS->setCurrentRow(2)); // 103
    QCOMPARE(list->rowCount(), 1);
    QCOMPARE(month->currentText(), QStringLiteral("Noviembre"));

    // The print takes the choosers' filter; without a template Yes opens the designer.
    QVERIFY(console->arrayEmpleadosS->setCurrentRow(1));
    boxes.queueAnswer(true);
    child<QPushButton>(page, "btnImprimir")->click();
    QCOMPARE(capture.calls, 1);
    QCOMPARE(capture.titulo.toString(), QStringLiteral("'MOVIMIENTOS DEL IMSS'"));

    // A worker without a record shows no wages, not the previous worker's.
    console->lblCodigo->setText(QStringLiteral("999"));
    console->Folder1Change(3);
    QVERIFY(daily->text().isEmpty() && factor->text().isEmpty() && integrated->text().isEmpty());
    // Moving away and back reloads 102's wages through the normal selection path.
    QVERIFY(console->arrayEmpleadosS->setCurrentRow(2));
    QVERIFY(console->arrayEmpleadosS->setCurrentRow(1));
    QCOMPARE(daily->text(), QStringLiteral("130.00"));

    // The console's reset empties the wages and puts the choosers back on "Todos".
    console->LimpiaInicializa();
    QVERIFY(daily->text().isEmpty() && factor->text().isEmpty() && integrated->text().isEmpty());
    QCOMPARE(month->currentText(), QStringLiteral("Todos"));
}

void TstHistoryPages::loansPageShowsItsThreeFolders()
{
    Fixture fx;
    ConsoleData::seed(fx);
    HistoryData::seedLoans(fx);
    RecordingMessageService boxes;
    auto console = openConsole(fx);
    ReportCapture capture;

    QWidget* page = console->page(7);
    QCOMPARE(page->objectName(), QStringLiteral("TabPrestamos"));
    auto* inner = child<QTabWidget>(page, "oFolder2");
    QVERIFY(inner);
    QCOMPARE(inner->count(), 3);
    QCOMPARE(inner->tabText(0), QStringLiteral("Prestamos de Fondo de Ahorro"));
    QCOMPARE(inner->tabText(1), QStringLiteral("Infonavit"));
    QCOMPARE(inner->tabText(2), QStringLiteral("Prestamos y Deducciones varias"));
    auto* fund = child<ArrayBrowse>(page, "arrayFondo");
    auto* other = child<ArrayBrowse>(page, "arrayOtrosPrestamos");
    auto* concepts = child<QComboBox>(page, "cmbConceptoOP");
    auto* period = child<QComboBox>(page, "cmbPeriodoOP");
    QVERIFY(fund && other && concepts && period);
    // The group box starts hidden inside the page.
    QVERIFY(!child<QGroupBox>(page, "oGroupBox17")->isVisibleTo(page));
    QCOMPARE(shownHeaders(fund), SavingsFundLoans::headers());
    QCOMPARE(shownHeaders(other), OtherLoans::headers());

    // The start-up filled the choosers, the periods from the worker it selected first.
    QCOMPARE(concepts->count(), 4);
    QCOMPARE(concepts->currentText(), QStringLiteral("TODOS"));
    QCOMPARE(period->count(), 3);
    QCOMPARE(period->currentText(), QStringLiteral("TODOS"));
    // The frame's concept selector of this page holds the same concepts, shown with the page.
    auto* frameConcepts = child<QComboBox>(console.get(), "oCombobox4");
    auto* frameCaption = child<QLabel>(console.get(), "oLabel104");
    QVERIFY(frameConcepts && frameCaption);
    QCOMPARE(frameCaption->text(), QStringLiteral("Concepto"));
    QCOMPARE(frameConcepts->count(), 4);
    // The frame-level chooser lives outside the page and stays hidden until the loans tab is
    // shown.
    QVERIFY(!frameConcepts->isVisibleTo(console.get()));

    QVERIFY(console->arrayEmpleadosS->setCurrentRow(1)); // 102
    console->oFolder1->setCurrentIndex(6);
    // Showing tab 6 with 102 selected reveals the frame chooser and loads 102's two fund loans and
    // its credit fields.
    QVERIFY(frameConcepts->isVisibleTo(console.get()));
    QCOMPARE(fund->rowCount(), 2);
    QCOMPARE(child<QLineEdit>(page, "txtTipoCredito")->text(), QStringLiteral("PORCENTAJE"));
    QCOMPARE(child<QLineEdit>(page, "txtNumCredito")->text(), QStringLiteral("1234567890"));
    QCOMPARE(child<QLineEdit>(page, "txtFechaO")->text(), QStringLiteral("20/05/2019"));
    QCOMPARE(other->rowCount(), 0); // filled by its own buttons

    // Savings fund: the print always takes the dates chosen, whatever is shown.
    child<DatePicker>(page, "dtpDEP")->setDate(QDate(2026, 1, 1));
    child<DatePicker>(page, "dtpAP")->setDate(QDate(2026, 12, 31));
    boxes.queueAnswer(true); // no template: Yes opens the designer
    child<QPushButton>(page, "btnPrestamos")->click();
    QCOMPARE(fund->rowCount(), 1);
    QCOMPARE(capture.calls, 1);
    QCOMPARE(capture.titulo.toString(), QStringLiteral("'PRESTAMOS DE FONDO DE AHORRO'"));
    child<QPushButton>(page, "btnTodasP")->click();
    QCOMPARE(fund->rowCount(), 2);

    // Other loans: by concept, then by concept and dates; the frame's selector follows.
    child<QPushButton>(page, "oButtonPrestDedTodas")->click();
    QCOMPARE(other->rowCount(), 4);
    concepts->setCurrentIndex(0); // 105
    QCOMPARE(frameConcepts->currentIndex(), 0);
    child<QPushButton>(page, "oButtonPrestDedTodas")->click();
    QCOMPARE(other->rowCount(), 2);
    child<DatePicker>(page, "dtpDelOP")->setDate(QDate(2026, 1, 19));
    child<DatePicker>(page, "dtpAlOP")->setDate(QDate(2026, 1, 26));
    child<QPushButton>(page, "oButtonPresDedXFechas")->click();
    QCOMPARE(other->rowCount(), 1);
    // Choosing on the frame's selector keeps the search by dates.
    frameConcepts->setCurrentIndex(2); // 150
    emit frameConcepts->activated(2);
    // The page chooser follows to index 2. The date search reruns for concept 150 and finds one
    // row, with the concept in column 2.
    QCOMPARE(concepts->currentIndex(), 2);
    QCOMPARE(other->rowCount(), 1);
    QCOMPARE(other->rows().first().value(2), QStringLiteral("150"));
    boxes.queueAnswer(true);
    child<QPushButton>(page, "btnPrestamosDed")->click();
    QCOMPARE(capture.calls, 2);
    QCOMPARE(capture.titulo.toString(), QStringLiteral("'PRESTAMOS Y DEDUCCIONES VARIAS'"));

    // Another worker: no stale loans or credit of the previous one.
    QVERIFY(console->arrayEmpleadosS->setCurrentRow(2)); // 103
    QCOMPARE(child<QLineEdit>(page, "txtTipoCredito")->text(), QString());
    // After the switch, worker 103's first fund row holds this name in column 6, and the
    // other-loans list holds only its placeholder row.
    QCOMPARE(fund->rows().first().value(6), QStringLiteral("CARLA ZAMORA VEGA"));
    QCOMPARE(other->rows(), QList<QStringList>{OtherLoans::placeholderRow()});

    // The housing-fund letter of the worker.
    QVERIFY(console->arrayEmpleadosS->setCurrentRow(1));
    boxes.queueAnswer(true);
    child<QPushButton>(page, "btnImprimirInfonavit")->click();
    QCOMPARE(capture.calls, 3);
    // The housing-fund print's data set is named "Datos" and its first field is codigo.001.
    QVERIFY(capture.dataSets.startsWith(QLatin1String("Datos|codigo.001;")));
}

void TstHistoryPages::absencesPageSearchesAndPrintsTheYear()
{
    Fixture fx;
    ConsoleData::seed(fx);
    HistoryData::seedAbsences(fx);
    RecordingMessageService boxes;
    auto console = openConsole(fx);
    ReportCapture capture;

    QWidget* page = console->page(9);
    QCOMPARE(page->objectName(), QStringLiteral("tabAusentismos"));
    auto* all = child<QCheckBox>(page, "chkTodosA");
    auto* start = child<DatePicker>(page, "dtpInicioA");
    auto* close = child<DatePicker>(page, "dtpCierreA");
    auto* list = child<ArrayBrowse>(page, "arrayAusentismos");
    QVERIFY(all && start && close && list);
    QVERIFY(all->isChecked() && !start->isEnabled() && !close->isEnabled());
    QCOMPARE(shownHeaders(list), AbsenceList::headers());

    QVERIFY(console->arrayEmpleadosS->setCurrentRow(1)); // 102
    console->oFolder1->setCurrentIndex(8);
    // 102 has four absences in all. December 2025 keeps one of them.
    QCOMPARE(list->rowCount(), 4);
    all->setChecked(false);
    QVERIFY(start->isEnabled() && close->isEnabled());
    start->setDate(QDate(2025, 12, 1));
    close->setDate(QDate(2025, 12, 31));
    child<QPushButton>(page, "btnBuscarA")->click();
    QCOMPARE(list->rowCount(), 1);

    // The print takes the year of the start date.
    boxes.queueAnswer(true);
    child<QPushButton>(page, "btnAusentismos")->click();
    QCOMPARE(capture.calls, 1);
    // The first print found data for 2025. Moving the start date into 2024 makes the print look at
    // 2024, which has no absences, so it shows the message and the call count stays at 1.
    start->setDate(QDate(2024, 1, 1));
    child<QPushButton>(page, "btnAusentismos")->click();
    QCOMPARE(capture.calls, 1);
    QCOMPARE(boxes.texts().last(), QStringLiteral("No se encontro a ninguna persona en la lista."));

    QVERIFY(console->arrayEmpleadosS->setCurrentRow(0)); // 101: reloaded, all of nothing
    QCOMPARE(list->rows(), QList<QStringList>{AbsenceList::placeholderRow()});
}

void TstHistoryPages::curriculumPageShowsTheApplicantFile()
{
    Fixture fx;
    ConsoleData::seed(fx);
    HistoryData::seedCurriculum(fx);
    RecordingMessageService boxes;
    auto console = openConsole(fx);
    ReportCapture capture;

    QWidget* page = console->page(5);
    QCOMPARE(page->objectName(), QStringLiteral("TabCV"));
    auto* education = child<ArrayBrowse>(page, "arrayEducacion");
    auto* skills = child<ArrayBrowse>(page, "arrayHabilidades");
    auto* languages = child<ArrayBrowse>(page, "arrayIdioma");
    auto* jobs = child<ArrayBrowse>(page, "arrayExperiencia");
    QVERIFY(education && skills && languages && jobs);
    // The languages list has sorting off and the jobs list has it on.
    QVERIFY(!languages->isSortingEnabled() && jobs->isSortingEnabled());
    QCOMPARE(shownHeaders(jobs), Curriculum::experienceHeaders());

    QVERIFY(console->arrayEmpleadosS->setCurrentRow(1)); // 102
    console->oFolder1->setCurrentIndex(4);
    // Worker 102 has two rows in each of the four lists.
    QCOMPARE(education->rowCount(), 2);
    QCOMPARE(skills->rowCount(), 2);
    QCOMPARE(languages->rowCount(), 2);
    QCOMPARE(jobs->rowCount(), 2);

    boxes.queueAnswer(true); // no template: Yes opens the designer
    child<QPushButton>(page, "btnImprimeCV")->click();
    QCOMPARE(capture.calls, 1);

    // 101 has no applicant file: empty rows, and nothing to print.
    QVERIFY(console->arrayEmpleadosS->setCurrentRow(0));
    QCOMPARE(jobs->rows(), QList<QStringList>{QStringList(12)});
    boxes.clear();
    // The call count stays at 1 and only the message is shown, because the empty row counts as
    // nothing to print.
    child<QPushButton>(page, "btnImprimeCV")->click();
    QCOMPARE(capture.calls, 1);
    QCOMPARE(boxes.texts(), QStringList{"No se encontro a ninguna persona en la lista."});
}

// QTEST_MAIN creates the application object and runs every private slot as a test, with init
// before and cleanup after each one. The .moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TstHistoryPages)
#include "tst_historypages.moc"
