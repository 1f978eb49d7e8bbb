// Copying the open data set, animal by animal, into a new data set under
// another name: the settings file is copied as it is, then every animal is
// stored anew in the order of its identifier, a parent first as a record of
// its name and sex, so the copy holds every named animal with new
// identifiers in the order of first storage, with its aliases, fields and
// links. The open data set stays open and unchanged, its changed flag too.
#pragma once

#include "exchange/copy/animal_copy.h"

#include <string>
#include <vector>

class Breed_File;

using DataSetCopyHooks = AnimalCopyHooks;

enum class DataSetCopyResult {
    Copied,
    Cancelled,         // the partial copy is gone
    TargetInUse,       // another workstation holds the target; nothing touched
    TargetNotDeleted,  // files of the earlier target stay; nothing written
    SettingsNotCopied, // the target is left without files
    NotOpened,         // the copy could not be made; the user was told why
    Failed,            // the engine told the user why; the partial copy is gone
};

struct DataSetCopyOutcome {
    DataSetCopyResult result = DataSetCopyResult::Copied;
    std::vector<std::string> files = {}; // the target's files that stopped the copy
    // Of a copy made: what it left out (CopyAnimalsByName); empty when nothing.
    std::vector<std::string> report = {};
};

// Replaces whatever data set `targetPath` names by a copy of `source`.
DataSetCopyOutcome MakeDataSetCopy(Breed_File& source, const std::string& targetPath, const DataSetCopyHooks& hooks);
