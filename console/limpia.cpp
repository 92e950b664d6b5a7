/*
 * Empties the line edits that are direct children of a container, and recurses only into group
 * boxes.
 */
#include "console/limpia.h"

#include <QGroupBox>
#include <QLineEdit>

namespace quor {

void Limpia(QWidget* container)
{
    for (QObject* child : container->children()) {
        if (auto* edit = qobject_cast<QLineEdit*>(child))
            edit->clear();
        else if (auto* group = qobject_cast<QGroupBox*>(child))
            Limpia(group);
    }
}

} // namespace quor
