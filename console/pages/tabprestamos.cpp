/*
 * Builds the loans page as an inner folder of three tabs: savings-fund loans filtered by operation
 * date, the housing-fund credit in read-only boxes, and other loans and deductions filtered by
 * start dates, concept and period, each with a print button. install places the tab in console
 * page 7 and registers load as that page's loader. It also puts a concept combo on the console's
 * frame that shows only while page 7 is current and stays in step with cmbConceptoOP by index. The
 * third tab keeps two flags, whether it was searched and whether that search used dates, so load
 * and CargaFiltroOP can repeat the same kind of search. The concept and period choosers stay empty
 * until the console emits startUpFinished.
 */
#include "console/pages/tabprestamos.h"

#include "app/appcontext.h"
#include "console/pages/pagelayout.h"
#include "console/rowprint.h"
#include "console/tprincipal.h"
#include "framework/arraybrowse.h"
#include "framework/datepicker.h"
#include "framework/errorhandler.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace quor {

namespace {

// Builds the visible columns from the parallel header and width lists, then appends hiddenColumns
// unnamed, zero-width columns flagged true so each row can carry extra values for the printout.
// widths must have at least as many entries as headers, because it is indexed by the header
// position. For example, 7 headers and hiddenColumns 3 give 10 columns.
void setBrowseColumns(ArrayBrowse* browse, const QStringList& headers, const QList<int>& widths,
                      int hiddenColumns)
{
    QList<BrowseColumn> columns;
    for (int i = 0; i < headers.size(); ++i)
        columns.append({headers[i], widths[i]});
    // Values that only the printout carries.
    for (int i = 0; i < hiddenColumns; ++i)
        columns.append({QString(), 0, Qt::AlignLeft | Qt::AlignVCenter, true});
    browse->setColumns(columns);
}

// Every credit field is read-only, so the boxes change only through CargaInfonavit and
// LimpiaInfonavit.
QLineEdit* creditBox(QWidget* parent, const char* name, const QRect& bounds,
                     Qt::Alignment alignment)
{
    auto* box = place(new QLineEdit(parent), name, bounds);
    box->setReadOnly(true);
    box->setAlignment(alignment);
    return box;
}

} // namespace

TabPrestamos::TabPrestamos(PageWorker worker, QWidget* parent)
    : QWidget(parent), m_worker(std::move(worker))
{
    setObjectName(QStringLiteral("TabPrestamosContent"));
    // Tabs are added in order, so the savings fund is index 0, the housing fund index 1 and other
    // loans index 2.
    oFolder2 = place(new QTabWidget(this), "oFolder2", {8, 12, 750, 322});

    // Savings-fund loans.
    auto* fund = new QWidget;
    fund->setObjectName(QStringLiteral("oFolderPage1"));
    oFolder2->addTab(fund, QStringLiteral("Prestamos de Fondo de Ahorro"));
    auto* range = place(new QGroupBox(QStringLiteral("Filtro de Fecha de Operación"), fund),
                        "oGroupBox13", {12, 4, 722, 42});
    fitToCaption(place(new QLabel(QStringLiteral("Del"), range), "oLabel44", {28, 20, 17, 14}));
    // Both pickers start on today's date, so "Filtrar Fechas" pressed without changing them asks
    // for the range from today to today.
    dtpDEP = place(new DatePicker(QDate::currentDate(), range), "dtpDEP", {52, 16, 90, 20});
    fitToCaption(place(new QLabel(QStringLiteral("Al"), range), "oLabel43", {184, 20, 10, 14}));
    dtpAP = place(new DatePicker(QDate::currentDate(), range), "dtpAP", {204, 16, 90, 20});
    brnFiltraP = place(new QPushButton(QStringLiteral("Filtrar Fechas"), range), "brnFiltraP",
                       {312, 12, 126, 22});
    btnTodasP = place(new QPushButton(QStringLiteral("Todas las Fechas"), range), "btnTodasP",
                      {580, 12, 122, 22});
    arrayFondo = place(new ArrayBrowse(fund), "arrayFondo", {12, 60, 726, 198});
    // The hidden count is the loan row's full width minus the shown columns. The extra fields
    // travel with each row for the printout.
    setBrowseColumns(arrayFondo, SavingsFundLoans::headers(), SavingsFundLoans::widths(),
                     SavingsFundLoans::kColumnCount - SavingsFundLoans::kShownColumns);
    arrayFondo->setHeaderHeight(36);
    arrayFondo->setFilterBarVisible(true);
    arrayFondo->setSortingEnabled(true);
    btnPrestamos = place(new QPushButton(QStringLiteral("Imprimir Prestamos de Fondo"), fund),
                         "btnPrestamos", {288, 264, 250, 30});

    // Housing-fund credit.
    auto* housing = new QWidget;
    housing->setObjectName(QStringLiteral("oFolderPage2"));
    oFolder2->addTab(housing, QStringLiteral("Infonavit"));
    auto* credit = place(new QGroupBox(housing), "Amortizacion", {36, 44, 674, 150});
    const auto centred = Qt::AlignHCenter | Qt::AlignVCenter;
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    place(new QLabel(QStringLiteral("Tipo de Crédito"), credit), "oLabel53", {86, 11, 130, 14});
    txtTipoCredito = creditBox(credit, "txtTipoCredito", {84, 28, 134, 20}, centred);
    place(new QLabel(QStringLiteral("Num. Credito"), credit), "oLabel52", {84, 60, 130, 14});
    txtNumCredito = creditBox(credit, "txtNumCredito", {84, 76, 134, 20}, centred);
    // QLineEdit truncates text set beyond its maximum length, so a credit number longer than 12
    // characters is shown cut to 12.
    txtNumCredito->setMaxLength(12);
    place(new QLabel(QStringLiteral("Descuento"), credit), "Descuento", {84, 104, 130, 14});
    txtDescuento = creditBox(credit, "txtDescuento", {84, 120, 134, 20}, right);
    place(new QLabel(QStringLiteral("Amortizacion Cedula"), credit), "oLabel55",
          {268, 12, 190, 14});
    txtACedula = creditBox(credit, "txtACedula", {268, 28, 134, 20}, right);
    place(new QLabel(QStringLiteral("Amortizacion Siguiente Mes"), credit), "oLabel56",
          {268, 60, 190, 14});
    txtASiguiente = creditBox(credit, "txtASiguiente", {268, 76, 134, 20}, right);
    place(new QLabel(QStringLiteral("Amortización Retenido"), credit), "lclARetenido",
          {272, 104, 190, 14});
    txtARetenido = creditBox(credit, "txtARetenido", {268, 120, 134, 20}, right);
    place(new QLabel(QStringLiteral("Fecha"), credit), "lclFecha", {468, 12, 130, 14});
    txtFecha = creditBox(credit, "txtFecha", {468, 28, 134, 20}, centred);
    place(new QLabel(QStringLiteral("Fecha Otorgamiento"), credit), "oLabel59", {468, 60, 130, 14});
    txtFechaO = creditBox(credit, "txtFechaO", {468, 76, 134, 20}, centred);
    place(new QLabel(QStringLiteral("Fecha Termino"), credit), "oLabel60", {472, 104, 130, 14});
    txtFechaT = creditBox(credit, "txtFechaT", {468, 120, 134, 20}, centred);
    btnImprimirInfonavit = place(new QPushButton(QStringLiteral("Imprimir Infonavit"), housing),
                                 "btnImprimirInfonavit", {284, 220, 250, 30});

    // Other loans and deductions.
    auto* other = new QWidget;
    other->setObjectName(QStringLiteral("oFolderPage3"));
    oFolder2->addTab(other, QStringLiteral("Prestamos y Deducciones varias"));
    auto* starts = place(new QGroupBox(QStringLiteral("Filtrar Fechas de Inicio"), other),
                         "oGroupBox16", {12, 4, 722, 50});
    fitToCaption(place(new QLabel(QStringLiteral("Del"), starts), "oLabel66", {12, 24, 17, 14}));
    dtpDelOP = place(new DatePicker(QDate::currentDate(), starts), "dtpDelOP", {36, 20, 90, 20});
    fitToCaption(place(new QLabel(QStringLiteral("Al"), starts), "oLabel67", {132, 23, 10, 14}));
    dtpAlOP = place(new DatePicker(QDate::currentDate(), starts), "dtpAlOP", {148, 20, 90, 20});
    fitToCaption(
        place(new QLabel(QStringLiteral("Concepto"), starts), "oLabel105", {248, 20, 47, 14}));
    cmbConceptoOP = place(new QComboBox(starts), "cmbConceptoOP", {300, 16, 194, 21});
    oButtonPresDedXFechas = place(new QPushButton(QStringLiteral("Filtrar por Fechas"), starts),
                                  "oButtonPresDedXFechas", {504, 16, 106, 25});
    oButtonPrestDedTodas = place(new QPushButton(QStringLiteral("Todas las fechas"), starts),
                                 "oButtonPrestDedTodas", {612, 16, 106, 25});
    // The period chooser sits in a group that is hidden at once. Its current text still feeds
    // otherLoansFilter, so the period applies to CargaFiltroOP and to load, but not to the two
    // filter buttons, which reset it.
    oGroupBox17 = place(new QGroupBox(QStringLiteral("Otros Filtros"), other), "oGroupBox17",
                        {12, 56, 722, 22});
    place(new QLabel(QStringLiteral("Periodo"), oGroupBox17), "oLabel68", {132, 20, 37, 14});
    cmbPeriodoOP = place(new QComboBox(oGroupBox17), "cmbPeriodoOP", {176, 16, 94, 21});
    oGroupBox17->hide();
    arrayOtrosPrestamos = place(new ArrayBrowse(other), "arrayOtrosPrestamos", {12, 84, 722, 170});
    setBrowseColumns(arrayOtrosPrestamos, OtherLoans::headers(), OtherLoans::widths(),
                     OtherLoans::kColumnCount - OtherLoans::kShownColumns);
    btnPrestamosDed =
        place(new QPushButton(QStringLiteral("Imprimir Prestamos y Deducciones Varias"), other),
              "btnPrestamosDed", {268, 264, 250, 30});
    oFolder2->setCurrentIndex(0);

    // Every button reaches its handler through guard.
    connect(brnFiltraP, &QPushButton::clicked, this, guard([this] { brnFiltraPClick(); }));
    connect(btnTodasP, &QPushButton::clicked, this, guard([this] { btnTodasPClick(); }));
    connect(btnPrestamos, &QPushButton::clicked, this, guard([this] { btnPrestamosClick(); }));
    connect(btnImprimirInfonavit, &QPushButton::clicked, this,
            guard([this] { btnImprimirInfonavitClick(); }));
    connect(oButtonPrestDedTodas, &QPushButton::clicked, this,
            guard([this] { ButtonPrestDedTodasClick(); }));
    connect(oButtonPresDedXFechas, &QPushButton::clicked, this,
            guard([this] { ButtonPresDedXFechasClick(); }));
    connect(btnPrestamosDed, &QPushButton::clicked, this,
            guard([this] { btnPrestamosDedClick(); }));
}

TabPrestamos* TabPrestamos::install(TPrincipal& console)
{
    // The tab is created without a parent and handed to fillConsolePage for page 7. Its loader
    // runs load, which reads the worker through PageWorker at each call.
    auto* tab = new TabPrestamos(PageWorker::of(console));
    fillConsolePage(console, 7, tab);
    console.setPageLoader(7, [tab] { tab->load(); });

    // The frame's concept selector of this page, shown while the page is.
    QWidget* frame = console.centralWidget();
    // The caption and combo belong to the console's central widget, not to the tab, so they sit on
    // the frame at fixed positions outside the page.
    auto* caption =
        place(new QLabel(QStringLiteral("Concepto"), frame), "oLabel104", {296, 20, 52, 14});
    auto* concepts = place(new QComboBox(frame), "oCombobox4", {356, 16, 234, 21});
    tab->attachFrameConcepts(concepts);
    // Shows the pair only while page 7 is oFolder1's current widget. raise keeps them above the
    // frame's other children. It is called once right away to set the starting state, then on
    // every tab change. Because tab is the connection's context, the connection ends when the tab
    // is destroyed.
    auto showSelector = [&console, caption, concepts] {
        const bool shown = console.oFolder1->currentWidget() == console.page(7);
        caption->setVisible(shown);
        concepts->setVisible(shown);
        caption->raise();
        concepts->raise();
    };
    showSelector();
    QObject::connect(console.oFolder1, &QTabWidget::currentChanged, tab, showSelector);
    // Concepts come from the company, and periods come from the worker code current when start-up
    // finishes. Within this page, periods are filled only here.
    QObject::connect(&console, &TPrincipal::startUpFinished, tab, guard([tab] {
        tab->CargaConceptosOP();
        tab->CargaPeriodosOP();
    }));
    return tab;
}

void TabPrestamos::attachFrameConcepts(QComboBox* frameCombo)
{
    // The two combos are linked by index, so they must hold the same items in the same order.
    // CargaConceptosOP fills both from one list.
    m_frameConcepts = frameCombo;
    // Either chooser changes the other; a change by the user reloads the third page.
    connect(frameCombo, &QComboBox::activated, this, guard([this](int index) {
                cmbConceptoOP->setCurrentIndex(index);
                CargaFiltroOP();
            }));
    // A change to cmbConceptoOP, including one made in code, only moves the frame combo. It does
    // not reload the list; the user still has to press a button. The blocker stops the frame
    // combo's own change signals while its index is set.
    connect(cmbConceptoOP, &QComboBox::currentIndexChanged, frameCombo, [frameCombo](int index) {
        QSignalBlocker quiet(frameCombo);
        frameCombo->setCurrentIndex(index);
    });
}

void TabPrestamos::load()
{
    // The savings fund always reloads with no date range, whatever the pickers hold.
    CargaPrestamoFondo();
    CargaInfonavit();
    // The third page shows the selected worker too, once it was searched.
    if (m_otherLoansSearched)
        CargaOtrosPrestamos(otherLoansFilter(m_otherLoansByDates));
    else
        arrayOtrosPrestamos->clear();
}

void TabPrestamos::CargaPrestamoFondo(const std::optional<DateRange>& range)
{
    // With no range, the query covers every operation date.
    arrayFondo->setRows(
        SavingsFundLoans::load(app().db(), m_worker.empresa(), m_worker.codigo(), range));
}

void TabPrestamos::brnFiltraPClick()
{
    // The pickers' dates are passed as they are; their order is not checked here.
    CargaPrestamoFondo(DateRange{dtpDEP->date(), dtpAP->date()});
}

void TabPrestamos::btnTodasPClick()
{
    CargaPrestamoFondo();
}

void TabPrestamos::btnPrestamosClick()
{
    // Because of this reload, a printout requested right after "Todas las Fechas" still covers
    // only the pickers' range.
    brnFiltraPClick(); // the printout is always the loans of the dates chosen
    printListedRows(SavingsFundLoans::reportName(), SavingsFundLoans::reportTitle(),
                    arrayFondo->visibleRows());
}

void TabPrestamos::CargaInfonavit()
{
    // Clearing first means a worker with no housing credit shows empty boxes, not the previous
    // worker's values.
    LimpiaInfonavit();
    const auto credit = HousingCredit::load(app().db(), m_worker.empresa(), m_worker.codigo());
    if (!credit)
        return;
    txtTipoCredito->setText(credit->tipoCredito);
    txtNumCredito->setText(credit->numCredito);
    txtDescuento->setText(credit->descuento);
    txtACedula->setText(credit->amortizacionCedula);
    txtARetenido->setText(credit->amortizacionRetenido);
    txtASiguiente->setText(credit->amortizacionSiguiente);
    txtFecha->setText(credit->fecha);
    txtFechaO->setText(credit->fechaOtorgamiento);
    txtFechaT->setText(credit->fechaTermino);
}

void TabPrestamos::LimpiaInfonavit()
{
    // Every credit box must be listed here; a box left out would keep the last worker's text.
    for (QLineEdit* box : {txtTipoCredito, txtNumCredito, txtDescuento, txtACedula, txtARetenido,
                           txtASiguiente, txtFecha, txtFechaO, txtFechaT})
        box->clear();
}

void TabPrestamos::btnImprimirInfonavitClick()
{
    // The letter is built from the database for the current worker, not from the text in the
    // boxes.
    printHousingFundLetter(app().db(), m_worker.empresa(), m_worker.codigo());
}

OtherLoansFilter TabPrestamos::otherLoansFilter(bool byDates) const
{
    // The period and concept are parsed from the combos' current texts. startRange stays unset
    // unless byDates, which means no limit on start dates.
    OtherLoansFilter filter;
    filter.period = OtherLoansFilter::periodOfItem(cmbPeriodoOP->currentText());
    filter.conceptNumber = OtherLoansFilter::conceptOfItem(cmbConceptoOP->currentText());
    if (byDates)
        filter.startRange = DateRange{dtpDelOP->date(), dtpAlOP->date()};
    return filter;
}

void TabPrestamos::CargaOtrosPrestamos(const OtherLoansFilter& filter)
{
    arrayOtrosPrestamos->setRows(
        OtherLoans::load(app().db(), m_worker.empresa(), m_worker.codigo(), filter));
}

void TabPrestamos::ButtonPrestDedTodasClick()
{
    // These flags make later calls to load and CargaFiltroOP repeat an undated search.
    m_otherLoansSearched = true;
    m_otherLoansByDates = false;
    OtherLoansFilter filter = otherLoansFilter(false);
    filter.period.reset(); // the buttons filter by concept and dates only
    CargaOtrosPrestamos(filter);
}

void TabPrestamos::ButtonPresDedXFechasClick()
{
    m_otherLoansSearched = true;
    // From now on, load and CargaFiltroOP also search by the start-date pickers.
    m_otherLoansByDates = true;
    OtherLoansFilter filter = otherLoansFilter(true);
    filter.period.reset();
    CargaOtrosPrestamos(filter);
}

void TabPrestamos::CargaFiltroOP()
{
    // A concept picked on the frame counts as a search, so later loads repeat it. The date mode
    // stays whatever the last button chose.
    m_otherLoansSearched = true;
    CargaOtrosPrestamos(otherLoansFilter(m_otherLoansByDates));
}

void TabPrestamos::btnPrestamosDedClick()
{
    // Unlike the savings-fund printout, this one does not reload first. It prints the list exactly
    // as the last search left it.
    printListedRows(OtherLoans::reportName(), OtherLoans::reportTitle(),
                    arrayOtrosPrestamos->visibleRows());
}

void TabPrestamos::CargaConceptosOP()
{
    // The same list fills both choosers, which keeps their indexes aligned for the sync in
    // attachFrameConcepts.
    const QStringList items = OtherLoans::conceptItems(app().db(), m_worker.empresa());
    // Clearing and refilling cmbConceptoOP fires its index-changed signal, which also moves the
    // frame combo. The frame combo is then refilled under its own blocker.
    cmbConceptoOP->clear();
    cmbConceptoOP->addItems(items);
    // count() - 1 selects the last item. On an empty list this is -1, which leaves nothing
    // selected.
    cmbConceptoOP->setCurrentIndex(cmbConceptoOP->count() - 1); // "TODOS"
    if (m_frameConcepts) {
        QSignalBlocker quiet(m_frameConcepts);
        m_frameConcepts->clear();
        m_frameConcepts->addItems(items);
        m_frameConcepts->setCurrentIndex(m_frameConcepts->count() - 1);
    }
}

void TabPrestamos::CargaPeriodosOP()
{
    cmbPeriodoOP->clear();
    // Periods are the worker's own, so they depend on the code selected when this runs.
    cmbPeriodoOP->addItems(
        OtherLoans::periodItems(app().db(), m_worker.empresa(), m_worker.codigo()));
    cmbPeriodoOP->setCurrentIndex(cmbPeriodoOP->count() - 1); // "TODOS"
}

} // namespace quor
