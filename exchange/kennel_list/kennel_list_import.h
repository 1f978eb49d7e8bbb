// The reader frame of the kennel club's lists, run inside the import
// protocol: the stud book and the list of new titles, each a text whose
// first line is a heading and whose every other line is one animal with its
// sire and dam, merged into the open data set through the import merge.
#pragma once

#include "exchange/kennel_list/kennel_list_records.h"

#include <string>
#include <string_view>

class ExchangeProgress;

enum class KennelList { StudBook, NewTitles };

// The caption of the reader's meter.
inline constexpr char kKennelListProgress[] = "Read Progress";

// Reads every line after the first into `file`, locked for the run, writing the report into `reportName` and the error
// list into the reports folder. A line ends at LF (a CR before it dropped); a last line without one counts. Every line
// but an empty one goes through the merge. Meter 1 follows the kilobytes read. True unless the progress said stop.
bool ImportKennelList(Breed_File& file, KennelList list, const std::string& reportName, std::string_view text,
                      const KennelListChoices& choices, ExchangeProgress& progress);
