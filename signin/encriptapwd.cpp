#include "signin/encriptapwd.h"

namespace quor {

namespace {

// Unicode of the Windows-1252 codes 0x80-0x9F; 0 where the code page has no character
// (those five codes map to the C1 control of the same number, as Windows does).
constexpr char16_t HighTable[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

int windows1252Code(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i) {
        if (HighTable[i] == u || (HighTable[i] == 0 && u == 0x80 + i))
            return 0x80 + i;
    }
    return '?';
}

QChar fromWindows1252(int code)
{
    code &= 0xFF;
    if (code >= 0x80 && code < 0xA0 && HighTable[code - 0x80] != 0)
        return QChar(HighTable[code - 0x80]);
    return QChar(char16_t(code));
}

QString EncriptaPWD(const QString& password)
{
    QString result;
    result.reserve(password.size());
    for (qsizetype i = 0; i < password.size(); ++i) {
        const int position = int(i) + 1;
        const int code = windows1252Code(password[i]) + 10 - (position % 3);
        result.append(fromWindows1252(code % 256));
    }
    return result;
}

} // namespace quor
