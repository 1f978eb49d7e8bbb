// The sibling list on two litters of one pair, a pup of unknown birth and
// half-siblings by either parent.
#include "reports/report_data_items.h"
#include "reports/sibling_list.h"
#include "tests/reports/animal_table_fixture.h"
#include "tests/reports/golden_text.h"
#include "tests/reports/subject_results.h"

using namespace reports_test;

// Stores one small table for each test and turns a subject into report text. The report's return
// value is kept in caption, so a test can check both the text and the caption of its latest Report
// call.
class SiblingList : public AnimalTableTest {
protected:
    void SetUp() override
    {
        AnimalTableTest::SetUp();
        file->SetThisKennelClub("AKC");
        // The pair has two litters of two, born 03/01/2001 and 06/15/2003, and one pup without a
        // birth date. They are stored out of birth order, so the order in the report can't come
        // from the identifiers. The half-siblings share the first litter's birth date, so the date
        // alone can't tell them apart.
        StoreTable({
            {.name = "The Sire", .sex = 'D'},
            {.name = "The Dam", .sex = 'B'},
            {.name = "Other Sire", .sex = 'D'},
            {.name = "Other Dam", .sex = 'B'},
            {.name = "Pup Unknown", .sex = 'D', .sire = "The Sire", .dam = "The Dam"},
            {.name = "Pup Three",
             .sex = 'B',
             .sire = "The Sire",
             .dam = "The Dam",
             .akc = "WS300",
             .born = "06/15/2003"},
            {.name = "Pup One", .sex = 'D', .sire = "The Sire", .dam = "The Dam", .born = "03/01/2001"},
            {.name = "Pup Four", .sire = "The Sire", .dam = "The Dam", .born = "06/15/2003"},
            {.name = "Pup Two", .sex = 'B', .sire = "The Sire", .dam = "The Dam", .born = "03/01/2001"},
            {.name = "Half By Dam", .sex = 'D', .sire = "Other Sire", .dam = "The Dam", .born = "03/01/2001"},
            {.name = "Half By Sire", .sex = 'B', .sire = "The Sire", .dam = "Other Dam", .born = "03/01/2001"},
            {.name = "Without Dam", .sex = 'B', .sire = "The Sire", .born = "03/01/2001"},
        });
    }

    std::string Report(const AnimalNameResults& subject, const SiblingListOptions& options = {})
    {
        MemoryLineSink lines;
        ReportTarget target{lines, 91, 12};
        caption = WriteSiblingReport(*file, subject, options, target, nullptr);
        return lines.Text();
    }
    // Looks the name up with at, which throws for a name not in the table instead of quietly
    // adding identifier 0.
    std::string Report(const std::string& subject, const SiblingListOptions& options = {})
    {
        return Report(FoundSubject(*file, ids.at(subject)), options);
    }

    std::string caption;
};

// Litters stand in blocks, the older first, the pup of unknown birth last;
// half-siblings by either parent are left out.
TEST_F(SiblingList, TheSubjectsLittersInOrderOfBirth)
{
    const std::string traditional = Report("Pup Three");
    EXPECT_EQ(caption, "Siblings of Pup Three");
    EXPECT_EQ(traditional.find("Half By"), std::string::npos);
    // The same subject again in the selected data layout; both texts are joined and compared with
    // one expected file.
    const std::string selected =
        Report("Pup Three", {.selectedData = true, .animalMask = kItemName | kItemSex | kItemBirthDate | kItemParents});
    EXPECT_TRUE(MatchesGolden(traditional + selected, "siblings.txt"));
}

TEST_F(SiblingList, ASubjectWithoutARecordedDamGetsTheHeaderOnly)
{
    const std::string text = Report("Without Dam");
    const std::string header = "     By: The Sire\n\n";
    // Stops the test if the text is too short, because the subtraction below is unsigned and would
    // wrap round to a position past the end.
    ASSERT_GT(text.size(), header.size());
    EXPECT_EQ(text.substr(text.size() - header.size()), header) << text;
}

TEST_F(SiblingList, ATypedSubjectWithBothParentsFoundListsThePairsOffspring)
{
    // The subject itself has no record, just a typed name. The sire and dam carry real
    // identifiers, and through these the offspring are found.
    const AnimalNameResults planned{"Repeat Breeding", kTypedSubject, "The Sire",
                                    ids["The Sire"],   "The Dam",     ids["The Dam"]};
    const std::string text = Report(planned);
    // The line break before the name makes a match count just at the start of a line. All five
    // pups are expected, since no recorded subject is among them.
    for (const char* pup : {"Pup One", "Pup Two", "Pup Three", "Pup Four", "Pup Unknown"})
        EXPECT_NE(text.find(std::string("\n") + pup), std::string::npos) << pup;
    // The dam is typed too and has no identifier, so there is no recorded pair. The sire's
    // offspring alone must not be listed.
    const AnimalNameResults typedDam{"Repeat Breeding", kTypedSubject,    "The Sire",
                                     ids["The Sire"],   "Visiting Bitch", kTypedDam};
    EXPECT_EQ(Report(typedDam).find("Pup One"), std::string::npos);
}
