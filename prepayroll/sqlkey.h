#pragma once

#include <QString>
#include <QVariant>

namespace quor {

// Company numbers and employee codes travel as text (as typed or shown); they are bound as
// numbers when they are numbers, so that both engines compare them with numeric columns.
inline QVariant keyValue(const QString& text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    const qlonglong number = trimmed.toLongLong(&ok);
    return ok ? QVariant(number) : QVariant(trimmed);
}

} // namespace quor
