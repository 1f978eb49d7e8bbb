/*
 * Builds the names and comments of backups and takes them apart again. BackupComment writes what
 * TextAfterTag and RecordedDataSetPath read, and DefaultBackupName writes what IsStampedBackupName
 * recognises. A change to one side needs the same change on the other, or backups already made are
 * no longer found.
 */
#include "exchange/backup/backup_names.h"

#include "engine/fileblock_names.h"
#include "model/common_routines.h"
#include "model/date_picture.h"
#include "model/folder_path.h"
#include "model/text_basics.h"

#include <cstdio>
#include <ctime>

namespace {

constexpr std::string_view kDateTimeSeparator = " - ";
// Four digits for the year and two each for month, day, hour, minute and second, as Stamp writes
// them.
constexpr size_t kStampDigits = 14;

std::string TwoDigits(int value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// "hh:mm:ss AM": the 12-hour clock, ":" whatever the regional settings say.
std::string TimeText(const BackupMoment& moment)
{
    // Hours 0 and 12 both show as 12, and 14 shows as 02 with PM.
    const int hour = moment.hour % 12 == 0 ? 12 : moment.hour % 12;
    return TwoDigits(hour) + ':' + TwoDigits(moment.minute) + ':' + TwoDigits(moment.second) +
           (moment.hour < 12 ? " AM" : " PM");
}

// Zero padding and the order from year to second make the order of the texts the order in time,
// which the rotation sorts by.
std::string Stamp(const BackupMoment& moment)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", moment.year, moment.month, moment.day, moment.hour,
                  moment.minute, moment.second);
    return text;
}

bool IsDigit(char ch)
{
    // Compared directly because std::isdigit is undefined for negative values, which the bytes of
    // a file name may have as char.
    return ch >= '0' && ch <= '9';
}

} // namespace

BackupMoment LocalBackupMoment()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::string BackupTag()
{
    return "Tarvex Backup ";
}

std::string BackupBaseName(std::string_view dataSetPath)
{
    const std::string_view name = FileNamePart(dataSetPath);
    // Without a full stop rfind gives npos, and substr then keeps the whole name.
    return std::string(name.substr(0, name.rfind('.')));
}

std::string DefaultBackupName(std::string_view folder, std::string_view dataSetPath, const BackupMoment& moment)
{
    return JoinFolderAndName(folder, BackupBaseName(dataSetPath) + '_' + Stamp(moment) + ".zip");
}

std::string BackupMemberName(std::string_view dataSetPath, const char* extension)
{
    return std::string(FileNamePart(WithExtension(std::string(dataSetPath), extension)));
}

std::string WithZipExtension(std::string_view name)
{
    return WithExtension(std::string(name), "zip");
}

std::string BackupComment(std::string_view tag, std::string_view dataSetPath, const BackupMoment& moment)
{
    const DateParts date{moment.day, moment.month, moment.year};
    return std::string(tag) + std::string(dataSetPath) + std::string(kDateTimeSeparator) +
           FormatDateByMask(date, ShortDateMask, SystemDateLocale, false) + ' ' + TimeText(moment);
}

std::optional<std::string> TextAfterTag(std::string_view comment, std::string_view tag, bool ignoreCase)
{
    const size_t at = ignoreCase ? FindIgnoringCase(comment, tag) : comment.find(tag);
    if (at == std::string_view::npos)
        return std::nullopt;
    // The tag may stand anywhere in the comment; what comes before it is dropped.
    return std::string(comment.substr(at + tag.size()));
}

std::string RecordedDataSetPath(std::string_view textAfterTag)
{
    // The last separator is the one before the date, so a path may hold " - " itself:
    // "/data/Collies - old - 12/09/2026 02:05:09 PM" gives "/data/Collies - old".
    return std::string(textAfterTag.substr(0, textAfterTag.rfind(kDateTimeSeparator)));
}

bool IsStampedBackupName(std::string_view fileName, std::string_view baseName)
{
    const std::string_view extension = ".zip";
    // The length is tested first, which keeps every index and substr below in range. For "Collies"
    // it must be 7 + 1 + 14 + 4 = 26.
    if (fileName.size() != baseName.size() + 1 + kStampDigits + extension.size() ||
        !SameText(fileName.substr(0, baseName.size()), baseName) || fileName[baseName.size()] != '_' ||
        !SameText(fileName.substr(fileName.size() - extension.size()), extension))
        return false;
    const std::string_view stamp = fileName.substr(baseName.size() + 1, kStampDigits);
    // Only digits are asked for, not a date that exists.
    for (const char ch : stamp) {
        if (!IsDigit(ch))
            return false;
    }
    return true;
}
