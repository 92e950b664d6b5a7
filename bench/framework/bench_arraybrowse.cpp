// Times the array browse on 20,000 worker rows (load and first paint, ordering by a number and
// by a date column, narrowing through a filter edit, scrolling) against the plain Qt way of
// showing the same table (an item per cell in a QStandardItemModel, text ordering, the
// standard proxy filter), and prints each ratio (browse time / plain time; below 1 is faster).
#include "framework/arraybrowse.h"
#include "framework/arraybrowseproxy.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace quor;

namespace {

constexpr int Rows = 20000;
constexpr int Rounds = 5;

// Builds the six text cells of each row: code, name, two surnames, start date and end date, all as
// strings in dd/MM/yyyy form where dated. The code is (i * 7919) % 100000, so i = 1 gives 7919 and
// i = 13 gives 2947, and the numbers are not in text order. Only rows whose index is a multiple of
// 3 get an end date; the others leave that cell empty.
QList<QStringList> workerRows()
{
    QList<QStringList> rows;
    rows.reserve(Rows);
    const QStringList names = {"JUAN", "MARIA", "JOSE", "ANA", "LUIS", "SOFIA", "PEDRO", "ELENA"};
    const QStringList surnames = {"PEREZ", "LOPEZ", "GARCIA", "MARTINEZ", "HERNANDEZ", "RAMIREZ"};
    for (int i = 0; i < Rows; ++i) {
        // The start date is 1995-01-01 plus (i * 7919) % 10000 days, so it falls at most 9999 days
        // after that date.
        const QDate start = QDate(1995, 1, 1).addDays((i * 7919) % 10000);
        rows.append({QString::number((i * 7919) % 100000), names.at(i % names.size()),
                     surnames.at(i % surnames.size()), surnames.at((i / 7) % surnames.size()),
                     start.toString(QStringLiteral("dd/MM/yyyy")),
                     i % 3 ? QString() : start.addYears(1).toString(QStringLiteral("dd/MM/yyyy"))});
    }
    return rows;
}

// Best of a few rounds, in milliseconds.
double best(const std::function<void()>& prepare, const std::function<void()>& work)
{
    // Starting at 1e300 means the first round always replaces it.
    double fastest = 1e300;
    for (int round = 0; round < Rounds; ++round) {
        // Runs outside the timer and returns the widget to the same starting state, such as
        // unsorted or unfiltered, so every round measures the same work.
        prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        // nsecsElapsed divided by 1e6 keeps fractions of a millisecond.
        fastest = std::min(fastest, timer.nsecsElapsed() / 1e6);
    }
    return fastest;
}

void paint(QWidget* widget)
{
    widget->grab(); // renders the visible rows as a paint event would
}

// The baseline table. Members are destroyed in reverse order, so the view goes first, then the
// proxy, then the model it reads.
struct Plain
{
    QStandardItemModel model;
    QSortFilterProxyModel proxy;
    QTableView view;

    Plain()
    {
        proxy.setSourceModel(&model);
        view.setModel(&proxy);
        // Row selection, fixed row heights and the 800 by 400 size match the browse, so both paint
        // the same visible area.
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view.resize(800, 400);
    }
    void load(const QList<QStringList>& rows)
    {
        // clear() also drops the column count, so the six columns are set again after it.
        model.clear();
        model.setColumnCount(6);
        for (const QStringList& row : rows) {
            QList<QStandardItem*> items;
            for (const QString& cell : row)
                items.append(new QStandardItem(cell));
            // Rows are appended one at a time, and the proxy handles each insertion. That cost is
            // part of the measured load.
            model.appendRow(items);
        }
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QList<QStringList> rows = workerRows();

    ArrayBrowse browse;
    browse.setColumns({{"Codigo", 78},
                       {"Nombre", 159},
                       {"Paterno", 142},
                       {"Materno", 174},
                       {"Fch inicio", 81},
                       {"Fch Termino", 80}});
    browse.setFilterBarVisible(true);
    browse.setSortingEnabled(true);
    browse.setHeaderHeight(36);
    browse.resize(800, 400);
    browse.show();
    Plain plain;
    plain.view.show();
    // Lets both windows be shown and laid out, so the cost of the first show stays out of the
    // timings.
    QApplication::processEvents();

    // The load rounds need no reset, because setRows and load replace the whole contents each
    // time.
    const auto nothing = [] {};
    const double loadBrowse = best(nothing, [&] {
        browse.setRows(rows);
        paint(&browse);
    });
    const double loadPlain = best(nothing, [&] {
        plain.load(rows);
        paint(&plain.view);
    });

    const double sortNumberBrowse = best([&] { browse.clearSort(); },
                                         [&] {
                                             browse.sortByColumn(0, Qt::AscendingOrder);
                                             paint(&browse);
                                         });
    // sort(-1) puts the proxy back in source order, matching clearSort on the browse side.
    const double sortNumberPlain = best([&] { plain.proxy.sort(-1); },
                                        [&] {
                                            plain.proxy.sort(0, Qt::AscendingOrder);
                                            paint(&plain.view);
                                        });
    const double sortDateBrowse = best([&] { browse.clearSort(); },
                                       [&] {
                                           browse.sortByColumn(4, Qt::DescendingOrder);
                                           paint(&browse);
                                       });
    const double sortDatePlain = best([&] { plain.proxy.sort(-1); },
                                      [&] {
                                          // Column 4 holds dd/MM/yyyy strings in a
                                          // QStandardItemModel, so the plain proxy orders them as
                                          // text, day first.
                                          plain.proxy.sort(4, Qt::DescendingOrder);
                                          paint(&plain.view);
                                      });

    // Typing "lop" into the surname filter: three narrowing steps.
    const double filterBrowse =
        best([&] { browse.clearFilters(); },
             [&] {
                 // Column 2 is the paternal surname, the same column the plain proxy filters on
                 // below.
                 QLineEdit* edit = browse.filterEdit(2);
                 for (const QString& text :
                      {QStringLiteral("l"), QStringLiteral("lo"), QStringLiteral("lop")}) {
                     edit->setText(text);
                     paint(&browse);
                 }
             });
    // The data is upper case, so the plain filter must ignore case for "lop" to match "LOPEZ".
    plain.proxy.setFilterKeyColumn(2);
    plain.proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    const double filterPlain =
        best([&] { plain.proxy.setFilterFixedString(QString()); },
             [&] {
                 for (const QString& text :
                      {QStringLiteral("l"), QStringLiteral("lo"), QStringLiteral("lop")}) {
                     plain.proxy.setFilterFixedString(text);
                     paint(&plain.view);
                 }
             });
    // Both filters are cleared so scrolling covers all rows and the row-count check below sees
    // every row.
    browse.clearFilters();
    plain.proxy.setFilterFixedString(QString());

    // Moves the given view's scroll bar in 20 equal steps and paints the given widget after each
    // one. Step 20 lands exactly on the maximum; with a maximum of 19600, step 1 is at 980.
    const auto scroll = [](QTableView* view, QWidget* shown) {
        QScrollBar* bar = view->verticalScrollBar();
        for (int step = 1; step <= 20; ++step) {
            bar->setValue(bar->maximum() * step / 20);
            paint(shown);
        }
    };
    // The browse's inner table is scrolled, but the whole browse is painted.
    const double scrollBrowse =
        best([&] { browse.table()->scrollToTop(); }, [&] { scroll(browse.table(), &browse); });
    const double scrollPlain =
        best([&] { plain.view.scrollToTop(); }, [&] { scroll(&plain.view, &plain.view); });

    // Fails the run unless both tables still show all 20,000 rows, so no timing came from a
    // filtered or empty table.
    if (browse.visibleRowCount() != Rows || plain.proxy.rowCount() != Rows) {
        std::fprintf(stderr, "the two tables disagree\n");
        return 1;
    }
    std::printf("%d rows, ms browse / plain: load %.1f / %.1f, number order %.1f / %.1f, "
                "date order %.1f / %.1f, filter typing %.1f / %.1f, scrolling %.1f / %.1f\n",
                Rows, loadBrowse, loadPlain, sortNumberBrowse, sortNumberPlain, sortDateBrowse,
                sortDatePlain, filterBrowse, filterPlain, scrollBrowse, scrollPlain);
    // Each ratio is browse time over plain time, built from the best round of each.
    std::printf("RATIO arraybrowse_load_20k %.2f\n", loadBrowse / loadPlain);
    std::printf("RATIO arraybrowse_sort_number_20k %.2f\n", sortNumberBrowse / sortNumberPlain);
    std::printf("RATIO arraybrowse_sort_date_20k %.2f\n", sortDateBrowse / sortDatePlain);
    std::printf("RATIO arraybrowse_filter_typing_20k %.2f\n", filterBrowse / filterPlain);
    std::printf("RATIO arraybrowse_scroll_20k %.2f\n", scrollBrowse / scrollPlain);
    return 0;
}
