/*
 * Builds the courses page: a start-date filter box with two date pickers and two buttons, a
 * sortable list with a filter bar holding the worker's courses, and a print button. install puts
 * the widget on console page 4, registers CargaCursos as that page's loader and hooks a
 * report-list entry to it. Every load goes through CargaCursos, which asks CourseList::load for
 * rows using the company and worker code read at that moment, with an optional start-date range.
 * Printing takes the rows the list reports as visible, not a fresh query.
 */
#include "console/pages/tabcursos.h"

#include "app/appcontext.h"
#include "console/pages/pagelayout.h"
#include "console/tprincipal.h"
#include "framework/arraybrowse.h"
#include "framework/datepicker.h"
#include "framework/errorhandler.h"
#include "reports/reportcatalogue.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quor {

// The Worker callbacks are stored rather than their results, so each load reads the console's
// current company and code, not those at construction.
TabCursos::TabCursos(Worker worker, QWidget* parent) : QWidget(parent), m_worker(std::move(worker))
{
    setObjectName(QStringLiteral("TabCursosContent"));

    auto* options = place(new QGroupBox(QStringLiteral("Filtro de Fecha de Inicio"), this),
                          "grpOpciones", {12, 12, 738, 46});
    fitToCaption(place(new QLabel(QStringLiteral("Del"), options), "oLabel41", {31, 19, 17, 14}));
    // Both pickers start on today's date, so pressing the filter button without touching them
    // passes the one-day range today to today.
    dtpDe = place(new DatePicker(QDate::currentDate(), options), "dtpDe", {59, 16, 90, 20});
    fitToCaption(place(new QLabel(QStringLiteral("Al"), options), "oLabel42", {160, 19, 10, 14}));
    dtpA = place(new DatePicker(QDate::currentDate(), options), "dtpA", {180, 16, 90, 20});
    btnFiltroCursos = place(new QPushButton(QStringLiteral("Filtrar por Fechas"), options),
                            "btnFiltroCursos", {304, 15, 114, 22});
    btnTodasC = place(new QPushButton(QStringLiteral("Todas las Fechas"), options), "btnTodasC",
                      {544, 12, 114, 25});

    auto* list = place(new QGroupBox(QStringLiteral("Cursos del Trabajador"), this), "oGroupBox5",
                       {12, 60, 738, 242});
    arrayCursos = place(new ArrayBrowse(list), "arrayCursos", {12, 20, 718, 218});
    QList<BrowseColumn> columns;
    const QStringList headers = CourseList::headers();
    const QList<int> widths = CourseList::widths();
    // widths must have at least as many entries as headers, since both are indexed by the same i.
    for (int i = 0; i < headers.size(); ++i)
        columns.append({headers[i], widths[i]});
    // The printout carries the other four values of a row; the page does not show them.
    for (int i = CourseList::kShownColumns; i < CourseList::kColumnCount; ++i)
        columns.append({QString(), 0, Qt::AlignLeft | Qt::AlignVCenter, true});
    arrayCursos->setColumns(columns);
    arrayCursos->setHeaderHeight(36);
    arrayCursos->setFilterBarVisible(true);
    arrayCursos->setSortingEnabled(true);

    btnImprimirCursos = place(new QPushButton(QStringLiteral("Imprimir Cursos"), this),
                              "btnImprimirCursos", {304, 305, 250, 30});

    connect(btnFiltroCursos, &QPushButton::clicked, this,
            guard([this] { btnFiltroCursosClick(); }));
    connect(btnTodasC, &QPushButton::clicked, this, guard([this] { btnTodasCClick(); }));
    connect(btnImprimirCursos, &QPushButton::clicked, this,
            guard([this] { btnImprimirCursosClick(); }));
}

TabCursos* TabCursos::install(TPrincipal& console)
{
    QWidget* page = console.page(4);
    TPrincipal* owner = &console;
    // The lambdas capture the console pointer and read empresa and lblCodigo's text on each call.
    // The tab is parented to page 4, so it is deleted with the page.
    auto* tab = new TabCursos(
        {[owner] { return owner->empresa; }, [owner] { return owner->lblCodigo->text(); }}, page);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tab);
    console.setPageLoader(4, [tab] { tab->CargaCursos(); });
    // The report entry first reloads every course, then prints, so the printout starts from the
    // full list rather than a date-filtered one.
    console.catalogue().setPageAction(QStringLiteral("Cursos del Trabajador"), [tab] {
        tab->btnTodasCClick();
        tab->btnImprimirCursosClick();
    });
    return tab;
}

void TabCursos::CargaCursos(const std::optional<DateRange>& startRange)
{
    arrayCursos->setRows(
        CourseList::load(app().db(), m_worker.empresa(), m_worker.codigo(), startRange));
}

void TabCursos::btnFiltroCursosClick()
{
    // The range is passed exactly as picked; nothing here checks that dtpDe is not after dtpA.
    CargaCursos(DateRange{dtpDe->date(), dtpA->date()});
}

void TabCursos::btnTodasCClick()
{
    CargaCursos();
}

void TabCursos::btnImprimirCursosClick()
{
    printCourses(arrayCursos->visibleRows());
}

} // namespace quor
