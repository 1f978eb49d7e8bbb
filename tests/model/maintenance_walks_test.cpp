/*
 * Runs the two maintenance walks over a small data set, one deleting animals without links and one
 * saving animals anew under the current rules. Both walks take a callback that is told a number
 * and decides whether to go on. The tests store animals, run a walk, and then recall the animals
 * by identifier to see what became of them. The count a walk reports is checked as well, including
 * after a failed write and after a cancel.
 */
#include "engine/file_faults.h"
#include "model/common_routines.h"
#include "model/defaults_reapply.h"
#include "model/orphan_purge.h"
#include "tests/model/maintenance_fixture.h"

namespace maintenance_test {
namespace {

// The callback for walks that are to run to their end; returning false would stop them.
bool GoOn(int32_t)
{
    return true;
}

using OrphanPurge = MaintenanceData;

TEST_F(OrphanPurge, AnAnimalLinkedToNothingIsAnOrphan)
{
    // Stored without links of its own. The rows below name it as a parent, and that is what keeps
    // it from being an orphan at the end.
    const int32_t sire = Animal("Sire");
    // A microchip or a comment does not tie an animal to anything. A parent, a title date, a
    // foreign title or a clearance does, and a title merely marked as held counts as much as one
    // with a date.
    const struct {
        const char* animal;
        std::function<void(TDog&)> fill;
        bool orphan;
    } cases[] = {
        {"Microchip only", [](TDog& dog) { dog.SetMicroChip("985112003456789"); }, true},
        {"Comment only", [](TDog& dog) { dog.SetCommentLine(1, "Kept for the record"); }, true},
        {"With a sire", [&](TDog& dog) { dog.SetSire(sire); }, false},
        {"With a dam", [&](TDog& dog) { dog.SetDam(sire); }, false},
        {"Stud book", [](TDog& dog) { dog.SetTitleDate(0, Published(2015, 3)); }, false},
        {"Titled", [](TDog& dog) { dog.SetTitleDate(63, kPubDateHeld); }, false},
        {"Foreign champion", [](TDog& dog) { dog.SetCountry(25, "CAN"); }, false},
        {"Cleared", [](TDog& dog) { dog.SetClearance(6, "OFA Good"); }, false},
    };
    for (const auto& c : cases) {
        TDog dog = Recalled(Animal(c.animal, c.fill));
        EXPECT_EQ(IsOrphan(dog), c.orphan) << c.animal;
    }
    // Recalled after the loop, when animals naming it as sire and as dam are stored.
    TDog parent = Recalled(sire);
    EXPECT_FALSE(IsOrphan(parent)) << "a sire";
}

TEST_F(OrphanPurge, RemovesTheOrphansAndCountsThem)
{
    const int32_t chip = Animal("Microchip Only", [](TDog& dog) { dog.SetMicroChip("985112003456789"); });
    const int32_t sire = Animal("Sire");
    // The link works both ways: the pup is kept for having a sire, and the sire for having a
    // child.
    const int32_t pup = Animal("Pup", [&](TDog& dog) { dog.SetSire(sire); });
    int32_t removed = 0;
    PurgeOrphans(*file, false, removed, GoOn);
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(Exists(chip));
    EXPECT_TRUE(Exists(sire));
    EXPECT_TRUE(Exists(pup));
    removed = 0;
    // A second walk must find nothing more to remove, as the first left no orphans behind.
    PurgeOrphans(*file, false, removed, GoOn);
    EXPECT_EQ(removed, 0);
}

TEST_F(OrphanPurge, StrippingRemovesLitterRecordsAndTheirLinks)
{
    const int32_t sire = Animal("Sire", [](TDog& dog) { dog.SetCommentLine(4, "Import"); });
    const int32_t dam = Animal("Dam", [](TDog& dog) { dog.SetMicroChip("985112003456789"); });
    // Has parents, a child and a comment, so it is no orphan; under stripping its name alone
    // condemns it.
    const int32_t litter = Animal("Litter of five", [&](TDog& dog) {
        dog.SetSire(sire);
        dog.SetDam(dam);
        dog.SetCommentLine(1, "Whelped at home");
    });
    const int32_t pup = Animal("Pup of the Litter", [&](TDog& dog) {
        dog.SetSire(litter);
        dog.SetDam(dam);
        dog.SetMicroChip("985112000000001");
    });
    // The lower-case name and the title date show that neither saves a litter record.
    const int32_t lower = Animal("litter 2", [&](TDog& dog) { dog.SetTitleDate(1, Published(2015, 0)); });
    int32_t removed = 0;
    PurgeOrphans(*file, true, removed, GoOn);
    // The two litter records. The sire is not counted, although the deleted litter was the one
    // animal that named it.
    EXPECT_EQ(removed, 2);
    EXPECT_FALSE(Exists(litter));
    EXPECT_FALSE(Exists(lower));
    // The link to the litter is set to 0 while the dam, who stays, is kept as a parent.
    EXPECT_EQ(Recalled(pup).GetSire(), 0) << "no child names a deleted animal";
    EXPECT_EQ(Recalled(pup).GetDam(), dam);
    for (const int32_t animal : {sire, dam, pup}) {
        const TDog dog = Recalled(animal);
        EXPECT_EQ(dog.GetMicroChip(), "") << animal;
        for (int32_t line = 1; line <= 4; ++line)
            EXPECT_EQ(dog.GetCommentLine(line), "") << animal;
    }
}

TEST_F(OrphanPurge, OnlyDeletionsThatWentAreCounted)
{
    for (const bool stripExtras : {false, true}) {
        SCOPED_TRACE(stripExtras ? "litter record" : "orphan");
        const int32_t kept = Animal(stripExtras ? "Litter Kept" : "Orphan Kept");
        FileFaultPlan plan;
        // The plan is set after the animal is stored, so the failing write falls into the purge,
        // and it is cleared before the animal is looked up again.
        plan.failWrite = 1;
        SetFileFaultPlan(plan);
        int32_t removed = 0;
        PurgeOrphans(*file, stripExtras, removed, GoOn);
        ClearFileFaultPlan();
        EXPECT_EQ(removed, 0);
        EXPECT_TRUE(Exists(kept));
        // Removes the survivor so that the second round starts without it and its count is not
        // disturbed.
        Recalled(kept).DeleteData();
    }
}

TEST_F(OrphanPurge, CancelKeepsWhatWasDoneAndTheCount)
{
    const int32_t first = Animal("First Orphan");
    const int32_t second = Animal("Second Orphan");
    int32_t removed = 0;
    // The first orphan is already gone when the callback says stop, so the count is 1 and not 0.
    PurgeOrphans(*file, false, removed, [](int32_t) { return false; });
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(Exists(first));
    EXPECT_TRUE(Exists(second));
}

class DefaultsReapply : public MaintenanceData {
protected:
    // The choice of sex words is not part of the fixture's file and would carry over into later
    // tests.
    void TearDown() override
    {
        SelectSexWords(false);
        MaintenanceData::TearDown();
    }
};

TEST_F(DefaultsReapply, PassesEveryAnimalThroughTheCurrentRules)
{
    file->SetLitterSeparator(true);
    // Stored before SelectSexWords(true), so the record holds the old letter D until the walk
    // saves it anew.
    const int32_t john = Animal("john o'brien mcdonald ii", [](TDog& dog) {
        dog.SetSex('D');
        dog.SetAKC("SR12345601");
    });
    const int32_t bess = Animal("bess", [](TDog& dog) { dog.SetSex('B'); });
    const int32_t unknown = Animal("ALREADY RIGHT");
    SelectSexWords(true); // as the male/female customization asks

    // Three animals changed: two in name and sex letter, the third in its name alone.
    EXPECT_EQ(ReapplyDefaults(*file, TextCase::Proper, GoOn), 3);

    const TDog first = Recalled(john);
    EXPECT_EQ(first.GetName(), "John O'Brien McDonald II");
    EXPECT_EQ(first.GetSex(), 'M');
    EXPECT_EQ(first.GetAKC(), "SR123456/01");
    EXPECT_EQ(Recalled(bess).GetSex(), 'F');
    EXPECT_EQ(Recalled(unknown).GetName(), "Already Right");
    // Looking up the new name must still lead to the same identifier.
    EXPECT_EQ(file->Get_Animal_PermID("John O'Brien McDonald II"), john);
    // A repeated walk counts 0, which shows that animals already right are not counted as changed.
    EXPECT_EQ(ReapplyDefaults(*file, TextCase::Proper, GoOn), 0) << "nothing is left to change";
}

} // namespace
} // namespace maintenance_test
