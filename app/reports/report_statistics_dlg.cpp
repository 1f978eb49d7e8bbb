/*
 * Counts the data set's statistics into a report file while a modal dialog shows a meter.
 * ShowStatistics receives the file name and runs the dialog, FormActivate queues CountStatistics,
 * and that accepts the dialog once the writer has succeeded. The Cancel button and the meter share
 * the cancelled_ flag, by which a click stops the count from inside the event pump.
 */
#include "app/reports/report_statistics_dlg.h"

#include "app/common/event_pump.h"
#include "app/common/exception_guard.h"
#include "app/common/form_defaults.h"
#include "app/report_viewer/temporary_report.h"
#include "app/reports/report_file_writer.h"
#include "app/settings/customization_code.h"
#include "app/settings/program_settings.h"
#include "model/breed_file.h"
#include "model/customization_flags.h"
#include "reports/data_set_statistics.h"
#include "reports/qt_text.h"
#include "ui_report_statistics_dlg.h"

#include <QFile>
#include <QMetaObject>

namespace {

constexpr int kStatisticsCaptionLength = 115;

// The dialog's meter, with window events let through and its Cancel.
class StatisticsMeter : public PercentProgress {
public:
    StatisticsMeter(QProgressBar& meter, const bool& cancelled) : meter_(meter), cancelled_(cancelled) {}

    bool At(int32_t percent) override
    {
        // The bar is redrawn only when the pump is due, but Pump is called on every step, and a
        // Cancel click handled in it shows in the return value of the same step.
        if (pump_.Due())
            meter_.setValue(percent);
        pump_.Pump();
        return !cancelled_;
    }

private:
    QProgressBar& meter_;
    // A reference, not a copy, so that a change made by the dialog during the count is seen here.
    const bool& cancelled_;
    EventPump pump_;
};

} // namespace

TReportStatisticsDlg::TReportStatisticsDlg(ProgramSettings& options, QWidget* owner)
    : FormDialog(owner), ui_(std::make_unique<Ui::ReportStatisticsDlg>()), options_(options)
{
    ui_->setupUi(this);
    connect(ui_->CancelBtn, &QPushButton::clicked, this, [this] {
        cancelled_ = true;
        reject();
    });
}

TReportStatisticsDlg::~TReportStatisticsDlg() = default;

void TReportStatisticsDlg::ShowStatistics()
{
    // The cut comes before the suffix: at most 115 characters, then the 9 of " data set", give a
    // caption of up to 124.
    const QString caption = (QStringLiteral("Statistics for ") + FromCp1252(CurrentBreedFile->GetBreedFullName()))
                                .left(kStatisticsCaptionLength) +
                            QStringLiteral(" data set");
    setWindowTitle(caption);
    ViewTemporaryReport(parentWidget(), options_, caption, [this](const QString& fileName) {
        fileName_ = fileName;
        if (exec() != QDialog::Accepted)
            QFile::remove(fileName);
    });
}

void TReportStatisticsDlg::FormActivate()
{
    ApplyFormDefaults(this);
    ui_->Progress_Monitor->setValue(0);
    // Both flags are cleared at each activation, or a second showing would start out as already
    // run or cancelled.
    started_ = false;
    cancelled_ = false;
    // Once the dialog is on the screen, not from inside its showing.
    QMetaObject::invokeMethod(
        this, [this] { RunGuarded(this, [this] { CountStatistics(); }); }, Qt::QueuedConnection);
}

void TReportStatisticsDlg::CountStatistics()
{
    // The call was queued, so the dialog may have been closed before it arrives, and a second
    // activation may have queued another.
    if (started_ || !isVisible())
        return;
    started_ = true;
    // Stays false unless the writer reports success, so a stopped count does not accept the
    // dialog.
    bool written = false;
    WriteReportFile(options_, fileName_, [&](ReportTarget& target) {
        StatisticsMeter meter(*ui_->Progress_Monitor, cancelled_);
        const bool studBookLine = !FlagsContain(kCustomNoDogBitchWording, options_.CustomizationCode());
        written = WriteDataSetStatistics(*CurrentBreedFile, studBookLine, target.lines, &meter);
        return written;
    });
    if (written)
        accept();
}
