#pragma once

#include "framework/cellsortkey.h"

#include <QList>
#include <QSortFilterProxyModel>
#include <QStringList>

namespace quor {

class ArrayBrowseModel;

// Narrows the rows of an ArrayBrowseModel by one text per column (case-insensitive
// "contains", all columns must match) and orders them by a column's values: numbers and
// dates by value, text without regard to case or accents, blank cells always last.
class ArrayBrowseProxy : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ArrayBrowseProxy(QObject* parent = nullptr);

    void setBrowseModel(ArrayBrowseModel* model);
    ArrayBrowseModel* browseModel() const { return m_model; }

    void setColumnFilter(int column, const QString& text);
    QString columnFilter(int column) const { return m_filters.value(column); }
    void clearFilters();
    bool hasFilter() const;

    // The source row shown at a row of this proxy, or -1.
    int sourceRow(int proxyRow) const;
    // The row of this proxy that shows a source row, or -1 when filtered out.
    int proxyRow(int sourceRow) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    void refilter();
    const QList<CellSortKey>& keysFor(int column) const;

    ArrayBrowseModel* m_model = nullptr;
    QStringList m_filters;
    // Keys of the ordering column, built once per sort instead of once per comparison.
    mutable QList<CellSortKey> m_keys;
    mutable int m_keysColumn = -1;
    mutable quint64 m_keysGeneration = 0;
};

} // namespace quor
