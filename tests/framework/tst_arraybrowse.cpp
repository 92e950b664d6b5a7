/*
 * Checks a read-only grid for string rows, built from ArrayBrowseModel, which holds the rows as
 * given, and ArrayBrowseProxy, which filters each column and sorts by CellSortKey. ArrayBrowse
 * wraps them in a table with a filter bar, a record selector and a current row. Row numbers
 * reported by ArrayBrowse and by the proxy's sourceRow are indexes into the rows as given, not
 * positions on screen. The tests follow sort, filter, reload, keyboard and mouse changes through
 * currentRow(), the changed and activated signals and the copied text, and end with a 20,000-row
 * load.
 */
#include "framework/arraybrowse.h"
#include "framework/arraybrowsemodel.h"
#include "framework/arraybrowseproxy.h"
#include "framework/cellsortkey.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

using namespace quor;

namespace {

// Title, width in pixels and optional alignment; the widths 78 and 159 come back as header section
// sizes in layoutOfHeaderAndSelector.
QList<BrowseColumn> workerColumns()
{
    return {{QStringLiteral("Codigo"), 78, Qt::AlignRight | Qt::AlignVCenter},
            {QStringLiteral("Nombre"), 159},
            {QStringLiteral("Paterno"), 142},
            {QStringLiteral("Fch inicio"), 81}};
}

// Rows mix upper and lower case, accents, a grouped number, a blank code and a blank date, so
// filters and sorts each have a case to get wrong.
QList<QStringList> workerRows()
{
    return {
        {"10", "José", "Pérez", "15/03/2020"},         // 0
        {"9", "MARIA", "López", "01/12/2019"},         // 1
        {"100", "maría", "Zúñiga", ""},                // 2
        {"1,000.5", "Pedro", "Álvarez", "02/01/2021"}, // 3
        {"", "Ana", "perez", "31/12/2019"},            // 4
    };
}

// Source rows in the order the proxy shows them.
QList<int> shownOrder(const ArrayBrowseProxy& proxy)
{
    QList<int> order;
    for (int row = 0; row < proxy.rowCount(); ++row)
        order.append(proxy.sourceRow(row));
    return order;
}

} // namespace

class TestArrayBrowse : public QObject
{
    Q_OBJECT

private slots:
    void cellKeysReadNumbersAndDates_data();
    void cellKeysReadNumbersAndDates();
    void filterNarrowsPerColumnCaseInsensitive();
    void sortOrdersByValueWithBlanksLast_data();
    void sortOrdersByValueWithBlanksLast();
    void modelKeepsRowsAsGiven();
    void setRowsSelectsFirstAndSignalsOnce();
    void currentRowFollowsSortAndFilter();
    void filterEditsAndHiddenBar();
    void copyGivesTabSeparatedSelectedRows();
    void keyboardAndMouse();
    void headerClickOrdersAndReverses();
    void layoutOfHeaderAndSelector();
    void twentyThousandRows();
};

// Numbers and dates both sort by a double: a date is its Julian day, and a time of day adds a
// fraction, so 12:00 is +0.5 and 06:00 is +0.25.
void TestArrayBrowse::cellKeysReadNumbersAndDates_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("value");
    const int number = int(CellSortKey::Kind::Number);
    const int date = int(CellSortKey::Kind::Date);
    const int text = int(CellSortKey::Kind::Text);
    const int blank = int(CellSortKey::Kind::Blank);
    QTest::newRow("integer") << "42" << number << 42.0;
    QTest::newRow("padded") << "   42 " << number << 42.0;
    QTest::newRow("negative") << "-7.5" << number << -7.5;
    QTest::newRow("grouped") << "1,234,567.25" << number << 1234567.25;
    QTest::newRow("currency") << "$1,000.00" << number << 1000.0;
    QTest::newRow("bare decimals") << ".5" << number << 0.5;
    // A group after a comma must have three digits, so "1,23" is not read as a number.
    QTest::newRow("bad grouping is text") << "1,23" << text << 0.0;
    QTest::newRow("code with letters") << "12abc" << text << 0.0;
    QTest::newRow("date") << "01/02/2049" << date << double(QDate(2049, 2, 1).toJulianDay());
    QTest::newRow("short date parts")
        << "1/2/1950" << date << double(QDate(1950, 2, 1).toJulianDay());
    QTest::newRow("date and time")
        << "01/02/2049 12:00" << date << double(QDate(2049, 2, 1).toJulianDay()) + 0.5;
    QTest::newRow("iso date") << "2020-03-15 06:00:00" << date
                              << double(QDate(2020, 3, 15).toJulianDay()) + 0.25;
    // An impossible day is not rolled over into a date; the cell sorts as text.
    QTest::newRow("impossible date is text") << "31/02/2020" << text << 0.0;
    QTest::newRow("blank") << "  " << blank << 0.0;
    QTest::newRow("empty") << "" << blank << 0.0;
}

void TestArrayBrowse::cellKeysReadNumbersAndDates()
{
    QFETCH(QString, cell);
    QFETCH(int, kind);
    QFETCH(double, value);
    const CellSortKey key = CellSortKey::of(cell);
    QCOMPARE(int(key.kind()), kind);
    // value() is checked only for Number and Date keys; for Text and Blank the data column holds 0
    // as filler.
    if (key.kind() == CellSortKey::Kind::Number || key.kind() == CellSortKey::Kind::Date)
        QCOMPARE(key.value(), value);
}

void TestArrayBrowse::filterNarrowsPerColumnCaseInsensitive()
{
    ArrayBrowseModel model;
    model.setColumns(workerColumns());
    model.setRows(workerRows());
    ArrayBrowseProxy proxy;
    proxy.setBrowseModel(&model);
    QCOMPARE(proxy.rowCount(), 5);

    proxy.setColumnFilter(1, QStringLiteral("MAR")); // "MARIA" and "maría"
    QCOMPARE(shownOrder(proxy), QList<int>({1, 2}));
    proxy.setColumnFilter(2, QStringLiteral("zú")); // AND with the other column
    QCOMPARE(shownOrder(proxy), QList<int>({2}));
    proxy.setColumnFilter(1, QString());
    proxy.setColumnFilter(2, QStringLiteral("PEREZ")); // contains, case-insensitive
    QCOMPARE(shownOrder(proxy), QList<int>({4}));
    proxy.setColumnFilter(2, QStringLiteral("é"));
    QCOMPARE(shownOrder(proxy), QList<int>({0}));
    proxy.setColumnFilter(0, QStringLiteral("10"));
    proxy.setColumnFilter(2, QString());
    // Contains-matching on the code column: "10" and "100" match, but "1,000.5" does not, since
    // the comma breaks "10".
    QCOMPARE(shownOrder(proxy), QList<int>({0, 2}));
    proxy.setColumnFilter(3, QStringLiteral("/2019"));
    // Neither row left by the code filter has a 2019 date (one is 2020, one blank), so nothing is
    // shown.
    QCOMPARE(shownOrder(proxy), QList<int>({}));
    QVERIFY(proxy.hasFilter());
    proxy.clearFilters();
    QVERIFY(!proxy.hasFilter());
    QCOMPARE(proxy.rowCount(), 5);

    // A filter on a column beyond a short row matches nothing but the empty filter.
    model.setRows({{"1"}, {"2", "x"}});
    proxy.setColumnFilter(1, QStringLiteral("x"));
    QCOMPARE(shownOrder(proxy), QList<int>({1}));
    QCOMPARE(proxy.proxyRow(0), -1);
    QCOMPARE(proxy.proxyRow(1), 0);
}

void TestArrayBrowse::sortOrdersByValueWithBlanksLast_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<QList<int>>("expected");
    // Codes as numbers: 9 < 10 < 100 < 1,000.5, blank last (text order would put "10" first).
    QTest::newRow("numbers ascending") << 0 << int(Qt::AscendingOrder) << QList<int>{1, 0, 2, 3, 4};
    QTest::newRow("numbers descending")
        << 0 << int(Qt::DescendingOrder) << QList<int>{3, 2, 0, 1, 4};
    // Dates by value: 01/12/2019 < 31/12/2019 < 15/03/2020 < 02/01/2021, blank last.
    QTest::newRow("dates ascending") << 3 << int(Qt::AscendingOrder) << QList<int>{1, 4, 0, 3, 2};
    // Blank cells stay last in descending order as well: 3, 0, 4, 1 by date, then row 2.
    QTest::newRow("dates descending") << 3 << int(Qt::DescendingOrder) << QList<int>{3, 0, 4, 1, 2};
    // Text without regard to case or accents; equal keys keep the given order.
    QTest::newRow("text ascending") << 2 << int(Qt::AscendingOrder) << QList<int>{3, 1, 0, 4, 2};
    // "MARIA" and "maría" fold alike, so rows 1 and 2 keep their given order after Ana and José.
    QTest::newRow("names with equal keys")
        << 1 << int(Qt::AscendingOrder) << QList<int>{4, 0, 1, 2, 3};
}

void TestArrayBrowse::sortOrdersByValueWithBlanksLast()
{
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(QList<int>, expected);
    ArrayBrowseModel model;
    model.setColumns(workerColumns());
    model.setRows(workerRows());
    ArrayBrowseProxy proxy;
    proxy.setBrowseModel(&model);
    proxy.sort(column, Qt::SortOrder(order));
    QCOMPARE(shownOrder(proxy), expected);

    // New rows are ordered by their own values, not by keys left from the old rows.
    const auto shownKeys = [&] {
        QStringList keys;
        for (int row : shownOrder(proxy))
            keys.append(CellSortKey::foldText(model.cell(row, column)));
        return keys;
    };
    const QStringList keysBefore = shownKeys();
    QList<QStringList> reversed = workerRows();
    std::reverse(reversed.begin(), reversed.end());
    model.setRows(reversed);
    QCOMPARE(shownKeys(), keysBefore);

    // A sort column of -1 returns to the rows' given order.
    proxy.sort(-1);
    QCOMPARE(shownOrder(proxy), QList<int>({0, 1, 2, 3, 4}));
}

void TestArrayBrowse::modelKeepsRowsAsGiven()
{
    ArrayBrowseModel model;
    // Rows may be shorter or longer than the column list: missing cells read as empty, and extra
    // cells stay in rows() without becoming columns.
    model.setColumns({{"A", 50}, {"B", 50, Qt::AlignRight | Qt::AlignVCenter}, {"C", 50}});
    const QList<QStringList> rows = {{"a", "1"}, {"b", "2", "x", "report only"}};
    model.setRows(rows);
    QCOMPARE(model.rows(), rows);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(model.data(model.index(0, 2)).toString(), QString()); // short row: empty cell
    QCOMPARE(model.data(model.index(1, 2)).toString(), QStringLiteral("x"));
    QCOMPARE(model.data(model.index(1, 1), Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("B"));
    QVERIFY(!model.headerData(0, Qt::Vertical).isValid()); // no row numbers in the selector
    QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
}

void TestArrayBrowse::setRowsSelectsFirstAndSignalsOnce()
{
    ArrayBrowse browse;
    browse.setColumns(workerColumns());
    QSignalSpy changed(&browse, &ArrayBrowse::changed);
    // With no rows loaded there is no current row.
    QCOMPARE(browse.currentRow(), -1);

    browse.setRows(workerRows());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(browse.currentRow(), 0);
    QCOMPARE(browse.currentRowValues(), workerRows().at(0));
    QCOMPARE(browse.currentValue(2), QStringLiteral("Pérez"));
    QCOMPARE(browse.rowCount(), 5);

    // A reload with the same first row still tells the listeners.
    browse.setRows(workerRows());
    QCOMPARE(changed.count(), 2);

    QVERIFY(browse.setCurrentRow(3));
    QCOMPARE(changed.count(), 3);
    QCOMPARE(browse.currentRow(), 3);
    QVERIFY(browse.setCurrentRow(3)); // same row: no new signal
    QCOMPARE(changed.count(), 3);
    // Rows outside 0 to 4 are refused and leave the current row where it was.
    QVERIFY(!browse.setCurrentRow(5));
    QVERIFY(!browse.setCurrentRow(-1));
    QCOMPARE(browse.currentRow(), 3);

    // clear() drops the rows and emits changed once for the loss of the current row.
    browse.clear();
    QCOMPARE(changed.count(), 4);
    QCOMPARE(browse.currentRow(), -1);
    QVERIFY(browse.currentRowValues().isEmpty());
    QCOMPARE(browse.currentValue(0), QString());
}

void TestArrayBrowse::currentRowFollowsSortAndFilter()
{
    ArrayBrowse browse;
    browse.setColumns(workerColumns());
    browse.setSortingEnabled(true);
    browse.setFilterBarVisible(true);
    browse.setRows(workerRows());
    QCOMPARE(browse.sortColumn(), -1); // given order until the user picks a column
    QVERIFY(browse.setCurrentRow(2));
    QSignalSpy changed(&browse, &ArrayBrowse::changed);

    // Descending by code shows source rows 3, 2, 0, 1, 4, so current row 2 moves to table row 1
    // without a changed signal.
    browse.sortByColumn(0, Qt::DescendingOrder);
    QCOMPARE(browse.sortColumn(), 0);
    QCOMPARE(browse.table()->horizontalHeader()->sortIndicatorSection(), 0);
    QCOMPARE(browse.currentRow(), 2); // same worker, now shown elsewhere
    QCOMPARE(browse.table()->currentIndex().row(), 1);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(browse.visibleRows().first(), workerRows().at(3));

    // Filtering that keeps the current row keeps it current.
    browse.setFilterText(1, QStringLiteral("mar"));
    QCOMPARE(browse.filterText(1), QStringLiteral("mar"));
    QCOMPARE(browse.visibleRowCount(), 2);
    QCOMPARE(browse.currentRow(), 2);
    QCOMPARE(changed.count(), 0);

    // Filtering out the current row moves to the first row shown and says so.
    browse.setFilterText(2, QStringLiteral("lóp"));
    QCOMPARE(browse.visibleRowCount(), 1);
    QCOMPARE(browse.currentRow(), 1);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!browse.setCurrentRow(2)); // hidden by the filter

    // Nothing shown: no current row.
    browse.setFilterText(0, QStringLiteral("nothing"));
    QCOMPARE(browse.visibleRowCount(), 0);
    QCOMPARE(browse.currentRow(), -1);
    QCOMPARE(changed.count(), 2);

    browse.clearFilters();
    QCOMPARE(browse.visibleRowCount(), 5);
    QVERIFY(browse.currentRow() >= 0);

    // A reload keeps the user's ordering and makes the first row shown current.
    browse.setRows(workerRows());
    QCOMPARE(browse.currentRow(), 3);
    browse.clearSort();
    QCOMPARE(browse.visibleRows(), workerRows());

    // Turning sorting off also drops the sort column.
    browse.setSortingEnabled(false);
    QVERIFY(!browse.isSortingEnabled());
    QCOMPARE(browse.sortColumn(), -1);
}

void TestArrayBrowse::filterEditsAndHiddenBar()
{
    ArrayBrowse browse;
    browse.setColumns(workerColumns());
    browse.setRows(workerRows());
    QVERIFY(!browse.isFilterBarVisible());
    browse.setFilterBarVisible(true);
    QVERIFY(browse.isFilterBarVisible());
    // Only columns 0 to 3 exist, so there is no edit for column 4.
    QVERIFY(browse.filterEdit(4) == nullptr);
    QLineEdit* name = browse.filterEdit(1);
    QVERIFY(name);

    // Typing into the edit filters the name column directly; only "Ana" contains "ana", and the
    // current row moves to row 4.
    QTest::keyClicks(name, QStringLiteral("ANA"));
    QCOMPARE(browse.visibleRowCount(), 1);
    QCOMPARE(browse.currentRow(), 4);

    // Hiding the bar must not leave an invisible filter behind.
    browse.setFilterBarVisible(false);
    QCOMPARE(browse.visibleRowCount(), 5);
    QCOMPARE(name->text(), QString());

    // New columns start without filters.
    browse.setFilterBarVisible(true);
    browse.setFilterText(1, QStringLiteral("ana"));
    // Setting columns again clears every filter, even with the bar visible.
    browse.setColumns(workerColumns());
    QCOMPARE(browse.visibleRowCount(), 5);
    QCOMPARE(browse.filterText(1), QString());
}

void TestArrayBrowse::copyGivesTabSeparatedSelectedRows()
{
    // Tabs and line breaks inside a cell become spaces so each cell stays one field; each row ends
    // with a newline, and an empty last cell leaves a trailing tab.
    QCOMPARE(ArrayBrowse::tabSeparated({{"a", "b\tc"}, {"line\nbreak", ""}}),
             QStringLiteral("a\tb c\nline break\t\n"));
    QCOMPARE(ArrayBrowse::tabSeparated({}), QString());

    ArrayBrowse browse;
    QList<BrowseColumn> columns = workerColumns();
    columns[3].hidden = true; // hidden columns are not copied
    browse.setColumns(columns);
    browse.setRows(workerRows());
    // Right after loading, the selection is the current row 0, and hidden column 3 is left out of
    // the copied text.
    QCOMPARE(browse.selectionText(), QStringLiteral("10\tJosé\tPérez\n"));

    // Ascending by code shows 1, 0, 2, 3, 4, so table rows 0 and 2 are source rows 1 and 2, and
    // selectedRows reports those source indexes.
    browse.sortByColumn(0, Qt::AscendingOrder); // rows come in the order shown
    QItemSelectionModel* selection = browse.table()->selectionModel();
    selection->select(browse.proxy()->index(0, 0),
                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    selection->select(browse.proxy()->index(2, 0),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(browse.selectedRows(), QList<int>({1, 2}));
    const QString expected = QStringLiteral("9\tMARIA\tLópez\n100\tmaría\tZúñiga\n");
    QCOMPARE(browse.selectionText(), expected);

    QApplication::clipboard()->clear();
    QTest::keyClick(browse.table(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), expected);
}

void TestArrayBrowse::keyboardAndMouse()
{
    ArrayBrowse browse;
    browse.setColumns(workerColumns());
    browse.setRows(workerRows());
    browse.resize(600, 300);
    browse.show();
    // Key and mouse events are only handled reliably once the window is actually shown.
    QVERIFY(QTest::qWaitForWindowExposed(&browse));
    browse.setFocus();
    QSignalSpy changed(&browse, &ArrayBrowse::changed);
    QSignalSpy activated(&browse, &ArrayBrowse::activated);

    // Down moves from row 0 to row 1; Ctrl+End goes to the last row; Home then Right moves within
    // row 4 to column 1.
    QTest::keyClick(browse.table(), Qt::Key_Down);
    QCOMPARE(browse.currentRow(), 1);
    QCOMPARE(changed.count(), 1);
    QTest::keyClick(browse.table(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(browse.currentRow(), 4);
    QTest::keyClick(browse.table(), Qt::Key_Home);
    QTest::keyClick(browse.table(), Qt::Key_Right);
    QCOMPARE(browse.currentColumn(), 1);
    QCOMPARE(browse.currentRow(), 4);
    QCOMPARE(browse.selectedRows(), QList<int>({4})); // the whole row is selected

    // Return emits activated with the source row of the current row.
    QTest::keyClick(browse.table(), Qt::Key_Return);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.first().first().toInt(), 4);

    const QTableView* table = browse.table();
    // A click on the record selector selects its row.
    QHeaderView* selector = table->verticalHeader();
    // Clicks the middle of section 3 of the vertical header, the record selector.
    QTest::mouseClick(selector->viewport(), Qt::LeftButton, {},
                      QPoint(selector->width() / 2,
                             selector->sectionViewportPosition(3) + selector->sectionSize(3) / 2));
    QCOMPARE(browse.currentRow(), 3);
    QCOMPARE(browse.selectedRows(), QList<int>({3}));

    // No sort is active, so table row 1 is source row 1; a single click makes it current and a
    // double click activates it.
    const QRect second = table->visualRect(browse.proxy()->index(1, 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(browse.currentRow(), 1);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(activated.count(), 2);
    QCOMPARE(activated.last().first().toInt(), 1);
}

void TestArrayBrowse::headerClickOrdersAndReverses()
{
    ArrayBrowse browse;
    browse.setColumns(workerColumns());
    browse.setSortingEnabled(true);
    browse.setRows(workerRows());
    browse.resize(600, 300);
    browse.show();
    QVERIFY(QTest::qWaitForWindowExposed(&browse));

    QHeaderView* header = browse.table()->horizontalHeader();
    // 20 px into the code column's header section and 8 px down, inside the header.
    const QPoint onCode(header->sectionViewportPosition(0) + 20, 8);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onCode);
    QCOMPARE(browse.sortColumn(), 0);
    QCOMPARE(browse.sortOrder(), Qt::AscendingOrder);
    QCOMPARE(browse.visibleRows().first().first(), QStringLiteral("9"));
    QCOMPARE(browse.visibleRows().last().first(), QString()); // blank last

    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onCode);
    QCOMPARE(browse.sortOrder(), Qt::DescendingOrder);
    // The second click on the same header reverses the order; the blank code stays last.
    QCOMPARE(browse.visibleRows().first().first(), QStringLiteral("1,000.5"));
    QCOMPARE(browse.visibleRows().last().first(), QString()); // still last

    // Without ordering a click changes nothing.
    browse.setSortingEnabled(false);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onCode);
    QCOMPARE(browse.visibleRows(), workerRows());
}

void TestArrayBrowse::layoutOfHeaderAndSelector()
{
    ArrayBrowse browse;
    // The name goes on the inner table, where findChild finds it.
    browse.setTableObjectName(QStringLiteral("arrayEmpleadosS"));
    QCOMPARE(browse.findChild<QTableView*>(QStringLiteral("arrayEmpleadosS")), browse.table());
    QList<BrowseColumn> columns = workerColumns();
    columns[2].hidden = true;
    browse.setColumns(columns);
    browse.setRows(workerRows());
    browse.setHeaderHeight(36);
    browse.setRecordSelectorWidth(24);
    browse.resize(600, 300);
    browse.show();
    QVERIFY(QTest::qWaitForWindowExposed(&browse));

    QHeaderView* header = browse.table()->horizontalHeader();
    QCOMPARE(browse.headerHeight(), 36);
    QCOMPARE(header->height(), 36);
    QCOMPARE(header->sectionSize(0), 78);
    QCOMPARE(header->sectionSize(1), 159);
    QVERIFY(browse.table()->isColumnHidden(2));
    QCOMPARE(browse.table()->verticalHeader()->width(), 24);

    browse.setFilterBarVisible(true);
    // The filter bar's height is applied through the event loop, so the check is retried until the
    // header grows.
    QTRY_VERIFY(header->height() > 36);
    QLineEdit* code = browse.filterEdit(1);
    QTRY_VERIFY(code->isVisible());
    // The edit for column 1 sits right below the 36 px title row and is as wide as its 159 px
    // column.
    QCOMPARE(code->y(), 36);
    QCOMPARE(code->width(), 159);
    QVERIFY(!browse.filterEdit(2)->isVisible()); // hidden column, no filter edit
    // The rows start below the filter bar.
    QVERIFY(browse.table()->viewport()->geometry().top() >= header->height());

    // A record selector width of 0 hides the vertical header altogether.
    browse.setRecordSelectorWidth(0);
    QVERIFY(browse.table()->verticalHeader()->isHidden());
}

void TestArrayBrowse::twentyThousandRows()
{
    QList<QStringList> rows;
    rows.reserve(20000);
    for (int i = 0; i < 20000; ++i) {
        // 7919 is odd and not a multiple of 5, so it shares no factor with 20000; i * 7919 % 20000
        // gives every code from 0 to 19999 exactly once, which the byCode check relies on.
        const QDate date = QDate(2000, 1, 1).addDays((i * 7919) % 9000);
        rows.append({QString::number((i * 7919) % 20000), QStringLiteral("Nombre %1").arg(i),
                     QStringLiteral("Paterno %1").arg(i % 97), date.toString("dd/MM/yyyy")});
    }
    ArrayBrowse browse;
    browse.setColumns(workerColumns());
    browse.setSortingEnabled(true);
    browse.setFilterBarVisible(true);
    browse.setRows(rows);
    QCOMPARE(browse.rowCount(), 20000);
    QCOMPARE(browse.currentRow(), 0);

    browse.sortByColumn(0, Qt::AscendingOrder);
    const QList<QStringList> byCode = browse.visibleRows();
    for (int i = 0; i < byCode.size(); ++i)
        QCOMPARE(byCode.at(i).first().toInt(), i);

    browse.sortByColumn(3, Qt::DescendingOrder);
    const QList<QStringList> byDate = browse.visibleRows();
    for (int i = 1; i < byDate.size(); ++i) {
        QVERIFY(QDate::fromString(byDate.at(i - 1).at(3), "dd/MM/yyyy") >=
                QDate::fromString(byDate.at(i).at(3), "dd/MM/yyyy"));
    }

    // Surnames are i % 97, at most 96, so the filter matches only "Paterno 96". 20000 is 206 × 97
    // + 18, and the last 18 rows have remainders 0 to 17, so 206 rows match, which is what the
    // formula works out to.
    browse.setFilterText(2, QStringLiteral("paterno 96"));
    QCOMPARE(browse.visibleRowCount(), 20000 / 97 + 1 - (20000 % 97 <= 96 ? 1 : 0));
    for (const QStringList& row : browse.visibleRows())
        QCOMPARE(row.at(2), QStringLiteral("Paterno 96"));
    QVERIFY(browse.currentRow() >= 0);
    QCOMPARE(browse.currentRowValues().at(2), QStringLiteral("Paterno 96"));
}

QTEST_MAIN(TestArrayBrowse)
#include "tst_arraybrowse.moc"
