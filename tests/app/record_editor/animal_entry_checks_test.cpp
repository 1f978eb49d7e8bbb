/*
 * Runs the record editor's entry checks on typed texts and stored animals, and compares the
 * values, message texts and help numbers they return. The checks hand back a box as data, so no
 * window has to open. Most tests walk a table of rows: a row's input goes through one check, and
 * its typed text, name or date is printed if an expectation fails. Checks about relatives and
 * names search the data set, so those tests first store animals through the fixture and then
 * recall the one being edited. The notes and edit menu tests at the end need no data set.
 */
#include "app/record_editor/animal_entry_checks.h"
#include "app/record_editor/edit_keys_menu.h"
#include "app/record_editor/notes_limit_guard.h"
#include "model/common_routines.h"
#include "tests/model/dog_fixture.h"

#include <functional>

namespace {

using namespace breed_test;

// Takes the day first, while the texts in these tests put the month first: Day(15, 6, 1990) is the
// date typed as 06/15/1990.
STDate Day(int day, int month, int year)
{
    return EncodeDayNumber(day, month, year, 0);
}

// The text of a check's box, or "" for none.
QString TextOf(const EntryCheck& check)
{
    return check ? check->box.text : QString();
}

// Adds to the base fixture a way to store an animal with a birth date, parents and sex, and a way
// to load it again. A test links a family by passing the identifier returned for a parent to the
// StoreBorn call for its offspring, so parents are stored first.
class AnimalEntryChecks : public DogTest {
protected:
    void SetUp() override
    {
        DogTest::SetUp();
        // The date format and the sex words are set again before each test, because the expected
        // texts depend on them: dates such as 06/15/1990 need the month first, and the sex tests
        // expect the letters B and D. The base setup comes first.
        SetSystemDateLocale(DateLocale{});
        SelectSexWords(false);
    }

    // Returns the identifier of the stored animal. A parent of 0 means none, and the blank default
    // for the sex is the unknown letter.
    int32_t StoreBorn(const std::string& animal, STDate born, int32_t sire = 0, int32_t dam = 0, char sex = ' ')
    {
        return StoreWith(animal, [&](TDog& dog) {
            dog.SetBirthDate(born);
            dog.SetSire(sire);
            dog.SetDam(dam);
            dog.SetSex(sex);
        });
    }

    // Loads a stored animal into a new object over the fixture's file, as the checks take a loaded
    // TDog and not an identifier.
    TDog Recall(int32_t identifier)
    {
        TDog dog(*file);
        dog.RecallData(identifier);
        return dog;
    }
};

TEST_F(AnimalEntryChecks, PublicationFieldsReadDatesAndOnlyTheStudBookFieldsReadVolumes)
{
    struct Case {
        const char* typed;
        bool studBookVolume;
        const char* shown;
        PubDate value; // 0 with an error
    };
    // A value is the years since 1880 times 100, plus the month, with month 0 for a year alone.
    // 03/1990 gives (1990 - 1880) * 100 + 3 = 11003, and 1928 gives 4800. V45 turns into 1928 when
    // volumes are allowed and is an error when they are not. A text that can't be read stays in
    // the field as typed.
    const Case cases[] = {
        {"V45", true, "1928", 4800},
        {"V45 3", true, "03/1928", 4803},
        {"V45", false, "V45", 0},
        {"VX", true, "1893", 1300},
        {"V0", true, "V0", 0},
        {"Vq", true, "Vq", 0},
        {"3/90", false, "03/1990", 11003},
        {"1990", true, "1990", 11000},
        {"- Yes -", false, "- Yes -", kPubDateHeld},
        {"13/1990", false, "13/1990", 0},
    };
    for (const Case& c : cases) {
        const PublicationEntry entry = ReadPublicationField(c.typed, c.studBookVolume);
        EXPECT_EQ(entry.shown, c.shown) << c.typed;
        EXPECT_EQ(entry.value, c.value) << c.typed;
        // The value 0 and an error must come together, so a caller can test either one. The held
        // text "- Yes -" has a value of its own and therefore counts as valid.
        EXPECT_EQ(entry.error.has_value(), c.value == 0) << c.typed;
        if (entry.error) {
            EXPECT_EQ(entry.error->box.text, "Not a valid date.");
            EXPECT_EQ(entry.error->box.kind, MessageKind::Error);
            EXPECT_EQ(entry.error->box.helpContext, 1105);
            EXPECT_TRUE(entry.error->focusField);
        }
    }
    std::string typed = "v45";
    EXPECT_FALSE(ReadStudBookVolume(typed)) << "a capital V only";
}

TEST_F(AnimalEntryChecks, BirthAndDeathDatesMustBeWholeDates)
{
    struct Case {
        const char* typed;
        STDate date;
        bool error;
    };
    // An empty field means no date and is accepted, but a date with the day left blank is an
    // error, although both give kNoDate. A caller has to look at the error to tell them apart.
    // 2000 was a leap year, so February 29 passes and February 30 does not.
    for (const Case& c :
         {Case{"", kNoDate, false}, Case{"06/15/1990", Day(15, 6, 1990), false}, Case{"02/30/2000", kNoDate, true},
          Case{"02/  /2000", kNoDate, true}, Case{"02/29/2000", Day(29, 2, 2000), false}}) {
        const DateEntry entry = ReadDateField(c.typed);
        EXPECT_EQ(entry.date, c.date) << c.typed;
        EXPECT_EQ(TextOf(entry.error), c.error ? "Not a valid date." : "") << c.typed;
        if (entry.error) {
            EXPECT_TRUE(entry.error->focusField);
        }
    }
    EXPECT_EQ(FutureDateQuestion().text, "Date entered is in the future.\nYes to accept, no to edit");
    EXPECT_EQ(FutureDateQuestion().buttons, QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Help);
    EXPECT_EQ(FutureDateQuestion().helpContext, 1134);
    // This month is not the future; the year alone is the future only from next year on.
    const STDate today = Day(15, 6, 2024);
    // Today is in June 2024, which is (2024 - 1880) * 100 + 6 = 14406. The bare year 14400 is not
    // later than that, July (14407) is, and so is the bare year 2025 (14500).
    EXPECT_FALSE(IsAfterThisMonth(14406, today));
    EXPECT_FALSE(IsAfterThisMonth(14400, today));
    EXPECT_TRUE(IsAfterThisMonth(14407, today));
    EXPECT_TRUE(IsAfterThisMonth(14500, today));

    // The birth date is the first argument. Dying on the day of birth is accepted, and without a
    // birth date there is nothing to compare. Unlike an unreadable date, this is a warning that
    // leaves focusField false.
    const EntryCheck died = CheckDeathAfterBirth(Day(2, 1, 2000), Day(1, 1, 2000));
    ASSERT_TRUE(died);
    EXPECT_EQ(died->box.text, " Date of birth should be before date of death");
    EXPECT_EQ(died->box.kind, MessageKind::Warning);
    EXPECT_EQ(died->box.helpContext, 1135);
    EXPECT_FALSE(died->focusField);
    EXPECT_FALSE(CheckDeathAfterBirth(Day(1, 1, 2000), Day(1, 1, 2000)));
    EXPECT_FALSE(CheckDeathAfterBirth(kNoDate, Day(1, 1, 2000)));
}

TEST_F(AnimalEntryChecks, PublishedDatesMayNotComeBeforeTheMonthOfBirth)
{
    const std::string stud = "Date of Publication in Stud Book";
    const std::string champion = "Date of Publication of Champion";
    struct Case {
        const char* name;
        std::vector<PublishedField> fields;
        const char* born;
        QString warning;
    };
    // The comparison goes by month, or by year if no month was typed, so 1990 and 06/1990 both
    // pass for a birth on June 15, 1990. Fields are tried in the order given and the first failure
    // ends the search. V45 is not read as a volume here: as 1928 it would have failed first and
    // been named in place of the champion field.
    const Case cases[] = {
        {"the year of birth alone", {{champion, "1990"}}, "06/15/1990", ""},
        {"the month of birth", {{champion, "06/1990"}}, "06/15/1990", ""},
        {"held without a date", {{champion, "- Yes -"}}, "06/15/1990", ""},
        {"no birth date", {{champion, "03/1990"}}, "", ""},
        {"a month before the birth",
         {{champion, "03/1990"}},
         "06/15/1990",
         "Date of birth should be before all published dates.\n\nBirth Date: 06/15/1990\n"
         "Date of Publication of Champion: 03/1990"},
        {"two failing fields: the first is named",
         {{stud, "1989"}, {champion, "03/1990"}},
         "06/15/1990",
         "Date of birth should be before all published dates.\n\nBirth Date: 06/15/1990\n"
         "Date of Publication in Stud Book: 1989"},
        {"an unreadable field is passed by",
         {{stud, "V45"}, {champion, "1989"}},
         "06/15/1990",
         "Date of birth should be before all published dates.\n\nBirth Date: 06/15/1990\n"
         "Date of Publication of Champion: 1989"},
    };
    for (const Case& c : cases) {
        const EntryCheck check = CheckPublishedAfterBirth(c.fields, c.born);
        EXPECT_EQ(TextOf(check), c.warning) << c.name;
        if (check) {
            EXPECT_EQ(check->box.helpContext, 1140) << c.name;
        }
    }
}

TEST_F(AnimalEntryChecks, TheEarliestBornOffspringIsComparedAndTheFirstFoundWinsATie)
{
    const int32_t rex = StoreBorn("Rex", Day(1, 1, 2000), 0, 0, 'D');
    // The offspring are stored so that the earliest born is neither the first nor the last one
    // found. The undated one must be left out of the comparison, and of the two born on January 1,
    // 2004 the one stored first has to be named.
    StoreBorn("Later", Day(1, 3, 2005), rex);
    StoreBorn("Undated", kNoDate, rex);
    StoreBorn("First of two", Day(1, 1, 2004), rex);
    StoreBorn("Second of two", Day(1, 1, 2004), rex);
    TDog animal = Recall(rex);
    struct Case {
        STDate born;
        QString warning;
    };
    const QString warning = "Main Animal can't be younger than offspring\nFirst of two\nwho was born on: 01/01/2004.";
    // The birth date comes from the argument and not from the record: Rex is stored as born in
    // 2000, which would never give a warning here. The same day as the offspring already warns,
    // the day before does not, and no date skips the check.
    for (const Case& c : {Case{Day(31, 12, 2003), ""}, Case{Day(1, 1, 2004), warning}, Case{Day(1, 1, 2010), warning},
                          Case{kNoDate, ""}}) {
        const EntryCheck check = CheckOffspringAge(animal, c.born);
        EXPECT_EQ(TextOf(check), c.warning) << c.born;
        if (check) {
            EXPECT_EQ(check->box.helpContext, 1133);
        }
    }
    // A new animal is nobody's parent.
    TDog fresh(*file);
    // This animal was never stored, so no record can name it as a parent and even a late birth
    // date passes.
    fresh.SetName("Fresh");
    EXPECT_FALSE(CheckOffspringAge(fresh, Day(1, 1, 2010)));
}

TEST_F(AnimalEntryChecks, AParentMustBeOlderAndPublishedAfterItsBirth)
{
    const TDog max = Recall(StoreBorn("Max", Day(15, 6, 1990)));
    const TDog unknown = Recall(StoreBorn("Unknown", kNoDate));
    struct AgeCase {
        STDate born;
        const TDog* parent;
        QString warning;
    };
    const QString older = "Rex can't be older than parent\nMax\nwho was born on: 06/15/1990.";
    // The animal has to be born at least one day after its parent: June 15 equals Max's own birth
    // date and warns, June 16 passes. If either birth date is unknown there is no warning.
    for (const AgeCase& c :
         {AgeCase{Day(14, 6, 1990), &max, older}, AgeCase{Day(15, 6, 1990), &max, older},
          AgeCase{Day(16, 6, 1990), &max, ""}, AgeCase{kNoDate, &max, ""}, AgeCase{Day(1, 1, 1980), &unknown, ""}}) {
        const EntryCheck check = CheckParentAge("Rex", c.born, *c.parent);
        EXPECT_EQ(TextOf(check), c.warning) << c.born;
        if (check) {
            EXPECT_EQ(check->box.helpContext, 1132);
        }
    }

    struct PublicationCase {
        PubDate value;
        QString warning;
    };
    const auto published = [](const char* value) {
        return QStringLiteral("Published date of %1 for\nMax\nshould be after birthdate of: 06/15/1990.").arg(value);
    };
    // A year without a month is treated as its December in this check, so 10800 is reported as
    // 12/1988. 11000 passes because the end of 1990 is not before June 1990. With a month given,
    // June (11006) passes and May (11005) fails. A held publication has no date to compare.
    for (const PublicationCase& c :
         {PublicationCase{11000, ""}, PublicationCase{11006, ""}, PublicationCase{kPubDateHeld, ""},
          PublicationCase{10800, published("12/1988")}, PublicationCase{11005, published("05/1990")}}) {
        const EntryCheck check = CheckParentPublication(c.value, max);
        EXPECT_EQ(TextOf(check), c.warning) << c.value;
        if (check) {
            EXPECT_EQ(check->box.helpContext, 1143);
        }
    }
    // The same value that fails for Max passes here, since a parent without a birth date can't be
    // compared.
    EXPECT_FALSE(CheckParentPublication(10800, unknown));
}

TEST_F(AnimalEntryChecks, ASexLetterThatOffspringContradictIsPutBack)
{
    const int32_t dam = StoreBorn("Bella", kNoDate, 0, 0, 'B');
    const int32_t sire = StoreBorn("Max", kNoDate, 0, 0, 'D');
    // Stored with the unknown letter, yet the sire of one and the dam of another.
    const int32_t both = StoreBorn("Both", kNoDate);
    // These three entries give the animals their roles: Bella becomes a dam, Max a sire, and Both
    // one of each. The check looks for such entries, so they must be stored before it runs.
    StoreBorn("Pup", kNoDate, sire, dam);
    StoreBorn("Pup of Both", kNoDate, both);
    StoreBorn("Other pup of Both", kNoDate, 0, both);
    const QString damText = "Animal is listed as the dam of some entries.";
    const QString sireText = "Animal is listed as the sire of some entries.";
    struct Case {
        const char* name;
        int32_t animal; // 0: a new animal
        const char* typed;
        std::optional<char> putBack;
        QString message;
    };
    // The letter put back follows from the role that the offspring prove, not from the stored
    // letter: Both is stored with a blank, yet gets B when typed male and D when typed female. M
    // and F count as male and female. An unknown letter such as X is put back without a message,
    // so putBack and message have to be handled separately.
    const Case cases[] = {
        {"a dam made male", dam, "D", 'B', damText},
        {"a dam made male by M", dam, "M", 'B', damText},
        {"a dam's letter deleted", dam, "", 'B', damText},
        {"a dam kept female by F", dam, "F", std::nullopt, ""},
        {"a sire made female", sire, "B", 'D', sireText},
        {"a sire kept male by M", sire, "M", std::nullopt, ""},
        {"both, made male", both, "D", 'B', damText},
        {"both, made female", both, "B", 'D', sireText},
        {"a letter that means no sex", sire, "X", 'D', ""},
        {"a new animal made male", 0, "D", std::nullopt, ""},
        {"a new animal made female", 0, "B", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        TDog animal(*file);
        // Without a recall the object stays a new animal, which has no offspring to contradict
        // either letter.
        if (c.animal != 0)
            animal.RecallData(c.animal);
        const SexEntry entry = CheckSexLetter(c.typed, animal);
        EXPECT_EQ(entry.putBack, c.putBack) << c.name;
        EXPECT_EQ(TextOf(entry.message), c.message) << c.name;
        if (entry.message) {
            EXPECT_EQ(entry.message->box.helpContext, 1104) << c.name;
        }
    }
}

TEST_F(AnimalEntryChecks, ANewAliasIsTakenOnlyWhenNoAnimalHasThatName)
{
    StoreWith("Charlie", [](TDog& dog) { dog.AddAlias("Chaz"); });
    const int32_t rex = StoreWith("Rex", [](TDog& dog) { dog.AddAlias("Rexy"); });
    TDog loaded = Recall(rex);
    TDog fresh(*file);
    // No stored animal is called Spot, so this stands for a new animal that has a name but no
    // record yet.
    fresh.RecallData(std::string_view("Spot"));
    struct Case {
        const char* name;
        TDog* animal;
        const char* typed;
        bool add;
        QString warning;
        int helpContext = 0;
    };
    // The animal's own name or alias, or a blank text, is refused silently: add is false and there
    // is no message. A name or alias of another animal is refused with a warning, and the alias
    // warning names its owner. Case is ignored, so "rexy" matches the alias Rexy.
    const Case cases[] = {
        {"a name nobody has", &loaded, "Rex Junior", true, ""},
        {"its own name", &loaded, "Rex", false, ""},
        {"its own alias", &loaded, "rexy", false, ""},
        {"another animal's name", &loaded, "Charlie", false, "Name is in data set - must be deleted first", 1103},
        {"another animal's alias", &loaded, "Chaz", false, "Name is an alias for\nCharlie", 1110},
        {"a new animal's own name", &fresh, "Spot", false, ""},
        {"a name for a new animal", &fresh, "Spotty", true, ""},
        {"blanks", &loaded, "  ", false, ""},
    };
    for (const Case& c : cases) {
        const AliasEntry entry = CheckNewAlias(c.typed, *c.animal);
        EXPECT_EQ(entry.add, c.add) << c.name;
        EXPECT_EQ(TextOf(entry.message), c.warning) << c.name;
        if (entry.message) {
            EXPECT_EQ(entry.message->box.helpContext, c.helpContext) << c.name;
            EXPECT_EQ(entry.message->box.kind, MessageKind::Warning) << c.name;
        }
    }
}

TEST(NotesLimits, ThirtyParagraphsOfSixtyFiveCharactersAtMost)
{
    const QString longest(65, u'x');
    struct Case {
        const char* name;
        QString text;
        int error;
    };
    // Each failing row breaks one limit only: 31 paragraphs of a single letter, or one paragraph
    // of 65 + 1 = 66 characters. The second row sits exactly on both limits and must pass, with
    // its line breaks not counted in the 65.
    const Case cases[] = {
        {"empty", "", 0},
        {"30 paragraphs", QStringList(30, longest).join(u'\n'), 0},
        {"31 paragraphs", QStringList(31, "a").join(u'\n'), kTooManyParagraphs},
        {"66 characters", longest + u'x', kLineTooLong},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NotesLimitError(c.text), c.error) << c.name;
    EXPECT_EQ(MemoErrorText(265), "Too many paragraphs");
    EXPECT_EQ(MemoErrorText(268), "Line too long");
    // A number without a text of its own falls back to a general message.
    EXPECT_EQ(MemoErrorText(1), "Unknown Error");
}

TEST(EditKeysMenu, EachKindOfFieldEnablesItsCommands)
{
    using Target = EditKeysTarget;
    struct Case {
        const char* name;
        EditKeysContext context;
        EditKeysStates states;
    };
    // The four flags of a context are, in order, a selection, undo possible, redo possible and
    // text to paste. Cut, copy and delete follow the first, and paste follows the last. An entry
    // field offers undo whatever its flag says, and redo is offered in the notes editor alone, so
    // a combo box with the redo flag set still has it disabled.
    const Case cases[] = {
        {"an entry field",
         {Target::EntryField, false, false, false, false},
         {.undo = true, .redo = false, .cut = false, .copy = false, .paste = false, .del = false}},
        {"an entry field with a selection and text to paste",
         {Target::EntryField, true, false, true, true},
         {.undo = true, .redo = false, .cut = true, .copy = true, .paste = true, .del = true}},
        {"a combo box that cannot undo",
         {Target::ComboBox, true, false, false, false},
         {.undo = false, .redo = false, .cut = true, .copy = true, .paste = false, .del = true}},
        {"a combo box that can",
         {Target::ComboBox, false, true, true, false},
         {.undo = true, .redo = false, .cut = false, .copy = false, .paste = false, .del = false}},
        {"the notes editor with undo and redo",
         {Target::NotesEditor, false, true, true, true},
         {.undo = true, .redo = true, .cut = false, .copy = false, .paste = true, .del = false}},
        {"the notes editor with neither",
         {Target::NotesEditor, true, false, false, false},
         {.undo = false, .redo = false, .cut = true, .copy = true, .paste = false, .del = true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditKeysMenuStates(c.context), c.states) << c.name;
}

} // namespace
