// The lines of a delimited file for the animals of the open data set: one
// line per animal, its values in the order of the layout's column names.
// Each name is looked up once, when the writer is made.
#pragma once

#include "exchange/delimited/delimited_headers.h"
#include "exchange/delimited/delimited_layout.h"
#include "exchange/delimited/delimited_values.h"
#include "model/dog.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class Breed_File;
class ExchangeProgress;
class LineOutputFile;

class DelimitedRecordWriter {
public:
    DelimitedRecordWriter(Breed_File& file, const DelimitedLayout& layout, const HeaderMasks& masks);

    // The line of animal `identifier`; false, and no line, when no animal
    // with a name has it.
    bool WriteDelimitedRecord(int32_t identifier, std::string& line);

private:
    // The values of a parent's columns. Parents are recalled only for a
    // layout with parent columns, and their values kept for the animals
    // after: littermates and the offspring of one sire share them, and
    // reading a record costs far more than keeping its few values.
    const ParentValues& Parent(int32_t identifier);

    HeaderMasks masks_;
    char delimiter_;
    char quote_;
    std::vector<DelimitedColumn> columns_;
    unsigned parentColumns_ = 0; // the places (bits) of the parent columns used
    bool titleColumns_ = false;  // a column of the titles before, after or under the name is used
    TDog animal_;
    TDog parent_;
    std::unordered_map<int32_t, ParentValues> parents_;
    std::vector<std::string> values_;
};

// Writes the line of every animal of `file` in the order of its identifier,
// each identifier reported as the position of meter 1; true when it got
// through them all (as it does for none), false when the progress said stop.
bool WriteDelimitedRecords(Breed_File& file, DelimitedRecordWriter& writer, LineOutputFile& output,
                           ExchangeProgress& progress);
