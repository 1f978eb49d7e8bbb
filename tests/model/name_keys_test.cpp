/*
 * Compares the index keys made from names and numbers with known bytes. Name keys are built under
 * two versions that differ in whether punctuation takes part. Number keys are checked for their
 * order and for reading back to the same number.
 */
#include "model/name_keys.h"

#include <gtest/gtest.h>

namespace {

// 38 key bytes: the given ones, zeros after them.
std::string Key(std::initializer_list<uint8_t> shown)
{
    // The zeros matter: a key that is not empty has its full length however short the name. Fifty
    // characters of six bits are 300 bits, which need 38 bytes.
    std::string key(kNameKeyBytes, '\0');
    size_t i = 0;
    for (const uint8_t b : shown)
        key[i++] = static_cast<char>(b);
    return key;
}

} // namespace

TEST(NameKeys, PackNamesBySixBitsUnderBothIndexVersions)
{
    struct Case {
        const char* name;
        int32_t version;
        std::string key;
    };
    // A character counts as its capital's ASCII code less 32. R, E and X give 50, 37 and 56, in
    // bits 110010 100101 111000, which fill up to CA 5E. Version 0 drops the apostrophe, so
    // "Smith's Rex" and "SMITHS REX" share a key; version 1 keeps them apart. A name with nothing
    // left gives an empty key, not 38 zeros.
    const Case cases[] = {
        {"Rex", 0, Key({0xCA, 0x5E})},
        {"Rex", 1, Key({0xCA, 0x5E})},
        {"rEX", 1, Key({0xCA, 0x5E})},
        {"Smith's Rex", 0, Key({0xCE, 0xDA, 0x74, 0xA3, 0x30, 0x32, 0x97, 0x80})},
        {"SMITHS REX", 0, Key({0xCE, 0xDA, 0x74, 0xA3, 0x30, 0x32, 0x97, 0x80})},
        {"SMITHS REX", 1, Key({0xCE, 0xDA, 0x74, 0xA3, 0x30, 0x32, 0x97, 0x80})},
        {"Smith's Rex", 1, Key({0xCE, 0xDA, 0x74, 0xA0, 0x7C, 0xC0, 0xCA, 0x5E})},
        {"smith's rex", 1, Key({0xCE, 0xDA, 0x74, 0xA0, 0x7C, 0xC0, 0xCA, 0x5E})},
        {"", 0, ""},
        {"'.-", 0, ""}, // nothing left under version 0
        {"'.-", 1, Key({0x1C, 0xE3, 0x40})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(String_To_KeyStr(c.name, c.version), c.key) << c.name << " version " << c.version;
}

TEST(NameKeys, UseTheFirstFiftyCharacters)
{
    const std::string fifty(50, 'Z');
    const std::string key = String_To_KeyStr(fifty, 1);
    ASSERT_EQ(key.size(), kNameKeyBytes);
    EXPECT_EQ(String_To_KeyStr(fifty + "ABC", 1), key);
    // Differs in the fiftieth character, the last that still counts.
    EXPECT_NE(String_To_KeyStr(std::string(49, 'Z') + "A", 1), key);
    // Under version 0 the filtering comes after the cut.
    EXPECT_EQ(String_To_KeyStr(std::string(50, '\'') + "Rex", 0), "");
}

TEST(NameKeys, NumberKeysSortLikeTheNumbers)
{
    const int32_t numbers[] = {INT32_MIN, -70000, -1, 0, 1, 255, 256, 70000, INT32_MAX};
    for (size_t i = 0; i < std::size(numbers); ++i) {
        const std::string key = Number_To_KeyStr(numbers[i]);
        ASSERT_EQ(key.size(), 4u);
        EXPECT_EQ(KeyStr_To_Number(key), numbers[i]);
        if (i > 0) {
            // Strings compare as unsigned bytes, so the sign bit has to be turned over: 0 starts
            // with 80 and sorts after -1.
            EXPECT_LT(Number_To_KeyStr(numbers[i - 1]), key) << numbers[i];
        }
    }
    // The length is given because the literal holds zero bytes, at which it would otherwise end.
    EXPECT_EQ(Number_To_KeyStr(1), std::string("\x80\x00\x00\x01", 4));
}
