// The coefficient of animals of a stored data set, read under one read lock.
#include "engine/file_faults.h"
#include "engine/os_error.h"
#include "reports/data_set_parents.h"
#include "reports/inbreeding_coefficient.h"
#include "reports/inbreeding_text.h"
#include "tests/reports/animal_table_fixture.h"

using namespace reports_test;

namespace {

// Computes coefficients from a stored data set instead of a pedigree in memory, using the puppy of
// a full brother and sister. The tests store these rows, recall the puppy and ask for her
// coefficient, an ancestor's share or the list of contributors. LockWatch stands between the
// calculation and the data set to count reads and check the lock at each one.
const std::vector<AnimalRow> kFullSiblingRows = {
    {"Sire", 'D', "", ""},
    {"Dam", 'B', "", ""},
    {"Brother", 'D', "Sire", "Dam"},
    {"Sister", 'B', "Sire", "Dam"},
    {"Puppy", 'B', "Brother", "Sister"},
};

// Checks at every read that the data set is read-locked.
class LockWatch : public DataSetParents {
public:
    explicit LockWatch(Breed_File& file) : DataSetParents(file), file_(file) {}
    ParentRead Parents(int32_t identifier, ParentLinks& links) override
    {
        ++reads;
        // Adds one when neither lock is held; the caller's write lock counts as protection as much
        // as a read lock.
        unlockedReads += !file_.IsReadLocked() && !file_.IsLocked();
        return DataSetParents::Parents(identifier, links);
    }
    int reads = 0;
    int unlockedReads = 0;

private:
    Breed_File& file_;
};

} // namespace

class InbreedingDataSet : public AnimalTableTest {};

TEST_F(InbreedingDataSet, FullSiblingsGiveAQuarter)
{
    StoreTable(kFullSiblingRows);
    const TDog puppy = Recalled("Puppy");
    const InbreedingResult coefficient = InbreedingCoefficient(puppy, 12);
    ASSERT_TRUE(coefficient.Ok());
    // Sire and Dam each add 1/2 to the power 3, and two eighths make 0.25. Such sums of powers of
    // two are exact in a double, so plain equality works.
    EXPECT_EQ(coefficient.value, 0.25);
    EXPECT_EQ(GenerationCoiText(12, coefficient.value), "12 Generation COI: 25.0000%");

    InbreedingContributions contributions;
    ASSERT_TRUE(InbreedingWithContributors(puppy, 12, true, contributions, nullptr).Ok());
    ASSERT_EQ(contributions.size(), 2u);
    EXPECT_EQ(contributions[0].PermID, ids["Sire"]);
    EXPECT_EQ(contributions[1].PermID, ids["Dam"]);
}

TEST_F(InbreedingDataSet, AShareFollowsTheAncestorsSexLetter)
{
    StoreTable(kFullSiblingRows);
    const TDog puppy = Recalled("Puppy");
    TDog sire = Recalled("Sire");
    TDog dam = Recalled("Dam");
    EXPECT_EQ(AncestorInbreedingShare(puppy, sire, 12).value, 0.125);
    EXPECT_EQ(AncestorInbreedingShare(puppy, dam, 12).value, 0.125);
    // The letter changes only in this record and is not stored: the share follows the record
    // passed in, not the data set.
    dam.SetSex('?');
    EXPECT_EQ(AncestorInbreedingShare(puppy, dam, 12).value, 0.125) << "unknown sex: the dam tables";
    sire.SetSex('?');
    EXPECT_EQ(AncestorInbreedingShare(puppy, sire, 12).value, 0) << "a sire never occurs as a dam";
}

TEST_F(InbreedingDataSet, TheWalkHoldsTheReadLockFromBeginningToEnd)
{
    StoreTable(kFullSiblingRows);
    const TDog puppy = Recalled("Puppy");
    LockWatch watch(*file);
    ASSERT_TRUE(InbreedingCoefficient(puppy, 12, &watch).Ok());
    // Brother, Sister, Sire and Dam are read once each; the puppy's own parents come from the
    // record already recalled.
    EXPECT_EQ(watch.reads, 4);
    EXPECT_EQ(watch.unlockedReads, 0);
    EXPECT_FALSE(file->IsReadLocked());

    // Under the caller's write lock it reads without giving the lock up.
    ASSERT_TRUE(file->Lock());
    EXPECT_EQ(InbreedingCoefficient(puppy, 12, &watch).value, 0.25);
    EXPECT_TRUE(file->IsLocked());
    file->Unlock();
    EXPECT_EQ(watch.unlockedReads, 0);
}

TEST_F(InbreedingDataSet, AFailedReadOfTheDataSetGivesNoNumber)
{
    StoreTable(kFullSiblingRows);
    const TDog puppy = Recalled("Puppy");
    // Set only after the puppy is recalled, so that the first read to fail belongs to the
    // calculation.
    SetFileFaultPlan({.failRead = 1, .osError = oserr::InvalidHandle});
    const InbreedingResult result = InbreedingCoefficient(puppy, 12);
    // Cleared before the check, so that no later file access meets the planned fault.
    ClearFileFaultPlan();
    EXPECT_EQ(result.status, InbreedingStatus::Failed);
}
