/*
 * Deletes animals from a small data set, with or without another animal taking their place, and
 * reads back what became of the offspring's links, the names and the merged data. A typical test
 * stores its dogs with Make, loads the one to go with FindAnimal or LoadAnimal, has
 * CheckReplacement judge the other, and calls DeleteAnimal. That order counts: a check is made
 * against the animal loaded at the time, and after DeleteAnimal none is loaded. The records are
 * then recalled into new TDog objects, so the comparisons see what was stored.
 */
#include "model/animal_replacement.h"

#include "model/breed_file.h"
#include "model/common_routines.h"
#include "model/dog_ancestors.h"
#include "tests/model/date_settings.h"
#include "tests/model/dog_fixture.h"

#include <functional>
#include <memory>

namespace {

using namespace breed_test;
using Fill = std::function<void(TDog&)>;

// Googletest builds a new fixture for each test, so no loaded animal or accepted replacement
// carries over from one test to the next.
class AnimalReplacementTest : public DogTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because the object below is built on the data set that file
        // points to.
        DogTest::SetUp();
        replacing = std::make_unique<AnimalReplacement>(*file);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the object built on the data set goes before the base class takes
        // down its own part.
        replacing.reset();
        DogTest::TearDown();
    }

    // Stores an animal with what `fill` gives it; its identifier.
    int32_t Make(const std::string& animal, const Fill& fill = {})
    {
        TDog dog(*file);
        // The name is set before fill runs, so a fill that stores nothing else still leaves a
        // named dog.
        dog.SetName(animal);
        if (fill)
            fill(dog);
        dog.StoreData();
        // A failed store is reported under the animal's name but does not end the test, so the
        // caller goes on with the identifier it gets.
        EXPECT_GT(dog.GetPermID(), 0) << animal;
        return dog.GetPermID();
    }

    // Reads the record anew at each call, so a later store shows only after recalling again. For a
    // deleted animal the tests expect a TDog with an empty name.
    TDog Recalled(int32_t identifier)
    {
        TDog dog(*file);
        dog.RecallData(identifier);
        return dog;
    }

    // Stores through a TDog of its own, so a copy of the record that the replacing object already
    // holds becomes outdated. It also sets links to animals that did not exist yet when the dog
    // was made.
    void Change(int32_t identifier, const Fill& fill)
    {
        TDog dog = Recalled(identifier);
        fill(dog);
        dog.StoreData();
    }

    // Fixes the date formats for the life of the fixture, so that the tests do not depend on the
    // regional settings of the machine.
    ScopedDateSettings dates{LocaleWith("M/d/yyyy", "MMMM d, yyyy", '/')};
    std::unique_ptr<AnimalReplacement> replacing;
};

// What both records of one dog hold in the conflict cases.
void OneDog(TDog& dog)
{
    dog.SetSex('D');
    dog.SetAKC("SR123456");
    dog.SetBirthDate(EncodeDayNumber(15, 3, 2015, 0));
    // Slot 0 is compared apart from the other titles: a difference here gives kConflictStudBook,
    // one in slot 1 gives kConflictTitles.
    dog.SetTitleDate(0, 13504);
    dog.SetTitleDate(1, 13601);
    dog.SetOtherBody("CKC");
    dog.SetOtherReg("99-1");
    dog.SetDescription("Black");
    dog.SetOwner(1, "J. Smith");
}

// No replacement is checked before either deletion, so the links of the offspring become 0 instead
// of leading to another animal.
TEST_F(AnimalReplacementTest, DeletingWithoutAReplacementClearsTheOffspringsLinksAndLosesTheAliases)
{
    const int32_t sire = Make("Sire", [](TDog& dog) {
        dog.SetSex('D');
        dog.AddAlias("Old Sire Name");
    });
    const int32_t dam = Make("Dam", [](TDog& dog) { dog.SetSex('B'); });
    const int32_t both = Make("Pup", [&](TDog& dog) {
        dog.SetSire(sire);
        dog.SetDam(dam);
    });
    const int32_t sireOnly = Make("Pup by the sire", [&](TDog& dog) { dog.SetSire(sire); });

    // FindAnimal takes an alias as well as a name: the old name loads the sire's own record.
    ASSERT_TRUE(replacing->FindAnimal("Old Sire Name"));
    EXPECT_EQ(replacing->Animal().GetPermID(), sire);
    // True is also what the test of moving aliases passes, but with no replacement to take them
    // the name and the alias lead to nothing afterwards.
    replacing->DeleteAnimal(true);

    EXPECT_TRUE(Recalled(sire).GetName().empty());
    EXPECT_EQ(file->Get_Animal_PermID("Old Sire Name"), 0);
    EXPECT_EQ(file->Get_Animal_PermID("Sire"), 0);
    EXPECT_EQ(Recalled(both).GetSire(), 0);
    // Only the link to the deleted animal is cleared; the other parent of the same pup stays.
    EXPECT_EQ(Recalled(both).GetDam(), dam);
    EXPECT_EQ(Recalled(sireOnly).GetSire(), 0);
    EXPECT_FALSE(replacing->HasAnimal());

    ASSERT_TRUE(replacing->LoadAnimal(dam));
    replacing->DeleteAnimal(false);
    EXPECT_EQ(Recalled(both).GetDam(), 0);
    EXPECT_EQ(Recalled(both).GetName(), "Pup");
}

// The replacement's store fails (another workstation changed the
// replacement after it was checked): the deletion goes back with it, and
// the animal keeps its aliases. The offspring keep their new link, each a
// store of its own.
TEST_F(AnimalReplacementTest, AFailedStoreOfTheReplacementKeepsTheAnimalWithItsAliases)
{
    const int32_t deleted = Make("Deleted", [](TDog& dog) {
        dog.SetDescription("Black");
        dog.AddAlias("Alias One");
        dog.AddAlias("Alias Two");
    });
    const int32_t kept = Make("Kept");
    const int32_t pup = Make("Pup", [&](TDog& dog) { dog.SetSire(deleted); });
    ASSERT_TRUE(replacing->FindAnimal("Deleted"));
    // The replacement takes the description: its record is written.
    ASSERT_EQ(replacing->CheckReplacement("Kept"), ReplacementCheck::Accepted);
    // This must come after the check. The check has read the replacement's record by then, so this
    // store makes that copy outdated and the store inside DeleteAnimal is refused.
    Change(kept, [](TDog& dog) { dog.SetOwner(1, "Changed meanwhile"); });

    EXPECT_FALSE(replacing->DeleteAnimal(true));

    // The expected text is one message with its closing bar, so a second message would fail the
    // comparison too.
    EXPECT_EQ(MessageTexts(), IsamErrorMessage(isamerr::RecordChangedElsewhere) + "|");
    for (const char* animalName : {"Deleted", "Alias One", "Alias Two"})
        EXPECT_EQ(file->Get_Animal_PermID(animalName), deleted) << animalName;
    EXPECT_EQ(Recalled(deleted).GetAliasCount(), 2);
    EXPECT_EQ(Recalled(kept).GetAliasCount(), 0);
    EXPECT_EQ(Recalled(kept).GetOwner(1), "Changed meanwhile");
    EXPECT_EQ(Recalled(kept).GetDescription(), "");
    EXPECT_EQ(Recalled(pup).GetSire(), kept);
    // The failed deletion unloads the animal as well, which is why the second attempt begins with
    // FindAnimal again.
    EXPECT_FALSE(replacing->HasAnimal());
    EXPECT_EQ(programEnds, 0);

    // Done again, it goes through.
    ASSERT_TRUE(replacing->FindAnimal("Deleted"));
    // The new check reads the replacement as it now stands, with the changed owner, so this time
    // its store is not refused.
    ASSERT_EQ(replacing->CheckReplacement("Kept"), ReplacementCheck::Accepted);
    EXPECT_TRUE(replacing->DeleteAnimal(true));
    for (const char* animalName : {"Kept", "Deleted", "Alias One", "Alias Two"})
        EXPECT_EQ(file->Get_Animal_PermID(animalName), kept) << animalName;
    EXPECT_EQ(Recalled(kept).GetDescription(), "Black");
}

// Each case stores two dogs alike in all that OneDog sets and in their sire, then changes one
// thing in the dog to be kept. The names differ in every case, so kConflictName is expected
// throughout and does not by itself prevent acceptance.
TEST_F(AnimalReplacementTest, DifferencesAreMinorOrSerious)
{
    const int32_t otherSire = Make("Other Sire", [](TDog& dog) { dog.SetSex('D'); });
    const int32_t sire = Make("Sire", [](TDog& dog) { dog.SetSex('D'); });
    const struct {
        const char* name;
        Fill change;
        uint32_t mask; // besides the name
    } cases[] = {
        {"the name alone", [](TDog&) {}, 0},
        {"description", [](TDog& dog) { dog.SetDescription("Black and tan"); }, kConflictDescription},
        {"a title's date", [](TDog& dog) { dog.SetTitleDate(1, 13605); }, kConflictTitles},
        {"owner", [](TDog& dog) { dog.SetOwner(1, "K. Jones"); }, kConflictOwner},
        {"the other sex", [](TDog& dog) { dog.SetSex('B'); }, kConflictSex},
        {"registration", [](TDog& dog) { dog.SetAKC("SR999999"); }, kConflictAKC},
        {"birth date", [](TDog& dog) { dog.SetBirthDate(EncodeDayNumber(16, 3, 2015, 0)); }, kConflictBirthDate},
        {"stud-book date", [](TDog& dog) { dog.SetTitleDate(0, 13505); }, kConflictStudBook},
        {"dual registration body", [](TDog& dog) { dog.SetOtherBody("UKC"); }, kConflictOtherBody},
        {"dual registration number", [](TDog& dog) { dog.SetOtherReg("99-2"); }, kConflictOtherReg},
        {"sire", [&](TDog& dog) { dog.SetSire(otherSire); }, kConflictSire},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one data set, so the case name goes into both dogs' names to keep them
        // apart.
        const std::string suffix = std::string(" - ") + c.name;
        Make("Deleted" + suffix, [&](TDog& dog) {
            OneDog(dog);
            dog.SetSire(sire);
        });
        const int32_t replacement = Make("Kept" + suffix, [&](TDog& dog) {
            OneDog(dog);
            dog.SetSire(sire);
            // The change runs last and so overrides what OneDog and SetSire gave; the sire case
            // depends on that.
            c.change(dog);
        });
        ASSERT_TRUE(replacing->FindAnimal("Deleted" + suffix));

        const ReplacementCheck check = replacing->CheckReplacement("Kept" + suffix);

        const bool serious = (c.mask & kSeriousConflicts) != 0;
        EXPECT_EQ(check, c.mask == 0 ? ReplacementCheck::Accepted : ReplacementCheck::Conflicts);
        EXPECT_EQ(replacing->Mask(), kConflictName | c.mask);
        EXPECT_EQ(replacing->Replacement().GetPermID(), replacement);
        // A replacement with conflicts is loaded, as the line above shows, but does not count as
        // chosen until AcceptReplacement agrees.
        EXPECT_EQ(replacing->HasReplacement(), c.mask == 0);
        // With no conflict besides the name the check has already accepted the dog, so there is
        // nothing left to agree to. Otherwise AcceptReplacement succeeds just when no bit of the
        // mask is in kSeriousConflicts.
        if (c.mask != 0) {
            EXPECT_EQ(replacing->AcceptReplacement(), !serious);
        }
        EXPECT_EQ(replacing->HasReplacement(), !serious);
    }
}

TEST_F(AnimalReplacementTest, TheReplacementTakesOverDataAliasesAndTheDeletedName)
{
    const int32_t deleted = Make("Rex of Arden", [](TDog& dog) {
        dog.SetSex('D');
        dog.SetMicroChip("985112000123456");
        dog.SetCountry(1, "CAN");
        dog.AddAlias("Arden Rex");
    });
    const int32_t kept = Make("Arden's Rex", [](TDog& dog) {
        dog.SetSex('D');
        dog.SetCountry(1, "MEX");
        dog.AddAlias("Rexie");
    });
    ASSERT_TRUE(replacing->LoadAnimal(deleted));
    // The countries differ and only one dog has a chip, yet the check accepts at once: neither
    // counts as a conflict.
    ASSERT_EQ(replacing->CheckReplacement(kept), ReplacementCheck::Accepted);

    replacing->DeleteAnimal(true);

    for (const char* alias : {"Rex of Arden", "Arden Rex", "Rexie", "Arden's Rex"})
        EXPECT_EQ(file->Get_Animal_PermID(alias), kept) << alias;
    const TDog replacement = Recalled(kept);
    EXPECT_EQ(replacement.GetName(), "Arden's Rex");
    EXPECT_EQ(replacement.GetMicroChip(), "985112000123456");
    // The replacement's own country keeps slot 1 and the deleted dog's goes into slot 2, so
    // neither is lost. The chip number fills a field that was blank.
    EXPECT_EQ(replacement.GetCountry(1), "MEX");
    EXPECT_EQ(replacement.GetCountry(2), "CAN");
    // Its own Rexie, the taken-over Arden Rex and the deleted dog's name Rex of Arden make three.
    EXPECT_EQ(replacement.GetAliasCount(), 3);
    EXPECT_TRUE(Recalled(deleted).GetName().empty());
}

// Two checks in a row against one loaded animal. If the first used up the country or the comment
// while merging, the second replacement would be stored without them.
TEST_F(AnimalReplacementTest, EachCheckMergesTheWholeDeletedRecord)
{
    const int32_t deleted = Make("Deleted", [](TDog& dog) {
        dog.SetCountry(1, "CAN");
        dog.SetCommentLine(1, "Shown in Toronto");
    });
    const int32_t first = Make("First");
    const int32_t second = Make("Second");
    ASSERT_TRUE(replacing->LoadAnimal(deleted));
    ASSERT_EQ(replacing->CheckReplacement(first), ReplacementCheck::Accepted);
    // The second check takes the place of the first: DeleteAnimal stores Second alone.
    ASSERT_EQ(replacing->CheckReplacement(second), ReplacementCheck::Accepted);

    replacing->DeleteAnimal(false);

    EXPECT_EQ(Recalled(second).GetCountry(1), "CAN");
    EXPECT_EQ(Recalled(second).GetCommentLine(1), "Shown in Toronto");
    EXPECT_EQ(Recalled(first).GetCountry(1), "") << "a replacement not chosen is not stored";
}

TEST_F(AnimalReplacementTest, AMaleWithThreeOffspringLeavesThemToTheReplacement)
{
    const int32_t deleted = Make("Deleted Sire", [](TDog& dog) { dog.SetSex('D'); });
    const int32_t kept = Make("Kept Sire", [](TDog& dog) { dog.SetSex('D'); });
    const int32_t dam = Make("Dam", [](TDog& dog) { dog.SetSex('B'); });
    std::vector<int32_t> pups;
    // Relinking a pup takes it out of the deleted sire's offspring while they are being gone
    // through. With three pups, a walk that loses its place would leave one behind.
    for (const char* pup : {"Pup 1", "Pup 2", "Pup 3"}) {
        pups.push_back(Make(pup, [&](TDog& dog) {
            dog.SetSire(deleted);
            dog.SetDam(dam);
        }));
    }
    ASSERT_TRUE(replacing->LoadAnimal(deleted));
    ASSERT_EQ(replacing->CheckReplacement(kept), ReplacementCheck::Accepted);

    replacing->DeleteAnimal(false);

    for (const int32_t pup : pups) {
        EXPECT_EQ(Recalled(pup).GetSire(), kept) << pup;
        EXPECT_EQ(Recalled(pup).GetDam(), dam) << pup;
    }
}

TEST_F(AnimalReplacementTest, OffspringAreRelinkedByTheirLinkWhateverTheSexLetter)
{
    // The sex letters contradict or leave open the links the children hold, so a walk that chose
    // sire or dam links by the letter would miss some of them.
    const struct {
        const char* name;
        char sex;
        int sireLinked;
        int damLinked;
    } cases[] = {
        {"a blank sex letter, three children by sire links", ' ', 3, 0},
        {"the female letter, sire of two and dam of one", 'B', 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string tag = c.name;
        const int32_t deleted = Make("Deleted, " + tag, [&](TDog& dog) { dog.SetSex(c.sex); });
        const int32_t kept = Make("Kept, " + tag, [&](TDog& dog) { dog.SetSex(c.sex); });
        const int32_t mate = Make("Mate, " + tag);
        std::vector<std::pair<int32_t, bool>> children; // identifier, linked as sire
        for (int i = 0; i < c.sireLinked + c.damLinked; ++i) {
            // The first sireLinked children take the deleted animal as sire, the rest as dam. In
            // the second case children 0 and 1 are linked as sire and child 2 as dam.
            const bool bySire = i < c.sireLinked;
            children.emplace_back(Make("Child " + std::to_string(i) + ", " + tag,
                                       [&](TDog& dog) {
                                           // The mate fills the other link, so a change to the
                                           // wrong side shows as well.
                                           dog.SetSire(bySire ? deleted : mate);
                                           dog.SetDam(bySire ? mate : deleted);
                                       }),
                                  bySire);
        }
        ASSERT_TRUE(replacing->LoadAnimal(deleted));
        ASSERT_EQ(replacing->CheckReplacement(kept), ReplacementCheck::Accepted);

        replacing->DeleteAnimal(false);

        for (const auto& [child, bySire] : children) {
            const TDog recalled = Recalled(child);
            EXPECT_EQ(recalled.GetSire(), bySire ? kept : mate) << child;
            EXPECT_EQ(recalled.GetDam(), bySire ? mate : kept) << child;
        }
    }
}

TEST_F(AnimalReplacementTest, TheOffspringWalkEndsWhenNoChildCanBeStored)
{
    const int32_t deleted = Make("Deleted", [](TDog& dog) { dog.SetSex('D'); });
    for (const char* pup : {"Pup 1", "Pup 2"})
        Make(pup, [&](TDog& dog) { dog.SetSire(deleted); });
    // The fixture's object was built on the data set that is about to close, so it goes first; the
    // test uses one of its own on the data set opened again.
    replacing.reset();
    CloseBreedFile(CurrentBreedFile);
    CurrentBreedFile = Open(true);
    ASSERT_TRUE(CurrentBreedFile);
    AnimalReplacement readOnly(*CurrentBreedFile);
    ASSERT_TRUE(readOnly.LoadAnimal(deleted));

    // No child can be stored read-only, so the deleted sire's offspring never grow fewer. A walk
    // that waited for them to run out would not return here.
    readOnly.DeleteAnimal(false);

    EXPECT_EQ(OffspringOf(*CurrentBreedFile, deleted).size(), 2u);
}

// Taking Child for Deleted would make Child its own sire, since its sire link leads to Deleted.
// Upwards it is the same: Grandsire has no sire, and one filled in from Deleted would make it the
// child of its own offspring.
TEST_F(AnimalReplacementTest, NoReplacementMayCloseALoopInThePedigree)
{
    const int32_t grandsire = Make("Grandsire");
    const int32_t greatGrandsire = Make("Great-grandsire");
    const int32_t granddam = Make("Granddam", [&](TDog& dog) { dog.SetSire(greatGrandsire); });
    const int32_t sire = Make("Sire", [&](TDog& dog) {
        dog.SetSire(grandsire);
        dog.SetDam(granddam);
    });
    const int32_t deleted = Make("Deleted", [&](TDog& dog) { dog.SetSire(sire); });
    const int32_t child = Make("Child", [&](TDog& dog) { dog.SetSire(deleted); });
    const int32_t grandchild = Make("Grandchild", [&](TDog& dog) { dog.SetDam(child); });
    const int32_t loopA = Make("Loop A");
    const int32_t loopB = Make("Loop B", [&](TDog& dog) { dog.SetSire(loopA); });
    // Each dog of the loop needs the other's identifier, so Loop A is stored without a sire first
    // and linked once Loop B exists.
    Change(loopA, [&](TDog& dog) { dog.SetSire(loopB); });
    // Its ancestry never ends but does not contain Deleted. The check must still come to an end,
    // and reports only that the two sires differ.
    const int32_t belowLoop = Make("Below the loop", [&](TDog& dog) { dog.SetSire(loopB); });
    const struct {
        const char* name;
        int32_t replacement;
        ReplacementCheck check;
    } cases[] = {
        {"itself", deleted, ReplacementCheck::Itself},
        {"a child", child, ReplacementCheck::Descendant},
        {"a grandchild", grandchild, ReplacementCheck::Descendant},
        {"the sire", sire, ReplacementCheck::Ancestor},
        {"a grandparent without sire and dam", grandsire, ReplacementCheck::Ancestor},
        {"a great-grandparent", greatGrandsire, ReplacementCheck::Ancestor},
        {"a loop in the replacement's ancestry", belowLoop, ReplacementCheck::Conflicts},
        {"a missing identifier", 9999, ReplacementCheck::NotInDataSet},
    };
    // Loaded once for all cases: a refused check leaves the animal loaded for the next one.
    ASSERT_TRUE(replacing->LoadAnimal(deleted));
    for (const auto& c : cases) {
        EXPECT_EQ(replacing->CheckReplacement(c.replacement), c.check) << c.name;
        EXPECT_FALSE(replacing->HasReplacement()) << c.name;
    }
}

TEST_F(AnimalReplacementTest, AnAcceptedReplacementHoldsOnlyForTheAnimalItWasCheckedAgainst)
{
    const int32_t first = Make("First");
    const int32_t second = Make("Second");
    // Kept is a child of Second but no relation of First, so the same dog is allowed for one and
    // refused for the other.
    const int32_t kept = Make("Kept", [&](TDog& dog) { dog.SetSire(second); });
    ASSERT_TRUE(replacing->LoadAnimal(first));
    ASSERT_EQ(replacing->CheckReplacement(kept), ReplacementCheck::Accepted);
    ASSERT_TRUE(replacing->HasReplacement());

    ASSERT_TRUE(replacing->LoadAnimal(second));

    EXPECT_FALSE(replacing->HasReplacement());
    // Loading another animal drops the acceptance but not the record of whom the check was made
    // against.
    EXPECT_EQ(replacing->CheckedAgainst(), first);
    EXPECT_EQ(replacing->CheckReplacement(kept), ReplacementCheck::Descendant);
}

} // namespace
