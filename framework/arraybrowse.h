#pragma once

#include "framework/browsecolumn.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QTableView;

namespace quor {

class ArrayBrowseModel;
class ArrayBrowseProxy;
class BrowseFilterHeader;

// The list control of every window: an in-memory table of text rows shown with the columns a
// caller gives, a record-selector column at the left, light-grey dividers, the current row
// highlighted as a whole with its current cell framed, an optional filter bar under the header
// (one edit per column; case-insensitive "contains", every column must match) and ordering by
// a click on a header (numbers and dates by value, blanks last; a second click reverses).
// Ctrl+C copies the selected rows as tab-separated text; Enter or a double click activates.
//
// Rows are indexed as the caller gave them ("source rows") whatever the filter or ordering
// shows. Callers format values as text themselves (dates dd/mm/yyyy).
class ArrayBrowse : public QWidget
{
    Q_OBJECT

public:
    explicit ArrayBrowse(QWidget* parent = nullptr);
    ~ArrayBrowse() override;

    // Columns (clears the filter texts; keeps the rows).
    void setColumns(const QList<BrowseColumn>& columns);
    const QList<BrowseColumn>& columns() const;
    int columnCount() const;

    // Replaces every row; the first row shown becomes current and changed() is emitted once
    // (also when the list is empty, with currentRow() -1). The filter texts and the ordering
    // chosen by the user stay in force.
    void setRows(const QList<QStringList>& rows);
    void clear() { setRows({}); }
    const QList<QStringList>& rows() const;
    QStringList row(int sourceRow) const;
    int rowCount() const;

    // The rows as shown: after the filter, in the current order.
    int visibleRowCount() const;
    QList<QStringList> visibleRows() const;

    // The current row as an index into rows(), or -1 when there is none.
    int currentRow() const;
    QStringList currentRowValues() const;
    // A value of the current row; empty when there is no current row or no such value.
    QString currentValue(int column) const;
    // The column of the current cell, or -1.
    int currentColumn() const;
    // Makes a source row current (and the only one selected); false when it is out of range
    // or filtered out. Emits changed() when the current row changes.
    bool setCurrentRow(int sourceRow);

    // Filter bar under the header; hiding it clears its texts.
    void setFilterBarVisible(bool visible);
    bool isFilterBarVisible() const;
    void setFilterText(int column, const QString& text);
    QString filterText(int column) const;
    void clearFilters();
    // The filter edit of a column (for tests and focus chains); nullptr out of range.
    QLineEdit* filterEdit(int column) const;

    // Ordering by a click on a header. Turning it on or off shows the rows in their given order.
    void setSortingEnabled(bool enabled);
    bool isSortingEnabled() const;
    void sortByColumn(int column, Qt::SortOrder order = Qt::AscendingOrder);
    // Back to the order the rows were given in.
    void clearSort();
    int sortColumn() const;
    Qt::SortOrder sortOrder() const;

    // Height of the header captions in pixels; 0 uses the style's height.
    void setHeaderHeight(int height);
    int headerHeight() const;

    // Width of the record-selector column; 0 hides it.
    void setRecordSelectorWidth(int width);
    int recordSelectorWidth() const;

    // The selected source rows in the order shown (the current row when nothing is selected).
    QList<int> selectedRows() const;
    // The selected rows' visible columns, tab-separated, one line per row.
    QString selectionText() const;
    // Puts selectionText() on the clipboard (Ctrl+C).
    void copySelection();
    // Tab-separated text of rows; tabs and line breaks inside values become blanks.
    static QString tabSeparated(const QList<QStringList>& rows);

    QTableView* table() const { return m_table; }
    void setTableObjectName(const QString& name);
    ArrayBrowseModel* model() const { return m_model; }
    ArrayBrowseProxy* proxy() const { return m_proxy; }

signals:
    // The current row changed (also after every setRows).
    void changed();
    // A row was double-clicked or Enter was pressed on it.
    void activated(int sourceRow);
    // The current row was clicked again (a click that moves the current row emits changed).
    void reselected(int sourceRow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyColumnWidths();
    void selectFirstVisibleIfNone();
    void notifyIfCurrentMoved();
    QStringList visibleValues(int sourceRow) const;

    int m_rowAtPress = -1;
    ArrayBrowseModel* m_model;
    ArrayBrowseProxy* m_proxy;
    QTableView* m_table;
    BrowseFilterHeader* m_header;
    int m_recordSelectorWidth = 16;
    int m_lastRow = -1;
    bool m_resetting = false;
};

} // namespace quor
