#pragma once

#include "report_engine/engine/designgrid.h"
#include "report_engine/engine/templatedocument.h"

#include <QGraphicsView>
#include <QHash>

class QGraphicsRectItem;
class QUndoStack;

namespace frh {

class DesignItem;

// The design page: the template's bands stacked at scale with their objects. Objects are
// selected, moved and resized with the mouse or the arrow keys (Shift resizes), snapped to
// the grid; a band's bottom edge drags its height; fields dropped from the field tree become
// texts. Every edit goes through the undo
// stack; the picture is redrawn from the document whenever it changes.
class DesignCanvas : public QGraphicsView
{
    Q_OBJECT
public:
    // What the field tree puts in a drag: the bracketed code of a field or variable.
    static QString fieldMimeType() { return QStringLiteral("application/x-frh-field"); }

    DesignCanvas(TemplateDocument& document, QUndoStack& stack, QWidget* parent = nullptr);

    TemplateDocument::Id selected() const { return m_selected; }
    void select(TemplateDocument::Id id);
    DesignGrid& grid() { return m_grid; }

    // Adds a new object of that kind (text, field, line, box, image...) to the current band.
    void addObject(const QString& keyword, const QString& value = {});
    void deleteSelected();
    // Adds a band of kind after the current one and selects it.
    void addBand(const QString& kind, const QString& dataSet, const QString& condition);
    // The selected band, the band of the selected object, else the first data band.
    TemplateDocument::Id currentBand() const;
    // Captions of the band kinds, in Spanish.
    static QString bandCaption(const QString& kind);

    // Where a band's top-left corner and an object are drawn, in scene millimetres.
    QPointF bandOrigin(TemplateDocument::Id band) const;
    QRectF objectSceneRect(TemplateDocument::Id object) const;
    TemplateDocument::Id bandAt(const QPointF& scenePoint) const;
    // The band whose bottom edge is under the point, 0 when none.
    TemplateDocument::Id bandEdgeAt(const QPointF& scenePoint) const;

signals:
    void selectionChanged(TemplateDocument::Id id);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void rebuild();
    DesignItem* objectAt(const QPointF& scenePoint) const;

    enum class Drag { None, Move, Resize, BandHeight };
    TemplateDocument& m_document;
    QUndoStack& m_stack;
    QGraphicsScene* m_scene;
    DesignGrid m_grid;
    QHash<TemplateDocument::Id, DesignItem*> m_items;
    QHash<TemplateDocument::Id, QRectF> m_bandRects; // band bodies in scene mm
    TemplateDocument::Id m_selected = 0;
    TemplateDocument::Id m_dragBand = 0; // the band whose bottom edge is dragged
    QGraphicsRectItem* m_bandEdge = nullptr;
    Drag m_drag = Drag::None;
    QPointF m_dragStart;
    QRectF m_dragFrom;
    QRectF m_dragTo;
};

} // namespace frh
