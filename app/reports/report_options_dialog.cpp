#include "app/reports/report_options_dialog.h"

#include "app/common/form_defaults.h"
#include "app/common/form_fields.h"
#include "app/common/radio_group.h"
#include "app/common/save_settings_hint.h"
#include "app/common/temporary_report.h"
#include "app/reports/report_data_select_dlg.h"
#include "app/reports/report_file_writer.h"
#include "app/settings/program_settings.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr char kReportType[] = "Report Type";
constexpr char kAnimalData[] = "Animal Data";
constexpr int kSelectedData = 1;

}  // namespace

ReportOptionsDialog::ReportOptionsDialog(ProgramSettings& options, const char* section, const char* selectorTitle,
                                         QWidget* owner)
    : FormDialog(owner), options_(options), section_(section), selectorTitle_(selectorTitle) {}

void ReportOptionsDialog::ConnectReportControls(const Controls& controls) {
  controls_ = controls;
  ConnectLabelsAndFields(this);
  for (QRadioButton* button : RadioGroupButtons(*controls_.reportType))
    connect(button, &QRadioButton::toggled, this, Guard([this] { UpdateSelectButton(); }));
  connect(controls_.selectButton, &QPushButton::clicked, this, Guard([this] { SelectDataClick(); }));
  connect(controls_.settingsButton, &QPushButton::clicked, this, Guard([this] {
            options_.SetInt(section_, kReportType, RadioGroupIndex(*controls_.reportType));
            SaveSettings();
          }));
}

bool ReportOptionsDialog::SelectedData() const { return RadioGroupIndex(*controls_.reportType) == kSelectedData; }

void ReportOptionsDialog::FormActivate() {
  ApplyFormDefaults(this);
  ApplyEnterKeyOption(options_, controls_.okButton);
  SetSaveHint(*controls_.settingsButton, options_);
  animalMask_ = static_cast<uint32_t>(options_.Int(section_, kAnimalData));
  parentMask_ = 0;
  SetRadioGroupIndex(*controls_.reportType, options_.Int(section_, kReportType));
  UpdateSelectButton();
  LoadSettings();
}

void ReportOptionsDialog::UpdateSelectButton() { controls_.selectButton->setEnabled(SelectedData()); }

void ReportOptionsDialog::SelectDataClick() {
  TReportDataSelectDlg selector(options_, this);
  if (selector.SelectDataItems(QString::fromLatin1(selectorTitle_), animalMask_, false, parentMask_))
    options_.SetInt(section_, kAnimalData, static_cast<int>(animalMask_));
}

bool ReportOptionsDialog::AskThenShow(const QString& caption,
                                      const std::function<bool(ReportTarget& target)>& build) {
  setWindowTitle(caption);
  if (exec() != QDialog::Accepted) return false;
  ViewTemporaryReport(
      this, options_, [this] { return windowTitle(); },
      [&](const QString& fileName) { WriteReportFile(options_, fileName, build); });
  return true;
}
