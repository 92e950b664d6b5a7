/*
 * Thin wrappers over the resource pictures. setBitmap puts a picture on a button as its icon, at
 * most 24 by 24, and leaves the button as it is when the picture is null.
 */
#include "signin/signinimages.h"

#include "framework/resources.h"

#include <QAbstractButton>

namespace quor {

QPixmap signinPixmap(const QString& name)
{
    return resourcePixmap(name);
}

QIcon signinIcon(const QString& name)
{
    return resourceIcon(name);
}

void setBitmap(QAbstractButton* button, const QString& name)
{
    const QPixmap picture = resourcePixmap(name);
    if (!picture.isNull()) {
        button->setIcon(QIcon(picture));
        button->setIconSize(picture.size().boundedTo(QSize(24, 24)));
    }
}

} // namespace quor
