// The OSPX export's dialog: it has no content and writes nothing. The
// actions that would open it never appear in the main window.
#pragma once

#include "app/common/form_dialog.h"

#include <memory>

namespace Ui {
class ExportOSPXFileDlg;
}

class TExportOSPXFileDlg : public FormDialog {
    Q_OBJECT

public:
    explicit TExportOSPXFileDlg(QWidget* owner);
    ~TExportOSPXFileDlg() override;

    // Shows the empty dialog modally.
    void WriteOSPXFile();

protected:
    void FormActivate() override;

private:
    std::unique_ptr<Ui::ExportOSPXFileDlg> ui_;
};
