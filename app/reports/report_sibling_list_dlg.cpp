/*
 * Asks for the options of a sibling list and writes the report once the dialog has closed, for one
 * subject after another. RunForSubject leaves the asking and viewing to AskThenShow and supplies
 * the callback that calls WriteSiblingReport.
 */
#include "app/reports/report_sibling_list_dlg.h"

#include "app/common/event_pump.h"
#include "app/common/form_clicks.h"
#include "app/reports/subject_report_loop.h"
#include "model/breed_file.h"
#include "reports/qt_text.h"
#include "reports/sibling_list.h"
#include "ui_report_sibling_list_dlg.h"

namespace {

constexpr int kSiblingCaptionLength = 70;

// Window events run while the dam's offspring are read.
class PumpedEvents : public ProgressSteps {
public:
    // The step count is not used, and the answer is always true, so this progress object never
    // asks for a stop.
    bool StepBy(int32_t) override
    {
        pump_.Pump();
        return true;
    }

private:
    EventPump pump_;
};

} // namespace

TReportSiblingListDlg::TReportSiblingListDlg(ProgramSettings& options, QWidget* owner)
    : ReportOptionsDialog(options, "Sibling", "Sibling List", owner), ui_(std::make_unique<Ui::ReportSiblingListDlg>())
{
    ui_->setupUi(this);
    // No panels are passed, so ShowInputs does nothing for this dialog.
    ConnectReportControls({ui_->ReportType, ui_->SelBtn, ui_->SettingsBtn, ui_->OKBtn});
    ConnectHelpButton(ui_->HelpBtn);
    // OK only closes the dialog; the building starts when exec() has returned in AskThenShow.
    connect(ui_->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TReportSiblingListDlg::~TReportSiblingListDlg() = default;

void TReportSiblingListDlg::RunSiblingReport()
{
    RunSubjectReports(this, Options(), QStringLiteral("Sibling List"),
                      [this](const AnimalNameResults& subject) { return RunForSubject(subject); });
}

bool TReportSiblingListDlg::RunForSubject(const AnimalNameResults& subject)
{
    return AskThenShow(
        SubjectCaption("Finding Siblings of ", subject, kSiblingCaptionLength), [&](ReportTarget& target) {
            PumpedEvents events;
            // The text WriteSiblingReport returns replaces the "Finding Siblings of" caption, and
            // the viewer takes its caption from the window title. The form's controls can still be
            // read here, since the dialog is closed but not destroyed.
            setWindowTitle(FromCp1252(WriteSiblingReport(*CurrentBreedFile, subject,
                                                         {.selectedData = SelectedData(), .animalMask = AnimalMask()},
                                                         target, &events)));
            return true;
        });
}
