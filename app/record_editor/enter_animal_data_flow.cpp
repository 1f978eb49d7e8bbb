// The record editor's flow from one animal to the next: the buttons that
// save and then load the previous animal, the sire or the dam, start a
// littermate or write the animal to the delimited file; the littermate
// prefill and the entry defaults that each load applies.
#include "app/common/message_boxes.h"
#include "app/exchange/export_delimited_dlg.h"
#include "app/options/program_options_dlg.h"
#include "app/record_editor/enter_animal_data_dlg.h"
#include "app/record_editor/enter_animal_default_data_dlg.h"
#include "model/breed_file.h"
#include "model/dog.h"
#include "reports/qt_text.h"
#include "ui_enter_animal_data_dlg.h"

#include <QAction>

namespace {

const QColor kPrefilled(255, 0, 0);

} // namespace

// The focused field's exit runs first, as it may still refuse or change what is to be saved. The
// form is cleared only when both steps succeed, so after a refusal everything typed is still
// there.
bool TEnterAnimalDataDlg::SaveFirst(QPushButton* button)
{
    if (!Exits().CompleteFocusedField(button) || !SaveAnimalRecord())
        return false;
    ClearAnimalForm();
    return true;
}

void TEnterAnimalDataDlg::SaveBtnClick()
{
    // In entering mode the editor stays open with an empty form, ready for the next name.
    if (SaveFirst(ui_->SaveBtn) && SingleAnimalMode())
        accept();
}

void TEnterAnimalDataDlg::LoadNext(QPushButton* button, NextAnimal next)
{
    if (!SaveFirst(button))
        return;
    ResetDefaultsMenu();
    // The name is looked up after the save, so it comes from the names as that save left them.
    // Setting the text moves no focus and runs no exit, so the exit that loads the animal is
    // called by hand.
    ui_->A_Name->setText(FromCp1252(NameToLoad(remembered_, next)));
    A_NameExit(nullptr);
}

void TEnterAnimalDataDlg::LitterBtnClick()
{
    if (!SaveFirst(ui_->LitterBtn))
        return;
    ResetDefaultsMenu();
    // Set only once the save has gone through; a refused one leaves the mode as it was.
    littermateMode_ = true;
}

void TEnterAnimalDataDlg::CSVBtnClick()
{
    if (IsFormChanged() || ParentNamePending()) {
        const MessageAnswer answer =
            ShowMessage(this, {.kind = MessageKind::Warning,
                               .text = QStringLiteral("Data will be saved before creating CSV file"),
                               .buttons = QDialogButtonBox::Ok | QDialogButtonBox::Cancel});
        if (answer != QDialogButtonBox::Ok)
            return;
        // SaveFirst would not do here: it clears the form, and the animal's identifier is still
        // needed to write the file.
        if (!Exits().CompleteFocusedField(ui_->CSVBtn) || !SaveAnimalRecord())
            return;
    }
    // An empty form has no animal to write.
    if (animal_->GetPermID() > 0) {
        TExportDelimitedDlg exporter(options_.Settings(), this);
        exporter.WriteDelimitedAnimal(animal_->GetPermID());
    }
    ClearAnimalForm();
    ResetDefaultsMenu();
}

void TEnterAnimalDataDlg::ClearLitterMemory()
{
    litterMemory_.Clear();
}

// ---- Entry defaults

void TEnterAnimalDataDlg::ResetDefaultsMenu()
{
    for (QAction* item : defaultsItems_)
        item->setChecked(item->data().toInt() == kClearDefaultsTag);
}

// The menu toggles a checkable item by itself: every check is set here.
void TEnterAnimalDataDlg::MenuBtnClick(QAction* item)
{
    ResetDefaultsMenu();
    if (defaultsForm_ == nullptr)
        return;
    if (item->data().toInt() != kClearDefaultsTag)
        defaultsForm_->ShowDefaults(*item);
    // "Clear Defaults" stays checked when the form holds neither value. With no date but a
    // reliability of 2, the chosen item is checked instead.
    if (defaultsForm_->DefaultDate() == kPubDateNone && defaultsForm_->DefaultReliability() == 0)
        return;
    // The order matters when the chosen item is "Clear Defaults" itself, the last in the list: it
    // is unchecked and then checked again, so it ends up checked.
    defaultsItems_.back()->setChecked(false);
    item->setChecked(true);
}

EntryDefaults TEnterAnimalDataDlg::ChosenDefaults() const
{
    EntryDefaults defaults;
    for (const QAction* item : defaultsItems_) {
        if (item->isChecked())
            defaults.checkedTag = item->data().toInt();
    }
    // These values are copied even while "Clear Defaults" is checked, so a caller has to test
    // checkedTag before using them, as ShowEntryDefaults does.
    if (defaultsForm_ != nullptr) {
        defaults.date = defaultsForm_->DefaultDate();
        defaults.reliability = defaultsForm_->DefaultReliability();
    }
    return defaults;
}

// What the defaults fill keeps the form's normal font.
void TEnterAnimalDataDlg::ShowEntryDefaults()
{
    const EntryDefaults defaults = ChosenDefaults();
    if (defaults.checkedTag == kClearDefaultsTag)
        return;
    AnimalFormData form = ReadForm();
    ApplyEntryDefaults(defaults, *animal_, form);
    ShowAnimalFields(form);
}

// ---- Littermates

void TEnterAnimalDataDlg::DrawPrefilled(QWidget* field)
{
    QPalette red = field->palette();
    red.setColor(QPalette::Text, kPrefilled);
    field->setPalette(red);
}

bool TEnterAnimalDataDlg::LinkRememberedParent(std::unique_ptr<TDog>& parent, int32_t identifier)
{
    auto remembered = std::make_unique<TDog>(*CurrentBreedFile);
    if (identifier == 0 || !remembered->RecallData(identifier))
        return false;
    // The new record replaces the parent only after it was recalled, so a failure leaves the old
    // one in place. On success the old TDog is destroyed, and references to it must not be kept.
    parent = std::move(remembered);
    return true;
}

void TEnterAnimalDataDlg::PrefillLittermate()
{
    AnimalFormData form = ReadForm();
    // Only an animal already on file can conflict with the litter; a new one goes straight to the
    // prefill.
    if (onFile_ && !FitsLitter(litterMemory_, form, animal_->GetSire(), animal_->GetDam())) {
        ShowPlainMessage(this, QStringLiteral("Data conflicts - can't be a littermate."));
        return;
    }
    const LitterPrefill filled =
        PrefillLitter(litterMemory_, form, sire_->GetPermID(), dam_->GetPermID(), animal_->GetPermID());
    ShowAnimalFields(form);
    for (const auto& [field, wasFilled] : {std::pair<QWidget*, bool>{ui_->A_Reg, filled.registration},
                                           {ui_->A_DataReliability, filled.reliability},
                                           {ui_->A_Born, filled.born},
                                           {ui_->A_Country, filled.originCountry}}) {
        if (wasFilled)
            DrawPrefilled(field);
    }
    for (std::size_t line = 0; line < breederFields_.size(); ++line) {
        if (filled.breeder[line])
            DrawPrefilled(breederFields_[line]);
    }
    struct Parent {
        // A reference to the member itself, so that linking a remembered parent replaces sire_ or
        // dam_.
        std::unique_ptr<TDog>& dog;
        int32_t remembered;
        QLineEdit* name;
        QLineEdit* registration;
        QLineEdit* publication;
    };
    for (const Parent& parent : {Parent{sire_, filled.sire, ui_->A_SireName, ui_->A_SireReg, ui_->A_SirePublDate},
                                 Parent{dam_, filled.dam, ui_->A_DamName, ui_->A_DamReg, ui_->A_DamPublDate}}) {
        // An identifier of 0 ends here, and that parent's fields keep their colour. The loop swaps
        // records and colours fields but writes no text into them.
        if (!LinkRememberedParent(parent.dog, parent.remembered))
            continue;
        DrawPrefilled(parent.name);
        if (!parent.dog->GetAKC().empty())
            DrawPrefilled(parent.registration);
        if (parent.dog->GetTitleDate(0) > kPubDateNone)
            DrawPrefilled(parent.publication);
    }
}
