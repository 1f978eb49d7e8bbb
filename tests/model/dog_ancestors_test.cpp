/*
 * Checks how relationships are followed through stored animals in both directions. Each test
 * builds a small family with Store, which needs the parents' identifiers and so has to run from
 * the oldest animal down. Upwards, a pedigree is laid out as a binary heap, and single parent
 * links are read or searched for an ancestor. Downwards, offspring are stepped through or listed
 * from the sire and dam links. Identifier 0 stands for an unknown parent throughout and must never
 * be treated as an animal.
 */
#include "tests/model/dog_fixture.h"

#include "engine/file_faults.h"
#include "engine/os_error.h"
#include "model/dog_ancestors.h"
#include "model/parent_links.h"

#include <limits>
#include <map>

using namespace breed_test;

TEST_F(DogTest, AnimalsWithoutParentsHaveEmptyPedigrees)
{
    TDog dog(*file);
    dog.RecallData(Store("Founder"));
    dog.FindAncestors(4);
    // Four generations and the subject make 2^5 - 1 = 31 positions, numbered 0 to 30.
    ASSERT_EQ(dog.GetAncestorCount(), 31);
    EXPECT_EQ(dog.AncestorAtPos(0), dog.GetPermID());
    // Runs one past the end on purpose: position 31 lies outside the pedigree and gives 0 like an
    // unknown ancestor, whereas a negative position throws.
    for (int32_t p = 1; p <= 31; ++p)
        EXPECT_EQ(dog.AncestorAtPos(p), 0) << p;
    // A depth of 0 is raised to 1, so the subject and both parents always have a place.
    for (uint8_t g : {0, 1}) {
        dog.FindAncestors(g);
        EXPECT_EQ(dog.GetAncestorCount(), 3) << int(g);
    }
    try {
        dog.AncestorAtPos(-1);
        ADD_FAILURE() << "no error";
    } catch (const ModelError& error) {
        EXPECT_STREQ(error.what(), "Module: Animal_And_Breed_Objects\nfunction TDog.AncestorAtPos: -1");
    }
    // This depth would need 2^32 - 1 positions, more than an int32_t can number; 30 generations
    // need 2^31 - 1, which just fits.
    EXPECT_THROW(dog.FindAncestors(31), ModelError) << "positions are 32-bit";
}

TEST_F(DogTest, AncestorsComeInHeapOrder)
{
    // Position -> animal; position 6 unknown, and one animal at 7 and 9.
    const std::map<int32_t, std::string> names = {{0, "Subject"}, {1, "Sire"}, {2, "Dam"},    {3, "SS"},
                                                  {4, "SD"},      {5, "DS"},   {7, "Shared"}, {8, "SSD"},
                                                  {9, "Shared"},  {10, "SDD"}, {11, "DSS"},   {12, "DSD"}};
    std::map<std::string, int32_t> ids;
    const auto idAt = [&](int32_t p) { return names.count(p) ? ids[names.at(p)] : 0; };
    // The parents of position p sit at 2p + 1 (sire) and 2p + 2 (dam). Going down from the highest
    // position stores parents before their children: the sire at 1 is stored after the animals at
    // 3 and 4, whose identifiers it needs. "Shared" is stored once, at position 9, and reused at
    // 7.
    for (int32_t p = 14; p >= 0; --p) {
        if (names.count(p) && !ids.count(names.at(p)))
            ids[names.at(p)] = Store(names.at(p), idAt(2 * p + 1), idAt(2 * p + 2));
    }

    TDog dog(*file);
    ASSERT_TRUE(dog.RecallData("Subject"));
    dog.FindAncestors(3);
    ASSERT_EQ(dog.GetAncestorCount(), 15);
    for (int32_t p = 0; p < 15; ++p)
        EXPECT_EQ(dog.AncestorAtPos(p), idAt(p)) << p;
    // The second search below goes one generation deeper on the same TDog, so the result must
    // grow, with zeros where the data set knows nobody.
    EXPECT_EQ(dog.AncestorAtPos(15), 0);
    dog.FindAncestors(4);
    ASSERT_EQ(dog.GetAncestorCount(), 31);
    for (int32_t p = 0; p < 31; ++p)
        EXPECT_EQ(dog.AncestorAtPos(p), idAt(p)) << p;

    // A new animal's pedigree starts from the parents it was given.
    TDog fresh(*file);
    fresh.SetSire(ids["Sire"]);
    fresh.FindAncestors(2);
    // The animal has not been stored and has no identifier, so its own place stays 0 while its
    // sire's line is filled in: the sire at 1 and the sire's sire at 3.
    EXPECT_EQ(fresh.AncestorAtPos(0), 0);
    EXPECT_EQ(fresh.AncestorAtPos(1), ids["Sire"]);
    EXPECT_EQ(fresh.AncestorAtPos(3), ids["SS"]);
}

// The depth is the whole part of log2(position + 1): 6 gives log2(7), so 2, and 7 gives log2(8),
// so 3. The largest int32_t must give 31, although adding 1 to it would overflow 32 bits.
TEST(GenerationAtPos, IsTheDepthInTheHeap)
{
    const std::pair<int32_t, int32_t> cases[] = {
        {-1, -1}, {0, 0}, {1, 1},  {2, 1},  {3, 2},
        {6, 2},   {7, 3}, {14, 3}, {15, 4}, {std::numeric_limits<int32_t>::max(), 31}};
    for (const auto& [position, generation] : cases)
        EXPECT_EQ(GenerationAtPos(position), generation) << position;
}

TEST_F(DogTest, OffspringAreWalkedInTheOrderStored)
{
    const int32_t sire = Store("Sire");
    const int32_t dam = Store("Dam");
    const int32_t other = Store("Other");
    const int32_t a = Store("A", sire, dam);
    Store("Elsewhere", other, 0);
    const int32_t b = Store("B", sire, 0);
    const int32_t c = Store("C", sire, dam);

    TDog father(*file);
    father.RecallData(sire);
    // No sex was set on these animals: being a sire or a dam follows from the offspring stored
    // under them.
    EXPECT_TRUE(father.IsSire());
    EXPECT_FALSE(father.IsDam());
    struct Step {
        int32_t mode;
        int32_t child;
        int32_t result;
    } steps[] = {
        {OffspringFirst, 0, a},    {OffspringNext, a, b},     {OffspringNext, b, c},   {OffspringNext, c, 0},
        {OffspringPrevious, a, 0}, {OffspringPrevious, c, b}, {OffspringNext, 999, 0},
    };
    // Both ends of the list give 0, and so does a step from 999, which is no child of this sire.
    // "Elsewhere" was stored between A and B but belongs to another sire, so it is not met.
    for (const Step& s : steps)
        EXPECT_EQ(father.NextOffspring(s.mode, s.child), s.result) << s.mode << " from " << s.child;

    TDog mother(*file);
    mother.RecallData(dam);
    EXPECT_TRUE(mother.IsDam());
    EXPECT_EQ(mother.NextOffspring(OffspringFirst, 0), a);
    // B has no dam on record, so the mother's list goes from A straight to C.
    EXPECT_EQ(mother.NextOffspring(OffspringNext, a), c);

    TDog childless(*file);
    childless.RecallData(c);
    for (int32_t mode : {OffspringFirst, OffspringPrevious, OffspringNext})
        EXPECT_EQ(childless.NextOffspring(mode, 0), 0);
}

// A step from the child the last call gave goes on from that child's entry:
// an offspring stored since is reached, one deleted since is passed over.
TEST_F(DogTest, AStepFromTheLastChildSeesWhatChangedSince)
{
    const int32_t sire = Store("Sire");
    const int32_t a = Store("A", sire, 0);
    const int32_t b = Store("B", sire, 0);
    TDog father(*file);
    father.RecallData(sire);
    ASSERT_EQ(father.NextOffspring(OffspringFirst, 0), a);
    TDog gone(*file);
    gone.RecallData(b);
    // Storing an animal with an empty name deletes it, as the result checked below confirms.
    gone.SetName("");
    ASSERT_EQ(gone.StoreData(), SaveDataResult::Deleted);
    const int32_t d = Store("D", sire, 0);
    // B is gone and D is new, so the step from A lands on D. A list of children remembered from
    // the first call would still give B.
    EXPECT_EQ(father.NextOffspring(OffspringNext, a), d);
    EXPECT_EQ(father.NextOffspring(OffspringPrevious, d), a);
    EXPECT_EQ(father.NextOffspring(OffspringNext, a), d);
    EXPECT_EQ(father.NextOffspring(OffspringNext, d), 0);
}

TEST_F(DogTest, AnAnimalWithoutAnIdentifierIsNobodysParent)
{
    Store("Unknown parents"); // stored with sire and dam 0
    TDog fresh(*file);
    TDog typed(*file);
    // The failed recall leaves this dog without an identifier. Looking up offspring under 0 would
    // find the animal stored above, whose parents are both 0.
    EXPECT_FALSE(typed.RecallData("Not in the data set"));
    for (TDog* dog : {&fresh, &typed}) {
        EXPECT_FALSE(dog->IsSire());
        EXPECT_FALSE(dog->IsDam());
        EXPECT_EQ(dog->NextOffspring(OffspringFirst, 0), 0);
    }
}

TEST_F(DogTest, TheParentReadTellsAMissingAnimalAFounderAndAFailureApart)
{
    const int32_t founder = Store("Founder");
    const int32_t child = Store("Child", founder, 0);
    TDog deleted(*file);
    deleted.RecallData(Store("Deleted"));
    // An identifier that was once in use, to stand beside 999, which was never given out.
    const int32_t gone = deleted.GetPermID();
    deleted.DeleteData();

    struct Case {
        int32_t identifier;
        ParentRead read;
        ParentLinks links;
    } cases[] = {
        {child, ParentRead::Loaded, {founder, 0}},  {founder, ParentRead::Loaded, {0, 0}},
        {gone, ParentRead::NoSuchAnimal, {-7, -7}}, {999, ParentRead::NoSuchAnimal, {-7, -7}},
        {0, ParentRead::NoSuchAnimal, {-7, -7}},    {-2, ParentRead::NoSuchAnimal, {-7, -7}},
    };
    for (const Case& c : cases) {
        // The -7 values are no possible result, so they show whether the links were written. A
        // founder overwrites them with zeros; a missing animal leaves them.
        ParentLinks links{-7, -7}; // left alone unless the animal loads
        EXPECT_EQ(ReadParentLinks(*file, c.identifier, links), c.read) << c.identifier;
        EXPECT_EQ(links.sire, c.links.sire) << c.identifier;
        EXPECT_EQ(links.dam, c.links.dam) << c.identifier;
    }
    // A missing animal is an ordinary answer and is not reported to the user, unlike the read
    // failure below.
    EXPECT_EQ(MessageTexts(), "");

    // A read failure that no retry mends is never taken for a missing animal.
    SetFileFaultPlan({.failRead = 1, .osError = oserr::InvalidHandle});
    ParentLinks links;
    EXPECT_EQ(ReadParentLinks(*file, child, links), ParentRead::Failed);
    // Ended before anything else touches the files, or later reads would run under the fault plan
    // too.
    ClearFileFaultPlan();
    EXPECT_NE(MessageTexts(), "") << "the user was told";
}

TEST_F(DogTest, OffspringOfListsBothIndexesOnce)
{
    const int32_t parent = Store("Parent");
    const int32_t other = Store("Other");
    const int32_t byDam = Store("By dam", other, parent);
    const int32_t bySire = Store("By sire", parent, other);
    const int32_t byBoth = Store("By both", parent, parent);
    Store("Unrelated", other, other);

    std::vector<int32_t> listed;
    for (const auto& [identifier, record] : OffspringOf(*file, parent)) {
        listed.push_back(identifier);
        AnimalFront front;
        EXPECT_TRUE(file->ReadAnimalFrontAt(record, identifier, front)) << "each child with its own record";
    }
    // Children by sire come first, then those by dam, so "By dam" is last although it was stored
    // first. "By both" is found under both links but listed once.
    EXPECT_EQ(listed, (std::vector<int32_t>{bySire, byBoth, byDam}));
    EXPECT_TRUE(OffspringOf(*file, byDam).empty());
    EXPECT_TRUE(OffspringOf(*file, 0).empty()) << "unknown parents are stored as 0";
}

TEST_F(DogTest, IsAncestorOfWalksUpTheLinksOnly)
{
    const int32_t grandsire = Store("Grandsire");
    const int32_t granddam = Store("Granddam");
    const int32_t sire = Store("Sire", grandsire, granddam);
    const int32_t dam = Store("Dam");
    const int32_t pup = Store("Pup", sire, dam);
    const int32_t sibling = Store("Sibling", sire, dam);
    // Two animals written as each other's sire: a loop already in the data.
    const int32_t loopA = Store("Loop A");
    // Loop A has to exist before Loop B can name it as sire, so the loop is closed afterwards by
    // storing Loop A again with Loop B as its sire.
    const int32_t loopB = Store("Loop B", loopA);
    TDog a(*file);
    a.RecallData(loopA);
    a.SetSire(loopB);
    a.StoreData();
    const int32_t belowLoop = Store("Below the loop", loopA);

    // From "Below the loop" the walk goes to Loop A, Loop B and back to Loop A. It must find Loop
    // B on the way, and must end with false when it looks for an animal outside the loop.
    const struct {
        const char* name;
        int32_t ancestor;
        int32_t animal;
        bool result;
    } cases[] = {
        {"parent", sire, pup, true},
        {"grandparent through the sire", granddam, pup, true},
        {"a descendant is no ancestor", pup, grandsire, false},
        {"a sibling is no ancestor", sibling, pup, false},
        {"an animal is not its own ancestor", pup, pup, false},
        {"no animal", 0, pup, false},
        {"a loop ends the walk", pup, belowLoop, false},
        {"inside a loop", loopB, belowLoop, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsAncestorOf(*file, c.ancestor, c.animal), c.result) << c.name;
}
