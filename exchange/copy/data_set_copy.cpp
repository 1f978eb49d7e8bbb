#include "exchange/copy/data_set_copy.h"

#include "model/breed_file.h"
#include "model/common_routines.h"
#include "model/data_set_files.h"
#include "model/setup_file.h"

#include <QScopeGuard>

#include <filesystem>
#include <memory>

namespace {

// Copies the settings file over the target's; false when it failed.
bool CopySettingsFile(const std::string& sourcePath, const std::string& targetPath)
{
    std::error_code error;
    std::filesystem::copy_file(DataSetFiles(sourcePath)[kSettingsFile], SetupFileName(targetPath),
                               std::filesystem::copy_options::overwrite_existing, error);
    return !error;
}

// The copy loop on the open copy; the copy is closed afterwards.
AnimalCopyEnd CopyAnimals(Breed_File& source, std::unique_ptr<Breed_File> copy, const DataSetCopyHooks& hooks,
                          std::vector<std::string>& report)
{
    copy->SetEncryption(false);
    // The copy sorts its names as the source does.
    if (copy->GetIndexVersion() != source.GetIndexVersion())
        copy->SetIndexVersion(source.GetIndexVersion());
    const AnimalCopyEnd end = CopyAnimalsByName(source, *copy, hooks, report);
    CloseBreedFile(copy);
    return end;
}

} // namespace

DataSetCopyOutcome MakeDataSetCopy(Breed_File& source, const std::string& targetPath, const DataSetCopyHooks& hooks)
{
    if (const std::string held = FileHeldElsewhere(targetPath); !held.empty()) {
        return {DataSetCopyResult::TargetInUse, {held}};
    }
    // An earlier data set under the target's name goes first, its dialog file
    // too, whose journal belongs to that data set; what cannot go stops the
    // copy, which would otherwise merge into it.
    if (DataSetDeletion earlier = DeleteDataSetFiles(targetPath); !earlier.remaining.empty()) {
        return {DataSetCopyResult::TargetNotDeleted, std::move(earlier.remaining)};
    }
    if (!CopySettingsFile(source.GetBreedFileName(), targetPath)) {
        DeleteDataSetFiles(targetPath);
        return {DataSetCopyResult::SettingsNotCopied, {}};
    }

    // Opening and filling the copy sets and clears the flag of the open data
    // set; the automatic backup follows that data set's own changes.
    const auto keepChanged = qScopeGuard([changed = DataSetChanged] { DataSetChanged = changed; });
    AnimalCopyEnd end = AnimalCopyEnd::Failed;
    std::vector<std::string> report;
    try {
        std::unique_ptr<Breed_File> copy = Breed_File::Init(targetPath, false, false);
        if (!copy) {
            DeleteDataSetFiles(targetPath);
            return {DataSetCopyResult::NotOpened, {}};
        }
        end = CopyAnimals(source, std::move(copy), hooks, report);
    } catch (...) {
        DeleteDataSetFiles(targetPath);
        throw;
    }
    if (end != AnimalCopyEnd::Done) {
        DeleteDataSetFiles(targetPath);
        return {end == AnimalCopyEnd::Cancelled ? DataSetCopyResult::Cancelled : DataSetCopyResult::Failed, {}};
    }
    DeleteDataSetFile(DataSetFiles(targetPath)[kDialogFile]);
    return {.report = std::move(report)};
}
