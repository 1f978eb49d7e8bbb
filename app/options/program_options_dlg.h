// The program options: the window in which the user changes the program-wide
// settings, and the holder of the program's settings object. It is created
// once at start, which loads the settings, shown any number of times, and
// writes the settings when OK is pressed and when it is destroyed.
#pragma once

#include "app/common/form_dialog.h"
#include "app/settings/load_settings.h"
#include "app/settings/program_settings.h"
#include "app/settings/registry_settings.h"

#include <QColor>
#include <QFont>

#include <memory>
#include <string>

namespace Ui {
class ProgramOptionsDlg;
}

class QLineEdit;
class QPushButton;

// The pages in notebook order. The notebook's help context is 28100 + 100 ×
// the page number.
enum class OptionsPage { Settings = 1, Fonts, HelpLevel, Countries, Customization, CertificateFile };

class TProgramOptionsDlg : public FormDialog {
    Q_OBJECT

public:
    // FormCreate: loads the settings from `store`, or once from the legacy
    // file when it exists, and puts them in effect.
    explicit TProgramOptionsDlg(QWidget* owner, SettingsOpener store = ProgramRegistry(),
                                std::string legacyFileName = LegacySettingsFileName());
    // FormDestroy: writes the settings.
    ~TProgramOptionsDlg() override;

    ProgramSettings& Settings() { return settings_; }
    const ProgramSettings& Settings() const { return settings_; }

    // The customization page shows when the code is not 0, "Certificate File"
    // when bit 0x10 is set; then the window is shown modally.
    void ShowOptions();

    void SetSexWording();
    // The customization list from the code as last entered.
    void ListCustomizations();
    void LoadCountryList();
    void UpdateCountryButtons();
    // The button's caption: the label, a line feed, the font's name, size and
    // " pt.", then " Bold" and " Italic" as the font has them.
    static void ShowFontCaption(QPushButton* button, const QString& label, const QFont& font);

    OptionsPage CurrentPage() const;
    void SetCurrentPage(OptionsPage page);
    bool PageVisible(OptionsPage page) const;
    bool PageEnabled(OptionsPage page) const;
    // Disables every other page and makes `page` current.
    void EnableOnlyPage(OptionsPage page);
    void EnableAllPages();

    void OKBtnClick();
    void CancelBtnClick();
    // Escape and the close box cancel, as the Cancel button does.
    void reject() override;

protected:
    void FormActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadSettings();
    void FillControls();
    void StoreControls();
    void SetPageVisible(OptionsPage page, bool visible);
    void OptionsNoteBookPageChange(int index);
    void OptionsNoteBookMouseUp();
    void Custom1Exit();
    void RefreshFontCaptions();

    void BrowseForPicture();
    void BrowseForFolder(QLineEdit* field, const QString& caption);
    void BrowseForFile(QLineEdit* field, const QString& caption);
    void ScreenFontBtnClick();
    void ReportFontBtnClick(QFont& font, bool fixedPitchOnly, QPushButton* button);
    void PedigreeFontBtnClick(QFont& font, QColor& color, QPushButton* button);

    QStringList MenuCountries() const;
    void ShowMenuCountries(const QStringList& countries, int selectedRow);
    int SelectedMenuRow() const;
    void AddBtnClick();
    void RemoveBtnClick();
    void MoveBtnClick(int step);
    void NotListedBtnClick();

    std::unique_ptr<Ui::ProgramOptionsDlg> ui_;
    SettingsOpener store_;
    std::string legacyFileName_;
    ProgramSettings settings_;
    // What the window holds until OK: the code as last entered and the fonts
    // of the five font buttons, with the colours of the two pedigree fonts.
    quint64 code_ = 0;
    QFont screenFont_;
    QFont reportScreenFont_;
    QFont reportPrinterFont_;
    QFont pedigreeHeadFont_;
    QFont pedigreeBodyFont_;
    QColor pedigreeHeadColor_;
    QColor pedigreeBodyColor_;
};
