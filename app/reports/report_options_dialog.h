// The base of a report's dialog with settings of its own (a section of the
// program settings): the choices load from the section each time the dialog
// is shown and "&Save Settings" puts them back; the "Report Type" group
// chooses the traditional layout or "Selected Data", whose items "S&elect
// Data" picks in the data selector (saved there into "Animal Data"). Enter
// follows "Exit on CR"; a click on a label focuses its field.
#pragma once

#include "app/common/form_dialog.h"

#include "reports/report_target.h"

#include <cstdint>
#include <functional>

class ProgramSettings;
class QPushButton;

class ReportOptionsDialog : public FormDialog {
  Q_OBJECT

 public:
  // "Report Type" 1; the traditional layout is 0.
  bool SelectedData() const;
  // The items the data selector chose, from "Animal Data" at first.
  uint32_t AnimalMask() const { return animalMask_; }

 protected:
  struct Controls {
    QWidget* reportType;
    QPushButton* selectButton;
    QPushButton* settingsButton;
    QPushButton* okButton;
  };

  // `selectorTitle` names the report in the data selector's caption.
  ReportOptionsDialog(ProgramSettings& options, const char* section, const char* selectorTitle, QWidget* owner);

  // Once the form is set up.
  void ConnectReportControls(const Controls& controls);

  // The report's own choices from its section, and back.
  virtual void LoadSettings() = 0;
  virtual void SaveSettings() = 0;

  void FormActivate() override;

  // One subject's turn of a report built once its dialog has closed: the
  // dialog asks under `caption`; after OK `build` writes the report, which
  // is shown under the caption the dialog has then. False when the dialog
  // was cancelled; `build` gives false for a report not to be shown.
  bool AskThenShow(const QString& caption, const std::function<bool(ReportTarget& target)>& build);

  ProgramSettings& Options() { return options_; }
  const char* Section() const { return section_; }

 private:
  void SelectDataClick();
  void UpdateSelectButton();

  ProgramSettings& options_;
  const char* section_;
  const char* selectorTitle_;
  Controls controls_{};
  uint32_t animalMask_ = 0;
  uint32_t parentMask_ = 0;
};
