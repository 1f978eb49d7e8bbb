// The window of a backup or a restore: the shared progress window with the
// caption "Backup Data Files" until the work names itself, meter 1 "File
// <member> Progress" and meter 2 "Total Progress", or the old-style
// decompressor's status line in their place; Cancel unless the restore must
// finish. Its questions and failures are message boxes over it.
#pragma once

#include <string>

#include "app/common/progress_meter.h"
#include "app/common/restore_objects.h"
#include "exchange/backup/backup_window.h"

class BackupProgressWindow : public BackupWindow {
public:
    BackupProgressWindow(QWidget* owner, bool cancel);

    void ShowBackup(std::string_view dataSetPath) override;
    void ShowRestore(std::string_view comment) override;
    void ShowOldStyleRestore() override;
    bool Meters(std::string_view member, int memberPercent, int totalPercent) override;
    bool StatusLine(std::string_view line) override;
    bool ConfirmOverwrite(std::string_view file) override;
    void ShowFailure(std::string_view message) override;

    TProgressMeter& Meter() { return meter_; }

private:
    void ShowMeters(const QString& title);

    TmtCursorRestore cursor_;
    TProgressMeter meter_;
    std::string member_;
};
