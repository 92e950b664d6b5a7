/*
 * Builds and drives the supervisor's console: a left bar for the supervisor, the selected worker,
 * reports and options, a payroll-type chooser with its worker list, and a ten-page folder.
 * Start-up sets the company and access profile, then loads payroll types, which fills the worker
 * list and selects a worker. A selection loads the details, photo, current page, periods and
 * weekly grid, in that order. Pending grid edits are committed before the worker or period shown
 * changes. Prints go through a catalogue that reads the controls through callbacks; modal dialogs
 * go through a shared, replaceable Dialogs table.
 */
#include "console/tprincipal.h"

#include "app/appcontext.h"
#include "console/companyloader.h"
#include "console/consolestatements.h"
#include "console/explorerbar.h"
#include "console/generalinfo.h"
#include "console/limpia.h"
#include "console/pages/consolepage.h"
#include "console/pages/tabinformacion.h"
#include "console/pages/tabnomina.h"
#include "console/tbusempleados.h"
#include "data/database.h"
#include "data/sqlkey.h"
#include "data/textform.h"
#include "framework/arraybrowse.h"
#include "framework/errorhandler.h"
#include "framework/foldertabrows.h"
#include "framework/messageservice.h"
#include "framework/resources.h"
#include "prepayroll/weekapproval.h"
#include "prepayroll/weeklygrid.h"
#include "prepayroll/wndfunc.h"
#include "reports/prnpermisos.h"
#include "reports/reportcatalogue.h"
#include "signin/tpassword.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>

namespace quor {

namespace {

// Design size of the client area; larger windows give the extra room to the lists.
constexpr int kDesignWidth = 1059;
constexpr int kDesignHeight = 686; // without the status bar

const QColor kNavy(0, 0, 128);
const QColor kDarkRed(128, 0, 0);

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, const QRect& bounds)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(bounds);
    return label;
}

// A pointSize of 0 keeps the label's inherited size, and only the weight and colour change.
void styleLabel(QLabel* label, int pointSize, bool bold, const QColor& colour)
{
    QFont font = label->font();
    if (pointSize > 0)
        font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption,
                        const QRect& bounds, const QString& bitmap = {})
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(bounds);
    // A missing or unreadable resource leaves the button without an icon; it does not fail.
    if (!bitmap.isEmpty()) {
        const QPixmap picture = resourcePixmap(bitmap);
        if (!picture.isNull())
            button->setIcon(QIcon(picture));
    }
    return button;
}

// Created without a parent; each panel is handed to the explorer bar as the body of one group.
QWidget* makePanel(const char* name, const QSize& size)
{
    auto* panel = new QWidget;
    panel->setObjectName(QLatin1String(name));
    panel->resize(size);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    panel->setPalette(pal);
    return panel;
}

int defaultRunModal(QDialog& dialog)
{
    return dialog.exec();
}

void defaultPrinterSetup(QWidget* owner, QPrinter& printer)
{
    QPageSetupDialog dialog(&printer, owner);
    dialog.exec();
}

void defaultAbout(QWidget* owner)
{
    QMessageBox::about(owner, MessageService::applicationTitle(),
                       QStringLiteral("QuorSupervisor\nPortal del Supervisor.\n"
                                      "Todos los derechos reservados."));
}

bool defaultOpenUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace

// One table per process, built on first use with the defaults. Replacing its members changes how
// every console runs modal dialogs, printer setup, the about box and URL opening.
TPrincipal::Dialogs& TPrincipal::dialogs()
{
    static Dialogs instance{defaultRunModal, defaultPrinterSetup, defaultAbout, defaultOpenUrl};
    return instance;
}

void TPrincipal::resetDialogs()
{
    // Puts the defaults back after a replacement.
    dialogs() = Dialogs{defaultRunModal, defaultPrinterSetup, defaultAbout, defaultOpenUrl};
}

TPrincipal::TPrincipal(const QString& objUsuario, const QString& empresaSuper, QWidget* parent)
    : QMainWindow(parent), OBJUSUARIO(objUsuario), EmpresaSuper(empresaSuper)
{
    // The catalogue reads the controls when a print starts.
    CatalogueContext context;
    context.empresa = [this] { return empresa; };
    context.codigo = [this] { return lblCodigo->text(); };
    context.supervisor = [this] { return lblSCodigo->text(); };
    context.idcatalogo = [this] { return idcatalogo; };
    // The worker's own payroll type wins. With none loaded, the type of the current period context
    // is used.
    context.tipoNom = [this] {
        const QString type = employeePayrollType();
        return type.isEmpty() ? prenominaContext().payrollType : type;
    };
    // The year, period and caption are read from the payroll page's controls as they stand when
    // the print starts.
    context.year = [this] { return TabNomina_->yearCombo()->currentText(); };
    context.period = [this] { return TabNomina_->periodCombo()->currentText(); };
    context.periodCaption = [this] { return TabNomina_->periodLabel()->text(); };
    // m_catalogue owns the catalogue, so its callbacks, which capture this, never outlive the
    // console.
    m_catalogue = std::make_unique<ReportCatalogue>(std::move(context));
    // Permission dialogs go through the shared modal runner, so replacing the runner covers them
    // too.
    m_catalogue->setDialogRunner([](PrnPermisos& dialog) { return dialogs().runModal(dialog); });
    CreateForm();
}

TPrincipal::~TPrincipal() = default;

TPrincipal* TPrincipal::open(const QString& objUsuario, const QString& empresaSuper)
{
    auto* console = new TPrincipal(objUsuario, empresaSuper);
    // The console deletes itself once closed, so the returned pointer is valid only while the
    // window is open.
    console->setAttribute(Qt::WA_DeleteOnClose);
    // guard() returns a callable that is invoked at once, so the start-up runs through the same
    // wrapper as the signal handlers.
    guard([console] { console->FormInitialize(); })();
    return console;
}

Database& TPrincipal::db() const
{
    return app().db();
}

WeeklyGrid* TPrincipal::grid() const
{
    return TabNomina_->grid();
}

QPrinter& TPrincipal::printer()
{
    // Created on first use and kept for the console's lifetime, so the settings chosen in printer
    // setup remain.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>();
    return *m_printer;
}

// ----------------------------------------------------------------------------------------
// Construction

QStringList TPrincipal::pageCaptions()
{
    // The order gives the page numbers 1 to 10 used by page(), setPageLoader and Folder1Change.
    return {QStringLiteral("Prenómina"),
            QStringLiteral("Información General"),
            QStringLiteral(" Imss"),
            QStringLiteral("Cursos"),
            QStringLiteral("Currículo"),
            QStringLiteral("Vacaciones"),
            QStringLiteral("Prestamos y/o Deducciones"),
            QStringLiteral("Recibos"),
            QStringLiteral("Ausentismo"),
            QStringLiteral("Historial Tiempo Extra")};
}

QStringList TPrincipal::reportNames()
{
    return ReportCatalogue::items();
}

void TPrincipal::CreateForm()
{
    setObjectName(QStringLiteral("TPrincipal"));
    setWindowTitle(QStringLiteral("Portal del Supervisor"));
    QFont designFont = font(); // the design's 8-point face keeps captions inside their bounds
    designFont.setPointSize(8);
    setFont(designFont);
    const QPixmap icon = resourcePixmap(QStringLiteral("PortalSupervisor"));
    if (!icon.isNull())
        setWindowIcon(QIcon(icon));
    // The extra 23 pixels leave room for the status bar below the design height. The maximised
    // state then decides the actual size.
    resize(kDesignWidth, kDesignHeight + 23);
    setWindowState(Qt::WindowMaximized);

    m_central = new QWidget(this);
    m_central->setObjectName(QStringLiteral("TPrincipalClient"));
    m_central->setAutoFillBackground(true);
    QPalette white = m_central->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_central->setPalette(white);
    // The client area never shrinks below the design size, which every fixed geometry in this
    // class assumes.
    m_central->setMinimumSize(kDesignWidth, kDesignHeight);
    setCentralWidget(m_central);

    // Order matters: createFolder reaches the grid and runs the page installers, which expect the
    // explorer bar and the right side to exist already.
    createExplorerBar(m_central);
    createRightSide(m_central);
    createFolder(m_central);

    auto* status = statusBar();
    status->setObjectName(QStringLiteral("oStatusBar1"));
    oStatusBar1 = new QLabel(status);
    oStatusBar1->setObjectName(QStringLiteral("lblActualizado"));
    status->addWidget(oStatusBar1, 1);

    // Run once every widget exists, because it positions all of them and asks m_folderTabs for the
    // tab height.
    layoutRightSide();
}

void TPrincipal::createExplorerBar(QWidget* central)
{
    oExplorerBar1 = new ExplorerBar(central);
    oExplorerBar1->setObjectName(QStringLiteral("oExplorerBar1"));
    oExplorerBar1->setGeometry(0, 0, 230, kDesignHeight);

    // Supervisor
    oPanel1 = makePanel("oPanel1", {208, 94});
    makeLabel(oPanel1, "oLabel71", QStringLiteral("Usuario:"), {4, 6, 44, 14});
    // The text set here is only the design caption. FormInitialize replaces it with the supervisor
    // code, which every later query reads from this label.
    lblSCodigo = makeLabel(oPanel1, "lblSCodigo", QStringLiteral("Codigo"), {48, 4, 150, 17});
    styleLabel(lblSCodigo, 10, true, kNavy);
    makeLabel(oPanel1, "oLabel70", QStringLiteral("Descripción:"), {4, 24, 80, 14});
    lblSNombre = makeLabel(oPanel1, "lblSNombre", QStringLiteral("Nombre"), {4, 40, 198, 38});
    styleLabel(lblSNombre, 10, true, kNavy);
    lblSNombre->setWordWrap(true);
    lblSNombre->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lnkPassword =
        makeLabel(oPanel1, "lnkPassword", QStringLiteral("<a href=\"#\">Cambiar Password</a>"),
                  {44, 76, 110, 14});
    lnkPassword->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                         Qt::LinksAccessibleByKeyboard);
    // The link's target is ignored; any activation opens the password flow.
    connect(lnkPassword, &QLabel::linkActivated, this, guard([this] { lnkPasswordClick(); }));
    oExplorerBar1->addGroup(QStringLiteral("Supervisor"), oPanel1);

    // Worker
    oPanel2 = makePanel("oPanel2", {208, 215});
    imgFoto = makeLabel(oPanel2, "imgFoto", QString(), {24, 4, 146, 98});
    imgFoto->setScaledContents(true);
    imgFoto->setFrameShape(QFrame::Box); // a worker without a photo shows the empty frame
    btnBuscar =
        makeButton(oPanel2, "btnBuscar", QString(), {144, 112, 30, 25}, QStringLiteral("buscar2"));
    btnBuscar->setToolTip(QStringLiteral("Buscar Empleados"));
    // Hidden from the start, and nothing in this file shows it.
    btnBuscar->hide();
    connect(btnBuscar, &QPushButton::clicked, this, guard([this] { btnBuscarClick(); }));
    lblCodigo = makeLabel(oPanel2, "lblCodigo", QStringLiteral("Codigo"), {12, 112, 130, 14});
    lblNombre = makeLabel(oPanel2, "lblNombre", QStringLiteral("Nombre"), {12, 124, 190, 14});
    lblPaterno =
        makeLabel(oPanel2, "lblPaterno", QStringLiteral("Apellido Paterno"), {12, 138, 190, 14});
    lblMaterno =
        makeLabel(oPanel2, "lblMaterno", QStringLiteral("Apellido Materno"), {12, 152, 190, 14});
    // A point size of 0 keeps the window's 8-point face for these four labels.
    for (QLabel* label : {lblCodigo, lblNombre, lblPaterno, lblMaterno})
        styleLabel(label, 0, true, kNavy);
    oContrato = makeLabel(oPanel2, "oContrato", QStringLiteral("1234567890123645678903211"),
                          {8, 173, 194, 42});
    styleLabel(oContrato, 6, true, Qt::black);
    oContrato->setWordWrap(true);
    oContrato->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    oExplorerBar1->addGroup(QStringLiteral("Trabajador"), oPanel2);

    // Reports
    oPanel3 = makePanel("oPanel3", {208, 123});
    treeReportes = new QTreeWidget(oPanel3);
    treeReportes->setObjectName(QStringLiteral("treeReportes"));
    treeReportes->setGeometry(12, 4, 170, 78);
    treeReportes->setHeaderHidden(true);
    treeReportes->setRootIsDecorated(false);
    // One item per catalogue report name. btnGenerarClick passes the chosen item's text back to
    // the catalogue.
    for (const QString& name : reportNames())
        treeReportes->addTopLevelItem(new QTreeWidgetItem(QStringList{name}));
    btnGenerar = makeButton(oPanel3, "btnGenerar", QStringLiteral("Generar"), {40, 84, 122, 34},
                            QStringLiteral("graficas2"));
    connect(btnGenerar, &QPushButton::clicked, this, guard([this] { btnGenerarClick(); }));
    oExplorerBar1->addGroup(QStringLiteral("Reportes"), oPanel3);

    // Options
    oPanel4 = makePanel("oPanel4", {208, 87});
    oBtnHorarios = makeButton(oPanel4, "oBtnHorarios",
                              QStringLiteral("Asignar  horarios a trabajadores"), {20, 8, 170, 33});
    oBtnHorarios->hide();
    connect(oBtnHorarios, &QPushButton::clicked, this, guard([this] { BtnHorariosClick(); }));
    btnSalir = makeButton(oPanel4, "btnSalir", QStringLiteral("Salir"), {20, 44, 170, 33},
                          QStringLiteral("puertasalida"));
    connect(btnSalir, &QPushButton::clicked, this, guard([this] { btnSalirClick(); }));
    oExplorerBar1->addGroup(QStringLiteral("Opciones"), oPanel4);
}

void TPrincipal::createRightSide(QWidget* central)
{
    oImage11 = makeLabel(central, "oImage11", QString(), {224, 0, 794, 62});
    oImage11->setPixmap(resourcePixmap(QStringLiteral("TituloPortalSupervisor")));

    oGroupBox24 = new QGroupBox(QStringLiteral("Seleccione el tipo de nómina"), central);
    oGroupBox24->setObjectName(QStringLiteral("oGroupBox24"));
    makeLabel(oGroupBox24, "oLabel103", QStringLiteral("Nómina :"), {12, 20, 48, 14});
    oComboNominas = new QComboBox(oGroupBox24);
    oComboNominas->setObjectName(QStringLiteral("oComboNominas"));
    oComboNominas->setGeometry(60, 16, 146, 21);
    // activated fires only on a user's choice. The programmatic selection in CargaTiposNominas
    // therefore calls CambiaNom itself.
    connect(oComboNominas, &QComboBox::activated, this, guard([this] { CambiaNom(); }));
    oPeriodo = makeLabel(oGroupBox24, "oPeriodo", QStringLiteral("Label104"), {220, 20, 558, 14});
    styleLabel(oPeriodo, 0, true, Qt::black);

    oGroupBox18 = new QGroupBox(QStringLiteral("Empleados"), central);
    oGroupBox18->setObjectName(QStringLiteral("oGroupBox18"));
    arrayEmpleadosS = new ArrayBrowse(oGroupBox18);
    arrayEmpleadosS->setObjectName(QStringLiteral("arrayEmpleadosS"));
    QList<BrowseColumn> columns;
    const QStringList headers = WorkerList::headers();
    const QList<int> widths = WorkerList::widths();
    // Headers and widths are paired by index.
    for (int i = 0; i < headers.size(); ++i)
        columns.append({headers[i], widths[i]});
    arrayEmpleadosS->setColumns(columns);
    arrayEmpleadosS->setHeaderHeight(36);
    arrayEmpleadosS->setFilterBarVisible(true);
    arrayEmpleadosS->setSortingEnabled(true);
    // Both the changed and reselected signals lead to the same handler, so the current worker is
    // read again either way.
    connect(arrayEmpleadosS, &ArrayBrowse::changed, this,
            guard([this] { arrayEmpleadosSChange(); }));
    // A click on the worker shown reads him again.
    connect(arrayEmpleadosS, &ArrayBrowse::reselected, this,
            guard([this] { arrayEmpleadosSChange(); }));

    oGroupFoltrar = new QGroupBox(central);
    oGroupFoltrar->setObjectName(QStringLiteral("oGroupFoltrar"));
    oVer = makeLabel(oGroupFoltrar, "oVer", QString(), {4, 12, 166, 54});
    styleLabel(oVer, 10, true, kDarkRed);
    oVer->setAlignment(Qt::AlignCenter);
    oVer->setWordWrap(true);
    auto filterButton = [this](const char* name, const QString& caption, int top) {
        QPushButton* button = makeButton(oGroupFoltrar, name, caption, {4, top, 170, 34});
        return button;
    };
    oBtnVerConIncidencias = filterButton("oBtnVerConIncidencias",
                                         QStringLiteral("Ver trabajadores con incidencias"), 72);
    oBtnVerSinIncidencias = filterButton("oBtnVerSinIncidencias",
                                         QStringLiteral("Ver trabajadores sin incidencias"), 108);
    oBtnNoFiltrar =
        filterButton("oBtnNoFiltrar", QStringLiteral("Ver todos mis trabajadores"), 144);
    connect(oBtnVerConIncidencias, &QPushButton::clicked, this,
            guard([this] { BtnVerConIncidenciasClick(); }));
    connect(oBtnVerSinIncidencias, &QPushButton::clicked, this,
            guard([this] { BtnVerSinIncidenciasClick(); }));
    connect(oBtnNoFiltrar, &QPushButton::clicked, this, guard([this] { BtnNoFiltrarClick(); }));
}

void TPrincipal::createFolder(QWidget* central)
{
    oFolder1 = new QTabWidget(central);
    oFolder1->setObjectName(QStringLiteral("oFolder1"));
    oFolder1->setUsesScrollButtons(true);
    oFolder1->tabBar()->setMouseTracking(true); // hot tracking

    // Object names in page order; the pages and the console's fields are looked up by these names.
    static const char* const names[10] = {
        "TabNomina",     "TabInformacion", "TabIMSS",    "TabCursos",      "TabCV",
        "TabVacaciones", "TabPrestamos",   "tabRecibos", "tabAusentismos", "tabTExtra"};
    const QStringList captions = pageCaptions();
    // Only pages 1 and 2 are built here. The other eight start as blank widgets for the page
    // installers to fill.
    TabNomina_ = new TabNomina;
    TabInformacion_ = new TabInformacion;
    for (int i = 0; i < 10; ++i) {
        QWidget* page = nullptr;
        if (i == 0)
            page = TabNomina_;
        else if (i == 1)
            page = TabInformacion_;
        else
            page = new QWidget;
        page->setObjectName(QLatin1String(names[i]));
        m_pages[i] = page;
        // Captions and names share the index, so each page gets the caption at its position.
        oFolder1->addTab(page, captions[i]);
    }
    oFolder1->setCurrentIndex(7); // the design shows page 8 until the start-up selects page 1
    // FolderTabRows shows the folder's tabs in rows above the pages; layoutRightSide places it.
    m_folderTabs = new FolderTabRows(oFolder1, central);
    // Qt's tab indexes start at 0, and Folder1Change takes page numbers from 1.
    connect(oFolder1, &QTabWidget::currentChanged, this,
            guard([this](int index) { Folder1Change(index + 1); }));

    QComboBox* year = TabNomina_->yearCombo();
    QComboBox* month = TabNomina_->monthCombo();
    QComboBox* period = TabNomina_->periodCombo();
    // Year, month and period react only to a user's choice (activated), so refilling them in
    // CARGAPERIODOS does not re-enter these handlers.
    connect(year, &QComboBox::activated, this, guard([this] { CmbayoPrenom(); }));
    connect(month, &QComboBox::activated, this, guard([this] { CmbMesPrenom(); }));
    connect(period, &QComboBox::activated, this, guard([this] { CmbPeriodoPrenom(); }));
    connect(grid(), &WeeklyGrid::printRequested, this, guard([this] { BtnBmp1Click(); }));
    connect(TabInformacion_->printButton(), &QPushButton::clicked, this,
            guard([this] { btnImprimirIGClick(); }));
    // Run last, once the folder's pages and the grid's connections exist.
    installConsolePages(*this);
}

void TPrincipal::closeEvent(QCloseEvent* event)
{
    // Edits typed but not yet stored are committed before the window closes and deletes itself.
    grid()->commitPending();
    QMainWindow::closeEvent(event);
}

void TPrincipal::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Every resize re-runs the layout from the design coordinates.
    layoutRightSide();
}

void TPrincipal::layoutRightSide()
{
    // Resize events can arrive during construction, before the client widget exists.
    if (!m_central)
        return;
    // dx and dy are the room beyond the design size. A smaller window gives 0, so every control
    // keeps its design geometry.
    const int dx = std::max(0, m_central->width() - kDesignWidth);
    const int dy = std::max(0, m_central->height() - kDesignHeight);
    // The design's folder holds one row of tabs above its pages. The rows beyond the first
    // are taken from the worker list, so that the pages keep their designed height and their
    // buttons at the bottom show whole.
    const int folderWidth = 798 + dx;
    const int tabs = m_folderTabs->heightForWidth(folderWidth);
    // Tab height beyond what an unlimited width needs. For example, two rows of 22 pixels at this
    // width against one row unlimited gives 22.
    const int extraTabRows = tabs - m_folderTabs->heightForWidth(QWIDGETSIZE_MAX);
    // The list takes a third of the extra height, less the extra tab height. dy 300 with 22 extra
    // gives listGrowth 78, and a small dy can make it negative, which shrinks the list.
    const int listGrowth = dy / 3 - extraTabRows;
    oExplorerBar1->setGeometry(0, 0, 230, kDesignHeight + dy);
    oImage11->setGeometry(224, 0, 794, 62);
    oGroupBox24->setGeometry(232, 64, 786 + dx, 42);
    oPeriodo->setGeometry(220, 20, 558 + dx, 14);
    oGroupBox18->setGeometry(232, 108, 602 + dx, 190 + listGrowth);
    arrayEmpleadosS->setGeometry(8, 16, 586 + dx, 170 + listGrowth);
    oGroupFoltrar->setGeometry(840 + dx, 116, 178, 182);
    // The folder starts under the list and takes the rest. Its height grows by dy minus
    // listGrowth, so the list and the folder together use all of dy.
    const QRect folder(236, 316 + listGrowth, folderWidth, 362 + dy - listGrowth);
    // The tabs take the rows their captions need, right above the pages.
    m_folderTabs->setGeometry(folder.x(), folder.y(), folder.width(), tabs);
    // The pages sit under the tab rows: the folder rectangle less the tab height at its top.
    oFolder1->setGeometry(folder.adjusted(0, tabs, 0, 0));
}

void TPrincipal::setPageLoader(int index, std::function<void()> loader)
{
    // Out-of-range page numbers are ignored, and an empty function removes the page's loader.
    if (index >= 1 && index <= 10)
        m_pageLoaders[index - 1] = std::move(loader);
}

QWidget* TPrincipal::page(int index) const
{
    // Null outside 1 to 10.
    return index >= 1 && index <= 10 ? m_pages[index - 1] : nullptr;
}

// ----------------------------------------------------------------------------------------
// Start-up

QString TPrincipal::buildDateText(const QString& executablePath)
{
    const QString prefix = QStringLiteral("Quor-Supervisor actualizado el ");
    const QFileInfo file(executablePath);
    // An empty path or a missing file gives the prefix alone, with no date.
    if (executablePath.isEmpty() || !file.exists())
        return prefix;
    // The executable's modification date is shown as its update date.
    return prefix + formatDate(file.lastModified().date());
}

void TPrincipal::FormInitialize()
{
    oStatusBar1->setText(buildDateText(QCoreApplication::applicationFilePath()));
    // The caption and Ver both start at All; applyFilter keeps them in step afterwards.
    oVer->setText(WorkerList::filterCaption(WorkerFilter::All));
    Ver = WorkerFilter::All;
    // Cleared so that CargaTiposNominas starts from no payroll types.
    aTipoNominasX.clear();
    // The start-up value of lSugerir, which CargaEmpresa overrides only when the company has clock
    // settings.
    lSugerir = true;
    // The company typed at sign-in, not config.ini's copy: that copy may not have been
    // written (read-only folder) or may be another user's (a shared working folder).
    empresa = EmpresaSuper.trimmed();
    // The supervisor code must be in place before any query below, since they all read it from
    // this label.
    lblSCodigo->setText(OBJUSUARIO);

    // Loaded before the lists, so disabled pages and reports apply from the first display.
    profile = AccessProfile::load(db());
    applyProfile();

    // Order: payroll types (whose CambiaNom fills the worker list and runs the first selection),
    // supervisor name, company data, page 1, menus, then capture access.
    CargaTiposNominas();
    CargaNombreS();
    CargaEmpresa();
    // Leaving the design's page 8 fires currentChanged, which runs page 1's loader if one is set.
    oFolder1->setCurrentIndex(0);
    CargaMenu();
    Ocultaprenomina();
    emit startUpFinished();
}

void TPrincipal::applyProfile()
{
    // Disabling the page shown moves the folder to another one; that is no user's choice.
    QSignalBlocker quiet(oFolder1);
    for (int page = 1; page <= 10; ++page)
        oFolder1->setTabEnabled(page - 1, profile.pageEnabled(page));
    // The tab rows are brought up to date with the new enabled states.
    m_folderTabs->sync();
    // The whole report panel, list and Generar button alike, follows one profile flag.
    oPanel3->setEnabled(profile.reportsEnabled());
}

void TPrincipal::CargaEmpresa()
{
    CompanyLoader loader(db());
    const CompanyData company = loader.load(empresa);
    // Clock settings replace the start-up values only when the company has them, and the grid's
    // amount setting follows.
    if (company.clock) {
        lSugerir = company.clock->lSugerir;
        lTe = company.clock->lTe;
        nConcRet = company.clock->nConcRet;
        amountsEnabled = company.clock->amountsEnabled;
        grid()->setAmountsEnabled(amountsEnabled);
    }
    if (company.hasCompany) {
        // The company's variables replace the general variables; each print later appends its
        // title to this list.
        app().aVariables_Gral = company.variables;
        setWindowTitle(windowTitle() + QStringLiteral(" -- ") + company.companyName);
    }
}

void TPrincipal::CargaMenu()
{
    // A second call adds no second set of menus.
    if (m_menuBuilt)
        return;
    m_menuBuilt = true;
    QMenu* file = menuBar()->addMenu(QStringLiteral("Archivo"));
    file->setObjectName(QStringLiteral("mnuArchivo"));
    QAction* printerSetup = file->addAction(QStringLiteral("&Configurar Impresora"));
    connect(printerSetup, &QAction::triggered, this,
            guard([this] { dialogs().printerSetup(this, printer()); }));
    file->addSeparator();
    QAction* quit = file->addAction(QStringLiteral("&Salir"));
    // Quit goes through close(), so closeEvent commits the grid first.
    connect(quit, &QAction::triggered, this, [this] { close(); });

    QMenu* capture = menuBar()->addMenu(QStringLiteral("Prenómina"));
    capture->setObjectName(QStringLiteral("mnuPrenomina"));
    QAction* history = capture->addAction(QStringLiteral("Historial de cambios"));
    history->setObjectName(QStringLiteral("actHistorial"));
    connect(history, &QAction::triggered, this, guard([this] { grid()->showHistory(); }));
    QAction* approve = capture->addAction(WeekApproval::actionCaption());
    approve->setObjectName(QStringLiteral("actAutorizarSemana"));
    connect(approve, &QAction::triggered, this, guard([this] { grid()->approveWeek(); }));
    QAction* approveMany =
        capture->addAction(QStringLiteral("Autorizar semana de los trabajadores seleccionados"));
    approveMany->setObjectName(QStringLiteral("actAutorizarSeleccionados"));
    connect(approveMany, &QAction::triggered, this, guard([this] { approveSelectedWeeks(); }));

    QMenu* help = menuBar()->addMenu(QStringLiteral("Ayuda"));
    help->setObjectName(QStringLiteral("mnuAyuda"));
    QAction* manual = help->addAction(QStringLiteral("Manual"));
    // The manual is looked for in the current working directory.
    connect(manual, &QAction::triggered, this, guard([] {
                dialogs().openUrl(QUrl::fromLocalFile(
                    QDir::current().absoluteFilePath(QStringLiteral("ketrum.chm"))));
            }));

    QMenu* about = menuBar()->addMenu(QStringLiteral("?"));
    about->setObjectName(QStringLiteral("mnuAcerca"));
    QAction* aboutItem = about->addAction(QStringLiteral("Acerca de..."));
    connect(aboutItem, &QAction::triggered, this, guard([this] { dialogs().about(this); }));
}

void TPrincipal::approveSelectedWeeks()
{
    QStringList codes;
    // The code is taken from column 0 of each selected list row.
    for (int row : arrayEmpleadosS->selectedRows())
        codes << arrayEmpleadosS->row(row).value(0);
    // Nothing happens with no selected worker or with no week loaded in the grid.
    if (codes.isEmpty() || !grid()->firstDay().isValid())
        return;
    // Closed period and capture off are told per worker by the stores' own checks.
    grid()->commitPending();
    // One context (company, supervisor and period shown) serves every selected code.
    const PrenominaContext context = grid()->context();
    QProgressDialog progress(WeekApproval::actionCaption(), QStringLiteral("Cancelar"), 0,
                             int(codes.size()), this);
    progress.setObjectName(QStringLiteral("dlgAutorizando"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    const ApprovalSummary summary =
        WeekApproval(db()).approveMany(context, grid()->firstDay(), codes, [&](int done, int) {
            progress.setValue(done);
            return !progress.wasCanceled();
        });
    progress.close();
    // The summary's text is shown whether every code was approved or not.
    msgInfo(summary.text(), WeekApproval::actionCaption());
    // The grid reloads so that the approvals show for the worker on screen.
    grid()->reload();
}

void TPrincipal::Folder1Change(int index)
{
    // Numbers outside 1 to 10 are ignored.
    if (index < 1 || index > 10)
        return;
    // Pages 1 and 2 follow the worker selection; the others load on demand.
    if (const auto& loader = m_pageLoaders[index - 1])
        loader();
}

void TPrincipal::btnSalirClick()
{
    close();
}

void TPrincipal::btnGenerarClick()
{
    // The report catalogue prints the chosen report; with nothing chosen nothing happens.
    const QTreeWidgetItem* item = treeReportes->currentItem();
    if (!item)
        return;
    // The item's text is the report name taken from ReportCatalogue::items().
    m_catalogue->btnGenerarClick(item->text(0));
}

void TPrincipal::BtnBmp1Click()
{
    m_catalogue->BtnBmp1Click();
}

void TPrincipal::lnkPasswordClick()
{
    // One dialog at a time: a second click brings the open one forward.
    if (m_passwordDialog) {
        m_passwordDialog->raise();
        m_passwordDialog->activateWindow();
        return;
    }
    // Declining the question opens nothing.
    if (!msgYesNo(QStringLiteral("¿Desea cambiar su password ahora?"), {}, false))
        return;
    // Shown without blocking the console; m_passwordDialog is what the next click checks.
    auto* dialog = new TPassword(this, db(), empresa, lblSCodigo->text());
    m_passwordDialog = dialog;
    dialog->show();
}

void TPrincipal::BtnHorariosClick()
{
    // The schedules window for the console's company and supervisor, run through the replaceable
    // modal runner.
    WndFunC schedules(db(), empresa, lblSCodigo->text(), this);
    dialogs().runModal(schedules);
}

// ----------------------------------------------------------------------------------------
// Payroll types and periods

const PayrollTypeEntry* TPrincipal::selectedPayrollType() const
{
    // The entry counts only if it carries exactly the code parsed from the item; otherwise the
    // result is null.
    const int code = PayrollTypeTable::codeOfItem(oComboNominas->currentText());
    const PayrollTypeEntry* entry = aTipoNominasX.entry(code);
    return entry && entry->code == code ? entry : nullptr;
}

void TPrincipal::CargaTiposNominas()
{
    // Types are loaded for this supervisor and company. Codes outside 1 to 6 come back in
    // rejectedCodes, and the message below lists them.
    aTipoNominasX.load(db(), lblSCodigo->text(), empresa);
    oComboNominas->clear();
    oComboNominas->addItems(aTipoNominasX.items());
    if (!aTipoNominasX.rejectedCodes().isEmpty()) {
        QStringList codes;
        for (int code : aTipoNominasX.rejectedCodes())
            codes << QString::number(code);
        msgInfo(QStringLiteral("Los trabajadores con tipo de nómina %1 no se muestran: "
                               "el tipo de nómina debe estar entre 1 y 6.")
                    .arg(codes.join(QStringLiteral(", "))));
    }
    if (aTipoNominasX.items().isEmpty())
        msgInfo(QStringLiteral("El supervisor no tiene trabajadores con un tipo de nómina "
                               "válido; la lista de empleados queda vacía."));
    // Selects the first item, or none when the list is empty. CambiaNom is then called directly,
    // since activated does not fire here.
    oComboNominas->setCurrentIndex(oComboNominas->count() > 0 ? 0 : -1);
    CambiaNom();
}

void TPrincipal::CambiaNom()
{
    const PayrollTypeEntry* entry = selectedPayrollType();
    // Without a valid type the worker list is emptied with its signals blocked, so no selection
    // handler runs.
    if (!entry) {
        oPeriodo->setText(QStringLiteral("Sin tipo de nómina"));
        workers.clear();
        QSignalBlocker quiet(arrayEmpleadosS);
        arrayEmpleadosS->clear();
        return;
    }
    oPeriodo->setText(periodCaption(*entry));
    // The list was filled with signals blocked, so the selection is run here, once, after the list
    // is in place.
    CargaEmpleadosdelS();
    arrayEmpleadosSChange();
}

QString TPrincipal::employeePayrollType() const
{
    return m_payrollType;
}

QString TPrincipal::employeePayrollName() const
{
    return m_payrollName;
}

namespace {

// Refills a combo only when its items change, so that selecting workers of the same payroll
// type neither rebuilds nor repaints it.
void setItems(QComboBox* combo, const QStringList& items)
{
    QStringList current;
    current.reserve(combo->count());
    for (int i = 0; i < combo->count(); ++i)
        current << combo->itemText(i);
    if (current == items)
        return;
    combo->clear();
    combo->addItems(items);
}

} // namespace

void TPrincipal::CARGAPERIODOS()
{
    QComboBox* year = TabNomina_->yearCombo();
    QComboBox* period = TabNomina_->periodCombo();
    const QString payrollType = employeePayrollType();
    // The years and periods of the worker's payroll type. setItems leaves lists that have not
    // changed alone.
    const PeriodChoices choices = loadPeriodsOfType(db(), empresa, payrollType);
    setItems(year, choices.years);
    setItems(period, choices.periods);

    const ActivePeriod active = loadActivePeriod(db(), empresa, payrollType);
    // With no years recorded, the active period's year is offered on its own.
    if (year->count() == 0 && active.found)
        year->addItem(QString::number(active.year));
    // Selects the last year item and the last period item; an empty combo gets index -1.
    year->setCurrentIndex(year->count() - 1);
    period->setCurrentIndex(period->count() - 1);
    TabNomina_->periodLabel()->setText(
        activePeriodCaption(payrollType, employeePayrollName(), active));
    // Dia1Semana and aTipoNominas become the active period, and SEMANA and prenominaContext read
    // them.
    Dia1Semana = active.start;
    aTipoNominas = currentPeriodOf(active, payrollType);
    // The week shown is the active period's: editable as the company load left it, whatever
    // period was looked at before.
    grid()->setPeriodEditable(true, amountsEnabled);
}

void TPrincipal::CmbMesPrenom()
{
    // A month choice reloads exactly like a year choice: the month itself is not read here.
    CmbayoPrenom();
}

void TPrincipal::CmbayoPrenom()
{
    grid()->commitPending(); // before the period shown changes
    QComboBox* period = TabNomina_->periodCombo();
    // Always rebuilt, unlike in CARGAPERIODOS, because the year has changed.
    period->clear();
    // The year's periods of the worker's payroll type only.
    period->addItems(loadPeriodsOfTypeIn(db(), empresa, employeePayrollType(),
                                         TabNomina_->yearCombo()->currentText()));
    period->setCurrentIndex(period->count() - 1);
    // Loads the year's last period as if it had been chosen.
    CmbPeriodoPrenom();
}

void TPrincipal::CmbPeriodoPrenom()
{
    grid()->commitPending(); // before the period shown changes
    const QString number = periodNumberOfItem(TabNomina_->periodCombo()->currentText());
    // An item without a period number leaves the period and the grid as they were; pending edits
    // are already stored.
    if (number.isEmpty())
        return;
    const QString payrollType = employeePayrollType();
    // The item tells its year: the period list may span several.
    const int itemYear = yearOfPeriodItem(TabNomina_->periodCombo()->currentText());
    // An item that names a year is read in that year. For one that does not, the year combo
    // decides.
    const QString year =
        itemYear > 0 ? QString::number(itemYear) : TabNomina_->yearCombo()->currentText();
    const ChosenPeriod chosen = loadChosenPeriod(db(), empresa, payrollType, number, year);
    // A period that is not found changes nothing beyond the commit above.
    if (!chosen.found)
        return;
    TabNomina_->periodLabel()->setText(chosenPeriodCaption(chosen));
    // The period number goes through the picture "999" to become the period text.
    aTipoNominas = CurrentPeriod{chosen.start, chosen.close, payrollType, year.toInt(),
                                 formatPicture(chosen.period, QStringLiteral("999"))};
    Dia1Semana = chosen.firstDay;
    // Editability follows the chosen period and lSugerir, whereas CARGAPERIODOS always opens the
    // active period.
    const GridEditability editability = editabilityFor(chosen, lSugerir);
    grid()->setPeriodEditable(editability.editable, editability.amounts);
    // SEMANA reads the Dia1Semana and aTipoNominas just set.
    SEMANA();
}

PrenominaContext TPrincipal::prenominaContext() const
{
    PrenominaContext context;
    context.empresa = empresa;
    context.captureCompany = EmpresaSuper;
    context.supervisor = lblSCodigo->text();
    context.employeeCode = lblCodigo->text();
    context.periodStart = aTipoNominas.start;
    context.periodClose = aTipoNominas.close;
    context.payrollType = aTipoNominas.payrollType;
    context.operationYear = aTipoNominas.year;
    context.periodText = aTipoNominas.periodText;
    // The period number is the first three characters of the period item, not
    // aTipoNominas.periodText.
    context.periodNumber = TabNomina_->periodCombo()->currentText().left(3);
    context.lSugerir = lSugerir;
    context.lTe = lTe;
    context.nConcRet = nConcRet;
    return context;
}

void TPrincipal::SEMANA()
{
    grid()->showWeek(prenominaContext(), Dia1Semana);
}

void TPrincipal::Ocultaprenomina()
{
    // Capture opens or closes by the company typed at sign-in, not by the worker shown.
    TabNomina_->setCaptureOpen(captureAuthorised(db(), EmpresaSuper));
}

// ----------------------------------------------------------------------------------------
// Worker list and selection

void TPrincipal::CargaEmpleadosdelS()
{
    const PayrollTypeEntry* entry = selectedPayrollType();
    // With no valid payroll type the list is left as it is.
    if (!entry)
        return;
    WorkerQuery query;
    query.supervisor = lblSCodigo->text();
    query.empresa = empresa;
    query.period = entry->period;
    query.year = entry->year;
    query.payrollType = entry->code;
    // Ver narrows the list to workers with or without incidences, or keeps all of them.
    query.filter = Ver;
    QList<WorkerRow> rows = WorkerList::load(db(), query);

    QList<QStringList> texts;
    texts.reserve(rows.size());
    for (const WorkerRow& row : rows)
        texts.append(row.columns());
    // workers holds the full rows, which arrayEmpleadosSChange reads by the list's current row.
    workers = std::move(rows);
    // The caller runs the selection once the list is in place.
    QSignalBlocker quiet(arrayEmpleadosS);
    arrayEmpleadosS->setRows(texts);
}

void TPrincipal::arrayEmpleadosSChange()
{
    const int row = arrayEmpleadosS->currentRow();
    // No current row, or a row beyond the loaded workers, changes nothing, not even the grid.
    if (row < 0 || row >= workers.size())
        return;
    grid()->commitPending(); // stored for the worker it was typed for
    // The previous worker's details are emptied before the new ones load, so a missing record
    // shows nothing left over.
    clearWorker();
    const WorkerRow& worker = workers[row];
    lblCodigo->setText(worker.codigo);
    lblNombre->setText(worker.nombre);
    lblPaterno->setText(worker.paterno);
    lblMaterno->setText(worker.materno);
    oContrato->setText(WorkerList::contractText(worker.inicio, worker.termino));
    // A row with an empty code stops after the header texts: no details, photo, periods or week
    // are loaded.
    if (lblCodigo->text().isEmpty())
        return;

    // Details come first because they set m_payrollType, which CARGAPERIODOS and the catalogue
    // context read. The page loader then sees the new worker.
    CargaDetalle();
    CargaFoto();
    Folder1Change(oFolder1->currentIndex() + 1);
    CARGAPERIODOS();
    SEMANA();
    Ocultaprenomina();
    // Typing in the list's filter bar moves the current row; the focus stays where he types.
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || !arrayEmpleadosS->isAncestorOf(focus))
        arrayEmpleadosS->setFocus();
}

void TPrincipal::clearWorker()
{
    Limpia(TabInformacion_);
    m_payrollType.clear();
    m_payrollName.clear();
    imgFoto->clear();
    idcatalogo = 0;
    // lblTipoNom belongs to another page and is cleared only if findChild finds it.
    if (auto* payrollLabel = findChild<QLabel*>(QStringLiteral("lblTipoNom")))
        payrollLabel->clear();
}

void TPrincipal::applyFilter(WorkerFilter filter)
{
    Ver = filter;
    // CambiaNom reloads the list with the new filter and runs the selection again.
    CambiaNom();
    oVer->setText(WorkerList::filterCaption(filter));
}

void TPrincipal::BtnVerConIncidenciasClick()
{
    applyFilter(WorkerFilter::WithIncidences);
}

void TPrincipal::BtnVerSinIncidenciasClick()
{
    applyFilter(WorkerFilter::WithoutIncidences);
}

void TPrincipal::BtnNoFiltrarClick()
{
    applyFilter(WorkerFilter::All);
}

void TPrincipal::CargaNombreS()
{
    // Binds the supervisor code and then the company. With no record, the name label keeps its
    // text.
    Recordset rs =
        db().query(supervisorNameStatement(), {sqlKey(lblSCodigo->text()), sqlKey(empresa)});
    if (!rs.eof())
        lblSNombre->setText(rs.field(0).trimmed());
}

void TPrincipal::LimpiaInicializa()
{
    Limpia(TabInformacion_);
    // Upper-case captions replace the names when the worker's record is not found.
    lblPaterno->setText(QStringLiteral("APELLIDO PATERNO"));
    lblMaterno->setText(QStringLiteral("APELLIDO MATERNO"));
    lblNombre->setText(QStringLiteral("NOMBRE"));
    imgFoto->clear();
    imgFoto->update();
    // The other pages' fields are looked up by name: each page registers its own widgets.
    for (const char* name : {"txtCuotaDiaria", "txtFactor", "txtSDI"}) {
        if (auto* edit = findChild<QLineEdit*>(QLatin1String(name)))
            edit->clear();
    }
    for (const char* name : {"cmbMes", "cmbBimestre", "cmbYear"}) {
        if (auto* combo = findChild<QComboBox*>(QLatin1String(name)))
            combo->setCurrentIndex(combo->findText(QStringLiteral("Todos")));
    }
    // The catalogue entry is reset, so a sheet print after this has no worker's entry.
    idcatalogo = 0;
    // Every date picker that exists is reset to today.
    for (const char* name : {"dtpDe", "dtpA", "dtpDeV", "dtpAV", "dtpDEP", "dtpAP"}) {
        if (auto* picker = findChild<QDateEdit*>(QLatin1String(name)))
            picker->setDate(QDate::currentDate());
    }
    lnkPassword->hide();
}

void TPrincipal::btnBuscarClick()
{
    // Runs modally on the stack; its results are read after it closes.
    TBusEmpleados search(&db(), lblSCodigo->text(), this);
    search.Empresa = empresa;
    search.FormInitialize();
    dialogs().runModal(search);
    lblCodigo->setText(search.vCodigo);
    lblNombre->setText(search.vNombre);
    lblPaterno->setText(search.vPaterno);
    lblMaterno->setText(search.vMaterno);
    // An empty code, from Salir or from a missing row, ends here with the four labels emptied.
    if (lblCodigo->text().isEmpty())
        return;
    // Unlike a list selection, this loads no periods, week or capture state.
    clearWorker();
    CargaDetalle();
    CargaFoto();
    Folder1Change(oFolder1->currentIndex() + 1);
}

// ----------------------------------------------------------------------------------------
// General information

void TPrincipal::CargaDetalle()
{
    GeneralInfoLoader loader(db());
    const GeneralInfo info = loader.loadDetail(empresa, lblCodigo->text());
    // The payroll type and its name come from the info boxes whether the record was found or not;
    // a missing box gives an empty text.
    m_payrollType = info.box(QStringLiteral("txtTipoNom")).value_or(QString()).trimmed();
    m_payrollName = info.box(QStringLiteral("txtNtipoNom")).value_or(QString());
    if (info.found) {
        idcatalogo = info.idcatalogo;
        lblNombre->setText(info.nombre);
        lblPaterno->setText(info.paterno);
        lblMaterno->setText(info.materno);
        // The receipts page's payroll label is filled only when a record was found.
        TabInformacion_->showInfo(info);
        // The receipts page shows the payroll name too once it exists.
        if (auto* payrollLabel = findChild<QLabel*>(QStringLiteral("lblTipoNom")))
            payrollLabel->setText(employeePayrollName());
    } else {
        LimpiaInicializa();
    }
    // Parents load in both cases.
    CargaPadres();
}

void TPrincipal::CargaPadres()
{
    GeneralInfoLoader loader(db());
    if (const auto parents = loader.loadParents(empresa, lblCodigo->text()))
        TabInformacion_->showParents(*parents);
}

void TPrincipal::CargaFoto()
{
    GeneralInfoLoader loader(db());
    if (const auto name = loader.loadPhotoName(empresa, lblCodigo->text()))
        showPhoto(*name);
}

void TPrincipal::showPhoto(const QString& name)
{
    // A picture that cannot be read leaves the image empty; it is not worth a message.
    QPixmap picture;
    // A name with a dot is read as a file path, one without a dot as a resource name, and an empty
    // name gives no picture.
    if (name.contains(QLatin1Char('.'))) {
        // Loading through QPixmap keeps decoded photos in the pixmap cache for reselection.
        if (!picture.load(name))
            picture = QPixmap();
    } else if (!name.isEmpty()) {
        picture = resourcePixmap(name);
    }
    // A null picture clears the image, so no photo from a previous worker remains.
    if (picture.isNull())
        imgFoto->clear();
    else
        imgFoto->setPixmap(picture);
    imgFoto->update();
}

void TPrincipal::btnImprimirIGClick()
{
    // Prints the sheet for the catalogue entry of the last loaded worker. clearWorker and
    // LimpiaInicializa reset that entry to 0.
    m_catalogue->FR_ParticularsEmployees(idcatalogo);
}

} // namespace quor
