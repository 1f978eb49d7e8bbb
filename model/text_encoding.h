// Text in records, settings files and exchange files is Windows-1252 bytes.
// These two conversions are the only way such text meets Unicode: at the Qt
// boundary and for files known to be UTF-8.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// A text that cannot be converted. The message names the character or byte.
class TextEncodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An imported list that cannot be converted; `line` counts from 1.
class ImportTextLineError : public TextEncodingError {
public:
    ImportTextLineError(int line, const std::string& reason);
    int line;
};

// Every byte converts. The five bytes that Windows-1252 leaves unassigned
// (81, 8D, 8F, 90, 9D) become the control characters of the same number, so
// that any stored byte survives a round trip.
std::string Cp1252ToUtf8(std::string_view text);

// Throws TextEncodingError for malformed UTF-8 and for a character that
// Windows-1252 cannot hold; nothing is ever replaced or dropped.
std::string Utf8ToCp1252(std::string_view text);

bool IsValidUtf8(std::string_view text);

// The whole text of an imported list as Windows-1252. A text that starts with
// the UTF-8 byte-order mark (dropped), or whose bytes above 7F form valid
// UTF-8, is converted; any other text is Windows-1252 already and returned
// unchanged. Throws ImportTextLineError for a character Windows-1252 lacks,
// before anything is imported.
std::string ImportedTextToCp1252(std::string_view bytes);
