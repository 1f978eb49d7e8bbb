// The pedigree window's text copies.
#include "reports/pedigree_text_tree.h"
#include "tests/reports/animal_table_fixture.h"
#include "tests/reports/golden_text.h"

using namespace reports_test;

class PedigreeTextTreeTest : public AnimalTableTest {
protected:
    // The base class is set up first, as the steps here work on its file. The table leaves several
    // parents out on purpose, so the tree has empty places at different depths, and Father's one
    // title supplies the "CH" behind his name.
    void SetUp() override
    {
        AnimalTableTest::SetUp();
        file->SetThisKennelClub("AKC");
        SetTitles({{"CH"}});
        StoreTable({
            {.name = "Great Grandsire", .sex = 'D'},
            {.name = "Grandsire", .sex = 'D', .sire = "Great Grandsire"},
            {.name = "Granddam", .sex = 'B'},
            {.name = "Father", .sex = 'D', .sire = "Grandsire", .titles = {{1, 12001}}},
            {.name = "Mother", .sex = 'B', .dam = "Granddam"},
            {.name = "Puppy", .sex = 'B', .sire = "Father", .dam = "Mother", .akc = "PP100"},
        });
    }

    // Reads the identifiers from ids, so it can be called once SetUp has stored the table.
    AnimalNameResults Puppy() { return {"Puppy", ids["Puppy"], "Father", ids["Father"], "Mother", ids["Mother"]}; }
};

TEST_F(PedigreeTextTreeTest, ThreeGenerations)
{
    const std::string text = PedigreeTextTree(*file, Puppy(), 3, false);
    // The tree's text does not end with a line break, while the golden file does, so one is added
    // for the comparison.
    EXPECT_TRUE(MatchesGolden(text + "\n", "tree_3.txt"));
    const std::vector<std::string> lines = TextLines(text);
    ASSERT_EQ(lines.size(), 15u);
    // Lines run from top to bottom with the sire's half above each animal and the dam's half
    // below: 7 lines, the subject at index 7, then 7 more. The father is in the middle of the
    // upper half, at index 3.
    EXPECT_EQ(lines[7], "Puppy B PP100") << "the subject, 8th, without a connector";
    EXPECT_EQ(lines[3], "+-------- Father CH");
    // The great-grandparents, nodes 8 to 15, in node order; all but the
    // first unknown.
    const char* prefixes[] = {
        "                    +-------- ", "          |         +-------- ", "|         |         +-------- ",
        "|                   +-------- ", "|                   +-------- ", "|         |         +-------- ",
        "          |         +-------- ", "                    +-------- ",
    };
    // In this order the last generation falls on the even lines, with a nearer ancestor between
    // each two.
    const size_t greatGrandparents[] = {0, 2, 4, 6, 8, 10, 12, 14};
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(lines[greatGrandparents[i]], prefixes[i] + std::string(i == 0 ? "Great Grandsire" : "")) << i;
}

TEST_F(PedigreeTextTreeTest, MirroredAlignsOnTheRight)
{
    const std::string text = PedigreeTextTree(*file, Puppy(), 3, true);
    EXPECT_TRUE(MatchesGolden(text + "\n", "tree_3_left.txt"));
    const std::vector<std::string> lines = TextLines(text);
    ASSERT_EQ(lines.size(), 15u);
    // The first line has 20 spaces, a connector of 10 characters and the 15 of "Great Grandsire",
    // 45 in all. The shorter lines are padded to this width.
    const size_t width = lines[0].size();
    bool someLineStartsAtTheLeft = false;
    for (const std::string& line : lines) {
        EXPECT_EQ(line.size(), width) << line;
        // At least one line must begin without a space, or the whole tree would carry a needless
        // margin on the left.
        someLineStartsAtTheLeft |= line[0] != ' ';
    }
    EXPECT_TRUE(someLineStartsAtTheLeft);
    EXPECT_EQ(lines[0], "Great Grandsire --------+                    ");
    EXPECT_EQ(lines[7], std::string(width - 13, ' ') + "Puppy B PP100");
}

TEST_F(PedigreeTextTreeTest, TenGenerationsUseColumnsFiveWide)
{
    const std::vector<std::string> lines = TextLines(PedigreeTextTree(*file, Puppy(), 10, false));
    // 2^11 - 1 = 2047 lines, with the subject in the middle at index 1023 and the father at 511,
    // the middle of the upper half. Depth 10 is indented by nine columns of five characters, 45
    // spaces.
    ASSERT_EQ(lines.size(), 2047u);
    EXPECT_EQ(lines[1023], "Puppy B PP100");
    EXPECT_EQ(lines[511], "+--- Father CH");
    EXPECT_EQ(lines[0], std::string(45, ' ') + "+--- ") << "node 1024 at depth 10";
}

TEST_F(PedigreeTextTreeTest, TypedSubjectAndParents)
{
    // The subject and the sire are typed, but the dam is a stored animal, so her side can still be
    // followed in the file.
    const AnimalNameResults planned{"Planned Litter", kTypedSubject, "Imported Stud",
                                    kTypedSire,       "Mother",      ids["Mother"]};
    const std::vector<std::string> lines = TextLines(PedigreeTextTree(*file, planned, 3, false));
    ASSERT_EQ(lines.size(), 15u);
    // The three spaces are a separator, the blank sex letter and the separator before the empty
    // registration.
    EXPECT_EQ(lines[7], "Planned Litter   ") << "with the unknown sex letter and no registration";
    EXPECT_EQ(lines[3], "+-------- Imported Stud");
    EXPECT_EQ(lines[11], "+-------- Mother");
    // The line below Mother's at index 11 that belongs to her dam, read from her record although
    // the subject has none.
    EXPECT_EQ(lines[13], "          +-------- Granddam");
}
