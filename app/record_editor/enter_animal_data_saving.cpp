// The record editor's form read as one record and shown from one, the
// change test, and storing the animal with its parents.
#include "app/common/date_field.h"
#include "app/common/form_fields.h"
#include "app/common/message_boxes.h"
#include "app/record_editor/enter_animal_data_dlg.h"
#include "model/breed_file.h"
#include "model/common_routines.h"
#include "model/dog.h"
#include "reports/qt_text.h"
#include "ui_enter_animal_data_dlg.h"

namespace {

// Moves the record editor's data between its controls and the records, and stores it. ReadForm
// gathers the controls into one AnimalFormData, ShowAnimalFields does the reverse for the animal's
// own fields, and both convert between the screen's text and the records' code page 1252. Titles
// and clearances are matched by position in titles_ and clearances_, so a form has to start from
// EmptyForm. SaveAnimalRecord first settles the parents' names, then reads the form and stores
// sire, dam and animal in that order, because the animal refers to its parents by identifier.
template <std::size_t N>
std::array<std::string, N> TextsOf(const std::array<QLineEdit*, N>& fields)
{
    std::array<std::string, N> texts;
    for (std::size_t i = 0; i < N; ++i)
        texts[i] = ToCp1252(fields[i]->text());
    return texts;
}

// The counterpart of TextsOf. Both arrays share N, so a difference in length doesn't compile.
template <std::size_t N>
void ShowTexts(const std::array<QLineEdit*, N>& fields, const std::array<std::string, N>& texts)
{
    for (std::size_t i = 0; i < N; ++i)
        fields[i]->setText(FromCp1252(texts[i]));
}

// The values are given by position: name, registration, publication. All three are strings, so the
// compiler would not notice two of them swapped.
ParentFormData ParentOf(const QLineEdit* name, const QLineEdit* registration, const QLineEdit* publication)
{
    return {ToCp1252(name->text()), ToCp1252(registration->text()), ToCp1252(publication->text())};
}

} // namespace

// One entry for each field on screen, with its tag and no text. Titles and headings without a
// field don't appear in the form at all.
AnimalFormData TEnterAnimalDataDlg::EmptyForm() const
{
    AnimalFormData form;
    for (const TaggedField& title : titles_)
        form.titles.push_back({title.tag, {}});
    for (const TaggedField& clearance : clearances_)
        form.clearances.push_back({clearance.tag, {}});
    return form;
}

AnimalFormData TEnterAnimalDataDlg::ReadForm() const
{
    AnimalFormData form = EmptyForm();
    form.name = ToCp1252(ui_->A_Name->text());
    const std::string sex = ToCp1252(ui_->A_Sex->text());
    // A blank field stands for the unknown letter; otherwise only the first character counts. The
    // empty test also protects front(), which needs a character.
    form.sex = sex.empty() ? SexLetters[UnknownLetter] : sex.front();
    form.registration = ToCp1252(ui_->A_Reg->text());
    form.publication = ToCp1252(ui_->A_PublDate->text());
    // The birth and death fields have a date mask, so their text is fetched through DateFieldText
    // and not directly.
    form.born = ToCp1252(DateFieldText(ui_->A_Born));
    form.died = ToCp1252(DateFieldText(ui_->A_Died));
    form.deathCause = ToCp1252(ui_->A_DeathCause->text());
    form.microchip = ToCp1252(ui_->A_Microchip->text());
    form.dnaIdent = ToCp1252(ui_->A_DNAIdent->text());
    form.photo = ToCp1252(ui_->A_PhotoName->text());
    form.dualRegBody = ToCp1252(ui_->A_AltRegName->text());
    form.dualRegNumber = ToCp1252(ui_->A_AltRegNum->text());
    form.originCountry = ToCp1252(ui_->A_Country->text());
    form.originRegNumber = ToCp1252(ui_->A_CountryRegNum->text());
    // Takes the text in the editor, which need not be one of the listed descriptions.
    form.description = ToCp1252(ui_->A_Description->currentText());
    form.reliability = ui_->A_DataReliability->value();
    for (std::size_t i = 0; i < titles_.size(); ++i)
        form.titles[i].text = ToCp1252(titles_[i].field->text());
    for (std::size_t i = 0; i < clearances_.size(); ++i) {
        form.clearances[i].text = ToCp1252(clearances_[i].field->text());
    }
    form.countries = TextsOf(countryFields_);
    form.breeder = TextsOf(breederFields_);
    form.owner = TextsOf(ownerFields_);
    form.comments = TextsOf(commentFields_);
    const QString notes = ui_->A_MemoEditor->toPlainText();
    // Splitting an empty text gives one empty line, which would make a form without notes differ
    // from a record without notes. Blank lines inside the notes are kept: "a", a blank line and
    // "b" give three entries.
    if (!notes.isEmpty()) {
        for (const QString& line : notes.split(u'\n'))
            form.notes.push_back(ToCp1252(line));
    }
    // Read from the fields and not from sire_ and dam_, so edits to a parent's registration or
    // date are included.
    form.sire = ParentOf(ui_->A_SireName, ui_->A_SireReg, ui_->A_SirePublDate);
    form.dam = ParentOf(ui_->A_DamName, ui_->A_DamReg, ui_->A_DamPublDate);
    return form;
}

// The animal's own fields; the parents are shown apart.
void TEnterAnimalDataDlg::ShowAnimalFields(const AnimalFormData& form)
{
    ui_->A_Name->setText(FromCp1252(form.name));
    ShowSexLetter(form.sex);
    ui_->A_Reg->setText(FromCp1252(form.registration));
    ui_->A_PublDate->setText(FromCp1252(form.publication));
    ui_->A_Born->setText(FromCp1252(form.born));
    ui_->A_Died->setText(FromCp1252(form.died));
    ui_->A_DeathCause->setText(FromCp1252(form.deathCause));
    ui_->A_Microchip->setText(FromCp1252(form.microchip));
    ui_->A_DNAIdent->setText(FromCp1252(form.dnaIdent));
    ui_->A_PhotoName->setText(FromCp1252(form.photo));
    ui_->A_AltRegName->setText(FromCp1252(form.dualRegBody));
    ui_->A_AltRegNum->setText(FromCp1252(form.dualRegNumber));
    ui_->A_Country->setText(FromCp1252(form.originCountry));
    ui_->A_CountryRegNum->setText(FromCp1252(form.originRegNumber));
    ui_->A_Description->setEditText(FromCp1252(form.description));
    ui_->A_DataReliability->setValue(form.reliability);
    // The form needs as many titles, in the same order, as there are fields; a shorter list would
    // be read past its end. The clearances below follow the same rule.
    for (std::size_t i = 0; i < titles_.size(); ++i)
        titles_[i].field->setText(FromCp1252(form.titles[i].text));
    for (std::size_t i = 0; i < clearances_.size(); ++i) {
        clearances_[i].field->setText(FromCp1252(form.clearances[i].text));
    }
    ShowTexts(countryFields_, form.countries);
    ShowTexts(breederFields_, form.breeder);
    ShowTexts(ownerFields_, form.owner);
    ShowTexts(commentFields_, form.comments);
    // Joins with the same separator that ReadForm splits at, so unchanged notes come back line for
    // line.
    ui_->A_MemoEditor->setPlainText(FromCp1252(form.notes).join(u'\n'));
}

void TEnterAnimalDataDlg::ShowSexLetter(char letter)
{
    // An unknown sex is shown as a blank field, which ReadForm turns back into the unknown letter.
    ui_->A_Sex->setText(letter == SexLetters[UnknownLetter] ? QString() : QString(QChar::fromLatin1(letter)));
}

bool TEnterAnimalDataDlg::IsFormChanged()
{
    // The leading :: picks the free function. Without it the name would mean this method, which
    // takes no arguments.
    return ::IsFormChanged(ReadForm(), *animal_, *sire_, *dam_, IsNewAnimal(), aliasesChanged_);
}

// An accepted exit writes the parent's stored name into the field, so the two agree afterwards.
// They differ while a new text has not been through the exit, or was refused and left for
// correction.
bool TEnterAnimalDataDlg::ParentNamePending(const QLineEdit* name, const TDog& parent) const
{
    return TrimmedText(name) != parent.GetName();
}

bool TEnterAnimalDataDlg::ParentNamePending() const
{
    return ParentNamePending(ui_->A_SireName, *sire_) || ParentNamePending(ui_->A_DamName, *dam_);
}

bool TEnterAnimalDataDlg::SaveAnimalRecord()
{
    // A parent's field that does not hold its parent's name was refused, or
    // left where no exit ran: its exit runs now, and a refusal stops the store.
    for (const auto& [name, parent] :
         {std::pair{ui_->A_SireName, sire_.get()}, std::pair{ui_->A_DamName, dam_.get()}}) {
        // The exit runs only for a field that is pending. It may replace that parent's record, so
        // the pointer taken at the loop's start must not be used after it.
        if (ParentNamePending(name, *parent) && !Exits().CompleteField(name, ui_->SaveBtn))
            return false;
    }
    // Read only after the exits above, which may rewrite the parents' names, registrations and
    // dates.
    const AnimalFormData form = ReadForm();
    ApplyAnimalFields(form, *animal_);
    // The sex letter passed along comes from the parent's role, as the form has no sex field for a
    // parent.
    ApplyParentFields(form.sire, *sire_, SexLetters[MaleLetter]);
    if (!StoreRecord(*sire_))
        return false;
    ApplyParentFields(form.dam, *dam_, SexLetters[FemaleLetter]);
    if (!StoreRecord(*dam_))
        return false;
    // Read after both parents are stored: a parent marked new has the identifier 0 until then, and
    // the animal would be linked to 0.
    animal_->SetSire(sire_->GetPermID());
    animal_->SetDam(dam_->GetPermID());
    if (!StoreRecord(*animal_))
        return false;
    // Reached only when all three stores went through, so a refused save changes neither the
    // remembered names nor the litter memory.
    remembered_.Saved(animal_->GetName(), sire_->GetName(), dam_->GetName());
    litterMemory_.TakeFrom(*animal_);
    return true;
}

// False when the data set refused the record; the user has been told.
bool TEnterAnimalDataDlg::StoreRecord(TDog& dog)
{
    // Deleted and NotStored let the save go on just as Stored does. There is no default case, so a
    // result without a case of its own ends at the last return and stops the save.
    switch (dog.StoreData()) {
    case SaveDataResult::Stored:
    case SaveDataResult::Deleted:
    case SaveDataResult::NotStored:
        return true;
    case SaveDataResult::NameTaken:
        ShowMessage(this, {.kind = MessageKind::Warning,
                           .text = QStringLiteral("Name is in data set - must be deleted first"),
                           .buttons = QDialogButtonBox::Ok | QDialogButtonBox::Help,
                           .helpContext = 1103});
        return false;
    case SaveDataResult::Failed:
        break;
    }
    return false;
}
