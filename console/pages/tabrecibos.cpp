#include "console/pages/tabrecibos.h"

#include "app/appcontext.h"
#include "console/pages/pagelayout.h"
#include "console/rowprint.h"
#include "console/tprincipal.h"
#include "framework/arraybrowse.h"
#include "framework/datepicker.h"
#include "framework/errorhandler.h"
#include "framework/resources.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace quor {

TabRecibos::TabRecibos(PageWorker worker, QWidget* parent)
    : QWidget(parent), m_worker(std::move(worker))
{
    setObjectName(QStringLiteral("tabRecibosContent"));

    auto* box = place(new QGroupBox(this), "oGroupBox12", {20, 12, 734, 38});
    fitToCaption(
        place(new QLabel(QStringLiteral("Tipo Nomina"), box), "oLabel47", {11, 10, 61, 14}));
    lblTipoNom = place(new QLabel(box), "lblTipoNom", {76, 10, 122, 14});
    // The payroll-name label is drawn in navy through its palette's window-text color.
    QPalette navy = lblTipoNom->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    lblTipoNom->setPalette(navy);
    chkTodos = place(new QCheckBox(QStringLiteral("Todos"), box), "chkTodos", {216, 8, 58, 18});
    // Ticked from the start, so the first search and the first print-all cover every receipt.
    chkTodos->setChecked(true);
    fitToCaption(
        place(new QLabel(QStringLiteral("Fecha de Inicio"), box), "Inicio", {292, 10, 74, 14}));
    dtpInicio = place(new DatePicker(QDate::currentDate(), box), "dtpInicio", {376, 7, 90, 20});
    fitToCaption(
        place(new QLabel(QStringLiteral("Fecha de Cierre"), box), "oLabel49", {497, 10, 76, 14}));
    dtpCierre = place(new DatePicker(QDate::currentDate(), box), "dtpCierre", {580, 7, 90, 20});
    btnBuscarRecibos = place(new QPushButton(box), "btnBuscarRecibos", {684, 4, 38, 22});
    btnBuscarRecibos->setToolTip(QStringLiteral("Buscar"));
    const QPixmap search = resourcePixmap(QStringLiteral("buscar2"));
    // If the icon resource is missing, the button gets "..." so it is not left blank.
    setBitmap(btnBuscarRecibos, search);
    if (search.isNull())
        btnBuscarRecibos->setText(QStringLiteral("..."));

    arrayREcibos = place(new ArrayBrowse(this), "arrayREcibos", {20, 56, 734, 242});
    QList<BrowseColumn> columns;
    const QStringList headers = ReceiptList::headers();
    const QList<int> widths = ReceiptList::widths();
    for (int i = 0; i < headers.size(); ++i)
        columns.append({headers[i], widths[i]});
    // Date-times, code, name and the empty slot reach the printout only.
    for (int i = ReceiptList::kShownColumns; i < ReceiptList::kColumnCount; ++i)
        columns.append({QString(), 0, Qt::AlignLeft | Qt::AlignVCenter, true});
    arrayREcibos->setColumns(columns);
    arrayREcibos->setSortingEnabled(true);

    btnRecibos = place(new QPushButton(QStringLiteral("Imprimir Todos los Recibos de Pagos"), this),
                       "btnRecibos", {120, 304, 250, 30});
    btnRecibHon = place(new QPushButton(QStringLiteral("Imprimir Recibo Seleccionado"), this),
                        "btnRecibHon", {436, 304, 250, 30});

    chkTodosChange();
    connect(chkTodos, &QCheckBox::toggled, this, guard([this] { chkTodosChange(); }));
    connect(btnBuscarRecibos, &QPushButton::clicked, this,
            guard([this] { btnBuscarRecibosClick(); }));
    connect(btnRecibos, &QPushButton::clicked, this, guard([this] { btnRecibosClick(); }));
    connect(btnRecibHon, &QPushButton::clicked, this, guard([this] { btnRecibHonClick(); }));
}

TabRecibos* TabRecibos::install(TPrincipal& console)
{
    auto* tab = new TabRecibos(PageWorker::of(console));
    fillConsolePage(console, 8, tab);
    // The loader always passes no range, so a page change resets the list to all receipts.
    console.setPageLoader(8, [tab] { tab->CargaRecibos(); });
    return tab;
}

std::optional<DateRange> TabRecibos::chosenRange() const
{
    if (chkTodos->isChecked())
        return std::nullopt;
    return DateRange{dtpInicio->date(), dtpCierre->date()};
}

void TabRecibos::CargaRecibos(const std::optional<DateRange>& range)
{
    arrayREcibos->setRows(
        ReceiptList::load(app().db(), m_worker.empresa(), m_worker.codigo(), range));
}

void TabRecibos::chkTodosChange()
{
    const bool all = chkTodos->isChecked();
    dtpInicio->setEnabled(!all);
    dtpCierre->setEnabled(!all);
}

void TabRecibos::btnBuscarRecibosClick()
{
    CargaRecibos(chosenRange());
}

void TabRecibos::btnRecibosClick()
{
    btnBuscarRecibosClick(); // the print follows the dates chosen, searched or not
    printListedRows(ReceiptList::reportName(), ReceiptList::reportTitle(),
                    arrayREcibos->visibleRows());
}

void TabRecibos::btnRecibHonClick()
{
    // The selected receipt alone; the empty list's row is no receipt.
    const int current = arrayREcibos->currentRow();
    // currentRow is negative when nothing is selected. In that case row stays empty and row(-1) is
    // never asked for.
    const QStringList row = current >= 0 ? arrayREcibos->row(current) : QStringList();
    QList<QStringList> rows;
    if (!row.value(0).isEmpty())
        rows.append(row);
    // The title is built from the row even when it is empty. With nothing selected, the report
    // gets no rows.
    printListedRows(ReceiptList::reportName(), ReceiptList::selectedReportTitle(row), rows);
}

} // namespace quor
