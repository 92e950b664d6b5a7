/*
 * Paints the current-row arrow on a vertical table header. The base class draws the plain sections
 * first, and the arrow is then painted on top. It finds the view's current row and fills a
 * triangle centred in that row's section. It stops early when no row is current, the row is
 * hidden, or the section lies outside the repainted area.
 */
#include "framework/recordselectorheader.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>
#include <QTableView>

namespace quor {

RecordSelectorHeader::RecordSelectorHeader(QTableView* view)
    : QHeaderView(Qt::Vertical, view), m_view(view)
{
    setSectionsClickable(true); // a click on the selector selects its row
    setHighlightSections(false);
    // Fixed row heights keep tens of thousands of rows cheap to lay out.
    setSectionResizeMode(QHeaderView::Fixed);
}

void RecordSelectorHeader::paintEvent(QPaintEvent* event)
{
    // Base painting comes first; painting the arrow before it would let the section backgrounds
    // cover it.
    QHeaderView::paintEvent(event);
    const int current = m_view->currentIndex().row();
    if (current < 0 || isSectionHidden(current))
        return;
    const QRect rect(0, sectionViewportPosition(current), viewport()->width(),
                     sectionSize(current));
    if (!rect.intersects(event->rect()))
        return;
    // A 20-wide, 22-high section gives min(16, 16) / 2 = 8, so the triangle is 16 pixels high and
    // 9 wide; a very small section still gets a size of 3.
    const int size = qMax(3, qMin(rect.width() - 4, rect.height() - 6) / 2);
    const QPoint centre = rect.center();
    const QPolygon arrow({QPoint(centre.x() - size / 2, centre.y() - size),
                          QPoint(centre.x() - size / 2, centre.y() + size),
                          QPoint(centre.x() + size / 2 + 1, centre.y())});
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::WindowText));
    painter.drawPolygon(arrow);
}

} // namespace quor
