/*
 * Builds the social-security page: three wage boxes, three choosers for month, bimester and year,
 * a sortable list of movements with a filter bar, and a print button. install puts it on console
 * page 3 with CargaIMSS as its loader, which loads the unfiltered list and then the wage header.
 * Any chooser change reloads the list through CargaFiltro with a MovementFilter built from the
 * three choosers' texts. Printing builds the same filter, so the printout follows the choosers
 * even when a page change has just reloaded the list unfiltered.
 */
#include "console/pages/tabimss.h"

#include "app/appcontext.h"
#include "console/pages/pagelayout.h"
#include "console/tprincipal.h"
#include "framework/arraybrowse.h"
#include "framework/errorhandler.h"
#include "reports/reportcatalogue.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace quor {

namespace {

// Creates a line edit at a fixed place; only the factor box is left editable.
QLineEdit* wageBox(QWidget* parent, const char* name, const QRect& bounds, bool readOnly)
{
    auto* box = place(new QLineEdit(parent), name, bounds);
    box->setReadOnly(readOnly);
    return box;
}

QComboBox* chooser(QWidget* parent, const char* name, const QRect& bounds, const QStringList& items)
{
    auto* combo = place(new QComboBox(parent), name, bounds);
    combo->addItem(QStringLiteral("Todos"));
    combo->addItems(items);
    combo->setCurrentIndex(0);
    return combo;
}

} // namespace

TabIMSS::TabIMSS(PageWorker worker, QWidget* parent) : QWidget(parent), m_worker(std::move(worker))
{
    setObjectName(QStringLiteral("TabIMSSContent"));

    auto* wages =
        place(new QGroupBox(QStringLiteral("Información"), this), "oGroupBox3", {8, 4, 370, 62});
    place(new QLabel(QStringLiteral("Cuota Diaria"), wages), "oLabel35", {44, 16, 90, 14});
    place(new QLabel(QStringLiteral("F. de Int"), wages), "oLabel36", {144, 16, 80, 14});
    place(new QLabel(QStringLiteral("S.D.I"), wages), "oLabel37", {240, 16, 80, 14});
    txtCuotaDiaria = wageBox(wages, "txtCuotaDiaria", {44, 32, 90, 20}, true);
    txtFactor = wageBox(wages, "txtFactor", {140, 32, 90, 20}, false);
    txtFactor->setMaxLength(10);
    // Accepts optional leading whitespace, up to five digits and an optional point with up to four
    // decimals, such as "1.0452" or " 12345.1"; the max length of 10 caps the whole text, spaces
    // included.
    txtFactor->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\s*\\d{0,5}(\\.\\d{0,4})?")), txtFactor));
    txtSDI = wageBox(wages, "txtSDI", {236, 32, 90, 20}, true);

    auto* filter =
        place(new QGroupBox(QStringLiteral("Filtrar"), this), "grpBusqueda", {384, 4, 370, 62});
    place(new QLabel(QStringLiteral("Mes"), filter), "oLabel38", {16, 16, 60, 14});
    cmbMes = chooser(filter, "cmbMes", {12, 32, 98, 21}, SocialSecurityMoves::monthNames());
    place(new QLabel(QStringLiteral("Bimestre"), filter), "oLabel39", {132, 16, 80, 14});
    cmbBimestre =
        chooser(filter, "cmbBimestre", {132, 32, 98, 21}, SocialSecurityMoves::bimesterNames());
    place(new QLabel(QStringLiteral("Año"), filter), "oLabel40", {260, 16, 60, 14});
    cmbYear = chooser(filter, "cmbYear", {256, 32, 98, 21}, SocialSecurityMoves::yearItems());

    auto* moves = place(new QGroupBox(QStringLiteral("Consulta de Mvtos."), this), "oGroupBox4",
                        {8, 64, 746, 238});
    arrayMovIMSS = place(new ArrayBrowse(moves), "arrayMovIMSS", {24, 16, 714, 214});
    QList<BrowseColumn> columns;
    const QStringList headers = SocialSecurityMoves::headers();
    const QList<int> widths = SocialSecurityMoves::widths();
    for (int i = 0; i < headers.size(); ++i)
        columns.append({headers[i], widths[i]});
    arrayMovIMSS->setColumns(columns);
    arrayMovIMSS->setHeaderHeight(36);
    arrayMovIMSS->setFilterBarVisible(true);
    arrayMovIMSS->setSortingEnabled(true);

    btnImprimir = place(new QPushButton(QStringLiteral("Imprimir lista de movientos"), this),
                        "btnImprimir", {316, 306, 250, 30});

    // Connected only after every chooser is set to index 0, so building the page runs no load;
    // each change queries once, so changing month and then year reloads twice.
    for (QComboBox* combo : {cmbMes, cmbBimestre, cmbYear})
        connect(combo, &QComboBox::currentIndexChanged, this, guard([this] { CargaFiltro(); }));
    connect(btnImprimir, &QPushButton::clicked, this, guard([this] { btnImprimirClick(); }));
}

TabIMSS* TabIMSS::install(TPrincipal& console)
{
    auto* tab = new TabIMSS(PageWorker::of(console));
    fillConsolePage(console, 3, tab);
    // A page change or worker selection ignores the choosers' current values and shows all
    // movements.
    console.setPageLoader(3, [tab] { tab->CargaIMSS(); });
    console.catalogue().setPageAction(QStringLiteral("Reporte de Mvtos."),
                                      [tab] { tab->btnImprimirClick(); });
    return tab;
}

MovementFilter TabIMSS::chosenFilter() const
{
    return MovementFilter::fromChoices(cmbMes->currentText(), cmbBimestre->currentText(),
                                       cmbYear->currentText());
}

void TabIMSS::CargaIMSS()
{
    CargaMvtoImss();
    CargaEncabezado();
}

void TabIMSS::CargaEncabezado()
{
    // A worker without a record shows empty boxes, never the previous worker's wages.
    txtCuotaDiaria->clear();
    txtFactor->clear();
    txtSDI->clear();
    const auto header =
        SocialSecurityMoves::loadHeader(app().db(), m_worker.empresa(), m_worker.codigo());
    // With no header row the three boxes stay empty from the clears above.
    if (!header)
        return;
    txtCuotaDiaria->setText(header->cuotaDiaria);
    txtFactor->setText(header->factor);
    txtSDI->setText(header->sdi);
}

void TabIMSS::CargaMvtoImss(const MovementFilter& filter)
{
    arrayMovIMSS->setRows(
        SocialSecurityMoves::load(app().db(), m_worker.empresa(), m_worker.codigo(), filter));
}

void TabIMSS::CargaFiltro()
{
    // Unlike CargaIMSS, this leaves the wage boxes as they are.
    CargaMvtoImss(chosenFilter());
}

void TabIMSS::btnImprimirClick()
{
    // Reads the choosers again at click time, so the printout matches the choosers, not
    // necessarily the list's last load.
    Movtos_Imss(app().db(), m_worker.empresa(), m_worker.codigo(), chosenFilter());
}

} // namespace quor
