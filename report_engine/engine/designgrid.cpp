/*
 * Snaps millimetre positions to the grid: a move puts the top-left corner on the grid, and a
 * resize puts the bottom-right corner on it while keeping boxes at least one step in size.
 */
#include "report_engine/engine/designgrid.h"

#include <algorithm>
#include <cmath>

namespace frh {

double DesignGrid::snap(double mm) const
{
    // A step of 0 or less rounds to a tenth of a millimetre: 12.34 gives round(123.4) × 0.1 =
    // 12.3.
    const double step = m_step > 0 ? m_step : 0.1;
    return std::round(mm / step) * step;
}

QRectF DesignGrid::moved(const QRectF& from, const QPointF& delta) const
{
    return QRectF(QPointF(snap(from.x() + delta.x()), snap(from.y() + delta.y())), from.size());
}

QRectF DesignGrid::resized(const QRectF& from, const QPointF& delta, bool isLine) const
{
    double right = snap(from.right() + delta.x());
    double bottom = snap(from.bottom() + delta.y());
    if (!isLine) {
        const double least = m_step > 0 ? m_step : 1;
        right = std::max(right, from.left() + least);
        bottom = std::max(bottom, from.top() + least);
    }
    return QRectF(from.topLeft(), QPointF(right, bottom));
}

} // namespace frh
