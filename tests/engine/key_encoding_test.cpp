#include "engine/key_encoding.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

std::vector<uint8_t> Bytes(const std::string& key)
{
    return {key.begin(), key.end()};
}

TEST(KeyEncoding, CharacterCodes)
{
    EXPECT_EQ(CharToKeyCode('!'), 1);
    EXPECT_EQ(CharToKeyCode('0'), 16);
    EXPECT_EQ(CharToKeyCode('A'), 33);
    EXPECT_EQ(CharToKeyCode('a'), 33);
    EXPECT_EQ(CharToKeyCode('_'), 63);
    for (const int c : {32, 96, 123, 126, 127, 200, 255, 0})
        EXPECT_EQ(CharToKeyCode(static_cast<uint8_t>(c)), 0) << c;
}

TEST(KeyEncoding, PackedText)
{
    struct Case {
        const char* text;
        uint8_t count;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"ab", 2, {0x86, 0x20}},
        {"AB", 2, {0x86, 0x20}},
        {"A B", 3, {0x84, 0x08, 0x80}},
        {"", 3, {0, 0, 0}},
        {"ABCD", 3, {0x86, 0x28, 0xE4}},  // four characters fill three bytes
        {"ABCDE", 3, {0x86, 0x28, 0xE4}}, // the fifth does not fit
        {"ABC", 3, {0x86, 0x28, 0xC0}},   // a partial byte is padded with zero bits
        {"AB", 4, {0x86, 0x20, 0, 0}},
        {"ABCD", 2, {0x86, 0x28}},                       // the third character contributes 4 bits
        {"ABCDEF", 5, {0x86, 0x28, 0xE4, 0x96, 0x60}},   // a whole group, then two characters
        {"ABCDEFGH", 5, {0x86, 0x28, 0xE4, 0x96, 0x69}}, // the second group does not fit whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string key;
        StringToPackedKey(c.text, c.count, key);
        EXPECT_EQ(Bytes(key), c.bytes);
    }
}

TEST(KeyEncoding, NumberKeysSortInValueOrder)
{
    struct Case {
        int32_t value;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {INT32_MIN, {0x00, 0x00, 0x00, 0x00}},
        {-1, {0x7F, 0xFF, 0xFF, 0xFF}},
        {0, {0x80, 0x00, 0x00, 0x00}},
        {1, {0x80, 0x00, 0x00, 0x01}},
    };
    std::string previous;
    for (const Case& c : cases) {
        std::string key;
        LongintToKey(c.value, key);
        EXPECT_EQ(Bytes(key), c.bytes) << c.value;
        EXPECT_EQ(KeyToLongint(key), c.value);
        EXPECT_LT(previous, key) << c.value; // std::string compares bytes as unsigned char
        previous = key;
    }
    for (const int32_t v : {INT32_MAX, -123456789, 987654321}) {
        std::string key;
        LongintToKey(v, key);
        EXPECT_EQ(KeyToLongint(key), v);
    }
}

} // namespace
