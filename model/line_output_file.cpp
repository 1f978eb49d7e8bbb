/*
 * Collects lines in memory and writes them out in blocks of about 1 MiB, while offset_ runs ahead
 * as the position of the next line. The constructor sets the starting offset, WriteLine flushes a
 * full buffer, and Close flushes the rest. Failures end in Fail, which reads errno, so nothing may
 * change errno between the failing call and it.
 */
#include "model/line_output_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <unistd.h>

namespace {

constexpr size_t kOutputBufferBytes = 1 << 20;

} // namespace

LineOutputFile::LineOutputFile(std::string path, Mode mode, std::string_view lineEnd)
    : path_(std::move(path)), lineEnd_(lineEnd)
{
    if (mode == Mode::Create) {
        file_ = PosixFile(path_, PosixFile::Mode::Replace);
        if (!file_.IsOpen())
            Fail("Cannot create file");
    } else {
        // Read as well: the last byte tells whether the last line is ended.
        file_ = PosixFile(path_, PosixFile::Mode::Append);
        if (!file_.IsOpen())
            Fail("Cannot open file");
        // A file that cannot seek (a pipe) is written to as it comes.
        const off_t size = ::lseek(file_.Handle(), 0, SEEK_END);
        if (size > 0) {
            offset_ = size;
            uint8_t last = 0;
            // The empty line adds just a line end: after "abc" with CR LF the next line starts at
            // 5.
            if (file_.ReadAt(static_cast<uint64_t>(size - 1), std::span(&last, 1)) == 1 && last != '\n' && last != '\r')
                WriteLine({});
        }
    }
    buffer_.reserve(kOutputBufferBytes);
}

int64_t LineOutputFile::WriteLine(std::string_view line)
{
    if (!file_.IsOpen()) {
        // No system call has failed here, so Fail needs an errno to report.
        errno = EBADF;
        Fail("Cannot write file");
    }
    const int64_t start = offset_;
    buffer_ += line;
    buffer_ += lineEnd_;
    offset_ += static_cast<int64_t>(line.size() + lineEnd_.size());
    if (buffer_.size() >= kOutputBufferBytes)
        Flush();
    return start;
}

void LineOutputFile::Close()
{
    if (!file_.IsOpen())
        return;
    Flush();
    if (!file_.Close())
        Fail("Cannot write file");
}

void LineOutputFile::Flush()
{
    if (!file_.Write(std::span(reinterpret_cast<const uint8_t*>(buffer_.data()), buffer_.size())))
        Fail("Cannot write file");
    buffer_.clear();
}

void LineOutputFile::Fail(const char* what) const
{
    // Saved first, since building the message may change errno.
    const int error = errno;
    throw LineFileError(std::string(what) + " \"" + path_ + "\". " + std::strerror(error), path_, error);
}

void RemoveOutputFile(const std::string& path)
{
    // With an error code, neither call throws on a file system error.
    std::error_code ignored;
    if (std::filesystem::is_regular_file(path, ignored))
        std::filesystem::remove(path, ignored);
}
