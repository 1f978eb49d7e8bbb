/*
 * Follows an animal's data between its stored record and the editor's form: loading, comparing,
 * writing back, marking pages, remembering a litter and finding an animal by its titled name. The
 * fixture prepares the breed settings, StoreFamily writes two parents and their offspring, and
 * Load reads the three back by identifier and fills a form from them. Load starts from rexID, so
 * StoreFamily has to run before it. The comparing tests alter the form or the records in memory;
 * where the saved result matters, the record is stored and read again.
 */
#include "app/record_editor/animal_form_data.h"
#include "app/record_editor/animal_name_lookup.h"
#include "app/record_editor/litter_memory.h"
#include "app/record_editor/notation_paragraphs.h"
#include "model/common_routines.h"
#include "tests/model/breed_setup_fixture.h"
#include "tests/model/dog_fixture.h"

#include <functional>
#include <map>

namespace {

using namespace breed_test;

// The data set of these tests: the small breed set-up with the medical
// headings "Hips" and "Eyes" and CH counted as the foreign championship.
class RecordFormData : public DogTest {
protected:
    // The base SetUp runs before the lines that use the file. The default date locale is set so
    // that dates read month, day, year whatever an earlier test left behind.
    void SetUp() override
    {
        DogTest::SetUp();
        SetSystemDateLocale(DateLocale{});
        SelectSexWords(false);
        // The assignment goes through a reference to the base class and so replaces just the
        // settings part of the file. The headings, the foreign title and the club are set after it
        // so that it cannot overwrite them.
        static_cast<BreedSettings&>(*file) = SmallBreedSetup();
        file->SetMedHeading(1, "Hips");
        file->SetMedHeading(3, "Eyes");
        file->SetForeignTitle(1);
        file->SetThisKennelClub("AKC");
    }

    // The form's fields for the set-up: titles 1..4, headings 1 and 3.
    static AnimalFormData EmptyForm()
    {
        AnimalFormData form;
        // Positions are not numbers: title 1 sits at titles[0], and heading 3 at clearances[1]
        // because heading 2 has no field.
        for (int title = 1; title <= 4; ++title)
            form.titles.push_back({title, {}});
        form.clearances = {{1, {}}, {3, {}}};
        return form;
    }

    // An animal with every field the form shows, and its two parents.
    void StoreFamily()
    {
        // The parents are stored before Rex, since his record refers to them by their identifiers.
        TDog max(*file);
        max.SetName("Max");
        max.SetSex('D');
        max.SetAKC("SR111111/01");
        max.SetTitleDate(0, PubDate{11003});
        max.StoreData();
        TDog bella(*file);
        bella.SetName("Bella");
        bella.SetSex('B');
        bella.StoreData();

        TDog rex(*file);
        rex.SetName("Rex");
        rex.SetSex('D');
        rex.SetAKC("SR222222/02");
        // The arguments run day, month, year: this is 12 March 2020, which the form shows as
        // 03/12/2020.
        rex.SetBirthDate(EncodeDayNumber(12, 3, 2020, 0));
        rex.SetDeathDate(EncodeDayNumber(1, 2, 2031, 0));
        // Number 0 is the publication and the titles start at 1: the form shows 14105 as 05/2021
        // in its publication field, and title 2's 14201 as 01/2022 in titles[1].
        rex.SetTitleDate(0, PubDate{14105});
        rex.SetTitleDate(2, PubDate{14201});
        rex.SetOtherBody("UKC");
        rex.SetOtherReg("U123");
        rex.SetICountry("CAN");
        rex.SetRegNumber("C-77");
        rex.SetDescription("Black");
        rex.SetCauseDeath("Age");
        rex.SetBreeder(1, "Ann Smith");
        rex.SetOwner(2, "Bob Jones");
        rex.SetClearance(3, "Clear");
        rex.SetCommentLine(4, "Quiet");
        rex.SetReliability(7);
        rex.SetNotation(1, "First");
        rex.SetNotation(3, "Third");
        rex.SetMicroChip("985");
        rex.SetDNAIdent("DNA-1");
        rex.SetPhotoName("rex.jpg");
        rex.SetCountry(2, "MEX");
        rex.SetSire(max.GetPermID());
        rex.SetDam(bella.GetPermID());
        rex.StoreData();
        rexID = rex.GetPermID();
    }

    // Rex with his parents loaded as the editor loads them, and the form filled.
    struct Loaded {
        TDog animal, sire, dam;
        AnimalFormData form;
    };
    std::unique_ptr<Loaded> Load()
    {
        auto loaded = std::make_unique<Loaded>(Loaded{TDog(*file), TDog(*file), TDog(*file), EmptyForm()});
        loaded->animal.RecallData(rexID);
        // The parents' identifiers come from the animal's record, so that has to be recalled
        // first.
        loaded->sire.RecallData(loaded->animal.GetSire());
        loaded->dam.RecallData(loaded->animal.GetDam());
        LoadAnimalFields(loaded->form, loaded->animal, "/photos");
        loaded->form.sire = LoadParentFields(loaded->sire);
        loaded->form.dam = LoadParentFields(loaded->dam);
        return loaded;
    }

    // Compares the form with the three records as they stand in memory, so a test may alter either
    // side before the call.
    static bool Changed(const Loaded& loaded, bool isNew = false, bool aliasesChanged = false)
    {
        return IsFormChanged(loaded.form, loaded.animal, loaded.sire, loaded.dam, isNew, aliasesChanged);
    }

    int32_t rexID = 0;
};

// Each case goes from record to form, back to the record and into the store. An empty notation
// between filled ones keeps its paragraph, so notation 3 stays the third, while those after the
// last text get none.
TEST_F(RecordFormData, NotationsBecomeParagraphsUpToTheLastOneWithTextAndSurviveALoadAndASave)
{
    struct Case {
        const char* name;
        std::map<int, std::string> notations;
        std::vector<std::string> paragraphs;
    };
    const Case cases[] = {
        {"one character, then only empty ones", {{1, "x"}}, {"x"}},
        {"the first and the third", {{1, "a"}, {3, "c"}}, {"a", "", "c"}},
        {"trailing empty ones", {{1, "a"}, {2, "b"}}, {"a", "b"}},
        {"the last one alone",
         {{30, "z"}},
         [] {
             // The position in the list carries the number, so notation 30 alone needs 29 empty
             // paragraphs before its z.
             std::vector<std::string> lines(29);
             lines.push_back("z");
             return lines;
         }()},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        TDog dog(*file);
        dog.SetName(std::string("Dog with ") + c.name);
        for (const auto& [which, text] : c.notations)
            dog.SetNotation(which, text);
        dog.StoreData();
        AnimalFormData form = EmptyForm();
        LoadAnimalFields(form, dog, "");
        EXPECT_EQ(form.notes, c.paragraphs) << c.name;

        ApplyAnimalFields(form, dog);
        dog.StoreData();
        // Reading into a second record shows what reached the store, not what the first one still
        // holds in memory.
        TDog stored(*file);
        stored.RecallData(dog.GetPermID());
        // Every number is checked, so text that landed under a wrong one fails too: a notation
        // missing from the case's map must come back empty.
        for (int which = 1; which <= kNotationCount; ++which) {
            const auto expected = c.notations.find(which);
            EXPECT_EQ(stored.GetNotation(which), expected == c.notations.end() ? "" : expected->second)
                << c.name << ", notation " << which;
        }
    }
}

TEST_F(RecordFormData, ALoadedFormIsUnchangedAndASavedFormStoresWhatItShows)
{
    StoreFamily();
    std::unique_ptr<Loaded> loaded = Load();
    EXPECT_FALSE(Changed(*loaded));
    EXPECT_EQ(loaded->form.born, "03/12/2020");
    EXPECT_EQ(loaded->form.publication, "05/2021");
    EXPECT_EQ(loaded->form.titles[1].text, "01/2022");
    EXPECT_EQ(loaded->form.photo, "/photos/rex.jpg");
    EXPECT_EQ(loaded->form.sire.registration, "SR111111/01");

    // Through the setters and back: the form shows the same again.
    const AnimalFormData shown = loaded->form;
    ApplyAnimalFields(shown, loaded->animal);
    loaded->animal.StoreData();
    std::unique_ptr<Loaded> again = Load();
    EXPECT_FALSE(Changed(*again));
    EXPECT_EQ(again->form.notes, shown.notes);
    // The form holds the path /photos/rex.jpg, yet the record keeps the bare name: the folder is
    // added on loading and taken off again on the way back.
    EXPECT_EQ(again->animal.GetPhotoName(), "rex.jpg");
}

// Each case makes one edit and states the verdict expected. Values are compared, not keystrokes:
// blanks around 05/2021 leave it the same publication.
TEST_F(RecordFormData, AnyComparedFieldMakesTheFormChangedButTheSexLetterDoesNot)
{
    StoreFamily();
    TDog other(*file);
    other.SetName("Other");
    other.StoreData();
    struct Case {
        const char* field;
        std::function<void(Loaded&)> change;
        bool changed = true;
    };
    const Case cases[] = {
        {"name", [](Loaded& l) { l.form.name = "Rexy"; }},
        {"registration", [](Loaded& l) { l.form.registration = "SR222222/03"; }},
        {"birth date", [](Loaded& l) { l.form.born = "03/13/2020"; }},
        {"publication", [](Loaded& l) { l.form.publication = "06/2021"; }},
        {"death date", [](Loaded& l) { l.form.died = ""; }},
        {"cause of death", [](Loaded& l) { l.form.deathCause = "Old age"; }},
        {"microchip", [](Loaded& l) { l.form.microchip = "986"; }},
        {"DNA", [](Loaded& l) { l.form.dnaIdent = "DNA-2"; }},
        {"photo", [](Loaded& l) { l.form.photo = "/photos/rex2.jpg"; }},
        {"dual body", [](Loaded& l) { l.form.dualRegBody = "CKC"; }},
        {"dual number", [](Loaded& l) { l.form.dualRegNumber = "U124"; }},
        {"origin country", [](Loaded& l) { l.form.originCountry = "USA"; }},
        {"origin number", [](Loaded& l) { l.form.originRegNumber = "C-78"; }},
        {"description", [](Loaded& l) { l.form.description = "Yellow"; }},
        {"reliability", [](Loaded& l) { l.form.reliability = 8; }},
        {"a title", [](Loaded& l) { l.form.titles[0].text = "2023"; }},
        {"a clearance", [](Loaded& l) { l.form.clearances[1].text = "Fair"; }},
        {"a foreign country", [](Loaded& l) { l.form.countries[24] = "GER"; }},
        {"a notation", [](Loaded& l) { l.form.notes[1] = "Second"; }},
        {"a notation beyond the lines", [](Loaded& l) { l.form.notes.resize(1); }},
        {"a breeder line", [](Loaded& l) { l.form.breeder[0] = "Ann Smyth"; }},
        {"an owner line", [](Loaded& l) { l.form.owner[3] = "More"; }},
        {"a comment line", [](Loaded& l) { l.form.comments[3] = ""; }},
        {"the sire's identifier", [&](Loaded& l) { l.sire.RecallData(other.GetPermID()); }},
        {"the dam's registration", [](Loaded& l) { l.form.dam.registration = "B1"; }},
        {"the sire's publication", [](Loaded& l) { l.form.sire.publication = "2019"; }},
        {"a new sire",
         [](Loaded& l) {
             // This test stores no animal named Duke, and the reference to the sire becomes 0, so
             // the change has to be noticed without a stored sire to point to.
             l.sire.ClearData();
             l.sire.RecallData(std::string_view("Duke"));
             l.animal.SetSire(0);
         }},
        {"the sex letter alone", [](Loaded& l) { l.form.sex = 'B'; }, false},
        {"blanks around the publication", [](Loaded& l) { l.form.publication = " 05/2021 "; }, false},
    };
    for (const Case& c : cases) {
        // A fresh load for each case keeps an earlier edit from deciding a later verdict.
        std::unique_ptr<Loaded> loaded = Load();
        c.change(*loaded);
        EXPECT_EQ(Changed(*loaded), c.changed) << c.field;
    }
    std::unique_ptr<Loaded> loaded = Load();
    // The form is untouched here, so either flag must be enough on its own.
    EXPECT_TRUE(Changed(*loaded, true, false)) << "a new animal";
    EXPECT_TRUE(Changed(*loaded, false, true)) << "aliases changed";
}

TEST_F(RecordFormData, PagesHoldDataByTheirFields)
{
    AnimalFormData form = EmptyForm();
    // The empty braces give an array of false: fields that are present but hold no text mark no
    // page.
    EXPECT_EQ(PagesWithData(form, 0), (std::array<bool, kEntryPages>{}));
    form.dam.name = "Bella";
    form.clearances[0].text = "Good";
    form.notes = {"", "x"};
    // Four things are set, the dam, a clearance, a notation and the second argument, and four
    // pages are marked. The notation counts although the paragraph before it is empty.
    EXPECT_EQ(PagesWithData(form, 1), (std::array<bool, kEntryPages>{true, false, true, true, true, false}));
    form = EmptyForm();
    form.sex = 'D';
    form.titles[3].text = "2020";
    form.owner[2] = "Owner";
    EXPECT_EQ(PagesWithData(form, 0), (std::array<bool, kEntryPages>{true, true, false, false, false, true}));
}

// The slash has to be exactly the ninth character. In 12345678/01 it is, and the prefix is those
// nine characters, slash included, whatever follows. In 1234/5678 it is the fifth and in
// 123456789/1 the tenth, so both give an empty prefix.
TEST(LittermatePrefix, IsTheNumberUpToItsNinthCharacterSlashInAnAkcDataSetOnly)
{
    struct Case {
        const char* registration;
        bool akc;
        const char* prefix;
    };
    for (const Case& c :
         {Case{"12345678/01", true, "12345678/"}, Case{"1234/5678", true, ""}, Case{"12345678/01/2", true, "12345678/"},
          Case{"123456789/1", true, ""}, Case{"12345678/01", false, ""}, Case{"", true, ""}}) {
        EXPECT_EQ(LittermatePrefix(c.registration, c.akc), c.prefix) << c.registration << (c.akc ? " AKC" : "");
    }
}

TEST_F(RecordFormData, LitterMemoryTakesTheStoredAnimalAndClears)
{
    StoreFamily();
    TDog rex(*file);
    rex.RecallData(rexID);
    LitterMemory memory;
    memory.TakeFrom(rex);
    EXPECT_EQ(memory.registrationPrefix, "SR222222/");
    EXPECT_EQ(memory.birthDate, EncodeDayNumber(12, 3, 2020, 0));
    EXPECT_EQ(memory.sire, rex.GetSire());
    EXPECT_EQ(memory.dam, rex.GetDam());
    EXPECT_EQ(memory.reliability, 7);
    EXPECT_EQ(memory.originCountry, "CAN");
    EXPECT_EQ(memory.breeder[0], "Ann Smith");
    memory.Clear();
    EXPECT_EQ(memory.birthDate, kNoDate);
    // A cleared reliability is 255, not 0, unlike the sire, which does go back to 0.
    EXPECT_EQ(memory.reliability, 255);
    EXPECT_TRUE(memory.registrationPrefix.empty() && memory.breeder[0].empty() && memory.sire == 0);
}

// Titles before and after the name are taken off, and the animal found is loaded into the record
// passed in. The plain name is given even when there is no such animal, as for Spot.
TEST_F(RecordFormData, ATitledNameFindsItsAnimalAlsoThroughTheForeignChampionship)
{
    StoreFamily();
    struct Case {
        const char* titledName;
        bool found;
        const char* plainName;
    };
    for (const Case& c : {Case{"Rex CH", true, "Rex"}, Case{"BIS Rex CD", true, "Rex"},
                          Case{"Rex CAN/MEX CH", true, "Rex"}, Case{"Spot CH", false, "Spot"}}) {
        // A new record for each case, so that an identifier left from the case before cannot pass
        // for a hit.
        TDog dog(*file);
        const AnimalNameLookup lookup = FindAnimalByTitledName(dog, c.titledName);
        EXPECT_EQ(lookup.found, c.found) << c.titledName;
        EXPECT_EQ(lookup.plainName, c.plainName) << c.titledName;
        if (c.found) {
            EXPECT_EQ(dog.GetPermID(), rexID) << c.titledName;
        }
    }
}

} // namespace
