/*
 * Drives the supervisor console window end to end over a seeded fixture: opening, pages, menus and
 * explorer groups, worker selection and filters, the period combos and grid, printing, the worker
 * search and the password change through to a new sign-in. The openConsole helper sets things up
 * as the login would, writing the company to config.ini and installing the fixture database as the
 * shared connection before TPrincipal::open. Modal dialogs, printer setup, URL opening, the about
 * box and report display go through replaceable hooks, and messages go to a
 * RecordingMessageService, so tests can script answers and inspect what was shown. init and
 * cleanup reset application state and hooks around every test.
 */
#include "app/appcontext.h"
#include "console/explorerbar.h"
#include "console/pages/tabinformacion.h"
#include "console/tbusempleados.h"
#include "console/tprincipal.h"
#include "framework/arraybrowse.h"
#include "framework/messageservice.h"
#include "framework/profilefile.h"
#include "prepayroll/weeklygrid.h"
#include "reports/generafastreports.h"
#include "signin/loginservice.h"
#include "signin/tlogin.h"
#include "signin/tpassword.h"
#include "tests/console/consoledata.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QUrl>
#include <QtTest>

using namespace quor;
using quor::testing::ConsoleData;
using quor::testing::Fixture;

namespace {

// A console over a seeded fixture, as the login leaves things: config.ini naming the company
// and the fixture's database as the shared connection.
std::unique_ptr<TPrincipal> openConsole(Fixture& fx, const QString& supervisor = "6669")
{
    ConsoleData::writeCompanyToConfig(fx);
    fx.installAsShared();
    // The unique_ptr owns the console, so each test's window is destroyed when the test ends.
    return std::unique_ptr<TPrincipal>(TPrincipal::open(supervisor, QStringLiteral("1")));
}

// Tries a line edit first and falls back to a label of the same object name. A missing widget
// gives a marker text naming it, so a failed comparison shows which name was absent.
QString text(QWidget* root, const char* name)
{
    if (auto* edit = root->findChild<QLineEdit*>(QLatin1String(name)))
        return edit->text();
    auto* label = root->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

QStringList menuTitles(QMenuBar* bar)
{
    QStringList titles;
    for (QAction* action : bar->actions())
        titles << action->text();
    return titles;
}

// Searches the items of every top-level menu by exact text, & mnemonic included, and returns null
// when none matches.
QAction* menuAction(QMenuBar* bar, const QString& item)
{
    for (QAction* top : bar->actions()) {
        for (QAction* action : top->menu()->actions()) {
            if (action->text() == item)
                return action;
        }
    }
    return nullptr;
}

} // namespace

class TstTPrincipal : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensWithCaptionsAndPages();
    void profileDisablesPagesAndReports();
    void selectingWorkerFillsHeaderAndPage();
    void browseFilterRowAndHeaderSort();
    void filterButtons();
    void emptyResultKeepsHeaderAndReselectReloads();
    void closedPeriodMakesGridReadOnly();
    void captureClosedShowsNotice();
    void unknownWorkerResetsThePage();
    void photoFromFileOrNothing();
    void printRequestsGoToTheReportCatalogue();
    void searchDialog();
    void worksOnTheCompanyTypedAtSignIn();
    void noPayrollTypeGivesNoticeAndEmptyList();
    void menuUsesReplaceableDialogs();
    void passwordRoundTrip();
    void passwordDialogOpensOnce();
    void signInOpensConsoleAndNewPasswordWorks();

private:
    // Recreated by init for each test; it records every message shown and hands out answers queued
    // with queueAnswer.
    std::unique_ptr<RecordingMessageService> m_messages;
};

void TstTPrincipal::init()
{
    // Clears the application-wide state a previous console left in app(), such as the general
    // variables.
    app().reset();
    m_messages = std::make_unique<RecordingMessageService>();
    TPrincipal::resetDialogs();
    // Every modal dialog is rejected at once unless a test installs its own runModal, so no test
    // blocks on a dialog.
    TPrincipal::dialogs().runModal = [](QDialog&) { return int(QDialog::Rejected); };
}

void TstTPrincipal::cleanup()
{
    // The recorder is dropped first, then the hooks go back to their defaults for the next test.
    m_messages.reset();
    TPrincipal::resetDialogs();
}

void TstTPrincipal::opensWithCaptionsAndPages()
{
    Fixture fx;
    ConsoleData::seed(fx);
    auto console = openConsole(fx);
    console->show();
    // The console maximises itself when shown.
    QVERIFY(console->windowState() & Qt::WindowMaximized);
    QCOMPARE(console->windowTitle(),
             QStringLiteral("Portal del Supervisor -- INDUSTRIAS DEL NORTE"));
    // A normal start shows no message; if one appears, the joined texts are printed with the
    // failure.
    QVERIFY2(m_messages->texts().isEmpty(), qPrintable(m_messages->texts().join('|')));

    const QString status = text(console.get(), "lblActualizado");
    QVERIFY(console->findChild<QStatusBar*>(QStringLiteral("oStatusBar1")));
    QVERIFY(
        QRegularExpression(QStringLiteral("^Quor-Supervisor actualizado el \\d\\d/\\d\\d/\\d{4}$"))
            .match(status)
            .hasMatch());
    // The status text ends with the executable's build date; for a file that does not exist, only
    // the prefix remains.
    QCOMPARE(TPrincipal::buildDateText(QStringLiteral("/no/such/QuorSupervisor.exe")),
             QStringLiteral("Quor-Supervisor actualizado el "));

    auto* folder = console->findChild<QTabWidget*>(QStringLiteral("oFolder1"));
    QVERIFY(folder);
    // All ten pages exist and are enabled, in this order, each captioned from pageCaptions.
    QCOMPARE(folder->count(), 10);
    const QStringList names{"TabNomina",      "TabInformacion", "TabIMSS",      "TabCursos",
                            "TabCV",          "TabVacaciones",  "TabPrestamos", "tabRecibos",
                            "tabAusentismos", "tabTExtra"};
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(folder->tabText(i), TPrincipal::pageCaptions().at(i));
        QCOMPARE(folder->widget(i)->objectName(), names[i]);
        QVERIFY(folder->isTabEnabled(i));
    }
    QCOMPARE(folder->tabText(2), QStringLiteral(" Imss"));
    QCOMPARE(folder->currentIndex(), 0);

    auto* bar = console->findChild<ExplorerBar*>(QStringLiteral("oExplorerBar1"));
    QVERIFY(bar);
    QCOMPARE(bar->groupCount(), 4);
    QCOMPARE((QStringList{bar->groupTitle(0), bar->groupTitle(1), bar->groupTitle(2),
                          bar->groupTitle(3)}),
             (QStringList{"Supervisor", "Trabajador", "Reportes", "Opciones"}));
    // A click on a group header toggles it: the first click folds group 1 and hides its panel, the
    // second shows it again.
    bar->groupHeader(1)->click(); // groups fold
    QVERIFY(!bar->isGroupExpanded(1));
    QVERIFY(bar->groupPanel(1)->isHidden());
    bar->groupHeader(1)->click();
    QVERIFY(!bar->groupPanel(1)->isHidden());

    auto* tree = console->findChild<QTreeWidget*>(QStringLiteral("treeReportes"));
    // The report tree lists fourteen reports, ending with the overtime authorisations.
    QCOMPARE(tree->topLevelItemCount(), 14);
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Carta Infonavit"));
    QCOMPARE(tree->topLevelItem(13)->text(0), QStringLiteral("Autorizaciones de tiempo extra"));
    QVERIFY(console->oPanel3->isEnabled());
    // The search and schedule buttons start hidden, while the password link is visible.
    QVERIFY(console->btnBuscar->isHidden());
    QVERIFY(console->oBtnHorarios->isHidden());
    QVERIFY(!console->lnkPassword->isHidden());

    QCOMPARE(menuTitles(console->menuBar()), (QStringList{"Archivo", "Prenómina", "Ayuda", "?"}));
    QVERIFY(menuAction(console->menuBar(), QStringLiteral("&Configurar Impresora")));
    QVERIFY(menuAction(console->menuBar(), QStringLiteral("&Salir")));
    QVERIFY(menuAction(console->menuBar(), QStringLiteral("Manual")));
    QVERIFY(menuAction(console->menuBar(), QStringLiteral("Acerca de...")));

    QCOMPARE(text(console.get(), "lblSCodigo"), QStringLiteral("6669"));
    QCOMPARE(text(console.get(), "lblSNombre"), QStringLiteral("MARIO LOPEZ ALVA"));
    QCOMPARE(text(console.get(), "oVer"), QStringLiteral("VER TODOS LOS TRABAJADORES"));
    QCOMPARE(console->oComboNominas->currentText(), QStringLiteral("1 .- SEMANAL"));
    QCOMPARE(text(console.get(), "oPeriodo"),
             QStringLiteral("Periodo número:  7 Del 06/04/2026 al 12/04/2026 Pago :11/04/2026"));
    // The seed gives supervisor 6669 three workers, and the first of them is loaded into the
    // header.
    QCOMPARE(console->arrayEmpleadosS->rowCount(), 3);
    QCOMPARE(text(console.get(), "lblCodigo"), QStringLiteral("101")); // first worker loaded
    // Start-up fills twelve general variables, sets lTe to "0" and nConcRet to 120, and leaves
    // exactly one relojCfg row in the database.
    QCOMPARE(app().aVariables_Gral.size(), 12);
    QCOMPARE(console->lTe, QStringLiteral("0"));
    QCOMPARE(console->nConcRet, 120);
    QCOMPARE(fx.db().scalar(QStringLiteral("SELECT count(*) FROM relojCfg")).toInt(), 1);
}

void TstTPrincipal::profileDisablesPagesAndReports()
{
    Fixture fx;
    // seedProfile grants only the letters A and C. With that profile only pages 0 and 2 stay
    // enabled, the report panel is disabled, and page 0 stays current.
    ConsoleData::seed(fx, false);
    ConsoleData::seedProfile(fx, {QStringLiteral("A"), QStringLiteral("C")});
    auto console = openConsole(fx);
    auto* folder = console->oFolder1;
    for (int i = 0; i < 10; ++i)
        QCOMPARE(folder->isTabEnabled(i), i == 0 || i == 2);
    QVERIFY(!console->oPanel3->isEnabled());
    QCOMPARE(folder->currentIndex(), 0);
}

void TstTPrincipal::selectingWorkerFillsHeaderAndPage()
{
    Fixture fx;
    ConsoleData::seed(fx);
    auto console = openConsole(fx);
    // Row 1 is worker 102, whose surname holds a quote and is shown as stored.
    QVERIFY(console->arrayEmpleadosS->setCurrentRow(1));
    QCOMPARE(text(console.get(), "lblCodigo"), QStringLiteral("102"));
    QCOMPARE(text(console.get(), "lblNombre"), QStringLiteral("BRUNO"));
    QCOMPARE(text(console.get(), "lblPaterno"), QStringLiteral("O'NEIL"));
    // Worker 102 has a permanent contract; worker 101, below, has a dated one, shown as "Contrato
    // del:" followed by a line with both dates.
    QCOMPARE(text(console.get(), "oContrato"), QStringLiteral("Contrato permanente"));
    QCOMPARE(text(console.get(), "txtNombre"), QStringLiteral("BRUNO"));
    QCOMPARE(text(console.get(), "txtFchALta"), QStringLiteral("01/02/2020"));
    QCOMPARE(text(console.get(), "txtFechaNac"), QStringLiteral("17/05/1990"));
    QCOMPARE(text(console.get(), "txtNtiposal"), QStringLiteral("FIJO"));
    QCOMPARE(text(console.get(), "txtNtipoEmp"), QStringLiteral("ORDINARIO"));
    QCOMPARE(text(console.get(), "txtNtipoNom"), QStringLiteral("SEMANAL"));
    QCOMPARE(text(console.get(), "txtEmail"), QString()); // no personal-data row: empty, no NIL
    QCOMPARE(text(console.get(), "oLabel102"),
             QStringLiteral("Nómina/periodo actual :1.- SEMANAL/ Periodo no.   7 inicio "
                            ":06/04/2026 termino: 12/04/2026 pago:11/04/2026"));
    auto* year = console->findChild<QComboBox*>(QStringLiteral("oCombobox2"));
    auto* period = console->findChild<QComboBox*>(QStringLiteral("oCombobox3"));
    // The year combo shows the active year, and the period combo lists that year's two periods
    // with 007 chosen. The grid takes the period's first day, the worker code and the three-wide
    // period text.
    QCOMPARE(year->currentText(), QStringLiteral("2026"));
    QCOMPARE(period->count(), 2);
    QCOMPARE(period->currentText(), QStringLiteral("007 / SEMANAL / 2026"));
    QCOMPARE(console->grid()->firstDay(), ConsoleData::periodStart());
    QCOMPARE(console->grid()->context().employeeCode, QStringLiteral("102"));
    QCOMPARE(console->grid()->context().periodText, QStringLiteral("  7"));

    QVERIFY(console->arrayEmpleadosS->setCurrentRow(0));
    QCOMPARE(text(console.get(), "oContrato"),
             QStringLiteral("Contrato del: \n01/01/2026 al 30/06/2026"));
    QCOMPARE(text(console.get(), "txtNombre"), QStringLiteral("ANA"));
}

void TstTPrincipal::browseFilterRowAndHeaderSort()
{
    Fixture fx;
    ConsoleData::seed(fx);
    auto console = openConsole(fx);
    console->show();
    ArrayBrowse* browse = console->arrayEmpleadosS;
    // filterEdit(2) is the filter box of column 2. Typing "zam" keeps only worker 103, who also
    // becomes the loaded worker.
    QLineEdit* filter = browse->filterEdit(2);
    QVERIFY(filter);
    QTest::keyClicks(filter, QStringLiteral("zam"));
    QCOMPARE(browse->visibleRowCount(), 1);
    QCOMPARE(browse->visibleRows().first().at(0), QStringLiteral("103"));
    QCOMPARE(text(console.get(), "lblCodigo"), QStringLiteral("103"));
    filter->clear();
    QCOMPARE(browse->visibleRowCount(), 3);

    // A click on the "Fch inicio" header orders by date (blanks last), a second reverses.
    QHeaderView* header = browse->table()->horizontalHeader();
    const int column = 4;
    // Aims at the middle of column 4's section, a quarter of the way down the header.
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 4);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    QStringList order;
    for (const QStringList& row : browse->visibleRows())
        order << row.at(0);
    // Ascending order puts 102 before 101 and worker 103's blank date last. A second click
    // reverses the dated rows, so 101 comes first.
    QCOMPARE(order, (QStringList{"102", "101", "103"}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(browse->visibleRows().first().at(0), QStringLiteral("101"));
}

void TstTPrincipal::filterButtons()
{
    Fixture fx;
    ConsoleData::seed(fx);
    auto console = openConsole(fx);
    // The "with incidences" filter keeps one worker, and "without" keeps the other two and loads
    // the first, 102. No filter restores all three; each time oVer shows the matching caption.
    console->oBtnVerConIncidencias->click();
    QCOMPARE(console->arrayEmpleadosS->rowCount(), 1);
    QCOMPARE(text(console.get(), "oVer"), QStringLiteral("VER TRABAJADORES CON INCIDENCIAS"));
    console->oBtnVerSinIncidencias->click();
    QCOMPARE(console->arrayEmpleadosS->rowCount(), 2);
    QCOMPARE(text(console.get(), "oVer"), QStringLiteral("VER TRABAJADORES SIN INCIDENCIAS"));
    QCOMPARE(text(console.get(), "lblCodigo"), QStringLiteral("102"));
    console->oBtnNoFiltrar->click();
    QCOMPARE(console->arrayEmpleadosS->rowCount(), 3);
    QCOMPARE(text(console.get(), "oVer"), QStringLiteral("VER TODOS LOS TRABAJADORES"));
}

void TstTPrincipal::emptyResultKeepsHeaderAndReselectReloads()
{
    Fixture fx;
    ConsoleData::seed(fx);
    auto console = openConsole(fx);
    QCOMPARE(text(console.get(), "lblCodigo"), QStringLiteral("101"));
    // Everybody has incidences now: the filter "without" lists nobody.
    fx.db().execute(QStringLiteral("UPDATE empleados SET nombre = 'ANITA' WHERE codigo = 101"));
    fx.db().execute(QStringLiteral("INSERT INTO relojnom (idoriginal, empresa, codigo, nu_conc, "
                                   "fecha, periodo, tiponom, ayo_operacion) "
                                   "SELECT 9000 + codigo, 1, codigo, 101, ?, 7, 1, 2026 "
                                   "FROM empleados WHERE codigo IN (102, 103)"),
                    {ConsoleData::periodStart()});
    console->oBtnVerSinIncidencias->click();
    // An empty result loads nobody: the header keeps worker 101 and the name read before the
    // update.
    QCOMPARE(console->arrayEmpleadosS->rowCount(), 0);
    QCOMPARE(text(console.get(), "lblCodigo"), QStringLiteral("101"));
    QCOMPARE(text(console.get(), "txtNombre"), QStringLiteral("ANA"));

    console->oBtnNoFiltrar->click(); // reselects worker 101, whose data is read again
    QCOMPARE(text(console.get(), "lblCodigo"), QStringLiteral("101"));
    QCOMPARE(text(console.get(), "txtNombre"), QStringLiteral("ANITA"));
}

void TstTPrincipal::closedPeriodMakesGridReadOnly()
{
    Fixture fx;
    ConsoleData::seed(fx);
    auto console = openConsole(fx);
    auto* period = console->findChild<QComboBox*>(QStringLiteral("oCombobox3"));
    auto* authorised = console->findChild<QWidget*>(QStringLiteral("oHrsaus1AUT"));
    QVERIFY(authorised);
    period->setCurrentIndex(period->findText(QStringLiteral("006 / SEMANAL / 2026")));
    // CmbPeriodoPrenom is called after setCurrentIndex to apply the choice. The closed period
    // disables the authorised-hours field and moves Dia1Semana and the period text to period 6.
    console->CmbPeriodoPrenom();
    QVERIFY(
        text(console.get(), "oLabel102").startsWith(QStringLiteral("Nómina/periodo CERRADO :")));
    QVERIFY(!authorised->isEnabled());
    QCOMPARE(console->Dia1Semana, QDate(2026, 3, 30));
    QCOMPARE(console->aTipoNominas.periodText, QStringLiteral("  6"));

    period->setCurrentIndex(period->findText(QStringLiteral("007 / SEMANAL / 2026")));
    console->CmbPeriodoPrenom();
    QVERIFY(text(console.get(), "oLabel102").startsWith(QStringLiteral("Nómina/periodo ACTIVO :")));
    // Going back to the active period enables the field again.
    QVERIFY(authorised->isEnabled());

    // A month choice reruns the year: the period list of the whole year, the last chosen.
    auto* month = console->findChild<QComboBox*>(QStringLiteral("oCombobox1"));
    month->setCurrentIndex(3);
    console->CmbMesPrenom();
    QCOMPARE(period->count(), 2);
    QCOMPARE(period->currentText(), QStringLiteral("007 / SEMANAL / 2026"));
}

void TstTPrincipal::captureClosedShowsNotice()
{
    Fixture fx;
    ConsoleData::seed(fx);
    fx.insert(QStringLiteral("relojCfg"), {{QStringLiteral("empresa"), 1},
                                           {QStringLiteral("interpretarTE"), 1},
                                           {QStringLiteral("autorizacaptura"), 0}});
    auto console = openConsole(fx);
    console->show();
    // With capture not authorised, the grid is hidden and the notice is shown in its place.
    QVERIFY(!console->grid()->isVisible());
    auto* notice = console->findChild<QLabel*>(QStringLiteral("otxtMensaje"));
    QVERIFY(notice->isVisible());
    fx.db().execute(QStringLiteral("UPDATE relojCfg SET autorizacaptura = 1"));
    // The switch is read again when a worker is selected, so after the database update, picking
    // row 2 brings the grid back.
    console->arrayEmpleadosS->setCurrentRow(2);
    QVERIFY(console->grid()->isVisible());
    QVERIFY(!notice->isVisible());
}

void TstTPrincipal::unknownWorkerResetsThePage()
{
    Fixture fx;
    ConsoleData::seed(fx);
    auto console = openConsole(fx);
    QCOMPARE(text(console.get(), "txtNombre"), QStringLiteral("ANA"));
    // Code 999 matches no worker, so CargaDetalle blanks the fields, restores the placeholder
    // captions, sets idcatalogo to 0 and hides the password link.
    console->lblCodigo->setText(QStringLiteral("999"));
    console->CargaDetalle();
    QCOMPARE(text(console.get(), "txtNombre"), QString());
    QCOMPARE(text(console.get(), "txtCP"), QString());
    QCOMPARE(text(console.get(), "lblNombre"), QStringLiteral("NOMBRE"));
    QCOMPARE(text(console.get(), "lblPaterno"), QStringLiteral("APELLIDO PATERNO"));
    QCOMPARE(text(console.get(), "lblMaterno"), QStringLiteral("APELLIDO MATERNO"));
    QCOMPARE(console->idcatalogo.toInt(), 0);
    QVERIFY(console->lnkPassword->isHidden());

    // Fields of pages filled elsewhere are reset by name too.
    auto* month = new QComboBox(console->page(3));
    month->setObjectName(QStringLiteral("cmbMes"));
    month->addItems({QStringLiteral("Enero"), QStringLiteral("Todos")});
    auto* from = new QDateEdit(QDate(2001, 1, 1), console->page(4));
    from->setObjectName(QStringLiteral("dtpDe"));
    auto* wage = new QLineEdit(QStringLiteral("123.45"), console->page(3));
    wage->setObjectName(QStringLiteral("txtCuotaDiaria"));
    console->LimpiaInicializa();
    QCOMPARE(month->currentText(), QStringLiteral("Todos"));
    QCOMPARE(from->date(), QDate::currentDate());
    QCOMPARE(wage->text(), QString());
}

void TstTPrincipal::printRequestsGoToTheReportCatalogue()
{
    Fixture fx;
    ConsoleData::seed(fx);
    // Gives worker 101 a catalogue row with id 41.
    fx.insert(QStringLiteral("rhcatalogo"), {{QStringLiteral("idcatalogo"), 41},
                                             {QStringLiteral("empresa"), 1},
                                             {QStringLiteral("codigo"), 101}});
    auto console = openConsole(fx);
    int printed = 0;
    QStringList dataSets;
    // The presenter hook replaces showing a report; it counts calls and collects each manager's
    // dataset list.
    setReportPresenter([&](frReportManager& manager, bool) {
        ++printed;
        dataSets << manager.GetGlobalDSList();
    });
    m_messages->clear();
    // With no report chosen, the button neither prints nor warns.
    console->btnGenerar->click();
    QCOMPARE(printed, 0); // nothing chosen, nothing printed
    QVERIFY(m_messages->texts().isEmpty());
    // "Prestamos" without a worker asks for one.
    const QString selected = console->lblCodigo->text();
    console->lblCodigo->setText(QStringLiteral("0"));
    // Item 7 needs a worker, so with code 0 the console warns instead of printing.
    console->treeReportes->setCurrentItem(console->treeReportes->topLevelItem(7));
    console->btnGenerar->click();
    QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Debe indicar un empleado.")});
    QCOMPARE(printed, 0);
    // Restores the loaded worker's code so the information page prints for him.
    console->lblCodigo->setText(selected);
    // The information page's button prints the worker's data sheet (no template installed:
    // the designer is asked for, and stands in here).
    console->findChild<QPushButton*>(QStringLiteral("btnImprimirIG"))->click();
    // The hook is removed before the checks so later code shows reports normally. The sheet's
    // dataset list starts with Contratos.
    setReportPresenter({});
    QCOMPARE(printed, 1);
    QVERIFY2(dataSets.value(0).startsWith(QLatin1String("Contratos|")),
             qPrintable(dataSets.join(u'\n')));
}

void TstTPrincipal::photoFromFileOrNothing()
{
    Fixture fx;
    ConsoleData::seed(fx);
    // Worker 101 gets a valid 20x30 image, 102 a file holding plain text, and 103 a path to
    // nothing.
    const QString photo = QDir(fx.dir()).filePath(QStringLiteral("101.png"));
    QImage image(20, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QVERIFY(image.save(photo));
    QFile broken(QDir(fx.dir()).filePath(QStringLiteral("102.png")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    fx.insert(QStringLiteral("datosemps"), {{QStringLiteral("empresa"), 1},
                                            {QStringLiteral("codigo"), 101},
                                            {QStringLiteral("foto"), photo}});
    fx.insert(QStringLiteral("datosemps"), {{QStringLiteral("empresa"), 1},
                                            {QStringLiteral("codigo"), 102},
                                            {QStringLiteral("foto"), broken.fileName()}});
    fx.insert(QStringLiteral("datosemps"),
              {{QStringLiteral("empresa"), 1},
               {QStringLiteral("codigo"), 103},
               {QStringLiteral("foto"), QStringLiteral("NoSuchPicture")}});
    auto console = openConsole(fx);
    // Only a readable image gives a pixmap. A broken or missing file clears the picture without
    // any message, and going back to 101 loads its picture again.
    QVERIFY(!console->imgFoto->pixmap().isNull());
    console->arrayEmpleadosS->setCurrentRow(1);
    QVERIFY(console->imgFoto->pixmap().isNull());
    console->arrayEmpleadosS->setCurrentRow(0);
    QVERIFY(!console->imgFoto->pixmap().isNull());
    console->arrayEmpleadosS->setCurrentRow(2);
    QVERIFY(console->imgFoto->pixmap().isNull());
    QVERIFY2(m_messages->texts().isEmpty(), qPrintable(m_messages->texts().join('|')));
}

void TstTPrincipal::searchDialog()
{
    Fixture fx;
    ConsoleData::seed(fx);
    // Adds worker 104 with payroll type 2 under the supervisor, outside the type the console list
    // shows.
    fx.insert(QStringLiteral("empleados"),
              {{QStringLiteral("empresa"), 1},
               {QStringLiteral("codigo"), 104},
               {QStringLiteral("nombre"), QStringLiteral("DORA")},
               {QStringLiteral("ap_paterno"), QStringLiteral("LUNA")}});
    fx.insert(QStringLiteral("llaves"), {{QStringLiteral("empresa"), 1},
                                         {QStringLiteral("codigo"), 104},
                                         {QStringLiteral("supervisor"), 6669},
                                         {QStringLiteral("tiponom"), 2}});
    auto console = openConsole(fx);
    QStringList listed;
    // The scripted dialog records the listed codes, filters column 1 by "dora" and accepts, as a
    // user would.
    TPrincipal::dialogs().runModal = [&listed](QDialog& dialog) {
        auto& search = dynamic_cast<TBusEmpleados&>(dialog);
        for (const QStringList& row : search.arrayEmpleados()->rows())
            listed << row.at(0);
        search.arrayEmpleados()->setFilterText(1, QStringLiteral("dora"));
        search.btnAceptarClick();
        return int(QDialog::Accepted);
    };
    console->btnBuscarClick();
    listed.sort();
    // Every worker of the supervisor, whatever his payroll type.
    QCOMPARE(listed, (QStringList{"101", "102", "103", "104"}));
    // Accepting loads the found worker into the console header and pages.
    QCOMPARE(text(console.get(), "lblCodigo"), QStringLiteral("104"));
    QCOMPARE(text(console.get(), "lblPaterno"), QStringLiteral("LUNA"));
    QCOMPARE(text(console.get(), "txtNombre"), QStringLiteral("DORA"));

    // Salir returns nothing and the header keeps its worker code empty.
    TPrincipal::dialogs().runModal = [](QDialog& dialog) {
        dynamic_cast<TBusEmpleados&>(dialog).btnSalirClick();
        return int(QDialog::Rejected);
    };
    console->btnBuscarClick();
    // Salir empties the worker code but leaves the pages showing the previous worker.
    QCOMPARE(text(console.get(), "lblCodigo"), QString());
    QCOMPARE(text(console.get(), "txtNombre"), QStringLiteral("DORA"));

    // A load failure is reported and leaves the list empty.
    TBusEmpleados broken(nullptr, QStringLiteral("6669"));
    broken.FormInitialize();
    QCOMPARE(broken.arrayEmpleados()->rowCount(), 0);
    QVERIFY(m_messages->texts().contains(QStringLiteral("Los empleados no pudieron cargarse.")));
}

void TstTPrincipal::worksOnTheCompanyTypedAtSignIn()
{
    Fixture fx;
    ConsoleData::seed(fx);
    // config.ini names another company: its write failed, or another user shares the folder.
    ConsoleData::writeCompanyToConfig(fx, QStringLiteral("2"));
    fx.installAsShared();
    // The company typed at sign-in, given with blanks around it, is used trimmed to "1" instead of
    // the company in config.ini.
    std::unique_ptr<TPrincipal> console(TPrincipal::open(QStringLiteral("6669"), " 1 "));
    QCOMPARE(console->empresa, QStringLiteral("1"));
    QCOMPARE(console->windowTitle(),
             QStringLiteral("Portal del Supervisor -- INDUSTRIAS DEL NORTE"));
    QCOMPARE(console->arrayEmpleadosS->rowCount(), 3);

    int listed = -1;
    QString searched;
    // The search dialog receives the console's company and lists its three workers.
    TPrincipal::dialogs().runModal = [&](QDialog& dialog) {
        auto& search = dynamic_cast<TBusEmpleados&>(dialog);
        searched = search.Empresa;
        listed = search.arrayEmpleados()->rowCount();
        return int(QDialog::Rejected);
    };
    console->btnBuscarClick();
    QCOMPARE(searched, QStringLiteral("1"));
    QCOMPARE(listed, 3);
}

void TstTPrincipal::noPayrollTypeGivesNoticeAndEmptyList()
{
    Fixture fx;
    ConsoleData::seed(fx);
    // Every worker moves to type 7, which the type table rejects, so the supervisor has no usable
    // payroll type.
    fx.db().execute(QStringLiteral("UPDATE llaves SET tiponom = 7"));
    auto console = openConsole(fx);
    QCOMPARE(console->arrayEmpleadosS->rowCount(), 0);
    QCOMPARE(console->oComboNominas->count(), 0);
    // Start-up reports this with two information messages, leaving the worker list and the payroll
    // combo empty.
    QCOMPARE(m_messages->messages().size(), 2);
    for (const auto& message : m_messages->messages())
        QCOMPARE(message.kind, MessageService::Kind::Information);
    // The console still finished its start-up.
    QCOMPARE(console->windowTitle(),
             QStringLiteral("Portal del Supervisor -- INDUSTRIAS DEL NORTE"));
    // The filter buttons still work on the empty state.
    console->oBtnVerConIncidencias->click();
    QCOMPARE(console->arrayEmpleadosS->rowCount(), 0);
}

void TstTPrincipal::menuUsesReplaceableDialogs()
{
    Fixture fx;
    ConsoleData::seed(fx);
    auto console = openConsole(fx);
    QWidget* printerOwner = nullptr;
    QUrl opened;
    int abouts = 0;
    // Each hook records its call, so the menu actions are checked without opening real dialogs.
    TPrincipal::dialogs().printerSetup = [&](QWidget* owner, QPrinter&) { printerOwner = owner; };
    TPrincipal::dialogs().openUrl = [&](const QUrl& url) {
        opened = url;
        return true;
    };
    TPrincipal::dialogs().about = [&](QWidget*) { ++abouts; };
    menuAction(console->menuBar(), QStringLiteral("&Configurar Impresora"))->trigger();
    menuAction(console->menuBar(), QStringLiteral("Manual"))->trigger();
    menuAction(console->menuBar(), QStringLiteral("Acerca de..."))->trigger();
    QCOMPARE(printerOwner, console.get());
    // Manual opens ketrum.chm from the fixture folder as a local file URL.
    QCOMPARE(opened.toLocalFile(), QDir(fx.dir()).absoluteFilePath(QStringLiteral("ketrum.chm")));
    QCOMPARE(abouts, 1);
}

void TstTPrincipal::passwordDialogOpensOnce()
{
    Fixture fx;
    ConsoleData::seed(fx);
    auto console = openConsole(fx);
    // Two answers are queued, but only the first click asks a question.
    m_messages->queueAnswer(true);
    m_messages->queueAnswer(true);
    console->lnkPasswordClick();
    console->lnkPasswordClick();
    QCOMPARE(console->findChildren<TPassword*>().size(), 1);
    // The second click asks nothing: it brings the open dialog forward.
    QCOMPARE(m_messages->messages().size(), 1);

    // Once closed, the link opens a new one.
    QPointer<TPassword> first = console->findChild<TPassword*>();
    first->btnSalirClick();
    // btnSalirClick deletes the dialog later, so the check waits on the event loop until the
    // pointer clears.
    QTRY_VERIFY(first.isNull());
    m_messages->queueAnswer(true);
    console->lnkPasswordClick();
    QCOMPARE(console->findChildren<TPassword*>().size(), 1);
}

void TstTPrincipal::passwordRoundTrip()
{
    Fixture fx;
    ConsoleData::seed(fx);
    auto console = openConsole(fx);
    const ProfileFile profile = ProfileFile::config();
    LoginService login(fx.db());
    // The seeded password is accepted before any change.
    QCOMPARE(login.ValidaEmpleado("6669", "secreto", "1", profile).code, int(LoginCheck::Accepted));

    // Answering no creates no dialog; the question defaults to no.
    m_messages->queueAnswer(false);
    console->lnkPasswordClick();
    QCOMPARE(m_messages->messages().last().text,
             QStringLiteral("¿Desea cambiar su password ahora?"));
    QVERIFY(!m_messages->messages().last().defaultYes);
    QVERIFY(!console->findChild<TPassword*>());

    m_messages->queueAnswer(true);
    console->lnkPasswordClick();
    auto* dialog = console->findChild<TPassword*>();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    // The new password is typed with blanks around it and confirmed without them. The save still
    // succeeds, and later sign-ins accept it without blanks.
    dialog->txtPassword->setText(QStringLiteral(" nueva1 "));
    dialog->txtConfirmar->setText(QStringLiteral("nueva1"));
    m_messages->clear();
    dialog->btnGuardarClick();
    // Saving must not answer with the under-development notice; it ends with an information
    // message.
    QVERIFY(!m_messages->texts().contains(QStringLiteral("En Desarrollo")));
    QVERIFY(!m_messages->messages().isEmpty());
    QCOMPARE(m_messages->messages().last().kind, MessageService::Kind::Information);

    QCOMPARE(login.ValidaEmpleado("6669", "nueva1", "1", profile).code, int(LoginCheck::Accepted));
    // The old password is now refused with WrongCredentials.
    QCOMPARE(login.ValidaEmpleado("6669", "secreto", "1", profile).code,
             int(LoginCheck::WrongCredentials));
}

namespace {

// Signs in through the login window and returns the console it opened (nullptr if none).
TPrincipal* signIn(const QString& password)
{
    // The login deletes itself on close; the QPointer tells afterwards whether it still exists.
    auto* login = new TLogin;
    login->setAttribute(Qt::WA_DeleteOnClose);
    login->FormInitialize();
    login->txtUsuario->setText(QStringLiteral("6669"));
    login->txtPassword->setText(password);
    login->txtEmpresa->setText(QStringLiteral("1"));
    QPointer<TLogin> alive(login);
    login->btnEntrarClick();
    // Runs pending deleteLater calls, so a login that closed after a successful sign-in is gone
    // before the windows are scanned.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TPrincipal* console = nullptr;
    // The last visible console among the top-level windows is taken; a failed sign-in finds none.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* candidate = qobject_cast<TPrincipal*>(window);
            candidate && candidate->isVisible())
            console = candidate;
    }
    // A login that is still alive, as after a refused password, is deleted later so it does not
    // linger into the next sign-in.
    if (alive)
        alive->deleteLater();
    return console;
}

} // namespace

void TstTPrincipal::signInOpensConsoleAndNewPasswordWorks()
{
    Fixture fx;
    ConsoleData::seed(fx);
    ConsoleData::writeCompanyToConfig(fx);
    // Routes the login's console creation to TPrincipal::open; the factory is cleared at the end
    // of the test.
    TLogin::setConsoleFactory([](const QString& usuario, const QString& empresa) -> QWidget* {
        return TPrincipal::open(usuario, empresa);
    });

    // Signing in with the seeded password opens a maximised console for company 1 with every page
    // enabled.
    std::unique_ptr<TPrincipal> console(signIn(QStringLiteral("secreto")));
    QVERIFY(console);
    QVERIFY(console->isVisible());
    QVERIFY(console->windowState() & Qt::WindowMaximized);
    QCOMPARE(console->windowTitle(),
             QStringLiteral("Portal del Supervisor -- INDUSTRIAS DEL NORTE"));
    QCOMPARE(console->empresa, QStringLiteral("1"));
    QCOMPARE(text(console.get(), "lblSCodigo"), QStringLiteral("6669"));
    QCOMPARE(console->arrayEmpleadosS->rowCount(), 3);
    for (int i = 0; i < 10; ++i)
        QVERIFY(console->oFolder1->isTabEnabled(i));
    QCOMPARE(console->oFolder1->tabText(1), QStringLiteral("Información General"));

    m_messages->queueAnswer(true);
    console->lnkPasswordClick();
    auto* dialog = console->findChild<TPassword*>();
    QVERIFY(dialog);
    dialog->txtPassword->setText(QStringLiteral("otra"));
    dialog->txtConfirmar->setText(QStringLiteral("otra"));
    dialog->btnGuardarClick();
    // Closes the console before signing in again, so the scan can only find a new one.
    console.reset();

    // After the change, the old password opens no console and the new one does.
    QVERIFY(!signIn(QStringLiteral("secreto")));
    std::unique_ptr<TPrincipal> again(signIn(QStringLiteral("otra")));
    QVERIFY(again);
    QCOMPARE(text(again.get(), "lblSCodigo"), QStringLiteral("6669"));
    TLogin::setConsoleFactory({});
}

// Widgets need a QApplication, which QTEST_MAIN creates.
QTEST_MAIN(TstTPrincipal)
#include "tst_tprincipal.moc"
