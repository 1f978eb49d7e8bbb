// One file .da1 to .da7 of a sequential set opened for reading: its heading
// line skipped and its version line checked, then its record lines.
#pragma once

#include "model/line_input_file.h"

#include <cstdint>
#include <string>
#include <string_view>

// The number after the first "Version ", up to the first blank after it,
// read alike under every locale; accepted from 1.1 on.
bool SequentialVersionAccepted(std::string_view versionLine);

class SequentialInputFile {
public:
    enum class State { Missing, WrongVersion, Open };

    // Reads the two first lines. A file that cannot be opened is Missing;
    // one whose version line is refused (an empty file too), WrongVersion.
    explicit SequentialInputFile(const std::string& path);

    State GetState() const { return state_; }
    // The next record line; false at the end of the file.
    bool ReadNextLine(std::string& line) { return state_ == State::Open && file_.ReadLine(line); }
    uint64_t BytesRead() const { return file_.BytesRead(); }

private:
    LineInputFile file_;
    State state_ = State::Missing;
};
