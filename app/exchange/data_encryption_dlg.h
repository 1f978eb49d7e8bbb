// The viewer copy from the main window: the contact text the copy carries
// and a panel that names the files, then the copy under the progress window
// (exchange/copy/viewer_copy.h). Messages of the copy are shown here.
#pragma once

#include "app/common/form_dialog.h"

#include <memory>

namespace Ui {
class DataEncryptionDlg;
}

class ProgramSettings;

// The help page of the viewer copy.
inline constexpr int kHelpViewerCopy = 5900;

class TDataEncryptionDlg : public FormDialog {
    Q_OBJECT

public:
    // The contact text holds at most this many bytes, paragraphs and
    // characters in a paragraph.
    static constexpr int kContactBytes = 8192;
    static constexpr int kContactParagraphs = 16;
    static constexpr int kContactParagraphLength = 127;

    TDataEncryptionDlg(ProgramSettings& options, QWidget* owner);
    ~TDataEncryptionDlg() override;

    // Shows the dialog; on OK, the copy.
    void RunViewerCopy();
    void WriteViewerCopy();

protected:
    void FormActivate() override;

private:
    void FormCreate();
    // Puts back the last text within the limits when an edit oversteps them.
    void KeepContactWithinLimits();
    // OK: the contact text must convert to Windows-1252.
    void OKBtnClick();

    std::unique_ptr<Ui::DataEncryptionDlg> ui_;
    ProgramSettings& options_;
    QString contact_; // the last text within the limits
    std::string contactBytes_;
};
