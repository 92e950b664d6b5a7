#include "console/pages/tabausentismos.h"

#include "app/appcontext.h"
#include "console/pages/pagelayout.h"
#include "console/tprincipal.h"
#include "framework/arraybrowse.h"
#include "framework/datepicker.h"
#include "framework/errorhandler.h"
#include "framework/resources.h"
#include "reports/reportcatalogue.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace quor {

TabAusentismos::TabAusentismos(PageWorker worker, QWidget* parent)
    : QWidget(parent), m_worker(std::move(worker))
{
    setObjectName(QStringLiteral("tabAusentismosContent"));

    auto* box = place(new QGroupBox(this), "oGroupBox14", {16, 8, 734, 42});
    chkTodosA = place(new QCheckBox(QStringLiteral("Todos"), box), "chkTodosA", {56, 12, 58, 18});
    chkTodosA->setChecked(true);
    fitToCaption(
        place(new QLabel(QStringLiteral("Fecha de Inicio"), box), "oLabel63", {164, 14, 74, 14}));
    dtpInicioA = place(new DatePicker(QDate::currentDate(), box), "dtpInicioA", {248, 11, 90, 20});
    fitToCaption(
        place(new QLabel(QStringLiteral("Fecha de Cierre"), box), "oLabel62", {353, 14, 76, 14}));
    dtpCierreA = place(new DatePicker(QDate::currentDate(), box), "dtpCierreA", {436, 11, 90, 20});
    btnBuscarA =
        place(new QPushButton(QStringLiteral("Buscar"), box), "btnBuscarA", {552, 10, 90, 22});
    setBitmap(btnBuscarA, resourcePixmap(QStringLiteral("buscar2")));

    arrayAusentismos = place(new ArrayBrowse(this), "arrayAusentismos", {16, 56, 738, 246});
    QList<BrowseColumn> columns;
    const QStringList headers = AbsenceList::headers();
    const QList<int> widths = AbsenceList::widths();
    // Headers and widths are paired by index, so widths must have at least as many entries as
    // headers.
    for (int i = 0; i < headers.size(); ++i)
        columns.append({headers[i], widths[i]});
    arrayAusentismos->setColumns(columns);
    arrayAusentismos->setSortingEnabled(true);

    btnAusentismos = place(new QPushButton(QStringLiteral("Imprimir Todos los Ausentismos"), this),
                           "btnAusentismos", {308, 304, 250, 30});

    // This is run once by hand because setChecked above happened before the signal was connected;
    // it disables both pickers for the checked start.
    chkTodosAChange();
    connect(chkTodosA, &QCheckBox::toggled, this, guard([this] { chkTodosAChange(); }));
    connect(btnBuscarA, &QPushButton::clicked, this, guard([this] { btnBuscarAClick(); }));
    connect(btnAusentismos, &QPushButton::clicked, this, guard([this] { btnAusentismosClick(); }));
}

TabAusentismos* TabAusentismos::install(TPrincipal& console)
{
    auto* tab = new TabAusentismos(PageWorker::of(console));
    fillConsolePage(console, 9, tab);
    // The console's loader calls CargaAusentismos with no range argument, regardless of the check
    // box and pickers.
    console.setPageLoader(9, [tab] { tab->CargaAusentismos(); });
    console.catalogue().setPageAction(QStringLiteral("Ausentismo anual del trabajador"),
                                      [tab] { tab->btnAusentismosClick(); });
    return tab;
}

std::optional<DateRange> TabAusentismos::chosenRange() const
{
    // Checked means every absence. Otherwise the two pickers give the range as they stand, with no
    // check that the start comes before the close.
    if (chkTodosA->isChecked())
        return std::nullopt;
    return DateRange{dtpInicioA->date(), dtpCierreA->date()};
}

void TabAusentismos::CargaAusentismos(const std::optional<DateRange>& range)
{
    arrayAusentismos->setRows(
        AbsenceList::load(app().db(), m_worker.empresa(), m_worker.codigo(), range));
}

void TabAusentismos::chkTodosAChange()
{
    const bool all = chkTodosA->isChecked();
    dtpInicioA->setEnabled(!all);
    dtpCierreA->setEnabled(!all);
}

void TabAusentismos::btnBuscarAClick()
{
    CargaAusentismos(chosenRange());
}

void TabAusentismos::btnAusentismosClick()
{
    printYearAbsences(app().db(), m_worker.empresa(), m_worker.codigo(), dtpInicioA->date().year());
}

} // namespace quor
