#include "engine/key_encoding.h"

uint8_t CharToKeyCode(uint8_t c)
{
    if (c >= '!' && c <= '_')
        return static_cast<uint8_t>(c - 32);
    if (c >= 'a' && c <= 'z')
        return static_cast<uint8_t>(c - 64);
    return 0;
}

void StringToPackedKey(std::string_view text, uint8_t byteCount, std::string& key)
{
    key.assign(byteCount, '\0');
    // Six bits in per character, whole bytes out; bits that do not fill a
    // byte wait for the next character, or end up left-aligned in the last.
    unsigned accumulator = 0;
    int bits = 0;
    size_t out = 0;
    for (const char ch : text) {
        if (out >= byteCount)
            return;
        accumulator = (accumulator << 6) | CharToKeyCode(static_cast<uint8_t>(ch));
        bits += 6;
        while (bits >= 8 && out < byteCount) {
            bits -= 8;
            key[out++] = static_cast<char>(accumulator >> bits);
            accumulator &= (1u << bits) - 1;
        }
    }
    if (bits > 0 && out < byteCount)
        key[out] = static_cast<char>(accumulator << (8 - bits));
}

void LongintToKey(int32_t value, std::string& key)
{
    const uint32_t v = static_cast<uint32_t>(value) ^ 0x80000000u;
    key.resize(4);
    key[0] = static_cast<char>(v >> 24);
    key[1] = static_cast<char>(v >> 16);
    key[2] = static_cast<char>(v >> 8);
    key[3] = static_cast<char>(v);
}

int32_t KeyToLongint(std::string_view key)
{
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<uint8_t>(i < key.size() ? key[i] : 0);
    return static_cast<int32_t>(v ^ 0x80000000u);
}
