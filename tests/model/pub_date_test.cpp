/*
 * Checks month-and-year dates in their three forms: made from calendar days, shown as text, and
 * read from text. The value is the year less 1880, times 100, plus the month, so March 1990 is 110
 * * 100 + 3 = 11003. A month of 0 stands for the year alone, and the values 0 and 1 are taken by
 * "no date" and "held". Text depends on the date settings in force, so the tests set a locale
 * before they convert.
 */
#include "model/pub_date.h"

#include "model/model_error.h"
#include "tests/model/date_settings.h"

#include <gtest/gtest.h>

namespace {

// Two locales with opposite order and different separators, so that reading cannot pass by
// assuming month first.
const DateLocale kMonthFirst = LocaleWith("MM/dd/yyyy", "dddd, MMMM d, yyyy", '/');
const DateLocale kYearFirst = LocaleWith("yyyy-MM-dd", "d MMMM yyyy", '-');

} // namespace

TEST(PubDate, FromCalendarDates)
{
    EXPECT_EQ(STDate_To_PubDate(EncodeDayNumber(15, 3, 1990, 0)), 11003);
    // The last month that fits: 327 * 100 + 12 = 32712. January 2208 would be 32801, above the
    // 32767 of a signed 16-bit number.
    EXPECT_EQ(STDate_To_PubDate(EncodeDayNumber(31, 12, 2207, 0)), 32712);
    EXPECT_EQ(STDate_To_PubDate(EncodeDayNumber(1, 2, 1880, 0)), 2);
    // Dates a publication date cannot hold become no date, never a wrapped
    // value or one of the special values.
    EXPECT_EQ(STDate_To_PubDate(EncodeDayNumber(1, 1, 2208, 0)), kPubDateNone);
    EXPECT_EQ(STDate_To_PubDate(EncodeDayNumber(31, 12, 3999, 0)), kPubDateNone);
    // January 1880 would come to 1, the value that means held.
    EXPECT_EQ(STDate_To_PubDate(EncodeDayNumber(20, 1, 1880, 0)), kPubDateNone);
    EXPECT_EQ(STDate_To_PubDate(EncodeDayNumber(1, 6, 1700, 0)), kPubDateNone);

    try {
        // A missing date is an error of the caller and throws, unlike a date out of range, which
        // becomes no date.
        STDate_To_PubDate(kNoDate);
        ADD_FAILURE() << "no date was accepted";
    } catch (const ModelError& e) {
        EXPECT_STREQ(e.what(), "Module: Animal_And_Breed_Objects\nfunction STDate_To_PubDate: Date = -1\n"
                               " Day = 0 Month = 0 Year = 0");
    }
}

TEST(PubDate, ToText)
{
    ScopedDateSettings settings(kMonthFirst);
    struct Case {
        PubDate date;
        const char* mask;
        bool showYes;
        const char* expected;
    };
    // A whole hundred shows the year alone whatever the mask asks for, and a month name is not
    // padded to the width of its mask. The value 1 gives text when showYes is set and nothing
    // otherwise.
    const Case cases[] = {
        {0, "MM/YYYY", true, ""},
        {1, "MM/YYYY", false, ""},
        {1, "MM/YYYY", true, "- Yes -"},
        {11012, "MM/YYYY", false, "12/1990"},
        {11000, "MM/YYYY", false, "1990"},
        {11000, "nnnnnnnnn yyyy", false, "1990"},
        {11003, "nnnnnnnnn yyyy", false, "March 1990"},
        {11003, "NNN yyyy", false, "MAR 1990"},
        {11013, "MM/YYYY", false, "  /    "}, // no such month: the blanked mask
        {-5, "MM/YYYY", false, "  /    "},
        {-100, "MM/YYYY", false, "1879"}, // read as a year alone, like any other whole hundred
        {32712, "YYYY/MM", false, "2207/12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PubDate_To_String(c.date, c.mask, c.showYes), c.expected) << c.date << " " << c.mask;
}

TEST(PubDate, ReadsMonthAndYearInTheOrderOfTheMask)
{
    struct Case {
        const DateLocale* locale;
        const char* text;
        bool accepted;
        PubDate value;
    };
    // Two-digit years follow the settings: "5/90" is 1990, and "07/05" is 2005, thus 125 * 100 + 7
    // = 12507. An empty text is accepted as no date, which is different from being refused.
    const Case cases[] = {
        {&kMonthFirst, "12/1990", true, 11012},
        {&kMonthFirst, "5/90", true, 11005},
        {&kMonthFirst, "1990", true, 11000},
        {&kMonthFirst, "07/05", true, 12507},
        {&kMonthFirst, "  12/1990  ", true, 11012},
        {&kMonthFirst, "", true, kPubDateNone},
        {&kMonthFirst, "yes", true, kPubDateHeld},
        {&kMonthFirst, "Y", true, kPubDateHeld},
        {&kMonthFirst, "- Yes -", true, kPubDateHeld},
        {&kMonthFirst, "1", true, kPubDateHeld},
        {&kMonthFirst, "12/2207", true, 32712},
        {&kMonthFirst, "13/1990", false, 0},
        {&kMonthFirst, "12/1700", false, 0},
        {&kMonthFirst, "12/2208", false, 0},
        {&kMonthFirst, "ab", false, 0},
        {&kMonthFirst, "12/19x0", false, 0},
        {&kMonthFirst, "12/05/1990", false, 0},
        {&kMonthFirst, "-1/1990", false, 0},
        // Would read back as no date and as held.
        {&kMonthFirst, "1880", false, 0},
        {&kMonthFirst, "01/1880", false, 0},
        {&kMonthFirst, "02/1880", true, 2},
        {&kYearFirst, "1990-12", true, 11012},
        {&kYearFirst, "90-5", true, 11005},
        {&kYearFirst, "1990", true, 11000}, // a year alone, as it is shown
    };
    for (const Case& c : cases) {
        // Set anew in each round, since the rows differ in locale.
        ScopedDateSettings settings(*c.locale);
        // A value that no row expects, so a refused text can be seen to leave the caller's
        // variable alone.
        PubDate value = 777;
        EXPECT_EQ(ShortDateStr_To_PubDate(value, c.text), c.accepted) << '"' << c.text << '"';
        EXPECT_EQ(value, c.accepted ? c.value : 777) << '"' << c.text << '"';
    }
}

TEST(PubDate, TextRoundTripsThroughTheMonthMask)
{
    for (const DateLocale* locale : {&kMonthFirst, &kYearFirst}) {
        ScopedDateSettings settings(*locale);
        // The smallest and the largest month that can be held, with an ordinary one between them.
        for (const PubDate date : {PubDate(2), PubDate(11003), PubDate(32712)}) {
            PubDate read = 0;
            // ShortDateMaskNoDay follows the locale, so it must be read after the settings are in
            // force.
            EXPECT_TRUE(ShortDateStr_To_PubDate(read, PubDate_To_String(date, ShortDateMaskNoDay, false)));
            EXPECT_EQ(read, date) << ShortDateMaskNoDay;
        }
    }
}
