// Where a report's text lines go: the report's temporary file in the
// program, memory in tests. Lines are Windows-1252 bytes, and each one ends
// with "\n", this platform's line end, so a line feed inside a line starts a
// new line.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// A line could not be written: the report is incomplete and must not be
// shown as if it were whole. Report builders let it through to the caller,
// whatever else they skip.
class ReportWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LineSink {
public:
    virtual ~LineSink() = default;
    // Throws ReportWriteError when the line cannot be written.
    virtual void WriteLine(std::string_view line) = 0;
};

// The lines kept as one text, each ended by "\n".
class MemoryLineSink : public LineSink {
public:
    void WriteLine(std::string_view line) override
    {
        text_.append(line);
        text_ += '\n';
    }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};
