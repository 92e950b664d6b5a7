/*
 * Paints each cell itself: it maps the proxy row to the source row, reads the text from the model,
 * fills the highlight when selected, draws the text elided with the column's alignment, then the
 * bottom and right dividers and a dotted frame on the view's current index. Cells without a source
 * row or outside the known columns fall back to standard painting.
 */
#include "framework/browseitemdelegate.h"
#include "framework/arraybrowsemodel.h"
#include "framework/arraybrowseproxy.h"

#include <QPainter>
#include <QTableView>

namespace quor {

BrowseItemDelegate::BrowseItemDelegate(QTableView* view, const ArrayBrowseModel* model,
                                       const ArrayBrowseProxy* proxy)
    : QStyledItemDelegate(view), m_view(view), m_model(model), m_proxy(proxy),
      // The style's item margin: its focus frame margin plus one pixel on each side.
      m_margin(view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1)
{
}

void BrowseItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    const QRect r = option.rect;
    const int sourceRow = m_proxy->sourceRow(index.row());
    const int column = index.column();
    if (sourceRow < 0 || column >= m_model->columns().size()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const bool selected = option.state & QStyle::State_Selected;
    // The colour group follows the widget state, so an unfocused window paints its inactive
    // highlight.
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) ? QPalette::Active
                                                                               : QPalette::Inactive;
    if (selected)
        painter->fillRect(r, option.palette.brush(group, QPalette::Highlight));

    const QString text = m_model->cell(sourceRow, column);
    if (!text.isEmpty()) {
        // For example, a margin of 3 on an 80-pixel cell leaves 74 pixels of text width.
        const QRect textRect = r.adjusted(m_margin, 0, -m_margin, 0);
        const QFontMetrics& metrics = option.fontMetrics;
        // Elision is computed only when the text overflows, which most cells do not.
        const QString shown = metrics.horizontalAdvance(text) > textRect.width()
                                  ? metrics.elidedText(text, Qt::ElideRight, textRect.width())
                                  : text;
        painter->setPen(
            option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(option.font);
        painter->drawText(textRect,
                          int(m_model->columns().at(column).alignment) | Qt::TextSingleLine, shown);
    }

    painter->setPen(dividerColor());
    // Only the bottom and right edges are drawn; neighbouring cells supply the rest, so each
    // divider is drawn once.
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->drawLine(r.topRight(), r.bottomRight());
    if (index == m_view->currentIndex()) {
        // The highlighted-text colour keeps the frame visible on the row's highlight.
        QPen pen(option.palette.color(QPalette::HighlightedText));
        pen.setStyle(Qt::DotLine);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        // The inset keeps the frame inside the cell, clear of the divider lines on its right and
        // bottom edges.
        painter->drawRect(r.adjusted(1, 1, -2, -2));
    }
}

} // namespace quor
