// The reader of the data-set import, run inside the import protocol: the
// breed set-up of another data set of this program merged into the open one,
// then every animal of it, in the order of its identifier, through the
// import merge, its titles and clearances through the maps of the set-up.
// The merge carries no aliases: they follow once every animal is in, each
// as a sequential import's alias line, so an alias never takes the name of
// an animal that arrives later.
#pragma once

#include "exchange/data_set_import/breed_setup_merge.h"

#include <cstdint>
#include <string>

class Breed_File;
class ExchangeProgress;
class TDog;

struct DataSetImportChoices {
    bool ignoreMinorDifferences = true;
    uint64_t customization = 0; // for the error list's header line
};

// Empties the incoming animal and fills it from a source animal: every field
// but the photo name, the parents and the aliases; title dates and
// clearances go where the maps say, and are dropped where they say 0.
void CopyIncomingAnimal(const TDog& source, TDog& incoming, const DataSetImportMaps& maps);

// Reads `source` into `target`, locked for the run, writing the report into
// `reportName`. False when a loss question was answered Cancel
// (nothing changed), when the progress said stop, or when the source could
// not be read (the data set has told the user); the protocol then restores
// the data set. Other failures raise.
bool ImportDataSetRecords(Breed_File& target, Breed_File& source, const std::string& reportName,
                          const DataSetImportChoices& choices, const SetupLossQuestion& ask,
                          ExchangeProgress& progress);
