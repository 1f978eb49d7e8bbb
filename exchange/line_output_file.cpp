#include "exchange/line_output_file.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace {

constexpr size_t kBufferSize = 64 * 1024;

bool EndsWithLineEnd(std::FILE* file)
{
    if (std::fseek(file, 0, SEEK_END) != 0 || std::ftell(file) <= 0)
        return true;
    if (std::fseek(file, -1, SEEK_END) != 0)
        return true;
    const int last = std::fgetc(file);
    return last == '\n' || last == '\r';
}

} // namespace

LineOutputFile::LineOutputFile(std::string path, Mode mode) : path_(std::move(path))
{
    // "a+" keeps every write at the end, and lets the last byte be read.
    file_ = std::fopen(path_.c_str(), mode == Mode::Append ? "a+b" : "wb");
    if (!file_)
        Fail("Cannot open the file ", errno);
    std::setvbuf(file_, nullptr, _IOFBF, kBufferSize);
    if (mode == Mode::Append && !EndsWithLineEnd(file_))
        WriteLine({});
}

LineOutputFile::~LineOutputFile()
{
    if (file_)
        std::fclose(file_);
}

void LineOutputFile::WriteLine(std::string_view line)
{
    if ((!line.empty() && std::fwrite(line.data(), 1, line.size(), file_) != line.size()) ||
        std::fwrite("\r\n", 1, 2, file_) != 2)
        Fail("Cannot write the file ", errno);
}

void LineOutputFile::Close()
{
    std::FILE* file = file_;
    file_ = nullptr;
    if (file && std::fclose(file) != 0)
        Fail("Cannot write the file ", errno);
}

void LineOutputFile::Fail(std::string_view what, int error) const
{
    throw std::runtime_error(std::string(what) + path_ + ": " + std::strerror(error));
}
