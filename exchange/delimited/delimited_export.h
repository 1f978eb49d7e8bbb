// The delimited export without its windows: the whole data set into a new
// file, or one animal into the file named in the options, which it starts
// or appends to.
#pragma once

#include "exchange/delimited/delimited_headers.h"
#include "exchange/delimited/delimited_layout.h"
#include "exchange/delimited/delimited_record_writer.h"

#include <cstdint>
#include <string>
#include <string_view>

class Breed_File;
class ExchangeProgress;

// Creates (overwrites) `target` with the header line and the line of every
// animal of the data set, one step of meter 1 an identifier. When Cancel
// stops it, or it fails, the target is removed again; true when it got
// through every identifier.
bool WriteDelimitedDataSetFile(Breed_File& file, const std::string& target, const DelimitedLayout& layout,
                               const HeaderMasks& masks, ExchangeProgress& progress);

// The choices of the dialog's "Save Data by".
enum class DelimitedSaveType { Overwrite, Append, HeaderOnly };

// The file names of the options: "(none)" or nothing means none.
std::string SettingFileName(std::string_view setting);

// Where one animal goes and under which header line.
struct DelimitedAnimalTarget {
    std::string target;     // empty when none is set
    std::string headerText; // empty when none is in hand
    DelimitedSaveType saveType = DelimitedSaveType::Overwrite;
};

// An existing target gives its own first line, to be appended under; else
// an existing header template gives its first line for a new target.
// Throws std::runtime_error naming the file when that line cannot be read.
DelimitedAnimalTarget FindDelimitedAnimalTarget(const std::string& target, const std::string& headerFile);

// Writes animal `identifier` into `target`: appended when the target exists
// and `saveType` says so, else into the target created afresh with the
// header line; "Header Line Only" writes no animal.
void WriteDelimitedAnimalFile(Breed_File& file, int32_t identifier, const std::string& target,
                              const DelimitedLayout& layout, DelimitedSaveType saveType, const HeaderMasks& masks);

// Overwrites a header template with the layout's header line.
void WriteHeaderTemplate(const std::string& path, const DelimitedLayout& layout);
