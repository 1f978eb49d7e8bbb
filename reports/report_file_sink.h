// A report's lines written into its file, each ended by "\n".
#pragma once

#include "model/line_output_file.h"
#include "reports/line_sink.h"

#include <string>

class ReportFileSink : public LineSink {
public:
    // Creates the file, or empties the one there. Throws ReportWriteError,
    // naming the file, when it cannot be created.
    explicit ReportFileSink(std::string path);

    void WriteLine(std::string_view line) override;
    // Writes what is buffered and closes the file; throws as WriteLine. A
    // file not closed by Close is closed without a word when the sink goes:
    // the report is on its way out through an exception.
    void Close();

private:
    LineOutputFile file_;
};
