// The rows the archive selection offers: old-style sets (".BC?") in the
// program folder and in the backup folder, recorded as lying in the program
// folder, and the ZIP archives in the backup folder whose comment holds the
// backup tag. Each row pairs the text the user chooses by with its file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct BackupRow {
    std::string text;  // Windows-1252, with paths as the file system has them
    std::string file;
};

// Sorted by text without regard to letter case. Extensions and the tag
// match in any letter case.
std::vector<BackupRow> ListBackups(std::string_view tag, const std::string& backupFolder);

// The extension begins ".BC" (any letter case) and has one more character.
bool IsOldStyleName(std::string_view file);
// The extension is ".zip" in any letter case.
bool IsZipName(std::string_view file);

// ProgramFolder + the file's name without extension + " - old style backup,
// not dated".
std::string OldStyleRowText(std::string_view file);

// The data set a row restores: ProgramFolder for an old-style set, else
// what the row text records before its date and time.
std::string RowTarget(const BackupRow& row);
