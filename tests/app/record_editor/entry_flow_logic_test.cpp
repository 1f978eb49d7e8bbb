// What the record editor's flow decides without a window: the name each
// button loads next, whether an animal fits the remembered litter and what
// the littermate prefill fills, and what the entry defaults fill.
#include "app/record_editor/entry_defaults.h"
#include "app/record_editor/litter_memory.h"
#include "app/record_editor/remembered_names.h"
#include "model/common_routines.h"
#include "tests/model/dog_fixture.h"

namespace {

using namespace breed_test;

// Takes the day first, while the forms show the month first: FlowDay(1, 3, 2020) is 1 March 2020,
// shown as "03/01/2020".
STDate FlowDay(int day, int month, int year)
{
    return EncodeDayNumber(day, month, year, 0);
}

// Two saves are needed to tell the names apart: Previous loads the animal of the save before the
// last one, here Alpha, while Sire and Dam load the parents given with the last save. Bravo's
// empty sire replaces Max, so an older parent is never offered for a newer animal.
TEST(RememberedNames, EachSaveMovesTheNamesOnAndEachButtonLoadsItsOwn)
{
    RememberedNames names;
    names.Saved("Alpha", "Max", "Bella");
    names.Saved("Bravo", "", "Lady");
    struct Case {
        NextAnimal next;
        const char* name;
    };
    for (const Case& c :
         {Case{NextAnimal::Previous, "Alpha"}, Case{NextAnimal::Sire, ""}, Case{NextAnimal::Dam, "Lady"}}) {
        EXPECT_EQ(NameToLoad(names, c.next), c.name) << static_cast<int>(c.next);
    }
    // Saving the empty form moves the names on too: Previous loads Bravo again.
    names.Saved("", "", "");
    EXPECT_EQ(NameToLoad(names, NextAnimal::Previous), "Bravo");
    EXPECT_EQ(NameToLoad(names, NextAnimal::Dam), "");
}

class EntryFlowLogic : public DogTest {
protected:
    void SetUp() override
    {
        DogTest::SetUp();
        // The expected texts such as "03/01/2020" depend on the date locale, so it is set to the
        // default one before each test.
        SetSystemDateLocale(DateLocale{});
        file->SetThisKennelClub("AKC");
        memory.birthDate = FlowDay(1, 3, 2020);
        memory.sire = 7;
        memory.dam = 8;
        memory.registrationPrefix = "SR123456/";
        memory.reliability = 3;
        memory.originCountry = "CAN";
        // The second and fourth lines are left empty on purpose: the prefill must neither fill nor
        // report a line that has nothing remembered.
        memory.breeder = {"Ann Smith", "", "Main Street", ""};
    }

    LitterMemory memory;
};

// Apart from the row where all agree, each case sets at most one field, so a wrong result points
// to that field. An empty text or a parent of 0 means unknown and contradicts nothing.
// Registrations are compared by the part up to the slash: "SR123456/02" belongs to "SR123456/",
// "SR999999/01" does not, and "SR999999" without a slash names no litter and is let through.
TEST_F(EntryFlowLogic, AnAnimalOnFileFitsTheLitterUnlessItContradictsIt)
{
    struct Case {
        const char* name;
        const char* born;
        const char* registration;
        int32_t sire;
        int32_t dam;
        const char* country;
        bool fits;
    };
    const Case cases[] = {
        {"nothing known", "", "", 0, 0, "", true},
        {"all agreeing", "03/01/2020", "SR123456/02", 7, 8, "CAN", true},
        {"another birth date", "03/02/2020", "", 0, 0, "", false},
        {"another litter's number", "", "SR999999/01", 0, 0, "", false},
        {"a number without a slash", "", "SR999999", 0, 0, "", true},
        {"another sire", "", "", 9, 0, "", false},
        {"another dam", "", "", 0, 9, "", false},
        {"another country", "", "", 0, 0, "USA", false},
    };
    for (const Case& c : cases) {
        AnimalFormData form;
        form.born = c.born;
        form.registration = c.registration;
        form.originCountry = c.country;
        EXPECT_EQ(FitsLitter(memory, form, c.sire, c.dam), c.fits) << c.name;
    }
    // The slash is needed on the remembered side as well: without it there is no litter number to
    // hold against "SR999999/01".
    LitterMemory noPrefix = memory;
    noPrefix.registrationPrefix = "SR123456";
    AnimalFormData form;
    form.registration = "SR999999/01";
    EXPECT_TRUE(FitsLitter(noPrefix, form, 0, 0)) << "a remembered prefix without a slash";
}

TEST_F(EntryFlowLogic, ThePrefillFillsOnlyWhatIsEmptyAndOnlyLowersTheReliability)
{
    AnimalFormData fresh;
    // PrefillLitter writes the texts straight into the form and returns what it filled. The
    // parents come back as identifiers to link, with 0 for no link. The numbers passed are the
    // animal's sire, its dam and the littermate.
    LitterPrefill filled = PrefillLitter(memory, fresh, 0, 0, 0);
    EXPECT_EQ(fresh.born, "03/01/2020");
    EXPECT_EQ(fresh.registration, "SR123456/");
    EXPECT_EQ(fresh.reliability, 3);
    EXPECT_EQ(fresh.originCountry, "CAN");
    EXPECT_EQ(fresh.breeder, (std::array<std::string, kPersonLines>{"Ann Smith", "", "Main Street", ""}));
    EXPECT_TRUE(filled.born && filled.registration && filled.reliability && filled.originCountry);
    EXPECT_EQ(filled.breeder, (std::array<bool, kPersonLines>{true, false, true, false}));
    EXPECT_EQ(filled.sire, 7);
    EXPECT_EQ(filled.dam, 8);

    AnimalFormData own;
    own.born = "03/01/2020";
    own.registration = "SR123456/05";
    own.reliability = 1;
    own.breeder[0] = "Carol";
    // This animal has sire 7 but no dam, and its littermate is 12, so only dam 8 is offered. Its
    // birth date equals the remembered one and still counts as its own, not as filled.
    filled = PrefillLitter(memory, own, 7, 0, 12);
    EXPECT_EQ(own.registration, "SR123456/05");
    EXPECT_EQ(own.reliability, 1) << "only ever lowered";
    EXPECT_EQ(own.breeder[0], "Carol");
    EXPECT_FALSE(filled.born || filled.registration || filled.reliability || filled.breeder[0]);
    EXPECT_EQ(filled.sire, 0) << "the animal has its sire";
    EXPECT_EQ(filled.dam, 8);

    // The remembered parents, typed as the littermate, link to neither parent.
    for (const int32_t parent : {7, 8}) {
        AnimalFormData form;
        // Naming either parent as the littermate drops both links: with 7, the sire, dam 8 is not
        // offered either.
        filled = PrefillLitter(memory, form, 0, 0, parent);
        EXPECT_EQ(filled.sire, 0) << parent;
        EXPECT_EQ(filled.dam, 0) << parent;
    }
    // A default-constructed memory stands for "nothing remembered", so the prefill must leave the
    // form alone and report nothing.
    LitterMemory cleared;
    AnimalFormData form;
    filled = PrefillLitter(cleared, form, 0, 0, 0);
    EXPECT_FALSE(filled.born || filled.registration || filled.reliability || filled.originCountry);
    EXPECT_EQ(filled.sire, 0);
}

// The three animals differ in what they already hold: nothing, two dates with reliability 2, or a
// title held without a date. Index 0 of the title dates is the stud-book publication and index 1
// the first title. As the expected texts show, 10506 reads "06/1985" and 10811 reads "11/1988",
// while 10900 has no month and reads "1989".
TEST_F(EntryFlowLogic, TheEntryDefaultsFillTheSourceTheAnimalHasNoDateFrom)
{
    TDog fresh(*file);
    TDog dated(*file);
    dated.SetReliability(2);
    dated.SetTitleDate(0, PubDate{10506});
    dated.SetTitleDate(1, PubDate{10607});
    TDog held(*file);
    held.SetTitleDate(0, kPubDateHeld);
    struct Case {
        const char* name;
        EntryDefaults defaults;
        const TDog* animal;
        const char* publication;
        const char* title1;
        int reliability;
    };
    // A date the animal already has wins over the default, but a title held without one still
    // takes it. The reliability only goes down: a default of 5 turns the fresh animal's 255 into 5
    // and leaves the dated animal's 2, and a stud book or title brings it to 0. The cleared
    // defaults change nothing, although a date is passed with them.
    const Case cases[] = {
        {"cleared", {kClearDefaultsTag, 10811, 0}, &fresh, "", "", 255},
        {"stud book, a new animal", {kStudBookTag, 10811, 0}, &fresh, "11/1988", "", 0},
        {"stud book, an animal with its own date", {kStudBookTag, 10811, 0}, &dated, "06/1985", "07/1986", 0},
        {"stud book, held without a date", {kStudBookTag, 10811, 0}, &held, "11/1988", "", 0},
        {"a title", {1, 10900, 0}, &fresh, "", "1989", 0},
        {"a title the animal has", {1, 10900, 0}, &dated, "06/1985", "07/1986", 0},
        {"other sources", {kOtherSourcesTag, kPubDateNone, 5}, &fresh, "", "", 5},
        {"other sources, a more reliable animal", {kOtherSourcesTag, kPubDateNone, 5}, &dated, "06/1985", "07/1986", 2},
    };
    for (const Case& c : cases) {
        AnimalFormData form;
        form.titles = {{1, {}}, {2, {}}};
        // The form starts with what the animal holds, so a text that is unchanged after the call
        // shows that the default gave way. The second title is filled by no case and must stay
        // empty.
        form.publication = c.animal->GetTitleDate(0, ShortDateMaskNoDay, true);
        form.titles[0].text = c.animal->GetTitleDate(1, ShortDateMaskNoDay, true);
        form.reliability = c.animal->GetReliability();
        ApplyEntryDefaults(c.defaults, *c.animal, form);
        EXPECT_EQ(form.publication, c.publication) << c.name;
        EXPECT_EQ(form.titles[0].text, c.title1) << c.name;
        EXPECT_EQ(form.titles[1].text, "") << c.name;
        EXPECT_EQ(form.reliability, c.reliability) << c.name;
    }
}

} // namespace
