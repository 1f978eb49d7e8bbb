/*
 * Checks how a kennel-club defaults file becomes a list of title groups and then the titles of a
 * breed. Each test describes a file, has it written and read back, and looks at the groups, the
 * totals or the settings filled by Apply. The flags passed to Total and Apply stand for the groups
 * in file order. Missing and damaged files take the same path, so their limits are tested on the
 * real reader.
 */
#include "app/breed_setup/initial_title_setup.h"
#include "tests/app/breed_setup/title_defaults_file.h"
#include "tests/model/breed_setup_fixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

class InitialTitles : public testing::Test {
protected:
    // Goes through a file on disk, so the reader is tested along with the setup. Each call
    // overwrites the file of the one before, which lets a test build several setups in turn.
    InitialTitleSetup SetupFrom(const DefaultsFile& file)
    {
        file.WriteTo(dir_.filePath("DefTitle_v4.sup"));
        return InitialTitleSetup(ReadTitleDefaults(dir_.filePath("DefTitle_v4.sup").toStdString()));
    }

    // Conformation CH, GCH and Obedience CD, CDX, interleaved in file order.
    static DefaultsFile TwoGroups()
    {
        DefaultsFile file;
        file.groups = {"Conformation", "Obedience", "Tracking"};
        // The places show how loosely the text is read: "Bxyz" counts as Before, the empty text
        // and "q" as Never, and "Under" as itself.
        file.titles = {{"Conformation", "CH", "Bxyz"},
                       {"Obedience", "CD", ""},
                       {"Conformation", "GCH", "q"},
                       {"Obedience", "CDX", "Under"}};
        return file;
    }

    // Each test gets a new fixture object and so an empty folder; the test of a missing file
    // relies on that.
    QTemporaryDir dir_;
};

TEST_F(InitialTitles, GroupRowsListTheirAbbreviationsAndTheTotalMustFitTheTitleTable)
{
    const InitialTitleSetup two = SetupFrom(TwoGroups());
    ASSERT_EQ(two.Groups().size(), 3u);
    EXPECT_EQ(two.Groups()[0].text, "Conformation  |  CH, GCH, ");
    EXPECT_EQ(two.Groups()[2].text, "Tracking  |  ");
    // Two titles of Conformation and none of Tracking, which is listed although it has no titles.
    EXPECT_EQ(two.Total({true, false, true}), 2);

    DefaultsFile big;
    big.groups = {"A", "B", "C"};
    // The title table takes 63 titles: 60 + 3 = 63 just fits, and the single title of C makes 64,
    // one too many.
    AddGroupTitles(big, "A", "A", 60);
    AddGroupTitles(big, "B", "B", 3);
    AddGroupTitles(big, "C", "C", 1);
    const InitialTitleSetup setup = SetupFrom(big);
    struct Case {
        std::vector<bool> ticked;
        int total;
        bool fits;
    };
    for (const Case& c : {Case{{true, true, false}, 63, true}, Case{{true, true, true}, 64, false}}) {
        EXPECT_EQ(setup.Total(c.ticked), c.total);
        EXPECT_EQ(InitialTitleSetup::TotalFits(c.total), c.fits);
    }
}

TEST_F(InitialTitles, TickedGroupsGiveTitlesInFileOrderWithTheirPlaces)
{
    BreedSettings settings;
    SetupFrom(TwoGroups()).Apply({true, true, false}, settings);
    // Titles are numbered in file order and not group by group, so GCH is title 3 although it is
    // the second of Conformation.
    EXPECT_EQ(Abbreviations(settings), std::vector<std::string>({"CH", "CD", "GCH", "CDX"}));
    EXPECT_EQ(settings.GetTitleName(3), "Title GCH");
    struct Case {
        int title;
        int place;
    };
    // Titles 1 to 4 carry the places from the file; 5 and 63 lie beyond the last title taken and
    // must be Never.
    for (const Case& c : {Case{1, PlaceBefore}, Case{2, PlaceNever}, Case{3, PlaceNever}, Case{4, PlaceUnder},
                          Case{5, PlaceNever}, Case{63, PlaceNever}}) {
        EXPECT_EQ(settings.GetTitlePlace(c.title), c.place) << "title " << c.title;
    }
    EXPECT_EQ(settings.GetTitleName(5), "Undefined");
    EXPECT_EQ(settings.GetForeignTitle(), 1);
}

TEST_F(InitialTitles, TheLastCHOfTheTickedGroupsBecomesTheForeignLink)
{
    DefaultsFile file = TwoGroups();
    // These become titles 5 and 6 of the file. Title 5 replaces title 1 as the link because it
    // comes later in a ticked group; title 6 does not count, as Tracking is not ticked.
    file.titles.push_back({"Obedience", "CH"});
    file.titles.push_back({"Tracking", "CH"});
    BreedSettings settings;
    SetupFrom(file).Apply({true, true, false}, settings);
    EXPECT_EQ(settings.GetForeignTitle(), 5);
}

TEST_F(InitialTitles, NoGroupTickedStillTakesTheRestOfTheDefaults)
{
    BreedSettings settings;
    SetupFrom(TwoGroups()).Apply({false, false, false}, settings);
    EXPECT_TRUE(Abbreviations(settings).empty());
    EXPECT_EQ(settings.GetTitleName(1), "Undefined");
    EXPECT_EQ(settings.GetTitlePlace(1), PlaceNever);
    // Quotes and a comma within the name are kept as they stand in the file; the name is not split
    // into a list.
    EXPECT_EQ(settings.GetPhantomTitle(0), "\"Dual\" Champion, Field");
    EXPECT_EQ(settings.GetPhantomAbbrText(), "DC");
    EXPECT_EQ(settings.GetPhantomPlaceText(), "Before");
    EXPECT_EQ(settings.GetTitleDisplayRule(0), "CH,CD -->> DC");
    EXPECT_EQ(settings.GetMedHeading(2), "Eyes");
    EXPECT_EQ(settings.GetThisCountry(), "USA");
    EXPECT_EQ(settings.GetThisKennelClub(), "AKC");
}

TEST_F(InitialTitles, AMissingFileGivesNoGroupsAndUndefinedTitles)
{
    const InitialTitleSetup setup(ReadTitleDefaults(dir_.filePath("DefTitle_v4.sup").toStdString()));
    EXPECT_TRUE(setup.Groups().empty());
    BreedSettings settings;
    // A title set beforehand, to show that Apply clears the table even when the defaults offer
    // nothing to put in its place.
    settings.SetUserTitleAbbr(1, "CH");
    setup.Apply({}, settings);
    EXPECT_TRUE(Abbreviations(settings).empty());
    EXPECT_EQ(settings.GetTitleDisplayRulesCount(), 0);
    EXPECT_EQ(settings.GetPhantomTitleCount(), 0);
}

TEST_F(InitialTitles, ADamagedFileCannotOverrunTheTitlesOrHeadings)
{
    DefaultsFile file = DamagedDefaults();
    file.groups.push_back("Field");
    AddGroupTitles(file, "Field", "F", 40);
    const InitialTitleSetup setup = SetupFrom(file);

    ASSERT_EQ(setup.Groups().size(), 3u);
    EXPECT_EQ(setup.Groups()[0].titleCount, 40);
    EXPECT_EQ(setup.Groups()[1].titleCount, 0); // the titles belong to the first group of the name
    EXPECT_EQ(setup.Groups()[1].text, "Conformation  |  ");
    // Ticking only the repeated group brings no titles, as all 40 were counted for the first one.
    EXPECT_EQ(setup.Total({false, true, false}), 0);

    BreedSettings settings;
    // The ticked groups offer 40 + 40 = 80 titles. The first 63 are taken: C1 to C40, then F1 to
    // F23. The title of the group "Nowhere" is passed over, and the count of 500 in the file does
    // no harm.
    ASSERT_NO_THROW(setup.Apply({true, true, true}, settings));
    const std::vector<std::string> abbrs = Abbreviations(settings);
    ASSERT_EQ(abbrs.size(), 63u);
    EXPECT_EQ(abbrs.front(), "C1");
    EXPECT_EQ(abbrs.back(), "F23");
    EXPECT_EQ(settings.GetMedHeading(6), "Heading 6");
}

} // namespace
