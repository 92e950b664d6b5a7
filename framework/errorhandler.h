#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <utility>

namespace quor {

// The program-wide error handler: a failure that escapes an event handler is shown in a stop
// box and that event is abandoned; the windows stay open.
class ErrorHandler
{
public:
    // Shows the failure (stop box with its description) and returns.
    static void report(const std::exception& error);
    static void reportUnknown();
    // The description the box shows for a failure.
    static QString describe(const std::exception& error);
};

// Wraps an event handler so that a failure inside it is reported and the event abandoned,
// instead of unwinding through Qt. Connect every handler that can fail through it:
//   connect(button, &QPushButton::clicked, this, guard([this] { btnEntrarClick(); }));
template <typename Handler> auto guard(Handler handler)
{
    return [handler = std::move(handler)](auto&&... args) {
        try {
            if constexpr (std::is_invocable_v<Handler, decltype(args)...>)
                handler(std::forward<decltype(args)>(args)...);
            else
                handler();
        } catch (const std::exception& error) {
            ErrorHandler::report(error);
        } catch (...) {
            ErrorHandler::reportUnknown();
        }
    };
}

} // namespace quor
