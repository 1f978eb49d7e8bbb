// The search's criterion and title from the dialog's values, as one table.
#include "reports/search_criteria.h"
#include "tests/model/date_settings.h"

#include <gtest/gtest.h>

namespace {

// A publication date is (year - 1880) * 100 + month: May 1990 is 110 * 100 + 5 = 11005, and June
// 1995 is 11506.
constexpr PubDate kMay1990 = 11005;
constexpr PubDate kJune1995 = 11506;

// Day first, then month. The titles print the month first, so DialogDay(5, 6, 2001), which is 5
// June, is expected as 06/05/2001.
STDate DialogDay(int32_t day, int32_t month, int32_t year)
{
    return EncodeDayNumber(day, month, year, 0);
}

// Today is handed to SetSearchCriteria as an argument, so the searches that run up to the current
// month give the same result whenever the tests run.
const STDate kToday = DialogDay(12, 3, 2024); // publication month 14403

// One row of the title table: the name only labels a failure, the values go in, and the title is
// the exact text expected back.
struct CriteriaCase {
    const char* name;
    SearchDialogValues values;
    const char* title;
};

// With any set, the text no longer matters to most kinds: the description case passes "red" and
// still expects "any information".
SearchDialogValues Text(int32_t kind, const char* text, bool any = false)
{
    return {.kind = kind, .text = text, .anyInformation = any};
}

// kNoDate stands for a date field left empty.
SearchDialogValues BornValues(STDate from, STDate to)
{
    return {.kind = SearchBirthDate, .born1 = from, .born2 = to};
}

// Here 0 stands for an empty field. Title 2 is ticked for both kinds, so that a title search has a
// title to look for; the publication titles expected below are not changed by it.
SearchDialogValues PublishedValues(int32_t kind, PubDate from, PubDate to)
{
    SearchDialogValues values{.kind = kind, .published1 = from, .published2 = to};
    values.titles[2] = true;
    return values;
}

SearchDialogValues MissingValues(int32_t item)
{
    return {.kind = SearchMissing, .missing = item};
}

} // namespace

// Dates are part of the titles, so the date format is fixed for the whole of each test; otherwise
// the expected text would depend on the machine's settings.
class SearchCriteria : public ::testing::Test {
protected:
    ScopedDateSettings dates_{LocaleWith("M/d/yyyy", "MMMM d, yyyy", '/')};
};

TEST_F(SearchCriteria, TitlesOfEveryKind)
{
    // The ticked headings are joined with a comma and a blank, giving "Hips, Eyes" in the title.
    SearchDialogValues clearances{.kind = SearchClearance, .tickedClearanceHeadings = {"Hips", "Eyes"}};
    // A foreign title search needs two texts, the country and the title's name. With any
    // information, "any foreign country" takes the place of the country and the title's name
    // stays.
    SearchDialogValues foreign = Text(SearchForeignCountry, "CAN");
    foreign.foreignTitleName = "Foreign Champion";
    SearchDialogValues anyForeign = foreign;
    anyForeign.anyInformation = true;
    // Some rows pin down special cases. A name search ignores any information and prints its empty
    // text, which leaves a blank at the end of the title. Countries and the dual body say "known"
    // where other kinds say "any information". In "titles in" the second date, 05/1990, lies
    // before the first, 06/1995, and the title names just the first month. Both missing origin
    // items share one title.
    const CriteriaCase cases[] = {
        {"every animal", {}, "All Animals"},
        {"name", Text(SearchName, "von"), "Animals with Names containing von"},
        {"name never any", Text(SearchName, "", true), "Animals with Names containing "},
        {"comments", Text(SearchComments, "blue"), "Animals with Comments containing blue"},
        {"comments any", Text(SearchComments, "", true), "Animals with Comments containing any information"},
        {"description", Text(SearchDescription, "red", true), "Animals with Description containing any information"},
        {"notes", Text(SearchNotes, "hips"), "Animals with Notes containing hips"},
        {"breeder", Text(SearchBreeder, "Smith"), "Animals with Breeder's Name containing Smith"},
        {"owner", Text(SearchOwner, "", true), "Animals with Owner's Name containing any information"},
        {"registration", Text(SearchRegistration, "WS"), "Animals with Registration starting with WS"},
        {"origin", Text(SearchOriginCountry, "CAN"), "Animals with Country of Origin of CAN"},
        {"origin known", Text(SearchOriginCountry, "", true), "Animals with Country of Origin of known"},
        {"origin reg", Text(SearchOriginReg, "", true),
         "Animals with Original Country Reg. starting with any information"},
        {"photo", Text(SearchPhotoName, "dog"), "Animals with Photo name starting with dog"},
        {"microchip", Text(SearchMicroChip, "985"), "Animals with Microchip starting with 985"},
        {"dna", Text(SearchDNAIdent, "", true), "Animals with DNA Identifier starting with any information"},
        {"clearances", clearances, "Animals with Hips, Eyes"},
        {"foreign", foreign, "Animals with Foreign Champion in CAN"},
        {"foreign any", anyForeign, "Animals with Foreign Champion in any foreign country"},
        {"dual body", Text(SearchDualBody, "UKC"), "Animals with Dual Reg. Body UKC"},
        {"dual body known", Text(SearchDualBody, "", true), "Animals with Dual Reg. Body known"},
        {"dual reg", Text(SearchDualReg, "", true), "Animals with Dual Reg. starting with any information"},
        {"born, both empty", BornValues(kNoDate, kNoDate), "Animals with known Birth Dates"},
        {"born, first only", BornValues(DialogDay(5, 6, 2001), kNoDate), "Animals Born on 06/05/2001"},
        {"born, second only", BornValues(kNoDate, DialogDay(5, 6, 2001)), "Animals Born before 06/05/2001"},
        {"born, both", BornValues(DialogDay(1, 2, 2000), DialogDay(5, 6, 2001)),
         "Animals Born between 02/01/2000 and 06/05/2001"},
        {"published, both empty", PublishedValues(SearchPublication, 0, 0), "Animals Published before 03/2024"},
        {"published, first only", PublishedValues(SearchPublication, kMay1990, 0), "Animals Published in 05/1990"},
        {"published, second only", PublishedValues(SearchPublication, 0, kJune1995),
         "Animals Published before 06/1995"},
        {"published, both", PublishedValues(SearchPublication, kMay1990, kJune1995),
         "Animals Published between 05/1990 and 06/1995"},
        {"titles in", PublishedValues(SearchTitleDate, kJune1995, kMay1990), "Animals Awarded Tities in 06/1995"},
        {"titles before", PublishedValues(SearchTitleDate, 0, 0), "Animals Awarded Titles before 03/2024"},
        {"titles between", PublishedValues(SearchTitleDate, kMay1990, kJune1995),
         "Animals Awarded Titles between 05/1990 and 06/1995"},
        {"missing parents", MissingValues(MissingParent), "Animals with missing Parent Data"},
        {"missing sex", MissingValues(MissingSex), "Animals with missing Sex Data"},
        {"missing registration", MissingValues(MissingRegistration), "Animals with missing Registration Data"},
        {"missing birth", MissingValues(MissingBirthDate), "Animals with missing Birth Date"},
        {"missing death", MissingValues(MissingDeathDate), "Animals with missing Date of Death"},
        {"missing cause", MissingValues(MissingDeathCause), "Animals with missing Cause of Death"},
        {"missing origin", MissingValues(MissingOriginCountry), "Animals with missing Import Data"},
        {"missing origin reg", MissingValues(MissingOriginReg), "Animals with missing Import Data"},
        {"missing breeder", MissingValues(MissingBreeder), "Animals with missing Breeder Data"},
        {"missing owner", MissingValues(MissingOwner), "Animals with missing Owner Data"},
        {"missing dual body", MissingValues(MissingDualBody), "Animals with missing Dual Reg. Body"},
        {"missing dual reg", MissingValues(MissingDualReg), "Animals with missing Dual Reg. Data"},
    };
    for (const CriteriaCase& c : cases) {
        // Each row also checks that the kind reaches the criterion unchanged, since the predicate
        // chooses its test by SearchType.
        const SearchSetting setting = SetSearchCriteria(c.values, kToday);
        EXPECT_EQ(setting.title, c.title) << c.name;
        EXPECT_EQ(setting.criterion.SearchType, c.values.kind) << c.name;
    }
}

TEST_F(SearchCriteria, BirthBoundsFillTheFieldsLeftEmpty)
{
    // With both fields empty the range covers the whole calendar, which is how the search comes to
    // mean any known birth date. The setting returns the filled-in bounds in born1 and born2 as
    // well as in the criterion.
    const SearchSetting known = SetSearchCriteria(BornValues(kNoDate, kNoDate), kToday);
    EXPECT_EQ(known.criterion.SearchBornFrom, kFirstBirthField);
    EXPECT_EQ(known.criterion.SearchBornTo, kLastBirthField);
    EXPECT_EQ(known.born1, kFirstBirthField);
    EXPECT_EQ(known.born2, kLastBirthField);
    EXPECT_EQ(kLastBirthField, DialogDay(31, 12, 3999));
    // A first date alone means that one day: the empty upper bound takes the value of the lower
    // one, matching the title "Born on".
    const SearchSetting on = SetSearchCriteria(BornValues(DialogDay(5, 6, 2001), kNoDate), kToday);
    EXPECT_EQ(on.criterion.SearchBornFrom, DialogDay(5, 6, 2001));
    EXPECT_EQ(on.criterion.SearchBornTo, DialogDay(5, 6, 2001));
    EXPECT_EQ(on.born2, DialogDay(5, 6, 2001));
}

// Without a lower date a publication search starts at 1, so that animals
// never published (0) are not found.
TEST_F(SearchCriteria, PublicationBoundsStartAtTheFirstDate)
{
    // Publication and title dates follow the same rules for empty fields, so both kinds run
    // through the same checks.
    for (const int32_t kind : {SearchPublication, SearchTitleDate}) {
        // With both fields empty the upper bound is the month of kToday: (2024 - 1880) * 100 + 3 =
        // 14403.
        const SearchSetting empty = SetSearchCriteria(PublishedValues(kind, 0, 0), kToday);
        EXPECT_EQ(empty.criterion.SearchPubFrom, kPubDateHeld);
        EXPECT_EQ(empty.criterion.SearchPubTo, 14403);
        const SearchSetting upper = SetSearchCriteria(PublishedValues(kind, 0, kJune1995), kToday);
        EXPECT_EQ(upper.criterion.SearchPubFrom, kPubDateHeld) << kind;
        EXPECT_EQ(upper.criterion.SearchPubTo, kJune1995);
        // A first month alone searches that month only, so both bounds are 11506.
        const SearchSetting lower = SetSearchCriteria(PublishedValues(kind, kJune1995, 0), kToday);
        EXPECT_EQ(lower.criterion.SearchPubFrom, kJune1995);
        EXPECT_EQ(lower.criterion.SearchPubTo, kJune1995);
    }
    // The title ticked in the dialog must arrive at the same index in the criterion.
    EXPECT_TRUE(SetSearchCriteria(PublishedValues(SearchTitleDate, 0, 0), kToday).criterion.SearchTitles[2]);
    // Both dates are filled in here, yet with noStudBook set the title stays empty and the lower
    // bound stays 0: the publication dates are not taken over.
    SearchDialogValues noStudBook = PublishedValues(SearchPublication, kMay1990, kJune1995);
    noStudBook.noStudBook = true;
    const SearchSetting hidden = SetSearchCriteria(noStudBook, kToday);
    EXPECT_EQ(hidden.title, "");
    EXPECT_EQ(hidden.criterion.SearchPubFrom, 0);
}

TEST_F(SearchCriteria, CaseSensitiveOnlyWhenTheBoxIsShownAndTicked)
{
    // The second row is the one that matters most: a tick in a box that is not shown must not
    // count. The text column is what the criterion should hold. Without case sensitivity the text
    // is turned to capitals, "von Berg" to "VON BERG"; with it the text stays as typed.
    const struct {
        bool shown, ticked, sensitive;
        const char* text;
    } cases[] = {
        {false, false, false, "VON BERG"},
        {false, true, false, "VON BERG"},
        {true, false, false, "VON BERG"},
        {true, true, true, "von Berg"},
    };
    for (const auto& c : cases) {
        SearchDialogValues values = Text(SearchComments, "von Berg");
        values.caseSensitiveShown = c.shown;
        values.caseSensitive = c.ticked;
        const SearchCriterion criterion = SetSearchCriteria(values, kToday).criterion;
        EXPECT_EQ(criterion.SearchCaseSensitive, c.sensitive);
        EXPECT_EQ(criterion.SearchText, c.text);
    }
}
