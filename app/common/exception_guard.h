// Every handler of a window runs its body under this guard: no exception
// leaves a handler. A failure goes to the application's exception handler,
// which the main window installs; until then an error box shows it. The
// window goes on either way.
#pragma once

#include <QString>

#include <functional>
#include <type_traits>
#include <utility>

class QWidget;

// `window` is the window whose handler failed; `message` is the exception's text.
using ApplicationExceptionHandler = std::function<void(QWidget* window, const QString& message)>;

// An empty handler brings the error box back.
void SetApplicationExceptionHandler(ApplicationExceptionHandler handler);

// Runs `body`; true when it finished without an exception.
bool RunGuarded(QWidget* window, const std::function<void()>& body);

// A slot for connect() that runs `body` under the guard, with the signal's
// arguments when it takes them.
template <typename Body>
auto Guarded(QWidget* window, Body body)
{
    return [window, body = std::move(body)](const auto&... arguments) {
        RunGuarded(window, [&] {
            if constexpr (std::is_invocable_v<const Body&, decltype(arguments)...>) {
                body(arguments...);
            } else {
                body();
            }
        });
    };
}
