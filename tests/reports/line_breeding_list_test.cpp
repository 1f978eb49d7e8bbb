// The line-breeding report on a small pedigree in which one ancestor,
// "Common Ground", stands as the sire's sire and as the dam's dam's sire.
#include "reports/line_breeding_list.h"
#include "tests/reports/animal_table_fixture.h"
#include "tests/reports/golden_text.h"
#include "tests/reports/scripted_progress.h"
#include "tests/reports/subject_results.h"

using namespace reports_test;

namespace {

// Compares whole lines, so leading blanks count and a longer line that contains the text is no
// match.
bool HasLine(const std::string& text, const std::string& wanted)
{
    const std::vector<std::string> lines = TextLines(text);
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

// The lines after the header's, which ends with the blank line after the
// "By:" and "Ex:" lines.
std::vector<std::string> AfterHeader(const std::string& text)
{
    // Text with fewer than two blank lines gives an empty result, so a caller must check for that
    // before it takes the first line.
    std::vector<std::string> lines = TextLines(text);
    size_t blanks = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty() && ++blanks == 2)
            return {lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, lines.end()};
    }
    return {};
}

// A data set that cannot be read while the coefficient walks it.
class FailingParents : public ParentSource {
public:
    // Fails at the first animal asked for and leaves the links untouched.
    ParentRead Parents(int32_t, ParentLinks&) override { return ParentRead::Failed; }
};

constexpr int32_t kLineBreedingWidth = 100;

} // namespace

// Stores the pedigree for each test and builds reports on it. A test sets width before it calls
// Report and reads outcome after it; both are members, so a width stays in force for later reports
// of the same test, and outcome describes the latest report only.
class LineBreedingList : public AnimalTableTest {
protected:
    void SetUp() override
    {
        AnimalTableTest::SetUp();
        SetTitles({{"CH"}});
        // Common Ground is reached in generation 2 through The Sire and in generation 3 through
        // The Dam and Granddam. Its share of the pedigree is therefore 1/4 + 1/8 = 37.5%, the
        // figure the tests below look for.
        StoreTable({
            {.name = "Old Sire", .sex = 'D'},
            {.name = "Old Dam", .sex = 'B'},
            {.name = "Common Ground", .sex = 'D', .sire = "Old Sire", .dam = "Old Dam", .titles = {{1, 11205}}},
            {.name = "Sire Side Dam", .sex = 'B'},
            {.name = "The Sire", .sex = 'D', .sire = "Common Ground", .dam = "Sire Side Dam"},
            {.name = "Dam Side Dam", .sex = 'B'},
            {.name = "Granddam", .sex = 'B', .sire = "Common Ground", .dam = "Dam Side Dam"},
            {.name = "Dam Side Sire", .sex = 'D'},
            {.name = "The Dam", .sex = 'B', .sire = "Dam Side Sire", .dam = "Granddam"},
            {.name = "Subject Pup", .sex = 'D', .sire = "The Sire", .dam = "The Dam"},
            {.name = "Lonely", .sex = 'D'},
        });
    }

    // For recorded animals: the name must be in the stored table, since ids.at throws for one that
    // is not.
    std::string Report(const std::string& subject, LineBreedingOptions options, ReportProgress* progress = nullptr)
    {
        return Report(FoundSubject(*file, ids.at(subject)), options, progress);
    }
    // Takes the subject as given, so a litter that is not in the data set can be reported on, and
    // a test can pass its own source of parents to make the coefficient fail.
    std::string Report(const AnimalNameResults& subject, LineBreedingOptions options,
                       ReportProgress* progress = nullptr, ParentSource* parents = nullptr)
    {
        MemoryLineSink lines;
        ReportTarget target{lines, width, 12, parents};
        outcome = BuildLineBreedingList(*file, subject, options, target, progress);
        return lines.Text();
    }

    LineBreedingOutcome outcome;
    int32_t width = kLineBreedingWidth;
};

TEST_F(LineBreedingList, ASubjectWithoutParentsHasNoAncestorsAndNothingKnown)
{
    const std::string text = Report("Lonely", {.generations = 9, .coiGenerations = 15});
    // With no parents each position is missing: 2 + 4 + 8 + 16 + 32 = 62 in five generations, and
    // 2^10 - 2 = 1022 in nine.
    EXPECT_EQ(AfterHeader(text), (std::vector<std::string>{
                                     "Inbreeding Coefficient: 0.0000% based on 15 generations.",
                                     "0 different animals found in 9 generations.",
                                     "Data is unavailable on 62 ancestors in the first 5 generations.",
                                     "Data is unavailable on 1022 ancestors in all 9 generations,",
                                     "therefore ancestry is 0% known.",
                                     "",
                                     "        * - Missing one or both parent names",
                                     "",
                                 }));
    EXPECT_EQ(outcome.status, InbreedingStatus::Ok);
    EXPECT_EQ(outcome.caption, "Line Breeding of Lonely");
}

TEST_F(LineBreedingList, ACommonAncestorShowsItsPathBelowTenGenerationsAndItsSidesFromTen)
{
    const std::string nine = Report("Subject Pup", {.generations = 9});
    // The pair in parentheses gives the generation on the sire's side and the one on the dam's
    // side.
    EXPECT_TRUE(HasLine(nine, "37.500%   Common Ground CH   (2:3)")) << nine;
    EXPECT_EQ(nine.find("Side:"), std::string::npos);

    // From ten generations on, the pair gives way to one line for each side that counts
    // occurrences per generation: "1 g2" is one occurrence in generation 2.
    const std::string ten = Report("Subject Pup", {.generations = 10});
    EXPECT_TRUE(HasLine(ten, "37.500%   Common Ground CH")) << ten;
    EXPECT_TRUE(HasLine(ten, "          ( Sire's Side: 1 g2 )"));
    EXPECT_TRUE(HasLine(ten, "          ( Dam's Side: 1 g3 )"));
    EXPECT_EQ(ten.find("(2:3)"), std::string::npos);
    // The golden file holds both reports, one after the other.
    EXPECT_TRUE(MatchesGolden(nine + ten, "line_breeding_paths.txt"));
}

TEST_F(LineBreedingList, TheFullCoiReportSetsEachSharedAncestorsShareInItsColumn)
{
    const std::string text = Report("Subject Pup", {.generations = 9, .fullCoiReport = true});
    size_t columns = 0;
    for (const std::string& line : TextLines(text)) {
        const size_t at = line.find("COI = ");
        if (at == std::string::npos)
            continue;
        ++columns;
        // Positions count from 0, so at a width of 100 the text starts at 87 on each line that has
        // it, however long the name before it is.
        EXPECT_EQ(at, size_t{kLineBreedingWidth - 13}) << line;
    }
    // Without this the loop would also pass on a report that has no such line.
    EXPECT_GT(columns, 0u);
    EXPECT_TRUE(MatchesGolden(text, "line_breeding_full_coi.txt"));
}

// A printer never measured leaves the width at 0: the lines are written at
// the narrowest width, names and all.
TEST_F(LineBreedingList, AWidthOfNoneWritesTheNarrowestLines)
{
    width = kMinimumCharsPerLine;
    const std::string narrowest = Report("Subject Pup", {.generations = 9, .fullCoiReport = true});
    width = 0;
    const std::string text = Report("Subject Pup", {.generations = 9, .fullCoiReport = true});
    EXPECT_EQ(text, narrowest);
    // Equal texts alone would not show that the name survives, since both reports could have cut
    // it in the same way.
    EXPECT_NE(text.find("37.500%   Common Ground CH   (2:3)"), std::string::npos) << text;
}

// Entries at or below M % are not listed but still counted.
TEST_F(LineBreedingList, TheMinimumPercentLeavesSmallContributionsOut)
{
    // Counts the ancestors listed, one line each. The percent sign is followed by three blanks, or
    // by a star if a parent's name is missing; the summary lines have a single blank after theirs
    // and are not counted.
    const auto blocks = [](const std::string& text) {
        size_t count = 0;
        for (const std::string& line : TextLines(text))
            count += line.find("%   ") != std::string::npos || line.find("% * ") != std::string::npos;
        return count;
    };
    // The nine are the animals of the pedigree above the subject; Common Ground and its parents
    // occur twice but count once. At 30 only The Sire and The Dam with 50% and Common Ground with
    // 37.5% remain, as Granddam has 25%.
    const std::string all = Report("Subject Pup", {.minimumPercent = 0});
    const std::string some = Report("Subject Pup", {.minimumPercent = 30});
    EXPECT_TRUE(HasLine(all, "9 different animals found in 9 generations."));
    EXPECT_TRUE(HasLine(some, "9 different animals found in 9 generations."));
    EXPECT_EQ(blocks(all), 9u);
    EXPECT_EQ(blocks(some), 3u); // the sire, the dam, Common Ground
}

// Equal frequencies keep the order in which the ancestors first appear.
TEST_F(LineBreedingList, TheFrequencyOrderBreaksTiesByFirstAppearance)
{
    const std::string text = Report("Subject Pup", {.sortType = SortByFrequency});
    EXPECT_TRUE(MatchesGolden(text, "line_breeding_frequency.txt"));
    // A second build must give the same text, so the order of ties may not change between runs.
    EXPECT_EQ(text, Report("Subject Pup", {.sortType = SortByFrequency}));
}

TEST_F(LineBreedingList, APlannedLitterWithATypedSireBuildsCleanly)
{
    // The subject and its sire exist only as typed names, with constants in place of identifiers;
    // the dam is a recorded animal.
    const AnimalNameResults planned{"Planned Litter", kTypedSubject, "Imported Stud",
                                    kTypedSire,       "The Dam",     ids["The Dam"]};
    const std::string typed = Report(planned, {});
    AnimalNameResults withoutSire = planned;
    // Name and identifier are both cleared, which makes the sire unknown instead of typed.
    withoutSire.SireName.clear();
    withoutSire.SirePermID = 0;
    const std::string unknown = Report(withoutSire, {});
    EXPECT_EQ(outcome.status, InbreedingStatus::Ok);
    EXPECT_TRUE(HasLine(typed, "Inbreeding Coefficient: 0.0000% based on 15 generations.")) << typed;
    EXPECT_EQ(typed.find("Imported Stud   ("), std::string::npos);
    // Only the typed sire's own position differs: it is not counted as missing.
    EXPECT_TRUE(HasLine(typed, "Data is unavailable on 1014 ancestors in all 9 generations,")) << typed;
    // The dam and the six ancestors behind her fill 7 of the 1022 positions, which leaves 1015;
    // the typed sire fills one more, which leaves 1014.
    EXPECT_TRUE(HasLine(unknown, "Data is unavailable on 1015 ancestors in all 9 generations,")) << unknown;
}

TEST_F(LineBreedingList, APlannedLitterOfRecordedParentsShowsTheirOffspringsCoefficient)
{
    const AnimalNameResults planned{"Planned Litter", kTypedSubject, "The Sire",
                                    ids["The Sire"],  "The Dam",     ids["The Dam"]};
    // The headers name different subjects, so only the lines after them can be equal.
    const std::vector<std::string> typed = AfterHeader(Report(planned, {}));
    const std::vector<std::string> recorded = AfterHeader(Report("Subject Pup", {}));
    ASSERT_FALSE(typed.empty());
    EXPECT_EQ(typed.front(), recorded.front());
    // Rules out that the two reports agree merely because neither found the common ancestor.
    EXPECT_NE(typed.front(), "Inbreeding Coefficient: 0.0000% based on 15 generations.");
    EXPECT_EQ(typed, recorded);
}

TEST_F(LineBreedingList, TheMeterCountsTheCoefficientAndThePositionsAndCancelStopsTheBuild)
{
    ScriptedProgress progress;
    Report("Subject Pup", {.generations = 9, .coiGenerations = 15}, &progress);
    // The announced total is 2^15 for the coefficient over 15 generations and 2^10 - 2 = 1022 for
    // the positions in nine, 33790 together.
    EXPECT_EQ(progress.shown,
              "Line Breeding of Subject Pup|Build Line Breeding List|" + std::to_string((1 << 15) + (1 << 10) - 2));
    // The coefficient steps 2^14 - 2 = 16382 times for the walk and 64 for each of 256 buckets,
    // 16384; with the 1022 positions that makes 33788, two short of the announced total.
    EXPECT_EQ(progress.steps, (1 << 14) - 2 + 256 * ((1 << 14) / 256) + (1 << 10) - 2);
    EXPECT_EQ(outcome.status, InbreedingStatus::Ok);

    // Cancels at the very first call and shortly before the last one. The default options also ask
    // for 9 and 15 generations, so the number of calls counted in the full run holds here too.
    for (const int32_t cancelAt : {1, progress.calls - 5}) {
        ScriptedProgress cancelling;
        cancelling.cancelAtCall = cancelAt;
        const std::string text = Report("Subject Pup", {}, &cancelling);
        EXPECT_EQ(outcome.status, InbreedingStatus::Cancelled) << cancelAt;
        EXPECT_EQ(text.find("different animals"), std::string::npos);
    }
}

// The program tells the user and shows no report.
TEST_F(LineBreedingList, ACoefficientThatFailsEndsTheBuild)
{
    // The subject itself is read from the intact data set; only the walk for the coefficient uses
    // the failing source.
    FailingParents failing;
    const std::string text = Report(FoundSubject(*file, ids.at("Subject Pup")), {}, nullptr, &failing);
    EXPECT_EQ(outcome.status, InbreedingStatus::Failed);
    EXPECT_EQ(text.find("Inbreeding Coefficient"), std::string::npos);
    EXPECT_EQ(text.find("different animals"), std::string::npos);
}
