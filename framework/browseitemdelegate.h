#pragma once

#include <QStyledItemDelegate>

class QTableView;

namespace quor {

class ArrayBrowseModel;
class ArrayBrowseProxy;

// Paints browse cells with light-grey row and column dividers and a frame around the current
// cell of the highlighted row. Cells hold plain text only (no icons, fonts or colours of
// their own), so each is painted straight from the browse's rows: the highlight, the text
// elided to the cell and the dividers, without the style's per-cell item layout.
class BrowseItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    BrowseItemDelegate(QTableView* view, const ArrayBrowseModel* model,
                       const ArrayBrowseProxy* proxy);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    static QColor dividerColor() { return QColor(211, 211, 211); }

private:
    QTableView* m_view;
    const ArrayBrowseModel* m_model;
    const ArrayBrowseProxy* m_proxy;
    int m_margin; // the style's item text margin
};

} // namespace quor
