/*
 * Runs a modal password dialog in two modes: one entry, or an entry with its confirmation.
 * GetPassword stores the mode in confirming_, which the OK and Cancel handlers read, then empties
 * both fields, so one dialog can be used repeatedly. OK closes it only after the entries pass its
 * checks, and the accepted text is read from the field afterwards.
 */
#include "app/exchange/sequential_file_password_dlg.h"

#include "app/common/form_fields.h"
#include "app/common/message_boxes.h"
#include "reports/qt_text.h"
#include "ui_sequential_file_password_dlg.h"

namespace {

constexpr int kConfirmationHelp = 1129;

} // namespace

TSequentialFilePasswordDlg::TSequentialFilePasswordDlg(QWidget* owner)
    : FormDialog(owner), ui_(std::make_unique<Ui::SequentialFilePasswordDlg>())
{
    ui_->setupUi(this);
    ConnectLabelsAndFields(this);
    connect(ui_->OKBtn, &QPushButton::clicked, this, Guard([this] { OKBtnClick(); }));
    connect(ui_->CancelBtn, &QPushButton::clicked, this, Guard([this] { CancelBtnClick(); }));
}

TSequentialFilePasswordDlg::~TSequentialFilePasswordDlg() = default;

QString TSequentialFilePasswordDlg::Entered() const
{
    return ui_->Password->text().trimmed();
}

// Cancel and an accepted blank entry both return an empty string, so a caller cannot tell them
// apart.
std::string TSequentialFilePasswordDlg::GetPassword(bool askOnly)
{
    confirming_ = !askOnly;
    ui_->ConfirmationPanel->setVisible(confirming_);
    setFixedHeight(askOnly ? kAskOnlyHeight : kConfirmingHeight);
    ui_->Password->clear();
    ui_->Confirmation->clear();
    ui_->Password->setFocus();
    if (exec() != QDialog::Accepted)
        return {};
    return ToCp1252(Entered());
}

void TSequentialFilePasswordDlg::OKBtnClick()
{
    // Both entries are trimmed, so " abc" matches "abc". With a single entry the hidden
    // confirmation field is not compared.
    if (confirming_ && Entered() != ui_->Confirmation->text().trimmed()) {
        ShowMessage(this, {.kind = MessageKind::Error,
                           .text = QStringLiteral("Confirmation not correct, enter again"),
                           .buttons = QDialogButtonBox::Ok | QDialogButtonBox::Help,
                           .helpContext = kConfirmationHelp});
        ui_->Password->clear();
        ui_->Confirmation->clear();
        ui_->Password->setFocus();
        return;
    }
    // A password Windows-1252 cannot hold is refused here, while the user can still change it.
    ToCp1252(Entered());
    accept();
}

void TSequentialFilePasswordDlg::CancelBtnClick()
{
    // Only the two-entry mode announces going on without a password; the single entry closes
    // silently.
    if (confirming_)
        ShowMessage(this, {.kind = MessageKind::Information, .text = QStringLiteral("No password will be used.")});
    reject();
}
