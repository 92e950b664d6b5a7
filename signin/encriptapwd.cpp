/*
 * Encodes a password character by character as its Windows-1252 code shifted by 10 - (position mod
 * 3); 'A' at position 1 gives code 74, 'J'.
 */
#include "signin/encriptapwd.h"

namespace quor {

int windows1252Code(QChar c)
{
    const int code = windows1252CodeOf(c);
    return code < 0 ? '?' : code;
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
