// A report's lines written into its file.
#pragma once

#include "reports/line_sink.h"

#include <cstdio>
#include <string>

class ReportFileSink : public LineSink {
public:
    // Creates the file, or empties the one there. Throws ReportWriteError,
    // naming the file, when it cannot be created.
    explicit ReportFileSink(std::string path);
    // A file not closed by Close is closed without a word: the report is on
    // its way out through an exception.
    ~ReportFileSink() override;
    ReportFileSink(const ReportFileSink&) = delete;
    ReportFileSink& operator=(const ReportFileSink&) = delete;

    void WriteLine(std::string_view line) override;
    // Writes what is buffered and closes the file; throws as WriteLine.
    void Close();

private:
    [[noreturn]] void Fail(int error) const;

    std::string path_;
    std::FILE* file_ = nullptr;
};
