// The birth and death dates of a delimited file against the date format the
// user chose: a format that does not fit the file would blank every date
// it cannot read. Before the import the columns are tested, so that the
// user can choose again; during it the dates that did not read are counted
// for the report.
#pragma once

#include "exchange/delimited/delimited_headers.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class LineSink;
struct DelimitedImportChoices;

// The columns read by the chosen format: birth and death dates.
bool ReadsByDateFormat(DelimitedColumn column);

// Whether a value (not empty) gives a date, or the held mark, by `dateMask`.
bool DateValueReads(std::string_view value, std::string_view dateMask);

// A ticked date column most of whose values do not read.
struct MisfitDateColumn {
    size_t column = 0; // from 0, among the file's columns
    std::string name;  // as the header line has it
    size_t values = 0; // not empty
    size_t unread = 0;
    std::vector<std::string> samples; // the first two that do not read
};

// The ticked columns read by the chosen format in which more than half the
// values that are not empty do not read; `text` is the whole file.
std::vector<MisfitDateColumn> MisfitDateColumns(std::string_view text, const DelimitedImportChoices& choices);

// The question that names them, with the format as the dialog shows it:
// Yes reads the file all the same.
std::string MisfitDateQuestion(const std::vector<MisfitDateColumn>& misfits, std::string_view formatText);

// The dates a run could not read, by column, with the first line numbers.
class UnreadDates {
public:
    void Note(size_t column, size_t line);
    // One line a column, in column order; nothing when every date read.
    void Report(const std::vector<std::string>& names, std::string_view formatText, LineSink& report) const;

private:
    struct Count {
        size_t count = 0;
        std::vector<size_t> lines;
    };
    std::map<size_t, Count> columns_;
};

// A date mask as the dialog shows its format: without its escapes.
std::string DateFormatShown(std::string_view dateMask);
