/*
 * Runs an import reader so that its work can be undone. The data set is archived, opened with save
 * mode off for the reader, opened again with save mode on, and then kept or restored from the
 * archive. CurrentBreedFile is replaced at each opening, so the data set's path is copied first
 * and no pointer to the earlier object may be kept across a step. An exception on the way is held
 * back until the restore is over.
 */
#include "exchange/import/import_protocol.h"

#include "exchange/backup/backup_names.h"
#include "exchange/import/import_window.h"
#include "model/breed_file.h"
#include "model/common_routines.h"
#include "model/data_set_file_names.h"
#include "model/folder_path.h"
#include "model/temp_files.h"

#include <exception>
#include <filesystem>
#include <functional>
#include <stdexcept>

namespace {

void RemoveFile(const std::string& path)
{
    // With the error code a missing or locked file does not throw, which the destructor of
    // ImportFiles depends on.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// The report, and the name of its archive in BackupFolder, one that no file
// has: freshening an archive that is there would put this data set over
// what it holds.
class ImportFiles {
public:
    ImportFiles()
    {
        // The temporary file claims the name. When an archive of that name exists, the file is
        // removed and another name is tried, up to 100 times.
        for (int attempt = 0; attempt < 100; ++attempt) {
            report_ = CreateUniqueTempFile("P32");
            const std::string folder = BackupFolder.empty() ? std::string(FolderPart(report_)) : BackupFolder;
            archive_ = JoinFolderAndName(folder, WithZipExtension(FileNamePart(report_)));
            if (!IsPresentFile(archive_))
                return;
            RemoveFile(report_);
        }
        throw std::runtime_error("No new name for the import's backup is free in " + BackupFolder + ".");
    }
    // Only the report goes here: the archive must outlive this object when a restore fails, so
    // RunImportProtocol decides about it.
    ~ImportFiles() { RemoveFile(report_); }
    ImportFiles(const ImportFiles&) = delete;
    ImportFiles& operator=(const ImportFiles&) = delete;

    const std::string& Report() const { return report_; }
    const std::string& Archive() const { return archive_; }

private:
    std::string report_;
    std::string archive_;
};

void OpenAgain(const std::string& dataSet, bool saveMode)
{
    CloseBreedFile(CurrentBreedFile);
    CurrentBreedFile = Breed_File::Init(dataSet, ReadOnlyDataSet, saveMode);
}

bool IsEmptyFile(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // A size that cannot be read counts as empty, so the viewer is not opened on such a report.
    return error || size == 0;
}

} // namespace

void RunImportProtocol(const ImportRequest& request, ImportWindow& window)
{
    if (!CurrentBreedFile)
        return;
    const std::string dataSet = CurrentBreedFile->GetBreedFileName();
    if (CurrentBreedFile->HeldByOtherWorkstations()) {
        if (request.simulate) {
            window.ShowSimulationRefused();
            return;
        }
        if (!window.ProceedWithoutUndo())
            return;
    }
    const ImportFiles files;

    const bool backedUp = window.BackupDataSet(files.Archive());
    if (!backedUp) {
        // A backup that failed or was stopped may have left part of an archive behind.
        RemoveFile(files.Archive());
        if (request.simulate) {
            window.ShowBackupRequired();
            return;
        }
        if (!window.ProceedWithoutBackup())
            return;
    }

    // Whatever fails from here on, the data set is opened again as usual
    // and put back from the backup before the failure is raised again.
    std::exception_ptr failure;
    const auto attempt = [&failure](const std::function<void()>& step) {
        try {
            step();
            return true;
        } catch (...) {
            // The first exception is the one kept: if the reader throws and the reopening then
            // throws too, the reader's is raised at the end.
            if (!failure)
                failure = std::current_exception();
            return false;
        }
    };
    bool completed = false;
    const bool ran = attempt([&] {
        OpenAgain(dataSet, false);
        completed = CurrentBreedFile && request.reader(*CurrentBreedFile, files.Report());
        if (completed && !IsEmptyFile(files.Report()))
            window.ViewReport(files.Report(), request.reportCaption, request.fileName);
    });
    const bool reopened = attempt([&] { OpenAgain(dataSet, true); });
    // The viewer runs after `completed` is set, so an exception from it leaves that true; `ran`
    // turns such a run into one to restore.
    completed = completed && ran && reopened;

    bool keep = true;
    // The order of the tests decides whether the user is asked: only with a backup, after a
    // completed run that is no simulation. Without a backup there is nothing to restore, and
    // `keep` stays true.
    if (backedUp && (!completed || request.simulate || !window.KeepAdditions(request.question, request.helpContext))) {
        keep = window.RestoreDataSet(files.Archive(), dataSet);
        // A restore opens only the data set that was open.
        if (!CurrentBreedFile)
            attempt([&] { CurrentBreedFile = Breed_File::Init(dataSet, ReadOnlyDataSet, true); });
    }
    // `keep` is also true after a successful restore, so the archive stays only when the restore
    // failed.
    if (keep)
        RemoveFile(files.Archive());
    else
        window.ShowRestoreFailed(files.Archive(), dataSet);
    if (failure)
        std::rethrow_exception(failure);
}
