/*
 * Runs a callable and turns an exception into a message for the installed handler, or for an error
 * box when there is no handler or it throws as well. The handler is held in one slot shared by the
 * whole program.
 */
#include "app/common/exception_guard.h"

#include "app/common/message_boxes.h"
#include "model/model_error.h"
#include "reports/qt_text.h"

#include <exception>

namespace {

ApplicationExceptionHandler& InstalledHandler()
{
    static ApplicationExceptionHandler handler;
    return handler;
}

void Report(QWidget* window, const QString& message)
{
    if (const ApplicationExceptionHandler& handler = InstalledHandler()) {
        try {
            handler(window, message);
            return;
        } catch (...) {
            // A failing handler must not let the exception out; the box still tells.
        }
    }
    ShowMessage(window, {.kind = MessageKind::Error, .text = message});
}

} // namespace

void SetApplicationExceptionHandler(ApplicationExceptionHandler handler)
{
    InstalledHandler() = std::move(handler);
}

bool RunGuarded(QWidget* window, const std::function<void()>& body)
{
    try {
        body();
        return true;
    } catch (const ModelError& failure) {
        // The model's messages carry record text, which is Windows-1252.
        Report(window, FromCp1252(failure.what()));
    } catch (const std::exception& failure) {
        // Other exceptions' texts are read in the system's local encoding, not as Windows-1252.
        Report(window, QString::fromLocal8Bit(failure.what()));
    } catch (...) {
        // A thrown object that is not a std::exception carries no text that could be read here.
        Report(window, QStringLiteral("Unknown exception."));
    }
    return false;
}
