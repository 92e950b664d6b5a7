#pragma once

#include <QPointF>
#include <QRectF>

namespace frh {

// Where a dragged object lands: moves and resizes in millimetres, snapped to the grid.
class DesignGrid
{
public:
    explicit DesignGrid(double step = 1) : m_step(step) {}

    // 0 turns snapping off; positions still round to a tenth of a millimetre.
    void setStep(double step) { m_step = step; }
    double step() const { return m_step; }

    double snap(double mm) const;
    // The rectangle moved by delta, its top-left corner on the grid.
    QRectF moved(const QRectF& from, const QPointF& delta) const;
    // The rectangle with its bottom-right corner moved by delta and put on the grid. Boxes
    // keep at least one step (or a millimetre); a line may point any way.
    QRectF resized(const QRectF& from, const QPointF& delta, bool isLine) const;

private:
    double m_step;
};

} // namespace frh
