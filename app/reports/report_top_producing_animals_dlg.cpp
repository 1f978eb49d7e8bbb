/*
 * Asks which sires or dams qualify as top producers and builds their list into a report file while
 * the dialog stays open. ShowTopProducers sets the sex and the file name, and OKBtnClick gathers
 * the choices and passes the dialog itself to the builder as its progress listener. The builder
 * calls back through Advanced and Stored, which share one event pump. The title and clearance
 * boxes exist only while the dialog is shown: FormActivate builds them and hideEvent frees them.
 */
#include "app/reports/report_top_producing_animals_dlg.h"

#include "app/common/form_clicks.h"
#include "app/common/form_fields.h"
#include "app/common/meter_percent.h"
#include "app/report_viewer/temporary_report.h"
#include "app/settings/program_settings.h"
#include "model/breed_file.h"
#include "model/common_routines.h"
#include "model/dog.h"
#include "reports/qt_text.h"
#include "ui_report_top_producing_animals_dlg.h"

#include <QCheckBox>
#include <QFile>
#include <QHideEvent>

namespace {

constexpr char kTopProducingSection[] = "Top Producing";
constexpr int kTopProducingCaptionLength = 114;
constexpr int kTopProducingTitleColumns = 4;
constexpr int kTopProducingTitleSpacing = 110;
constexpr int kTopProducingClearanceColumns = 2;
constexpr int kTopProducingClearanceSpacing = 220;

} // namespace

TReportTopProducingAnimalsDlg::TReportTopProducingAnimalsDlg(ProgramSettings& options, QWidget* owner)
    : ReportOptionsDialog(options, kTopProducingSection, "Top Producing List", owner, true),
      ui_(std::make_unique<Ui::ReportTopProducingAnimalsDlg>())
{
    ui_->setupUi(this);
    AddRangeToHint(ui_->MinimumChildren);
    ConnectReportControls(
        {ui_->ReportType, ui_->SelBtn, ui_->SettingsBtn, ui_->OKBtn, ui_->InputPanel, ui_->StatusPanel, ui_->HelpBtn});
    ConnectHelpButton(ui_->HelpBtn);
    connect(ui_->OKBtn, &QPushButton::clicked, this, Guard([this] { OKBtnClick(); }));
    connect(ui_->CancelBtn, &QPushButton::clicked, this, &TReportTopProducingAnimalsDlg::reject);
}

TReportTopProducingAnimalsDlg::~TReportTopProducingAnimalsDlg() = default;

// Sets sex_ before the dialog opens, since ChosenOptions later copies it into the options.
void TReportTopProducingAnimalsDlg::ShowTopProducers(int kind)
{
    QString which;
    if (kind == 0) {
        sex_ = SexLetters[MaleLetter];
        which = QStringLiteral("Sires");
    } else if (kind == 1) {
        sex_ = SexLetters[FemaleLetter];
        which = QStringLiteral("Dams");
    } else {
        return;
    }
    // The name part is cut to 114 characters before the kind is added, so "Sires" always survives:
    // 114 + 1 + 5 gives at most 120.
    setWindowTitle((QStringLiteral("Top Producing ") + FromCp1252(CurrentBreedFile->GetBreedFullName()))
                       .left(kTopProducingCaptionLength) +
                   u' ' + which);
    ViewTemporaryReport(this, Options(), windowTitle(), [this](const QString& fileName) {
        reportFile_ = fileName;
        if (exec() != QDialog::Accepted)
            QFile::remove(fileName);
    });
}

void TReportTopProducingAnimalsDlg::OKBtnClick()
{
    // Taken once before the build, because the pump lets window events in while it runs.
    const TopProducerOptions chosen = ChosenOptions();
    ui_->StoreName->clear();
    ui_->Progress_Monitor->setValue(0);
    // A false from the builder becomes Cancelled, and the dialog is accepted only when
    // BuildWhileOpen returns true.
    if (BuildWhileOpen(reportFile_, [&](ReportTarget& target) {
            return BuildTopProducingList(*CurrentBreedFile, chosen, target, this) ? BuildEnd::Completed
                                                                                  : BuildEnd::Cancelled;
        }))
        accept();
}

// Tells the builder whether to go on. The cancel request is checked on every call, even when the
// pump is not due and the meter stays as it was.
bool TReportTopProducingAnimalsDlg::Advanced(int64_t position, int64_t total)
{
    if (pump_.Due()) {
        ui_->Progress_Monitor->setValue(MeterPercent(position, total));
        pump_.Pump();
    }
    return !CancelRequested();
}

void TReportTopProducingAnimalsDlg::Stored(TDog& producer)
{
    // Names that arrive between two due times are passed over, so the label shows a sample of the
    // stored animals. There is no result to return here, so a Cancel clicked during this pump
    // takes effect at the next Advanced.
    if (!pump_.Due())
        return;
    ui_->StoreName->setText(QStringLiteral("Store:  ") + FromCp1252(producer.GetNameAndTitle()));
    pump_.Pump();
}

// Reads the boxes as they stand, so it has to be called before the dialog hides; after that the
// boxes are gone and the restriction holds no titles or clearances.
TopProducerOptions TReportTopProducingAnimalsDlg::ChosenOptions() const
{
    return {.sex = sex_,
            .minimumChildren = ui_->MinimumChildren->value(),
            .restriction = boxes_.Ticked(ui_->IncludeForeign->isChecked()),
            .includeOffspring = ui_->IncludeOffspring->isChecked(),
            .selectedData = SelectedData(),
            .animalMask = AnimalMask(),
            .parentMask = ParentMask()};
}

void TReportTopProducingAnimalsDlg::FormActivate()
{
    ReportOptionsDialog::FormActivate();
    ShowInputs(true);
    const auto hint = [](const QString& prefix, const QString& suffix) {
        return [prefix, suffix](const QString& name) { return prefix + name + suffix; };
    };
    // Both groups use the same container, which puts the clearances below the titles. Four columns
    // of 110 and two of 220 both span 440 pixels, so the groups line up; the fifth title starts
    // the second row.
    boxes_.Build(*CurrentBreedFile,
                 {ui_->TitleBoxes, kTopProducingTitleColumns, kTopProducingTitleSpacing,
                  hint(QStringLiteral("Include "), QStringLiteral(" in count"))},
                 {ui_->TitleBoxes, kTopProducingClearanceColumns, kTopProducingClearanceSpacing,
                  hint(QStringLiteral("Include has "), QStringLiteral(" data in count"))});
    // Connected after Build, since the handler is attached only to boxes that already exist. The
    // direct call that follows sets the OK button for the new, still unticked boxes.
    boxes_.OnClick(Guard([this] { SelectionChanged(); }));
    SelectionChanged();
    if (!boxes_.TitleBoxes().isEmpty())
        boxes_.TitleBoxes().front()->setFocus();
    else if (!boxes_.ClearanceBoxes().isEmpty())
        boxes_.ClearanceBoxes().front()->setFocus();
}

void TReportTopProducingAnimalsDlg::hideEvent(QHideEvent* event)
{
    ReportOptionsDialog::hideEvent(event);
    // A spontaneous hide comes from the window system, as when the window is minimised, and no
    // activation need follow it, so the boxes and their ticks are kept.
    if (!event->spontaneous())
        boxes_.Free();
}

void TReportTopProducingAnimalsDlg::SelectionChanged()
{
    // False is passed whatever the foreign box shows, so that box has no part in enabling OK.
    ui_->OKBtn->setEnabled(boxes_.Ticked(false).Ticked() > 0);
}

// Uses the same section and keys as SaveSettings; a key changed in one has to change in the other,
// or the choice is not restored.
void TReportTopProducingAnimalsDlg::LoadSettings()
{
    ui_->MinimumChildren->setValue(Options().Int(kTopProducingSection, "Child Count"));
    ui_->IncludeOffspring->setChecked(Options().Bool(kTopProducingSection, "Offspring"));
    ui_->IncludeForeign->setChecked(Options().Bool(kTopProducingSection, "Foreign"));
}

void TReportTopProducingAnimalsDlg::SaveSettings()
{
    Options().SetInt(kTopProducingSection, "Child Count", ui_->MinimumChildren->value());
    Options().SetBool(kTopProducingSection, "Offspring", ui_->IncludeOffspring->isChecked());
    Options().SetBool(kTopProducingSection, "Foreign", ui_->IncludeForeign->isChecked());
}
