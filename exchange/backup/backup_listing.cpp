/*
 * Finds backups that can be restored and turns each into a row of text, file and target.
 * ListBackups goes through AddRows three times: for old-style names in the program folder, for the
 * same in the backup folder, and for ZIP names in the backup folder, where each archive is opened
 * to look for the tag in its comment. UntaggedBackupRow and ForeignRow take no part in that list;
 * they make the row for a single archive.
 */
#include "exchange/backup/backup_listing.h"

#include "exchange/backup/backup_names.h"
#include "exchange/zip/zip_archive.h"
#include "model/common_routines.h"
#include "model/folder_path.h"
#include "model/text_basics.h"

#include <algorithm>
#include <filesystem>
#include <functional>

namespace {

std::string_view ExtensionOf(std::string_view file)
{
    // The folder is cut off first, so that a full stop in a folder's name is not taken for the
    // start of an extension.
    const std::string_view name = FileNamePart(file);
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

// Each regular file of the folder whose name `wanted` accepts, as a row.
void AddRows(const std::string& folder, const std::function<bool(std::string_view)>& wanted,
             const std::function<std::optional<BackupRow>(const std::string&)>& rowOf, std::vector<BackupRow>& rows)
{
    // With an error code, a folder that cannot be opened gives no rows instead of an exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string file = entry.path().string();
        std::error_code kind;
        if (!wanted(file) || !entry.is_regular_file(kind))
            continue;
        if (std::optional<BackupRow> row = rowOf(file))
            rows.push_back(std::move(*row));
    }
}

} // namespace

bool IsOldStyleName(std::string_view file)
{
    const std::string_view extension = ExtensionOf(file);
    // Four characters with the full stop: ".BC1" fits, ".BC" and ".BC12" do not.
    return extension.size() == 4 && SameText(extension.substr(0, 3), ".BC");
}

bool IsZipName(std::string_view file)
{
    return SameText(ExtensionOf(file), ".zip");
}

BackupRow OldStyleRow(const std::string& file)
{
    const std::string_view name = FileNamePart(file);
    const std::string folder = WithTrailingSeparator(UserDataFolder);
    // The target is the folder alone, ending in a separator; RestoreOldStyle takes the data set's
    // name from the archive file.
    return {folder + std::string(name.substr(0, name.rfind('.'))) + " - old style backup, not dated", file, folder};
}

BackupRow TaggedRow(std::string textAfterTag, const std::string& file)
{
    // Worked out before the text is moved into the row: "/data/Collies - 12/09/2026 02:05:09 PM"
    // gives "/data/Collies".
    std::string target = RecordedDataSetPath(textAfterTag);
    return {std::move(textAfterTag), file, std::move(target)};
}

std::optional<BackupRow> UntaggedBackupRow(const ZipArchive& archive, const std::string& file)
{
    const std::string dataSet = RecordedDataSetPath(archive.Comment());
    // A comment can be any text, so it counts only when it begins with an absolute path that ends
    // in a file name.
    if (!dataSet.starts_with('/') || FileNamePart(dataSet).empty())
        return std::nullopt;
    for (const char* extension : kBackupExtensions) {
        const std::string member = BackupMemberName(dataSet, extension);
        // Member names must match here with their letter case, and one that cannot be extracted
        // counts as absent. A single absent file rules the archive out.
        if (std::none_of(archive.Members().begin(), archive.Members().end(),
                         [&](const ZipMember& held) { return held.name == member && held.refusal.empty(); }))
            return std::nullopt;
    }
    return TaggedRow(archive.Comment(), file);
}

BackupRow ForeignRow(const std::string& file)
{
    const std::string text = JoinFolderAndName(UserDataFolder, "*");
    return {text, file, text};
}

std::vector<BackupRow> ListBackups(std::string_view tag, const std::string& backupFolder)
{
    std::vector<BackupRow> rows;
    const auto oldStyleRow = [](const std::string& file) { return std::optional(OldStyleRow(file)); };
    AddRows(ProgramFolder, IsOldStyleName, oldStyleRow, rows);
    AddRows(backupFolder, IsOldStyleName, oldStyleRow, rows);
    AddRows(
        backupFolder, IsZipName,
        [tag](const std::string& file) -> std::optional<BackupRow> {
            ZipArchive archive(file);
            // An archive that cannot be read is left out of the list without a message.
            if (!archive.Read().Done())
                return std::nullopt;
            std::optional<std::string> recorded = TextAfterTag(archive.Comment(), tag, true);
            if (!recorded)
                return std::nullopt;
            return TaggedRow(std::move(*recorded), file);
        },
        rows);
    std::stable_sort(rows.begin(), rows.end(), [](const BackupRow& a, const BackupRow& b) {
        const int order = CompareTextIgnoringCase(a.text, b.text);
        // Rows with equal texts go by file path, so their order does not depend on how the folder
        // was read.
        return order != 0 ? order < 0 : a.file < b.file;
    });
    return rows;
}
