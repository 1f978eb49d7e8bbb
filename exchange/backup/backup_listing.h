// The rows the archive selection offers: old-style sets (".BC?") in the
// program folder and in the backup folder, restored into the user's data
// folder, and the ZIP archives in the backup folder whose comment holds the
// backup tag. Each row pairs the text the user chooses by with its file and
// the data set it restores.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ZipArchive;

struct BackupRow {
    std::string text; // Windows-1252, with paths as the file system has them
    std::string file;
    // The data set's path without extension; "*" as its name when the
    // archive's one data set is to be found in it.
    std::string target;
};

// Sorted by text without regard to letter case. Extensions and the tag
// match in any letter case.
std::vector<BackupRow> ListBackups(std::string_view tag, const std::string& backupFolder);

// The extension begins ".BC" (any letter case) and has one more character.
bool IsOldStyleName(std::string_view file);
// The extension is ".zip" in any letter case.
bool IsZipName(std::string_view file);

// An old-style set: UserDataFolder + the file's name without extension +
// " - old style backup, not dated", restored into UserDataFolder (the
// program folder is not the user's to write).
BackupRow OldStyleRow(const std::string& file);
// A tagged archive: what follows the tag in its comment, restored to the
// data set it records before its date and time.
BackupRow TaggedRow(std::string textAfterTag, const std::string& file);
// An archive without the tag whose comment begins with the path of the data
// set it holds, as the backup an import makes before it changes a data set:
// the comment, restored to that data set. Nothing for any other archive.
std::optional<BackupRow> UntaggedBackupRow(const ZipArchive& archive, const std::string& file);
// An archive without the tag: UserDataFolder + "*", whose one data set is
// restored.
BackupRow ForeignRow(const std::string& file);
