/*
 * Walks the text of a list line by line and merges each animal with its parents into the locked
 * data set. One set of records is filled anew for each line, by the reader for the kind of list,
 * and passed to the merge with the line's number.
 */
#include "exchange/kennel_list/kennel_list_import.h"

#include "exchange/exchange_progress.h"
#include "exchange/import/import_animals.h"
#include "exchange/import/import_lock.h"
#include "exchange/import/import_log.h"
#include "exchange/import/imported_text_file.h"
#include "exchange/kennel_list/new_title_line.h"
#include "exchange/kennel_list/stud_book_line.h"
#include "model/breed_file.h"

namespace {

int32_t Kilobytes(size_t bytes)
{
    return static_cast<int32_t>(bytes / 1024);
}

} // namespace

bool ImportKennelList(Breed_File& file, KennelList list, const std::string& reportName, std::string_view text,
                      const KennelListChoices& choices, ExchangeProgress& progress)
{
    // The added one keeps the meter's range above zero for a text under 1024 bytes.
    progress.ShowMeter1(kKennelListProgress, Kilobytes(text.size()) + 1);
    // Locking comes before the log files, so a refused lock throws before they are created.
    ImportLock lock(file);
    ImportLogFiles logFiles(reportName, choices.customization);
    IncomingRecords records(file);
    size_t position = 0;
    std::string_view line;
    NextTextLine(text, position, line); // the heading
    ImportOrigin origin{.source = choices.fileName, .line = 1};
    bool cancelled = false;
    MergedParents merged;
    while (NextTextLine(text, position, line)) {
        // Counted before empty lines are skipped, so the report's numbers match the file.
        ++origin.line;
        cancelled = !progress.SetPosition1(Kilobytes(position));
        if (cancelled)
            break;
        // An empty line holds no record.
        if (line.empty())
            continue;
        if (list == KennelList::StudBook)
            ReadStudBookLine(std::string(line), choices, records);
        else
            ReadNewTitleLine(std::string(line), choices, records);
        ImportAnimalWithParents(records.animal, records.sire, records.dam, logFiles.Log(),
                                choices.ignoreMinorDifferences, origin, merged);
    }
    // A cancelled run gets here too, so its cut values are still reported.
    records.cuts.WriteReport(logFiles.Log().report);
    logFiles.Close();
    return !cancelled;
}
