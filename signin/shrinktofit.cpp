/*
 * Shrinks a control's font in half-point steps until its caption fits the control's width, and
 * never below six points, even if it still does not fit. The list form then gives every control
 * the smallest size that any one of them needed.
 */
#include "signin/shrinktofit.h"

#include <QWidget>

namespace quor {

namespace {
constexpr double SmallestPoints = 6.0;
}

void shrinkToFit(QWidget* control)
{
    // Start from the size the form asked for, so a shorter caption grows back.
    QVariant designed = control->property("designedPointSize");
    // The designed size is stored on the widget as a property at the first call only, so every
    // later call restarts from it rather than from an already shrunk font.
    if (!designed.isValid()) {
        designed = control->font().pointSizeF();
        control->setProperty("designedPointSize", designed);
    }
    QFont font = control->font();
    font.setPointSizeF(designed.toDouble());
    control->setFont(font);
    while (control->sizeHint().width() > control->width() && font.pointSizeF() > SmallestPoints) {
        font.setPointSizeF(qMax(SmallestPoints, font.pointSizeF() - 0.5));
        control->setFont(font);
    }
}

void shrinkToFit(std::initializer_list<QWidget*> controls)
{
    double smallest = 0;
    for (QWidget* control : controls) {
        shrinkToFit(control);
        const double size = control->font().pointSizeF();
        smallest = smallest == 0 ? size : qMin(smallest, size);
    }
    for (QWidget* control : controls) {
        QFont font = control->font();
        font.setPointSizeF(smallest);
        control->setFont(font);
    }
}

} // namespace quor
