/*
 * Reports exceptions in a stop box after clearing any override cursors, and installs a terminate
 * handler that logs the failure, shows a final box when a widget application exists and exits
 * without unwinding.
 */
#include "framework/errorhandler.h"
#include "framework/messageservice.h"

#include <QApplication>
#include <QCursor>
#include <cstdlib>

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
    // Override cursors stack, so restoring pops until none remains.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    msgStop(QStringLiteral("Error desconocido."), QStringLiteral("Error"));
}

namespace {

[[noreturn]] void lastResort()
{
    // A second terminate raised from inside the box ends the program at once instead of looping.
    static bool entered = false;
    if (entered) // the box itself failed
        std::_Exit(EXIT_FAILURE);
    entered = true;
    QString description = QStringLiteral("Error desconocido.");
    // With no current exception, or one not derived from std::exception, the fixed unknown-error
    // text stays.
    if (const std::exception_ptr failure = std::current_exception()) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            description = ErrorHandler::describe(error);
        } catch (...) {
        }
    }
    qCritical("QuorSupervisor: error no controlado, el programa termina: %s",
              qUtf8Printable(description));
    // Only a widget application can show the box; otherwise the log line is all that remains.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        msgStop(ErrorHandler::lastResortText(description), QStringLiteral("Error"));
    }
    // _Exit skips static destructors and atexit handlers on the way out.
    std::_Exit(EXIT_FAILURE);
}

} // namespace

void ErrorHandler::installLastResort()
{
    std::set_terminate(&lastResort);
}

QString ErrorHandler::lastResortText(const QString& description)
{
    return QStringLiteral("Ocurrió un error que el programa no pudo atender:\n\n%1\n\nEl programa "
                          "se cerrará; vuelva a abrirlo para continuar.")
        .arg(description);
}

} // namespace quor
