/*
 * Draws one template object on the millimetre design scene and answers hit tests for it. A line is
 * a stroke from the rectangle's top-left to its bottom-right corner. Other kinds are a filled or
 * framed rectangle, with their caption unless they are a box. When selected, the item adds a
 * dashed outline and a small square at the bottom-right corner, and resizeGrip() gives a larger
 * square around that corner in scene coordinates.
 */
#include "report_engine/engine/designitem.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <cmath>

namespace frh {

namespace {

// Half the side of the resize grip's square, and the margin boundingRect() adds so the drawn grip
// stays inside the repaint area.
constexpr double Grip = 1.6; // mm
// Millimetres per point: a 9 pt font is 9 × 0.3528 ≈ 3.175 mm.
constexpr double PointMm = 25.4 / 72;

} // namespace

DesignItem::DesignItem(TemplateDocument::Id id, const Look& look, const QRectF& rect)
    : m_id(id), m_look(look), m_rect(rect)
{
    // Lets anything outside the engine (tests, accessibility) tell objects from decoration.
    setData(0, QStringLiteral("designObject"));
    setData(1, look.caption);
}

void DesignItem::setRect(const QRectF& rect)
{
    // Must come before the change, so the scene drops the old bounding rectangle before the item
    // grows or shrinks.
    prepareGeometryChange();
    m_rect = rect;
}

void DesignItem::setSelectedLook(bool selected)
{
    m_selected = selected;
    update();
}

QRectF DesignItem::resizeGrip() const
{
    const QPointF corner = mapToScene(m_rect.bottomRight());
    return QRectF(corner - QPointF(Grip, Grip), QSizeF(2 * Grip, 2 * Grip));
}

QRectF DesignItem::boundingRect() const
{
    // Normalized because a line's rectangle may have a negative width or height.
    return m_rect.normalized().adjusted(-Grip, -Grip, Grip, Grip);
}

QPainterPath DesignItem::shape() const
{
    QPainterPath path;
    if (isLine()) {
        // Thin lines are hard to hit: a band a millimetre and a half wide around them.
        path.moveTo(m_rect.topLeft());
        path.lineTo(m_rect.bottomRight());
        QPainterPathStroker stroker;
        stroker.setWidth(1.5);
        return stroker.createStroke(path);
    }
    path.addRect(m_rect.normalized());
    return path;
}

void DesignItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    const QRectF area = m_rect.normalized();
    const QString& kind = m_look.keyword;
    if (isLine()) {
        painter->setPen(QPen(m_look.color, std::max(m_look.penWidth, 0.1)));
        painter->drawLine(m_rect.topLeft(), m_rect.bottomRight());
    } else {
        if (m_look.fill.isValid())
            painter->fillRect(area, m_look.fill);
        if (kind == QLatin1String("box") && m_look.penWidth > 0) {
            painter->setPen(QPen(m_look.color, m_look.penWidth));
            painter->drawRect(area);
        } else if (m_look.frame > 0) {
            painter->setPen(QPen(m_look.color, m_look.frame));
            painter->drawRect(area);
        }
        // The object's extent, faint, so empty texts and images can still be found.
        painter->setPen(QPen(QColor(150, 160, 180), 0, Qt::DotLine));
        painter->drawRect(area);
        // Boxes draw no caption; text draws its caption in its own colour, and every other kind
        // draws it in grey.
        if (kind != QLatin1String("box")) {
            QFont font(m_look.fontFamily.isEmpty() ? QStringLiteral("DejaVu Sans")
                                                   : m_look.fontFamily);
            font.setBold(m_look.bold);
            font.setItalic(m_look.italic);
            // Drawn in tenths of a millimetre so small letters keep their size.
            font.setPixelSize(std::max(1, int(std::lround(m_look.fontSize * PointMm * 10))));
            painter->setFont(font);
            painter->setPen(kind == QLatin1String("text") ? m_look.color : QColor(90, 90, 90));
            painter->scale(0.1, 0.1);
            const QRectF scaled(area.topLeft() * 10, area.size() * 10);
            painter->setClipRect(scaled);
            painter->drawText(scaled, int(m_look.align) | (m_look.wrap ? Qt::TextWordWrap : 0),
                              m_look.caption);
        }
    }
    // Restored before the selection marks, so the 0.1 scale and the clip do not apply to them.
    painter->restore();
    if (m_selected) {
        painter->setPen(QPen(QColor(0, 90, 220), 0, Qt::DashLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(area);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0, 90, 220));
        const QPointF corner = m_rect.bottomRight();
        painter->drawRect(QRectF(corner - QPointF(Grip / 2, Grip / 2), QSizeF(Grip, Grip)));
    }
}

} // namespace frh
