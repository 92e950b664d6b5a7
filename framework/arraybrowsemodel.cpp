/*
 * Holds the browse's columns and text rows for Qt views, answering display and tooltip roles from
 * cell() so short rows read as empty cells. Each setColumns or setRows wraps its change in a model
 * reset and bumps the generation counter, which the proxy's sort-key cache compares against, so
 * any change of either list makes those keys stale.
 */
#include "framework/arraybrowsemodel.h"

namespace quor {

ArrayBrowseModel::ArrayBrowseModel(QObject* parent) : QAbstractTableModel(parent) {}

void ArrayBrowseModel::setColumns(const QList<BrowseColumn>& columns)
{
    beginResetModel();
    m_columns = columns;
    // The bump happens before endResetModel, so anything reacting to the reset already sees the
    // new generation.
    ++m_generation;
    endResetModel();
}

void ArrayBrowseModel::setRows(const QList<QStringList>& rows)
{
    // The copying overload hands its copy to the moving one, so both share a single reset path.
    setRows(QList<QStringList>(rows));
}

void ArrayBrowseModel::setRows(QList<QStringList>&& rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    ++m_generation;
    endResetModel();
}

int ArrayBrowseModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ArrayBrowseModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ArrayBrowseModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        // The tooltip carries the full text, which stays readable when the delegate elides it in a
        // narrow cell.
        return cell(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return int(m_columns.at(index.column()).alignment);
    default:
        return {};
    }
}

QVariant ArrayBrowseModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return {}; // the record selector shows a marker, not row numbers
    if (section < 0 || section >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns.at(section).header;
    return {}; // captions take the header's centred, word-wrapped default alignment
}

Qt::ItemFlags ArrayBrowseModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace quor
