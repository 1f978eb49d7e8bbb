/*
 * Runs the export in a fixed order: read all animals into memory, write the five files under
 * temporary names from that one list, then put them in place. A step that returns false ends the
 * run at once, before anything is put in place.
 */
#include "exchange/alfirin/alfirin_export.h"

#include "exchange/alfirin/alfirin_breeding.h"
#include "exchange/alfirin/alfirin_main_data.h"
#include "exchange/alfirin/alfirin_name_index.h"
#include "exchange/alfirin/alfirin_source.h"
#include "exchange/exchange_progress.h"
#include "model/replacing_files.h"

#include <filesystem>
#include <stdexcept>
#include <vector>

namespace {

// This order fixes the positions 0 to 4 by which the temporary names are fetched, so it must match
// the member order of AlfirinFiles.
std::vector<std::string> AlfirinPaths(const AlfirinFiles& files)
{
    return {files.mainData, files.lineIndex, files.nameIndex, files.breeding, files.breedingIndex};
}

} // namespace

AlfirinFiles AlfirinFileNames(std::string_view chosen)
{
    const auto with = [chosen](const char* extension) {
        // Only the last extension is replaced: "dogs.v2" becomes "dogs.dbw", not "dogs.v2.dbw".
        return std::filesystem::path(chosen).replace_extension(extension).string();
    };
    return {with(".dbw"), with(".ixw"), with(".kxw"), with(".brw"), with(".bxw")};
}

bool WriteAlfirinFiles(Breed_File& file, const AlfirinSettings& settings, const AlfirinFiles& files,
                       ExchangeProgress& progress)
{
    const std::string_view lineEnd = AlfirinLineEnd(settings);
    progress.ShowMeter2("Alfirin Files Progress", 4);
    std::vector<AlfirinData> records;
    // Reading comes before the temporary names are set up, so a stop here has no output to
    // discard.
    if (!ReadAlfirinSource(file, settings, progress, records) || !progress.SetPosition2(1))
        return false;
    ReplacingFiles replacing(AlfirinPaths(files));
    const AlfirinFiles written = {replacing.Temporary(0), replacing.Temporary(1), replacing.Temporary(2),
                                  replacing.Temporary(3), replacing.Temporary(4)};
    if (!WriteAlfirinMainData(records, written.mainData, written.lineIndex, lineEnd, progress) ||
        !progress.SetPosition2(2) || !WriteAlfirinNameIndex(records, settings, written.nameIndex, progress) ||
        !progress.SetPosition2(3) ||
        !WriteAlfirinBreedingRecords(records, written.breeding, written.breedingIndex, lineEnd, progress))
        return false;
    // Failure comes back as a text, empty on success, and is turned into an exception here.
    if (const std::string failure = replacing.PutInPlace(); !failure.empty())
        throw std::runtime_error(failure);
    // Every file is in place: a Cancel pressed now no longer stops anything.
    progress.SetPosition2(4);
    return true;
}
