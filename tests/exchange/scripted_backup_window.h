// A backup window for the core's tests: it records what is shown and asked,
// answers the overwrite questions by a rule, and can ask to stop.
#pragma once

#include "exchange/backup/backup_window.h"

#include <functional>
#include <string>
#include <vector>

class ScriptedBackupWindow : public BackupWindow {
public:
    void ShowBackup(std::string_view dataSetPath) override
    {
        shown.push_back("Backing up " + std::string(dataSetPath));
    }
    void ShowRestore(std::string_view comment) override { shown.push_back("Restoring " + std::string(comment)); }
    void ShowOldStyleRestore() override { shown.push_back("old style"); }
    bool Meters(std::string_view member, int memberPercent, int totalPercent) override
    {
        members.emplace_back(member);
        percents.push_back({memberPercent, totalPercent});
        return ++meterCalls != stopAtMeter;
    }
    bool StatusLine(std::string_view line) override
    {
        statusLines.emplace_back(line);
        return !stopAtStatus;
    }
    bool ConfirmOverwrite(std::string_view file) override
    {
        questions.emplace_back(file);
        return overwrite(std::string(file));
    }
    void ShowFailure(std::string_view message) override { failures.emplace_back(message); }

    // Which files may be replaced; all unless a test says otherwise.
    std::function<bool(const std::string&)> overwrite = [](const std::string&) { return true; };
    int stopAtMeter = 0; // the meter call that answers "stop"; 0: none
    bool stopAtStatus = false;

    std::vector<std::string> shown;
    std::vector<std::string> members;
    std::vector<std::pair<int, int>> percents;
    std::vector<std::string> statusLines;
    std::vector<std::string> questions;
    std::vector<std::string> failures;
    int meterCalls = 0;
};
