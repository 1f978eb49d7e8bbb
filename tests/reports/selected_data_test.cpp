// An animal's selected data items as report lines, compared with the
// expected text.
#include "reports/report_data_items.h"
#include "reports/selected_data.h"
#include "tests/reports/golden_text.h"
#include "tests/reports/memory_pedigree.h"
#include "tests/reports/report_animals.h"

using namespace reports_test;

namespace {

// kItemCompressed is left out on purpose: EveryItemAtTheNarrowestAndAWiderLine adds it to both
// masks for a second set of expected texts.
constexpr uint32_t kEveryAnimalItem = kItemName | kItemRegistration | kItemSex | kItemBirthDate | kItemPublished |
                                      kItemDeathDate | kItemDeathCause | kItemMicroChip | kItemDNAIdent | kItemDualReg |
                                      kItemParents | kItemTitles | kItemClearances | kItemImportData |
                                      kItemDescription | kItemBreeder | kItemOwner | kItemNotes | kItemCOI;
// The selector has no parent box for sex, parents and inbreeding.
constexpr uint32_t kEveryParentItem = kEveryAnimalItem & ~(kItemSex | kItemParents | kItemCOI);

} // namespace

class SelectedDataTest : public ReportAnimalsTest {
protected:
    // Recalls the animal by name through the fixture, writes it to a fresh sink and returns what
    // the sink collected, so calls don't see each other's lines. The 12 in the target is the
    // number of generations for the coefficient, as in "12 Generation COI". The pedigree source
    // may stay null; the coefficient test passes its own.
    std::string Written(const std::string& animal, uint32_t animalMask, uint32_t parentMask, int32_t indent,
                        int32_t width, ParentSource* parents = nullptr)
    {
        MemoryLineSink lines;
        ReportTarget target{lines, width, 12, parents};
        TDog dog = Recalled(animal);
        WriteSelectedData(dog, target, animalMask, parentMask, indent);
        return lines.Text();
    }
};

TEST_F(SelectedDataTest, EveryItemAtTheNarrowestAndAWiderLine)
{
    // Each width has its own pair of expected files, for example every_item_91.txt and
    // every_item_compressed_91.txt, so a change in line breaking shows up separately for each.
    for (const int32_t width : {91, 132}) {
        const std::string suffix = "_" + std::to_string(width) + ".txt";
        EXPECT_TRUE(MatchesGolden(Written("Tanglewood Midnight Sonata", kEveryAnimalItem, kEveryParentItem, 0, width),
                                  "every_item" + suffix));
        EXPECT_TRUE(MatchesGolden(Written("Tanglewood Midnight Sonata", kEveryAnimalItem | kItemCompressed,
                                          kEveryParentItem | kItemCompressed, 0, width),
                                  "every_item_compressed" + suffix));
    }
}

// At a deep indent the name stays on its line however long it is, an item
// that does not fit after the indent stands alone, and a parent's
// continuation lines start 7 places further in.
TEST_F(SelectedDataTest, DeepIndent)
{
    // With an indent of 40, a line of 91 leaves 51 places for items and a line of 132 leaves 92.
    // The notes are masked out here; the parents keep theirs.
    for (const int32_t width : {91, 132}) {
        EXPECT_TRUE(MatchesGolden(
            Written("Tanglewood Midnight Sonata", kEveryAnimalItem & ~kItemNotes, kEveryParentItem, 40, width),
            "deep_indent_" + std::to_string(width) + ".txt"));
    }
}

TEST_F(SelectedDataTest, SingleItems)
{
    // Each text is compared whole, including the blank line that ends an animal. With no item
    // chosen, that blank line is all that is written.
    struct Case {
        const char* name;
        uint32_t mask;
        std::string text;
    } cases[] = {
        {"name only", kItemName, "MACH Tanglewood Midnight Sonata USA/GB/FR CH GCH CD TDX\n\n"},
        // The customization code hides only the selector's boxes.
        {"publication", kItemName | kItemPublished,
         "MACH Tanglewood Midnight Sonata USA/GB/FR CH GCH CD TDX  Published: 01/2002\n\n"},
        {"no name", kItemBirthDate | kItemSex, "(B)  Born: 04/22/2001\n\n"},
        {"parents by name", kItemName | kItemParents,
         "MACH Tanglewood Midnight Sonata USA/GB/FR CH GCH CD TDX\n Sire: Kingsmead Royal Flush CH\n  Dam: Briarwood "
         "Summer Rain\n\n"},
        {"nothing", 0, "\n"},
    };
    // The parent mask is kItemName in each case, yet parent lines appear just where the animal
    // mask has kItemParents: the animal mask decides whether parents are written, the parent mask
    // what they show.
    for (const Case& c : cases)
        EXPECT_EQ(Written("Tanglewood Midnight Sonata", c.mask, kItemName, 0, 91), c.text) << c.name;
    // Items without data leave neither label nor gap, even when all are asked for. The coefficient
    // is the exception: with no known parents it is still written, as 0.0000%.
    EXPECT_EQ(Written("Plain Name Only", kEveryAnimalItem, kEveryParentItem, 0, 91),
              "Plain Name Only  12 Generation COI: 0.0000%\n\n");
}

TEST_F(SelectedDataTest, ACoefficientThatCannotBeCalculatedIsUnavailable)
{
    MemoryPedigree failing;
    // The failure is placed at the subject's sire, so it is met while the pedigree is being
    // followed. The rest of the line must still be written.
    failing.FailAt(ids["Kingsmead Royal Flush"]);
    EXPECT_EQ(Written("Tanglewood Midnight Sonata", kItemName | kItemCOI, 0, 0, 91, &failing),
              "MACH Tanglewood Midnight Sonata USA/GB/FR CH GCH CD TDX  12 Generation COI: unavailable\n\n");
}

namespace {

// Fails at its `failAt`-th line with the given exception.
template <typename Failure>
class FailingSink : public LineSink {
public:
    explicit FailingSink(int failAt) : failAt_(failAt) {}
    void WriteLine(std::string_view line) override
    {
        // The count rises before the comparison, so failAt 2 lets one line through and throws at
        // the second. The refused line is not kept. Later calls have passed the number and
        // succeed, which lets one sink serve a failing animal and then a good one.
        if (++lines_ == failAt_)
            throw Failure("no room");
        text += std::string(line) + "\n";
    }
    std::string text;

private:
    int failAt_;
    int lines_ = 0;
};

} // namespace

TEST_F(SelectedDataTest, AFailedWriteEndsTheReportAndAnyOtherFailureTheAnimal)
{
    TDog dog = Recalled("Tanglewood Midnight Sonata");
    FailingSink<ReportWriteError> full(2);
    ReportTarget fullTarget{full, 91, 12};
    // A ReportWriteError must reach the caller, since it ends the whole report.
    EXPECT_THROW(WriteSelectedData(dog, fullTarget, kEveryAnimalItem, kEveryParentItem, 0), ReportWriteError);

    FailingSink<std::runtime_error> broken(2);
    ReportTarget brokenTarget{broken, 91, 12};
    WriteSelectedData(dog, brokenTarget, kEveryAnimalItem, kEveryParentItem, 0);
    // The first line break is also the last character, so exactly one line was kept and nothing
    // followed the failure, not even the closing blank line.
    EXPECT_EQ(broken.text.find('\n'), broken.text.size() - 1) << "the animal stops at its failed line";
    // The same sink is used again; its count is already past 2, so this animal is written in full.
    // The line break that starts the expected ending belongs to the first animal's one kept line.
    WriteSelectedData(dog, brokenTarget, kItemName, 0, 0);
    EXPECT_TRUE(broken.text.ends_with("\nMACH Tanglewood Midnight Sonata USA/GB/FR CH GCH CD TDX\n\n"))
        << "the next one is written";
}
