// The reader of the sequential import, run inside the import protocol: the
// files .da1 to .da7 of a set read into the open data set through the
// import merge, each record's titles and clearances through the maps of
// the set-up. Aliases (.da2) are stored directly (import_alias.h).
#pragma once

#include "exchange/sequential/sequential_record_reader.h"
#include "model/breed_settings.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class ExchangeProgress;

struct SequentialImportChoices {
    std::string base; // the set's path without extension
    SequentialMaps maps = SequentialMaps::Identity();
    TextCase nameCase = TextCase::AsIs; // of the name fields
    bool ignoreMinorDifferences = true;
    bool simulate = false;
    uint64_t customization = 0; // for the error list's header line
    // The .da0 abbreviations by file title and texts by file heading (entry
    // 0 unused), naming a title or heading the maps drop.
    std::array<std::string, 64> fileTitleAbbrs{};
    std::array<std::string, 7> fileHeadings{};
    // The breed settings the set-up chose, put into the data set and its
    // settings file before the first record: after the protocol's backup,
    // so that its restore undoes them.
    std::optional<BreedSettings> settings;
};

// Told of a file whose version line is refused; the file is skipped.
using WrongVersionHandler = std::function<void(const std::string& path)>;

// Reads the set into `file`, locked for the run, writing the
// report into `reportName`; a missing file is skipped. Dates of file titles
// and clearances of file headings that the maps drop are not imported; the
// report names each such title and heading once, and each file title whose
// dates went to a title the data set leaves undefined. Meter 1 follows the
// bytes of the seven files. True unless the progress said stop.
bool ImportSequentialRecords(Breed_File& file, const std::string& reportName, const SequentialImportChoices& choices,
                             ExchangeProgress& progress, const WrongVersionHandler& wrongVersion);
