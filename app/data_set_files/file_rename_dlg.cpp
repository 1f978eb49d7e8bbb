/*
 * Takes a new name for a data set from the user and moves its files to it. SetOldName must come
 * before RenameDataSet, which derives the folder from the old name, runs the form and calls Rename
 * once OKBtnClick has accepted the text. newName_ starts as the old name and changes only after a
 * completed move, so the caller can read it whatever happened.
 */
#include "app/data_set_files/file_rename_dlg.h"

#include "app/common/message_boxes.h"
#include "app/data_set_files/data_set_file_messages.h"
#include "app/data_set_files/data_set_name.h"
#include "app/data_set_files/file_form_layout.h"
#include "app/help/help_window.h"
#include "model/data_set_rename.h"
#include "reports/qt_text.h"
#include "ui_file_rename_dlg.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int kRenameHelp = 2006;

void ShowRenameMessage(QWidget* parent, const QString& text)
{
    ShowMessage(parent, {.kind = MessageKind::Error, .text = text, .helpContext = kRenameHelp});
}

} // namespace

TFileRenameDlg::TFileRenameDlg(QWidget* owner) : FormDialog(owner), ui_(std::make_unique<Ui::FileRenameDlg>())
{
    ui_->setupUi(this);
    SetHelpContext(this, kRenameHelp);
    connect(ui_->NewFName, &QLineEdit::textChanged, this, Guard([this] { NewFNameChange(); }));
    connect(ui_->OKBtn, &QPushButton::clicked, this, Guard([this] { OKBtnClick(); }));
    connect(ui_->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TFileRenameDlg::~TFileRenameDlg() = default;

void TFileRenameDlg::RenameDataSet()
{
    // textChanged fires only when the text changes, so the button's state at the start has to be
    // set here.
    ui_->OKBtn->setEnabled(false);
    folder_ = QFileInfo(oldName_).path();
    newName_ = oldName_;
    if (exec() != QDialog::Accepted)
        return;
    Rename(PathFor(ui_->NewFName->text()));
}

void TFileRenameDlg::FormActivate()
{
    ui_->NameLabel->setText(QFileInfo(oldName_).fileName());
    LayOutFileForm(*this, *ui_->Bevel1, *ui_->NameLabel);
}

void TFileRenameDlg::NewFNameChange()
{
    ui_->OKBtn->setEnabled(!ui_->NewFName->text().isEmpty());
}

void TFileRenameDlg::OKBtnClick()
{
    const QString text = ui_->NewFName->text();
    std::optional<QString> problem = NewNameProblem(text);
    // Asked only once the text has passed NewNameProblem, so the lookup stays within the data
    // set's folder.
    if (!problem && DataSetNameTaken(PathBytes(PathFor(text)))) {
        problem = QStringLiteral("File already exists, please enter a different name.");
    }
    if (!problem) {
        accept();
        return;
    }
    // The form stays open with the typed text, since accept() was not called; its message
    // therefore belongs to the form, while Rename's messages go to the parent after the form has
    // closed.
    ShowRenameMessage(this, *problem);
    ui_->NewFName->setFocus();
}

// A separator would move the files out of their folder; a full stop or a
// ";" would reach the files of another name.
std::optional<QString> TFileRenameDlg::NewNameProblem(const QString& text) const
{
    if (text.contains('/') || text.contains('\\')) {
        return QStringLiteral("A new name may not contain a folder separator:\n") + text;
    }
    // DataSetNameProblem takes off one ".cfg" ending, and adding one here makes sure that it is
    // not the user's own: "a.cfg" becomes "a.cfg.cfg", keeps a full stop and is refused.
    return DataSetNameProblem(PathFor(text) + QStringLiteral(".cfg"));
}

QString TFileRenameDlg::PathFor(const QString& text) const
{
    // QDir::filePath returns an absolute path unchanged, which is why NewNameProblem refuses
    // separators before it calls this.
    return QDir(folder_).filePath(text);
}

void TFileRenameDlg::Rename(const QString& newName)
{
    const DataSetRenaming renaming = MoveDataSetFiles(PathBytes(oldName_), PathBytes(newName));
    switch (renaming.result) {
    case DataSetRenaming::Result::Renamed:
        newName_ = newName;
        return;
    case DataSetRenaming::Result::InUse:
        ShowRenameMessage(parentWidget(), HeldElsewhereMessage(renaming.file));
        return;
    case DataSetRenaming::Result::NotMoved:
        break;
    }
    QString text = QStringLiteral("The data set could not be renamed, as this file could not be moved:\n") +
                   PathText(renaming.file);
    // An empty list means that no file is left under the new name. In both cases newName_ keeps
    // the old name.
    if (renaming.stranded.empty()) {
        text += QStringLiteral("\nThe data set keeps its old name.");
    } else {
        text +=
            QStringLiteral("\nThese files could not be given their old name back:\n") + PathLines(renaming.stranded);
    }
    ShowRenameMessage(parentWidget(), text);
}
