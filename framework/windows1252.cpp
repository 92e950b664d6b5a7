/*
 * Converts between text and a single-byte code page. Codes below 0x80 and from 0xA0 to 0xFF equal
 * their Unicode value. The 32 codes in between go through HighTable, whose zero entries stand for
 * the C1 control of the same number. The string functions apply windows1252CodeOf and
 * fromWindows1252 one character at a time.
 */
#include "framework/windows1252.h"

#include <QStringList>

namespace quor {

namespace {

// Unicode of the codes 0x80-0x9F; 0 where the code page has no character.
constexpr char16_t HighTable[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

int windows1252CodeOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i) {
        // U+20AC matches index 0 and gives 0x80. U+0081 meets the zero at index 1 and gives 0x81.
        // U+0080 matches no entry and yields -1.
        if (HighTable[i] == u || (HighTable[i] == 0 && u == 0x80 + i))
            return 0x80 + i;
    }
    return -1;
}

QChar fromWindows1252(int code)
{
    // Masking keeps the table index in range for any int: 0x180 becomes 0x80 and decodes as
    // U+20AC.
    code &= 0xFF;
    if (code >= 0x80 && code < 0xA0 && HighTable[code - 0x80] != 0)
        return QChar(HighTable[code - 0x80]);
    return QChar(char16_t(code));
}

QString decodeWindows1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes)
        text.append(fromWindows1252(static_cast<unsigned char>(byte)));
    return text;
}

std::optional<QByteArray> encodeWindows1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const int code = windows1252CodeOf(c);
        // A single character that cannot be mapped fails the whole string; no partial bytes are
        // returned.
        if (code < 0)
            return std::nullopt;
        bytes.append(char(code));
    }
    return bytes;
}

QStringList charactersOutsideWindows1252(const QString& text)
{
    QStringList found;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (windows1252CodeOf(text[i]) >= 0)
            continue;
        qsizetype length = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            length = 2;
        const QString character = text.mid(i, length);
        if (!found.contains(character))
            found << character;
        // Skips the low half of a surrogate pair so it is not reported on its own.
        i += length - 1;
    }
    return found;
}

} // namespace quor
