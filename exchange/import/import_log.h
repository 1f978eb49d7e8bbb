// Where an import run reports: the import report, which the import shows in
// the report viewer when the reader is done, and the import error list.
// A reader makes both before its first record and closes them after its last.
#pragma once

#include "exchange/import/import_error_list.h"
#include "reports/line_sink.h"
#include "reports/report_file_sink.h"

#include <cstdint>
#include <string>
#include <string_view>

struct ImportLog {
    LineSink& report;
    ImportErrorList& errors;
};

// Where an incoming record came from, named under the report's lines about
// it that the user must find in the source: a line of a file, or an animal
// of the data set imported from.
struct ImportOrigin {
    std::string_view source; // the file or the data set, as its path
    int64_t line = 0;        // the line of the file, 1 the first; 0 none
    int32_t animal = 0;      // the animal's identifier there; 0 none
};

// "Line 12 of litters.csv." or "Animal #45 of Collies."; nothing when the
// origin names neither.
void WriteImportOrigin(LineSink& report, const ImportOrigin& origin);

// The files of one reader run, both created afresh: the report under the
// name the import gave it, and ImportErrorListPath with CR LF line ends (the
// header line under customization bit 30). Throws ReportWriteError when
// either cannot be created.
class ImportLogFiles {
public:
    ImportLogFiles(const std::string& reportName, uint64_t customization);

    ImportLog& Log() { return log_; }
    // Writes what is buffered and closes both; throws ReportWriteError.
    void Close();

private:
    ReportFileSink report_;
    ReportFileSink errorFile_;
    ImportErrorList errors_;
    ImportLog log_;
};
