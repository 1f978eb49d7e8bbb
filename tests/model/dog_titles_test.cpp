/*
 * Checks titles in both directions: a dog's held titles are turned into text around its name, and
 * a titled name is split back into name and titles. The settings of the data set steer both, so
 * each fixture replaces them in SetUp after the data set is open, and title numbers in the tests
 * are positions in the list given there. The stripping functions take no data set; they work on
 * the current one and on the global IgnoreTitleList, which has to be freed after each test.
 */
#include "tests/model/dog_fixture.h"

#include "model/ignore_title_list.h"
#include "model/title_stripping.h"

using namespace breed_test;

namespace {

struct TitleDef {
    const char* abbr;
    TitlePlace place;
};

// The settings afresh with titles numbered from 1 in the order given;
// phantom titles as (abbr, place word).
void ResetTitles(Breed_File& file, std::initializer_list<TitleDef> titles,
                 std::initializer_list<std::pair<const char*, const char*>> phantoms = {},
                 std::initializer_list<const char*> rules = {})
{
    // Assigns the settings part of the file object alone, so the data set stays open with its
    // records while titles, phantoms and rules of an earlier call are gone.
    static_cast<BreedSettings&>(file) = BreedSettings();
    int number = 1;
    for (const TitleDef& title : titles) {
        file.SetUserTitleAbbr(number, title.abbr);
        file.SetUserTitlePlace(number++, title.place);
    }
    for (const auto& [abbr, place] : phantoms) {
        // Abbreviation, title and place are kept in three separate lists, so each phantom has to
        // add one entry to each, in the same order.
        file.AddPhantomTitle(std::string("Phantom ") + abbr);
        file.AddPhantomAbbr(abbr);
        file.AddPhantomPlace(place);
    }
    for (const char* rule : rules)
        file.AddTitleDisplayRule(rule);
}

} // namespace

class DogTitlesTest : public DogTest {
protected:
    // Titles 1 CH, 2 GCH, 3 CD, 4 CDX after the name, 5 MACH before it,
    // 6 OFA under it, 7 HID never shown.
    void SetUp() override
    {
        DogTest::SetUp();
        ResetTitles(*file, {{"CH", PlaceAfter},
                            {"GCH", PlaceAfter},
                            {"CD", PlaceAfter},
                            {"CDX", PlaceAfter},
                            {"MACH", PlaceBefore},
                            {"OFA", PlaceUnder},
                            {"HID", PlaceNever}});
    }

    // The dog is not stored; the title texts are made from the object. Countries fill the places
    // from 1 up, and a blank one uses up its place.
    TDog Holding(std::initializer_list<int> titles, std::initializer_list<const char*> countries = {})
    {
        TDog dog(*file);
        dog.SetName("  Rex  ");
        for (int title : titles)
            dog.SetTitleDate(title, PubDate{11003});
        int which = 1;
        for (const char* country : countries)
            dog.SetCountry(which++, country);
        return dog;
    }
};

TEST_F(DogTitlesTest, TitlesAreShownAtTheirPlaces)
{
    TDog none = Holding({});
    EXPECT_EQ(none.GetNameAndTitle(), "Rex");

    TDog dog = Holding({1, 3, 5, 6, 7});
    dog.SetTitleDate(3, kPubDateHeld); // held without a date still counts
    EXPECT_EQ(dog.GetNameAndTitle(), "MACH Rex CH CD");
    EXPECT_EQ(dog.GetSubTitles(), "OFA");
    // A title that is never shown is missing from the name and the subtitles but can still be
    // asked for by its place.
    EXPECT_EQ(dog.GetTitleString(PlaceNever), "HID");
    EXPECT_EQ(dog.GetBeforeTitles(), "MACH");
    EXPECT_THROW(dog.GetTitleString(4), ModelError);
}

TEST_F(DogTitlesTest, ForeignChampionshipsShowTheirCountries)
{
    file->SetForeignTitle(1);
    file->SetForeignMax(4);
    file->SetForeignDisplay("For.");
    file->SetThisCountry("USA");
    struct Case {
        const char* name;
        std::initializer_list<int> titles;
        std::initializer_list<const char*> countries;
        // The data set's own country leads only when the dog holds CH; the foreign countries
        // follow, and CH stands after them even when not held. Five countries exceed the maximum
        // of 4 and shrink to "For.", four are written out. Quotes are dropped, blank entries
        // skipped and inner blanks reduced to one, so C"A, blank and "M  X" give "CA/M X CH".
        const char* after;
    } cases[] = {
        {"holds CH", {1}, {"CAN", "MEX"}, "USA/CAN/MEX CH"},
        {"does not hold CH", {}, {"CAN", "MEX"}, "CAN/MEX CH"},
        {"holds CH and GCH", {1, 2}, {"CAN", "MEX"}, "USA/CAN/MEX CH GCH"},
        {"five countries, CH", {1}, {"CAN", "MEX", "BER", "COL", "PER"}, "USA/For. CH"},
        {"five countries", {}, {"CAN", "MEX", "BER", "COL", "PER"}, "For. CH"},
        {"four countries", {}, {"CAN", "MEX", "BER", "COL"}, "CAN/MEX/BER/COL CH"},
        {"no countries", {1}, {}, "CH"},
        {"quotes and blanks", {}, {"C\"A", "  ", "M  X"}, "CA/M X CH"},
    };
    for (const Case& c : cases) {
        TDog dog = Holding(c.titles, c.countries);
        EXPECT_EQ(dog.GetAfterTitles(), c.after) << c.name;
    }
    // The foreign text goes to the place of the foreign title.
    file->SetForeignTitle(5);
    TDog dog = Holding({5}, {"CAN"});
    EXPECT_EQ(dog.GetNameAndTitle(), "USA/CAN MACH Rex");
}

TEST_F(DogTitlesTest, RulesHideLowerTitlesOrCombineThemIntoAPhantom)
{
    struct Case {
        const char* name;
        std::initializer_list<const char*> rules;
        std::initializer_list<int> titles;
        // Titles left of the arrow are removed when all are held; the result is added only if it
        // is a phantom, so CH -->> GCH leaves just "Rex". The rules run repeatedly: DUAL needs PH,
        // which only the second rule makes, so it appears in a later pass. Rules that feed each
        // other have to end too, and the ring has to stop at LOOP.
        const char* nameAndTitle;
    } cases[] = {
        {"a higher title hides the lower", {"CH,GCH -->> GCH"}, {1, 2}, "Rex GCH"},
        {"a rule needs all its conditions", {"CH,GCH -->> GCH"}, {1, 3}, "Rex CH CD"},
        {"a plain result only removes", {"CH -->> GCH"}, {1}, "Rex"},
        {"a phantom replaces its conditions", {"CD,CDX -->> PH"}, {3, 4, 1}, "PH Rex CH"},
        {"conditions ignore letter case", {"cd,cdx -->> PH"}, {3, 4}, "PH Rex"},
        {"a rule without conditions changes nothing", {"PH"}, {3, 4}, "Rex CD CDX"},
        {"rules feed later passes", {"PH,CH -->> DUAL", "CD,CDX -->> PH"}, {1, 3, 4}, "Rex DUAL"},
        {"a rule that feeds itself ends", {"CH -->> LOOP", "LOOP -->> LOOP"}, {1}, "Rex LOOP"},
        {"a ring of rules ends", {"CH -->> LOOP", "LOOP -->> RING", "RING -->> LOOP"}, {1}, "Rex LOOP"},
    };
    for (const Case& c : cases) {
        ResetTitles(*file, {{"CH", PlaceAfter}, {"GCH", PlaceAfter}, {"CD", PlaceAfter}, {"CDX", PlaceAfter}},
                    {{"PH", "Before"}, {"DUAL", "After"}, {"LOOP", "After"}, {"RING", "After"}}, c.rules);
        TDog dog = Holding(c.titles);
        EXPECT_EQ(dog.GetNameAndTitle(), c.nameAndTitle) << c.name;
    }
    // The same rule, its phantom moved to another place.
    ResetTitles(*file, {{"CD", PlaceAfter}, {"CDX", PlaceAfter}}, {{"PH", "Before"}}, {"CD,CDX -->> PH"});
    EXPECT_EQ(Holding({1, 2}).GetNameAndTitle(), "PH Rex");
    // The place changes after a text was already made, so it has to be looked up anew for the next
    // one.
    file->SetPhantomPlaceText("After");
    EXPECT_EQ(Holding({1, 2}).GetNameAndTitle(), "Rex PH");
}

class TitleStrippingTest : public DogTest {
protected:
    // CH and GCH before the name; CD, CDX and FCH (the foreign title) after
    // it; the phantom DC after it.
    void SetUp() override
    {
        DogTest::SetUp();
        ResetTitles(
            *file,
            {{"CH", PlaceBefore}, {"GCH", PlaceBefore}, {"CD", PlaceAfter}, {"CDX", PlaceAfter}, {"FCH", PlaceAfter}},
            {{"DC", "After"}}, {"CH,CD -->> DC"});
        file->SetForeignTitle(5);
    }
    void TearDown() override
    {
        // The list is global and would otherwise reach the next test. Freeing it twice has to
        // work, as one test frees it itself.
        FreeIgnoreList();
        DogTest::TearDown();
    }
};

TEST_F(TitleStrippingTest, TitledNamesSplitIntoNameAndTitles)
{
    IgnoreTitleList = std::make_unique<std::vector<std::string>>(std::vector<std::string>{"jh"});
    struct Case {
        const char* titled;
        bool ignore;
        const char* titles;
        const char* plain;
        // Words are taken from both ends until one is no title, and the last word left is always
        // the name: "CD CDX" gives CD with title CDX. From the end they are listed outermost
        // first, so "Rex cd2 CDX" gives "CDX,CD", with the number and letter case ignored. The
        // phantom DC is stripped but not listed. JH blocks the way to CD unless the ignore list is
        // used.
        const char* foreign;
    } cases[] = {
        {"Rex CD", false, "CD", "Rex", ""},
        {"CD", false, "", "CD", ""},
        {"CD CDX", false, "CDX", "CD", ""},
        {"  CH  GCH Smith's Rex", false, "CH,GCH", "Smith's Rex", ""},
        {"CH Smith's GCH Rex", false, "CH", "Smith's GCH Rex", ""},
        {"Rex cd2 CDX", false, "CDX,CD", "Rex", ""},
        {"Rex CD DC", false, "CD", "Rex", ""},
        {"Rex CD JH", false, "", "Rex CD JH", ""},
        {"Rex CD JH", true, "CD", "Rex", ""},
        {"\"Big Boy\" CD", false, "CD", "Big Boy", ""},
        {"Rex CAN FCH", false, "FCH", "Rex CAN", "CAN"},
        {"Rex 12", false, "", "Rex 12", ""},
    };
    for (const Case& c : cases) {
        // The "x" shows that both texts are emptied when nothing is found.
        std::string titles = "x", plain, foreign = "x";
        StripTitles(c.titled, c.ignore, titles, plain, foreign);
        EXPECT_EQ(titles, c.titles) << c.titled;
        EXPECT_EQ(plain, c.plain) << c.titled;
        EXPECT_EQ(foreign, c.foreign) << c.titled;
    }
    std::string plain;
    StripTitlesPlain("Rex CD JH", plain);
    EXPECT_EQ(plain, "Rex CD JH") << "the plain variant uses no ignore list";
    std::string titles;
    // The name has 61 characters before its title and is cut to 50.
    StripTitlesKeepList("A" + std::string(60, 'b') + " CD", false, titles, plain);
    EXPECT_EQ(titles, "CD");
    EXPECT_EQ(plain, "A" + std::string(49, 'b'));
}

TEST_F(TitleStrippingTest, ANameOfTitlesAloneIsToldApart)
{
    IgnoreTitleList = std::make_unique<std::vector<std::string>>(std::vector<std::string>{"jh"});
    const struct {
        const char* titled;
        bool ignore;
        // StripTitles keeps "CD" as a name; this call tells such a text apart. Phantoms count as
        // titles, ignored words only when asked for, and a number alone or an empty text does not.
        bool titlesOnly;
    } cases[] = {
        {"CH", false, true},   {"ch GCH CD2", false, true}, {"DC", false, true}, {"JH", false, false},
        {"CD JH", true, true}, {"CH Rex", false, false},    {"", false, false},  {"12", false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsTitlesOnly(c.titled, c.ignore), c.titlesOnly) << c.titled;
}

// Stripping stops as soon as the remaining text is the name of a stored animal: "Rex CD CDX" loses
// CDX, then matches "Rex CD".
TEST_F(TitleStrippingTest, ATitleThatIsPartOfAStoredNameStays)
{
    Store("Rex CD");
    std::string titles, plain, foreign;
    StripTitles("Rex CD", false, titles, plain, foreign);
    EXPECT_EQ(plain, "Rex CD");
    EXPECT_EQ(titles, "");
    StripTitles("Rex CD CDX", false, titles, plain, foreign);
    EXPECT_EQ(plain, "Rex CD");
    EXPECT_EQ(titles, "CDX");
}

TEST_F(TitleStrippingTest, WithoutADataSetNothingIsStripped)
{
    CloseBreedFile(CurrentBreedFile);
    std::string titles = "x", plain = "kept", foreign = "x";
    StripTitles("Rex CD", false, titles, plain, foreign);
    EXPECT_EQ(titles, "");
    EXPECT_EQ(plain, "kept");
}

TEST_F(TitleStrippingTest, TheIgnoreListHoldsDefaultsTheDataSetLacks)
{
    defaults.Write("DefTitle_v4.sup", "[Title Definitions]\r\nCount=3\r\nAbbr 1=CH\r\nAbbr 2=JH\r\nAbbr 3=cd\r\n"
                                      "[Phantom Titles]\r\nCount=1\r\nAbbr 1=DC\r\n");
    CreateIgnoreList();
    ASSERT_TRUE(IgnoreTitleList);
    // CH is left out because the data set has it, while "cd" differs from its CD in case and is
    // listed. DC is listed although the data set has a phantom DC.
    EXPECT_EQ(*IgnoreTitleList, (std::vector<std::string>{"JH", "cd", "DC"})) << "compared exactly";
    FreeIgnoreList();
    EXPECT_FALSE(IgnoreTitleList);
}
