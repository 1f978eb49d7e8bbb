// The custom inquiry's descendants inbred on an ancestor: the collection
// order, a pedigree loop, the sex choice and the shares.
#include "reports/inbred_descendants.h"
#include "tests/reports/animal_table_fixture.h"
#include "tests/reports/scripted_progress.h"

using namespace reports_test;

// Runs the inquiry for descendants inbred on an ancestor over a ten-animal table in which Son and
// Daughter are half siblings by Ancestor. Inquiry sends the report to memory and returns its text,
// and it leaves the status and the number listed in the shared outcome field. A test therefore
// reads outcome after the Inquiry call it belongs to and before the next one.
class InbredDescendants : public AnimalTableTest {
protected:
    void SetUp() override
    {
        AnimalTableTest::SetUp();
        StoreTable({
            {.name = "Ancestor", .sex = 'D'},
            {.name = "Dam One", .sex = 'B'},
            {.name = "Dam Two", .sex = 'B'},
            {.name = "Outcross", .sex = 'B'},
            {.name = "Son", .sex = 'D', .sire = "Ancestor", .dam = "Dam One"},
            {.name = "Daughter", .sex = 'B', .sire = "Ancestor", .dam = "Dam Two"},
            {.name = "Inbred Bitch", .sex = 'B', .sire = "Son", .dam = "Daughter", .born = "02/03/2005"},
            {.name = "Inbred Dog", .sex = 'D', .sire = "Son", .dam = "Daughter"},
            {.name = "One Side", .sex = 'B', .sire = "Son", .dam = "Outcross"},
            {.name = "Grand Bitch", .sex = 'B', .sire = "Son", .dam = "Inbred Bitch"},
        });
    }

    std::string Inquiry(const std::string& ancestor, char sex, ScriptedProgress* meter = nullptr)
    {
        ScriptedProgress quiet;
        MemoryLineSink lines;
        ReportTarget target{lines, 91, 10};
        outcome = WriteInbredDescendants(*file, ids.at(ancestor), sex, target, meter ? *meter : quiet, "Title");
        return lines.Text();
    }

    InbredDescendantsOutcome outcome;
};

TEST_F(InbredDescendants, ChildrenBeforeTheirParentsTheAncestorLast)
{
    const std::vector<int32_t> collected = CollectDescendants(*file, ids["Ancestor"]);
    // This is the order of a depth-first walk that adds an animal after its offspring. From Son it
    // goes to Inbred Bitch and on to Grand Bitch, who is therefore first. Animals reached again
    // through Daughter are not repeated.
    const std::vector<int32_t> expected{ids["Grand Bitch"], ids["Inbred Bitch"], ids["Inbred Dog"], ids["One Side"],
                                        ids["Son"],         ids["Daughter"],     ids["Ancestor"]};
    EXPECT_EQ(collected, expected);
}

TEST_F(InbredDescendants, ALoopInThePedigreeEnds)
{
    TDog ancestor(*file);
    ASSERT_TRUE(ancestor.RecallData(ids["Ancestor"]));
    // Makes a grandson the sire of his own grandsire. The collection must still end, with the same
    // seven animals and the ancestor last.
    ancestor.SetSire(ids["Inbred Dog"]);
    ASSERT_EQ(ancestor.StoreData(), SaveDataResult::Stored);
    const std::vector<int32_t> collected = CollectDescendants(*file, ids["Ancestor"]);
    EXPECT_EQ(collected.size(), 7u);
    EXPECT_EQ(collected.back(), ids["Ancestor"]);
}

// Inbred through both parents is listed; one side only is not; "females"
// lists daughters and granddaughters only.
TEST_F(InbredDescendants, TheSharesOfOneSex)
{
    // Inbred Bitch has Ancestor one step behind each parent: 1/2 to the power 1+1+1 is 12.5%.
    // Grand Bitch has him one step behind her sire and twice at two steps behind her dam: two
    // times 1/16, again 12.5%.
    ScriptedProgress meter;
    // Equal shares by identifier.
    EXPECT_EQ(Inquiry("Ancestor", 'B', &meter), "COI = 12.5000  Inbred Bitch  -  born: 02/03/2005\n"
                                                "COI = 12.5000  Grand Bitch - birth unknown\n");
    EXPECT_EQ(outcome.listed, 2);
    // The meter's total of 7 equals the number of animals collected, the ancestor and both sexes
    // included, not the 2 listed.
    EXPECT_EQ(meter.shown, "Title|Calculate COI's for descendants.|7");
    EXPECT_EQ(Inquiry("Ancestor", 'D'), "COI = 12.5000  Inbred Dog - birth unknown\n");
}

TEST_F(InbredDescendants, NoResultAndCancel)
{
    // Outcross has one daughter, who descends from her through the dam alone. Finding nobody is a
    // normal result with status Ok, which tells it apart from the cancelled run below.
    EXPECT_EQ(Inquiry("Outcross", 'B'), "");
    EXPECT_EQ(outcome.status, InbreedingStatus::Ok);
    EXPECT_EQ(outcome.listed, 0);
    ScriptedProgress cancel;
    cancel.cancelAtCall = 2;
    EXPECT_EQ(Inquiry("Ancestor", 'B', &cancel), "");
    EXPECT_EQ(outcome.status, InbreedingStatus::Cancelled);
}
