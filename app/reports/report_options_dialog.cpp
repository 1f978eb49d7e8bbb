/*
 * Holds what the report dialogs share: loading and saving the choices, the data item masks and two
 * ways of building. AskThenShow builds after the dialog has closed; BuildWhileOpen builds inside
 * it, with building_ and cancelRequested_ turning Cancel into a request the build can poll. A
 * derived class calls ConnectReportControls in its constructor, before the dialog is shown, since
 * the other methods use the stored controls.
 */
#include "app/reports/report_options_dialog.h"

#include "app/common/exception_guard.h"
#include "app/common/form_defaults.h"
#include "app/common/form_fields.h"
#include "app/common/radio_group.h"
#include "app/common/save_settings_hint.h"
#include "app/report_viewer/temporary_report.h"
#include "app/reports/report_data_select_dlg.h"
#include "app/reports/report_file_writer.h"
#include "app/settings/program_settings.h"

#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

namespace {

constexpr char kReportType[] = "Report Type";
constexpr char kAnimalData[] = "Animal Data";
constexpr char kParentData[] = "Parent Data";
constexpr int kSelectedData = 1;

} // namespace

ReportOptionsDialog::ReportOptionsDialog(ProgramSettings& options, const char* section, const char* selectorTitle,
                                         QWidget* owner, bool allowParents)
    : FormDialog(owner), options_(options), section_(section), selectorTitle_(selectorTitle),
      allowParents_(allowParents)
{
}

void ReportOptionsDialog::ConnectReportControls(const Controls& controls)
{
    controls_ = controls;
    ConnectLabelsAndFields(this);
    for (QRadioButton* button : RadioGroupButtons(*controls_.reportType))
        connect(button, &QRadioButton::toggled, this, Guard([this] { UpdateSelectButton(); }));
    connect(controls_.selectButton, &QPushButton::clicked, this, Guard([this] { SelectDataClick(); }));
    // Saves the report type and the derived class's choices; the item masks are saved separately,
    // in SelectDataClick.
    connect(controls_.settingsButton, &QPushButton::clicked, this, Guard([this] {
                options_.SetInt(section_, kReportType, RadioGroupIndex(*controls_.reportType));
                SaveSettings();
            }));
}

bool ReportOptionsDialog::SelectedData() const
{
    return RadioGroupIndex(*controls_.reportType) == kSelectedData;
}

void ReportOptionsDialog::FormActivate()
{
    ApplyFormDefaults(this);
    ApplyEnterKeyOption(options_, controls_.okButton);
    SetSaveHint(*controls_.settingsButton, options_);
    animalMask_ = static_cast<uint32_t>(options_.Int(section_, kAnimalData));
    parentMask_ = allowParents_ ? static_cast<uint32_t>(options_.Int(section_, kParentData)) : 0;
    SetRadioGroupIndex(*controls_.reportType, options_.Int(section_, kReportType));
    // Called directly because setting a radio button that is already set sends no signal.
    UpdateSelectButton();
    LoadSettings();
}

void ReportOptionsDialog::UpdateSelectButton()
{
    controls_.selectButton->setEnabled(SelectedData());
}

void ReportOptionsDialog::SelectDataClick()
{
    TReportDataSelectDlg selector(options_, this);
    // The masks are updated in place either way. Without a save they hold only until the next
    // activation reads the settings again.
    if (!selector.SelectDataItems(QString::fromLatin1(selectorTitle_), animalMask_, allowParents_, parentMask_))
        return;
    options_.SetInt(section_, kAnimalData, static_cast<int>(animalMask_));
    if (allowParents_)
        options_.SetInt(section_, kParentData, static_cast<int>(parentMask_));
}

bool ReportOptionsDialog::AskThenShow(const QString& caption, const std::function<bool(ReportTarget& target)>& build)
{
    setWindowTitle(caption);
    if (exec() != QDialog::Accepted)
        return false;
    ViewTemporaryReport(
        this, options_, [this] { return windowTitle(); },
        [&](const QString& fileName) { WriteReportFile(options_, fileName, build); });
    // Tells that OK was pressed, even when `build` returned false and nothing is shown.
    return true;
}

bool ReportOptionsDialog::BuildWhileOpen(const QString& fileName,
                                         const std::function<BuildEnd(ReportTarget& target)>& build)
{
    building_ = true;
    cancelRequested_ = false;
    ShowInputs(false);
    // The starting value stands if `build` throws before giving a result, so a failure closes the
    // dialog like a Cancel.
    BuildEnd end = BuildEnd::Cancelled;
    {
        // The inner block makes this guard run before the reject() below; with building_ still
        // set, that call would only record another request and the dialog would stay open.
        const auto done = qScopeGuard([this] {
            building_ = false;
            ShowInputs(true);
        });
        RunGuarded(this, [&] {
            WriteReportFile(options_, fileName, [&](ReportTarget& target) {
                end = build(target);
                return end == BuildEnd::Completed;
            });
        });
    }
    // A Cancel that arrived after the build's last check still counts, even over a completed or
    // declined build.
    if (cancelRequested_)
        end = BuildEnd::Cancelled;
    if (end == BuildEnd::Cancelled)
        reject();
    return end == BuildEnd::Completed;
}

// Escape and the window's close button arrive here as well, so neither can close the dialog in the
// middle of a build.
void ReportOptionsDialog::reject()
{
    if (building_) {
        cancelRequested_ = true;
        return;
    }
    FormDialog::reject();
}

void ReportOptionsDialog::ShowInputs(bool show)
{
    // Dialogs that build after closing pass no panels, and nothing is switched. With an input
    // panel, the status panel and the help button must be given too, as they are used unchecked.
    if (controls_.inputPanel == nullptr)
        return;
    controls_.inputPanel->setVisible(show);
    for (QWidget* button : {static_cast<QWidget*>(controls_.okButton), static_cast<QWidget*>(controls_.helpButton),
                            static_cast<QWidget*>(controls_.settingsButton)})
        button->setVisible(show);
    controls_.statusPanel->setVisible(!show);
}
