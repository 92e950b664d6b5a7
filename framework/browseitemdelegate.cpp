#include "framework/browseitemdelegate.h"

#include <QPainter>
#include <QTableView>

namespace quor {

BrowseItemDelegate::BrowseItemDelegate(QTableView* view) : QStyledItemDelegate(view), m_view(view)
{
}

void BrowseItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    // The frame below marks the current cell; the style's focus rectangle would repeat it.
    cell.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, cell, index);

    painter->save();
    painter->setPen(dividerColor());
    const QRect r = option.rect;
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->drawLine(r.topRight(), r.bottomRight());
    if (index == m_view->currentIndex()) {
        QPen pen(option.palette.color(QPalette::HighlightedText));
        pen.setStyle(Qt::DotLine);
        painter->setPen(pen);
        painter->drawRect(r.adjusted(1, 1, -2, -2));
    }
    painter->restore();
}

} // namespace quor
