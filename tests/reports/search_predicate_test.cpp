// The search predicate over a small data set: each case names the animals
// that pass it.
#include "reports/search_predicate.h"
#include "tests/reports/animal_table_fixture.h"

#include <initializer_list>

using namespace reports_test;

namespace {

// The animals by letter.
const std::vector<std::pair<char, std::string>> kLetters = {
    {'A', "Von De Berg Anka"}, {'B', "De Berg Bruno"}, {'C', "Debra Of Kent"}, {'S', "Sire Dog"}, {'D', "Dam Bitch"},
};

// Notations 29 and 30.
std::vector<std::string> LastTwoNotes(const char* next, const char* last)
{
    // Twenty-eight empty notations push the two texts to places 29 and 30, the end of the list.
    // Split as "wor" and "ld twice", the word "world" is found only if the search joins the lines
    // without anything between them.
    std::vector<std::string> notes(28);
    notes.push_back(next);
    notes.push_back(last);
    return notes;
}

const std::vector<AnimalRow> kAnimals = {
    {.name = "Sire Dog", .sex = 'D'},
    {.name = "Dam Bitch", .sex = 'B'},
    {.name = "Von De Berg Anka",
     .sex = 'B',
     .sire = "Sire Dog",
     .akc = "DN123456",
     .born = "05/01/2000",
     .died = "02/02/2010",
     .causeOfDeath = "Old age",
     .titles = {{0, 12005}, {1, kPubDateHeld}},
     .clearances = {"", "Normal"},
     .notes = LastTwoNotes("Champion of the wor", "ld twice"),
     .breeders = {"", "", "Hans Muller"},
     .comments = {"", "Calm temper"},
     .description = "Black",
     .originCountry = "GER",
     .originReg = "VDH 1234",
     .dualBody = "UKC",
     .dualReg = "U-55",
     .foreignCountries = {"", "", "FR"},
     .microchip = "276098",
     .dnaIdent = "DNA-77",
     .photo = "VON DE BERG.JPG"},
    {.name = "De Berg Bruno",
     .sex = 'D',
     .sire = "Sire Dog",
     .dam = "Dam Bitch",
     .akc = "DN999",
     .titles = {{1, 12103}},
     .owners = {"Ann Smith"},
     .photo = "DE BERG.JPG"},
    {.name = "Debra Of Kent", .born = "07/04/1999", .titles = {{0, kPubDateHeld}}, .photo = "DEBRA.JPG"},
};

// The text goes into the criterion as given, without being turned to capitals as SetSearchCriteria
// does. That lets the cases check that the predicate itself ignores case: "de" and "muller" still
// find their animals.
SearchCriterion Kind(int32_t kind, std::string text = "", bool caseSensitive = false)
{
    SearchCriterion criterion;
    criterion.SearchType = kind;
    criterion.SearchText = std::move(text);
    criterion.SearchCaseSensitive = caseSensitive;
    return criterion;
}

// The item is not checked here, so the table can also pass 12, which finds nobody.
SearchCriterion Missing(int32_t item)
{
    SearchCriterion criterion = Kind(SearchMissing);
    criterion.SearchMissingType = item;
    return criterion;
}

// Passes the bounds on as they are, kNoDate included. Even with kNoDate as the lower bound,
// animals of unknown birth must not be found.
SearchCriterion Born(STDate from, STDate to)
{
    SearchCriterion criterion = Kind(SearchBirthDate);
    criterion.SearchBornFrom = from;
    criterion.SearchBornTo = to;
    return criterion;
}

// Title numbers index the ticks from 0, where title 0 holds the publication date. The ticks matter
// to SearchTitleDate; publication cases leave them out. A held date counts as 1, so Debra's
// publication is found from 1 but not from 2, and likewise Anka's title 1.
SearchCriterion Published(int32_t kind, PubDate from, PubDate to, std::initializer_list<int> titles = {})
{
    SearchCriterion criterion = Kind(kind);
    criterion.SearchPubFrom = from;
    criterion.SearchPubTo = to;
    for (const int title : titles)
        criterion.SearchTitles[static_cast<size_t>(title)] = true;
    return criterion;
}

// Clearances are numbered from 1, unlike titles: Anka's "Normal" is the second entry of her row,
// so ticking 2 finds her while ticking 1 and 3 finds nobody.
SearchCriterion Clearances(std::initializer_list<int> clearances)
{
    SearchCriterion criterion = Kind(SearchClearance);
    for (const int clearance : clearances)
        criterion.SearchClearances[static_cast<size_t>(clearance)] = true;
    return criterion;
}

STDate PredicateDay(int day, int month, int year)
{
    return EncodeDayNumber(day, month, year, 1910);
}

// The passing letters must be written in the order of kLetters, A B C S D, because the test builds
// its string in that order; "ABCDS" would never match.
struct PredicateCase {
    const char* what;
    SearchCriterion criterion;
    bool anyInformation;
    bool wholeWord;
    const char* passing; // letters of kLetters
};

} // namespace

class SearchPredicateTest : public AnimalTableTest {};

TEST_F(SearchPredicateTest, EveryKindAndMissingItem)
{
    // The rows must be stored before the loop, which reads each animal back from the file.
    StoreTable(kAnimals);
    // The text DE separates the ways of matching. Anywhere in a name it finds Anka, Bruno and
    // Debra; as a whole word it drops Debra. At the start of a photo name it finds "DE BERG.JPG"
    // and "DEBRA.JPG" but not "VON DE BERG.JPG", and as a whole word only the first. An empty text
    // finds nobody unless any information is asked for. One absent parent is enough to count as
    // missing, so Anka passes with her sire known. Unknown kinds and items find nobody and raise
    // no error.
    const PredicateCase cases[] = {
        {"every named animal", Kind(SearchEveryAnimal), false, false, "ABCSD"},
        {"name contains", Kind(SearchName, "DE"), false, false, "ABC"},
        {"name contains, given in lower case", Kind(SearchName, "de"), false, false, "ABC"},
        {"name contains, case-sensitive", Kind(SearchName, "de", true), false, false, ""},
        {"name contains, case-sensitive match", Kind(SearchName, "De", true), false, false, "ABC"},
        {"name contains a whole word", Kind(SearchName, "DE"), false, true, "AB"},
        {"name filled in", Kind(SearchName), true, false, "ABCSD"},
        {"empty text finds nothing", Kind(SearchName), false, false, ""},
        {"empty whole word finds nothing", Kind(SearchName), false, true, ""},
        {"comments", Kind(SearchComments, "CALM"), false, false, "A"},
        {"comments, whole word", Kind(SearchComments, "TEMPER"), false, true, "A"},
        {"description", Kind(SearchDescription, "LAC"), false, false, "A"},
        {"notes across lines 29 and 30", Kind(SearchNotes, "WORLD"), false, false, "A"},
        {"notes within line 30", Kind(SearchNotes, "TWICE"), false, true, "A"},
        {"breeder line 3", Kind(SearchBreeder, "muller"), false, false, "A"},
        {"owner", Kind(SearchOwner, "SMITH"), false, false, "B"},
        {"registration starts with", Kind(SearchRegistration, "DN1"), false, false, "A"},
        {"registration only contains", Kind(SearchRegistration, "123"), false, false, ""},
        {"registered", Kind(SearchRegistration), true, false, "AB"},
        {"country of origin", Kind(SearchOriginCountry, "GE"), false, false, "A"},
        {"origin registration", Kind(SearchOriginReg, "VDH"), false, false, "A"},
        {"photo starts with", Kind(SearchPhotoName, "DE"), false, false, "BC"},
        {"photo starts with a whole word", Kind(SearchPhotoName, "DE"), false, true, "B"},
        {"microchip", Kind(SearchMicroChip, "276"), false, false, "A"},
        {"DNA identifier", Kind(SearchDNAIdent, "dna"), false, false, "A"},
        {"clearance 2", Clearances({2}), false, false, "A"},
        {"clearance 1", Clearances({1, 3}), false, false, ""},
        {"born in 2000", Born(PredicateDay(1, 1, 2000), PredicateDay(31, 12, 2000)), false, false, "A"},
        {"unknown birth passes no bounds", Born(kNoDate, PredicateDay(31, 12, 3999)), false, false, "AC"},
        {"published in 2000", Published(SearchPublication, 12001, 12012), false, false, "A"},
        {"published from 1", Published(SearchPublication, kPubDateHeld, 32000), false, false, "AC"},
        {"published from 2", Published(SearchPublication, 2, 32000), false, false, "A"},
        {"title 1 from 1", Published(SearchTitleDate, kPubDateHeld, 32000, {1}), false, false, "AB"},
        {"title 1 from 2", Published(SearchTitleDate, 2, 32000, {1}), false, false, "B"},
        {"title 2", Published(SearchTitleDate, kPubDateHeld, 32000, {2}), false, false, ""},
        {"foreign country", Kind(SearchForeignCountry, "F"), false, false, "A"},
        {"dual body", Kind(SearchDualBody, "UK"), false, false, "A"},
        {"dual registration", Kind(SearchDualReg, "U-5"), false, false, "A"},
        {"missing a parent", Missing(MissingParent), false, false, "ACSD"},
        {"missing sex", Missing(MissingSex), false, false, "C"},
        {"missing registration", Missing(MissingRegistration), false, false, "CSD"},
        {"missing birth date", Missing(MissingBirthDate), false, false, "BSD"},
        {"missing death date", Missing(MissingDeathDate), false, false, "BCSD"},
        {"missing cause of death", Missing(MissingDeathCause), false, false, "BCSD"},
        {"missing origin country", Missing(MissingOriginCountry), false, false, "BCSD"},
        {"missing origin registration", Missing(MissingOriginReg), false, false, "BCSD"},
        {"missing breeder", Missing(MissingBreeder), false, false, "BCSD"},
        {"missing owner", Missing(MissingOwner), false, false, "ACSD"},
        {"missing dual body", Missing(MissingDualBody), false, false, "BCSD"},
        {"missing dual registration", Missing(MissingDualReg), false, false, "BCSD"},
        {"missing item 12", Missing(12), false, false, ""},
        {"kind 21", Kind(21, "DE"), false, false, ""},
        {"kind -1", Kind(-1, "DE"), false, false, ""},
    };
    // An animal that was never recalled has no name, and no kind of search may include it.
    TDog unnamed(*file);
    for (const PredicateCase& c : cases) {
        std::string passing;
        for (const auto& [letter, animalName] : kLetters) {
            const TDog animal = Recalled(animalName);
            if (CheckAnimalForInclusion(c.criterion, animal, c.anyInformation, c.wholeWord))
                passing += letter;
        }
        EXPECT_EQ(passing, c.passing) << c.what;
        // Any information is set to true here, the most generous setting, so a kind that skips the
        // name check would show up. The missing items matter most, since an empty animal lacks
        // everything they ask about.
        EXPECT_FALSE(CheckAnimalForInclusion(c.criterion, unnamed, true, false)) << c.what << ": no name";
    }
}

// The result is a position counted from 1, with 0 for no match, so it can serve both as a yes or
// no and as a test for the start of a field.
TEST(MatchSearchText, PositionOfTheTextOrOfTheWholeWord)
{
    const SearchCriterion de = Kind(SearchName, "DE");
    EXPECT_EQ(MatchSearchText(de, "VON DE BERG", false, false), 5);
    // In " VON DE BERG" the blank before DE is character 5. The added blank shifts everything by
    // one, so this is also where the D stands in the plain field, and both ways of searching
    // return the same position.
    EXPECT_EQ(MatchSearchText(de, "VON DE BERG", false, true), 5) << "the blank before the word, in \" \" + field";
    EXPECT_EQ(MatchSearchText(de, "DE BERG", false, true), 1);
    EXPECT_EQ(MatchSearchText(de, "DEBRA", false, true), 0);
    // The end of the field closes a word just as a blank does, so DE is found as the last word,
    // with its D at position 6.
    EXPECT_EQ(MatchSearchText(de, "BERG DE", false, true), 6);
    // When any information is asked for, the text is ignored: an empty field gives 0 and a filled
    // one gives 1, even though "X" does not contain DE.
    EXPECT_EQ(MatchSearchText(de, "", true, false), 0);
    EXPECT_EQ(MatchSearchText(de, "X", true, true), 1);
    EXPECT_EQ(MatchSearchText(Kind(SearchName, "\xc4R", true), "B\xc4R", false, false), 2);
    // The r is turned into R, but byte E4 is not turned into C4, so the accented letter must be
    // typed in the same case as in the field even when case is ignored.
    EXPECT_EQ(MatchSearchText(Kind(SearchName, "\xe4r"), "B\xc4R", false, false), 0) << "only a to z change case";
}
