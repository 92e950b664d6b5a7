/*
 * Builds the vacations page for console page 6: an enjoyment-date filter, an inner folder whose
 * only tab lists the vacations taken, and a print button. The page loader and "Todas las Fechas"
 * load with no range; "Filtrar Fechas" passes the pickers' dates. The printout takes the list's
 * visible rows as they stand. install also registers a catalogue action under "Vacaciones
 * Disfrutadas" that reloads every date and then prints.
 */
#include "console/pages/tabvacaciones.h"

#include "app/appcontext.h"
#include "console/pages/pagelayout.h"
#include "console/rowprint.h"
#include "console/tprincipal.h"
#include "framework/arraybrowse.h"
#include "framework/datepicker.h"
#include "framework/errorhandler.h"
#include "reports/reportcatalogue.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace quor {

TabVacaciones::TabVacaciones(PageWorker worker, QWidget* parent)
    : QWidget(parent), m_worker(std::move(worker))
{
    setObjectName(QStringLiteral("TabVacacionesContent"));

    auto* range = place(new QGroupBox(QStringLiteral("Filtro Fecha Disfrute"), this), "oGroupBox11",
                        {12, 8, 746, 42});
    fitToCaption(place(new QLabel(QStringLiteral("Del"), range), "oLabel46", {20, 17, 17, 14}));
    // Both pickers start on today, so filtering without changing them asks for the range from
    // today to today.
    dtpDeV = place(new DatePicker(QDate::currentDate(), range), "dtpDeV", {44, 14, 90, 20});
    fitToCaption(place(new QLabel(QStringLiteral("Al"), range), "oLabel45", {156, 17, 10, 14}));
    dtpAV = place(new DatePicker(QDate::currentDate(), range), "dtpAV", {176, 14, 90, 20});
    btnFiltrarV = place(new QPushButton(QStringLiteral("Filtrar Fechas"), range), "btnFiltrarV",
                        {288, 12, 118, 22});
    btnTodasV = place(new QPushButton(QStringLiteral("Todas las Fechas"), range), "btnTodasV",
                      {572, 12, 118, 25});

    // The inner folder holds a single tab, shown at index 0.
    oFolder3 = place(new QTabWidget(this), "oFolder3", {12, 56, 750, 278});
    auto* taken = new QWidget;
    taken->setObjectName(QStringLiteral("tabVacaciones"));
    oFolder3->addTab(taken, QStringLiteral("Vacaciones Disfrutadas"));
    oFolder3->setCurrentIndex(0);
    arrayVacaciones = place(new ArrayBrowse(taken), "arrayVacaciones", {8, 8, 730, 210});
    QList<BrowseColumn> columns;
    const QStringList headers = VacationList::headers();
    const QList<int> widths = VacationList::widths();
    for (int i = 0; i < headers.size(); ++i)
        columns.append({headers[i], widths[i]});
    // The printout carries the worker's code and name; the page does not show them.
    for (int i = VacationList::kShownColumns; i < VacationList::kColumnCount; ++i)
        columns.append({QString(), 0, Qt::AlignLeft | Qt::AlignVCenter, true});
    arrayVacaciones->setColumns(columns);
    // A taller header, a visible filter bar and sorting are enabled only on this list here.
    arrayVacaciones->setHeaderHeight(36);
    arrayVacaciones->setFilterBarVisible(true);
    arrayVacaciones->setSortingEnabled(true);

    btnImprimirVacDis =
        place(new QPushButton(QStringLiteral("Imprimir Vacaciones Disfrutadas"), this),
              "btnImprimirVacDis", {292, 298, 250, 30});
    btnImprimirVacDis->raise(); // drawn over the inner folder's lower edge, as designed

    connect(btnFiltrarV, &QPushButton::clicked, this, guard([this] { btnFiltrarVClick(); }));
    connect(btnTodasV, &QPushButton::clicked, this, guard([this] { btnTodasVClick(); }));
    connect(btnImprimirVacDis, &QPushButton::clicked, this,
            guard([this] { btnImprimirVacDisClick(); }));
}

TabVacaciones* TabVacaciones::install(TPrincipal& console)
{
    auto* tab = new TabVacaciones(PageWorker::of(console));
    fillConsolePage(console, 6, tab);
    console.setPageLoader(6, [tab] { tab->CargaVacaciones(); });
    // The catalogue action first reloads with no date range, so the report covers the current
    // worker's whole history whatever the pickers or the last filter held.
    console.catalogue().setPageAction(QStringLiteral("Vacaciones Disfrutadas"), [tab] {
        tab->btnTodasVClick();
        tab->btnImprimirVacDisClick();
    });
    return tab;
}

void TabVacaciones::CargaVacaciones(const std::optional<DateRange>& enjoyedRange)
{
    // With no range, the query covers every enjoyment date.
    arrayVacaciones->setRows(
        VacationList::load(app().db(), m_worker.empresa(), m_worker.codigo(), enjoyedRange));
}

void TabVacaciones::btnFiltrarVClick()
{
    CargaVacaciones(DateRange{dtpDeV->date(), dtpAV->date()});
}

void TabVacaciones::btnTodasVClick()
{
    CargaVacaciones();
}

void TabVacaciones::btnImprimirVacDisClick()
{
    // No reload happens here, so the printout matches whatever the last filter or load left in the
    // list.
    printListedRows(VacationList::reportName(), VacationList::reportTitle(),
                    arrayVacaciones->visibleRows());
}

} // namespace quor
