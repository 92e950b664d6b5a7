#pragma once

#include <QAbstractButton>
#include <QIcon>
#include <QLabel>
#include <QRect>

namespace quor {

// Names a control of a page and puts it at its design bounds.
template <typename Widget> Widget* place(Widget* widget, const char* name, const QRect& bounds)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(bounds);
    return widget;
}

// A caption wider in this font than its design bounds grows to the left, so that it keeps
// its distance from the control on its right.
inline void fitToCaption(QLabel* label)
{
    const int needed = label->sizeHint().width();
    const QRect bounds = label->geometry();
    if (needed > bounds.width())
        label->setGeometry(bounds.right() + 1 - needed, bounds.y(), needed, bounds.height());
}

// Gives a button its bitmap at the size it is drawn, so that painting never scales it.
inline void setBitmap(QAbstractButton* button, const QPixmap& bitmap)
{
    if (bitmap.isNull())
        return;
    const QSize size = button->iconSize();
    button->setIcon(QIcon(bitmap.size() == size ? bitmap
                                                : bitmap.scaled(size, Qt::KeepAspectRatio,
                                                                Qt::SmoothTransformation)));
}

} // namespace quor
