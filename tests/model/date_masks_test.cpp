/*
 * Checks how date masks are derived from a locale's date formats, how dates are written and read
 * through them, and how typed dates survive storage. The first three tests call the mask functions
 * directly with tables of cases. The last one installs each locale in the global settings, stores
 * an animal with dates typed in that locale's order and reads it back through a second TDog. Its
 * stored numbers must be the same under each locale, since only the text depends on the regional
 * settings.
 */
#include "model/date_masks.h"

#include "tests/model/date_settings.h"
#include "tests/model/dog_fixture.h"

#include <gtest/gtest.h>

// Short masks come out numeric with a four-digit year and '/' between the parts, whatever the
// format's own widths and separator: "M/d/yy" gives "MM/DD/YYYY". In long masks the weekday goes
// together with its comma, the month becomes nine n's, and the width of the day survives as case:
// "d" gives "dd", "dd" gives "DD". Quoted text keeps a backslash before its d, which would
// otherwise be read as a day.
TEST(DateMasks, BuiltFromTheRegionalFormats)
{
    struct Case {
        const char* name;
        const char* shortFormat;
        const char* longFormat;
        char separator;
        const char* shortMask;
        const char* shortNoDay;
        const char* longMask;
        const char* longNoDay;
    };
    const Case cases[] = {
        {"month first", "M/d/yy", "dddd, MMMM d, yyyy", '/', "MM/DD/YYYY", "MM/YYYY", "nnnnnnnnn dd, yyyy",
         "nnnnnnnnn yyyy"},
        {"day first", "dd.MM.yyyy", "dddd, d. MMMM yyyy", '.', "DD/MM/YYYY", "MM/YYYY", "dd. nnnnnnnnn yyyy",
         "dd. nnnnnnnnn yyyy"},
        {"year first", "yyyy-MM-dd", "yyyy MMMM d", '-', "YYYY/MM/DD", "YYYY/MM", "yyyy nnnnnnnnn dd",
         "yyyy nnnnnnnnn"},
        {"weekday last, quoted text", "dd/MM/yyyy", "d 'de' MMMM 'de' yyyy, dddd", '/', "DD/MM/YYYY", "MM/YYYY",
         "dd \\de nnnnnnnnn \\de yyyy", "dd \\de nnnnnnnnn \\de yyyy"},
        {"day in the middle", "d/M/yyyy", "MMMM dd yyyy", '/', "DD/MM/YYYY", "MM/YYYY", "nnnnnnnnn DD yyyy",
         "nnnnnnnnn yyyy"},
        // Short formats a mask cannot take become numeric in their own order.
        {"month spelled", "dd-MMM-yy", "MMMM d, yyyy", '-', "DD/MM/YYYY", "MM/YYYY", "nnnnnnnnn dd, yyyy",
         "nnnnnnnnn yyyy"},
        {"no separator", "yyyyMMdd", "d MMMM yyyy", '/', "YYYY/MM/DD", "YYYY/MM", "dd nnnnnnnnn yyyy",
         "dd nnnnnnnnn yyyy"},
        {"blanks between", "M d yyyy", "MMMM d yyyy", ' ', "MM/DD/YYYY", "MM/YYYY", "nnnnnnnnn dd yyyy",
         "nnnnnnnnn yyyy"},
    };
    for (const Case& c : cases) {
        const DateLocale locale = LocaleWith(c.shortFormat, c.longFormat, c.separator);
        const std::string shortMask = BuildShortDateMask(locale);
        const std::string longMask = BuildLongDateMask(locale);
        EXPECT_EQ(shortMask, c.shortMask) << c.name;
        // The day is removed from the finished mask, not from the locale's format. A long mask
        // that begins with the day is left as it is, while "nnnnnnnnn dd, yyyy" loses the day and
        // its comma.
        EXPECT_EQ(ShortMaskWithoutDay(shortMask), c.shortNoDay) << c.name;
        EXPECT_EQ(longMask, c.longMask) << c.name;
        EXPECT_EQ(LongMaskWithoutDay(longMask), c.longNoDay) << c.name;
    }
}

// A '/' in the mask stands for the locale's separator, here '.', while '-' and ',' are written as
// they are. "DD" pads with a zero and "dd" with a blank. Without packing a month name fills its
// nine places, so "May" is followed by eight blanks before the 5: six of padding, one from the
// mask and one from the day. Packing removes the padding.
TEST(DateMasks, WritesReadsAndBlanksDates)
{
    const DateLocale locale = LocaleWith("dd.MM.yyyy", "d MMMM yyyy", '.');
    const DateParts may5{5, 5, 1990};
    struct Case {
        const char* mask;
        bool pack;
        const char* written;
        const char* blanked;
    };
    const Case cases[] = {
        {"DD/MM/YYYY", false, "05.05.1990", "  .  .    "},
        {"dd/mm/yy", false, " 5. 5.90", "  .  .  "},
        {"dd/mm/yy", true, "5.5.90", "  .  .  "},
        {"nnnnnnnnn dd, yyyy", false, "May        5, 1990", "            ,     "},
        {"nnnnnnnnn dd, yyyy", true, "May 5, 1990", "            ,     "},
        {"DD-NNN-YYYY", false, "05-MAY-1990", "  -   -    "},
        {"\\d\\a\\y DD/MM/YYYY", false, "day 05.05.1990", "day   .  .    "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatDateByMask(may5, c.mask, locale, c.pack), c.written) << c.mask;
        // Blanking keeps the literals and separators and empties the date's places, so the result
        // is as wide as the unpacked text. Packing has no part in it.
        EXPECT_EQ(BlankedDateMask(c.mask, locale), c.blanked) << c.mask;
        // Packed text is shorter than its mask and would be refused for its length, so only the
        // padded form is read back.
        if (!c.pack) {
            DateParts read;
            EXPECT_TRUE(ReadDateByMask(c.written, c.mask, locale, read)) << c.mask;
            EXPECT_EQ(read.day, 5) << c.mask;
            EXPECT_EQ(read.month, 5) << c.mask;
            // A two-digit year is returned as 90; the reader adds no century to it.
            EXPECT_EQ(read.year, std::string(c.mask).find("YYYY") != std::string::npos ||
                                         std::string(c.mask).find("yyyy") != std::string::npos
                                     ? 1990
                                     : 90)
                << c.mask;
        }
    }
}

// The text must fill the mask place for place: "3-15-90" has seven characters for a mask of eight,
// and "03-15-1990" has ten. A missing day is accepted but a missing year is not.
TEST(DateMasks, ReadsOnlyTextThatFitsTheMask)
{
    const DateLocale locale;
    struct Case {
        const char* text;
        const char* mask;
        bool read;
    };
    const Case cases[] = {
        {"03-15-90", "mm-dd-yy", true},    {"3-15-90", "mm-dd-yy", false}, // one place short
        {"03-15-1990", "mm-dd-yy", false}, {"03-xx-90", "mm-dd-yy", false}, {"", "mm-dd-yy", false},
        {"03-90", "mm-yy", true}, // no day: the first
        {"Mar 1990", "nnn yyyy", true},    {"Xyz 1990", "nnn yyyy", false}, {"03/15", "MM/DD", false}, // no year
    };
    for (const Case& c : cases) {
        DateParts date;
        EXPECT_EQ(ReadDateByMask(c.text, c.mask, locale, date), c.read) << '"' << c.text << "\" " << c.mask;
    }
}

namespace {

// What the system locales give: their short and long date formats and the
// separator the program takes from the short one. The C locale spells the
// month and has no separator; ja_JP's long format Windows-1252 cannot hold,
// so its description keeps only its short format.
struct LocaleDates {
    const char* name;
    DateLocale locale;
    const char* birth; // 15 March 1990 as typed in this locale's order
    const char* month; // March 1990 as a publication date
    const char* shortMask;
    const char* shortNoDay;
};

// The typed dates use each locale's own separator, as in "15.03.1990", although the expected masks
// are written with '/'.
const LocaleDates kLocales[] = {
    {"C", LocaleWith("d MMM yyyy", "dddd, d MMMM yyyy", '/'), "15/03/1990", "03/1990", "DD/MM/YYYY", "MM/YYYY"},
    {"en_US", LocaleWith("M/d/yy", "dddd, MMMM d, yyyy", '/'), "03/15/1990", "03/1990", "MM/DD/YYYY", "MM/YYYY"},
    {"en_GB", LocaleWith("dd/MM/yyyy", "dddd, d MMMM yyyy", '/'), "15/03/1990", "03/1990", "DD/MM/YYYY", "MM/YYYY"},
    {"de_DE", LocaleWith("dd.MM.yy", "dddd, d. MMMM yyyy", '.'), "15.03.1990", "03.1990", "DD/MM/YYYY", "MM/YYYY"},
    {"fr_FR", LocaleWith("dd/MM/yyyy", "dddd d MMMM yyyy", '/'), "15/03/1990", "03/1990", "DD/MM/YYYY", "MM/YYYY"},
    {"ja_JP", LocaleWith("yyyy/MM/dd", "dddd, MMMM d, yyyy", '/'), "1990/03/15", "1990/03", "YYYY/MM/DD", "YYYY/MM"},
};

class LocaleDateEntry : public breed_test::DogTest {};

TEST_F(LocaleDateEntry, DatesTypedUnderEveryLocaleReadBackAsTypedAndStoreTheSameValues)
{
    for (const LocaleDates& l : kLocales) {
        // Must be in force before the dog is filled, because typed dates are interpreted under
        // these settings. It is undone at the end of each round, so no locale leaks into the next
        // one.
        ScopedDateSettings settings(l.locale);
        EXPECT_EQ(ShortDateMask, l.shortMask) << l.name;
        EXPECT_EQ(ShortDateMaskNoDay, l.shortNoDay) << l.name;
        // Digits of the day, the month and the year, and separators: nothing spelled.
        EXPECT_EQ(ShortDateMask.find_first_not_of("DMY/"), std::string::npos) << l.name;

        TDog dog(*file);
        // A name of its own for each locale makes each round store a separate animal in the one
        // data set.
        dog.SetName(std::string("Rex ") + l.name);
        dog.SetBirthDate(l.birth, ShortDateMask);
        dog.SetTitleDate(0, l.month);
        dog.SetTitleDate(1, "1990");
        dog.StoreData();

        TDog again(*file);
        ASSERT_TRUE(again.RecallData(dog.GetPermID())) << l.name;
        EXPECT_EQ(again.GetBirthDate(), EncodeDayNumber(15, 3, 1990, 0)) << l.name;
        // A month is stored as (year - 1880) * 100 + month: 110 * 100 + 3 = 11003 for March 1990.
        // A year typed alone has month 0, hence 11000 below.
        EXPECT_EQ(again.GetTitleDate(0), 11003) << l.name;
        EXPECT_EQ(again.GetTitleDate(1), 11000) << l.name;
        EXPECT_EQ(again.GetBirthDate(ShortDateMask), l.birth) << l.name;
        EXPECT_EQ(again.GetTitleDate(0, ShortDateMaskNoDay, true), l.month) << l.name;
        // The month and its separator are dropped where none was given, so a bare year reads back
        // as it was typed.
        EXPECT_EQ(again.GetTitleDate(1, ShortDateMaskNoDay, true), "1990") << l.name;
    }
}

} // namespace
