// The header line of a file from outside (an existing delimited file, or a
// header template): its first line, up to the first CR or LF. A header line
// is short; one longer than kMaxHeaderLine is taken for a file that is not a
// delimited file at all.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

constexpr size_t kMaxHeaderLine = 64 * 1024;

// The first line of the bytes; nothing when no line end comes within
// kMaxHeaderLine bytes and the bytes run on.
std::optional<std::string> FirstLineOf(std::string_view bytes);

// The first line of the file. Throws std::runtime_error naming the file
// when it cannot be read (a folder among others) or its first line is too long.
std::string ReadHeaderLine(const std::string& path);
