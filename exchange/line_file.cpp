/*
 * Collects lines in memory and writes them to a file in blocks of about 1 MB. WriteLine counts
 * offsets as lines enter the buffer, so they are right before anything reaches the disk. Close
 * must be called to write the rest, since the destructor drops what is still buffered.
 */
#include "exchange/line_file.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr size_t kBufferBytes = 1 << 20;

}  // namespace

LineFile::LineFile(std::string path, std::string_view lineEnd) : path_(std::move(path)), lineEnd_(lineEnd) {
  descriptor_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (descriptor_ < 0) Fail("Cannot create file");
  buffer_.reserve(kBufferBytes);
}

LineFile::~LineFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

int64_t LineFile::WriteLine(std::string_view line) {
  const int64_t start = offset_;
  buffer_ += line;
  buffer_ += lineEnd_;
  offset_ += static_cast<int64_t>(line.size() + lineEnd_.size());
  if (buffer_.size() >= kBufferBytes) Flush();
  return start;
}

void LineFile::Close() {
  Flush();
  const int descriptor = descriptor_;
  // Given up before the close, so that the destructor does not close it again when Fail throws.
  descriptor_ = -1;
  if (::close(descriptor) != 0) Fail("Cannot write file");
}

void LineFile::Flush() {
  size_t written = 0;
  while (written < buffer_.size()) {
    // A write may take only part of the block; the loop goes on from there.
    const ssize_t count = ::write(descriptor_, buffer_.data() + written, buffer_.size() - written);
    if (count < 0 && errno == EINTR) continue;
    // A write of 0 bytes sets no errno, so Fail is given a reason to report.
    if (count == 0) errno = ENOSPC;
    if (count <= 0) Fail("Cannot write file");
    written += static_cast<size_t>(count);
  }
  buffer_.clear();
}

void LineFile::Fail(const char* what) const {
  // Saved first, as building the message may change errno.
  const int error = errno;
  throw std::runtime_error(std::string(what) + " \"" + path_ + "\". " + std::strerror(error));
}
