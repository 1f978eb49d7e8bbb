/*
 * Collects the options of a line-breeding list and makes the list for one subject after another.
 * ShowLineBreeding gives the subject loop RunForSubject, which asks for the options and then has
 * BuildLineBreedingList pass them to the report core with a progress meter. The widgets are the
 * dialog's only store of the options; LoadSettings and SaveSettings carry them from and to the
 * settings section. CheckCoiGenerations is reached both on leaving the field and on a mouse click
 * in it, and rememberedCoiGenerations_ keeps it from repeating its warning.
 */
#include "app/reports/line_breeding_dlg.h"

#include "app/common/form_clicks.h"
#include "app/common/form_fields.h"
#include "app/common/message_boxes.h"
#include "app/common/radio_group.h"
#include "app/reports/progress_meter_steps.h"
#include "app/reports/subject_report_loop.h"
#include "app/settings/program_settings.h"
#include "model/breed_file.h"
#include "reports/qt_text.h"
#include "ui_line_breeding_dlg.h"

#include <QMouseEvent>

namespace {

constexpr char kSection[] = "Line Breeding";
constexpr int kCaptionLength = 67;
constexpr int kSlowCoiGenerations = 20;
constexpr int kMostCoiGenerations = 30;
constexpr int kSlowCoiHelp = 1139;

} // namespace

TLineBreedingDlg::TLineBreedingDlg(ProgramSettings& options, QWidget* owner)
    : ReportOptionsDialog(options, kSection, "Line Breeding", owner), ui_(std::make_unique<Ui::LineBreedingDlg>())
{
    ui_->setupUi(this);
    ui_->LineBredGenerations->setMaximum(kMostLineBreedingGenerations);
    ui_->COIGenerations->setMaximum(kMostCoiGenerations);
    // The casts give the braced list a single element type, which could not be deduced from
    // different widget classes.
    for (QWidget* field : {static_cast<QWidget*>(ui_->LineBredGenerations), static_cast<QWidget*>(ui_->MinimumPercent),
                           static_cast<QWidget*>(ui_->COIGenerations)}) {
        // Done after the maxima are set, because the range is read from the field.
        AddRangeToLabel(field);
    }
    ConnectReportControls({ui_->ReportType, ui_->SelBtn, ui_->SettingsBtn, ui_->OKBtn});
    ConnectHelpButton(ui_->HelpBtn);
    // The exit is accepted whatever the value, since the check only warns.
    Exits().Watch(ui_->COIGenerations, [this](QWidget*) {
        CheckCoiGenerations();
        return ExitVerdict::Accepted;
    });
    // A click on the spinner changes the value without leaving the field.
    ui_->COIGenerations->installEventFilter(this);
    Exits().AddQuietControl(ui_->CancelBtn);
    connect(ui_->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TLineBreedingDlg::~TLineBreedingDlg() = default;

void TLineBreedingDlg::ShowLineBreeding()
{
    RunSubjectReports(this, Options(), QStringLiteral("Line Breeding List"),
                      [this](const AnimalNameResults& subject) { return RunForSubject(subject); });
}

bool TLineBreedingDlg::RunForSubject(const AnimalNameResults& subject)
{
    return AskThenShow(SubjectCaption("Line Breeding of ", subject, kCaptionLength),
                       [&](ReportTarget& target) { return BuildLineBreedingList(subject, target); });
}

bool TLineBreedingDlg::BuildLineBreedingList(const AnimalNameResults& subject, ReportTarget& target)
{
    TProgressMeter meter(this);
    // Built on the meter and declared after it, so it is destroyed first.
    ProgressMeterSteps progress(meter);
    // The leading :: picks the report core's function; without it the name would mean this member,
    // which hides it.
    const LineBreedingOutcome outcome =
        ::BuildLineBreedingList(*CurrentBreedFile, subject, ChosenOptions(), target, &progress);
    // Set before the status is looked at, so the window takes the caption even when no report is
    // shown.
    setWindowTitle(FromCp1252(outcome.caption));
    // Only a failure is explained to the user; any other status but Ok returns false without a
    // message. The meter is hidden first because it would otherwise stay up beside the message
    // until this method ends.
    if (outcome.status == InbreedingStatus::Failed) {
        meter.hide();
        ShowMessage(this, {.kind = MessageKind::Error,
                           .text = QStringLiteral("The Inbreeding Coefficient could not be calculated: the data set "
                                                  "could not be read, or there was not enough memory.\n"
                                                  "No report was made.")});
    }
    return outcome.status == InbreedingStatus::Ok;
}

// Reads the widgets at the moment of the call, so the options are those on the screen whether or
// not they have been saved.
LineBreedingOptions TLineBreedingDlg::ChosenOptions() const
{
    return {.generations = ui_->LineBredGenerations->value(),
            .coiGenerations = ui_->COIGenerations->value(),
            .minimumPercent = ui_->MinimumPercent->value(),
            .sortType = RadioGroupIndex(*ui_->SortType),
            .selectedData = SelectedData(),
            .animalMask = AnimalMask(),
            .fullCoiReport = ui_->FullCOIReport->isChecked()};
}

void TLineBreedingDlg::FormActivate()
{
    ReportOptionsDialog::FormActivate();
    // Starting from the field's present value means that a setting already at 20 or more raises no
    // warning until it has been lowered and raised again.
    rememberedCoiGenerations_ = ui_->COIGenerations->value();
    ui_->LineBredGenerations->setFocus(Qt::OtherFocusReason);
}

void TLineBreedingDlg::LoadSettings()
{
    ui_->MinimumPercent->setValue(Options().Int(kSection, "Percent"));
    SetRadioGroupIndex(*ui_->SortType, Options().Int(kSection, "SortType"));
    ui_->LineBredGenerations->setValue(Options().Int(kSection, "LineBred Generations"));
    // The field holds the value within its range, so a stored 40 appears as 30 and is saved as 30
    // the next time.
    ui_->COIGenerations->setValue(Options().Int(kSection, "COI Generations"));
    ui_->FullCOIReport->setChecked(Options().Bool(kSection, "Full COI Report"));
}

void TLineBreedingDlg::SaveSettings()
{
    Options().SetInt(kSection, "Percent", ui_->MinimumPercent->value());
    Options().SetInt(kSection, "SortType", RadioGroupIndex(*ui_->SortType));
    Options().SetInt(kSection, "LineBred Generations", ui_->LineBredGenerations->value());
    Options().SetInt(kSection, "COI Generations", ui_->COIGenerations->value());
    Options().SetBool(kSection, "Full COI Report", ui_->FullCOIReport->isChecked());
}

bool TLineBreedingDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Queued, so that the spinner has dealt with the click and changed its value before the check
    // reads it, and no message box opens in the middle of its mouse handling. The event itself is
    // passed on.
    if (watched == ui_->COIGenerations && event->type() == QEvent::MouseButtonRelease)
        QMetaObject::invokeMethod(this, Guard([this] { CheckCoiGenerations(); }), Qt::QueuedConnection);
    return ReportOptionsDialog::eventFilter(watched, event);
}

void TLineBreedingDlg::CheckCoiGenerations()
{
    const int generations = ui_->COIGenerations->value();
    // Warns only on crossing the limit: 19 to 20 warns and 20 to 21 does not, but after going down
    // to 18 a return to 20 warns again.
    if (generations >= kSlowCoiGenerations && rememberedCoiGenerations_ < kSlowCoiGenerations) {
        ShowMessage(this, {.kind = MessageKind::Warning,
                           .text = QStringLiteral("The time required to calculate the Inbreeding Coefficient\n"
                                                  "more than doubles for each additional generation\n"
                                                  "used in the calculation."),
                           .buttons = QDialogButtonBox::Ok | QDialogButtonBox::Help,
                           .helpContext = kSlowCoiHelp});
    }
    rememberedCoiGenerations_ = generations;
}
