/*
 * Finds the dated backups of one data set and deletes the oldest beyond a limit. DataSetBackups
 * tests the name first and opens only archives that pass, to compare the path in their comment.
 * RotateBackups deletes from the front of its list and so relies on the order made here.
 */
#include "exchange/backup/backup_rotation.h"

#include "exchange/backup/backup_names.h"
#include "exchange/zip/zip_archive.h"
#include "model/folder_path.h"

#include <algorithm>
#include <filesystem>

namespace {

bool HoldsBackupOf(const std::string& archive, const std::string& dataSetPath, std::string_view tag)
{
    ZipArchive zip(archive);
    // An archive that cannot be read is not counted, so it is never passed on for deletion.
    if (!zip.Read().Done())
        return false;
    const std::optional<std::string> recorded = TextAfterTag(zip.Comment(), tag, false);
    return recorded && RecordedDataSetPath(*recorded) == dataSetPath;
}

// The 14 digits before ".zip".
std::string_view StampOf(std::string_view name)
{
    // 18 is the stamp with ".zip". The name must have passed IsStampedBackupName, as a shorter one
    // would make the subtraction wrap.
    return name.substr(name.size() - 18, 14);
}

bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    // Compares the files themselves, so two spellings of one path are the same; an error counts as
    // different.
    return std::filesystem::equivalent(a, b, error) && !error;
}

} // namespace

std::vector<std::string> DataSetBackups(const std::string& folder, const std::string& dataSetPath, std::string_view tag)
{
    const std::string baseName = BackupBaseName(dataSetPath);
    std::vector<std::string> backups;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        std::error_code kind;
        if (IsStampedBackupName(name, baseName) && entry.is_regular_file(kind) &&
            HoldsBackupOf(entry.path().string(), dataSetPath, tag))
            backups.push_back(entry.path().string());
    }
    std::sort(backups.begin(), backups.end(), [](const std::string& a, const std::string& b) {
        const std::string_view nameA = FileNamePart(a);
        const std::string_view nameB = FileNamePart(b);
        // The stamp goes first because base names may differ in letter case, which would otherwise
        // outweigh the date.
        return std::pair(StampOf(nameA), nameA) < std::pair(StampOf(nameB), nameB);
    });
    return backups;
}

void RotateBackups(std::vector<std::string> backups, const std::string& newArchive, int count)
{
    std::erase_if(backups, [&](const std::string& backup) { return SameFile(backup, newArchive); });
    // One place is kept for the new archive: a count of 3 leaves 2 earlier backups, 0 or less
    // leaves none.
    const size_t keep = static_cast<size_t>(std::max(count, 1)) - 1;
    // Adding to i avoids an unsigned subtraction that would wrap when there are fewer backups than
    // may stay.
    for (size_t i = 0; i + keep < backups.size(); ++i) {
        std::error_code ignored;
        std::filesystem::remove(backups[i], ignored);
    }
}
