/*
 * Loads a whole file, converts it in one go, and then hands out its lines as views into the
 * converted text. Nothing is copied per line, so the caller must keep the text alive while it uses
 * a line.
 */
#include "exchange/import/imported_text_file.h"

#include "model/posix_file.h"
#include "model/text_encoding.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace {

std::runtime_error UnreadableImportedFile(const std::string& path)
{
    // This reads errno, so it must be called straight after the failed open or read.
    return std::runtime_error("Cannot read " + path + ": " + std::strerror(errno));
}

} // namespace

std::string ReadImportedTextFile(const std::string& path)
{
    PosixFile file(path, PosixFile::Mode::Read);
    if (!file.IsOpen())
        throw UnreadableImportedFile(path);
    std::string bytes;
    uint8_t buffer[1 << 16];
    for (;;) {
        const int64_t got = file.Read(buffer);
        if (got < 0)
            throw UnreadableImportedFile(path);
        if (got == 0)
            break;
        bytes.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(got));
    }
    // Converting after the last read keeps a character whole whose bytes fall on both sides of a
    // buffer's edge.
    return ImportedTextToCp1252(bytes);
}

bool NextTextLine(std::string_view text, size_t& position, std::string_view& line)
{
    if (position >= text.size())
        return false;
    size_t end = text.find('\n', position);
    const size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos)
        end = text.size();
    // The test against `position` keeps an empty line from looking at the character before it. In
    // "ab\r\ncd" the first call gives "ab" and position 4, the second "cd" and position 6.
    if (end > position && text[end - 1] == '\r')
        --end;
    line = text.substr(position, end - position);
    position = next;
    return true;
}
