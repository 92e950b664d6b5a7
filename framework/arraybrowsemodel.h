#pragma once

#include "framework/browsecolumn.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

namespace quor {

// The rows of an array browse, kept exactly as the caller gave them (a row may hold more
// values than there are columns, for reports, or fewer, shown as empty cells).
class ArrayBrowseModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ArrayBrowseModel(QObject* parent = nullptr);

    void setColumns(const QList<BrowseColumn>& columns);
    const QList<BrowseColumn>& columns() const { return m_columns; }

    void setRows(const QList<QStringList>& rows);
    void setRows(QList<QStringList>&& rows);
    const QList<QStringList>& rows() const { return m_rows; }

    // The text of a cell; empty beyond the end of a short row.
    QString cell(int row, int column) const
    {
        return column < m_rows.at(row).size() ? m_rows.at(row).at(column) : QString();
    }

    // Bumped on every change of rows or columns, so that caches built over them can tell
    // they are stale.
    quint64 generation() const { return m_generation; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<BrowseColumn> m_columns;
    QList<QStringList> m_rows;
    quint64 m_generation = 0;
};

} // namespace quor
