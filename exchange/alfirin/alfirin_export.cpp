#include "exchange/alfirin/alfirin_export.h"

#include "exchange/alfirin/alfirin_breeding.h"
#include "exchange/alfirin/alfirin_main_data.h"
#include "exchange/alfirin/alfirin_name_index.h"
#include "exchange/alfirin/alfirin_source.h"
#include "exchange/exchange_progress.h"
#include "model/line_output_file.h"

#include <filesystem>
#include <vector>

namespace {

void DeleteAlfirinFiles(const AlfirinFiles& files)
{
    for (const std::string* path :
         {&files.mainData, &files.lineIndex, &files.nameIndex, &files.breeding, &files.breedingIndex})
        RemoveOutputFile(*path);
}

} // namespace

AlfirinFiles AlfirinFileNames(std::string_view chosen)
{
    const auto with = [chosen](const char* extension) {
        return std::filesystem::path(chosen).replace_extension(extension).string();
    };
    return {with(".dbw"), with(".ixw"), with(".kxw"), with(".brw"), with(".bxw")};
}

bool WriteAlfirinFiles(Breed_File& file, const AlfirinSettings& settings, const AlfirinFiles& files,
                       ExchangeProgress& progress)
{
    bool written = false;
    try {
        const std::string_view lineEnd = AlfirinLineEnd(settings);
        progress.ShowMeter2("Alfirin Files Progress", 4);
        std::vector<AlfirinData> records;
        written = ReadAlfirinSource(file, settings, progress, records) && progress.SetPosition2(1) &&
                  WriteAlfirinMainData(records, files.mainData, files.lineIndex, lineEnd, progress) &&
                  progress.SetPosition2(2) && WriteAlfirinNameIndex(records, settings, files.nameIndex, progress) &&
                  progress.SetPosition2(3) &&
                  WriteAlfirinBreedingRecords(records, files.breeding, files.breedingIndex, lineEnd, progress);
    } catch (...) {
        DeleteAlfirinFiles(files);
        throw;
    }
    if (!written) {
        DeleteAlfirinFiles(files);
        return false;
    }
    // Every file is complete: a Cancel pressed now no longer stops anything.
    progress.SetPosition2(4);
    return true;
}
