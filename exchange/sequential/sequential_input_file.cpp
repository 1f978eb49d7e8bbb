/*
 * Opens one record file and lets its lines through only if the version on its second line is
 * accepted. The constructor settles the state once, and ReadNextLine depends on it.
 */
#include "exchange/sequential/sequential_input_file.h"

#include "exchange/sequential/sequential_format.h"

#include <charconv>

bool SequentialVersionAccepted(std::string_view versionLine)
{
    const size_t marker = versionLine.find(kVersionMarker);
    if (marker == std::string_view::npos)
        return false;
    std::string_view number = versionLine.substr(marker + std::string_view(kVersionMarker).size());
    number = number.substr(0, number.find(' '));
    double version = 0;
    // The whole text must be a number: "1.1" and "2" pass, "1.05" is too low, and "1.1a" is
    // refused because parsing stops before its end.
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), version);
    return error == std::errc() && end == number.data() + number.size() && version >= 1.1;
}

SequentialInputFile::SequentialInputFile(const std::string& path) : file_(path)
{
    if (!file_.IsOpen())
        return;
    std::string heading;
    std::string version;
    file_.ReadLine(heading);
    file_.ReadLine(version);
    state_ = SequentialVersionAccepted(version) ? State::Open : State::WrongVersion;
}
