/*
 * Creates the sign-in windows' labels, entries and buttons as children of a parent, each with an
 * object name and fixed bounds, and paints a widget white. Each entry selects its whole text on
 * focus, and each button takes an optional icon from the resource pictures.
 */
#include "signin/signinwidgets.h"

#include "framework/resources.h"
#include "signin/selectallonentry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quor {

QLabel* addLabel(QWidget* parent, const char* name, const QString& text, const QRect& bounds)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(bounds);
    return label;
}

QLineEdit* addEntry(QWidget* parent, const char* name, const QRect& bounds)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(bounds);
    // The filter is parented to the edit, so it is deleted together with the edit.
    selectAllOnEntry(edit);
    return edit;
}

QPushButton* addButton(QWidget* parent, const char* name, const QString& caption,
                       const QRect& bounds, const QString& bitmap)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(bounds);
    const QPixmap picture = resourcePixmap(bitmap);
    if (!picture.isNull()) {
        button->setIcon(QIcon(picture));
        // The icon keeps its own size up to 24 in each direction separately; for example, a 32 by
        // 16 picture gets an icon size of 24 by 16.
        button->setIconSize(picture.size().boundedTo(QSize(24, 24)));
    }
    return button;
}

void paintWhite(QWidget* widget)
{
    // Without auto fill, the palette's Window colour is not painted behind the widget.
    widget->setAutoFillBackground(true);
    QPalette white = widget->palette();
    white.setColor(QPalette::Window, Qt::white);
    widget->setPalette(white);
}

} // namespace quor
