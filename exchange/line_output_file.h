// A text file written line by line, every line ended by one line end: CR LF,
// as the exported text files of the program have it, unless the format asks
// for another. It counts the bytes, so that each line's offset in the file
// is known: an index file points into its data file by these offsets.
// Failures throw std::runtime_error naming the file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class LineOutputFile {
public:
    enum class Mode {
        Create, // a new file, or an existing one emptied
        Append, // after what the file holds; a last line without its line end gets one first
    };

    LineOutputFile(std::string path, Mode mode, std::string_view lineEnd = "\r\n");
    // A file not closed by Close is closed without a word: the caller is on
    // its way out through an exception or a stop.
    ~LineOutputFile();
    LineOutputFile(const LineOutputFile&) = delete;
    LineOutputFile& operator=(const LineOutputFile&) = delete;

    // Writes the line and its line end; the offset in the file at which the
    // line starts.
    int64_t WriteLine(std::string_view line);
    // Writes what is buffered and closes the file: only then are the lines
    // known to be in it.
    void Close();

private:
    void Flush();
    [[noreturn]] void Fail(const char* what) const;

    std::string path_;
    std::string lineEnd_;
    std::string buffer_;
    int64_t offset_ = 0;
    int descriptor_ = -1;
};

// Removes a file an export wrote, after it failed or was stopped. Only a
// regular file goes: a folder or a device that carries the name stays.
void RemoveOutputFile(const std::string& path);
