// The Alfirin export without its windows: the open data set written as the
// five files of the Alfirin set, under two meters of progress. The files are
// written under temporary names and put in place only once all five are
// complete: a run that is stopped or fails before leaves an earlier export
// of that name as it was.
#pragma once

#include "exchange/alfirin/alfirin_data.h"

#include <string>
#include <string_view>

class Breed_File;
class ExchangeProgress;

struct AlfirinFiles {
    std::string mainData;      // ".dbw"
    std::string lineIndex;     // ".ixw"
    std::string nameIndex;     // ".kxw"
    std::string breeding;      // ".brw"
    std::string breedingIndex; // ".bxw"
};

// The five names: the chosen file name with its extension replaced.
AlfirinFiles AlfirinFileNames(std::string_view chosen);

// Reads the data set, then writes the main data, the name index and the
// breeding records, meter 2 counting the steps, and puts the five files in
// place. False when the user stopped it. A failure raises its exception
// with no temporary file left; one while the files are put in place says
// which of them are new and which as they were.
bool WriteAlfirinFiles(Breed_File& file, const AlfirinSettings& settings, const AlfirinFiles& files,
                       ExchangeProgress& progress);
