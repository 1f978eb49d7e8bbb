// A text file written line by line, every line ended by one line end: CR LF,
// as the exported text files of the program have it, unless the format asks
// for another ("\n" for a report's file). It counts the bytes, so that each
// line's offset in the file is known: an index file points into its data
// file by these offsets. Failures throw LineFileError naming the file.
#pragma once

#include "model/posix_file.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

// The file cannot be created, opened or written. what() names the file; a
// caller that says it in its own words has the path and errno.
class LineFileError : public std::runtime_error {
public:
    LineFileError(const std::string& what, std::string path, int error)
        : std::runtime_error(what), path_(std::move(path)), error_(error)
    {
    }
    const std::string& Path() const { return path_; }
    int Error() const { return error_; }

private:
    std::string path_;
    int error_;
};

class LineOutputFile {
public:
    enum class Mode {
        Create, // a new file, or an existing one emptied
        Append, // after what the file holds; a last line without its line end gets one first
    };

    LineOutputFile(std::string path, Mode mode, std::string_view lineEnd = "\r\n");
    // A file not closed by Close is closed without a word: the caller is on
    // its way out through an exception or a stop.
    ~LineOutputFile() = default;
    LineOutputFile(const LineOutputFile&) = delete;
    LineOutputFile& operator=(const LineOutputFile&) = delete;

    // Writes the line and its line end; the offset in the file at which the
    // line starts.
    int64_t WriteLine(std::string_view line);
    // Writes what is buffered and closes the file: only then are the lines
    // known to be in it. A closed file takes no more lines.
    void Close();

private:
    void Flush();
    [[noreturn]] void Fail(const char* what) const;

    std::string path_;
    std::string lineEnd_;
    std::string buffer_;
    int64_t offset_ = 0;
    PosixFile file_;
};

// Removes a file an export wrote, after it failed or was stopped. Only a
// regular file goes: a folder or a device that carries the name stays.
void RemoveOutputFile(const std::string& path);
