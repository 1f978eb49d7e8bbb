// The names and comments of backup archives, and what a comment tells back.
//
// A backup of the data set "/data/Collies" made on 9 December 2026 at
// 14:05:09 is "<backup folder>/Collies_20261209140509.zip"; its comment is
//   "Tarvex Backup /data/Collies - 12/09/2026 02:05:09 PM"
// (the tag, the data set's path, " - ", the date by ShortDateMask and the
// time on a 12-hour clock). An archive written without the tag (the backup
// an import makes) has a comment that begins with the path.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The files of a data set that a backup holds: settings, data and index file.
inline constexpr std::array<const char*, 3> kBackupExtensions = {"cfg", "dat", "ix"};

struct BackupMoment {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

using BackupClock = std::function<BackupMoment()>;

// Now, in the local time zone.
BackupMoment LocalBackupMoment();

// "Tarvex Backup ": an archive whose comment holds it is a backup of this program.
std::string BackupTag();

// The data set's file name without its folder, cut at its last full stop.
std::string BackupBaseName(std::string_view dataSetPath);

// `folder` + base name + "_" + "yyyymmddhhmmss" + ".zip".
std::string DefaultBackupName(std::string_view folder, std::string_view dataSetPath, const BackupMoment& moment);

// The archive member of one of a data set's files: its bare name with the
// extension in lower case ("Collies.dat" for the engine's "Collies.DAT").
std::string BackupMemberName(std::string_view dataSetPath, const char* extension);

// The name with whatever extension it has replaced by ".zip".
std::string WithZipExtension(std::string_view name);

// `tag` + the data set's path + " - " + the date + " " + the time.
std::string BackupComment(std::string_view tag, std::string_view dataSetPath, const BackupMoment& moment);

// What follows the tag where it stands in the comment; nothing when the
// comment does not hold it (in upper case when `ignoreCase`).
std::optional<std::string> TextAfterTag(std::string_view comment, std::string_view tag, bool ignoreCase);

// The data set a comment without its tag names: everything before its last
// " - ", which begins the date and time. A text without " - " is taken whole.
std::string RecordedDataSetPath(std::string_view textAfterTag);

// `<base name>_` + 14 digits + ".zip" (base name and extension in any
// letter case): the name a backup of that data set gets.
bool IsStampedBackupName(std::string_view fileName, std::string_view baseName);
