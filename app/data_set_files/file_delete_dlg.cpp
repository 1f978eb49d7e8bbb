/*
 * Has the user type a confirmation and then deletes the files of one data set.
 * ConfirmAndDeleteDataSet stores the path before it runs the form, since FormActivate shows that
 * path in the label. DeleteDataSet runs only after OK with the right word, and names the files
 * that stay.
 */
#include "app/data_set_files/file_delete_dlg.h"

#include "app/common/message_boxes.h"
#include "app/data_set_files/data_set_file_messages.h"
#include "app/data_set_files/file_form_layout.h"
#include "app/help/help_window.h"
#include "model/data_set_files.h"
#include "reports/qt_text.h"
#include "ui_file_delete_dlg.h"

namespace {

constexpr int kDeleteHelp = 2005;

} // namespace

TFileDeleteDlg::TFileDeleteDlg(QWidget* owner) : FormDialog(owner), ui_(std::make_unique<Ui::FileDeleteDlg>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    SetHelpContext(this, kDeleteHelp);
    connect(ui_->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TFileDeleteDlg::~TFileDeleteDlg() = default;

bool TFileDeleteDlg::ConfirmAndDeleteDataSet(const QString& dataSetPath)
{
    name_ = dataSetPath;
    // The same form can be run again, and a "YES" left from an earlier run would otherwise confirm
    // the next deletion.
    ui_->ConfirmField->clear();
    // Letter case does not matter, so "yes" confirms. OK with other text closes the form and
    // returns false, just as Cancel does.
    const bool confirmed = exec() == QDialog::Accepted && ui_->ConfirmField->text().toUpper() == QLatin1String("YES");
    return confirmed && DeleteDataSet();
}

void TFileDeleteDlg::FormActivate()
{
    ui_->ConfirmLbl->setText(name_);
    LayOutFileForm(*this, *ui_->Bevel1, *ui_->ConfirmLbl);
}

// False when nothing was deleted.
bool TFileDeleteDlg::DeleteDataSet()
{
    const std::string path = PathBytes(name_);
    // Asked before the first deletion, so that a held data or index file leaves the whole data set
    // in place instead of part of it.
    if (const std::string held = FileHeldElsewhere(path); !held.empty()) {
        ShowMessage(parentWidget(),
                    {.kind = MessageKind::Error, .text = HeldElsewhereMessage(held), .helpContext = kDeleteHelp});
        return false;
    }
    const DataSetDeletion deletion = DeleteDataSetFiles(path);
    if (!deletion.remaining.empty()) {
        ShowMessage(parentWidget(), {.kind = MessageKind::Error,
                                     .text = QStringLiteral("These files of the data set could not be deleted:\n") +
                                             PathLines(deletion.remaining),
                                     .helpContext = kDeleteHelp});
    }
    // A partial deletion counts as done: with three files deleted and one remaining, the user sees
    // the message and the result is still true.
    return deletion.deleted > 0;
}
