// The one way dialog code tells the user something or asks a question: a
// modal box that carries a help context and whose Help button shows the help
// page without closing the box. Tests install an answerer in place of the box.
#pragma once

#include "model/scoped_override.h"

#include <QDialogButtonBox>
#include <QString>

#include <functional>

class QWidget;

enum class MessageKind { Plain, Information, Warning, Error, Confirmation };

struct MessageRequest {
    MessageKind kind = MessageKind::Plain;
    QString text; // lines joined by a line feed
    QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok;
    int helpContext = 0; // 0: none
};

using MessageAnswer = QDialogButtonBox::StandardButton;

// Shows the box modally; returns the button that closed it. Closing the box
// any other way answers Cancel, No or OK, the first of them that it offers.
MessageAnswer ShowMessage(QWidget* parent, const MessageRequest& request);

// A plain box with OK only and no help context.
void ShowPlainMessage(QWidget* parent, const QString& text);

using MessageAnswerer = std::function<MessageAnswer(const MessageRequest&)>;

// While it lives, every box is answered by `answerer` instead of being shown.
class ScopedMessageAnswerer : public ScopedOverride<MessageAnswerer> {
public:
    explicit ScopedMessageAnswerer(MessageAnswerer answerer);
};
