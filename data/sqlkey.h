#pragma once

#include <QString>
#include <QVariant>

namespace quor {

// Company numbers and employee or supervisor codes travel as text (typed, or read from
// labels); bind them as numbers when they are numbers so that they compare with the numeric
// key columns on every engine. Blank text binds as null and matches nothing.
inline QVariant sqlKey(const QString& text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    const qlonglong number = trimmed.toLongLong(&ok);
    if (ok)
        return number;
    return trimmed.isEmpty() ? QVariant() : QVariant(trimmed);
}

} // namespace quor
