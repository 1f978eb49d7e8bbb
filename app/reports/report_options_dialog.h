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
    // The items of the listed animal's sire and dam, from "Parent Data"; 0
    // for a report whose selector allows no parents.
    uint32_t ParentMask() const { return parentMask_; }

public slots:
    // While a report is built in the open dialog, Cancel stops the build and
    // the dialog closes afterwards.
    void reject() override;

protected:
    struct Controls {
        QWidget* reportType;
        QPushButton* selectButton;
        QPushButton* settingsButton;
        QPushButton* okButton;
        // A report built while its dialog stays open: the choices and the
        // buttons other than Cancel give way to the status during the build.
        QWidget* inputPanel = nullptr;
        QWidget* statusPanel = nullptr;
        QPushButton* helpButton = nullptr;
    };

    // `selectorTitle` names the report in the data selector's caption. With
    // `allowParents` the selector offers the parents' items too, kept in
    // "Parent Data".
    ReportOptionsDialog(ProgramSettings& options, const char* section, const char* selectorTitle, QWidget* owner,
                        bool allowParents = false);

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

    // How a build while the dialog stays open ended.
    enum class BuildEnd {
        Completed, // the report is to be shown
        Cancelled, // the dialog closes with Cancel
        Declined,  // the user chose not to go on: the dialog stays for other choices
    };
    // OK's work for a report built while its dialog stays open: `build`
    // writes the report into `fileName`. The file goes when the build did not
    // complete; true when it did, the dialog left open for the caller.
    bool BuildWhileOpen(const QString& fileName, const std::function<BuildEnd(ReportTarget& target)>& build);
    // Cancel was pressed during the build.
    bool CancelRequested() const { return cancelRequested_; }
    // The choices, or the status of a build.
    void ShowInputs(bool show);

    ProgramSettings& Options() { return options_; }
    const char* Section() const { return section_; }

private:
    void SelectDataClick();
    void UpdateSelectButton();

    ProgramSettings& options_;
    const char* section_;
    const char* selectorTitle_;
    bool allowParents_;
    Controls controls_{};
    uint32_t animalMask_ = 0;
    uint32_t parentMask_ = 0;
    bool building_ = false;
    bool cancelRequested_ = false;
};
