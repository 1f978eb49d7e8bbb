/*
 * Turns text and 32-bit integers into key bytes that compare, as unsigned bytes, in the order of
 * the character codes or numbers. Text is mapped through a table built at compile time and packed
 * at six bits a character, which loses information. Integers take four bytes and can be read back
 * exactly.
 */
#include "engine/key_encoding.h"

#include <array>

namespace {

constexpr uint8_t KeyCodeOf(unsigned c)
{
    if (c >= '!' && c <= '_')
        return static_cast<uint8_t>(c - 32);
    // 'a' gives 97 - 64 = 33, the code of 'A', so case is ignored.
    if (c >= 'a' && c <= 'z')
        return static_cast<uint8_t>(c - 64);
    // Shared with the zero padding, so trailing spaces do not change a key.
    return 0;
}

constexpr auto kKeyCodes = [] {
    std::array<uint8_t, 256> codes{};
    for (unsigned c = 0; c < codes.size(); ++c)
        codes[c] = KeyCodeOf(c);
    return codes;
}();

uint8_t Code(char ch)
{
    return kKeyCodes[static_cast<uint8_t>(ch)];
}

} // namespace

uint8_t CharToKeyCode(uint8_t c)
{
    return kKeyCodes[c];
}

void StringToPackedKey(std::string_view text, uint8_t byteCount, std::string& key)
{
    // Clears key before text is read, so text must not view key's own buffer.
    key.assign(byteCount, '\0');
    char* const out = key.data();
    // Four characters fill three bytes exactly.
    size_t in = 0;
    size_t done = 0;
    while (in + 4 <= text.size() && done + 3 <= byteCount) {
        const uint32_t bits = uint32_t{Code(text[in])} << 18 | uint32_t{Code(text[in + 1])} << 12 |
                              uint32_t{Code(text[in + 2])} << 6 | Code(text[in + 3]);
        out[done] = static_cast<char>(bits >> 16);
        out[done + 1] = static_cast<char>(bits >> 8);
        out[done + 2] = static_cast<char>(bits);
        in += 4;
        done += 3;
    }
    // The rest six bits in per character, whole bytes out; bits that do not
    // fill a byte wait for the next character, or end up left-aligned in the last.
    unsigned accumulator = 0;
    int bits = 0;
    for (; in < text.size(); ++in) {
        if (done >= byteCount)
            return;
        accumulator = (accumulator << 6) | Code(text[in]);
        bits += 6;
        while (bits >= 8 && done < byteCount) {
            bits -= 8;
            out[done++] = static_cast<char>(accumulator >> bits);
            accumulator &= (1u << bits) - 1;
        }
    }
    // "AB" (codes 33, 34) has written 0x86 and has four bits left, which become 0x20.
    if (bits > 0 && done < byteCount)
        out[done] = static_cast<char>(accumulator << (8 - bits));
}

void LongintToKey(int32_t value, std::string& key)
{
    // Flipping the sign bit sorts negatives first: -1 becomes 7F FF FF FF, 0 becomes 80 00 00 00.
    const uint32_t v = static_cast<uint32_t>(value) ^ 0x80000000u;
    const char bytes[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    key.assign(bytes, sizeof bytes);
}

int32_t KeyToLongint(std::string_view key)
{
    uint32_t v = 0;
    // Missing bytes count as zero, so an empty key gives -2147483648.
    for (size_t i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<uint8_t>(i < key.size() ? key[i] : 0);
    return static_cast<int32_t>(v ^ 0x80000000u);
}
