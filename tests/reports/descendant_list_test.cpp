// The descendant list on a small family: a founder with three children of
// two dams, a daughter whose litter includes a pup by her own half-brother,
// so that the pup is reached twice, and a line of daughters.
#include "reports/descendant_list.h"
#include "reports/report_data_items.h"
#include "tests/model/scoped_temp_folder.h"
#include "tests/reports/animal_table_fixture.h"
#include "tests/reports/golden_text.h"
#include "tests/reports/subject_results.h"

#include <filesystem>

using namespace reports_test;

namespace {

constexpr int32_t kLineWidth = 91;

// The listing's lines (those with a generation label), without their indent.
std::vector<std::string> ListedDescendants(const std::string& text)
{
    std::vector<std::string> lines;
    for (const std::string& line : TextLines(text)) {
        const size_t start = line.find_first_not_of(' ');
        // A label is two characters in brackets, as in "( a) " or "(Aa) ", which puts the closing
        // bracket three places after the opening one. The npos test comes first because a blank
        // line has no character at start.
        if (start != std::string::npos && line[start] == '(' && line.find(") ", start) == start + 3)
            lines.push_back(line.substr(start));
    }
    return lines;
}

// The animal named in each listed line, with the "*" of a first appearance.
std::vector<std::string> Names(const std::string& text)
{
    std::vector<std::string> names;
    for (const std::string& line : ListedDescendants(text)) {
        std::string name = line.substr(5);
        // The label's five characters are gone, which leaves a mark of two characters, a star and
        // a space or two spaces, before the name. The search for the double space that ends the
        // name starts behind the mark; from 0 it would stop at once on a repeat such as "  Inbred
        // Pup" and give no name. A title after a single space stays, as in "* Daughter Beta CH".
        name = name.substr(0, name.find("  ", 2));
        names.push_back(name);
    }
    return names;
}

class CancelDescendantsAt : public DescendantProgress {
public:
    explicit CancelDescendantsAt(int32_t call) : call_(call) {}
    bool Counted(int32_t, int32_t, int64_t) override { return ++calls_ != call_; }
    bool GoOn(int64_t) override { return true; }

private:
    int32_t call_;
    int32_t calls_ = 0;
};

// Answers the question of a long listing in turn, noting the lines listed
// when it came.
class LongListingAnswers : public DescendantProgress {
public:
    explicit LongListingAnswers(std::vector<bool> answers) : answers_(std::move(answers)) {}
    bool Counted(int32_t, int32_t, int64_t) override { return true; }
    bool GoOn(int64_t lines) override
    {
        askedAt.push_back(lines);
        // The question is noted before it is answered, so the size is already the question's
        // number and size - 1 the index of its answer. A question beyond the given answers is
        // refused: with two answers, a third question would stop the list.
        return askedAt.size() <= answers_.size() && answers_[askedAt.size() - 1];
    }

    std::vector<int64_t> askedAt;

private:
    std::vector<bool> answers_;
};

} // namespace

class DescendantList : public AnimalTableTest {
protected:
    void SetUp() override
    {
        AnimalTableTest::SetUp();
        // The table below gives titles by number, counted from 1: title 1 is CH, and title 2, CD,
        // is held by no animal here.
        SetTitles({{"CH"}, {"CD"}});
        SetHeadings({"Hips"});
        // Parents stand above their offspring. Son Alpha is stored before Daughter Beta but born
        // after her, and his date would also come first as plain text ("03/01/2001" before
        // "05/01/2000"), so a list ordered by storage or by text would show up. Inbred Pup has
        // these two as parents, which gives the two ways to her.
        StoreTable({
            {.name = "Founder", .sex = 'D', .born = "01/10/1995"},
            {.name = "First Mate", .sex = 'B'},
            {.name = "Second Mate", .sex = 'B'},
            {.name = "Outcross", .sex = 'D'},
            {.name = "Son Alpha",
             .sex = 'D',
             .sire = "Founder",
             .dam = "First Mate",
             .born = "03/01/2001",
             .titles = {{1, 12306}}},
            {.name = "Daughter Beta",
             .sex = 'B',
             .sire = "Founder",
             .dam = "First Mate",
             .born = "05/01/2000",
             .titles = {{1, 12201}},
             .clearances = {"Good"}},
            {.name = "Son Unknown Birth",
             .sex = 'D',
             .sire = "Founder",
             .dam = "Second Mate",
             .titles = {{1, kPubDateHeld}}},
            {.name = "Grand Daughter", .sex = 'B', .sire = "Outcross", .dam = "Daughter Beta", .born = "02/02/2003"},
            {.name = "Grand Son", .sex = 'D', .sire = "Outcross", .dam = "Daughter Beta", .born = "02/02/2003"},
            {.name = "Inbred Pup", .sex = 'B', .sire = "Son Alpha", .dam = "Daughter Beta", .born = "07/07/2004"},
            {.name = "Great Grand Daughter",
             .sex = 'B',
             .sire = "Outcross",
             .dam = "Grand Daughter",
             .born = "09/09/2006"},
            {.name = "Pup Child", .sex = 'D', .sire = "Outcross", .dam = "Inbred Pup", .born = "01/01/2007"},
            {.name = "Lonely", .sex = 'B'},
        });
    }

    std::string Report(const AnimalNameResults& subject, const DescendantListOptions& options,
                       DescendantProgress* progress = nullptr)
    {
        MemoryLineSink lines;
        ReportTarget target{lines, kLineWidth, 12};
        outcome = BuildDescendantList(*file, subject, options, target, progress);
        return lines.Text();
    }
    std::string Report(const std::string& subject, const DescendantListOptions& options,
                       DescendantProgress* progress = nullptr)
    {
        return Report(FoundSubject(*file, ids.at(subject)), options, progress);
    }

    bool TempFolderEmpty() const { return std::filesystem::is_empty(temp.Path()); }

    ScratchFolder temp;
    // Must stay below temp: members are built in the order of their declaration, and this one
    // needs the folder's path. It is also taken down first, while the folder object still exists.
    ScopedTempFolder tempFolder{temp.Path().string() + "/"};
    DescendantListOutcome outcome;
};

TEST_F(DescendantList, TheWholeListInEachLayout)
{
    std::string text = Report("Founder", {});
    EXPECT_EQ(outcome.caption, "Line of descendants of Founder");
    text += Report("Founder", {.maximumGenerations = 2, .otherParent = true});
    text += Report("Founder", {.maximumGenerations = 1,
                               .selectedData = true,
                               .animalMask = kItemName | kItemBirthDate | kItemTitles | kItemClearances});
    EXPECT_TRUE(MatchesGolden(text, "descendants.txt"));
    EXPECT_TRUE(TempFolderEmpty());
}

TEST_F(DescendantList, OneGenerationListsTheOffspringInOrderOfBirthUnknownFirst)
{
    const std::vector<std::string> lines = ListedDescendants(Report("Founder", {.maximumGenerations = 1}));
    ASSERT_EQ(lines.size(), 3u);
    // Each prefix runs to the space after the name, so a longer name would not pass. Here that is
    // 5 for the label, 2 for the mark, 17 for the name and 1 for the space, 25 in all.
    EXPECT_EQ(lines[0].substr(0, 25), "( a) * Son Unknown Birth ");
    EXPECT_EQ(lines[1].substr(0, 21), "( a) * Daughter Beta ");
    EXPECT_EQ(lines[2].substr(0, 17), "( a) * Son Alpha ");
    const std::string text = Report("Founder", {.maximumGenerations = 1});
    EXPECT_NE(text.find("\n ( a) * Son Unknown Birth"), std::string::npos);
    EXPECT_NE(text.find("     3 descendants appear a total of 3 times in this list."), std::string::npos);
}

TEST_F(DescendantList, ARepeatIsMarkedOnlyTheFirstTimeAndFirstOnlyExpandsItOnce)
{
    // Daughter Beta is older than Son Alpha, so Inbred Pup and her child first appear, with the
    // star, under Beta, and again without it under Alpha.
    const std::vector<std::string> every = Names(Report("Founder", {}));
    EXPECT_EQ(std::count(every.begin(), every.end(), "* Inbred Pup"), 1);
    EXPECT_EQ(std::count(every.begin(), every.end(), "  Inbred Pup"), 1);
    EXPECT_EQ(std::count(every.begin(), every.end(), "* Pup Child"), 1);
    EXPECT_EQ(std::count(every.begin(), every.end(), "  Pup Child"), 1);

    // The second Inbred Pup keeps her line, but her child is not listed under it again, which
    // leaves 9 lines of the 10.
    const std::vector<std::string> first = Names(Report("Founder", {.firstTimeOnly = true}));
    EXPECT_EQ(std::count(first.begin(), first.end(), "  Inbred Pup"), 1);
    EXPECT_EQ(std::count(first.begin(), first.end(), "* Pup Child"), 1);
    EXPECT_EQ(std::count(first.begin(), first.end(), "  Pup Child"), 0);
    EXPECT_EQ(first.size(), every.size() - 1);
}

TEST_F(DescendantList, FemaleKeepsOnlyTheLineOfDaughters)
{
    const std::string text = Report("Founder", {.sex = FemalesOnly});
    EXPECT_EQ(outcome.caption, "Line of Female descendants of Founder");
    // Sons are dropped together with what descends through them: Inbred Pup comes once, by her
    // dam, and not again by Son Alpha.
    EXPECT_EQ(Names(text), (std::vector<std::string>{"* Daughter Beta CH", "* Grand Daughter", "* Great Grand Daughter",
                                                     "* Inbred Pup"}));
}

TEST_F(DescendantList, OneTickedTitleOrdersByItsMonthWithUndatedTitlesLast)
{
    // Date 12201 comes before 12306, and kPubDateHeld goes last, although by birth its holder
    // would come first. Daughter Beta's 12201 is printed as 01/2002.
    const std::string text = Report("Founder", {.maximumGenerations = 1, .titles = {1}});
    EXPECT_EQ(outcome.caption, "Line of Titled descendants of Founder");
    EXPECT_EQ(Names(text),
              (std::vector<std::string>{"* Daughter Beta CH", "* Son Alpha CH", "* Son Unknown Birth CH"}));
    // The title's date stands after the sex.
    EXPECT_NE(text.find(" [B]  01/2002"), std::string::npos) << text;
    // A clearance ticked as well: whoever holds either, by birth again.
    const std::string either = Report("Founder", {.maximumGenerations = 2, .titles = {2}, .clearances = {1}});
    // Nobody holds title 2, so Daughter Beta comes in by her Hips clearance alone. Her name still
    // carries CH, a title that was not ticked.
    EXPECT_EQ(Names(either), (std::vector<std::string>{"* Daughter Beta CH"}));
}

TEST_F(DescendantList, NoOffspringGivesTheEmptySummary)
{
    const AnimalNameResults typed{"Planned Litter", kTypedSubject, "", 0, "", 0};
    for (const std::string& text : {Report("Lonely", {}), Report(typed, {})}) {
        const size_t summary = text.find("     0 descendants appear a total of 0 times in this list.\n");
        // The test has to end here if the summary is not found, because substr would throw on
        // npos. The comparison below runs to the end of the text, so nothing may follow the
        // legend.
        ASSERT_NE(summary, std::string::npos) << text;
        EXPECT_EQ(text.substr(summary), "     0 descendants appear a total of 0 times in this list.\n"
                                        "\n"
                                        "      * - First appearance in list\n"
                                        "\n");
    }
}

TEST_F(DescendantList, TheTwentySeventhGenerationIsLabelledAa)
{
    std::string parent = "Lonely";
    for (int generation = 1; generation <= 28; ++generation) {
        const std::string daughter = "Generation " + std::to_string(generation);
        // One row at a time, so that each parent is already stored when her daughter names her.
        StoreTable({{.name = daughter, .sex = 'B', .dam = parent}});
        parent = daughter;
    }
    const std::string text = Report("Lonely", {.maximumGenerations = 27});
    EXPECT_NE(text.find("\n" + std::string(26, ' ') + "( z) * Generation 26"), std::string::npos);
    // After z the label takes a second letter in place of the space, so its width stays the same.
    // The indent is one space for each generation, 27 here.
    EXPECT_NE(text.find("\n" + std::string(27, ' ') + "(Aa) * Generation 27"), std::string::npos);
    EXPECT_EQ(text.find("Generation 28"), std::string::npos);
}

// An animal stored as its own ancestor is listed where it comes round
// again, and the list goes no deeper there.
TEST_F(DescendantList, ALoopInThePedigreeEndsTheListAndIsNamed)
{
    StoreTable({{.name = "Loop A", .sex = 'D'}, {.name = "Loop B", .sex = 'B', .sire = "Loop A"}});
    // The loop can be closed only once both animals exist: Loop B already has Loop A as sire, and
    // now becomes his dam.
    TDog first = Recalled("Loop A");
    first.SetDam(ids["Loop B"]);
    ASSERT_EQ(first.StoreData(), SaveDataResult::Stored);

    const std::string text = Report("Loop A", {});
    // The subject has no line of its own at the start, so its return below Loop B counts as a
    // first appearance and gets the star.
    EXPECT_EQ(Names(text), (std::vector<std::string>{"* Loop B", "* Loop A"}));
    EXPECT_EQ(outcome.loopAnimals, std::vector<std::string>{"Loop A"});
    EXPECT_FALSE(outcome.cancelled);
}

TEST_F(DescendantList, CancelStopsTheListingButKeepsTheSummaryAndLeavesNoScratchFile)
{
    CancelDescendantsAt cancel(3);
    const std::string text = Report("Founder", {}, &cancel);
    EXPECT_TRUE(outcome.cancelled);
    // The third count is refused before its line is written, so two lines remain and the summary
    // counts just those.
    EXPECT_EQ(Names(text).size(), 2u);
    EXPECT_NE(text.find("     2 descendants appear a total of 2 times in this list."), std::string::npos);
    EXPECT_TRUE(TempFolderEmpty());
}

// Founder's list has 10 lines; it asks at 3 lines and again 4 lines further.
TEST_F(DescendantList, ALongListingAsksWhetherToGoOnAndStopsWhenTold)
{
    const std::string whole = Report("Founder", {});
    const DescendantListOptions askEarly{.askAtLines = 3, .askAgainEvery = 4};
    // The questions come at 3 and at 3 + 4 = 7 lines; the next would be due at 11, beyond the 10
    // lines of the list. Two answers are therefore enough, and a third question would be refused
    // and cut the text short.
    LongListingAnswers goOn({true, true});
    EXPECT_EQ(Report("Founder", askEarly, &goOn), whole);
    EXPECT_EQ(goOn.askedAt, (std::vector<int64_t>{3, 7}));
    EXPECT_FALSE(outcome.stopped);

    LongListingAnswers stop({false});
    const std::string text = Report("Founder", askEarly, &stop);
    EXPECT_EQ(stop.askedAt, std::vector<int64_t>{3});
    EXPECT_TRUE(outcome.stopped);
    EXPECT_FALSE(outcome.cancelled);
    // The three lines listed before the question stay. A refused question sets stopped and leaves
    // cancelled alone, which tells it apart from a refused count.
    EXPECT_EQ(Names(text).size(), 3u);
    EXPECT_NE(text.find("     3 descendants appear a total of 3 times in this list."), std::string::npos);
    EXPECT_TRUE(TempFolderEmpty());
}

namespace {

// Renames an animal at the first count, after the listing has read the
// subject's children and before it lists them.
class RenameOnFirstCount : public DescendantProgress {
public:
    RenameOnFirstCount(Breed_File& file, int32_t animal, std::string name)
        : file_(file), animal_(animal), name_(std::move(name))
    {
    }
    bool Counted(int32_t, int32_t, int64_t) override
    {
        // The exchange sets the flag and gives back its old value, so only the first call goes on
        // to rename.
        if (std::exchange(renamed_, true))
            return true;
        TDog dog(file_);
        EXPECT_TRUE(dog.RecallData(animal_));
        dog.SetName(name_);
        EXPECT_EQ(dog.StoreData(), SaveDataResult::Stored);
        return true;
    }
    bool GoOn(int64_t) override { return true; }

private:
    Breed_File& file_;
    int32_t animal_;
    std::string name_;
    bool renamed_ = false;
};

} // namespace

// A child is listed under the name it had when its parent's children were
// read, as the list's order was made by that name.
TEST_F(DescendantList, AChildRenamedWhileListedKeepsItsListedName)
{
    RenameOnFirstCount rename(*file, ids.at("Son Unknown Birth"), "Son Renamed");
    const std::vector<std::string> names = Names(Report("Founder", {.maximumGenerations = 1}, &rename));
    // A part of the text is enough, since the listed entry also holds the mark and the title after
    // the name.
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [](const std::string& listed) {
        return listed.find("Son Unknown Birth") != std::string::npos;
    })) << testing::PrintToString(names);
    EXPECT_TRUE(std::none_of(names.begin(), names.end(), [](const std::string& listed) {
        return listed.find("Son Renamed") != std::string::npos;
    })) << testing::PrintToString(names);
}
