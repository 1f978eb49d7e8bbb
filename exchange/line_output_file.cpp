/*
 * Writes lines through a buffer of about 1 MB to a new file or to the end of an existing one. The
 * constructor sets the starting offset and mends an unfinished last line, WriteLine advances the
 * offset as it buffers, and Flush empties the buffer when it is full and at Close. Without Close
 * the buffered lines are lost. RemoveOutputFile stands apart and works by path.
 */
#include "exchange/line_output_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr size_t kBufferBytes = 1 << 20;

} // namespace

LineOutputFile::LineOutputFile(std::string path, Mode mode, std::string_view lineEnd)
    : path_(std::move(path)), lineEnd_(lineEnd)
{
    if (mode == Mode::Create) {
        descriptor_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (descriptor_ < 0)
            Fail("Cannot create file");
    } else {
        // Read as well: the last byte tells whether the last line is ended.
        descriptor_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
        if (descriptor_ < 0)
            Fail("Cannot open file");
        // A file that cannot seek (a pipe) is written to as it comes.
        const off_t size = ::lseek(descriptor_, 0, SEEK_END);
        // An empty file, and one whose seek gave -1, keep the offset 0 and need no line end.
        if (size > 0) {
            offset_ = size;
            char last = 0;
            // With CR LF, a 4-byte file "a", CR, LF, "b" starts at offset 4; the empty line adds 2
            // bytes, and the next line starts at 6. A lone CR counts as a line end too.
            if (::pread(descriptor_, &last, 1, size - 1) == 1 && last != '\n' && last != '\r')
                WriteLine({});
        }
    }
    buffer_.reserve(kBufferBytes);
}

LineOutputFile::~LineOutputFile()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

int64_t LineOutputFile::WriteLine(std::string_view line)
{
    const int64_t start = offset_;
    buffer_ += line;
    buffer_ += lineEnd_;
    offset_ += static_cast<int64_t>(line.size() + lineEnd_.size());
    // Tested after the whole line is in, so the buffer may pass the limit by one line.
    if (buffer_.size() >= kBufferBytes)
        Flush();
    return start;
}

void LineOutputFile::Close()
{
    Flush();
    const int descriptor = descriptor_;
    descriptor_ = -1;
    // Some file systems report a failed write only at close, so its result counts as well.
    if (::close(descriptor) != 0)
        Fail("Cannot write file");
}

void LineOutputFile::Flush()
{
    size_t written = 0;
    while (written < buffer_.size()) {
        const ssize_t count = ::write(descriptor_, buffer_.data() + written, buffer_.size() - written);
        // A signal came before any byte was written; the same block is tried again.
        if (count < 0 && errno == EINTR)
            continue;
        if (count == 0)
            errno = ENOSPC;
        if (count <= 0)
            Fail("Cannot write file");
        written += static_cast<size_t>(count);
    }
    buffer_.clear();
}

void LineOutputFile::Fail(const char* what) const
{
    const int error = errno;
    throw std::runtime_error(std::string(what) + " \"" + path_ + "\". " + std::strerror(error));
}

void RemoveOutputFile(const std::string& path)
{
    // With an error code neither call throws, so the failure that led here is not replaced by
    // another; a missing file is simply passed over.
    std::error_code ignored;
    if (std::filesystem::is_regular_file(path, ignored))
        std::filesystem::remove(path, ignored);
}
