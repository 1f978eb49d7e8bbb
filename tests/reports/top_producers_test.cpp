// The top-producing sires and dams on a small breed: three sires and three
// dams whose offspring hold a championship (CH, one of them held without a
// date), an obedience title (CD) or only a foreign country (FC, the
// foreign championship).
#include "model/common_routines.h"
#include "reports/report_data_items.h"
#include "reports/top_producers.h"
#include "tests/reports/animal_table_fixture.h"
#include "tests/reports/golden_text.h"

using namespace reports_test;

namespace {

constexpr int32_t kProducersLineWidth = 91;
// The numbers follow the order in which SetUp passes the titles to SetTitles, starting at 1: CH,
// CD, FC. Changing that order means changing these as well.
constexpr int32_t kChampion = 1;
constexpr int32_t kObedience = 2;
constexpr int32_t kForeignChampion = 3;

// The producers' lines: those that end with a count in brackets.
std::vector<std::string> Producers(const std::string& text)
{
    // Offspring lines are indented, so a leading space rules them out even if they end in a
    // bracket. The test for an empty line must come first, because back and front need at least
    // one character.
    std::vector<std::string> producers;
    for (const std::string& line : TextLines(text)) {
        if (!line.empty() && line.back() == ')' && line.front() != ' ')
            producers.push_back(line);
    }
    return producers;
}

// Asks for cancellation at one chosen call of Advanced and records the names passed to Stored. The
// number of the call decides whether the stop falls in the pass over the animals or in the
// writing.
class CancelProducersAt : public TopProducerProgress {
public:
    explicit CancelProducersAt(int32_t call) : call_(call) {}
    bool Advanced(int64_t position, int64_t total) override
    {
        EXPECT_LE(position, total);
        // Returns false at the chosen call alone; a caller that went on regardless would get true
        // again from the next one.
        return ++calls_ != call_;
    }
    void Stored(TDog& producer) override { stored.push_back(producer.GetName()); }
    std::vector<std::string> stored;

private:
    int32_t call_;
    int32_t calls_ = 0;
};

} // namespace

class TopProducers : public AnimalTableTest {
protected:
    void SetUp() override
    {
        AnimalTableTest::SetUp();
        SetTitles({{"CH"}, {"CD"}, {"FC"}});
        SetHeadings({"Hips"});
        file->SetForeignTitle(kForeignChampion);
        // By sire, the championships are three for Alpha Sire (Pup One, Two and Three) and two
        // each for Beta Sire and Quiet Sire. Counting CH and CD together, each of the three dams
        // has three. Pup Ten has just a foreign country and Untitled Pup nothing, so a wrong rule
        // for either changes a count.
        StoreTable({
            {.name = "Grand Sire", .sex = 'D'},
            {.name = "Grand Dam", .sex = 'B'},
            {.name = "Alpha Sire", .sex = 'D', .sire = "Grand Sire", .dam = "Grand Dam", .born = "01/01/1990"},
            {.name = "Beta Sire", .sex = 'D', .born = "01/01/1991"},
            {.name = "Quiet Sire", .sex = 'D'},
            {.name = "Old Dam", .sex = 'B', .born = "03/03/1990"},
            {.name = "Young Dam", .sex = 'B', .born = "03/03/1995"},
            {.name = "Unknown Dam", .sex = 'B'},
            {.name = "Pup One",
             .sex = 'D',
             .sire = "Alpha Sire",
             .dam = "Old Dam",
             .born = "01/05/2000",
             .titles = {{kChampion, 12001}},
             .clearances = {"Good"}},
            {.name = "Pup Two",
             .sex = 'B',
             .sire = "Alpha Sire",
             .dam = "Young Dam",
             .born = "02/05/2000",
             .titles = {{kChampion, kPubDateHeld}}},
            {.name = "Pup Three", .sire = "Alpha Sire", .dam = "Unknown Dam", .titles = {{kChampion, 12105}}},
            {.name = "Pup Four", .sex = 'D', .sire = "Beta Sire", .dam = "Old Dam", .titles = {{kChampion, 12203}}},
            {.name = "Pup Five", .sex = 'B', .sire = "Beta Sire", .dam = "Young Dam", .titles = {{kObedience, 12204}}},
            {.name = "Pup Six", .sex = 'B', .sire = "Beta Sire", .dam = "Unknown Dam", .titles = {{kChampion, 12206}}},
            {.name = "Pup Seven", .sex = 'D', .sire = "Quiet Sire", .dam = "Old Dam", .titles = {{kChampion, 12300}}},
            {.name = "Pup Eight",
             .sex = 'B',
             .sire = "Quiet Sire",
             .dam = "Young Dam",
             .titles = {{kObedience, 12301}}},
            {.name = "Pup Nine",
             .sex = 'D',
             .sire = "Quiet Sire",
             .dam = "Unknown Dam",
             .titles = {{kChampion, 12302}}},
            {.name = "Pup Ten", .sex = 'B', .sire = "Quiet Sire", .dam = "Old Dam", .foreignCountries = {"CAN"}},
            {.name = "Untitled Pup", .sex = 'B', .sire = "Alpha Sire", .dam = "Old Dam"},
        });
    }

    // Keeps the return value in completed, which a cancelled run leaves false, and takes the line
    // width from the fixture so that a test can change it before the call.
    std::string Report(TopProducerOptions options, TopProducerProgress* progress = nullptr)
    {
        MemoryLineSink lines;
        ReportTarget target{lines, width, 12};
        completed = BuildTopProducingList(*file, options, target, progress);
        return lines.Text();
    }

    // The options not named here keep their defaults; tests change them on the returned copy.
    static TopProducerOptions Sires(TitleRestriction restriction)
    {
        return {.sex = SexLetters[MaleLetter], .restriction = std::move(restriction)};
    }
    static TopProducerOptions Dams(TitleRestriction restriction)
    {
        return {.sex = SexLetters[FemaleLetter], .restriction = std::move(restriction)};
    }

    bool completed = false;
    int32_t width = kProducersLineWidth;
};

TEST_F(TopProducers, EverySireWithATitledOffspringMostFirstEqualCountsUnknownBirthFirst)
{
    const std::string text = Report(Sires({.titles = {kChampion}}));
    EXPECT_TRUE(completed);
    // Quiet Sire and Beta Sire both have two. Quiet Sire has no birth date and so comes before
    // Beta Sire, born in 1991.
    EXPECT_EQ(Producers(text), (std::vector<std::string>{"Alpha Sire (3)", "Quiet Sire (2)", "Beta Sire (2)"}));
    TopProducerOptions twoAtLeast = Sires({.titles = {kChampion}});
    // The limit is inclusive: Alpha Sire with exactly 3 stays, and the two sires with 2 drop out.
    twoAtLeast.minimumChildren = 3;
    EXPECT_EQ(Producers(Report(twoAtLeast)), std::vector<std::string>{"Alpha Sire (3)"});
}

TEST_F(TopProducers, DamsWithEqualCountsComeOlderFirstWithAnUnknownBirthBeforeBoth)
{
    // All three have three, so the birth date alone decides: none for Unknown Dam, then 1990, then
    // 1995. Old Dam's count comes from Pup One, Four and Seven; Pup Ten and Untitled Pup add
    // nothing.
    EXPECT_EQ(Producers(Report(Dams({.titles = {kChampion, kObedience}}))),
              (std::vector<std::string>{"Unknown Dam (3)", "Old Dam (3)", "Young Dam (3)"}));
}

TEST_F(TopProducers, ForeignCountriesCountOnlyWhenTheFirstTickedTitleIsTheForeignChampionship)
{
    // Pup Ten, with its country CAN, is the one offspring that counts here. No animal holds the
    // title FC itself, so without includeForeign the list is empty.
    EXPECT_EQ(Producers(Report(Sires({.titles = {kForeignChampion}, .includeForeign = true}))),
              std::vector<std::string>{"Quiet Sire (1)"});
    EXPECT_TRUE(Producers(Report(Sires({.titles = {kForeignChampion}}))).empty());
    // With the championship ticked first, the foreign country adds nothing: Quiet Sire stays at 2
    // and would have 3 if Pup Ten counted.
    EXPECT_EQ(Producers(Report(Sires({.titles = {kChampion, kForeignChampion}, .includeForeign = true}))),
              (std::vector<std::string>{"Alpha Sire (3)", "Quiet Sire (2)", "Beta Sire (2)"}));
}

TEST_F(TopProducers, AClearanceCountsAndTheDateOfTheOneTitleFollowsEachOffspring)
{
    // Clearance 1 is the first heading, Hips, and Pup One is the one animal with a result for it.
    TopProducerOptions options = Sires({.clearances = {1}});
    options.includeOffspring = true;
    const std::string text = Report(options);
    EXPECT_EQ(Producers(text), std::vector<std::string>{"Alpha Sire (1)"});
    // The text before the gap, two spaces and "Pup One CH", is 12 characters long, and the
    // bracketed sex starts 26 places before the end of the line. At width 91 that leaves 91 - 26 -
    // 12 = 53 spaces.
    EXPECT_NE(text.find("  Pup One CH" + std::string(kProducersLineWidth - 26 - 12, ' ') + "[D]  Good\n"),
              std::string::npos)
        << text;
}

// A printer never measured leaves the width at 0: the lines are written at
// the narrowest width, names and all.
TEST_F(TopProducers, AWidthOfNoneWritesTheNarrowestLines)
{
    TopProducerOptions options = Sires({.clearances = {1}});
    options.includeOffspring = true;
    // Must be set before Report, which copies it into the target. The expected gap is the same 53
    // spaces as at width 91.
    width = 0;
    const std::string text = Report(options);
    EXPECT_NE(text.find("  Pup One CH" + std::string(kProducersLineWidth - 26 - 12, ' ') + "[D]  Good\n"),
              std::string::npos)
        << text;
}

// Offspring of the one title ticked by its month, the undated one last.
TEST_F(TopProducers, EachLayoutWithAndWithoutOffspring)
{
    std::string text;
    // The four reports go into one text, each under its own heading line, so a single expected
    // file covers them and a difference shows which layout it belongs to.
    for (const bool selected : {false, true}) {
        for (const bool offspring : {false, true}) {
            TopProducerOptions options = Sires({.titles = {kChampion}});
            options.includeOffspring = offspring;
            options.selectedData = selected;
            // The masks are set for the traditional layout too, although its heading doesn't
            // mention them.
            options.animalMask = kItemName | kItemSex | kItemBirthDate | kItemTitles | kItemParents;
            options.parentMask = kItemName | kItemBirthDate;
            text += "--- " + std::string(selected ? "selected" : "traditional") + (offspring ? ", offspring" : "") +
                    "\n" + Report(options);
        }
    }
    EXPECT_TRUE(MatchesGolden(text, "top_producers.txt"));
}

TEST_F(TopProducers, CancelStopsThePassOrTheWriting)
{
    // The table holds 19 animals, so the fifth call still falls in the pass over them, before any
    // producer has been handed to Stored.
    CancelProducersAt inPass(5);
    Report(Sires({.titles = {kChampion}}), &inPass);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(inPass.stored.empty());

    const int32_t animals = file->GetNumberOfIDs();
    // One call for each identifier uses up the pass, so the next one falls in the writing. By then
    // all three sires are stored, but just the first has been written.
    CancelProducersAt inWriting(animals + 1);
    const std::string text = Report(Sires({.titles = {kChampion}}), &inWriting);
    EXPECT_FALSE(completed);
    EXPECT_EQ(inWriting.stored.size(), 3u);
    EXPECT_EQ(Producers(text), std::vector<std::string>{"Alpha Sire (3)"});
}
