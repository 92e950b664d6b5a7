#pragma once

#include <QStyledItemDelegate>

class QTableView;

namespace quor {

// Paints browse cells with light-grey row and column dividers and a frame around the current
// cell of the highlighted row.
class BrowseItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit BrowseItemDelegate(QTableView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    static QColor dividerColor() { return QColor(211, 211, 211); }

private:
    QTableView* m_view;
};

} // namespace quor
