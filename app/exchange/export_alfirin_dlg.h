// The Alfirin export's window. Its choices are the "Alfirin" section of the
// program settings: loaded each time it is shown, handed back only by "Save
// Settings". OK asks for the file name, then the exchange core writes the
// five files under the progress window, whose Cancel leaves none of them.
#pragma once

#include "app/common/form_dialog.h"
#include "exchange/alfirin/alfirin_data.h"

#include <memory>

namespace Ui {
class ExportAlfirinDlg;
}

class Breed_File;
class ProgramSettings;

class TExportAlfirinDlg : public FormDialog {
    Q_OBJECT

public:
    TExportAlfirinDlg(ProgramSettings& options, Breed_File& file, QWidget* owner);
    ~TExportAlfirinDlg() override;

    // The whole export; true when the five files were written.
    bool RunAlfirinExport();

    // The choices the controls hold.
    AlfirinSettings Choices() const;

protected:
    void FormActivate() override;

private:
    void LoadSettings();
    void SettingsBtnClick();

    std::unique_ptr<Ui::ExportAlfirinDlg> ui_;
    ProgramSettings& options_;
    Breed_File& file_;
};
