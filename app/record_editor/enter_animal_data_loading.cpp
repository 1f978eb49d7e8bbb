// Clearing the record editor, loading the animal named in the name field,
// and the sire's and dam's name fields.
#include "app/common/form_fields.h"
#include "app/common/message_boxes.h"
#include "app/record_editor/enter_animal_data_dlg.h"
#include "app/record_editor/parent_sex_check.h"
#include "model/breed_file.h"
#include "model/common_routines.h"
#include "model/dog.h"
#include "reports/qt_text.h"
#include "ui_enter_animal_data_dlg.h"

namespace {

// An error box with OK and Help.
void ShowFieldError(QWidget* parent, MessageKind kind, const char* text, int helpContext)
{
    ShowMessage(parent, EntryBox(kind, QString::fromLatin1(text), helpContext));
}

} // namespace

bool TEnterAnimalDataDlg::IsNewAnimal() const
{
    // The marker itself is the state. isHidden() reports only an explicit hide; isVisible() would
    // also be false while the dialog or the marker's page is not on screen.
    return !ui_->NewFlag->isHidden();
}

// A_NameExit uses this to let an empty name pass when the user is going to one of these buttons.
bool TEnterAnimalDataDlg::IsSaveButton(const QWidget* control) const
{
    return control == ui_->SaveBtn || control == ui_->PreviousBtn || control == ui_->DamBtn ||
           control == ui_->SireBtn || control == ui_->LitterBtn || control == ui_->CSVBtn;
}

void TEnterAnimalDataDlg::ClearAnimalForm()
{
    // The three records are emptied together with the flags and the fields, so that nothing of the
    // previous animal is left to be compared or saved with the next one.
    animal_->ClearData();
    sire_->ClearData();
    dam_->ClearData();
    onFile_ = false;
    aliasesChanged_ = false;
    ClearFormFields(this);
    ui_->RevisedLbl->clear();
    ui_->A_MemoEditor->clear();
    ui_->MemoError->clear();
    ui_->AliasTable->clear();
    ui_->NewAliasLabel->hide();
    ui_->A_NewAliasName->hide();
    // Hiding the new marker also makes IsNewAnimal() false. With onFile_ false as well, the form
    // counts as unnamed and gets its defaults menu back.
    for (QWidget* marker : std::initializer_list<QWidget*>{ui_->NewFlag, ui_->SireFlag, ui_->DamFlag})
        marker->hide();
    ShowAliasButtons();
    ColourEntryTabs();
    ResetPrefillColours();
    // Follows ClearFormFields, so the starting value of 255 is what remains in the field.
    ui_->A_DataReliability->setValue(255);
    // For a single animal the identifier is first turned into a name, and then the name field's
    // exit runs as if the user had left it. That exit recalls the animal by name, sets onFile_ and
    // shows it.
    if (SingleAnimalMode()) {
        animal_->RecallData(identifierToEdit_);
        ui_->A_Name->setText(FromCp1252(animal_->GetName()));
        A_NameExit(nullptr);
    } else {
        ui_->A_Name->setFocus(Qt::OtherFocusReason);
    }
    // Comes last because it depends on the flags and on where the focus ended up.
    FieldAfterEnter(EntryFieldOf(focusWidget()));
}

// The fields a littermate's data may have turned red.
void TEnterAnimalDataDlg::ResetPrefillColours()
{
    // Has to cover the fields that a littermate's data colours; one missing here would keep its
    // colour for the next animal.
    std::vector<QWidget*> fields{ui_->A_Reg,      ui_->A_DataReliability, ui_->A_Born,         ui_->A_Country,
                                 ui_->A_SireName, ui_->A_SireReg,         ui_->A_SirePublDate, ui_->A_DamName,
                                 ui_->A_DamReg,   ui_->A_DamPublDate};
    fields.insert(fields.end(), breederFields_.begin(), breederFields_.end());
    for (QWidget* field : fields)
        field->setPalette(QPalette());
}

// Has two jobs. Until an animal on file is loaded, leaving the field loads the typed name;
// afterwards it only checks a changed name. A new animal keeps onFile_ false, so its name takes
// the loading path again on each exit.
ExitVerdict TEnterAnimalDataDlg::A_NameExit(QWidget* next)
{
    if (onFile_)
        return CheckNewName();
    // Leaving for Exit or Help neither loads nor checks anything, so the user can get away from an
    // unfinished name.
    if (next == ui_->ExitBtn || next == ui_->HelpBtn)
        return ExitVerdict::Accepted;
    const std::string typed = TrimmedText(ui_->A_Name);
    // Nothing to load: a save may store the empty form, but the field is not left.
    if (typed.empty() && IsSaveButton(next))
        return ExitVerdict::Accepted;
    // The result tells whether the animal is on file, not whether the name is usable: a new name
    // gives false but stays in animal_.
    onFile_ = animal_->RecallData(typed);
    // No name in the record means nothing was typed, or an identifier that doesn't exist. The user
    // is kept in the field.
    if (animal_->GetName().empty()) {
        ui_->A_Name->setFocus(Qt::OtherFocusReason);
        return ExitVerdict::Refused;
    }
    aliasesChanged_ = false;
    ShowLoadedAnimal();
    return ExitVerdict::Accepted;
}

// Only checks the name. The record takes it from the form in SaveAnimalRecord.
ExitVerdict TEnterAnimalDataDlg::CheckNewName()
{
    const std::string typed = TrimmedText(ui_->A_Name);
    // A refusal puts the stored name back into the field, unlike ParentNameExit, which leaves the
    // typed text there to be corrected.
    const auto refuse = [this](MessageKind kind, const char* text, int helpContext) {
        ShowFieldError(this, kind, text, helpContext);
        ui_->A_Name->setText(FromCp1252(animal_->GetName()));
        return ExitVerdict::Refused;
    };
    if (typed.empty())
        return refuse(MessageKind::Error, "Can't delete animal's name.", 1101);
    // Relies on the empty test above, as front() needs at least one character.
    if (typed.front() == '#')
        return refuse(MessageKind::Error, "Name can't start with '#' symbol.", 1102);
    if (typed != animal_->GetName()) {
        // The search uses a record of its own, so the animal being edited keeps its data.
        TDog other(*CurrentBreedFile);
        // Names are a clash only between different animals. One that leads back to this animal's
        // own identifier is accepted.
        if (other.RecallData(typed) && other.GetPermID() != animal_->GetPermID()) {
            return refuse(MessageKind::Warning, "Name is in data set - must be deleted first", 1103);
        }
    }
    return ExitVerdict::Accepted;
}

void TEnterAnimalDataDlg::ShowLoadedAnimal()
{
    ui_->NamePick->setEnabled(false);
    // Set early because IsNewAnimal() reads this marker, and FieldAfterEnter below depends on it.
    ui_->NewFlag->setVisible(!onFile_);
    // Replaces what was typed, which may have been "#n", by the animal's name.
    ui_->A_Name->setText(FromCp1252(animal_->GetName()));
    if (onFile_) {
        ui_->RevisedLbl->setText(QStringLiteral("Record last revised on ") +
                                 FromCp1252(animal_->GetRevisedDate(ShortDateMask)));
        // The empty form carries the tags of the titles and clearances that have fields, in the
        // order in which ShowAnimalFields reads them back.
        AnimalFormData form = EmptyForm();
        LoadAnimalFields(form, *animal_, CurrentBreedFile->GetPhotoPath());
        ShowAnimalFields(form);
        for (int32_t alias = 0; alias < animal_->GetAliasCount(); ++alias) {
            ui_->AliasTable->addItem(FromCp1252(animal_->GetAliasName(alias)));
        }
        sire_->RecallData(animal_->GetSire());
        dam_->RecallData(animal_->GetDam());
    }
    ShowEntryDefaults();
    if (littermateMode_)
        PrefillLittermate();
    // Shows whatever sire_ and dam_ hold by now, so every step that sets a parent belongs above
    // it.
    ShowParents();
    // Whether the animal fitted the litter or not.
    littermateMode_ = false;
    ShowAliasButtons();
    ColourEntryTabs();
    FieldAfterEnter(EntryFieldOf(focusWidget()));
}

void TEnterAnimalDataDlg::ShowParents()
{
    ShowParent(LoadParentFields(*sire_), ui_->A_SireName, ui_->A_SireReg, ui_->A_SirePublDate);
    ShowParent(LoadParentFields(*dam_), ui_->A_DamName, ui_->A_DamReg, ui_->A_DamPublDate);
}

void TEnterAnimalDataDlg::ShowParent(const ParentFormData& parent, QLineEdit* name, QLineEdit* registration,
                                     QLineEdit* publication)
{
    name->setText(FromCp1252(parent.name));
    registration->setText(FromCp1252(parent.registration));
    publication->setText(FromCp1252(parent.publication));
    // Follows the name's setText, because the other two fields are enabled by the text in the name
    // field.
    EnableParentFields(name, registration, publication);
}

// Without a named parent there is nothing a registration or publication date could belong to, so
// both are locked.
void TEnterAnimalDataDlg::EnableParentFields(const QLineEdit* name, QLineEdit* registration, QLineEdit* publication)
{
    registration->setEnabled(!name->text().isEmpty());
    publication->setEnabled(!name->text().isEmpty());
}

ExitVerdict TEnterAnimalDataDlg::ParentNameExit(bool sire)
{
    // A reference to the member, so that an accepted name can replace the sire or dam itself.
    std::unique_ptr<TDog>& parent = sire ? sire_ : dam_;
    const TDog& otherParent = sire ? *dam_ : *sire_;
    QLineEdit* name = sire ? ui_->A_SireName : ui_->A_DamName;
    QLineEdit* registration = sire ? ui_->A_SireReg : ui_->A_DamReg;
    QLineEdit* publication = sire ? ui_->A_SirePublDate : ui_->A_DamPublDate;
    QWidget* marker = sire ? ui_->SireFlag : ui_->DamFlag;

    const std::string typed = TrimmedText(name);
    if (typed.empty()) {
        parent->ClearData();
    } else {
        // A refused name leaves the record's parent as it was: the field keeps
        // the text for correction, and no store goes ahead while it does.
        auto candidate = std::make_unique<TDog>(*CurrentBreedFile);
        // The result is not tested: a parent that isn't on file is allowed and gets the new marker
        // below.
        candidate->RecallData(typed);
        const std::string stored = candidate->GetName();
        // "#n" names an animal by its identifier: one that does not exist leaves the name empty.
        const std::string& shown = stored.empty() ? typed : stored;
        // The registration, the date and the marker belonged to the earlier parent and would
        // mislead beside the refused name, so they go while the name stays.
        const auto clearParentFields = [&] {
            registration->clear();
            publication->clear();
            marker->hide();
            return ExitVerdict::Refused;
        };
        const auto refuse = [&](const char* text, int helpContext) {
            ShowFieldError(this, MessageKind::Error, text, helpContext);
            return clearParentFields();
        };
        // Compares the name found and not the text typed, so "#n" pointing at the animal itself is
        // caught too. The empty test keeps two missing names from counting as equal.
        if (!stored.empty() && stored == animal_->GetName())
            return refuse("Animal and Parent can't have same name", 1106);
        if (!stored.empty() && stored == otherParent.GetName())
            return refuse("Sire and Dam can't have same name", 1107);
        // If "#57" finds no animal, stored is empty, shown is "#57" and the name is refused. If it
        // finds one, shown is that animal's name and passes.
        if (shown.front() == '#')
            return refuse("Name can't start with '#' symbol.", 1102);
        if (!AcceptParentSex(this, *candidate, sire))
            return clearParentFields();
        // Only here, after every check, does the new parent take the place of the old one.
        parent = std::move(candidate);
    }
    ShowParent(LoadParentFields(*parent), name, registration, publication);
    (sire ? ui_->SirePick : ui_->DamPick)->setEnabled(false);
    // An identifier of 0 together with a name means a parent that is not on file yet.
    marker->setVisible(parent->GetPermID() == 0 && !parent->GetName().empty());
    // Runs on the accepted parent and has no say in the verdict.
    WarnParentAge(*parent);
    return ExitVerdict::Accepted;
}
