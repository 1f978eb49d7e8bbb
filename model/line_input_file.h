// A text file read line by line, the counterpart of LineOutputFile: a line
// ends at LF, and a CR before it is dropped. It counts the bytes taken, so
// that a progress meter can follow a set of files by their sizes.
#pragma once

#include "model/posix_file.h"

#include <cstdint>
#include <string>
#include <vector>

class LineInputFile {
public:
    // Check IsOpen(); a file that is missing or cannot be read stays closed.
    explicit LineInputFile(const std::string& path);

    bool IsOpen() const { return file_.IsOpen(); }
    // The next line without its line end; false at the end of the file (or
    // a read error), `line` then empty. A last line without a line end
    // counts as a line.
    bool ReadLine(std::string& line);
    // Bytes taken so far, line ends included.
    uint64_t BytesRead() const { return taken_; }

private:
    bool Fill();

    PosixFile file_;
    std::vector<uint8_t> buffer_;
    size_t start_ = 0;
    size_t end_ = 0;
    uint64_t taken_ = 0;
    bool ended_ = false;
};

// Size in bytes; 0 when the file is missing.
uint64_t FileSizeOrZero(const std::string& path);
