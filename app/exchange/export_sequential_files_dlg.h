// The sequential export's window. Its choices are the "Sequential" section
// of the program settings: loaded each time it is shown, handed back only
// by "Save Settings". Start asks for the file (and for an archive's
// password), then writes the set through the exchange core while the
// window's own meters show the progress; Cancel stops the walk or the
// packing.
#pragma once

#include "app/common/event_pump.h"
#include "app/common/form_dialog.h"
#include "exchange/exchange_progress.h"
#include "exchange/sequential/sequential_export.h"

#include <memory>
#include <string>

namespace Ui {
class ExportSequentialFilesDlg;
}

class ProgramSettings;

class TExportSequentialFilesDlg : public FormDialog, private ExchangeProgress {
    Q_OBJECT

public:
    TExportSequentialFilesDlg(ProgramSettings& options, QWidget* owner);
    ~TExportSequentialFilesDlg() override;

    // The entry of the main window (false, true) and of the database search
    // (true, its "Any information", its criterion). From the main window
    // every animal with a name passes.
    void WriteSequentialFiles(bool fromSearch, bool anyInformation, const SearchCriterion& criterion = {});

    // The choices the controls hold.
    SequentialExportChoices Choices() const;

    // While the set is written this is Cancel: it stops the work, which then
    // closes the window.
    void reject() override;

protected:
    void FormActivate() override;

private:
    void LoadSettings();
    void SettingsBtnClick();
    void StartBtnClick();
    ExitVerdict RevDateExit();
    void WriteAllFiles(const std::string& target, std::string password);
    bool ArchiveProgress(const ZipProgress& progress);

    void ShowMeter1(std::string_view caption, int32_t total) override;
    void ShowMeter2(std::string_view caption, int32_t total) override;
    bool SetPosition1(int32_t position) override;
    bool SetPosition2(int32_t position) override;

    std::unique_ptr<Ui::ExportSequentialFilesDlg> ui_;
    ProgramSettings& options_;
    SearchCriterion criterion_;
    bool anyInformation_ = true;
    EventPump pump_;
    int32_t total_ = 0;
    bool writing_ = false;
    bool cancelled_ = false;
};
