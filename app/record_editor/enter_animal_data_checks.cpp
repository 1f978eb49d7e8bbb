// The record editor's checks wired to its fields: the sex letter, the
// publication, title, birth and death dates, the age checks, the aliases,
// the notes editor's limits and the panel and label clicks.
#include "app/common/date_field.h"
#include "app/common/form_clicks.h"
#include "app/common/message_boxes.h"
#include "app/record_editor/enter_animal_data_dlg.h"
#include "app/record_editor/notes_limit_guard.h"
#include "model/breed_file.h"
#include "model/dog.h"
#include "model/text_basics.h"
#include "reports/qt_text.h"
#include "ui_enter_animal_data_dlg.h"

#include <QApplication>

// The publication and title dates go to ShortDateFieldExit, the birth and death dates to
// DateFieldExit. titles_ is walked once here, so the title fields have to exist before this runs;
// one created later would have no exit check.
void TEnterAnimalDataDlg::ConnectChecks()
{
    // The user's edits only: the letters the check puts back start no check.
    connect(ui_->A_Sex, &QLineEdit::textEdited, this, Guard([this](const QString& typed) { A_SexChange(typed); }));
    std::vector<QLineEdit*> publicationFields{ui_->A_PublDate, ui_->A_SirePublDate, ui_->A_DamPublDate};
    for (const TaggedField& title : titles_)
        publicationFields.push_back(title.field);
    for (QLineEdit* field : publicationFields) {
        Exits().Watch(field, [this, field](QWidget*) { return ShortDateFieldExit(field); });
    }
    for (QLineEdit* field : {ui_->A_Born, ui_->A_Died}) {
        Exits().Watch(field, [this, field](QWidget*) { return DateFieldExit(field); });
    }

    connect(ui_->Add_AliasBtn, &QPushButton::clicked, this, Guard([this] { Add_AliasBtnClick(); }));
    connect(ui_->Del_AliasBtn, &QPushButton::clicked, this, Guard([this] { Del_AliasBtnClick(); }));
    Exits().Watch(ui_->A_NewAliasName, [this](QWidget*) { return A_NewAliasNameExit(); });

    new NotesLimitGuard(ui_->A_MemoEditor, ui_->MemoError);
    // Entering the notes editor starts its undo afresh; coming back to it
    // from a box or a menu is no entry.
    connect(qApp, &QApplication::focusChanged, this, Guard([this](QWidget* old, QWidget* now) {
                // Qt reports a null old widget when the focus comes from outside the application,
                // and a box has a window of its own. Only a move from another control of this form
                // therefore clears the undo history.
                if (now == ui_->A_MemoEditor && old != nullptr && old != now && old->window() == this) {
                    ui_->A_MemoEditor->document()->clearUndoRedoStacks();
                }
            }));
    ConnectPanelClick(ui_->NamePanel, [this] {
        if (ui_->A_Name->isEnabled())
            ui_->A_Name->setFocus(Qt::MouseFocusReason);
    });
}

// A check without a message shows no box and returns false. The result is the check's focusField,
// so a box can be shown and the field still be left; callers that ignore the result use the check
// as a warning.
bool TEnterAnimalDataDlg::ShowEntryCheck(const EntryCheck& check)
{
    if (!check)
        return false;
    ShowMessage(this, check->box);
    return check->focusField;
}

bool TEnterAnimalDataDlg::AcceptFutureDate()
{
    return ShowMessage(this, FutureDateQuestion()) == QDialogButtonBox::Yes;
}

void TEnterAnimalDataDlg::A_SexChange(const QString& typed)
{
    const SexEntry entry = CheckSexLetter(ToCp1252(typed), *animal_);
    ShowEntryCheck(entry.message);
    if (entry.putBack)
        ShowSexLetter(*entry.putBack);
}

// Taken from the field at each call and not from animal_, so the age checks see a birth date that
// has not been saved yet.
STDate TEnterAnimalDataDlg::BornDate() const
{
    return DateOfText(ToCp1252(DateFieldText(ui_->A_Born)));
}

std::vector<PublishedField> TEnterAnimalDataDlg::PublishedFields() const
{
    std::vector<PublishedField> fields{{ToCp1252(ui_->A_PublDate->toolTip()), ToCp1252(ui_->A_PublDate->text())}};
    for (const TaggedField& title : titles_) {
        fields.push_back({ToCp1252(title.field->toolTip()), ToCp1252(title.field->text())});
    }
    return fields;
}

void TEnterAnimalDataDlg::WarnParentAge(const TDog& parent)
{
    ShowEntryCheck(CheckParentAge(TrimText(ToCp1252(ui_->A_Name->text())), BornDate(), parent));
}

// The entry's error and a No to the future question can refuse the exit. The comparisons after
// them drop the result of ShowEntryCheck, so they warn and let the user go on.
ExitVerdict TEnterAnimalDataDlg::ShortDateFieldExit(QLineEdit* field)
{
    const std::string typed(TrimText(ToCp1252(field->text())));
    if (typed.empty())
        return ExitVerdict::Accepted;
    const bool studBookField = field == ui_->A_PublDate || field == ui_->A_SirePublDate || field == ui_->A_DamPublDate;
    const PublicationEntry entry = ReadPublicationField(typed, studBookField && !CurrentBreedFile->IsAKCChanged());
    field->setText(FromCp1252(entry.shown));
    if (ShowEntryCheck(entry.error))
        return ExitVerdict::Refused;
    if (IsAfterThisMonth(entry.value, TodayDayNumber()) && !AcceptFutureDate())
        return ExitVerdict::Refused;
    // A parent's publication is compared with that parent's record; the animal's own publication
    // and the title dates are compared with the birth date on the form.
    if (field == ui_->A_SirePublDate) {
        ShowEntryCheck(CheckParentPublication(entry.value, *sire_));
    } else if (field == ui_->A_DamPublDate) {
        ShowEntryCheck(CheckParentPublication(entry.value, *dam_));
    } else {
        ShowEntryCheck(CheckPublishedAfterBirth({{ToCp1252(field->toolTip()), entry.shown}},
                                                ToCp1252(DateFieldText(ui_->A_Born))));
    }
    return ExitVerdict::Accepted;
}

ExitVerdict TEnterAnimalDataDlg::DateFieldExit(QLineEdit* field)
{
    const DateEntry entry = ReadDateField(ToCp1252(DateFieldText(field)));
    if (ShowEntryCheck(entry.error))
        return ExitVerdict::Refused;
    // Without a date there is nothing to compare, so emptying the birth date starts none of the
    // checks below.
    if (entry.date == kNoDate)
        return ExitVerdict::Accepted;
    if (entry.date > TodayDayNumber() && !AcceptFutureDate())
        return ExitVerdict::Refused;
    ShowEntryCheck(CheckDeathAfterBirth(BornDate(), DateOfText(ToCp1252(DateFieldText(ui_->A_Died)))));
    // A new birth date touches both parents, the offspring and the publications, so up to five
    // boxes can follow one another, the death check included. None of them refuses the exit.
    if (field == ui_->A_Born) {
        WarnParentAge(*sire_);
        WarnParentAge(*dam_);
        ShowEntryCheck(CheckOffspringAge(*animal_, entry.date));
        ShowEntryCheck(CheckPublishedAfterBirth(PublishedFields(), ToCp1252(DateFieldText(ui_->A_Born))));
    }
    return ExitVerdict::Accepted;
}

// ---- Aliases

void TEnterAnimalDataDlg::Add_AliasBtnClick()
{
    ui_->NewAliasLabel->show();
    ui_->A_NewAliasName->show();
    ui_->A_NewAliasName->setFocus(Qt::OtherFocusReason);
}

ExitVerdict TEnterAnimalDataDlg::A_NewAliasNameExit()
{
    ui_->NewAliasLabel->hide();
    ui_->A_NewAliasName->hide();
    const std::string typed(TrimText(ToCp1252(ui_->A_NewAliasName->text())));
    if (!typed.empty()) {
        const AliasEntry entry = CheckNewAlias(typed, *animal_);
        ShowEntryCheck(entry.message);
        // The list gets its row only after AddAlias has succeeded, which keeps it in step with
        // animal_. A rejected name is still cleared from the field below, and the exit is accepted
        // all the same.
        if (entry.add && animal_->AddAlias(typed)) {
            ui_->AliasTable->addItem(FromCp1252(typed));
            aliasesChanged_ = true;
        }
    }
    ui_->A_NewAliasName->clear();
    ShowAliasButtons();
    ColourEntryTabs();
    return ExitVerdict::Accepted;
}

void TEnterAnimalDataDlg::Del_AliasBtnClick()
{
    const QList<QListWidgetItem*> highlighted = ui_->AliasTable->selectedItems();
    if (highlighted.isEmpty() || !animal_->RemoveAlias(ToCp1252(highlighted.front()->text())))
        return;
    delete highlighted.front();
    // Removing a row can leave a neighbour current. With the selection and the current row
    // cleared, a second click on the button finds nothing highlighted and returns without removing
    // another alias.
    ui_->AliasTable->clearSelection();
    ui_->AliasTable->setCurrentRow(-1);
    aliasesChanged_ = true;
    ShowAliasButtons();
    ColourEntryTabs();
}

// An alias needs an animal to belong to: one loaded, or marked new.
void TEnterAnimalDataDlg::ShowAliasButtons()
{
    ui_->Add_AliasBtn->setEnabled(onFile_ || IsNewAnimal());
    ui_->Del_AliasBtn->setEnabled(ui_->AliasTable->count() > 0);
}
