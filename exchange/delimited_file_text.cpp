/*
 * Loads a whole delimited file as Windows-1252 text and walks through it line by line. The lines
 * NextTextLine hands out are views into the caller's text, which must outlive them.
 */
#include "exchange/delimited_file_text.h"

#include "model/posix_file.h"
#include "model/text_basics.h"
#include "model/text_encoding.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace {

[[noreturn]] void ThrowUnreadable(const std::string& path)
{
    throw std::runtime_error("Cannot read " + path + ": " + std::strerror(errno));
}

} // namespace

std::string ReadDelimitedFileText(const std::string& path)
{
    PosixFile file(path, PosixFile::Mode::Read);
    if (!file.IsOpen())
        ThrowUnreadable(path);
    std::string bytes;
    std::string block(1 << 16, '\0');
    for (;;) {
        const int64_t got = file.Read({reinterpret_cast<uint8_t*>(block.data()), block.size()});
        // Has to come before the cast below, which would turn a negative count into a huge length.
        if (got < 0)
            ThrowUnreadable(path);
        bytes.append(block.data(), static_cast<size_t>(got));
        // A block that is not full ends the file. A file of exactly 65536 bytes takes a second
        // read, which gets 0.
        if (static_cast<size_t>(got) < block.size())
            break;
    }
    return ImportedTextToCp1252(bytes);
}

bool NextTextLine(std::string_view text, size_t& position, std::string_view& line)
{
    if (position >= text.size())
        return false;
    size_t end = text.find('\n', position);
    // Fixed before the CR is dropped, so that the position passes the whole line end: in
    // "ab\r\ncd" the line is "ab" and the next starts at 4.
    const size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos)
        end = text.size();
    // The first test keeps an empty line from looking at the byte before its own start.
    if (end > position && text[end - 1] == '\r')
        --end;
    line = text.substr(position, end - position);
    position = next;
    return true;
}

DelimitedFileStart HeaderAndSample(std::string_view text)
{
    DelimitedFileStart start;
    size_t position = 0;
    std::string_view line;
    if (!NextTextLine(text, position, line))
        return start;
    start.header = line;
    while (NextTextLine(text, position, line)) {
        // Blank lines are passed over, but the sample itself is kept untrimmed.
        if (!TrimText(line).empty()) {
            start.sample = line;
            break;
        }
    }
    return start;
}
