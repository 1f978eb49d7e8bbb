/*
 * Gets the header line with a single read of limited size, so a huge file costs no more than a
 * small one. ReadHeaderLine deals with the file and its errors, and FirstLineOf judges the bytes.
 */
#include "exchange/delimited/header_line_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include <sys/stat.h>

std::optional<std::string> FirstLineOf(std::string_view bytes)
{
    const size_t end = bytes.find_first_of("\r\n");
    // Without a line end all the bytes are the line: 65536 of them pass, 65537 do not.
    if (end == std::string_view::npos ? bytes.size() > kMaxHeaderLine : end > kMaxHeaderLine)
        return std::nullopt;
    return std::string(bytes.substr(0, end));
}

std::string ReadHeaderLine(const std::string& path)
{
    const auto fail = [&](std::string_view why) {
        throw std::runtime_error("Cannot read the header line of " + path + ": " + std::string(why));
    };
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        fail(std::strerror(errno));
    struct stat status {};
    // fopen may open a folder for reading without complaint, so it is told apart here.
    if (::fstat(::fileno(file.get()), &status) == 0 && S_ISDIR(status.st_mode))
        fail(std::strerror(EISDIR));
    // One byte past the limit tells a line of the limit's length from a longer one.
    std::string bytes(kMaxHeaderLine + 1, '\0');
    // Shrinks to what was read; otherwise the zero bytes behind a short file would count as part
    // of its line.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    if (std::ferror(file.get()))
        fail(std::strerror(errno));
    std::optional<std::string> line = FirstLineOf(bytes);
    if (!line)
        fail("the first line is longer than " + std::to_string(kMaxHeaderLine) + " characters");
    return *line;
}
