/*
 * Runs a deletion in two stages: the field exits fill and check the animals held in replacement_,
 * and Confirm acts on that state, not on the typed text alone. Run() makes replacement_ before
 * exec() and frees it afterwards, so the handlers that use it rely on a run being in progress.
 * Each verdict on a replacement, from a field exit, a changed animal or a preset pair, passes
 * through AnswerReplacementCheck, which warns, opens the conflict table or fills in the accepted
 * name. ResetDeleteForm starts each round, empty or on the preset pair.
 */
#include "app/delete_animal/delete_animal_data_dlg.h"

#include "app/common/form_clicks.h"
#include "app/common/form_defaults.h"
#include "app/common/form_fields.h"
#include "app/common/message_boxes.h"
#include "app/common/restore_objects.h"
#include "app/delete_animal/delete_animal_errors_dlg.h"
#include "app/record_editor/name_field_browse.h"
#include "app/record_editor/name_field_layout.h"
#include "model/breed_file.h"
#include "model/breed_record.h"
#include "model/dog.h"
#include "reports/qt_text.h"
#include "ui_delete_animal_data_dlg.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTimer>

TDeleteAnimalDataDlg::TDeleteAnimalDataDlg(ProgramSettings& options, QWidget* owner)
    : FormDialog(owner), ui_(std::make_unique<Ui::DeleteAnimalDataDlg>()), options_(options)
{
    ui_->setupUi(this);
    LayoutNameField(ui_->NameField, kRecordNameLength, ui_->NamePick, nullptr);
    LayoutNameField(ui_->ReplaceField, kRecordNameLength, ui_->ReplacePick, nullptr);
    ConnectLabelsAndFields(this);
    ConnectHandlers();
}

TDeleteAnimalDataDlg::~TDeleteAnimalDataDlg() = default;

void TDeleteAnimalDataDlg::ConnectHandlers()
{
    WatchNameField(Exits(), options_, ui_->NameField, ui_->NamePick,
                   [this](QWidget* next) { return NameFieldExit(next); });
    WatchNameField(Exits(), options_, ui_->ReplaceField, ui_->ReplacePick,
                   [this](QWidget* next) { return ReplaceFieldExit(next); });
    // A browse button is usable only while its field has the focus.
    connect(qApp, &QApplication::focusChanged, this, Guard([this](QWidget*, QWidget* now) {
                // The signal covers the whole application and can arrive while no run is in
                // progress or for another window; the buttons then keep their state.
                if (replacement_ == nullptr || now == nullptr || now->window() != this)
                    return;
                const bool names = CurrentBreedFile->GetNumberOfNames() > 0;
                for (const auto& [field, pick] :
                     {std::pair{ui_->NameField, ui_->NamePick}, std::pair{ui_->ReplaceField, ui_->ReplacePick}}) {
                    // Pressing a browse button moves the focus onto it, and disabling it at that
                    // moment would lose the click. With the focus going from NameField to
                    // NamePick, NamePick stays enabled and ReplacePick is disabled.
                    if (now != pick)
                        pick->setEnabled(now == field && names);
                }
            }));
    connect(ui_->ReplaceField, &QLineEdit::textChanged, this,
            Guard([this](const QString& text) { ui_->AddAliasCheck->setEnabled(!text.isEmpty()); }));
    connect(ui_->Confirm, &QPushButton::clicked, this, Guard([this] { ConfirmClick(); }));
    connect(ui_->ExitBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->ClearBtn, &QPushButton::clicked, this, Guard([this] { ResetDeleteForm(); }));
    ConnectHelpButton(ui_->HelpBtn);
}

void TDeleteAnimalDataDlg::DeleteAnimal()
{
    // An earlier run of this object may have left a pair set.
    preset_ = false;
    Run();
}

void TDeleteAnimalDataDlg::DeleteAndReplace(int32_t deleteID, int32_t replacementID)
{
    // One probe serves both lookups, as only their success counts; preset_ is set only once both
    // animals are found.
    TDog probe(*CurrentBreedFile);
    if (!probe.RecallData(deleteID) || !probe.RecallData(replacementID)) {
        Warn("Animal in not data set.", 1112);
        return;
    }
    preset_ = true;
    presetAnimal_ = deleteID;
    presetReplacement_ = replacementID;
    Run();
}

void TDeleteAnimalDataDlg::Run()
{
    setWindowTitle(QStringLiteral("Delete Animals from ") + FromCp1252(CurrentBreedFile->GetBreedFullName()) +
                   QStringLiteral(" data set"));
    // The two animals live for one run of the dialog, also one that fails.
    const auto freeAnimals = qScopeGuard([this] { replacement_.reset(); });
    // Made before exec(), because FormActivate leads to ResetDeleteForm, which dereferences it.
    replacement_ = std::make_unique<AnimalReplacement>(*CurrentBreedFile);
    exec();
}

void TDeleteAnimalDataDlg::FormActivate()
{
    ApplyFormDefaults(this);
    ApplyEnterKeyOption(options_, ui_->ExitBtn);
    // A preset pair may bring up the conflict table: once this window stands.
    if (preset_) {
        QTimer::singleShot(0, this, Guard([this] { ResetDeleteForm(); }));
    } else {
        ResetDeleteForm();
    }
}

// Also the handler of Clear, so on a preset run Clear puts the pair back and checks it again
// instead of leaving the form empty.
void TDeleteAnimalDataDlg::ResetDeleteForm()
{
    replacement_->ClearAnimal();
    replacement_->ClearReplacement();
    ui_->AddAliasCheck->setChecked(false);
    ui_->AddAliasCheck->setToolTip(QString());
    ui_->NameField->clear();
    ui_->ReplaceField->clear();
    QWidget* focus = ui_->NameField;
    if (preset_) {
        if (replacement_->LoadAnimal(presetAnimal_)) {
            // The name must be in its field before the check, because ShowAcceptedReplacement
            // builds the alias hint from that field's text.
            ui_->NameField->setText(FromCp1252(replacement_->Animal().GetName()));
            const bool accepted = AnswerReplacementCheck(replacement_->CheckReplacement(presetReplacement_));
            // Runs after a refusal too; the focus then goes to this field for another choice.
            ui_->ReplaceField->setText(FromCp1252(replacement_->Replacement().GetName()));
            focus = accepted ? static_cast<QWidget*>(ui_->Confirm) : ui_->ReplaceField;
        }
    }
    focus->setFocus(Qt::OtherFocusReason);
    SetConfirmHint();
}

ExitVerdict TDeleteAnimalDataDlg::NameFieldExit(QWidget* next)
{
    // Cleared before the early returns, so that no earlier animal stays behind a name that was not
    // looked up.
    replacement_->ClearAnimal();
    if (IsQuietControl(next))
        return ExitVerdict::Accepted;
    const std::string typed = TrimmedText(ui_->NameField);
    // The animal is required, so an empty name refuses the exit; ReplaceFieldExit accepts one
    // because the replacement is optional.
    if (typed.empty())
        return ExitVerdict::Refused;
    const bool found = replacement_->FindAnimal(typed);
    if (!found)
        Warn("Animal in not data set.", 1112);
    if (found)
        ui_->NameField->setText(FromCp1252(replacement_->Animal().GetName()));
    SetConfirmHint();
    if (!found)
        return ExitVerdict::Refused;
    // A replacement checked against another animal is checked again, unless
    // the user is on the way to its field, whose exit checks it.
    if (!ui_->ReplaceField->text().isEmpty() && next != ui_->ReplaceField &&
        replacement_->CheckedAgainst() != replacement_->Animal().GetPermID() &&
        !AnswerReplacementCheck(replacement_->CheckReplacement(TrimmedText(ui_->ReplaceField)))) {
        // The animal itself was found, so its exit is still accepted; only the focus moves, to the
        // replacement that was refused.
        ui_->ReplaceField->setFocus(Qt::OtherFocusReason);
    }
    return ExitVerdict::Accepted;
}

ExitVerdict TDeleteAnimalDataDlg::ReplaceFieldExit(QWidget* next)
{
    // Dropped first: whatever was accepted before has to pass the check again, even when the text
    // is unchanged.
    replacement_->ClearReplacement();
    if (IsQuietControl(next))
        return ExitVerdict::Accepted;
    const std::string typed = TrimmedText(ui_->ReplaceField);
    if (typed.empty()) {
        SetConfirmHint();
        return ExitVerdict::Accepted;
    }
    return AnswerReplacementCheck(replacement_->CheckReplacement(typed)) ? ExitVerdict::Accepted : ExitVerdict::Refused;
}

// Conflicts that are ignored and Accepted end in the same acceptance; the other verdicts return
// false after their warning and leave the fields as they are.
bool TDeleteAnimalDataDlg::AnswerReplacementCheck(ReplacementCheck verdict)
{
    switch (verdict) {
    case ReplacementCheck::NotInDataSet:
        Warn("Animal in not data set.", 1112);
        return false;
    case ReplacementCheck::Itself:
        Warn("Can't replace Animal with itself.", 1113);
        return false;
    case ReplacementCheck::Descendant:
        Warn("Can't replace Animal with it's offspring.", 1146);
        return false;
    case ReplacementCheck::Ancestor:
        Warn("Can't replace Animal with it's parent.", 1145);
        return false;
    case ReplacementCheck::Conflicts: {
        TDeleteAnimalErrorsDlg table(this);
        // Acceptance needs both steps in this order: the user ignores the conflicts in the table,
        // and only then is AcceptReplacement called.
        if (!table.ShowConflicts(replacement_->Animal(), replacement_->Replacement(), replacement_->Mask()) ||
            !replacement_->AcceptReplacement()) {
            return false;
        }
        break;
    }
    case ReplacementCheck::Accepted:
        break;
    }
    ShowAcceptedReplacement();
    return true;
}

void TDeleteAnimalDataDlg::ShowAcceptedReplacement()
{
    const QString name = FromCp1252(replacement_->Replacement().GetName());
    ui_->ReplaceField->setText(name);
    ui_->AddAliasCheck->setToolTip(QStringLiteral("Check to add ") + ui_->NameField->text() +
                                   QStringLiteral("\n as an alias for ") + name);
    // Set here as well as in the textChanged handler, because setText with the text already shown
    // emits no signal.
    ui_->AddAliasCheck->setEnabled(!name.isEmpty());
    SetConfirmHint();
}

void TDeleteAnimalDataDlg::ConfirmClick()
{
    if (!Exits().CompleteFocusedField(ui_->Confirm))
        return;
    // A replacement the user typed but that was refused is never used: the
    // animal is not deleted without it either.
    if (replacement_->HasAnimal() && !ui_->ReplaceField->text().isEmpty() && !replacement_->HasReplacement()) {
        // With Rex held and Max refused, the field still reads Max but HasReplacement() is false,
        // so the click ends here.
        ui_->ReplaceField->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The cursor object lives inside the guarded body, so it is destroyed, also by an exception,
    // before an error box is shown.
    RunGuarded(this, [this] {
        // A popular sire's offspring take a while to relink.
        TmtCursorRestore cursor;
        QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
        replacement_->DeleteAnimal(ui_->AddAliasCheck->isChecked());
    });
    // The data maintenance's pair is done with after one deletion.
    if (preset_) {
        ui_->ExitBtn->click();
        return;
    }
    ResetDeleteForm();
}

// The replacement is mentioned only beside a name to delete. With Rex and Max the hint reads
// "Confirm the deletion of", "Rex", "and replacement with", "Max", one per line.
void TDeleteAnimalDataDlg::SetConfirmHint()
{
    QString hint = QStringLiteral("Confirm the deletion");
    if (!ui_->NameField->text().isEmpty()) {
        hint += QStringLiteral(" of\n") + ui_->NameField->text();
        if (!ui_->ReplaceField->text().isEmpty()) {
            hint += QStringLiteral("\nand replacement with\n") + ui_->ReplaceField->text();
        }
    }
    ui_->Confirm->setToolTip(hint);
}

// A null control is not quiet, so the field's check runs.
bool TDeleteAnimalDataDlg::IsQuietControl(const QWidget* control) const
{
    return control == ui_->ExitBtn || control == ui_->ClearBtn || control == ui_->HelpBtn;
}

void TDeleteAnimalDataDlg::Warn(const char* text, int helpContext)
{
    ShowMessage(this, {.kind = MessageKind::Warning,
                       .text = QString::fromLatin1(text),
                       .buttons = QDialogButtonBox::Ok | QDialogButtonBox::Help,
                       .helpContext = helpContext});
}
