// The data set's statistics on an empty data set and on a fixture holding
// one animal with each kind of information and one deleted identifier.
#include "model/common_routines.h"
#include "reports/data_set_statistics.h"
#include "tests/reports/animal_table_fixture.h"
#include "tests/reports/golden_text.h"

using namespace reports_test;

namespace {

// Cancels once the pass reaches a percent.
class CancelAt : public PercentProgress {
public:
    // Takes the first percent at which the pass is told to stop.
    explicit CancelAt(int32_t percent) : percent_(percent) {}
    bool At(int32_t percent) override
    {
        // Recorded before the decision, so seen also holds the percent that cancelled the pass.
        seen.push_back(percent);
        return percent < percent_;
    }
    std::vector<int32_t> seen;

private:
    int32_t percent_;
};

} // namespace

// StoreFixture fills the data set, and Report writes the statistics to memory and keeps the
// outcome in written.
class DataSetStatistics : public AnimalTableTest {
protected:
    void TearDown() override
    {
        // The choice of sex words is not part of the data set and would carry over into the next
        // test, so it is set back here.
        SelectSexWords(false);
        AnimalTableTest::TearDown();
    }

    void StoreFixture()
    {
        file->SetBreedFullName("Test Hound");
        SetTitles({{"CH"}, {"UD"}, {"IC"}});
        file->SetUserTitleName(1, "Champion");
        file->SetUserTitleName(2, "Utility Dog");
        file->SetUserTitleName(3, "International Champion");
        SetHeadings({"Hips", "Eyes"});
        file->SetMedHeading(2, "Eye Exam");
        StoreTable({
            {.name = "Full Sire",
             .sex = 'D',
             .akc = "WS1",
             .born = "01/02/2000",
             .died = "03/04/2010",
             .titles = {{0, 1205}, {1, 1210}, {2, 1211}, {3, 1212}},
             .clearances = {"OFA1", "CERF"},
             .notes = {"", "a note"},
             .breeders = {"", "", "Breeder"},
             .owners = {"Owner"},
             .comments = {"", "", "", "comment"},
             .description = "Red",
             .originCountry = "CAN",
             .originReg = "C1",
             .dualBody = "UKC",
             .dualReg = "U1",
             .foreignCountries = {"", "FRA"},
             .microchip = "985",
             .dnaIdent = "DNA1",
             .photo = "sire.jpg"},
            {.name = "Plain Dam", .sex = 'B', .titles = {{2, 1211}}},
            {.name = "Pup", .sire = "Full Sire", .dam = "Plain Dam", .dualReg = "U2"},
            {.name = "Gone", .sex = 'B', .akc = "WS9", .titles = {{3, 1212}}},
        });
        // "Gone" is stored and then deleted, which leaves a used identifier with no animal. Its
        // sex, registration and title must not show up in the counts.
        TDog gone(*file);
        ASSERT_TRUE(gone.RecallData(ids["Gone"]));
        gone.DeleteData();
    }

    std::string Report(bool studBookLine = true, PercentProgress* progress = nullptr)
    {
        MemoryLineSink lines;
        written = WriteDataSetStatistics(*file, studBookLine, lines, progress);
        return lines.Text();
    }

    bool written = false;
};

TEST_F(DataSetStatistics, AnEmptyDataSetGivesTheSexLineAlone)
{
    // Lines with a zero count are left out, except for this one.
    EXPECT_EQ(Report(), "0 are dogs - 0 are bitches.\n");
    SelectSexWords(true);
    EXPECT_EQ(Report(false), "0 are males - 0 are females.\n");
}

// The deleted animal is counted nowhere; titles whose names begin with U
// and I take "a" and "an".
TEST_F(DataSetStatistics, EveryCountOfTheFixture)
{
    StoreFixture();
    const std::string text = Report();
    EXPECT_TRUE(MatchesGolden(text, "statistics.txt"));
    // Full Sire and Plain Dam both hold title 2.
    EXPECT_NE(text.find("2 animals have a Utility Dog (UD) title."), std::string::npos) << text;
    // Title 3 was given to Full Sire and to the deleted animal, so a count of 1 and the singular
    // "animal has" prove that the deleted one is skipped.
    EXPECT_NE(text.find("1 animal has an International Champion (IC) title."), std::string::npos) << text;
    SelectSexWords(true);
    const std::string maleFemale = Report(false);
    EXPECT_EQ(maleFemale.find("Stud Book"), std::string::npos);
    // The letters change with the words: the fixture's D and B are unknown now.
    EXPECT_NE(maleFemale.find("0 are males - 0 are females.\nSex of animal is unknown on 3 animals."),
              std::string::npos)
        << maleFemale;
}

TEST_F(DataSetStatistics, CancelWritesNothing)
{
    StoreFixture();
    // The pass goes on at 25 percent, where At returns true, and stops at the first report of 50
    // or more.
    CancelAt cancel(50);
    EXPECT_EQ(Report(true, &cancel), "");
    EXPECT_FALSE(written);
    ASSERT_FALSE(cancel.seen.empty());
    // Four identifiers were given out, so one animal is 25 percent. Seeing that value first shows
    // that the pass had begun before it was cancelled.
    EXPECT_EQ(cancel.seen.front(), 25);
}
