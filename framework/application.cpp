#include "framework/application.h"
#include "framework/errorhandler.h"

namespace quor {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    ErrorHandler::installLastResort();
}

// noexcept: a failure that a handler let escape stops here, before it reaches Qt's event
// loop, and goes to the last-resort handler instead of being swallowed half-way.
bool Application::notify(QObject* receiver, QEvent* event) noexcept
{
    return QApplication::notify(receiver, event);
}

} // namespace quor
