#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

class QAbstractButton;

namespace quor {

// The program's built-in pictures as the sign-in windows use them.
QPixmap signinPixmap(const QString& name);
QIcon signinIcon(const QString& name);
// Puts the named bitmap on a button, beside its caption.
void setBitmap(QAbstractButton* button, const QString& name);

} // namespace quor
