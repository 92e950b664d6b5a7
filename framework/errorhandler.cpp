#include "framework/errorhandler.h"
#include "framework/messageservice.h"

#include <QApplication>
#include <QCursor>

namespace quor {

QString ErrorHandler::describe(const std::exception& error)
{
    const QString text = QString::fromUtf8(error.what()).trimmed();
    return text.isEmpty() ? QStringLiteral("Error desconocido.") : text;
}

void ErrorHandler::report(const std::exception& error)
{
    // A handler that failed half-way may have left a busy cursor behind.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    msgStop(describe(error), QStringLiteral("Error"));
}

void ErrorHandler::reportUnknown()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    msgStop(QStringLiteral("Error desconocido."), QStringLiteral("Error"));
}

} // namespace quor
