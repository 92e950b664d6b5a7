#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace quor {

// The pictures built into the program, by name ("correcto", "TituloPortalSupervisor").
// Names match exactly first, then without regard to case; an unknown name gives the empty
// path, a null pixmap and a null icon.
QString resourcePath(const QString& name);
QPixmap resourcePixmap(const QString& name);
QIcon resourceIcon(const QString& name);

} // namespace quor
