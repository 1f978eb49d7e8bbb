/*
 * Connects the buttons of a modal dialog to a DescriptionsEditor that exists only while
 * EditDescriptions runs. EditDescriptions fills the editor from the draft and blocks in exec; Add
 * and Delete change the editor and redraw the combo box, and OK stores the list back before the
 * dialog closes. Outside that call editor_ is empty and draft_ is null, so the click handlers test
 * editor_ first.
 */
#include "app/breed_setup/setup_breed_descriptions_dlg.h"

#include "app/breed_setup/breed_setup_draft.h"
#include "app/common/form_clicks.h"
#include "app/common/form_defaults.h"
#include "app/common/form_fields.h"
#include "reports/qt_text.h"
#include "ui_setup_breed_descriptions_dlg.h"

TSetupBreedDescriptionsDlg::TSetupBreedDescriptionsDlg(QWidget* owner)
    : FormDialog(owner), ui_(std::make_unique<Ui::SetupBreedDescriptionsDlg>())
{
    ui_->setupUi(this);
    ConnectHelpButton(ui_->HelpBtn);
    ConnectHelpPanel(ui_->AssistPanel, ui_->HelpBtn);
    ConnectLabelsAndFields(this);
    connect(ui_->AddBtn, &QPushButton::clicked, this, Guard([this] { AddBtnClick(); }));
    connect(ui_->DelBtn, &QPushButton::clicked, this, Guard([this] { DelBtnClick(); }));
    connect(ui_->OKBtn, &QPushButton::clicked, this, Guard([this] { OKBtnClick(); }));
    connect(ui_->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TSetupBreedDescriptionsDlg::~TSetupBreedDescriptionsDlg() = default;

bool TSetupBreedDescriptionsDlg::EditDescriptions(BreedSetupDraft& draft)
{
    // OKBtnClick writes through this pointer, so the draft has to outlive exec; it is cleared
    // below together with the editor.
    draft_ = &draft;
    editor_.emplace(draft);
    changed_ = false;
    ShowList();
    const bool accepted = exec() == QDialog::Accepted;
    editor_.reset();
    draft_ = nullptr;
    return accepted && changed_;
}

void TSetupBreedDescriptionsDlg::FormActivate()
{
    ApplyFormDefaults(this);
    ui_->AssistPanel->setFont(font());
    changed_ = false;
}

void TSetupBreedDescriptionsDlg::ShowList()
{
    ui_->E_Description->clear();
    ui_->E_Description->addItems(FromCp1252(editor_->Items()));
    // Filling an empty combo box makes its first entry current, and that text would otherwise be
    // what the next Delete acts on.
    ui_->E_Description->clearEditText();
}

void TSetupBreedDescriptionsDlg::AddBtnClick()
{
    if (editor_ && editor_->Add(ToCp1252(ui_->E_Description->currentText())))
        ShowList();
    ui_->E_Description->clearEditText();
}

void TSetupBreedDescriptionsDlg::DelBtnClick()
{
    if (editor_ && editor_->Delete(ToCp1252(ui_->E_Description->currentText())))
        ShowList();
    ui_->E_Description->clearEditText();
}

void TSetupBreedDescriptionsDlg::OKBtnClick()
{
    if (!editor_)
        return;
    changed_ = editor_->StoreInto(*draft_);
    accept();
}
