// The database search over a small breed stored out of name order.
#include "reports/database_search.h"
#include "reports/report_data_items.h"
#include "reports/search_kinds.h"
#include "tests/reports/animal_table_fixture.h"
#include "tests/reports/golden_text.h"

using namespace reports_test;

namespace {

// The names the report lists: the lines that start in the first column.
std::vector<std::string> Listed(const std::string& text)
{
    std::vector<std::string> names;
    for (const std::string& line : TextLines(text)) {
        // Blank lines and indented data lines are skipped. A name ends at the first double space,
        // so the single spaces in "Birch von Maple" stay, and a line without a double space is
        // taken whole.
        if (!line.empty() && line.front() != ' ')
            names.push_back(line.substr(0, line.find("  ")));
    }
    return names;
}

class StepCounter : public ProgressSteps {
public:
    explicit StepCounter(int32_t cancelAt = 0) : cancelAt_(cancelAt) {}
    bool StepBy(int32_t count) override
    {
        steps += count;
        // Only an exact hit on cancelAt_ answers false; a step of more than one could pass over
        // it. With the default 0 the search runs to its end, since the total has left 0 after the
        // first positive step.
        return steps != cancelAt_;
    }
    int32_t steps = 0;

private:
    int32_t cancelAt_;
};

} // namespace

class DatabaseSearch : public AnimalTableTest {
protected:
    void SetUp() override
    {
        AnimalTableTest::SetUp();
        file->SetThisKennelClub("AKC");
        StoreTable({
            {.name = "Zephyr Sire", .sex = 'D', .akc = "WS100", .born = "01/01/1995"},
            {.name = "Maple Dam", .sex = 'B', .akc = "WS200", .breeders = {"Ann Smith"}},
            {.name = "Birch von Maple",
             .sex = 'B',
             .sire = "Zephyr Sire",
             .dam = "Maple Dam",
             .akc = "WS300",
             .born = "04/04/2001",
             .breeders = {"Ann Smith", "Oak Lane"}},
            {.name = "Aspen von Zephyr", .sex = 'D', .sire = "Zephyr Sire", .dam = "Maple Dam", .born = "04/04/2001"},
            {.name = "Cedar", .sex = 'D', .akc = "XX1"},
        });
        // A deleted animal must stay out of the listings. It is stored last, so the five animals
        // of the table keep their places in database order.
        TDog gone(*file);
        gone.SetName("Gone Dog");
        ASSERT_EQ(gone.StoreData(), SaveDataResult::Stored);
        gone.DeleteData();
    }

    std::string Search(DatabaseSearchOptions options, ProgressSteps* progress = nullptr)
    {
        // A new sink for each call keeps one search's text apart from the next; completed holds
        // the answer of the latest call alone.
        MemoryLineSink lines;
        ReportTarget target{lines, 91, 12};
        completed = SearchDataSet(*file, options, target, progress);
        return lines.Text();
    }

    static DatabaseSearchOptions Kind(int32_t kind, std::string text, int32_t sort)
    {
        DatabaseSearchOptions options{.sort = sort, .outputMask = SearchKindLayoutOf(kind, false).outputMask};
        options.criterion.SearchType = kind;
        options.criterion.SearchText = std::move(text);
        return options;
    }

    bool completed = false;
};

TEST_F(DatabaseSearch, EveryAnimalAlphabeticallyWithItsNameOnly)
{
    StepCounter steps;
    const std::string text = Search(Kind(SearchEveryAnimal, "", SortAlphabetical), &steps);
    EXPECT_TRUE(completed);
    EXPECT_EQ(text, "Aspen von Zephyr\n\nBirch von Maple\n\nCedar\n\nMaple Dam\n\nZephyr Sire\n\n");
    EXPECT_EQ(steps.steps, 5);
}

TEST_F(DatabaseSearch, BothOrdersFindTheSameAnimals)
{
    const std::vector<std::string> byName = Listed(Search(Kind(SearchName, "VON", SortAlphabetical)));
    EXPECT_EQ(byName, (std::vector<std::string>{"Aspen von Zephyr", "Birch von Maple"}));
    StepCounter steps;
    // Birch was stored before Aspen, so the same two matches come in the opposite order. The steps
    // here add up to the number of identifiers in the file, not to the number of matches.
    const std::vector<std::string> byId = Listed(Search(Kind(SearchName, "VON", SortDatabaseOrder), &steps));
    EXPECT_EQ(byId, (std::vector<std::string>{"Birch von Maple", "Aspen von Zephyr"}));
    EXPECT_EQ(steps.steps, file->GetNumberOfIDs());
    // Both named orders find matches for this text, so 2 is neither of them, and it lists nothing
    // rather than falling back on one.
    EXPECT_EQ(Search(Kind(SearchName, "VON", 2)), "");
}

TEST_F(DatabaseSearch, EachOutput)
{
    std::string text;
    for (const int32_t output : {NameAndSearchData, NameParentsAndSearchData, SelectedDataOnAnimal}) {
        // Letter case aside, SMITH occurs only among the breeders of Maple Dam and Birch von
        // Maple.
        DatabaseSearchOptions options = Kind(SearchBreeder, "SMITH", SortAlphabetical);
        options.output = output;
        options.animalMask = kItemName | kItemSex | kItemBirthDate | kItemParents;
        options.parentMask = kItemName | kItemRegistration;
        text += "--- output " + std::to_string(output) + "\n" + Search(options);
    }
    EXPECT_TRUE(MatchesGolden(text, "database_search.txt"));
}

// An animal the name index lacks is read before the order says so: the
// search then lists along the names, without it, each animal once.
TEST_F(DatabaseSearch, AnAnimalTheNamesDoNotLeadToIsLeftOutAsTheWalkAlongThemLeavesIt)
{
    // Cedar lies in the middle of the names, so the animals after it show that the walk goes on
    // past the gap.
    breed_test::DropNameKey(*file, "Cedar");
    StepCounter steps;
    EXPECT_EQ(Listed(Search(Kind(SearchEveryAnimal, "", SortAlphabetical), &steps)),
              (std::vector<std::string>{"Aspen von Zephyr", "Birch von Maple", "Maple Dam", "Zephyr Sire"}));
    EXPECT_TRUE(completed);
}

TEST_F(DatabaseSearch, CancelStopsTheSearch)
{
    // The second step is refused, yet the two animals counted by then stay in the text.
    StepCounter steps(2);
    const std::string text = Search(Kind(SearchEveryAnimal, "", SortDatabaseOrder), &steps);
    EXPECT_FALSE(completed);
    EXPECT_EQ(text, "Zephyr Sire\n\nMaple Dam\n\n");
}
