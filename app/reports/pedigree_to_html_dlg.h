// The pedigree window's "&HTML": the user picks a template and an output
// file, and the page is written from the template with the values of the
// subject and its ancestors. Only the template's name is kept as a setting.
#pragma once

#include "app/common/form_dialog.h"

#include <memory>

namespace Ui {
class PedigreeToHTMLDlg;
}

class ProgramSettings;
class TDog;

class TPedigreeToHTMLDlg : public FormDialog {
    Q_OBJECT

public:
    TPedigreeToHTMLDlg(ProgramSettings& options, QWidget* owner);
    ~TPedigreeToHTMLDlg() override;

    // Nothing without a subject; otherwise the dialog, captioned with the
    // subject's titled name, until a page is written or the user cancels.
    // The subject's ancestor list is rebuilt for ten generations.
    void SavePedigreeAsHTML(TDog* subject);

protected:
    void FormActivate() override;

private:
    void TemplateBtnClick();
    void OutputBtnClick();
    void OKBtnClick();
    void SettingsBtnClick();

    std::unique_ptr<Ui::PedigreeToHTMLDlg> ui_;
    ProgramSettings& options_;
    TDog* subject_ = nullptr;
};
