/*
 * Converts between Windows-1252 bytes and UTF-8 through single code points, with one table serving
 * both directions. Decoding is strict and shared: TryDecodeUtf8 answers yes or no for the validity
 * check, while DecodeUtf8 turns a refusal into an exception. Imported text is first classified as
 * UTF-8 or not, then converted line by line so that an error can name its line.
 */
#include "model/text_encoding.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace {

// Code points of the bytes 80..9F; an unassigned byte maps to itself.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t CodePointOf(uint8_t byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

// Three bytes are enough here, since the largest code point CodePointOf yields is 2122. Byte 80
// becomes 20AC, written as E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool ByteOf(char32_t cp, uint8_t& byte)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        byte = static_cast<uint8_t>(cp);
        return true;
    }
    // Code points 80..9F do not map straight to their own byte: just the five that the table maps
    // to themselves are found, and 0x80, for one, is refused.
    for (size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == cp) {
            byte = static_cast<uint8_t>(0x80 + i);
            return true;
        }
    }
    return false;
}

// Decodes the code point starting at `pos` and advances past it; rejects
// overlong forms, surrogates and values above U+10FFFF.
bool TryDecodeUtf8(std::string_view text, size_t& pos, char32_t& cp)
{
    const auto lead = static_cast<uint8_t>(text[pos++]);
    if (lead < 0x80) {
        cp = lead;
        return true;
    }
    int continuation;
    // The least value that needs this many bytes; anything below it is an overlong form.
    char32_t smallest;
    if ((lead & 0xE0) == 0xC0) {
        continuation = 1, cp = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        continuation = 2, cp = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        continuation = 3, cp = lead & 0x07, smallest = 0x10000;
    } else {
        // A continuation byte without a lead, or a lead of F8 and up.
        return false;
    }
    for (int i = 0; i < continuation; ++i) {
        // The end is tested before the byte is read, so a sequence cut short at the end of the
        // text is refused.
        if (pos >= text.size() || (static_cast<uint8_t>(text[pos]) & 0xC0) != 0x80)
            return false;
        cp = (cp << 6) | (static_cast<uint8_t>(text[pos++]) & 0x3F);
    }
    // C0 80 decodes to 0, below the smallest 0x80, and so fails here.
    return cp >= smallest && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

char32_t DecodeUtf8(std::string_view text, size_t& pos)
{
    const size_t start = pos;
    char32_t cp;
    // The position counts from 1 within the text passed in, which for an import is the current
    // line, without the mark.
    if (!TryDecodeUtf8(text, pos, cp))
        throw TextEncodingError("The text is not valid UTF-8 (byte " + std::to_string(start + 1) + ").");
    return cp;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

} // namespace

std::string Cp1252ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char ch : text)
        AppendUtf8(out, CodePointOf(static_cast<uint8_t>(ch)));
    return out;
}

std::string Utf8ToCp1252(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        // Kept so that the message can quote the character's own UTF-8 bytes.
        const size_t start = pos;
        const char32_t cp = DecodeUtf8(text, pos);
        uint8_t byte;
        if (!ByteOf(cp, byte)) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
            throw TextEncodingError("The character " + std::string(code) + " (\"" +
                                    std::string(text.substr(start, pos - start)) +
                                    "\") cannot be stored: this text is limited to the Windows-1252 character set.");
        }
        out += static_cast<char>(byte);
    }
    return out;
}

ImportTextLineError::ImportTextLineError(int lineNumber, const std::string& reason)
    : TextEncodingError("Line " + std::to_string(lineNumber) + ": " + reason), line(lineNumber)
{
}

bool IsValidUtf8(std::string_view text)
{
    size_t pos = 0;
    char32_t cp;
    while (pos < text.size()) {
        if (!TryDecodeUtf8(text, pos, cp))
            return false;
    }
    return true;
}

std::string ImportedTextToCp1252(std::string_view bytes)
{
    const bool marked = bytes.starts_with(kByteOrderMark);
    if (marked)
        bytes.remove_prefix(kByteOrderMark.size());
    // A marked text skips this test, so malformed UTF-8 after the mark is reported as an error
    // instead of being taken for Windows-1252. Plain ASCII passes as valid UTF-8 and converts to
    // itself.
    if (!marked && !IsValidUtf8(bytes))
        return std::string(bytes);
    std::string out;
    out.reserve(bytes.size());
    int line = 1;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        // The line keeps its '\n', so line ends come out unchanged. Cutting there cannot split a
        // character, because all bytes of a multi-byte UTF-8 sequence are 80 or above.
        end = end == std::string_view::npos ? bytes.size() : end + 1;
        try {
            out += Utf8ToCp1252(bytes.substr(start, end - start));
        } catch (const TextEncodingError& error) {
            // Adds the line number to the converter's message; nothing converted so far is
            // returned.
            throw ImportTextLineError(line, error.what());
        }
        start = end;
        ++line;
    }
    return out;
}
