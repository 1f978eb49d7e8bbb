// The archive selection of a restore ("Archive Selection"): old-style sets
// and tagged ZIP archives side by side with the data set each restores,
// "Open Other Backup Not Shown" for an archive elsewhere, and "Restore to
// Original Location", without which the user picks the folder.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/common/form_dialog.h"
#include "exchange/backup/backup_listing.h"

namespace Ui {
class BackupFindFilesDlg;
}

class TBackupFindFilesDlg : public FormDialog {
    Q_OBJECT

public:
    explicit TBackupFindFilesDlg(QWidget* owner);
    ~TBackupFindFilesDlg() override;

    // Lists the backups of `backupFolder` and lets the user choose one: the
    // archive's file and the data set to restore (its path without
    // extension, "*" as its name for a foreign archive); both empty when the
    // user cancels or chose no row.
    void SelectBackup(const std::string& tag, const std::string& backupFolder, std::string& archiveName,
                      std::string& target);

protected:
    void FormActivate() override;

private:
    void FillLists();
    void WidenForTexts();
    // Puts the row in its sorted place and selects it.
    void AddRow(BackupRow row);
    void OKBtnClick();
    void OpenOtherClick();
    // The row of a chosen file, once the user agrees.
    std::optional<BackupRow> RowOfChosenFile(const std::string& file);

    std::unique_ptr<Ui::BackupFindFilesDlg> ui_;
    std::string tag_;
    std::string backupFolder_;
    std::string target_;
    std::vector<BackupRow> rows_;
};
