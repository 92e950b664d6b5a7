#pragma once

class QWidget;

namespace quor {

// Empties every edit box of a container and, recursively, of the group boxes inside it;
// edits inside other kinds of containers are left alone.
void Limpia(QWidget* container);

} // namespace quor
