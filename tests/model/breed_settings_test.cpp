/*
 * Exercises BreedSettings through its setters and getters: texts are trimmed and cut on the way
 * in, a bad index raises an error naming the accessor, and lists go in and out as comma text. The
 * tidy tests set up rules and phantoms, run TidyPhantomsAndRules and read both back. The last test
 * changes titles by setter, by writing, by reading and by copying, and asks TitleWithAbbr after
 * each, as its answer must follow.
 */
#include "model/breed_settings.h"

#include "model/model_error.h"
#include "tests/model/error_text.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

std::string Module(const char* routine)
{
    return std::string("Module: Animal_And_Breed_Objects\n") + routine;
}

// Titles CH (1), GCH (2), FC (3); phantom titles DC and SUPER.
BreedSettings TitledBreed()
{
    // Titles 4 to 63 stay as constructed, with empty abbreviations. No place is set here, and the
    // tests rely on a fresh title counting as PlaceAfter.
    BreedSettings s;
    const char* abbrs[] = {"CH", "GCH", "FC"};
    for (int i = 1; i <= 3; ++i) {
        s.SetUserTitleAbbr(i, abbrs[i - 1]);
        s.SetUserTitleName(i, std::string("Title ") + abbrs[i - 1]);
    }
    // The three phantom lists belong together by position: entry 0 is Dual Champion, DC, Before.
    // The name is quoted because a blank outside quotes would split it.
    s.SetPhantomTitleText("\"Dual Champion\",Super");
    s.SetPhantomAbbrText("DC,SUPER");
    s.SetPhantomPlaceText("Before,Before");
    return s;
}

} // namespace

TEST(BreedSettings, TextSettersTrimAndCut)
{
    BreedSettings s;
    // Trimming comes before cutting: 2 blanks, 120 letters and 1 blank become 120 letters, then
    // 100. Cutting first would leave only 98.
    s.SetBreedFullName("  " + std::string(120, 'B') + " ");
    EXPECT_EQ(s.GetBreedFullName(), std::string(100, 'B'));
    s.SetThisCountry(" Ruritania ");
    EXPECT_EQ(s.GetThisCountry(), "Rurita");
    s.SetThisCountry("Rurit ania");
    EXPECT_EQ(s.GetThisCountry(), "Rurit") << "the cut end is trimmed too";
    s.SetThisKennelClub("\tAKC  ");
    EXPECT_EQ(s.GetThisKennelClub(), "AKC");
    EXPECT_FALSE(s.IsAKCChanged());
    s.SetThisKennelClub("akc");
    EXPECT_TRUE(s.IsAKCChanged());
    s.SetUserTitleName(63, std::string(90, 'n'));
    EXPECT_EQ(s.GetTitleName(63), std::string(80, 'n'));
    s.SetUserTitleAbbr(1, " GCHB-Long ");
    EXPECT_EQ(s.GetTitleAbbr(1), "GCHB-Lon");
    s.SetMedHeading(6, "  Hips and elbows, both sides ");
    EXPECT_EQ(s.GetMedHeading(6), "Hips and elbows, bot");
    s.SetForeignDisplay("  For. ");
    EXPECT_EQ(s.GetForeignDisplay(), "For.");
    s.SetPhotoPath(" /photos/ ");
    EXPECT_EQ(s.GetPhotoPath(), "/photos/");
    s.AddTitleDisplayRule("  CH -->> GCH  ");
    EXPECT_EQ(s.GetTitleDisplayRule(0), "CH -->> GCH");
    s.AddPhantomPlace(" Before ");
    EXPECT_EQ(s.GetPhantomPlace(0), " Before ") << "added untrimmed";
}

TEST(BreedSettings, IndexesOutsideTheirRangeRaiseTheAccessorsError)
{
    BreedSettings s;
    // One rule is stored, so rule index 0 is valid and 1 lies just beyond the end; the phantom and
    // description lists are empty, so even 0 fails there. In the SetUserTitlePlace case title 1 is
    // valid and the place value 4 is refused.
    s.AddTitleDisplayRule("CH -->> GCH");
    const struct {
        std::function<void()> call;
        const char* routine;
    } cases[] = {
        {[&] { s.SetUserTitleName(0, "x"); }, "procedure Breed_File.SetUserTitleName"},
        {[&] { s.GetTitleName(64); }, "function Breed_File.GetTitleName"},
        {[&] { s.SetUserTitleAbbr(64, "x"); }, "procedure Breed_File.SetUserTitleAbbr"},
        {[&] { s.GetTitleAbbr(-1); }, "function Breed_File.GetTitleAbbr"},
        {[&] { s.SetUserTitlePlace(1, 4); }, "procedure Breed_File.SetUserTitlePlace"},
        {[&] { s.GetTitlePlace(0); }, "function Breed_File.GetTitlePlace"},
        {[&] { s.SetMedHeading(7, "x"); }, "procedure Breed_File.SetMedHeading"},
        {[&] { s.GetMedHeading(0); }, "function Breed_File.GetMedHeading"},
        {[&] { s.SetForeignTitle(64); }, "procedure Breed_File.SetForeignTitle"},
        {[&] { s.GetDescription(0); }, "function Breed_File.GetDescription"},
        {[&] { s.GetPhantomTitle(0); }, "function Breed_File.GetPhantomTitle"},
        {[&] { s.GetPhantomAbbr(0); }, "function Breed_File.GetPhantomAbbr"},
        {[&] { s.GetPhantomPlace(0); }, "function Breed_File.GetPhantomPlace"},
        {[&] { s.GetTitleDisplayRule(1); }, "function Breed_File.GetTitleDisplayRule"},
        {[&] { s.SetTitleDisplayRule(-1, "x"); }, "procedure Breed_File.SetTitleDisplayRule"},
        {[&] { s.DeleteTitleDisplayRule(1); }, "procedure Breed_File.DeleteTitleDisplayRule"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf(c.call), Module(c.routine));
    EXPECT_EQ(s.GetTitleDisplayRulesCount(), 1);
}

// The three phantom lists may differ in length (a settings file written by
// hand): the look-up fails as the getters would, and only where it reaches.
TEST(BreedSettings, PhantomLookUpFailsOnlyWhereAShortListIsReached)
{
    BreedSettings s;
    s.SetPhantomTitleText("One,Two");
    s.SetPhantomAbbrText("ONE,TWO");
    s.SetPhantomPlaceText("Before");
    // Entry 0 answers this one, so the missing second place goes unnoticed. TWO stands at entry 1,
    // which has no place in a list of one, hence the error from GetPhantomPlace.
    EXPECT_TRUE(s.IsPhantomAbbr("one", "Before"));
    EXPECT_EQ(ErrorOf([&] { s.IsPhantomAbbr("TWO", "Before"); }), Module("function Breed_File.GetPhantomPlace"));
    s.SetPhantomPlaceText("Before,Before");
    s.SetPhantomAbbrText("ONE");
    // Now the abbreviation list is the short one. ONE with After comes back false without reading
    // its entry 1, while TWO is not settled at entry 0 and runs past the end.
    EXPECT_FALSE(s.IsPhantomAbbr("ONE", "After"));
    EXPECT_EQ(ErrorOf([&] { s.IsPhantomAbbr("TWO", "Before"); }), Module("function Breed_File.GetPhantomAbbr"));
}

TEST(BreedSettings, DescriptionsStaySortedWithoutDuplicatesIgnoringCase)
{
    BreedSettings s;
    // Smooth and WIRE repeat earlier entries in another case and are dropped, the first spelling
    // staying. " Wire" is not trimmed, so it counts as a fourth description, and its blank sorts
    // it first.
    for (const char* d : {"Wire", "smooth", "Rough coat", "Smooth", "WIRE", " Wire"})
        s.AddDescription(d);
    EXPECT_EQ(s.GetDescriptionCount(), 4);
    EXPECT_EQ(s.GetDescriptionText(), "\" Wire\",\"Rough coat\",smooth,Wire");
    s.SetDescriptionText("  Wire,wire,\"Long coat\",Apricot ");
    EXPECT_EQ(s.GetDescriptionText(), "Apricot,\"Long coat\",Wire");
    EXPECT_EQ(s.GetDescription(1), "Long coat");
}

TEST(BreedSettings, RuleListOperations)
{
    BreedSettings s;
    s.SetTitleDisplayRulesText("\"CH -->> GCH\",\"CH,FC -->> DC\"");
    ASSERT_EQ(s.GetTitleDisplayRulesCount(), 2);
    s.SetTitleDisplayRule(0, " FC -->> FC ");
    s.DeleteTitleDisplayRule(1);
    s.AddTitleDisplayRule("GCH -->> GCH");
    EXPECT_EQ(s.GetTitleDisplayRulesText(), "\"FC -->> FC\",\"GCH -->> GCH\"");
}

TEST(BreedSettings, TidyDropsRulesWithUnknownConditionsAndTheirPhantoms)
{
    BreedSettings s = TitledBreed();
    // XX is neither a title nor a phantom abbreviation, so the second rule goes. That leaves SUPER
    // without a rule producing it, so the phantoms have to be checked after the rules.
    s.SetTitleDisplayRulesText("\"ch,FC -->> DC\",\"CH,XX -->> SUPER\"");
    s.TidyPhantomsAndRules();
    EXPECT_EQ(s.GetTitleDisplayRulesText(), "\"ch,FC -->> DC\"") << "abbreviations match in any case";
    EXPECT_EQ(s.GetPhantomAbbrText(), "DC");
    EXPECT_EQ(s.GetPhantomTitleText(), "\"Dual Champion\"");
    EXPECT_EQ(s.GetPhantomPlaceText(), "Before");
}

TEST(BreedSettings, TidyDropsUnproducedAndDuplicatePhantomsAndDuplicateRules)
{
    BreedSettings s = TitledBreed();
    s.AddPhantomTitle("Dual Champion"); // same name, a later entry
    s.AddPhantomAbbr("DC2");
    s.AddPhantomPlace("Under");
    // The phantoms are now DC, SUPER and DC2. DC2 repeats the name of DC and is removed, yet the
    // rule producing DC2 stays, because the titles in its condition are known.
    s.SetTitleDisplayRulesText("\"CH,FC -->> DC\",\"CH,FC -->> DC2\",\"CH -->> GCH\",\"CH -->> GCH\"");
    s.TidyPhantomsAndRules();
    EXPECT_EQ(s.GetPhantomAbbrText(), "DC") << "SUPER is produced by no rule; the second Dual Champion goes";
    EXPECT_EQ(s.GetTitleDisplayRulesText(), "\"CH,FC -->> DC\",\"CH,FC -->> DC2\",\"CH -->> GCH\"");
}

TEST(BreedSettings, TidyPutsRulesUsingPhantomsLastInTheirOrder)
{
    BreedSettings s = TitledBreed();
    // A rule whose condition names DC or SUPER moves behind those whose conditions name only
    // titles, and both groups keep their order: the second and fourth rules come first, then the
    // first and third.
    s.SetTitleDisplayRulesText("\"DC,SUPER -->> CH\",\"CH,FC -->> DC\",\"DC -->> GCH\",\"GCH -->> SUPER\"");
    s.TidyPhantomsAndRules();
    const std::string tidy = "\"CH,FC -->> DC\",\"GCH -->> SUPER\",\"DC,SUPER -->> CH\",\"DC -->> GCH\"";
    EXPECT_EQ(s.GetTitleDisplayRulesText(), tidy);
    s.TidyPhantomsAndRules();
    EXPECT_EQ(s.GetTitleDisplayRulesText(), tidy) << "a second tidy changes nothing";
}

// The look-up by abbreviation is kept beside the titles: every way of
// changing an abbreviation or a place must reach it.
TEST(BreedSettings, TitleByAbbreviationFollowsEveryChange)
{
    BreedSettings s = TitledBreed();
    const int before = PlaceBefore;
    const int after = PlaceAfter;
    EXPECT_EQ(s.TitleWithAbbr("gch"), 2) << "letter case ignored";
    EXPECT_EQ(s.TitleWithAbbr("GCH", before), 0);
    EXPECT_EQ(s.TitleWithAbbr("GCH", after), 2);
    EXPECT_EQ(s.TitleWithAbbr("GC"), 0);
    EXPECT_EQ(s.TitleWithAbbr("GCHX"), 0);

    // Titles 1 and 5 now share CH, one before the name and one after it. A look-up with a place
    // tells them apart; one without takes the lower number.
    s.SetUserTitleAbbr(5, "ch");
    s.SetUserTitlePlace(1, PlaceBefore);
    EXPECT_EQ(s.TitleWithAbbr("CH"), 1) << "the first title with the abbreviation";
    EXPECT_EQ(s.TitleWithAbbr("CH", before), 1);
    EXPECT_EQ(s.TitleWithAbbr("CH", after), 5);
    // Renaming title 1 must remove its old abbreviation from the look-up as well as add the new
    // one, which leaves CH to title 5.
    s.SetUserTitleAbbr(1, "CHB");
    EXPECT_EQ(s.TitleWithAbbr("CH", before), 0);
    EXPECT_EQ(s.TitleWithAbbr("CHB", before), 1);
    EXPECT_EQ(s.TitleWithAbbr("CH"), 5);
    s.SetUserTitleAbbr(8, "GCHB-Long");
    EXPECT_EQ(s.TitleWithAbbr("GCHB-LON"), 8) << "as cut where it was set";
    EXPECT_EQ(s.TitleWithAbbr("GCHB-Long"), 0);

    // Writing the settings sets the place of a title without an
    // abbreviation to Never; reading them replaces every title.
    IniFile ini("/nonexistent/settings.cfg");
    EXPECT_EQ(s.TitleWithAbbr("", after), 4);
    s.WriteSettings(ini);
    EXPECT_EQ(s.TitleWithAbbr("", after), 0);
    EXPECT_EQ(s.TitleWithAbbr("", PlaceNever), 4);
    // Title 5 was written as ch. Overwriting its entries before the read shows that the look-up is
    // built from what was read: CH is gone, while title 1 still answers to CHB.
    ini.WriteString("Titles", "Abbreviation 5", "Int.Ch");
    ini.WriteString("Titles", "Place 5", "Before");
    BreedSettings read;
    read.ReadSettings(ini, "Breed");
    EXPECT_EQ(read.TitleWithAbbr("INT.CH", before), 5);
    EXPECT_EQ(read.TitleWithAbbr("CH"), 0);
    EXPECT_EQ(read.TitleWithAbbr("CHB", before), 1);

    const BreedSettings copy = read;
    EXPECT_EQ(copy.TitleWithAbbr("int.ch"), 5);
}
