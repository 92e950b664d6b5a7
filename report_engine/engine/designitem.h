#pragma once

#include "report_engine/engine/templatedocument.h"

#include <QFont>
#include <QGraphicsItem>

namespace frh {

// One object of a band drawn on the design page at scale (scene units are millimetres).
class DesignItem : public QGraphicsItem
{
public:
    struct Look
    {
        QString keyword; // text, line, box, image, ...
        QString caption; // the text as written, or what the object is
        QColor color = Qt::black;
        QColor fill;
        double penWidth = 0.3;
        double frame = 0;
        double fontSize = 9; // points
        QString fontFamily;
        bool bold = false;
        bool italic = false;
        bool wrap = false;
        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    };

    DesignItem(TemplateDocument::Id id, const Look& look, const QRectF& rect);

    TemplateDocument::Id id() const { return m_id; }
    bool isLine() const { return m_look.keyword == QLatin1String("line"); }
    // The object's rectangle in its band (mm); a line runs from topLeft by (width, height).
    QRectF rect() const { return m_rect; }
    void setRect(const QRectF& rect);
    void setSelectedLook(bool selected);
    // The grip that resizes, in scene coordinates.
    QRectF resizeGrip() const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    TemplateDocument::Id m_id;
    Look m_look;
    QRectF m_rect;
    bool m_selected = false;
};

} // namespace frh
