// The import error list, "ImportErrors.csv" in the reports folder, which a
// user opens in a spreadsheet: one line for every sire or dam conflict, and,
// when customization bit 30 asks for it, a header line and one row for each
// field that differs. Fields are separated by commas; one that holds a comma
// or a double quote is quoted, any other is written as it is.
#pragma once

#include "reports/line_sink.h"

#include <cstdint>
#include <string>
#include <string_view>

// Customization bit 30: the header line and the rows of every conflict.
inline constexpr uint64_t kCustomImportErrorRows = 0x40000000;

// ReportsFolder + "ImportErrors.csv". Throws ReportWriteError when no
// reports folder is known: the list is never put in the working directory.
std::string ImportErrorListPath();

class ImportErrorList {
public:
    // Writes the header line when `customization` holds bit 30.
    ImportErrorList(LineSink& lines, uint64_t customization);

    // Stored animal, "Sire Name" or "Dam Name", stored parent, incoming parent.
    void WriteParentLine(std::string_view animal, std::string_view label, std::string_view storedParent,
                         std::string_view incomingParent);
    // The record's name, the row's identifier, existing and import value;
    // written only under bit 30.
    void WriteConflictRow(std::string_view record, std::string_view identifier, std::string_view existing,
                          std::string_view imported);

private:
    void WriteFields(std::string_view a, std::string_view b, std::string_view c, std::string_view d);

    LineSink& lines_;
    bool rows_;
};
