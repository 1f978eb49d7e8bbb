/*
 * Exports the chosen animals as a sequential set, loose or packed. Both ways go through
 * WriteSetFiles, which walks the data set, filters each animal and closes the files. For a loose
 * set the writer works directly beside the target; for an archive it works in a temporary folder,
 * and packing starts only after a completed walk. A cancelled walk and a stopped packing both end
 * as Cancelled.
 */
#include "exchange/sequential/sequential_export.h"

#include "exchange/exchange_progress.h"
#include "exchange/sequential/sequential_set_writer.h"
#include "model/breed_file.h"
#include "model/dog.h"
#include "model/line_output_file.h"
#include "model/temp_files.h"

#include <filesystem>
#include <optional>

namespace {

constexpr char kWriteProgress[] = "Sequential Data Write Progress";

// The path without its extension.
std::string BaseOf(const std::string& path)
{
    // Only the last extension goes: "out/my.dogs.zip" gives "out/my.dogs".
    return std::filesystem::path(path).replace_extension().string();
}

bool WriteSetFiles(Breed_File& file, SequentialSetWriter& writer, const SequentialExportChoices& choices,
                   ExchangeProgress& progress)
{
    progress.ShowMeter1(kWriteProgress, file.GetNumberOfIDs());
    // One object serves the whole walk and is filled anew for each animal, so records must be
    // taken from it during the visit.
    TDog animal(file);
    const WalkOptions options{.order = choices.order, .lock = WalkLock::Stretches};
    const WalkProgress meter = [&](int32_t step) { return progress.SetPosition1(step); };
    const auto included = [&](const TDog& dog) {
        // Both tests must pass. An animal revised on the earliest date itself is included.
        return CheckAnimalForInclusion(choices.criterion, dog, choices.anyInformation, false) &&
               (choices.earliestRevision == kNoDate || dog.GetRevisedDate() >= choices.earliestRevision);
    };
    // Written as read, or held in name order until the files are closed.
    const bool completed = WalkAnimalsHeld(
        animal, options,
        [&](TDog& dog, std::optional<int32_t> place) {
            // True keeps the walk going; an animal left out must not end it.
            if (!included(dog))
                return true;
            // A place comes with a walk that holds records for sorting, and the writer needs it to
            // put them in order later. Without one the records can be written at once.
            if (place)
                writer.HoldAnimalRecords(dog, *place);
            else
                writer.WriteAnimalRecords(dog);
            return true;
        },
        [&] { writer.DropHeld(); }, meter);
    // Closed after a cancel too, so a loose set keeps the records written so far.
    writer.Close();
    return completed;
}

} // namespace

SequentialExportOutcome WriteSequentialSet(Breed_File& file, const std::string& target,
                                           const SequentialExportChoices& choices, ExchangeProgress& progress,
                                           const ZipProgressHandler& archiveProgress)
{
    if (!choices.archive) {
        const std::string base = BaseOf(target);
        if (!choices.updateFlagLine.empty()) {
            // Written and closed before the set is begun, so it is there even when the walk is
            // cancelled.
            LineOutputFile flag(base + '.' + kUpdateFlagExtension, LineOutputFile::Mode::Create);
            flag.WriteLine(choices.updateFlagLine);
            flag.Close();
        }
        SequentialSetWriter writer(file, base, choices.records, choices.order == WalkOrder::DatabaseOrder);
        return WriteSetFiles(file, writer, choices, progress) ? SequentialExportOutcome::Written
                                                              : SequentialExportOutcome::Cancelled;
    }
    // Declared before the writer, so the folder outlives the writer and its open files, and is
    // still there while the archive is packed.
    const PrivateTempFolder staging("Seq");
    // The staged files take the archive's bare name: a target "out/dogs.zip" is staged as "dogs"
    // with the set's extensions.
    SequentialSetWriter writer(file, staging.Path() + std::filesystem::path(BaseOf(target)).filename().string(),
                               choices.records, choices.order == WalkOrder::DatabaseOrder);
    // Returns before the target is touched, so an archive already there stays as it was.
    if (!WriteSetFiles(file, writer, choices, progress))
        return SequentialExportOutcome::Cancelled;
    // The staged files are complete by now, as WriteSetFiles has closed them.
    const ZipResult packed = ZipArchive(target).Write(writer.MemberFiles(), choices.password, {}, archiveProgress);
    if (packed.outcome == ZipOutcome::Stopped)
        return SequentialExportOutcome::Cancelled;
    return packed.Done() ? SequentialExportOutcome::Written : SequentialExportOutcome::ArchiveFailed;
}
