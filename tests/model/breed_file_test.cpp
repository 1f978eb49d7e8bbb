/*
 * Runs a breed data set through its ordinary life: creating, storing, renaming, deleting, looking
 * up, changing the index version, enciphering and reopening. A change goes through SaveData with
 * the edited animal, the raw record it was read into and its identifier, where 0 asks for a new
 * one; the result code tells what was done. ReadData and the name look-ups then show the effect,
 * and GetRecord, FindKey and PutRec reach below them to the stored records. SaveAlways and
 * CurrentBreedFile are globals that the fixture's TearDown puts back.
 */
#include "tests/model/breed_file_fixture.h"

#include "engine/file_faults.h"
#include "engine/index_keys.h"
#include "model/breed_header.h"
#include "model/breed_keys.h"
#include "model/calendar_date.h"
#include "model/dog_fields.h"
#include "model/name_keys.h"

using namespace breed_test;

TEST_F(BreedFileTest, ANewDataSetHasAHeaderAndNoNames)
{
    const auto file = Open();
    ASSERT_TRUE(file);
    EXPECT_TRUE(std::filesystem::exists(name + ".DAT"));
    EXPECT_TRUE(std::filesystem::exists(name + ".IX"));
    EXPECT_EQ(file->GetBreedFileName(), name);
    EXPECT_EQ(file->GetNumberOfIDs(), 0);
    EXPECT_EQ(file->GetNumberOfNames(), 0);
    EXPECT_EQ(file->GetIndexVersion(), 1);
    EXPECT_EQ(FileFormatVersion, 4);
    for (int index = 1; index <= kBreedIndexes; ++index)
        EXPECT_EQ(file->KeysInIndex(index), 0) << "the header has no keys: index " << index;

    // The filler 0xEE shows that the zeros in the header are really delivered. length goes in as
    // the room in the buffer, 100, and comes back as the record's size, 68.
    std::vector<uint8_t> header(100, 0xEE);
    int32_t length = 100;
    file->GetRecord(1, header.data(), length);
    ASSERT_EQ(length, 68);
    std::vector<uint8_t> expected(68, 0);
    // The text is a length-prefixed string: 0x1E is 30, the 29 characters copied to bytes 10 to 38
    // plus the closing 0x1A at byte 39.
    expected[9] = 0x1E;
    std::memcpy(&expected[10], "Pedigree Data File - ver. 4.0", 29);
    expected[39] = 0x1A;
    expected[60] = 1;
    expected[64] = 4;
    // Cuts off the 32 bytes behind the record, which the comparison must not see.
    header.resize(68);
    EXPECT_EQ(header, expected);
}

TEST_F(BreedFileTest, IdentifiersAreHandedOutOnceAndNeverReused)
{
    const auto file = Open();
    EXPECT_EQ(Add(*file, Animal("Alpha")), 1);
    EXPECT_EQ(Add(*file, Animal("Bravo")), 2);

    // Emptying the name deletes the record.
    RawRecord raw;
    // SaveData needs the raw record as well as the animal, so both come from the same read.
    AnimalRecord alpha = Read(*file, 1, &raw);
    ASSERT_EQ(NameOf(alpha), "Alpha");
    WriteShortString(alpha.data(), kAnimalNameOffset, "");
    int32_t identifier = 1;
    EXPECT_EQ(file->SaveData(alpha, raw, identifier), SaveDataResult::Deleted);
    EXPECT_EQ(file->Get_Animal_PermID("Alpha"), 0);
    // Read starts from a zeroed animal and ReadData leaves it alone when the identifier is gone,
    // hence the empty name.
    EXPECT_EQ(NameOf(Read(*file, 1)), "");

    EXPECT_EQ(Add(*file, Animal("Charlie")), 3);
    // GetNumberOfIDs counts the identifiers handed out, 1 to 3, and does not fall with a deletion.
    // GetNumberOfNames counts the animals still there, Bravo and Charlie.
    EXPECT_EQ(file->GetNumberOfIDs(), 3);
    EXPECT_EQ(file->GetNumberOfNames(), 2);

    // A new animal without a name stores nothing and takes no identifier.
    AnimalRecord nameless = Animal("");
    ClearDataRecord(raw, AnimalRecordKind);
    identifier = 0;
    EXPECT_EQ(file->SaveData(nameless, raw, identifier), SaveDataResult::NotStored);
    EXPECT_EQ(identifier, 0);
    EXPECT_EQ(file->GetNumberOfIDs(), 3);
}

TEST_F(BreedFileTest, StoredAnimalsReadBackWithTheirParentsAndBody)
{
    const auto file = Open();
    const int32_t sire = Add(*file, Animal("Sire"));
    const int32_t dam = Add(*file, Animal("Dam"));
    const int32_t pup = Add(*file, Animal("Pup", sire, dam, "SR123456/01"));

    RawRecord raw;
    const AnimalRecord read = Read(*file, pup, &raw);
    EXPECT_EQ(NameOf(read), "Pup");
    EXPECT_EQ(ReadInt32(read.data(), kAnimalSireOffset), sire);
    EXPECT_EQ(ReadInt32(read.data(), kAnimalDamOffset), dam);
    EXPECT_EQ(AkcOf(read), "SR123456/01");
    EXPECT_EQ(ReadInt32(read.data(), kAnimalBodyOffset), TodayDayNumber()) << "revision date";
    EXPECT_EQ(ReadInt32(raw.data(), kRecordIdentifierOffset), pup);
    // The registration is the one text this animal has in its body, and it takes 11 bytes for its
    // characters instead of the field's full 20. The other 225 bytes do not depend on it.
    EXPECT_EQ(ReadInt32(raw.data(), kPackedLengthOffset), 225 + 11) << "texts packed to their length";
    // Name keys ignore case, so "PUP" and "pup" both find the animal stored as "Pup".
    EXPECT_EQ(file->Get_Animal_PermID("PUP"), pup);
    EXPECT_TRUE(file->IsAnimalInData("pup"));

    // The offspring indexes.
    int32_t reference = 0;
    // Both indexes are keyed by the parent's identifier and lead to the pup's record, so a found
    // key proves that storing the pup added it.
    file->FindKey(SireIndex, reference, Number_To_KeyStr(sire));
    ASSERT_TRUE(IsamOkFlag);
    file->FindKey(DamIndex, reference, Number_To_KeyStr(dam));
    ASSERT_TRUE(IsamOkFlag);

    // Renaming keeps the identifier and replaces the name key.
    AnimalRecord renamed = read;
    WriteShortString(renamed.data(), kAnimalNameOffset, "Pup Renamed");
    int32_t identifier = pup;
    EXPECT_EQ(file->SaveData(renamed, raw, identifier), SaveDataResult::Stored);
    EXPECT_EQ(identifier, pup);
    EXPECT_EQ(file->Get_Animal_PermID("Pup"), 0);
    EXPECT_EQ(file->Get_Animal_PermID("Pup Renamed"), pup);

    // An identifier nobody has reads nothing.
    AnimalRecord untouched = Animal("Keep");
    file->ReadData(untouched, raw, 77);
    EXPECT_EQ(NameOf(untouched), "Keep");
}

TEST_F(BreedFileTest, AnUnchangedAnimalIsRewrittenOnlyWithSaveAlways)
{
    const auto file = Open();
    const int32_t id = Add(*file, Animal("Rex"));
    // Puts an old date straight into the record, past SaveData, so that a rewrite shows: SaveData
    // stamps today's date on what it stores.
    SetRevision(*file, id, 100);
    ASSERT_TRUE(IsamOkFlag);

    // The order matters. The round with true replaces day 100 by today, after which the round with
    // false could no longer find 100. Stored is returned both times, so the result does not tell
    // whether anything was written.
    for (const bool saveAlways : {false, true}) {
        SaveAlways = saveAlways;
        RawRecord raw;
        AnimalRecord animal = Read(*file, id, &raw);
        int32_t identifier = id;
        EXPECT_EQ(file->SaveData(animal, raw, identifier), SaveDataResult::Stored);
        EXPECT_EQ(RevisionOf(*file, id), saveAlways ? TodayDayNumber() : 100) << "SaveAlways " << saveAlways;
    }
}

TEST_F(BreedFileTest, AStoreUnderANameNowOwnedByAnotherAnimalStoresNothing)
{
    const auto file = Open();
    Add(*file, Animal("Rex"));
    RawRecord raw;
    // This copy, with its raw record, plays the part of an edit form that was opened before the
    // changes below and is saved after them.
    AnimalRecord rex = Read(*file, 1, &raw);

    // Meanwhile Rex was deleted and the name given to a new animal.
    AnimalRecord gone = rex;
    RawRecord goneRaw = raw;
    WriteShortString(gone.data(), kAnimalNameOffset, "");
    int32_t identifier = 1;
    ASSERT_EQ(file->SaveData(gone, goneRaw, identifier), SaveDataResult::Deleted);
    EXPECT_EQ(Add(*file, Animal("Rex", 0, 0, "NEW")), 2);

    SetAkc(rex, "OLD");
    identifier = 1;
    // Identifier 1 is gone and "Rex" now belongs to 2. Storing would either overwrite the new
    // animal or give two animals one key, so nothing is stored and the caller keeps its
    // identifier.
    EXPECT_EQ(file->SaveData(rex, raw, identifier), SaveDataResult::NameTaken);
    EXPECT_EQ(identifier, 1);
    EXPECT_EQ(file->GetNumberOfIDs(), 2);
    EXPECT_EQ(AkcOf(Read(*file, 2)), "NEW");
}

TEST_F(BreedFileTest, AFailedAddReportsFailureAndHandsOutNoIdentifier)
{
    const auto file = Open();
    Add(*file, Animal("Rex"));
    AnimalRecord twin = Animal("REX"); // the same name key
    RawRecord raw;
    ClearDataRecord(raw, AnimalRecordKind);
    int32_t identifier = 0;
    // The duplicate shows up when the name key is added. The add as a whole must then fail:
    // identifier stays 0 and the name count stays 1. Error 10230 is of class 1, so the user sees
    // the message and the program goes on.
    EXPECT_EQ(file->SaveData(twin, raw, identifier), SaveDataResult::Failed);
    EXPECT_EQ(identifier, 0);
    EXPECT_FALSE(IsamOkFlag);
    EXPECT_EQ(MessageTexts(), "Isam Error: 10230 Class: 1\nCannot add duplicate key|");
    EXPECT_EQ(programEnds, 0);
    EXPECT_EQ(file->GetNumberOfNames(), 1);
}

TEST_F(BreedFileTest, NameLookUpsFollowTheIndexVersion)
{
    const auto file = Open();
    const int32_t rex = Add(*file, Animal("Smith's Rex"));
    // Version 1 keeps the apostrophe in the key, so the two spellings differ. Version 0 leaves it
    // out, and after the change both spellings lead to the same animal.
    EXPECT_EQ(file->Get_Animal_PermID("Smiths Rex"), 0);
    ASSERT_TRUE(file->SetIndexVersion(0));
    EXPECT_EQ(file->GetIndexVersion(), 0);
    EXPECT_EQ(file->Get_Animal_PermID("Smiths Rex"), rex);
    EXPECT_EQ(file->Get_Animal_PermID("SMITH'S REX"), rex);
    // Under version 0 nothing is left of this name, and an empty key must not match whatever comes
    // first in the index.
    EXPECT_EQ(file->Get_Animal_PermID("'''"), 0) << "a name the filter empties finds nothing";
    const int32_t brien = Add(*file, Animal("O'Brien"));
    EXPECT_EQ(file->Get_Animal_PermID("OBrien"), brien);

    // The version lives in the header.
    file->Done();
    const auto again = Open();
    EXPECT_EQ(again->GetIndexVersion(), 0);
    EXPECT_EQ(again->Get_Animal_PermID("Smiths Rex"), rex);
}

// Whichever read, write or flush fails during the change, the header and
// the name keys end up built by one version: the set reopens and finds its
// animal.
TEST_F(BreedFileTest, AVersionChangeThatFailsAnywhereLeavesKeysAndHeaderAgreeing)
{
    // The pointer to member picks which counter of the plan is armed, so one loop serves reads,
    // writes and flushes.
    const struct {
        const char* what;
        int64_t FileFaultPlan::*fault;
    } kFaults[] = {
        {"read", &FileFaultPlan::failRead}, {"write", &FileFaultPlan::failWrite}, {"flush", &FileFaultPlan::failFlush}};
    int sets = 0;
    for (const auto& kind : kFaults) {
        bool succeeded = false;
        // Fails the first operation, then the second, and so on, until the change gets through.
        // The limit of 1000 ends the loop if it never does.
        for (int64_t at = 1; !succeeded && at < 1000; ++at) {
            SCOPED_TRACE(std::string(kind.what) + " " + std::to_string(at));
            // A new set for each try, because a failed change may leave the last one in either
            // version.
            const std::string dataSet = folder.File("Set" + std::to_string(++sets));
            int32_t rex = 0;
            {
                const auto file = Open(false, dataSet);
                rex = Add(*file, Animal("Smith's Rex"));
                FileFaultPlan plan;
                plan.*kind.fault = at;
                // Armed after the animal is stored and cleared before the set closes, so the count
                // covers the work of SetIndexVersion alone.
                SetFileFaultPlan(plan);
                succeeded = file->SetIndexVersion(0);
                ClearFileFaultPlan();
            }
            const auto again = Open(false, dataSet);
            ASSERT_TRUE(again);
            // The look-up builds its key by the header's version. If the header said 0 while the
            // keys were still of version 1, it would search without the apostrophe and find
            // nothing.
            EXPECT_EQ(again->Get_Animal_PermID("Smith's Rex"), rex) << "index version " << again->GetIndexVersion();
        }
        EXPECT_TRUE(succeeded) << "the change never got through";
    }
}

TEST_F(BreedFileTest, AVersionChangeThatWouldJoinTwoNamesIsRefused)
{
    const auto file = Open();
    const int32_t first = Add(*file, Animal("Smith's Rex"));
    const int32_t second = Add(*file, Animal("Smiths Rex"));
    // Both names are legal under version 1, but without the apostrophe they give one key, which
    // the name index refuses. The clash has to be found before anything is changed, so the data
    // file must stay the same byte for byte.
    const std::string before = folder.Read("Beagle.DAT");
    EXPECT_FALSE(file->SetIndexVersion(0));
    EXPECT_EQ(file->GetIndexVersion(), 1);
    EXPECT_EQ(MessageTexts(), "The sort order of the names was not changed: \"Smith's Rex\" and \"Smiths Rex\" would "
                              "sort as one name.\nChange one of them first.|");
    EXPECT_EQ(file->Get_Animal_PermID("Smith's Rex"), first);
    EXPECT_EQ(file->Get_Animal_PermID("Smiths Rex"), second);
    EXPECT_EQ(folder.Read("Beagle.DAT"), before);
}

TEST_F(BreedFileTest, ASecondDataSetKeepsItsOwnIndexVersion)
{
    // The current set stays open at version 1 while the other one works at version 0. Keys have to
    // follow the version of the file they belong to, not that of CurrentBreedFile. TearDown closes
    // this set.
    CurrentBreedFile = Open();
    ASSERT_EQ(CurrentBreedFile->GetIndexVersion(), 1);
    const auto other = Open(false, folder.File("Other"));
    ASSERT_TRUE(other->SetIndexVersion(0));
    const int32_t rex = Add(*other, Animal("Smith's Rex"));
    EXPECT_EQ(other->Get_Animal_PermID("Smiths Rex"), rex);
    AnimalRecord twin = Animal("Smiths Rex"); // the same name under version 0
    RawRecord raw;
    ClearDataRecord(raw, AnimalRecordKind);
    int32_t identifier = 0;
    // The same pair of names is a duplicate here and two animals in the current set below.
    EXPECT_EQ(other->SaveData(twin, raw, identifier), SaveDataResult::Failed);
    EXPECT_EQ(other->GetNumberOfNames(), 1);
    EXPECT_EQ(Add(*CurrentBreedFile, Animal("Smith's Rex")), 1);
    EXPECT_EQ(Add(*CurrentBreedFile, Animal("Smiths Rex")), 2) << "distinct under version 1";
}

TEST_F(BreedFileTest, CompleteNamesStepThroughTheNameIndex)
{
    const auto file = Open();
    // Stored out of order, so the results show the order of the index and not that of the records.
    for (const char* n : {"Charlie", "Alpha", "Bravo"})
        Add(*file, Animal(n));
    // Mode 0 finds the first name for the partial text; modes 1 and 2 step one name back or on
    // from that place. "B" stands at Bravo, so mode 1 gives Alpha and mode 2 gives Charlie. "Z"
    // lies behind the last name: mode 1 steps back to Charlie, the others give an empty string.
    const struct {
        int mode;
        const char* partial;
        const char* expected;
    } cases[] = {{0, "B", "Bravo"}, {1, "B", "Alpha"},  {2, "B", "Charlie"},   {0, "", "Alpha"},    {0, "Z", ""},
                 {1, "alpha", ""},  {2, "Charlie", ""}, {0, "bravo", "Bravo"}, {1, "Z", "Charlie"}, {2, "Z", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(file->GetCompleteName(c.mode, c.partial), c.expected) << c.mode << " " << c.partial;
        // Starts at -1 so that the 0 expected when no name is found must have been written by the
        // call.
        int32_t identifier = -1;
        file->GetCompleteName(c.mode, c.partial, identifier);
        EXPECT_EQ(identifier, file->Get_Animal_PermID(c.expected)) << c.mode << " " << c.partial;
    }
}

TEST_F(BreedFileTest, AnEncipheredDataSetStoresScrambledBodies)
{
    const auto plain = Open();
    const auto secret = Open(false, folder.File("Secret"));
    // Set before the first animal is added, so the body of that animal is stored enciphered.
    secret->SetEncryption(true);
    const AnimalRecord rex = Animal("Rex", 0, 0, "SR123456/01");
    Add(*plain, rex);
    Add(*secret, rex);

    RawRecord plainRaw;
    RawRecord secretRaw;
    const AnimalRecord fromPlain = Read(*plain, 1, &plainRaw);
    const AnimalRecord fromSecret = Read(*secret, 1, &secretRaw);
    // ReadData deciphers and unpacks, so callers get the same animal from either set.
    EXPECT_EQ(fromSecret, fromPlain);
    EXPECT_EQ(AkcOf(fromSecret), "SR123456/01");
    const int32_t packed = ReadInt32(plainRaw.data(), kPackedLengthOffset);
    // Enciphering keeps the packed length, which is what allows the two bodies to be compared over
    // the same number of bytes.
    ASSERT_EQ(ReadInt32(secretRaw.data(), kPackedLengthOffset), packed);
    EXPECT_NE(std::memcmp(plainRaw.data() + kPackedBodyOffset, secretRaw.data() + kPackedBodyOffset,
                          static_cast<size_t>(packed)),
              0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(secretRaw.data()) + kRecordNameOffset + 1, 3), "Rex")
        << "only the body is scrambled";
}

// The litter check and the descendant list read only the front of a
// record: the sex and birth date lie behind a registration of any length,
// enciphered or not.
TEST_F(BreedFileTest, AnAnimalsFrontIsReadWithoutTheRestOfItsRecord)
{
    const auto plain = Open();
    const auto secret = Open(false, folder.File("Secret"));
    secret->SetEncryption(true);
    for (Breed_File* const file : {plain.get(), secret.get()}) {
        // Lengths 0, 11 and 20, the last filling the field. Packing shortens the text, so sex and
        // birth date move with its length and cannot be read at a fixed place.
        const std::string registrations[] = {"", "SR123456/01", std::string(20, 'R')};
        for (size_t i = 0; i < std::size(registrations); ++i) {
            const std::string pup = "Pup " + std::to_string(i);
            // The parents 7 and 8 do not exist in these sets; their identifiers are stored and
            // read back without being looked up.
            AnimalRecord animal = Animal(pup, 7, 8, registrations[i]);
            animal[FieldOffset(DogField::Sex)] = static_cast<uint8_t>('B');
            WriteInt32(animal.data(), FieldOffset(DogField::BirthDate), 40000 + static_cast<int32_t>(i));
            const int32_t identifier = Add(*file, animal);
            AnimalFront front;
            ASSERT_TRUE(file->ReadAnimalFront(identifier, front)) << registrations[i];
            EXPECT_EQ(front.name, pup);
            EXPECT_EQ(front.sire, 7);
            EXPECT_EQ(front.dam, 8);
            EXPECT_EQ(front.sex, 'B');
            EXPECT_EQ(front.born, 40000 + static_cast<int32_t>(i));

            // At the record a parent index gives, only while it holds that animal.
            int32_t reference = 0;
            file->FindKey(AnimalIdentifierIndex, reference, Number_To_KeyStr(identifier));
            AnimalFront there;
            ASSERT_TRUE(file->ReadAnimalFrontAt(reference, identifier, there)) << registrations[i];
            EXPECT_EQ(there.name, pup);
            EXPECT_EQ(there.born, front.born);
            // A reference may have been given to another animal since the index was read, so the
            // identifier in the record has to match the one asked for.
            EXPECT_FALSE(file->ReadAnimalFrontAt(reference, identifier + 1, there)) << "another animal's record";
            EXPECT_FALSE(file->ReadAnimalFrontAt(0, identifier, there));
        }
        AnimalFront front;
        EXPECT_FALSE(file->ReadAnimalFront(99, front)) << "no such animal";
        EXPECT_FALSE(file->ReadAnimalFront(0, front));
    }

    // A registration longer than its field leaves no place for the birth date.
    RawRecord raw;
    // Taken from the plain set, where the length byte can be changed directly; in the other set
    // the body is enciphered.
    Read(*plain, 1, &raw);
    // 21 is one more than the field holds, the smallest length that has to be refused.
    raw[kPackedBodyOffset + 4] = 21;
    int32_t reference = 0;
    plain->FindKey(AnimalIdentifierIndex, reference, Number_To_KeyStr(1));
    plain->PutRec(reference, raw.data());
    AnimalFront front;
    EXPECT_FALSE(plain->ReadAnimalFront(1, front));
}

TEST_F(BreedFileTest, ValidRecordsAndRecordComparison)
{
    const auto file = Open();
    RawRecord a;
    RawRecord b;
    BuildHeaderRecord(a, 0, 1);
    EXPECT_TRUE(file->ValidRec(a.data()));
    ClearDataRecord(a, NameRecordKind);
    // A name record needs a name: cleared it is refused, and with "Rex" in it accepted.
    EXPECT_FALSE(file->ValidRec(a.data()));
    WriteShortString(a.data(), kRecordNameOffset, "Rex");
    EXPECT_TRUE(file->ValidRec(a.data()));
    ClearDataRecord(b, 7);
    EXPECT_FALSE(file->ValidRec(b.data()));

    ClearDataRecord(b, NameRecordKind);
    WriteShortString(b.data(), kRecordNameOffset, "REX");
    EXPECT_FALSE(file->EqualRec(a.data(), b.data())) << "names compare exactly";
    WriteShortString(b.data(), kRecordNameOffset, "Rex");
    // Of two name records only kind and name count, so identifier 5 against 0 makes no difference.
    WriteInt32(b.data(), kRecordIdentifierOffset, 5);
    EXPECT_TRUE(file->EqualRec(a.data(), b.data()));
    b[kRecordKindOffset] = AnimalRecordKind;
    EXPECT_FALSE(file->EqualRec(a.data(), b.data())) << "kinds differ";

    ClearDataRecord(a, AnimalRecordKind);
    ClearDataRecord(b, AnimalRecordKind);
    for (RawRecord* r : {&a, &b})
        WriteInt32(r->data(), kPackedLengthOffset, 10);
    b[kPackedBodyOffset + 3] = 1; // the revision date
    EXPECT_TRUE(file->EqualRec(a.data(), b.data()));
    SaveAlways = true;
    EXPECT_FALSE(file->EqualRec(a.data(), b.data()));
    SaveAlways = false;
    b[kPackedBodyOffset + 9] = 1;
    EXPECT_FALSE(file->EqualRec(a.data(), b.data()));
    b[kPackedBodyOffset + 9] = 0;
    b[kPackedBodyOffset + 10] = 1; // after the packed body
    EXPECT_TRUE(file->EqualRec(a.data(), b.data()));
    // The parents stand outside the packed body and are compared on their own.
    WriteInt32(b.data(), kRecordDamOffset, 4);
    EXPECT_FALSE(file->EqualRec(a.data(), b.data()));
}

TEST_F(BreedFileTest, OpeningReadsTheSettingsFileAndWritesItWhenItHasNoRules)
{
    // The fixture points ProgramFolder at this folder. The settings file below has titles but no
    // rules, so the rules come from here and are written into Beagle.cfg during the open.
    defaults.Write("DefTitle_v4.sup", "[Title Rules]\r\nCount=1\r\nRule 1=CH -->> GCH\r\n");
    folder.Write("Beagle.cfg", "[Breed]\r\nBreed Title=Beagle Hound\r\n[Titles]\r\nAbbreviation 1=CH\r\n"
                               "Abbreviation 2=GCH\r\n");
    auto file = Open();
    EXPECT_EQ(file->GetBreedFullName(), "Beagle Hound");
    EXPECT_EQ(file->GetTitleDisplayRulesText(), "\"CH -->> GCH\"");
    EXPECT_NE(folder.Read("Beagle.cfg").find("Rule 1=CH -->> GCH"), std::string::npos);

    file->SetThisKennelClub("AKC");
    file->Done();
    // Settings changed in memory reach the file through Write_Setup; closing without it loses
    // them, as the kennel club shows.
    EXPECT_EQ(folder.Read("Beagle.cfg").find("Kennel Club=AKC"), std::string::npos) << "Done writes nothing";
    EXPECT_EQ(file->GetBreedFileName(), "");

    file = Open();
    file->SetThisKennelClub("AKC");
    Write_Setup(*file);
    // Done comes first because the assignment runs Open before it destroys the old object, which
    // would otherwise still hold the set open.
    file->Done();
    file = Open();
    EXPECT_EQ(file->GetThisKennelClub(), "AKC");
}

TEST_F(BreedFileTest, AHeaderOfAnotherVersionIsRefused)
{
    {
        const auto file = Open();
        Add(*file, Animal("Rex"));
        RawRecord header;
        BuildHeaderRecord(header, 1, 1);
        // Character 27 of the header text is the 4 of "ver. 4.0", so the file now claims version
        // 3.0. The rest of the header stays valid.
        header[kRecordNameOffset + 27] = '3';
        file->PutRec(1, header.data());
        ASSERT_TRUE(IsamOkFlag);
    }
    // Another version is neither damage to rebuild nor an Isam error to report: Init throws, and
    // the caller gets no file object.
    try {
        Open();
        FAIL() << "opened";
    } catch (const ModelError& error) {
        EXPECT_STREQ(error.what(), "Module: Animal_And_Breed_Objects\nconstructor Breed_File.Init");
    }
    // Nothing was rebuilt or created over it.
    ASSERT_TRUE(std::filesystem::exists(name + ".DAT"));
}
