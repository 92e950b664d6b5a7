#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace quor {

// Windows-1252, the single-byte code page of the payroll system and of Windows' own
// profile functions. The five codes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) map to the C1 control of the same number, as Windows does, so every byte decodes
// and encodes back to itself.

// The code of c, or -1 when the code page has no such character.
int windows1252CodeOf(QChar c);
// The character of a code (taken modulo 256).
QChar fromWindows1252(int code);

QString decodeWindows1252(const QByteArray& bytes);
// std::nullopt when text holds a character the code page cannot hold.
std::optional<QByteArray> encodeWindows1252(const QString& text);
// The characters of text the code page cannot hold, each once, in order of appearance
// (a surrogate pair counts as one character).
QStringList charactersOutsideWindows1252(const QString& text);

} // namespace quor
