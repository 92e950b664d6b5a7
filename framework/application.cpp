#include "framework/application.h"
#include "framework/errorhandler.h"

namespace quor {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ErrorHandler::report(error);
    } catch (...) {
        ErrorHandler::reportUnknown();
    }
    return false; // the event is abandoned
}

} // namespace quor
