#include "console/pages/tabtextra.h"

#include "app/appcontext.h"
#include "console/pages/pagelayout.h"
#include "console/tprincipal.h"
#include "framework/arraybrowse.h"
#include "framework/datepicker.h"
#include "framework/errorhandler.h"
#include "framework/resources.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quor {

TabTExtra::TabTExtra(Worker worker, QWidget* parent) : QWidget(parent), m_worker(std::move(worker))
{
    setObjectName(QStringLiteral("tabTExtraContent"));

    auto* box = place(new QGroupBox(this), "oGroupBox15", {12, 8, 742, 42});
    chkTiempoE = place(new QCheckBox(QStringLiteral("Todos"), box), "chkTiempoE", {44, 13, 58, 18});
    // Ticked from the start, so the pickers begin disabled and the first print covers all dates.
    chkTiempoE->setChecked(true);
    fitToCaption(
        place(new QLabel(QStringLiteral("Fecha de Inicio"), box), "oLabel65", {152, 15, 74, 14}));
    dtpInicioTE =
        place(new DatePicker(QDate::currentDate(), box), "dtpInicioTE", {236, 12, 90, 20});
    fitToCaption(
        place(new QLabel(QStringLiteral("Fecha de Cierre"), box), "oLabel64", {365, 15, 76, 14}));
    dtpCierreTE =
        place(new DatePicker(QDate::currentDate(), box), "dtpCierreTE", {448, 12, 90, 20});
    btnBuscarTE =
        place(new QPushButton(QStringLiteral("Buscar"), box), "btnBuscarTE", {584, 11, 90, 22});
    const QPixmap search = resourcePixmap(QStringLiteral("buscar2"));
    // The icon is added only when the resource loads; the "Buscar" caption stays either way.
    if (!search.isNull())
        btnBuscarTE->setIcon(QIcon(search));

    arrayTE = place(new ArrayBrowse(this), "arrayTE", {12, 56, 742, 242});
    QList<BrowseColumn> columns;
    const QStringList headers = OvertimeList::headers();
    const QList<int> widths = OvertimeList::widths();
    for (int i = 0; i < headers.size(); ++i)
        columns.append({headers[i], widths[i]});
    // The columns past kShownColumns are unnamed and zero-width, flagged true so their values ride
    // along with each row.
    for (int i = OvertimeList::kShownColumns; i < OvertimeList::kColumnCount; ++i)
        columns.append({QString(), 0, Qt::AlignLeft | Qt::AlignVCenter, true});
    arrayTE->setColumns(columns);
    arrayTE->setSortingEnabled(true);

    btnImprimirTE = place(new QPushButton(QStringLiteral("Imprimir Todos los Tiempos Extra"), this),
                          "btnImprimirTE", {268, 304, 250, 30});

    // Runs once because toggled fires only on a change; this disables the pickers to match the
    // ticked box.
    chkTiempoEChange();
    connect(chkTiempoE, &QCheckBox::toggled, this, guard([this] { chkTiempoEChange(); }));
    connect(btnBuscarTE, &QPushButton::clicked, this, guard([this] { btnBuscarTEClick(); }));
    connect(btnImprimirTE, &QPushButton::clicked, this, guard([this] { btnImprimirTEClick(); }));
}

TabTExtra* TabTExtra::install(TPrincipal& console)
{
    QWidget* page = console.page(10);
    TPrincipal* owner = &console;
    // The callbacks capture the console's pointer and read it at every call, so loads and prints
    // always use the current company and selected code. The tab is parented to the console's page.
    auto* tab = new TabTExtra(
        {[owner] { return owner->empresa; }, [owner] { return owner->lblCodigo->text(); }}, page);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tab);
    console.setPageLoader(10, [tab] { tab->CargaTiempoExtra(); });
    return tab;
}

std::optional<DateRange> TabTExtra::chosenRange() const
{
    if (chkTiempoE->isChecked())
        return std::nullopt;
    return DateRange{dtpInicioTE->date(), dtpCierreTE->date()};
}

void TabTExtra::CargaTiempoExtra(const std::optional<DateRange>& range)
{
    arrayTE->setRows(OvertimeList::load(app().db(), m_worker.empresa(), m_worker.codigo(), range));
}

void TabTExtra::chkTiempoEChange()
{
    const bool all = chkTiempoE->isChecked();
    dtpInicioTE->setEnabled(!all);
    dtpCierreTE->setEnabled(!all);
}

void TabTExtra::btnBuscarTEClick()
{
    CargaTiempoExtra(chosenRange());
}

void TabTExtra::btnImprimirTEClick()
{
    // The printout runs its own query with chosenRange instead of printing the list. It follows
    // the check box and pickers even when no search was run, and the list's sort order does not
    // affect it.
    printOvertime(app().db(), m_worker.empresa(), m_worker.codigo(), chosenRange());
}

} // namespace quor
