/*
 * Sends every request through ShowMessage, which asks the installed answerer if there is one and
 * otherwise runs a modal MessageDialog. ShowPlainMessage takes the same way, so an answerer
 * catches it too.
 */
#include "app/common/message_boxes.h"

#include "app/common/message_dialog.h"

#include <utility>

namespace {

MessageAnswerer& InstalledAnswerer()
{
    // An empty function means that no answerer is installed.
    static MessageAnswerer answerer;
    return answerer;
}

} // namespace

MessageAnswer ShowMessage(QWidget* parent, const MessageRequest& request)
{
    if (const MessageAnswerer& answerer = InstalledAnswerer())
        return answerer(request);
    MessageDialog box(parent, request);
    box.exec();
    return box.Answer();
}

void ShowPlainMessage(QWidget* parent, const QString& text)
{
    ShowMessage(parent, {.kind = MessageKind::Plain, .text = text});
}

ScopedMessageAnswerer::ScopedMessageAnswerer(MessageAnswerer answerer)
    : ScopedOverride(InstalledAnswerer(), std::move(answerer))
{
}
