// A backup window for benchmarks: it shows nothing, never stops, replaces
// what is there, and raises a failure.
#pragma once

#include "exchange/backup/backup_window.h"

#include <stdexcept>
#include <string>

class QuietBackupWindow : public BackupWindow {
public:
    void ShowBackup(std::string_view) override {}
    void ShowRestore(std::string_view) override {}
    void ShowOldStyleRestore() override {}
    bool Meters(std::string_view, int, int) override { return true; }
    bool StatusLine(std::string_view) override { return true; }
    bool ConfirmOverwrite(std::string_view) override { return true; }
    void ShowFailure(std::string_view message) override { throw std::runtime_error(std::string(message)); }
};
