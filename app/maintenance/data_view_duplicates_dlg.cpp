/*
 * Shows two records of CurrentBreedFile side by side and turns the user's choice into an answer
 * for the running search. ReconcilePair stores the two identifiers, loads the records and runs the
 * dialog; the buttons work on the stored identifiers, so one viewer can be used for pair after
 * pair. After a replacement the first record is looked up again, and the result stays in
 * firstGone_ for the caller to read before the next pair.
 */
#include "app/maintenance/data_view_duplicates_dlg.h"

#include "app/common/date_field.h"
#include "app/delete_animal/delete_animal_data_dlg.h"
#include "app/options/program_options_dlg.h"
#include "app/record_editor/enter_animal_data_dlg.h"
#include "app/record_editor/name_field_layout.h"
#include "model/breed_file.h"
#include "model/breed_record.h"
#include "model/common_routines.h"
#include "model/dog.h"
#include "reports/qt_text.h"
#include "ui_data_view_duplicates_dlg.h"

#include <QLineEdit>

namespace {

// One panel's fields, as the record and its parents give them.
struct PanelFields {
    // ShowPair fills this structure by position. The members share one type, so a changed order
    // that is not followed in both initialisers there would compile and put values in the wrong
    // fields.
    QLineEdit* name;
    QLineEdit* sex;
    QLineEdit* registration;
    QLineEdit* born;
    QLineEdit* sire;
    QLineEdit* dam;
    QLineEdit* dualBody;
    QLineEdit* dualReg;
    QLineEdit* originCountry;
    QLineEdit* originReg;
};

// A parent that cannot be loaded, such as one that is not recorded, gives an empty name.
// CouldBeOne then treats it as unknown and not as a contradiction.
QString ParentName(int32_t identifier)
{
    TDog parent(*CurrentBreedFile);
    return parent.RecallData(identifier) ? FromCp1252(parent.GetName()) : QString();
}

void Fill(const PanelFields& panel, const TDog& animal)
{
    panel.name->setText(FromCp1252(animal.GetName()));
    // A blank stands for no sex in the record; trimming makes the field empty, which
    // SameOrOneEmpty accepts beside any other value.
    panel.sex->setText(QString(QChar::fromLatin1(animal.GetSex())).trimmed());
    panel.registration->setText(FromCp1252(animal.GetAKC()));
    panel.born->setText(FromCp1252(animal.GetBirthDate(ShortDateMask)));
    panel.sire->setText(ParentName(animal.GetSire()));
    panel.dam->setText(ParentName(animal.GetDam()));
    panel.dualBody->setText(FromCp1252(animal.GetOtherBody()));
    panel.dualReg->setText(FromCp1252(animal.GetOtherReg()));
    panel.originCountry->setText(FromCp1252(animal.GetICountry()));
    panel.originReg->setText(FromCp1252(animal.GetRegNumber()));
}

// An empty text contradicts nothing: "M" agrees with "M" and with "", but not with "F".
bool SameOrOneEmpty(const QString& a, const QString& b)
{
    return a == b || a.isEmpty() || b.isEmpty();
}

// The two records could be one dog: nothing either holds contradicts the other.
bool CouldBeOne(const PanelFields& a, const TDog& first, const PanelFields& b, const TDog& second)
{
    // Dates are compared as the records hold them, with kNoDate as the unknown value. Sex and
    // parents are compared through the panel texts, so Fill must have run on both panels. Parents
    // therefore agree by name, even when their identifiers differ.
    const bool birthAgrees = first.GetBirthDate() == second.GetBirthDate() || first.GetBirthDate() == kNoDate ||
                             second.GetBirthDate() == kNoDate;
    return birthAgrees && SameOrOneEmpty(a.sex->text(), b.sex->text()) &&
           SameOrOneEmpty(a.sire->text(), b.sire->text()) && SameOrOneEmpty(a.dam->text(), b.dam->text());
}

} // namespace

TDataViewDuplicatesDlg::TDataViewDuplicatesDlg(TProgramOptionsDlg& options, QWidget* owner)
    : FormDialog(owner), ui_(std::make_unique<Ui::DataViewDuplicatesDlg>()), options_(options)
{
    ui_->setupUi(this);
    for (QLineEdit* name :
         {ui_->FirstName, ui_->FirstSire, ui_->FirstDam, ui_->SecondName, ui_->SecondSire, ui_->SecondDam}) {
        LayoutNameField(name, kRecordNameLength, nullptr, nullptr);
    }
    for (QLineEdit* born : {ui_->FirstBorn, ui_->SecondBorn})
        SetDatePictureMask(born, ShortDateMask);
    // The handlers read first_ and second_ at the moment of the click, so connecting once is
    // enough for all later pairs.
    connect(ui_->FirstEditBtn, &QPushButton::clicked, this, Guard([this] { EditAnimal(first_); }));
    connect(ui_->SecondEditBtn, &QPushButton::clicked, this, Guard([this] { EditAnimal(second_); }));
    // The first argument is the record to delete, the second the one that takes its place; the two
    // replace buttons differ in this order alone.
    connect(ui_->FirstReplaceBtn, &QPushButton::clicked, this, Guard([this] { Replace(first_, second_); }));
    connect(ui_->SecondReplaceBtn, &QPushButton::clicked, this, Guard([this] { Replace(second_, first_); }));
    connect(ui_->NextBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TDataViewDuplicatesDlg::~TDataViewDuplicatesDlg() = default;

bool TDataViewDuplicatesDlg::ReconcilePair(int32_t first, int32_t second)
{
    first_ = first;
    second_ = second;
    TDog firstAnimal(*CurrentBreedFile);
    TDog secondAnimal(*CurrentBreedFile);
    // Set afresh for each pair, before any return, so that no answer is left over from the pair
    // before. If the second record is the one missing, the search also goes on, but firstGone_
    // stays false and the first keeps its place.
    firstGone_ = !firstAnimal.RecallData(first);
    if (firstGone_ || !secondAnimal.RecallData(second))
        return true;
    setWindowTitle(QStringLiteral("Reconcile Duplicates in ") + FromCp1252(CurrentBreedFile->GetBreedFullName()) +
                   QStringLiteral(" data set"));
    ShowPair(firstAnimal, secondAnimal);
    return exec() == QDialog::Accepted;
}

void TDataViewDuplicatesDlg::ShowPair(const TDog& firstAnimal, const TDog& secondAnimal)
{
    const QString registration = FromCp1252(CurrentBreedFile->GetThisKennelClub()) + QStringLiteral(" #");
    ui_->FirstRegLabel->setText(registration);
    ui_->SecondRegLabel->setText(registration);
    const PanelFields first{ui_->FirstName, ui_->FirstSex,      ui_->FirstReg,     ui_->FirstBorn,     ui_->FirstSire,
                            ui_->FirstDam,  ui_->FirstDualBody, ui_->FirstDualReg, ui_->FirstOCountry, ui_->FirstOReg};
    const PanelFields second{ui_->SecondName,     ui_->SecondSex, ui_->SecondReg,      ui_->SecondBorn,
                             ui_->SecondSire,     ui_->SecondDam, ui_->SecondDualBody, ui_->SecondDualReg,
                             ui_->SecondOCountry, ui_->SecondOReg};
    Fill(first, firstAnimal);
    Fill(second, secondAnimal);
    // Computed after both Fill calls, whose texts it compares. The answer is the same in both
    // directions, so both buttons share it.
    const bool replaceable = CouldBeOne(first, firstAnimal, second, secondAnimal);
    ui_->FirstReplaceBtn->setEnabled(replaceable);
    ui_->SecondReplaceBtn->setEnabled(replaceable);
}

void TDataViewDuplicatesDlg::EditAnimal(int32_t identifier)
{
    TEnterAnimalDataDlg editor(options_, this);
    editor.EditAnimalByID(identifier);
}

void TDataViewDuplicatesDlg::Replace(int32_t deleteID, int32_t replacementID)
{
    {
        // The inner block destroys the delete dialog before the record is looked up again below.
        TDeleteAnimalDataDlg deleter(options_.Settings(), this);
        deleter.DeleteAndReplace(deleteID, replacementID);
    }
    // The user may have backed out of the delete dialog, so the record itself is asked whether it
    // is gone. When the second was to be deleted, firstGone_ keeps the false that ReconcilePair
    // set.
    if (deleteID == first_) {
        TDog first(*CurrentBreedFile);
        firstGone_ = !first.RecallData(first_);
    }
    // Ends the modal run through the accept connection, which makes ReconcilePair return true.
    // This happens whether or not the deletion was carried out.
    ui_->NextBtn->click();
}
