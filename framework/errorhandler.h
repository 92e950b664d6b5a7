#pragma once

#include <QString>
#include <exception>
#include <type_traits>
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

    // The last resort for a failure that no handler caught (a program fault): it is logged
    // and shown in a stop box, then the program ends, without unwinding through Qt.
    static void installLastResort();
    // The text that box shows.
    static QString lastResortText(const QString& description);
};

namespace detail {

// Calls handler with the signal's arguments when it takes them, else with none.
template <typename Handler, typename... Args> void callHandler(Handler& handler, Args&&... args)
{
    if constexpr (std::is_invocable_v<Handler&, Args...>)
        handler(std::forward<Args>(args)...);
    else
        handler();
}

} // namespace detail

// Wraps an event handler so that a failure inside it is reported and the event abandoned,
// instead of unwinding through Qt. Connect every handler that can fail through it:
//   connect(button, &QPushButton::clicked, this, guard([this] { btnEntrarClick(); }));
template <typename Handler> auto guard(Handler handler)
{
    return [handler = std::move(handler)](auto&&... args) -> void {
        try {
            detail::callHandler(handler, std::forward<decltype(args)>(args)...);
        } catch (const std::exception& error) {
            ErrorHandler::report(error);
        } catch (...) {
            ErrorHandler::reportUnknown();
        }
    };
}

} // namespace quor
