/*
 * Takes dogs through their life in a data set: fields are set on a TDog, StoreData writes the
 * record and a name record per alias, and a recall shows what was really written. Several tests
 * also look past TDog at the key counts and lookups of the data set, because name records left
 * behind would not show in the object. Expected identifiers such as 2 rest on the first animal
 * stored getting 1, so the order of the stores matters.
 */
#include "tests/model/date_settings.h"
#include "tests/model/dog_fixture.h"
#include "tests/model/error_text.h"

#include "model/breed_keys.h"
#include "model/breed_record.h"
#include "model/calendar_date.h"
#include "model/name_keys.h"

#include <functional>

using namespace breed_test;

namespace {

// The letters start over after 26, so Letters(28) ends in "zab". Text that changes from place to
// place shows where it was cut, which a run of one letter would not.
std::string Letters(size_t count, char first = 'a')
{
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += static_cast<char>(first + i % 26);
    return text;
}

// The record number of the name record that holds `alias`.
int32_t NameRecordOf(Breed_File& file, const std::string& alias)
{
    int32_t reference = 0;
    // The alias is turned into a key in the form of the file's index version before the search.
    // FindKey reports through the global IsamOkFlag, so the flag is read before another call on
    // the file.
    file.FindKey(NameRecordNameIndex, reference, String_To_KeyStr(alias, file.GetIndexVersion()));
    return IsamOkFlag ? reference : 0;
}

// A name record written as it is, as another program may have left it.
void AddNameRecord(Breed_File& file, int32_t identifier, const std::string& name)
{
    // Goes round TDog, so the name keeps its outer blanks or may equal the animal's own name. A
    // failed assertion returns from this helper alone; the calling test goes on.
    RawRecord record;
    ClearDataRecord(record, NameRecordKind);
    WriteInt32(record.data(), kRecordIdentifierOffset, identifier);
    WriteShortString(record.data(), kRecordNameOffset, name);
    int32_t number = 0;
    ASSERT_TRUE(file.AddRecord(number, record.data())) << name;
}

} // namespace

// A store brings the record and the name records to what the object holds,
// whatever name records the data set held before.
TEST_F(DogTest, StoringLeavesTheRecordAndTheNameRecordsAsTheObjectHoldsThem)
{
    const int32_t sire = Store("Sire");
    struct Case {
        const char* what;
        std::function<void(int32_t identifier)> prepare;
        std::function<void(TDog&)> change;
        // Counted over the whole data set. Each animal starts with the one record of "Alias":
        // "Extra" makes 2, removing "Alias" makes 0, a stray "Animal" record is deleted again and
        // leaves 1, and " Spare " is taken in as an alias and makes 2.
        int32_t nameRecordsAfter;
        std::function<void(TDog&)> check;
    };
    const auto noPreparation = [](int32_t) {};
    const auto noChange = [](TDog&) {};
    const Case cases[] = {
        {"nothing", noPreparation, noChange, 1, [](TDog& dog) { EXPECT_EQ(dog.GetDescription(), "Brindle"); }},
        {"a field of the body", noPreparation, [](TDog& dog) { dog.SetDescription("Fawn"); }, 1,
         [](TDog& dog) { EXPECT_EQ(dog.GetDescription(), "Fawn"); }},
        {"a parent", noPreparation, [&](TDog& dog) { dog.SetSire(sire); }, 1,
         [&](TDog& dog) { EXPECT_EQ(dog.GetSire(), sire); }},
        {"an alias added", noPreparation, [](TDog& dog) { dog.AddAlias("Extra"); }, 2,
         [](TDog& dog) { EXPECT_TRUE(dog.IsAlias("Extra")); }},
        {"an alias removed", noPreparation, [](TDog& dog) { dog.RemoveAlias("Alias"); }, 0,
         [](TDog& dog) { EXPECT_EQ(dog.GetAliasCount(), 0); }},
        {"a name record of its own name", [&](int32_t id) { AddNameRecord(*file, id, "Animal"); }, noChange, 1,
         [](TDog& dog) { EXPECT_FALSE(dog.IsAlias("Animal")); }},
        {"an alias record with blanks about it", [&](int32_t id) { AddNameRecord(*file, id, " Spare "); }, noChange, 2,
         [](TDog& dog) { EXPECT_TRUE(dog.IsAlias("Spare")); }},
    };
    for (const Case& c : cases) {
        const int32_t id = StoreWith("Animal", [](TDog& dog) {
            dog.SetDescription("Brindle");
            dog.AddAlias("Alias");
        });
        c.prepare(id);
        TDog dog(*file);
        ASSERT_TRUE(dog.RecallData(id)) << c.what;
        c.change(dog);
        EXPECT_EQ(dog.StoreData(), SaveDataResult::Stored) << c.what;
        EXPECT_EQ(dog.GetPermID(), id) << c.what;
        EXPECT_EQ(file->KeysInIndex(NameRecordAnimalIndex), c.nameRecordsAfter) << c.what;
        TDog stored(*file);
        ASSERT_TRUE(stored.RecallData(id)) << c.what;
        c.check(stored);
        // The next case counts the keys of the whole data set again, so this animal and its
        // aliases have to go first.
        stored.DeleteData();
    }
}

// A failed recall by name leaves a usable new dog: the name stays, the identifier is 0, and the
// store adds it as 2 because Alpha has 1.
TEST_F(DogTest, AnUnknownNameIsKeptAndStoredAsTheNextAnimal)
{
    Store("Alpha");
    TDog dog(*file);
    EXPECT_FALSE(dog.RecallData("Bravo of Hill"));
    EXPECT_EQ(dog.GetName(), "Bravo of Hill");
    EXPECT_EQ(dog.GetPermID(), 0);
    dog.StoreData();
    EXPECT_EQ(dog.GetPermID(), 2);
    EXPECT_EQ(file->Get_Animal_PermID("Bravo of Hill"), 2);
    EXPECT_TRUE(DataSetChanged);
}

// The failed recall leaves 12 in the object, but the store does not use it for the new record:
// Charlie gets 2, the number after Alpha's.
TEST_F(DogTest, AnUnknownIdentifierIsKeptButStoredAsANewAnimal)
{
    Store("Alpha");
    TDog dog(*file);
    EXPECT_FALSE(dog.RecallData(12));
    EXPECT_EQ(dog.GetPermID(), 12);
    EXPECT_EQ(dog.GetName(), "");
    dog.SetName("Charlie");
    dog.StoreData();
    EXPECT_EQ(dog.GetPermID(), 2);
    EXPECT_EQ(file->Get_Animal_PermID("Charlie"), 2);
}

TEST_F(DogTest, RecallByWrittenIdentifierOrAlias)
{
    for (int i = 1; i <= 12; ++i)
        Store("Dog " + std::to_string(i));
    {
        TDog rex(*file);
        rex.RecallData(5);
        rex.AddAlias("Rex of the Hill");
        rex.StoreData();
    }

    // Text after "#" is read as an identifier. "#12" finds the twelfth dog stored, "#99" finds
    // none but leaves 99 in the object, and "#abc" is no number and leaves 0. Unlike an unknown
    // plain name, neither failed text is kept as the name.
    struct Case {
        const char* given;
        bool found;
        const char* name;
        int32_t permID;
    } cases[] = {
        {"#12", true, "Dog 12", 12},           {"#abc", false, "", 0},      {"#99", false, "", 99},
        {"REX OF THE HILL", true, "Dog 5", 5}, {"Dog 7", true, "Dog 7", 7}, {"", false, "", 0},
    };
    for (const Case& c : cases) {
        TDog dog(*file);
        EXPECT_EQ(dog.RecallData(c.given), c.found) << c.given;
        EXPECT_EQ(dog.GetName(), c.name) << c.given;
        EXPECT_EQ(dog.GetPermID(), c.permID) << c.given;
    }
    TDog rex(*file);
    rex.RecallData("Rex of the Hill");
    ASSERT_EQ(rex.GetAliasCount(), 1);
    EXPECT_EQ(rex.GetAliasName(0), "Rex of the Hill");
}

// Adding a listed name in another case returns true but adds nothing, and the first spelling
// stays. The order ignores case as well: Alpha, bravo, REX, where plain character codes would put
// REX before bravo.
TEST_F(DogTest, TheAliasListIsSortedAndIgnoresCase)
{
    TDog dog(*file);
    EXPECT_TRUE(dog.AddAlias("REX"));
    EXPECT_TRUE(dog.AddAlias("Rex"));
    EXPECT_EQ(dog.GetAliasCount(), 1);
    EXPECT_EQ(dog.GetAliasName(0), "REX");
    EXPECT_FALSE(dog.AddAlias(""));
    EXPECT_FALSE(dog.AddAlias("   ")) << "a blank alias would be a name record without a name";
    EXPECT_TRUE(dog.AddAlias("  bravo "));
    EXPECT_TRUE(dog.AddAlias("Alpha"));
    EXPECT_EQ(dog.GetAliasName(0), "Alpha");
    EXPECT_EQ(dog.GetAliasName(1), "bravo");
    EXPECT_EQ(dog.GetAliasName(2), "REX");
    EXPECT_TRUE(dog.IsAlias("BRAVO"));
    EXPECT_TRUE(dog.RemoveAlias("rex"));
    EXPECT_FALSE(dog.RemoveAlias("rex"));
    EXPECT_FALSE(dog.IsAlias("Rex"));
    EXPECT_EQ(ErrorOf([&] { dog.GetAliasName(2); }), "Module: Animal_And_Breed_Objects\nprocedure TDog.GetAliasName");
}

TEST_F(DogTest, StoringAliasesKeepsAddsAndDeletesNameRecords)
{
    TDog dog(*file);
    dog.SetName("Primary");
    dog.AddAlias("A");
    dog.AddAlias("C");
    dog.StoreData();
    const int32_t id = dog.GetPermID();
    // The record number tells a record left alone from one deleted and written anew; a lookup by
    // name could not.
    const int32_t recordOfA = NameRecordOf(*file, "A");
    ASSERT_GT(recordOfA, 0);
    EXPECT_EQ(dog.GetAliasCount(), 2) << "recalled after the store";

    dog.RemoveAlias("C");
    dog.AddAlias("B");
    dog.AddAlias("primary"); // its own name gets no name record
    dog.StoreData();
    // The data set held A and C, the object A, B and primary. C is deleted, B is added and primary
    // is dropped, which leaves two keys and two aliases.
    EXPECT_EQ(file->KeysInIndex(NameRecordNameIndex), 2);
    EXPECT_EQ(NameRecordOf(*file, "A"), recordOfA) << "A is kept as it was";
    EXPECT_EQ(file->Get_Animal_PermID("B"), id);
    EXPECT_EQ(file->Get_Animal_PermID("C"), 0);
    ASSERT_EQ(dog.GetAliasCount(), 2);
    EXPECT_EQ(dog.GetAliasName(0), "A");
    EXPECT_EQ(dog.GetAliasName(1), "B");
}

// An animal leaves either by DeleteData or by a store with an empty name. Both ways have to take
// its two alias records along.
TEST_F(DogTest, AnAnimalLeavesWithItsAliases)
{
    const auto storeWithAliases = [&](const std::string& animal) {
        TDog dog(*file);
        dog.SetName(animal);
        dog.AddAlias(animal + " I");
        dog.AddAlias(animal + " II");
        dog.StoreData();
        return dog.GetPermID();
    };
    const int32_t deleted = storeWithAliases("Deleted");
    const int32_t emptied = storeWithAliases("Emptied");
    const int32_t kept = Store("Kept");

    TDog dog(*file);
    dog.RecallData(deleted);
    dog.DeleteData();
    // Emptying the name deletes the record; the aliases still listed go too.
    dog.RecallData(emptied);
    dog.SetName("");
    dog.StoreData();

    EXPECT_EQ(file->GetNumberOfNames(), 1);
    EXPECT_EQ(file->KeysInIndex(NameRecordNameIndex), 0);
    EXPECT_EQ(file->KeysInIndex(NameRecordAnimalIndex), 0);
    EXPECT_EQ(file->Get_Animal_PermID("Deleted I"), 0);
    EXPECT_EQ(file->Get_Animal_PermID("Emptied II"), 0);
    EXPECT_TRUE(dog.RecallData(kept));
}

// An unset revision date is day number 0 and reads 01/01/1600, whereas an unset birth date is
// kNoDate, which gives an empty text. The store sets the revision date to today.
TEST_F(DogTest, ANewAnimalHasNoRevisionDateUntilStored)
{
    TDog dog(*file);
    EXPECT_EQ(dog.GetRevisedDate(), 0);
    EXPECT_EQ(dog.GetRevisedDate("MM/DD/YYYY"), "01/01/1600");
    EXPECT_EQ(dog.GetBirthDate(), kNoDate);
    EXPECT_EQ(dog.GetSex(), ' ');
    EXPECT_EQ(dog.GetReliability(), 255);
    dog.SetName("Fresh");
    dog.StoreData();
    EXPECT_EQ(dog.GetRevisedDate(), TodayDayNumber());
}

TEST_F(DogTest, TextSettersTrimAndCutToTheField)
{
    struct Field {
        const char* name;
        size_t length;
        std::function<void(TDog&, std::string_view)> set;
        std::function<std::string(const TDog&)> get;
    };
    const Field fields[] = {
        {"Name", 50, &TDog::SetName, &TDog::GetName},
        {"OtherBody", 5, &TDog::SetOtherBody, &TDog::GetOtherBody},
        {"OtherReg", 20, &TDog::SetOtherReg, &TDog::GetOtherReg},
        {"Country 25", 6, [](TDog& d, auto t) { d.SetCountry(25, t); }, [](auto& d) { return d.GetCountry(25); }},
        {"ICountry", 6, &TDog::SetICountry, &TDog::GetICountry},
        {"RegNumber", 20, &TDog::SetRegNumber, &TDog::GetRegNumber},
        {"Description", 30, &TDog::SetDescription, &TDog::GetDescription},
        {"CauseDeath", 50, &TDog::SetCauseDeath, &TDog::GetCauseDeath},
        {"Breeder 4", 50, [](TDog& d, auto t) { d.SetBreeder(4, t); }, [](auto& d) { return d.GetBreeder(4); }},
        {"Owner 1", 50, [](TDog& d, auto t) { d.SetOwner(1, t); }, [](auto& d) { return d.GetOwner(1); }},
        {"Clearance 6", 15, [](TDog& d, auto t) { d.SetClearance(6, t); }, [](auto& d) { return d.GetClearance(6); }},
        {"CommentLine 2", 50, [](TDog& d, auto t) { d.SetCommentLine(2, t); },
         [](auto& d) { return d.GetCommentLine(2); }},
        {"Notation 30", 65, [](TDog& d, auto t) { d.SetNotation(30, t); }, [](auto& d) { return d.GetNotation(30); }},
        {"MicroChip", 50, &TDog::SetMicroChip, &TDog::GetMicroChip},
        {"DNAIdent", 50, &TDog::SetDNAIdent, &TDog::GetDNAIdent},
        {"PhotoName", 255, &TDog::SetPhotoName, &TDog::GetPhotoName},
    };
    TDog dog(*file);
    for (const Field& field : fields) {
        field.set(dog, "  a b \t");
        EXPECT_EQ(field.get(dog), "a b") << field.name;
        // Trimming has to come before cutting. For OtherBody the text is two blanks and
        // "abcdefgh", which gives "abcde"; cut to 5 first, it would give "abc".
        field.set(dog, "  " + Letters(field.length + 3));
        EXPECT_EQ(field.get(dog), Letters(field.length)) << field.name;
    }
    // Full fields survive the store whole.
    dog.StoreData();
    ASSERT_GT(dog.GetPermID(), 0);
    TDog again(*file);
    ASSERT_TRUE(again.RecallData(dog.GetPermID()));
    // The fields were all full in one record, so one written past its length could spoil a
    // neighbour.
    for (const Field& field : fields)
        EXPECT_EQ(field.get(again), Letters(field.length)) << field.name;
}

TEST_F(DogTest, EveryFieldIsStoredAndRecalled)
{
    ScopedDateSettings dates(LocaleWith("M/d/yyyy", "MMMM d, yyyy", '/'));
    const int32_t sire = Store("Sire");
    const int32_t dam = Store("Dam");
    TDog dog(*file);
    dog.SetName("Pup");
    dog.SetSire(sire);
    dog.SetDam(dam);
    dog.SetAKC("SR123456/01");
    dog.SetSex('B');
    dog.SetBirthDate("03/15/1990", "MM/DD/YYYY");
    // EncodeDayNumber takes the day before the month: this is 1 February 2001, read back as
    // 02/01/2001.
    dog.SetDeathDate(EncodeDayNumber(1, 2, 2001, 0));
    dog.SetTitleDate(0, 11000);
    dog.SetTitleDate(63, "12/1990");
    dog.SetReliability(2);
    for (int32_t i = 1; i <= 25; ++i)
        dog.SetCountry(i, "C" + std::to_string(i));
    for (int32_t i = 1; i <= 30; ++i)
        dog.SetNotation(i, "Note " + std::to_string(i));
    dog.StoreData();

    TDog again(*file);
    ASSERT_TRUE(again.RecallData("Pup"));
    EXPECT_EQ(again.GetSire(), sire);
    EXPECT_EQ(again.GetDam(), dam);
    EXPECT_EQ(again.GetAKC(), "SR123456/01");
    EXPECT_EQ(again.GetSex(), 'B');
    EXPECT_EQ(again.GetBirthDate(), EncodeDayNumber(15, 3, 1990, 0));
    EXPECT_EQ(again.GetBirthDate("MM/DD/YYYY"), "03/15/1990");
    EXPECT_EQ(again.GetDeathDate("MM/DD/YYYY"), "02/01/2001");
    EXPECT_EQ(again.GetTitleDate(0), 11000);
    EXPECT_EQ(again.GetTitleDate(63), 11012);
    EXPECT_EQ(again.GetTitleDate(63, ShortDateMaskNoDay, false), "12/1990");
    EXPECT_EQ(again.GetReliability(), 2);
    EXPECT_EQ(again.GetCountry(25), "C25");
    EXPECT_EQ(again.GetNotation(30), "Note 30");
}

TEST_F(DogTest, DateTextsThatGiveNoValidDateStoreNone)
{
    ScopedDateSettings dates(LocaleWith("M/d/yyyy", "MMMM d, yyyy", '/'));
    TDog dog(*file);
    // The mask given with the text decides, not the short date format set above: "3/15/1990" would
    // suit M/d/yyyy but fails MM/DD/YYYY. A valid date is set before each text, so kNoDate proves
    // that the text cleared it.
    for (const char* text : {"03/15/90", "02/30/1990", "", "3/15/1990", "03-15-1990x"}) {
        dog.SetBirthDate(EncodeDayNumber(1, 1, 2000, 0));
        dog.SetBirthDate(text, "MM/DD/YYYY");
        EXPECT_EQ(dog.GetBirthDate(), kNoDate) << text;
        EXPECT_EQ(dog.GetBirthDate("MM/DD/YYYY"), "") << text;
    }
    dog.SetTitleDate(3, 11003);
    // A bad text clears a birth date but leaves a title date alone: month 13 keeps 11003. "Yes" is
    // accepted without a date.
    dog.SetTitleDate(3, "13/1990");
    EXPECT_EQ(dog.GetTitleDate(3), 11003) << "a rejected text changes nothing";
    dog.SetTitleDate(3, "Yes");
    EXPECT_EQ(dog.GetTitleDate(3, "MM/YYYY", true), "- Yes -");
}

// The message is compared whole, with "procedure" or "function" and, for SetClearance, the index
// and text. Country 25 and title 0 are within bounds, country 0 and title 64 are not. ErrorOf
// returns "no error" when nothing is thrown.
TEST_F(DogTest, IndexesOutsideAFieldAreRefusedWithTheAccessorsName)
{
    TDog dog(*file);
    EXPECT_EQ(ErrorOf([&] { dog.SetCountry(0, "CAN"); }),
              "Module: Animal_And_Breed_Objects\nprocedure TDog.SetCountry");
    EXPECT_EQ(ErrorOf([&] { dog.GetBreeder(5); }), "Module: Animal_And_Breed_Objects\nfunction TDog.GetBreeder");
    EXPECT_EQ(ErrorOf([&] { dog.SetTitleDate(64, PubDate{1}); }),
              "Module: Animal_And_Breed_Objects\nprocedure TDog.SetTitleDate");
    EXPECT_EQ(ErrorOf([&] { dog.SetClearance(7, "OFA Good"); }),
              "Module: Animal_And_Breed_Objects\nprocedure TDog.SetClearance\nWhich: 7 String : OFA Good");
    EXPECT_EQ(ErrorOf([&] { dog.SetCountry(25, "CAN"); }), "no error");
    EXPECT_EQ(ErrorOf([&] { dog.GetTitleDate(0); }), "no error");
}

TEST_F(DogTest, SexLettersOfEitherSet)
{
    // SexLetters is global, so it is put back at the end. The loop checks with EXPECT, which does
    // not return, so a failed case still reaches the restore.
    const std::array<char, 3> saved = SexLetters;
    struct Case {
        bool maleFemale;
        char given;
        char stored;
        // SetSex takes more than IsValidSex accepts. With the letters B and D, 'f' and 'b' are
        // both stored as B, but only 'f' is valid. An unknown letter is stored as a blank.
        bool valid;
    } cases[] = {
        {false, 'f', 'B', true},  {false, 'b', 'B', false}, {false, 'F', 'B', true},  {false, 'm', 'D', true},
        {false, 'd', 'D', false}, {false, 'D', 'D', true},  {false, 'x', ' ', false}, {false, ' ', ' ', true},
        {false, '\0', ' ', true}, {true, 'd', 'M', false},  {true, 'B', 'F', false},  {true, 'f', 'F', true},
        {true, 'M', 'M', true},   {true, 'x', ' ', false},
    };
    for (const Case& c : cases) {
        SelectSexWords(c.maleFemale);
        TDog dog(*file);
        dog.SetSex(c.given);
        EXPECT_EQ(dog.GetSex(), c.stored) << c.maleFemale << " '" << c.given << "'";
        EXPECT_EQ(TDog::IsValidSex(c.given), c.valid) << c.maleFemale << " '" << c.given << "'";
    }
    SelectSexWords(false);
    SexLetters = saved;
}

TEST_F(DogTest, RegistrationNumbersOfTheKennelClub)
{
    struct Case {
        const char* club;
        bool separator;
        const char* given;
        // With the separator on, dashes go and a slash follows the eighth character: SR-1234-5601
        // becomes SR123456/01. None is added when nothing follows the eighth character, when the
        // number is digits alone or starts with ILP or Pal, or when all 20 places are taken; 19
        // characters still fit. FixAKC leaves small letters as they are, while SetAKC below raises
        // them for the AKC.
        const char* fixed;
    } cases[] = {
        {"AKC", true, "SR12345601", "SR123456/01"},
        {"AKC", true, "SR-1234-5601", "SR123456/01"},
        {"AKC", true, "sr12345601", "sr123456/01"},
        {"AKC", true, "ILP1234567", "ILP1234567"},
        {"AKC", true, "Pal1234567", "Pal1234567"},
        {"AKC", true, "123456789", "123456789"},
        {"AKC", true, "SR123456", "SR123456"},
        {"AKC", true, "SR123456/01", "SR123456/01"},
        {"AKC", true, "SR34567890123456789", "SR345678/90123456789"},
        {"AKC", true, "SR345678901234567890", "SR345678901234567890"}, // a full field is not lengthened
        {"AKC", false, "SR123456/01", "SR12345601"},
        {"CKC", true, "SR-1234-5601", "SR-1234-5601"},
    };
    for (const Case& c : cases) {
        file->SetThisKennelClub(c.club);
        file->SetLitterSeparator(c.separator);
        TDog dog(*file);
        dog.FixAKC(c.given);
        EXPECT_EQ(dog.GetAKC(), c.fixed) << c.club << c.separator << " " << c.given;
    }

    file->SetThisKennelClub("AKC");
    TDog dog(*file);
    dog.SetAKC("  sr123456/01  ");
    EXPECT_EQ(dog.GetAKC(), "SR123456/01");
    file->SetThisKennelClub("KC");
    dog.SetAKC("  ab" + Letters(30));
    // The two leading blanks use up places here: two blanks, "ab" and 16 letters make the 20.
    EXPECT_EQ(dog.GetAKC(), "ab" + Letters(16)) << "cut to 20, then trimmed";
}

// Both data sets have the same club and differ in the separator. The slash shows that the dog
// follows `other`, which it was made with, and not `file`.
TEST_F(DogTest, TheNumberFollowsTheAnimalsOwnDataSet)
{
    file->SetThisKennelClub("AKC");
    file->SetLitterSeparator(false);
    auto other = Open(false, folder.File("Other"));
    ASSERT_TRUE(other);
    other->SetThisKennelClub("AKC");
    other->SetLitterSeparator(true);
    TDog dog(*other);
    dog.FixAKC("SR12345601");
    EXPECT_EQ(dog.GetAKC(), "SR123456/01");
}

TEST_F(DogTest, AStoreThatFailsKeepsTheAnimalToStoreAgain)
{
    Store("Alpha");
    // Opening the data set again read-only makes the store fail. `file` is not used after this;
    // the lookup goes through readOnly.
    CloseBreedFile(CurrentBreedFile);
    const auto readOnly = Open(true);
    ASSERT_TRUE(readOnly);
    TDog dog(*readOnly);
    dog.SetName("Bravo");
    dog.AddAlias("Bravo II");
    dog.StoreData();
    EXPECT_FALSE(messages.empty()) << "the user is told";
    EXPECT_EQ(dog.GetPermID(), 0);
    EXPECT_EQ(dog.GetName(), "Bravo");
    EXPECT_TRUE(dog.IsAlias("Bravo II"));
    EXPECT_EQ(readOnly->Get_Animal_PermID("Bravo"), 0);
}
