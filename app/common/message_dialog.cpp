/*
 * Builds the message window from a request and records how it was closed. The kind selects title
 * and icon, and the request supplies text and buttons. The answer starts as the one for closing
 * without a button, and ButtonClicked replaces it, so Answer() is meaningful either way.
 */
#include "app/common/message_dialog.h"

#include "app/help/help_window.h"
#include "ui_message_dialog.h"

#include <QApplication>
#include <QStyle>

namespace {

QString Caption(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return QStringLiteral("Information");
    case MessageKind::Warning:
        return QStringLiteral("Warning");
    case MessageKind::Error:
        return QStringLiteral("Error");
    case MessageKind::Confirmation:
        return QStringLiteral("Confirm");
    case MessageKind::Plain:
        break;
    }
    // A plain message has no caption of its own and shows the program's name.
    return QApplication::applicationDisplayName();
}

QStyle::StandardPixmap Icon(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return QStyle::SP_MessageBoxInformation;
    case MessageKind::Warning:
        return QStyle::SP_MessageBoxWarning;
    case MessageKind::Error:
        return QStyle::SP_MessageBoxCritical;
    case MessageKind::Confirmation:
        return QStyle::SP_MessageBoxQuestion;
    case MessageKind::Plain:
        break;
    }
    // SP_CustomBase stands for "no icon" here; the constructor checks for it and hides the icon
    // label.
    return QStyle::SP_CustomBase;
}

} // namespace

MessageAnswer EscapeAnswer(QDialogButtonBox::StandardButtons buttons)
{
    // The order decides: Yes, No and Cancel give Cancel, Yes and No give No, and a box with none
    // of the three listed gives NoButton.
    for (const MessageAnswer answer : {QDialogButtonBox::Cancel, QDialogButtonBox::No, QDialogButtonBox::Ok}) {
        if (buttons.testFlag(answer))
            return answer;
    }
    return QDialogButtonBox::NoButton;
}

MessageDialog::MessageDialog(QWidget* parent, const MessageRequest& request)
    : QDialog(parent), ui_(std::make_unique<Ui::MessageDialog>()), request_(request),
      answer_(EscapeAnswer(request.buttons))
{
    ui_->setupUi(this);
    setWindowTitle(Caption(request.kind));
    ui_->textLabel->setText(request.text);
    const QStyle::StandardPixmap icon = Icon(request.kind);
    if (icon == QStyle::SP_CustomBase) {
        ui_->iconLabel->hide();
    } else {
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        ui_->iconLabel->setPixmap(style()->standardIcon(icon, nullptr, this).pixmap(size, size));
    }
    ui_->buttonBox->setStandardButtons(request.buttons);
    if (request.helpContext != 0)
        SetHelpContext(this, request.helpContext);
    connect(ui_->buttonBox, &QDialogButtonBox::clicked, this, &MessageDialog::ButtonClicked);
}

// Defined here because unique_ptr needs the complete Ui::MessageDialog to delete it, and the
// header only declares that type.
MessageDialog::~MessageDialog() = default;

QDialogButtonBox* MessageDialog::Buttons() const
{
    return ui_->buttonBox;
}

void MessageDialog::ButtonClicked(QAbstractButton* button)
{
    const MessageAnswer answer = ui_->buttonBox->standardButton(button);
    // Help returns before the answer is touched, so the box stays open and closing it afterwards
    // still gives the escape answer.
    if (answer == QDialogButtonBox::Help) {
        ShowHelp(request_.helpContext, this);
        return;
    }
    answer_ = answer;
    // Every other button ends with Accepted, even Cancel or No, so callers must read Answer() and
    // not the dialog's result code.
    done(QDialog::Accepted);
}
