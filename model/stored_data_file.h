// A closed data set's data file read straight from disk, as a file of its
// own rather than an open fileblock: whether it can be a breed data set's as
// it stands, and the index version its header record carries. Neither
// changes the engine status.
#pragma once

#include <cstdint>
#include <string>

// Why the data file `dataFile` (its full path, under any name) cannot be a
// breed data set's; empty when it can. It can when its header is one the
// engine's open takes, its size holds the records the header counts, and
// record 1 is the header record of a version 4 data set. Once the header was
// written back the size must be exactly those records; while the open marker
// is set the records added since may follow them, since the open answers the
// marker with a rebuild that reads them all. The index file is not looked
// at: the open rebuilds a damaged one from the data file.
std::string StoredDataFileDamage(const std::string& dataFile);

// The index version the header of a closed data set carries, read straight
// from its data file; `fallback` when the file or its header cannot be read.
int32_t StoredIndexVersion(const std::string& dataSetName, int32_t fallback);
