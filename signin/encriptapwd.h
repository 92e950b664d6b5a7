#pragma once

#include "framework/windows1252.h"

#include <QString>

namespace quor {

// The password transformation the payroll system stores: the single-byte Windows-1252 code x
// of the character at position i (from 1) becomes x + 10 - (i mod 3), modulo 256, and the
// result is read back as Windows-1252. So "abc" gives "jjm" and "6669" gives "?>@B".
// A character outside Windows-1252 cannot have been stored by the payroll system; it is
// shifted as the code '?' would be.
QString EncriptaPWD(const QString& password);

// The Windows-1252 code of one character, '?' for a character outside the code page (exposed
// for the tests).
int windows1252Code(QChar c);

} // namespace quor
