/*
 * Asks for one animal and hands back its name and identifier together with those of its parents.
 * GetReportAnimal creates the three records, runs the dialog modally and frees them again. Leaving
 * a name field fills the matching record, and leaving the subject's field also decides which
 * parents are looked up and which are asked for. ComputeResults copies the records into results_,
 * which outlives them and is what the caller reads.
 */
#include "app/reports/get_name_for_report_dlg.h"

#include "app/common/enter_key_navigation.h"
#include "app/common/form_clicks.h"
#include "app/common/form_defaults.h"
#include "app/common/form_fields.h"
#include "app/record_editor/name_field_browse.h"
#include "app/record_editor/name_field_layout.h"
#include "app/record_editor/parent_sex_check.h"
#include "model/breed_file.h"
#include "model/dog.h"
#include "reports/qt_text.h"
#include "ui_get_name_for_report_dlg.h"

#include <QApplication>
#include <QScopeGuard>

#include <stdexcept>

namespace {

constexpr int kNameLength = 50;
// "*" asks for a line to be written in by hand.
constexpr size_t kUnderlineLength = 32;

// A name typed that is not in the data set comes with `typed` in place of
// the identifier 0.
int32_t ResultIdentifier(const TDog& animal, int32_t typed)
{
    return !animal.GetName().empty() && animal.GetPermID() == 0 ? typed : animal.GetPermID();
}

} // namespace

TGetNameForReportDlg::TGetNameForReportDlg(ProgramSettings& options, QWidget* owner)
    : FormDialog(owner), ui_(std::make_unique<Ui::GetNameForReportDlg>()), options_(options)
{
    ui_->setupUi(this);
    LayoutNameField(ui_->NameField, kNameLength, ui_->NamePick, nullptr);
    LayoutNameField(ui_->SireNameField, kNameLength, ui_->SirePick, nullptr);
    LayoutNameField(ui_->DamNameField, kNameLength, ui_->DamPick, nullptr);
    ConnectLabelsAndFields(this);
    ConnectHelpButton(ui_->HelpBtn);

    WatchNameField(Exits(), options_, ui_->NameField, ui_->NamePick,
                   [this](QWidget* next) { return NameFieldExit(next); });
    WatchNameField(Exits(), options_, ui_->SireNameField, ui_->SirePick,
                   [this](QWidget* next) { return ParentFieldExit(true, next); });
    WatchNameField(Exits(), options_, ui_->DamNameField, ui_->DamPick,
                   [this](QWidget* next) { return ParentFieldExit(false, next); });
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this,
                          Guard([this](QWidget*, QWidget* now) { UpdateBrowseButtons(now); }));

    // A name typed and not yet left is looked up before the dialog closes:
    // Enter may press OK from inside the field.
    connect(ui_->OKBtn, &QPushButton::clicked, this, Guard([this] {
                // OK is not connected to accept() directly, so that a refused field keeps the
                // dialog open.
                if (Exits().CompleteFocusedField(ui_->OKBtn))
                    accept();
            }));
    connect(ui_->ExitBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->ClearBtn, &QPushButton::clicked, this, Guard([this] { ClearForm(); }));
}

// The focus still moves while the widget base goes.
TGetNameForReportDlg::~TGetNameForReportDlg()
{
    // Qt would cut this connection only in QObject's destructor, when ui_ and the records are
    // already destroyed, and a focus change in between would still reach UpdateBrowseButtons.
    disconnect(focusWatch_);
}

bool TGetNameForReportDlg::GetReportAnimal(const QString& reportName)
{
    setWindowTitle(QStringLiteral("Animal Name for ") + reportName);
    ClearFormFields(this);
    // Stays false when something below throws, so a failure looks like a cancelled dialog to the
    // caller.
    bool chosen = false;
    RunGuarded(this, [&] {
        // Frees the records on an exception as well. On the normal path done() has already copied
        // them into results_ by the time exec() returns.
        const auto freeAnimals = qScopeGuard([this] {
            animal_.reset();
            sire_.reset();
            dam_.reset();
        });
        if (!CurrentBreedFile)
            throw std::logic_error("no data set is open");
        animal_ = std::make_unique<TDog>(*CurrentBreedFile);
        sire_ = std::make_unique<TDog>(*CurrentBreedFile);
        dam_ = std::make_unique<TDog>(*CurrentBreedFile);
        chosen = exec() == QDialog::Accepted;
    });
    return chosen;
}

void TGetNameForReportDlg::FormActivate()
{
    ApplyFormDefaults(this);
    ApplyEnterKeyOption(options_, ui_->OKBtn);
    ClearForm();
}

// The records exist only while GetReportAnimal runs, and this method is public, so each pointer is
// tested before use. Both parent panels stay hidden until a subject has been entered.
void TGetNameForReportDlg::ClearForm()
{
    for (TDog* record : {animal_.get(), sire_.get(), dam_.get()}) {
        if (record != nullptr)
            record->ClearData();
    }
    for (QLineEdit* field : {ui_->NameField, ui_->SireNameField, ui_->DamNameField})
        field->clear();
    ui_->SirePanel->hide();
    ui_->DamPanel->hide();
    results_ = {};
    ui_->NameField->setFocus(Qt::OtherFocusReason);
}

void TGetNameForReportDlg::changeEvent(QEvent* event)
{
    FormDialog::changeEvent(event);
    // The same event also comes when the window gains the activation; the last test leaves only
    // the loss of it.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        ComputeResults();
}

void TGetNameForReportDlg::done(int result)
{
    // Runs for every result code, before the base closes the dialog, and is guarded so that a
    // failure here does not stop the closing.
    RunGuarded(this, [this] { ComputeResults(); });
    FormDialog::done(result);
}

void TGetNameForReportDlg::ComputeResults()
{
    // Without records the last results stay as they are.
    if (!animal_)
        return;
    results_.AnimalName = animal_->GetName().substr(0, kNameLength);
    results_.AnimalPermID = ResultIdentifier(*animal_, kTypedSubject);
    // Tested after the identifier is taken: a "*" that matches no animal gives kTypedSubject and a
    // name of 32 underscores. Only the subject's name is cut to 50 characters; the parents' names
    // are copied whole.
    if (results_.AnimalName == "*")
        results_.AnimalName = std::string(kUnderlineLength, '_');
    results_.SireName = sire_->GetName();
    results_.SirePermID = ResultIdentifier(*sire_, kTypedSire);
    results_.DamName = dam_->GetName();
    results_.DamPermID = ResultIdentifier(*dam_, kTypedDam);
}

ExitVerdict TGetNameForReportDlg::NameFieldExit(QWidget* next)
{
    // Leaving the dialog must work whatever the field holds.
    if (next == ui_->ExitBtn)
        return ExitVerdict::Accepted;
    const std::string typed = TrimmedText(ui_->NameField);
    if (typed.empty())
        return next == ui_->HelpBtn ? ExitVerdict::Accepted : ExitVerdict::Refused;
    // A name not in the data set stays in the record as typed, with identifier 0.
    animal_->RecallData(typed);
    ui_->NameField->setText(FromCp1252(animal_->GetName()));
    // Both parents are worked out again on each exit, since the subject may have changed.
    ShowParent(true);
    ShowParent(false);
    const bool intoParent = next == ui_->SireNameField || next == ui_->DamNameField;
    // ShowParent may just have hidden the field the focus was going to. With a recorded sire, for
    // example, SireNameField is no longer visible and the focus goes to the control after
    // NameField instead. A parent field that is still visible keeps the focus it was given.
    if (!intoParent || !next->isVisible())
        FocusAfter(ui_->NameField);
    return ExitVerdict::Accepted;
}

void TGetNameForReportDlg::ShowParent(bool sire)
{
    TDog& parent = sire ? *sire_ : *dam_;
    QWidget* panel = sire ? ui_->SirePanel : ui_->DamPanel;
    const int32_t recorded = sire ? animal_->GetSire() : animal_->GetDam();
    // An identifier of 0 or less means that no such parent is recorded.
    if (recorded > 0) {
        parent.RecallData(recorded);
        panel->hide();
        return;
    }
    // A parent typed for an earlier subject is never returned for this one.
    parent.ClearData();
    (sire ? ui_->SireNameField : ui_->DamNameField)->clear();
    panel->show();
}

ExitVerdict TGetNameForReportDlg::ParentFieldExit(bool sire, QWidget* next)
{
    // For these four controls the field is left unchecked and the parent's record keeps what it
    // held.
    if (next == ui_->ExitBtn || next == ui_->HelpBtn || next == ui_->NameField || next == ui_->ClearBtn)
        return ExitVerdict::Accepted;
    TDog& parent = sire ? *sire_ : *dam_;
    QLineEdit* field = sire ? ui_->SireNameField : ui_->DamNameField;
    // An emptied field leaves no parent behind.
    parent.ClearData();
    const std::string typed = TrimmedText(field);
    if (!typed.empty())
        parent.RecallData(typed);
    // Asked for an emptied field too, with a cleared record. After a refusal the record is cleared
    // again, so ComputeResults cannot report the rejected animal, while the typed text stays in
    // the field to be corrected.
    if (!AcceptParentSex(this, parent, sire)) {
        parent.ClearData();
        return ExitVerdict::Refused;
    }
    // The focus stays where the user sent it for OK and for the step back from the dam to the
    // sire; otherwise it moves on from this field.
    const bool staysPut = next == ui_->OKBtn || (!sire && next == ui_->SireNameField);
    if (!staysPut)
        FocusAfter(field);
    return ExitVerdict::Accepted;
}

void TGetNameForReportDlg::FocusAfter(QLineEdit* field)
{
    // FocusNextControl is not told the field, so the focus is put there first as its starting
    // point.
    field->setFocus(Qt::OtherFocusReason);
    FocusNextControl(this);
}

void TGetNameForReportDlg::UpdateBrowseButtons(QWidget* now)
{
    // `now` is null when no widget of the application takes the focus; the buttons then keep their
    // state.
    if (now == nullptr || now->window() != this || !animal_)
        return;
    const bool names = CurrentBreedFile && CurrentBreedFile->GetNumberOfNames() > 0;
    const std::pair<QLineEdit*, QPushButton*> pairs[] = {
        {ui_->NameField, ui_->NamePick}, {ui_->SireNameField, ui_->SirePick}, {ui_->DamNameField, ui_->DamPick}};
    // A button keeps its state while it takes the focus from its field: the
    // field's exit opens the browser.
    for (const auto& [field, button] : pairs) {
        // When NamePick takes the focus, for instance, SirePick and DamPick are disabled but
        // NamePick is left alone.
        if (now != button)
            button->setEnabled(names && now == field);
    }
}
