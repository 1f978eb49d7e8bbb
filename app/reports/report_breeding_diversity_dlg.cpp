/*
 * Asks for a range of birth years and writes the breeding diversity report for sires or dams.
 * RunBreedingDiversityReport sets the caption and passes ViewTemporaryReport a function that shows
 * the dialog and, once it is accepted, writes the file. The two year fields limit each other:
 * leaving one, if its value fits, moves the bound of the other and refreshes its hint.
 */
#include "app/reports/report_breeding_diversity_dlg.h"

#include "app/common/form_clicks.h"
#include "app/common/form_defaults.h"
#include "app/common/form_fields.h"
#include "app/common/progress_meter.h"
#include "app/report_viewer/temporary_report.h"
#include "app/reports/progress_meter_steps.h"
#include "app/reports/report_file_writer.h"
#include "model/breed_file.h"
#include "reports/qt_text.h"
#include "ui_report_breeding_diversity_dlg.h"

#include <QDate>
#include <QFile>

namespace {

// Cuts the part with the breed's name; " popular " and the word for the parent are added after the
// cut and so are not lost.
constexpr int kDiversityCaptionLength = 123;

// The hint with the field's present range after it.
void SetHintWithRange(QSpinBox& field, const QString& hint)
{
    // Setting the bare hint first drops the old range, which would otherwise stay in the text
    // beside the new one.
    field.setToolTip(hint);
    AddRangeToHint(&field);
}

} // namespace

TReportBreedingDiversityDlg::TReportBreedingDiversityDlg(ProgramSettings& options, QWidget* owner)
    : FormDialog(owner), ui_(std::make_unique<Ui::ReportBreedingDiversityDlg>()), options_(options)
{
    ui_->setupUi(this);
    const int thisYear = QDate::currentDate().year();
    // The maximum is set before the value below, because a spin box cuts a value down to its
    // maximum.
    ui_->StartYear->setMaximum(thisYear);
    ui_->EndYear->setMaximum(thisYear);
    AddRangeToHint(ui_->StartYear);
    AddRangeToHint(ui_->EndYear);
    ui_->EndYear->setValue(thisYear);
    AddRangeToLabel(ui_->MinimumPercent);
    ConnectHelpButton(ui_->HelpBtn);
    Exits().AddQuietControl(ui_->ExitBtn);
    Exits().Watch(ui_->StartYear, [this](QWidget*) { return StartYearExit(); });
    Exits().Watch(ui_->EndYear, [this](QWidget*) { return EndYearExit(); });
    connect(ui_->OKBtn, &QPushButton::clicked, this, Guard([this] {
                if (Exits().CompleteFocusedField(ui_->OKBtn))
                    accept();
            }));
    connect(ui_->ExitBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TReportBreedingDiversityDlg::~TReportBreedingDiversityDlg() = default;

void TReportBreedingDiversityDlg::FormActivate()
{
    ApplyFormDefaults(this);
}

// After a start of 1990 is accepted, the end year takes 1990 up to its maximum. A start above the
// end is refused, and the bounds stay as they were.
ExitVerdict TReportBreedingDiversityDlg::StartYearExit()
{
    if (ui_->StartYear->value() > ui_->EndYear->value())
        return ExitVerdict::Refused;
    ui_->EndYear->setMinimum(ui_->StartYear->value());
    SetHintWithRange(*ui_->EndYear, QStringLiteral("Ending Year"));
    return ExitVerdict::Accepted;
}

// The mirror of StartYearExit: an end of 2005 caps the start at 2005. To move the range past that,
// the end has to be raised first.
ExitVerdict TReportBreedingDiversityDlg::EndYearExit()
{
    if (ui_->EndYear->value() < ui_->StartYear->value())
        return ExitVerdict::Refused;
    ui_->StartYear->setMaximum(ui_->EndYear->value());
    SetHintWithRange(*ui_->StartYear, QStringLiteral("Starting Year"));
    return ExitVerdict::Accepted;
}

BreedingDiversityOptions TReportBreedingDiversityDlg::ChosenOptions(DiversityParent parent) const
{
    return {.parent = parent,
            .startYear = ui_->StartYear->value(),
            .endYear = ui_->EndYear->value(),
            .minimumPercent = ui_->MinimumPercent->value(),
            .domesticOnly = ui_->DomesticOnly->isChecked()};
}

void TReportBreedingDiversityDlg::RunBreedingDiversityReport(int mode)
{
    if (mode != 0 && mode != 1)
        return;
    const DiversityParent parent = mode == 0 ? DiversityParent::Sires : DiversityParent::Dams;
    const QString caption =
        (QStringLiteral("Breeding Diversity for ") + FromCp1252(CurrentBreedFile->GetBreedFullName()))
            .left(kDiversityCaptionLength) +
        QStringLiteral(" popular ") + QString::fromLatin1(DiversityParentWord(parent));
    setWindowTitle(caption);
    // The title is a function because the years in it are chosen during the exec call below.
    ViewTemporaryReport(
        parentWidget(), options_,
        [&] {
            return caption + QStringLiteral(" between ") + QString::number(ui_->StartYear->value()) +
                   QStringLiteral(" and ") + QString::number(ui_->EndYear->value());
        },
        [&](const QString& fileName) {
            // Without an accepted dialog the temporary file is removed and no report is written.
            if (exec() != QDialog::Accepted) {
                QFile::remove(fileName);
                return;
            }
            WriteReportFile(options_, fileName, [&](ReportTarget& target) {
                TProgressMeter meter(this);
                ProgressMeterSteps progress(meter);
                // The choices are read here, after the dialog has closed; its widgets keep their
                // values while hidden.
                return WriteBreedingDiversityReport(*CurrentBreedFile, ChosenOptions(parent), target.lines, progress,
                                                    ToCp1252(caption));
            });
        });
}
