/*
 * Builds the form's controls in the constructor, applies the shared form defaults on activation
 * and runs modally until the user closes it.
 */
#include "app/exchange/export_ospx_file_dlg.h"

#include "app/common/form_defaults.h"
#include "ui_export_ospx_file_dlg.h"

TExportOSPXFileDlg::TExportOSPXFileDlg(QWidget* owner)
    : FormDialog(owner), ui_(std::make_unique<Ui::ExportOSPXFileDlg>())
{
    ui_->setupUi(this);
}

TExportOSPXFileDlg::~TExportOSPXFileDlg() = default;

void TExportOSPXFileDlg::WriteOSPXFile()
{
    exec();
}

void TExportOSPXFileDlg::FormActivate()
{
    ApplyFormDefaults(this);
}
