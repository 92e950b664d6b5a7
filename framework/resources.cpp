/*
 * Looks up a built-in picture under :/images as name plus .png. It tries the exact file first,
 * then scans the folder ignoring case. The pixmap and icon helpers load whatever path this finds,
 * or return null objects when it finds none.
 */
#include "framework/resources.h"

#include <QDir>
#include <QFile>

namespace quor {

QString resourcePath(const QString& name)
{
    if (name.isEmpty())
        return {};
    const QString exact = QStringLiteral(":/images/%1.png").arg(name);
    if (QFile::exists(exact))
        return exact;
    const QString wanted = name + QStringLiteral(".png");
    const QDir folder(QStringLiteral(":/images"));
    // When several names differ only in case, the first one in entryList order wins.
    for (const QString& file : folder.entryList(QDir::Files)) {
        if (file.compare(wanted, Qt::CaseInsensitive) == 0)
            return folder.filePath(file);
    }
    return {};
}

QPixmap resourcePixmap(const QString& name)
{
    const QString path = resourcePath(name);
    return path.isEmpty() ? QPixmap() : QPixmap(path);
}

QIcon resourceIcon(const QString& name)
{
    const QString path = resourcePath(name);
    return path.isEmpty() ? QIcon() : QIcon(path);
}

} // namespace quor
