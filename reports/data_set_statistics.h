// The data set's statistics: in one pass over every identifier, how many
// animals have each kind of information recorded, one sentence per count.
#pragma once

#include "model/breed_file.h"
#include "reports/line_sink.h"
#include "reports/percent_progress.h"

// Writes the report unless the pass is cancelled (false: nothing written).
// `studBookLine` false leaves the Stud Book sentence out (the male/female
// wording of the customization code). The sex words are SexWords.
// `progress` may be null.
bool WriteDataSetStatistics(Breed_File& file, bool studBookLine, LineSink& lines, PercentProgress* progress);
