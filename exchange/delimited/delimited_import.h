// The reader of the delimited import, run inside the import protocol: each
// data line of a delimited file cut into its values, the values of the
// ticked columns put into the incoming animal, sire and dam by the program
// field each column faces, and the three merged into the open data set.
#pragma once

#include "exchange/delimited/delimited_headers.h"
#include "exchange/import/incoming_records.h"
#include "model/text_case.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ExchangeProgress;

// A column of the file: the program field it faces (Unmatched for a column
// that faces none) and whether its values are taken.
struct DelimitedImportColumn {
    DelimitedColumn field;
    bool ticked = false;
};

struct DelimitedImportChoices {
    std::string fileName;
    char delimiter = ',';
    char quote = '"';
    // One per column of the header line; values beyond them are not read.
    std::vector<DelimitedImportColumn> columns;
    // Birth and death dates are read by it (DateFormatMask).
    std::string dateMask = "mm/dd/yyyy";
    TextCase nameCase = TextCase::AsIs; // of the fields TakesNameCase names
    bool ignoreMinorDifferences = true;
    uint64_t customization = 0; // for the error list's header line
};

// Puts one value (not empty) into the incoming records. Names lose the
// titles they begin or end with, which are marked held; a sire or dam named
// gets its sex letter. Birth and death dates are read by `dateMask`,
// publication and title dates by ShortDateMaskNoDay. Registration numbers
// are normalised. Other text too long for its field is cut and counted.
// Breeder and owner go into line 1. Other fields take nothing.
void AssignDelimitedColumn(DelimitedColumn column, std::string_view value, std::string_view dateMask,
                           IncomingRecords& incoming);

// Clears the records, then reads one data line into them: every column's
// value is cut off, so that the later columns stay in place, and those of
// the ticked columns that are not empty are assigned. The ticked birth and
// death columns whose value does not read by the chosen format are added to
// `unreadDates` when it is given.
void ReadDelimitedLine(std::string_view line, const DelimitedImportChoices& choices, IncomingRecords& incoming,
                       std::vector<size_t>* unreadDates = nullptr);

// Reads the data lines of the file (all but the first) into `file`, locked
// for the run, writing the report into `reportName`; empty lines are
// skipped. The report ends with the counts of values cut and, for each date
// column, the dates that did not read by the chosen format. Meter 1 follows
// the file's kilobytes. True unless the progress said stop. Throws when the
// file cannot be read or converted.
bool ImportDelimitedRecords(Breed_File& file, const std::string& reportName, const DelimitedImportChoices& choices,
                            ExchangeProgress& progress);
