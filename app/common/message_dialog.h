// The window of a message box (see message_boxes.h).
#pragma once

#include "app/common/message_boxes.h"

#include <QDialog>

#include <memory>

namespace Ui {
class MessageDialog;
}

class MessageDialog : public QDialog {
    Q_OBJECT

public:
    MessageDialog(QWidget* parent, const MessageRequest& request);
    ~MessageDialog() override;

    // The button that closed the box.
    MessageAnswer Answer() const { return answer_; }
    QDialogButtonBox* Buttons() const;

private:
    void ButtonClicked(QAbstractButton* button);

    std::unique_ptr<Ui::MessageDialog> ui_;
    MessageRequest request_;
    MessageAnswer answer_;
};

// The answer of a box that was closed without one of its buttons.
MessageAnswer EscapeAnswer(QDialogButtonBox::StandardButtons buttons);
