/*
 * Reads a text file through a 64 KiB buffer and hands out its lines. ReadLine consumes the bytes
 * between start_ and end_ and calls Fill only when none are left, so a line longer than the buffer
 * is pieced together over several rounds.
 */
#include "model/line_input_file.h"

#include <cstring>

#include <sys/stat.h>

namespace {

constexpr size_t kBufferBytes = 1 << 16;

} // namespace

LineInputFile::LineInputFile(const std::string& path) : file_(path, PosixFile::Mode::Read), buffer_(kBufferBytes) {}

bool LineInputFile::Fill()
{
    if (ended_ || !file_.IsOpen())
        return false;
    const int64_t got = file_.Read(std::span(buffer_));
    if (got <= 0) {
        // A read error ends the file for good, just as its real end does.
        ended_ = true;
        return false;
    }
    start_ = 0;
    end_ = static_cast<size_t>(got);
    return true;
}

bool LineInputFile::ReadLine(std::string& line)
{
    line.clear();
    bool any = false;
    for (;;) {
        if (start_ == end_ && !Fill())
            break;
        // Set for an empty line too, which tells it from the end.
        any = true;
        const uint8_t* from = buffer_.data() + start_;
        const void* found = std::memchr(from, '\n', end_ - start_);
        const size_t length = found ? static_cast<size_t>(static_cast<const uint8_t*>(found) - from) : end_ - start_;
        line.append(reinterpret_cast<const char*>(from), length);
        start_ += length;
        taken_ += length;
        if (found) {
            ++start_;
            ++taken_;
            break;
        }
    }
    // Done after the loop because the CR and its LF may come from different fills.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return any;
}

uint64_t FileSizeOrZero(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return 0;
    return static_cast<uint64_t>(status.st_size);
}
