// The text of an imported list (delimited file, stud book, new titles) as
// the readers take it: the whole file in Windows-1252 (a UTF-8 file
// converted), taken apart into lines that end at LF, a CR before it dropped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Throws ImportTextLineError for a UTF-8 character that Windows-1252 lacks,
// std::runtime_error naming the file when it cannot be read.
std::string ReadImportedTextFile(const std::string& path);

// The line that starts at `position`, which moves past its line end; false
// when the text has no more. A last line without a line end counts.
bool NextTextLine(std::string_view text, size_t& position, std::string_view& line);
