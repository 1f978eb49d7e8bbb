/*
 * Runs the descendant list for one subject after another, building each report from the OK button
 * while the dialog is still open. RunForSubject keeps the subject and the file name for
 * OKBtnClick, which passes the choices to BuildDescendantList; that reports back through Counted
 * and GoOn, where the counts are shown and a Cancel or a refusal is picked up. Only a completed
 * build accepts the dialog, which lets the viewer follow. The restriction boxes live from
 * activation until the dialog is hidden.
 */
#include "app/reports/report_descendant_list_dlg.h"

#include "app/common/form_clicks.h"
#include "app/common/form_fields.h"
#include "app/common/message_boxes.h"
#include "app/common/radio_group.h"
#include "app/report_viewer/temporary_report.h"
#include "app/reports/report_file_writer.h"
#include "app/reports/subject_report_loop.h"
#include "app/settings/program_settings.h"
#include "model/breed_file.h"
#include "reports/qt_text.h"
#include "ui_report_descendant_list_dlg.h"

#include <QFile>
#include <QHideEvent>
#include <QLocale>

#include <optional>

namespace {

constexpr char kDescendantSection[] = "Descendant";
constexpr int kDescendantCaptionLength = 65;
constexpr int kDescendantTitleColumns = 4;
constexpr int kDescendantClearanceColumns = 2;
constexpr int kBoxSpacing = 110;

// Gives one line for each animal; the caller asks for it only when there are some.
QString LoopMessage(const std::vector<std::string>& animals)
{
    QStringList lines;
    for (const std::string& animal : animals)
        lines << FromCp1252(animal) + QStringLiteral(" is recorded among its own descendants: the list follows its "
                                                     "descendants only the first time round.");
    return lines.join('\n');
}

QString LongListingQuestion(int64_t lines)
{
    return QStringLiteral("The descendant list has reached ") + QLocale::system().toString(qlonglong{lines}) +
           QStringLiteral(" lines and may run on for a long time: an animal reached through several lines of "
                          "descent is listed, with all its descendants, once for each of them.\n"
                          "For a shorter list, tick \"Expand descendants only when first listed\" or set a "
                          "\"Maximum number of generations:\".\n\nGo on with this list?");
}

} // namespace

TReportDescendantListDlg::TReportDescendantListDlg(ProgramSettings& options, QWidget* owner)
    : ReportOptionsDialog(options, kDescendantSection, "Descendant List", owner),
      ui_(std::make_unique<Ui::ReportDescendantListDlg>())
{
    ui_->setupUi(this);
    AddRangeToHint(ui_->MaximumGenerations);
    // Handing over the input and status panels is what makes ShowInputs swap them during a build.
    ConnectReportControls(
        {ui_->ReportType, ui_->SelBtn, ui_->SettingsBtn, ui_->OKBtn, ui_->InputPanel, ui_->StatusPanel, ui_->HelpBtn});
    ConnectHelpButton(ui_->HelpBtn);
    connect(ui_->OKBtn, &QPushButton::clicked, this, Guard([this] { OKBtnClick(); }));
    // Goes to the base's reject(), which during a build only records the request and otherwise
    // closes the dialog.
    connect(ui_->CancelBtn, &QPushButton::clicked, this, &TReportDescendantListDlg::reject);
}

TReportDescendantListDlg::~TReportDescendantListDlg() = default;

void TReportDescendantListDlg::ShowDescendants()
{
    RunSubjectReports(this, Options(), QStringLiteral("Descendant List"),
                      [this](const AnimalNameResults& subject) { return RunForSubject(subject); });
}

bool TReportDescendantListDlg::RunForSubject(const AnimalNameResults& subject)
{
    setWindowTitle(SubjectCaption("Descendants of ", subject, kDescendantCaptionLength));
    // Borrowed for this run only; the guard clears it on every way out, exceptions included, so
    // that no pointer to a finished subject stays behind.
    subject_ = &subject;
    const auto forget = qScopeGuard([this] { subject_ = nullptr; });
    bool built = false;
    // The caption is passed as a function because OKBtnClick replaces the window title with the
    // one the finished list gives.
    ViewTemporaryReport(
        this, Options(), [this] { return windowTitle(); },
        [&](const QString& fileName) {
            reportFile_ = fileName;
            built = exec() == QDialog::Accepted;
            // Also covers a Cancel that came too late for the build to notice: the report was then
            // written in full, and this is where its file goes.
            if (!built)
                QFile::remove(fileName);
        });
    return built;
}

void TReportDescendantListDlg::OKBtnClick()
{
    // Read once before the build starts, so events handled during the build cannot change the
    // choices under it.
    const DescendantListOptions chosen = ChosenOptions();
    // Clears the figures of an earlier attempt, such as one the user declined to go on with.
    ShowCounts(0, 0, 0);
    // Stays empty if BuildDescendantList throws before it gives a result, hence the test before it
    // is read after a failed build.
    std::optional<DescendantListOutcome> outcome;
    if (!BuildWhileOpen(reportFile_, [&](ReportTarget& target) {
            outcome = BuildDescendantList(*CurrentBreedFile, *subject_, chosen, target, this);
            if (outcome->cancelled)
                return BuildEnd::Cancelled;
            return outcome->stopped ? BuildEnd::Declined : BuildEnd::Completed;
        })) {
        // After a refusal the dialog is still open with its inputs shown again, so the focus goes
        // to the first remedy the question named.
        if (outcome && outcome->stopped)
            ui_->FirstTimeOnly->setFocus();
        return;
    }
    setWindowTitle(FromCp1252(outcome->caption));
    if (!outcome->loopAnimals.empty())
        ShowMessage(this, {.kind = MessageKind::Information, .text = LoopMessage(outcome->loopAnimals)});
    // By now the build is over and the inputs are back; this ends the exec() in RunForSubject with
    // Accepted.
    accept();
}

bool TReportDescendantListDlg::Counted(int32_t total, int32_t different, int64_t lines)
{
    // Kept on every call, not only when the display is due, so that GoOn can show the latest
    // counts with its question.
    counts_ = {total, different};
    if (pump_.Due()) {
        ShowCounts(total, different, lines);
        // Handling events here is what lets a click on Cancel reach reject() during the build; the
        // return value below then passes it on.
        pump_.Pump();
    }
    return !CancelRequested();
}

// Anything but Yes counts as a refusal, which OKBtnClick sees as `stopped` and turns into
// BuildEnd::Declined.
bool TReportDescendantListDlg::GoOn(int64_t lines)
{
    ShowCounts(counts_.first, counts_.second, lines);
    return ShowMessage(this, {.kind = MessageKind::Confirmation,
                              .text = LongListingQuestion(lines),
                              .buttons = QDialogButtonBox::Yes | QDialogButtonBox::No}) == QDialogButtonBox::Yes;
}

void TReportDescendantListDlg::ShowCounts(int32_t total, int32_t different, int64_t lines)
{
    ui_->TotalLabel->setText(QString::number(total) + QStringLiteral(" descendants"));
    ui_->DifferentLabel->setText(QString::number(different) + QStringLiteral(" different descendants"));
    ui_->LinesLabel->setText(QString::number(lines) + QStringLiteral(" lines written"));
}

DescendantListOptions TReportDescendantListDlg::ChosenOptions() const
{
    DescendantListOptions chosen{.maximumGenerations = ui_->MaximumGenerations->value(),
                                 .sex = RadioGroupIndex(*ui_->IncludeSex),
                                 .otherParent = ui_->IncludeOtherParent->isChecked(),
                                 .includeForeign = ui_->IncludeForeign->isChecked(),
                                 .firstTimeOnly = ui_->FirstTimeOnly->isChecked(),
                                 .selectedData = SelectedData(),
                                 .animalMask = AnimalMask(),
                                 .askAtLines = askAtLines_,
                                 .askAgainEvery = askAgainEvery_};
    // The titles and clearances come from the boxes built for the open data set, so they are read
    // apart from the form's fixed fields.
    const TitleRestriction ticked = boxes_.Ticked(chosen.includeForeign);
    chosen.titles = ticked.titles;
    chosen.clearances = ticked.clearances;
    return chosen;
}

void TReportDescendantListDlg::SetLongListingQuestion(int64_t askAtLines, int64_t askAgainEvery)
{
    askAtLines_ = askAtLines;
    askAgainEvery_ = askAgainEvery;
}

// The base goes first: it loads the settings into the form through LoadSettings. The restriction
// boxes are made anew at each activation, to match hideEvent, which frees them.
void TReportDescendantListDlg::FormActivate()
{
    ReportOptionsDialog::FormActivate();
    ShowInputs(true);
    BuildRestrictionBoxes();
}

void TReportDescendantListDlg::hideEvent(QHideEvent* event)
{
    ReportOptionsDialog::hideEvent(event);
    // A spontaneous hide comes from the window system, as when the window is minimized; the dialog
    // is still in use then and its boxes must keep their ticks.
    if (event->spontaneous())
        return;
    boxes_.Free();
}

void TReportDescendantListDlg::BuildRestrictionBoxes()
{
    const auto hint = [](const QString& subject) { return QStringLiteral("Restrict descendants to have ") + subject; };
    // Both groups share one container and come out equally wide: four title columns of 110 make
    // 440, and so do two clearance columns of 220.
    boxes_.Build(*CurrentBreedFile, {ui_->TitleBoxes, kDescendantTitleColumns, kBoxSpacing, hint},
                 {ui_->TitleBoxes, kDescendantClearanceColumns, 2 * kBoxSpacing, hint});
}

void TReportDescendantListDlg::LoadSettings()
{
    ui_->MaximumGenerations->setValue(Options().Int(kDescendantSection, "Generations"));
    SetRadioGroupIndex(*ui_->IncludeSex, Options().Int(kDescendantSection, "Sex"));
    ui_->IncludeOtherParent->setChecked(Options().Bool(kDescendantSection, "Other Parent"));
    ui_->IncludeForeign->setChecked(Options().Bool(kDescendantSection, "Foreign"));
    ui_->FirstTimeOnly->setChecked(Options().Bool(kDescendantSection, "First Only"));
}

// The keys must stay the same as in LoadSettings. The ticks of the restriction boxes are not
// written here.
void TReportDescendantListDlg::SaveSettings()
{
    Options().SetInt(kDescendantSection, "Generations", ui_->MaximumGenerations->value());
    Options().SetInt(kDescendantSection, "Sex", RadioGroupIndex(*ui_->IncludeSex));
    Options().SetBool(kDescendantSection, "Other Parent", ui_->IncludeOtherParent->isChecked());
    Options().SetBool(kDescendantSection, "Foreign", ui_->IncludeForeign->isChecked());
    Options().SetBool(kDescendantSection, "First Only", ui_->FirstTimeOnly->isChecked());
}
