/*
 * Runs tables of texts through the Roman numeral functions and through the conversion of a
 * stud-book volume, with an optional month, to a publication date. That conversion replaces its
 * text in place, so each case works on its own copy.
 */
#include "model/roman_numerals.h"
#include "model/stud_book_volume.h"

#include "tests/model/date_settings.h"

#include <gtest/gtest.h>

TEST(RomanNumerals, ReadsUpperCaseNumerals)
{
    struct Case {
        const char* text;
        bool whole;
        int32_t value;
    };
    // Smaller letters before a larger one are subtracted, even several: IIX is 10 - 1 - 1 = 8. At
    // a letter it cannot read the function returns false but leaves the value so far, 11 for XIZ.
    const Case cases[] = {
        {"MCMXC", true, 1990}, {"XLV", true, 45},  {"IIX", true, 8},
        {"", true, 0},         {"XIZ", false, 11}, {"XIX", true, 19},
        {"CCM", true, 800},    {"xlv", false, 0},  {"MMMMCMXCIX", true, 4999},
    };
    for (const Case& c : cases) {
        int32_t value = -1;
        EXPECT_EQ(RomanToInt(c.text, value), c.whole) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    int32_t value;
    EXPECT_FALSE(RomanToInt(std::string(3'000'000, 'M'), value)); // beyond 32 bits
}

TEST(RomanNumerals, RecognisesRomanLettersInEitherCase)
{
    EXPECT_TRUE(IsRomanNumeral("mix"));
    EXPECT_TRUE(IsRomanNumeral("XIV"));
    EXPECT_TRUE(IsRomanNumeral(""));
    EXPECT_FALSE(IsRomanNumeral("XIZ"));
    EXPECT_FALSE(IsRomanNumeral("I I"));
}

TEST(StudBookVolume, BecomesThePublicationDateOfTheVolume)
{
    ScopedDateSettings settings(LocaleWith("MM/dd/yyyy", "MMMM d, yyyy", '/'));
    struct Case {
        const char* text;
        const char* expected;
    };
    // From volume 2 on the year is the volume plus 1883, so 45 gives 1928 and 324, the last one
    // accepted, gives 2207; volume 1 stands apart with 1881. Lower-case numerals work here, though
    // RomanToInt alone refuses them.
    const Case cases[] = {
        {"45", "1928"},
        {"45 3", "03/1928"},
        {"45#3", "03/1928"},
        {"45 #3", "03/1928"}, // as the stud-book import writes it
        {"XLV 3", "03/1928"},
        {" xlv 12 ", "12/1928"},
        {"1", "1881"},
        {"2", "1885"},
        {"324", "2207"},
        // Refused: the blanked mask, which no date reading accepts.
        {"", "  /    "},
        {"0", "  /    "},
        {"-5", "  /    "},
        {"325", "  /    "},
        {"2147483647", "  /    "},
        {"abc", "  /    "},
        {"45 13", "  /    "},
        {"45 x", "  /    "},
        {"45 -3", "  /    "},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        StudBookVolumeToPubDate(text);
        EXPECT_EQ(text, c.expected) << '"' << c.text << '"';
    }
}
