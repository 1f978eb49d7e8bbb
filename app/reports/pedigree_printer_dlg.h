// The "Print Pedigree" dialog: what a printed or saved pedigree shows and
// where it goes. Its choices are the "Pedigree" settings, loaded at every
// showing and stored only by "Save Settings"; the font buttons change the
// settings' printer fonts at once. It draws nothing: the print action reads
// its choices as one value.
#pragma once

#include "app/common/form_dialog.h"
#include "reports/pedigree_print_options.h"

#include <memory>
#include <string>

namespace Ui {
class PedigreePrinterDlg;
}

class Breed_File;
class ProgramSettings;
class QCheckBox;
struct FontSetting;

class TPedigreePrinterDlg : public FormDialog {
    Q_OBJECT

public:
    TPedigreePrinterDlg(ProgramSettings& options, Breed_File& file, QWidget* owner);
    ~TPedigreePrinterDlg() override;

    // Shows the dialog modally; true unless it was cancelled.
    bool GetPrintOptions();

    // The choices the controls hold.
    PedigreePrintOptions PrintOptions() const;

protected:
    void FormActivate() override;

private:
    void LoadSettings();
    // "The Main Animal", then "Generation 1" to the number of generations.
    void RebuildConfigureDisplay(int chosen);
    int ChosenGeneration() const;
    void ShowChosenMask();
    void MaskBoxClick(QCheckBox* box, uint16_t bit);
    void FileBoxClick(QCheckBox* clicked, QCheckBox* other);
    // A file box ticked disables the other and what only a printer uses.
    void UpdateFileControls();
    // The certification lines show their texts whole.
    void FitCertificationFields();
    void UpdateDependentControls();
    void BorderColorBtnClick();
    void FontBtnClick(const FontSetting& font, const char* colorValue, const QString& caption);
    void PrinterBtnClick();
    void LogoBtnClick();
    void OKBtnClick();
    void SettingsBtnClick();

    std::unique_ptr<Ui::PedigreePrinterDlg> ui_;
    ProgramSettings& options_;
    Breed_File& file_;
    LevelMasks masks_{};
    int32_t borderColor_ = 0;
    std::string logoName_;
};
