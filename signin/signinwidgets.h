#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace quor {

// The pieces the sign-in windows are built from, each named for the tests to find.
QLabel* addLabel(QWidget* parent, const char* name, const QString& text, const QRect& bounds);
// An entry that selects its whole text when it receives the focus.
QLineEdit* addEntry(QWidget* parent, const char* name, const QRect& bounds);
// A button with the named bitmap beside its caption (none when bitmap is empty or unknown).
QPushButton* addButton(QWidget* parent, const char* name, const QString& caption,
                       const QRect& bounds, const QString& bitmap = {});
// Fills the widget's background with white.
void paintWhite(QWidget* widget);

} // namespace quor
