#include "exchange/backup/restore_data_set.h"

#include "engine/file_names.h"
#include "engine/fileblock_names.h"
#include "exchange/backup/backup_listing.h"
#include "exchange/backup/backup_meters.h"
#include "exchange/backup/backup_names.h"
#include "exchange/backup/backup_window.h"
#include "exchange/backup/closed_data_set.h"
#include "exchange/backup/restore_staging.h"
#include "exchange/compression/lzrw1.h"
#include "exchange/compression/lzrw1_container.h"
#include "exchange/free_space.h"
#include "model/data_set_file_names.h"
#include "model/folder_path.h"
#include "model/stored_data_file.h"
#include "model/text_basics.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

constexpr char kFilesBelongTogether[] = "Nothing was restored: the files of a data set belong together.";

// One of the data set's files to put in place.
struct RestoredFile {
    std::string source; // the archive member, or the old-style file
    std::string target; // the file it replaces, or the name it gets
    uint64_t size = 0;  // once unpacked
};

// The file of the data set with this extension: the one there in any letter
// case, else the name with the extension as given.
std::string TargetFile(const std::string& dataSetPath, const char* extension)
{
    return ResolveFileName(WithExtension(dataSetPath, extension));
}

bool IsFolder(const std::string& folder)
{
    std::error_code error;
    return !folder.empty() && std::filesystem::is_directory(folder, error);
}

// The member of that name, exact or else in other letter case when only one
// fits; null when there is none. A member that cannot be extracted (a link,
// a folder, a name with a path) counts as none, so that no name of a file
// to write is taken from it.
const ZipMember* FindMember(const std::vector<ZipMember>& members, const std::string& name)
{
    const ZipMember* found = nullptr;
    int alike = 0;
    for (const ZipMember& member : members) {
        if (!member.refusal.empty())
            continue;
        if (member.name == name)
            return &member;
        if (!member.name.empty() && SameText(member.name, name)) {
            found = &member;
            ++alike;
        }
    }
    return alike == 1 ? found : nullptr;
}

// The base name of the one data set whose three files the archive holds;
// empty when it holds none or more than one.
std::string OnlyDataSetIn(const std::vector<ZipMember>& members)
{
    std::vector<std::string> sets;
    for (const ZipMember& member : members) {
        const size_t dot = member.name.rfind('.');
        if (!member.refusal.empty() || dot == std::string::npos ||
            !SameText(member.name.substr(dot + 1), kBackupExtensions.front()))
            continue;
        const std::string base = member.name.substr(0, dot);
        bool whole = true;
        for (const char* extension : kBackupExtensions)
            whole = whole && FindMember(members, base + '.' + extension) != nullptr;
        if (whole)
            sets.push_back(base);
    }
    return sets.size() == 1 ? sets.front() : std::string();
}

bool Fail(BackupWindow& window, const std::string& message)
{
    window.ShowFailure(message);
    return false;
}

// The new files lie beside the old ones until all three are checked: false,
// after telling the user, when their sizes do not fit beside them.
bool RoomForFiles(const std::vector<RestoredFile>& files, const std::string& archiveName,
                  const std::string& dataSetPath, BackupWindow& window)
{
    std::vector<uint64_t> sizes;
    for (const RestoredFile& file : files)
        sizes.push_back(file.size);
    const std::string noRoom =
        NoRoomFor("The files of the data set in " + archiveName, sizes, std::string(FolderPart(dataSetPath)));
    return noRoom.empty() || Fail(window, noRoom + "\nNothing was restored.");
}

// Asks before each file that is there is replaced. The settings, data and
// index file are replaced all or none (the settings name the title and
// clearance slots the records use; an index belongs to its data file): a
// No ends the questions, and the window is told that nothing is restored.
bool ConfirmReplacing(const std::vector<RestoredFile>& files, bool ask, BackupWindow& window)
{
    for (const RestoredFile& file : files) {
        if (ask && IsPresentFile(file.target) && !window.ConfirmOverwrite(file.target))
            return Fail(window, kFilesBelongTogether);
    }
    return true;
}

// Why the data set cannot be restored there; empty when it can.
std::string TargetProblem(const std::string& dataSetPath)
{
    const std::string folder(FolderPart(dataSetPath));
    if (!IsFolder(folder))
        return "The folder " + folder + " to restore " + dataSetPath + " into does not exist.";
    if (FileNamePart(dataSetPath).empty())
        return "No data set is named to restore into " + folder + ".";
    if (const std::string held = FileHeldElsewhere(dataSetPath); !held.empty())
        return "The data set is open on another workstation:\n" + held + "\nClose it there and try again.";
    return {};
}

// Checks the unpacked data file where it lies, which the old files are
// given up for, then moves the unpacked files over the data set's and checks
// what lies there. `files` are the settings, data and index file, in the
// order of kBackupExtensions.
bool PlaceAndVerify(RestoreStaging& staging, const std::vector<RestoredFile>& files, const std::string& dataSetPath,
                    const std::string& archiveName, BackupWindow& window)
{
    const RestoredFile& dataFile = files.at(1);
    if (const std::string damage = StoredDataFileDamage(staging.StagedName(dataFile.target)); !damage.empty())
        return Fail(window, "The data file " + std::string(FileNamePart(dataFile.source)) + " of " + archiveName +
                                " cannot be used: " + damage + ".\nNothing was restored.");
    std::vector<std::string> targets;
    for (const RestoredFile& file : files)
        targets.push_back(file.target);
    if (const std::string failure = staging.Place(targets, {TargetFile(dataSetPath, kDialogExtension)});
        !failure.empty())
        return Fail(window, failure);
    for (const RestoredFile& file : files) {
        std::error_code error;
        if (std::filesystem::file_size(file.target, error) != file.size || error)
            return Fail(window, file.target + " is not whole after the restore.");
    }
    return true;
}

bool RestoreZip(const std::string& archiveName, const std::string& target, bool quiet, BackupWindow& window)
{
    ZipArchive archive(archiveName);
    if (const ZipResult read = archive.Read(); !read.Done())
        return Fail(window, read.message);
    window.ShowRestore(archive.Comment());

    std::string dataSetPath = target;
    if (FileNamePart(target) == "*") {
        const std::string name = OnlyDataSetIn(archive.Members());
        if (name.empty())
            return Fail(window, "The archive " + archiveName +
                                    " does not hold exactly one data set: a settings file (.cfg), a data file (.dat) "
                                    "and an index file (.ix) of one name.");
        dataSetPath = std::string(FolderPart(target)) + name;
    }
    if (const std::string problem = TargetProblem(dataSetPath); !problem.empty())
        return Fail(window, problem);

    std::vector<RestoredFile> files;
    std::string missing;
    for (const char* extension : kBackupExtensions) {
        const std::string name = BackupMemberName(dataSetPath, extension);
        if (const ZipMember* member = FindMember(archive.Members(), name))
            files.push_back({member->name, TargetFile(dataSetPath, extension), member->size});
        else
            missing += (missing.empty() ? "" : ", ") + name;
    }
    if (!missing.empty())
        return Fail(window, "The archive " + archiveName + " holds no " + missing + ".");
    if (!RoomForFiles(files, archiveName, dataSetPath, window) || !ConfirmReplacing(files, !quiet, window))
        return false;

    RestoreStaging staging(std::string(FolderPart(dataSetPath)));
    std::vector<ZipExtraction> extractions;
    for (const RestoredFile& file : files)
        extractions.push_back({file.source, staging.StagedName(file.target)});
    const ZipResult extracted =
        archive.Extract(extractions, {}, FreeSpaceIn(std::string(FolderPart(dataSetPath))), BackupMeters(window));
    if (!extracted.Done())
        return extracted.outcome == ZipOutcome::Stopped ? false : Fail(window, extracted.message);
    return PlaceAndVerify(staging, files, dataSetPath, archiveName, window);
}

// The old-style file of the data set's file `kind` (in the order of
// kBackupExtensions): the archive (".BC?") holds the settings, the ".BD?"
// and ".BI?" files beside it, "?" being the set's character, the data and
// the index; each found in any letter case.
std::string OldStyleSource(const std::string& archiveName, size_t kind)
{
    if (kind == 0)
        return archiveName;
    const std::string extension = std::string(kind == 1 ? "BD" : "BI") + archiveName.back();
    return ResolveFileName(WithExtension(archiveName, extension.c_str()));
}

// Decompresses one old-style file into its staging name; false after a
// failure, which the window was told.
bool RestoreOldStyleFile(Tlzrw1& decompressor, RestoredFile& file, const RestoreStaging& staging, BackupWindow& window)
{
    decompressor.InputFile = file.source;
    decompressor.OutputFile = staging.StagedName(file.target);
    try {
        file.size = decompressor.Decompress();
    } catch (const std::runtime_error& failure) {
        return Fail(window, failure.what());
    }
    return true;
}

bool RestoreOldStyle(const std::string& archiveName, const std::string& target, BackupWindow& window)
{
    window.ShowOldStyleRestore();
    const std::string dataSetPath = std::string(FolderPart(target)) + std::string(FileNamePart(archiveName));
    if (const std::string problem = TargetProblem(dataSetPath); !problem.empty())
        return Fail(window, problem);
    // A few bytes of a container may declare gigabytes: the sizes the files
    // declare must fit before anything is written. One that declares
    // nothing fails to decompress.
    std::vector<RestoredFile> files;
    for (size_t kind = 0; kind < kBackupExtensions.size(); ++kind) {
        const std::string source = OldStyleSource(archiveName, kind);
        files.push_back(
            {source, TargetFile(dataSetPath, kBackupExtensions[kind]), lzrw1::DeclaredSize(source).value_or(0)});
    }
    // The old-style restore asks even when quiet.
    if (!RoomForFiles(files, archiveName, dataSetPath, window) || !ConfirmReplacing(files, true, window))
        return false;

    RestoreStaging staging(std::string(FolderPart(dataSetPath)));
    bool goOn = true;
    Tlzrw1 decompressor([&](const std::string& line) { goOn = window.StatusLine(line) && goOn; });
    for (RestoredFile& file : files) {
        if (!RestoreOldStyleFile(decompressor, file, staging, window) || !goOn)
            return false;
    }
    for (const RestoredFile& file : files) {
        if (file.size == 0)
            return Fail(window, file.source + " holds no data.\n" + kFilesBelongTogether);
    }
    return PlaceAndVerify(staging, files, dataSetPath, archiveName, window);
}

} // namespace

bool RestoreDataSet(const std::string& archiveName, const std::string& target, bool quiet, BackupWindow& window)
{
    if (archiveName.empty() || target.empty())
        return false;
    ClosedDataSet closed;
    const bool restored = IsZipName(archiveName) ? RestoreZip(archiveName, target, quiet, window)
                                                 : RestoreOldStyle(archiveName, target, window);
    closed.Reopen();
    return restored;
}
