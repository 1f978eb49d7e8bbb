// The lines of a delimited file for the animals of the open data set: one
// line per animal, its values in the order of the layout's column names.
// Each name is looked up once, when the writer is made.
#pragma once

#include "exchange/delimited_headers.h"
#include "exchange/delimited_layout.h"
#include "model/dog.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Breed_File;
class LineOutputFile;

class DelimitedRecordWriter {
public:
    DelimitedRecordWriter(Breed_File& file, const DelimitedLayout& layout, const HeaderMasks& masks);

    // The line of animal `identifier`; false, and no line, when no animal
    // with a name has it.
    bool WriteDelimitedRecord(int32_t identifier, std::string& line);

private:
    // Recalls a parent; false when there is none or its record is gone.
    static bool RecallParent(TDog& parent, int32_t identifier);

    HeaderMasks masks_;
    char delimiter_;
    char quote_;
    std::vector<DelimitedColumn> columns_;
    TDog animal_;
    TDog sire_;
    TDog dam_;
    std::vector<std::string> values_;
};

// Says whether to go on after animal `position`.
using DelimitedProgress = std::function<bool(int32_t position)>;

// Writes the line of every identifier from 1 to `total`, reporting each;
// true when it got through them all (as it does for none).
bool WriteDelimitedRecords(DelimitedRecordWriter& writer, LineOutputFile& output, int32_t total,
                           const DelimitedProgress& progress);
