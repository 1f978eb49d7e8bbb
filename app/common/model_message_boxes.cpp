/*
 * Connects the data model's messages and fatal errors to the user interface. Messages go through
 * ShowMessage, so an installed answerer receives them as well.
 */
#include "app/common/model_message_boxes.h"

#include "app/common/message_boxes.h"
#include "model/breed_messages.h"
#include "reports/qt_text.h"

#include <QApplication>

#include <cstdlib>

namespace {

QWidget* MessageOwner()
{
    // An open modal dialog comes first, so the box appears over it and not behind it. Without any
    // active window the box has no owner.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

void ShowModelMessageBox(const ModelMessage& message)
{
    // Help is offered only with a help context, and every kind but Warning appears as an error.
    ShowMessage(
        MessageOwner(),
        {.kind = message.kind == ModelMessageKind::Warning ? MessageKind::Warning : MessageKind::Error,
         .text = FromCp1252(message.text),
         .buttons = message.helpContext != 0 ? QDialogButtonBox::Ok | QDialogButtonBox::Help : QDialogButtonBox::Ok,
         .helpContext = message.helpContext});
}

} // namespace

void InstallModelMessageBoxes()
{
    SetModelMessageSink(ShowModelMessageBox);
    // The data set is closed already; nothing else may run that could touch it.
    SetFatalErrorHandler([] { std::_Exit(EXIT_FAILURE); });
}
