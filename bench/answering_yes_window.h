// The import protocol's windows for benchmarks: the real backup and restore,
// quietly; every question answered Yes; the report measured, not shown. The
// backup's time is kept, so a phase can show it apart from the reader's.
#pragma once

#include "bench/quiet_backup_window.h"
#include "exchange/backup/backup_data_set.h"
#include "exchange/backup/restore_data_set.h"
#include "exchange/import/import_window.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

class AnsweringYesWindow : public ImportWindow {
public:
    bool BackupDataSet(const std::string& archiveName) override
    {
        const auto start = std::chrono::steady_clock::now();
        const bool done = ::BackupDataSet(archiveName, "", {2026, 12, 13, 4, 0, 0}, backup_);
        backupSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return done;
    }
    bool RestoreDataSet(const std::string& archiveName, const std::string& dataSet) override
    {
        return ::RestoreDataSet(archiveName, dataSet, true, backup_);
    }
    bool ProceedWithoutBackup() override { throw std::runtime_error("the backup failed"); }
    void ShowBackupRequired() override { throw std::runtime_error("the backup failed"); }
    void ShowSimulationRefused() override { throw std::runtime_error("the data set is open elsewhere"); }
    bool ProceedWithoutUndo() override { throw std::runtime_error("the data set is open elsewhere"); }
    void ViewReport(const std::string& reportName, std::string_view, std::string_view) override
    {
        reportBytes = static_cast<double>(std::filesystem::file_size(reportName));
    }
    bool KeepAdditions(std::string_view, int) override { return true; }
    void ShowRestoreFailed(const std::string& archiveName, const std::string&) override
    {
        throw std::runtime_error("restore failed, kept in " + archiveName);
    }

    double backupSeconds = 0;
    double reportBytes = 0;

private:
    QuietBackupWindow backup_;
};
