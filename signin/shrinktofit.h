#pragma once

#include <initializer_list>

class QWidget;

namespace quor {

// Controls keep the bounds they were designed with, but the fonts that stand in for the
// original ones here are wider: a caption that would be cut is drawn a little smaller instead.
// Call again after changing the caption.
void shrinkToFit(QWidget* control);
// The same for captions that stand side by side: all of them take the smallest size needed.
void shrinkToFit(std::initializer_list<QWidget*> controls);

} // namespace quor
