/*
 * Filters and orders ArrayBrowseModel rows for the view. Filter texts live in m_filters by column
 * index, grown on demand, and any change triggers one full invalidate. Sorting compares
 * CellSortKeys cached for a single column and rebuilt when the column, the model's generation or
 * its row count differs, so a sort parses each cell once rather than once per comparison.
 * sourceRow and proxyRow translate between the view's rows and the caller's rows.
 */
#include "framework/arraybrowseproxy.h"
#include "framework/arraybrowsemodel.h"

namespace quor {

ArrayBrowseProxy::ArrayBrowseProxy(QObject* parent) : QSortFilterProxyModel(parent)
{
    // Dynamic sorting and filtering reapply the ordering and filter after each model reset, which
    // keeps the user's choices across setRows.
    setDynamicSortFilter(true);
}

void ArrayBrowseProxy::setBrowseModel(ArrayBrowseModel* model)
{
    m_model = model;
    // Forgetting the cached column makes keysFor rebuild for the new model even if its generation
    // equals the old one.
    m_keysColumn = -1;
    setSourceModel(model);
}

void ArrayBrowseProxy::setColumnFilter(int column, const QString& text)
{
    if (column < 0)
        return;
    // For example, setting column 3 on an empty list grows it to four entries; the three new empty
    // ones filter nothing.
    if (m_filters.size() <= column)
        m_filters.resize(column + 1);
    // An unchanged text returns before refiltering, so repeating a call costs no layout change.
    if (m_filters.at(column) == text)
        return;
    m_filters[column] = text;
    refilter();
}

void ArrayBrowseProxy::clearFilters()
{
    if (!hasFilter())
        return;
    m_filters.clear();
    refilter();
}

void ArrayBrowseProxy::refilter()
{
    // One layout change instead of the row-by-row removals of invalidateFilter(): with rows
    // scattered through a sorted list those come in thousands of small ranges, each handled
    // by the view, the headers and the selection.
    invalidate();
}

bool ArrayBrowseProxy::hasFilter() const
{
    for (const QString& text : m_filters) {
        if (!text.isEmpty())
            return true;
    }
    return false;
}

int ArrayBrowseProxy::sourceRow(int proxyRow) const
{
    if (proxyRow < 0 || proxyRow >= rowCount())
        return -1;
    return mapToSource(index(proxyRow, 0)).row();
}

int ArrayBrowseProxy::proxyRow(int sourceRow) const
{
    // With no columns there is no valid source index at column 0 to map, so -1 is returned
    // instead.
    if (!m_model || sourceRow < 0 || sourceRow >= m_model->rowCount() ||
        m_model->columnCount() == 0)
        return -1;
    return mapFromSource(m_model->index(sourceRow, 0)).row();
}

bool ArrayBrowseProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (sourceParent.isValid() || !m_model)
        return false;
    // Filter texts beyond the current column count, or on hidden columns, are ignored.
    const int columns = qMin(int(m_filters.size()), m_model->columnCount());
    for (int column = 0; column < columns; ++column) {
        const QString& filter = m_filters.at(column);
        if (filter.isEmpty() || m_model->columns().at(column).hidden)
            continue;
        if (!m_model->cell(sourceRow, column).contains(filter, Qt::CaseInsensitive))
            return false;
    }
    return true;
}

const QList<CellSortKey>& ArrayBrowseProxy::keysFor(int column) const
{
    if (m_keysColumn != column || m_keysGeneration != m_model->generation() ||
        m_keys.size() != m_model->rowCount()) {
        const int rows = m_model->rowCount();
        m_keys.clear();
        m_keys.reserve(rows);
        for (int row = 0; row < rows; ++row)
            m_keys.append(CellSortKey::of(m_model->cell(row, column)));
        m_keysColumn = column;
        m_keysGeneration = m_model->generation();
    }
    return m_keys;
}

bool ArrayBrowseProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    if (!m_model)
        return false;
    const QList<CellSortKey>& keys = keysFor(left.column());
    const CellSortKey& a = keys.at(left.row());
    const CellSortKey& b = keys.at(right.row());
    // Descending order asks lessThan(right, left); blanks stay last either way.
    if (a.isBlank() != b.isBlank())
        return sortOrder() == Qt::AscendingOrder ? b.isBlank() : a.isBlank();
    // Keys of different kinds order by kind: numbers, then dates, then text.
    return a.compare(b) < 0;
}

} // namespace quor
