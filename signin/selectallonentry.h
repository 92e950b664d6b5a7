#pragma once

class QLineEdit;

namespace quor {

// Selects the whole text of an edit each time it receives the focus, so typing replaces it.
void selectAllOnEntry(QLineEdit* edit);

} // namespace quor
