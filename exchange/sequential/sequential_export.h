// The sequential export without its windows: the animals of the open data
// set that pass the search criterion and the revision-date filter, written
// as a loose set beside the chosen file or packed into a ZIP archive.
//
// An archive's set is staged in a private folder (mode 0700) that goes on
// every way out, so its plain text is never left where others can read it;
// an existing archive of the chosen name is replaced only by a complete one.
#pragma once

#include "exchange/sequential/sequential_records.h"
#include "exchange/zip/zip_archive.h"
#include "model/animal_walk.h"
#include "model/calendar_date.h"
#include "reports/search_predicate.h"

#include <string>

class Breed_File;
class ExchangeProgress;

struct SequentialExportChoices {
    WalkOrder order = WalkOrder::Alphabetical;
    // Animals revised before it are left out; kNoDate lets every one through.
    STDate earliestRevision = kNoDate;
    SequentialRecordChoices records;
    // Applied without whole-word matching, whatever the search used.
    SearchCriterion criterion;
    bool anyInformation = true;
    bool archive = false;
    std::string password; // empty: the archive is not encrypted
    // The line of the ".upd" file written beside a loose set; empty: none.
    // An archive never gets one: it must not reach the archive's recipient.
    std::string updateFlagLine;
};

enum class SequentialExportOutcome { Written, Cancelled, ArchiveFailed };

// "Error in compressing files into archive": help context 1128.
inline constexpr char kArchiveFailedMessage[] = "Error in compressing files into archive";

// Writes the set. `target` is the chosen file: for a loose set its
// extension is replaced by ".da0" to ".da7", for an archive it is the
// archive. Meter 1 follows the walk over the data set; `archiveProgress`
// the packing, and stops it by answering false. Cancel leaves a loose
// set's files written so far, and writes no archive. A file that cannot
// be written throws LineFileError.
SequentialExportOutcome WriteSequentialSet(Breed_File& file, const std::string& target,
                                           const SequentialExportChoices& choices, ExchangeProgress& progress,
                                           const ZipProgressHandler& archiveProgress);
