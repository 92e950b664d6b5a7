/*
 * A widget that shows rows of text in a table, with a filter edit per column, optional sorting and
 * a record-selector column. It reports the current row by its index in the row list it was given.
 * Rows flow from ArrayBrowseModel through ArrayBrowseProxy, which filters and sorts them, to the
 * QTableView. Every public row number is therefore a source row, mapped through the proxy on the
 * way in and out. m_lastRow and m_resetting together make changed() fire once per real move of the
 * current row, not at each step of a reset. activated() comes from a double-click or Enter, and
 * reselected() from a click on the row that was already current.
 */
#include "framework/arraybrowse.h"
#include "framework/arraybrowsemodel.h"
#include "framework/arraybrowseproxy.h"
#include "framework/browsefilterheader.h"
#include "framework/browseitemdelegate.h"
#include "framework/recordselectorheader.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace quor {

ArrayBrowse::ArrayBrowse(QWidget* parent)
    : QWidget(parent), m_model(new ArrayBrowseModel(this)), m_proxy(new ArrayBrowseProxy(this)),
      m_table(new QTableView(this)), m_header(new BrowseFilterHeader(m_table))
{
    // The proxy must know the model before the table is given the proxy below.
    m_proxy->setBrowseModel(m_model);

    m_table->setHorizontalHeader(m_header);
    m_table->setVerticalHeader(new RecordSelectorHeader(m_table));
    m_table->setModel(m_proxy);
    m_table->setItemDelegate(new BrowseItemDelegate(m_table, m_model, m_proxy));
    m_table->setShowGrid(false); // the delegate draws the light-grey dividers
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->setCornerButtonEnabled(false);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // With Tab navigation off, Tab moves the focus out of the table instead of from cell to cell.
    m_table->setTabKeyNavigation(false);
    // The table itself is watched for keys and its viewport for mouse presses; see eventFilter.
    m_table->installEventFilter(this);
    m_table->viewport()->installEventFilter(this);

    QHeaderView* rows = m_table->verticalHeader();
    rows->setMinimumSectionSize(fontMetrics().height() + 2);
    rows->setDefaultSectionSize(fontMetrics().height() + 6);
    rows->setFixedWidth(m_recordSelectorWidth);
    m_header->setSectionResizeMode(QHeaderView::Interactive);
    m_header->setStretchLastSection(false);
    m_header->setSortIndicatorShown(false);

    // The selected worker must stay visible while the focus is elsewhere (filter bar, pages).
    QPalette palette = m_table->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    m_table->setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    setFocusProxy(m_table);

    // The selection model exists only once the model is set, so this connection must come after
    // setModel.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                // Repaint the record-selector marks of both rows.
                m_table->verticalHeader()->viewport()->update();
                Q_UNUSED(current);
                Q_UNUSED(previous);
                notifyIfCurrentMoved();
            });
    connect(m_header, &BrowseFilterHeader::filterChanged, this,
            [this](int column, const QString& text) {
                // A filter may hide the current row; a first visible row is then made current
                // before the move is reported.
                m_proxy->setColumnFilter(column, text);
                selectFirstVisibleIfNone();
                notifyIfCurrentMoved();
            });
    connect(m_table, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        const int row = m_proxy->sourceRow(index.row());
        // Only a click on the row that was current at the press (recorded in eventFilter) counts
        // as reselecting; a click that moves the current row does not.
        const bool again = row >= 0 && row == m_rowAtPress;
        m_rowAtPress = -1;
        if (again)
            emit reselected(row);
    });
    connect(m_table, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        const int row = m_proxy->sourceRow(index.row());
        if (row >= 0)
            emit activated(row);
    });
    // Keeps the filter edits under their columns while the table scrolls sideways.
    connect(m_table->horizontalScrollBar(), &QScrollBar::valueChanged, m_header,
            &BrowseFilterHeader::positionFilterEditors);
}

ArrayBrowse::~ArrayBrowse() = default;

void ArrayBrowse::setColumns(const QList<BrowseColumn>& columns)
{
    // m_resetting holds back changed() while filters, columns and selection are rebuilt; one check
    // at the end then reports the result.
    m_resetting = true;
    // Filters belong to column positions, so they are cleared before the column set changes.
    m_proxy->clearFilters();
    m_model->setColumns(columns);
    // The editors are rebuilt after the model has the new column count.
    m_header->rebuildFilterEditors();
    applyColumnWidths();
    selectFirstVisibleIfNone();
    m_resetting = false;
    notifyIfCurrentMoved();
}

const QList<BrowseColumn>& ArrayBrowse::columns() const
{
    return m_model->columns();
}

int ArrayBrowse::columnCount() const
{
    return int(m_model->columns().size());
}

void ArrayBrowse::applyColumnWidths()
{
    const QList<BrowseColumn>& columns = m_model->columns();
    for (int column = 0; column < columns.size(); ++column) {
        m_header->resizeSection(column, columns.at(column).width);
        m_table->setColumnHidden(column, columns.at(column).hidden);
    }
    // The editors are placed after every width and hidden flag has been applied.
    m_header->positionFilterEditors();
}

void ArrayBrowse::setRows(const QList<QStringList>& rows)
{
    m_resetting = true;
    m_model->setRows(rows);
    selectFirstVisibleIfNone();
    m_resetting = false;
    // Unlike a move of the current row, new rows always emit changed(), since the same index may
    // now hold different values; m_lastRow is reset so the next move is compared against the new
    // row.
    m_lastRow = currentRow();
    emit changed();
}

const QList<QStringList>& ArrayBrowse::rows() const
{
    return m_model->rows();
}

QStringList ArrayBrowse::row(int sourceRow) const
{
    // value() gives an empty list for an index out of range, including -1, so currentRowValues()
    // is empty when no row is current.
    return m_model->rows().value(sourceRow);
}

int ArrayBrowse::rowCount() const
{
    return int(m_model->rows().size());
}

int ArrayBrowse::visibleRowCount() const
{
    return m_proxy->rowCount();
}

QList<QStringList> ArrayBrowse::visibleRows() const
{
    QList<QStringList> shown;
    const int count = m_proxy->rowCount();
    shown.reserve(count);
    for (int proxyRow = 0; proxyRow < count; ++proxyRow)
        shown.append(m_model->rows().at(m_proxy->sourceRow(proxyRow)));
    return shown;
}

int ArrayBrowse::currentRow() const
{
    const QModelIndex current = m_table->currentIndex();
    return current.isValid() ? m_proxy->mapToSource(current).row() : -1;
}

QStringList ArrayBrowse::currentRowValues() const
{
    return row(currentRow());
}

QString ArrayBrowse::currentValue(int column) const
{
    return currentRowValues().value(column);
}

int ArrayBrowse::currentColumn() const
{
    const QModelIndex current = m_table->currentIndex();
    return current.isValid() ? current.column() : -1;
}

bool ArrayBrowse::setCurrentRow(int sourceRow)
{
    // A negative proxy row makes the call return false with nothing changed.
    const int proxyRow = m_proxy->proxyRow(sourceRow);
    if (proxyRow < 0)
        return false;
    // The current column is kept, or column 0 is used when there is none.
    const int column = qMax(0, currentColumn());
    const QModelIndex index = m_proxy->index(proxyRow, column);
    // ClearAndSelect with Rows leaves exactly the whole new row selected.
    m_table->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
    m_table->scrollTo(index);
    notifyIfCurrentMoved();
    return true;
}

// Makes the first visible row current when none is, without reporting it: callers call
// notifyIfCurrentMoved once they are done.
void ArrayBrowse::selectFirstVisibleIfNone()
{
    // Does nothing when a cell is already current or the view is empty, so a row the user chose
    // survives new rows and filters.
    if (m_table->currentIndex().isValid() || m_proxy->rowCount() == 0 ||
        m_proxy->columnCount() == 0)
        return;
    int column = 0;
    // The current cell goes to the first column that is not hidden; when all columns are hidden,
    // the loop stops at the last column so the index stays valid.
    while (column < m_proxy->columnCount() - 1 && m_table->isColumnHidden(column))
        ++column;
    const QModelIndex first = m_proxy->index(0, column);
    m_table->selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
    m_table->scrollTo(first);
}

void ArrayBrowse::notifyIfCurrentMoved()
{
    // Suppressed during setColumns and setRows, which report once at the end.
    if (m_resetting)
        return;
    const int row = currentRow();
    // Compared with the last reported row, so a signal for the same row, such as a column change
    // within it, emits nothing.
    if (row == m_lastRow)
        return;
    m_lastRow = row;
    emit changed();
}

void ArrayBrowse::setFilterBarVisible(bool visible)
{
    m_header->setFilterBarVisible(visible); // clearing the edits narrows nothing any more
    m_table->updateGeometry();
    // Let the table lay its header out again with the new height.
    QMetaObject::invokeMethod(m_table, "updateGeometries");
}

bool ArrayBrowse::isFilterBarVisible() const
{
    return m_header->isFilterBarVisible();
}

void ArrayBrowse::setFilterText(int column, const QString& text)
{
    // Does nothing for a column without a filter edit.
    if (QLineEdit* edit = m_header->filterEdit(column))
        edit->setText(text); // goes through the edit's signal like typing does
}

QString ArrayBrowse::filterText(int column) const
{
    return m_proxy->columnFilter(column);
}

void ArrayBrowse::clearFilters()
{
    for (int column = 0; column < m_header->filterCount(); ++column)
        m_header->filterEdit(column)->clear();
}

QLineEdit* ArrayBrowse::filterEdit(int column) const
{
    return m_header->filterEdit(column);
}

void ArrayBrowse::setSortingEnabled(bool enabled)
{
    // No column is ordered until the user clicks one: the given order comes first.
    m_header->setSortIndicator(-1, Qt::AscendingOrder);
    m_table->setSortingEnabled(enabled);
    // Turning sorting off goes back to the given row order.
    if (!enabled)
        m_proxy->sort(-1);
}

bool ArrayBrowse::isSortingEnabled() const
{
    return m_table->isSortingEnabled();
}

void ArrayBrowse::sortByColumn(int column, Qt::SortOrder order)
{
    if (m_table->isSortingEnabled())
        m_header->setSortIndicator(column, order); // the table sorts on the indicator's signal
    else
        m_proxy->sort(column, order);
}

void ArrayBrowse::clearSort()
{
    // The indicator is reset only while header sorting is on; the proxy order is dropped in either
    // case.
    if (m_table->isSortingEnabled())
        m_header->setSortIndicator(-1, Qt::AscendingOrder);
    m_proxy->sort(-1);
}

int ArrayBrowse::sortColumn() const
{
    return m_proxy->sortColumn();
}

Qt::SortOrder ArrayBrowse::sortOrder() const
{
    return m_proxy->sortOrder();
}

void ArrayBrowse::setHeaderHeight(int height)
{
    m_header->setCaptionHeight(height);
    // updateGeometries is a protected slot of the view, reached by name; it lays the header out at
    // the new height.
    QMetaObject::invokeMethod(m_table, "updateGeometries");
}

int ArrayBrowse::headerHeight() const
{
    return m_header->captionHeight();
}

void ArrayBrowse::setRecordSelectorWidth(int width)
{
    // Negative widths count as 0, and a width of 0 hides the selector column.
    m_recordSelectorWidth = qMax(0, width);
    QHeaderView* selector = m_table->verticalHeader();
    selector->setVisible(m_recordSelectorWidth > 0);
    selector->setFixedWidth(m_recordSelectorWidth);
}

int ArrayBrowse::recordSelectorWidth() const
{
    return m_recordSelectorWidth;
}

QList<int> ArrayBrowse::selectedRows() const
{
    QList<int> proxyRows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        proxyRows.append(index.row());
    // With no whole row selected, the current row stands in, so copying still has a row to work
    // with.
    if (proxyRows.isEmpty() && m_table->currentIndex().isValid())
        proxyRows.append(m_table->currentIndex().row());
    // The rows are sorted in proxy order so they come out as displayed, then mapped to source
    // rows.
    std::sort(proxyRows.begin(), proxyRows.end());
    QList<int> sourceRows;
    sourceRows.reserve(proxyRows.size());
    for (int proxyRow : std::as_const(proxyRows))
        sourceRows.append(m_proxy->sourceRow(proxyRow));
    return sourceRows;
}

QStringList ArrayBrowse::visibleValues(int sourceRow) const
{
    QStringList values;
    const QList<BrowseColumn>& columns = m_model->columns();
    for (int column = 0; column < columns.size(); ++column) {
        // Hidden columns are left out, so copied text matches the visible columns.
        if (!columns.at(column).hidden)
            values.append(m_model->cell(sourceRow, column));
    }
    return values;
}

QString ArrayBrowse::selectionText() const
{
    QList<QStringList> lines;
    for (int sourceRow : selectedRows())
        lines.append(visibleValues(sourceRow));
    return tabSeparated(lines);
}

void ArrayBrowse::copySelection()
{
    const QString text = selectionText();
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

// Cells are joined by tabs and rows by newlines, with a newline after the last row too; a cell
// holding 'b', a tab and 'c' becomes 'b c', and no rows give the empty text.
QString ArrayBrowse::tabSeparated(const QList<QStringList>& rows)
{
    QStringList lines;
    lines.reserve(rows.size());
    for (const QStringList& row : rows) {
        QStringList cells;
        cells.reserve(row.size());
        for (QString cell : row) {
            // A tab or line break inside a value would shift the cells of a spreadsheet.
            cell.replace(QLatin1Char('\t'), QLatin1Char(' '));
            // The CR LF pair is replaced before the single breaks, so it becomes one space, not
            // two.
            cell.replace(QLatin1String("\r\n"), QLatin1String(" "));
            cell.replace(QLatin1Char('\r'), QLatin1Char(' '));
            cell.replace(QLatin1Char('\n'), QLatin1Char(' '));
            cells.append(cell);
        }
        lines.append(cells.join(QLatin1Char('\t')));
    }
    return lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void ArrayBrowse::setTableObjectName(const QString& name)
{
    m_table->setObjectName(name);
}

bool ArrayBrowse::eventFilter(QObject* watched, QEvent* event)
{
    // The row current before the press tells a click on it from a click that moves to it.
    if (watched == m_table->viewport() && event->type() == QEvent::MouseButtonPress)
        m_rowAtPress = currentRow();
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy)) {
            // The table alone would copy just the current cell.
            copySelection();
            // Returning true keeps the table's own copy from running.
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const int row = currentRow();
            if (row >= 0)
                emit activated(row);
            // Enter is consumed even when no row is current; otherwise it acts like a
            // double-click.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quor
