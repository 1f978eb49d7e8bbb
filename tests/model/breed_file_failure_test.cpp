/*
 * Damages, locks or withholds a breed data set and checks the model's answer: rebuild it, report
 * an Isam error and leave the files alone, or end the program. Damage done straight to the files
 * needs the set closed first; the next Open then meets it. Engine calls leave their result in the
 * globals IsamOkFlag and IsamErrorCode, which have to be checked before another call changes them.
 * Snapshot compares bytes and modification times, so it shows that a refused open wrote nothing.
 */
#include "tests/model/breed_file_fixture.h"

#include "engine/fileblock.h"
#include "engine/index_keys.h"
#include "engine/status.h"
#include "model/breed_keys.h"
#include "model/name_keys.h"

#include <functional>

#include <fcntl.h>
#include <unistd.h>

using namespace breed_test;

namespace {

// Bytes of the index file's first row: the six index headers.
constexpr int64_t kIndexRowSize = 2 * (6 + 62 * 48) + 4 * (6 + 62 * 14);

class BreedFileFailure : public BreedFileTest {
protected:
    // A closed data set holding Alpha (1) and Bravo (2).
    void MakeDataSet(int32_t indexVersion = 1, const char* first = "Alpha")
    {
        // The file object is a local, so the set is closed again when this returns, and the tests
        // can change its files.
        const auto file = Open();
        // Set while the set is still empty, so both names get their keys under this version.
        ASSERT_TRUE(file->SetIndexVersion(indexVersion));
        Add(*file, Animal(first));
        Add(*file, Animal("Bravo"));
    }
    void PokeByte(const std::string& file, int64_t offset, uint8_t value)
    {
        // Without O_CREAT and O_TRUNC a missing file fails the pwrite check, and the other bytes
        // stay as they were.
        const int fd = ::open(folder.File(file).c_str(), O_WRONLY);
        ASSERT_EQ(::pwrite(fd, &value, 1, offset), 1);
        ::close(fd);
    }
    // With byte 20 set to 1 the next open takes the data file for damaged: a writable open
    // rebuilds it, a read-only one reports 10010.
    void MarkOpen() { PokeByte("Beagle.DAT", 20, 1); }
};

TEST_F(BreedFileFailure, DamagedFilesAreRebuiltWithTheHeadersIndexVersion)
{
    // Version 0 drops the apostrophe from the key. A rebuild under version 1, which new sets get,
    // would not find "Smiths Rex" below.
    MakeDataSet(0, "Smith's Rex");
    MarkOpen();
    const auto file = Open();
    ASSERT_TRUE(file) << MessageTexts();
    EXPECT_EQ(MessageTexts(), "");
    EXPECT_EQ(file->GetIndexVersion(), 0);
    EXPECT_EQ(file->Get_Animal_PermID("Smiths Rex"), 1) << "the rebuilt key follows version 0";
    EXPECT_EQ(file->Get_Animal_PermID("Bravo"), 2);
    EXPECT_EQ(file->GetNumberOfNames(), 2);
}

TEST_F(BreedFileFailure, AFileReadErrorAtOpenRebuilds)
{
    MakeDataSet();
    // Ten bytes are less than the first row of 9460, so the open itself fails to read the index
    // headers.
    std::filesystem::resize_file(folder.File("Beagle.IX"), 10);
    const auto file = Open();
    ASSERT_TRUE(file) << MessageTexts();
    EXPECT_EQ(file->Get_Animal_PermID("Bravo"), 2);
}

TEST_F(BreedFileFailure, ARebuildThatDropsRecordsSaysHowManyAndWhere)
{
    {
        const auto file = Open();
        Add(*file, Animal("Alpha"));
        Add(*file, Animal("Bravo"));
        // Give Bravo's record Alpha's name behind the indexes' back.
        RawRecord raw;
        Read(*file, 2, &raw);
        WriteShortString(raw.data(), kRecordNameOffset, "Alpha");
        int32_t reference = 0;
        // FindKey turns identifier 2 into a record reference. PutRec then rewrites that record
        // alone; the name index still holds Bravo's key.
        file->FindKey(AnimalIdentifierIndex, reference, Number_To_KeyStr(2));
        file->PutRec(reference, raw.data());
        ASSERT_TRUE(IsamOkFlag);
    }
    MarkOpen();
    // The rebuild makes the name keys from the records, meets Alpha twice and keeps one of the
    // two.
    const auto file = Open();
    ASSERT_TRUE(file);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, ModelMessageKind::Warning);
    EXPECT_EQ(messages[0].text, "The data set was rebuilt. 1 record was removed because its key was already taken.\n"
                                "The removed records are kept in the file " +
                                    name + ".MSG.");
    EXPECT_NE(folder.Read("Beagle.MSG").find("Data record deleted - Dump follows"), std::string::npos);
    EXPECT_EQ(file->GetNumberOfNames(), 1);
}

TEST_F(BreedFileFailure, ABusyDataSetIsReportedAndNotRebuilt)
{
    MakeDataSet();
    const auto holder = Open();
    ASSERT_TRUE(holder->Lock());
    const auto before = Snapshot(folder);

    // The holder's lock outlasts the retries, which pass at once because the fixture's sleep
    // function does nothing. Busy is not damaged: the open returns null and no file changes.
    EXPECT_FALSE(Open());
    EXPECT_EQ(MessageTexts(), "Isam Error: 8100 Class: 2\nRecord locking error - too many retries.|");
    EXPECT_EQ(programEnds, 0);
    EXPECT_EQ(Snapshot(folder), before);
    holder->Unlock();
}

TEST_F(BreedFileFailure, FailuresThatARebuildMustNotTouchAreReported)
{
    // A writable open would rebuild the first set and create the second anew; a read-only one may
    // do neither. The third is refused even for writing, since a new empty Beagle.DAT would hide
    // the animals left in Beagle.SAV.
    const struct {
        const char* what;
        bool readOnly;
        std::function<void()> damage;
        const char* message;
    } cases[] = {
        {"damaged, read-only", true, [this] { MarkOpen(); },
         "Isam Error: 10010 Class: 4\nFile defect, that can be corrected by reindexing|"},
        {"missing, read-only", true, [this] { std::filesystem::remove(folder.File("Beagle.DAT")); },
         "Isam Error: 9903 Class: 1\nFile not found|"},
        {"left save file", false,
         [this] { std::filesystem::rename(folder.File("Beagle.DAT"), folder.File("Beagle.SAV")); },
         "Isam Error: 10467 Class: 4\nData file missing, an interrupted reorganization left its save file|"},
    };
    for (const auto& c : cases) {
        MakeDataSet();
        c.damage();
        const auto before = Snapshot(folder);
        messages.clear();
        EXPECT_FALSE(Open(c.readOnly)) << c.what;
        EXPECT_EQ(MessageTexts(), c.message) << c.what;
        EXPECT_EQ(Snapshot(folder), before) << c.what;
        EXPECT_EQ(programEnds, 0);
        // Left in place, these files would be opened by the next MakeDataSet, where Alpha and
        // Bravo could already be taken.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            std::filesystem::remove(entry.path());
    }
}

TEST_F(BreedFileFailure, AQuietRebuildKeepsTheFailingCallsStatus)
{
    MakeDataSet();
    // Opening needs just the headers and succeeds; the damage is met when ReadData asks for an
    // index page.
    std::filesystem::resize_file(folder.File("Beagle.IX"), kIndexRowSize); // the headers, no pages
    const auto file = Open();
    ASSERT_TRUE(file) << MessageTexts();

    AnimalRecord animal{};
    RawRecord raw;
    // The rebuild runs inside this call, yet the status stays that of the failed read, so the
    // caller can tell that animal was not filled. Reading again then succeeds.
    file->ReadData(animal, raw, 2);
    EXPECT_FALSE(IsamOkFlag);
    EXPECT_EQ(IsamErrorCode, isamerr::ReadError);
    EXPECT_EQ(NameOf(animal), "") << "nothing was read";
    EXPECT_EQ(MessageTexts(), "") << "rebuilt without a word";

    EXPECT_EQ(NameOf(Read(*file, 2)), "Bravo");
    EXPECT_TRUE(IsamOkFlag);
}

TEST_F(BreedFileFailure, HardErrorsShowTheirTextAndEndTheProgramWhenFatal)
{
    // Classes 1 and 2 return to the caller; classes 3 and 4 close the set and end the program. So
    // 10230, class 1, goes on, and 10002, class 3, is fatal.
    const struct {
        int32_t code;
        const char* text;
        bool fatal;
    } cases[] = {
        {isamerr::RetriesExhausted, "Isam Error: 8100 Class: 2\nRecord locking error - too many retries.", false},
        {isamerr::RecordChangedElsewhere, "Isam Error: 8101 Class: 2\nAnother workstation has modified record.", false},
        {isamerr::RecordDeletedElsewhere, "Isam Error: 8102 Class: 2\nAnother workstation has deleted record.", false},
        {isamerr::UndoFailed, "Isam Error: 8103 Class: 4\nError in undoing changes after previous error.", true},
        {isamerr::NoMemoryForCopy, "Isam Error: 8108 Class: 4\nNo memory for temporary record.", true},
        {isamerr::DuplicateKey, "Isam Error: 10230 Class: 1\nCannot add duplicate key", false},
        {isamerr::SaveModeDeleteRecord, "Isam Error: 10002 Class: 3\nSerious I/O error occurred while in save mode",
         true},
        {isamerr::UndefinedOsFailure, "Isam Error: 10140 Class: 4\nAccess not possible, undefined error", true},
    };
    for (const auto& c : cases) {
        // Each code gets a newly opened file, because a fatal one closes the file it is raised on.
        const auto file = Open();
        messages.clear();
        programEnds = 0;
        SetIsamError(c.code);
        file->HardError();
        ASSERT_EQ(messages.size(), 1u) << c.code;
        EXPECT_EQ(messages[0].text, c.text);
        EXPECT_EQ(messages[0].helpContext, 1001);
        EXPECT_EQ(programEnds, c.fatal ? 1 : 0) << c.code;
        EXPECT_EQ(file->GetBreedFileName().empty(), c.fatal) << "closed before the end: " << c.code;
        EXPECT_EQ(file->Handle() == nullptr, c.fatal) << c.code;
    }
    // A caller that reports record errors itself: those of class 1 and 2
    // are kept from the user, the others shown and fatal as before.
    for (const auto& c : cases) {
        const auto file = Open();
        messages.clear();
        programEnds = 0;
        // With this object alive 8100 shows no message and Kept() gives 8100, while 8103 is shown,
        // ends the program and leaves Kept() at 0.
        const RecordErrorsToCaller quiet(*file);
        SetIsamError(c.code);
        file->HardError();
        EXPECT_EQ(messages.size(), c.fatal ? 1u : 0u) << c.code;
        EXPECT_EQ(quiet.Kept(), c.fatal ? 0 : c.code);
        EXPECT_EQ(programEnds, c.fatal ? 1 : 0) << c.code;
    }
    const auto file = Open();
    messages.clear();
    file->MemoryError();
    EXPECT_EQ(MessageTexts(), "Isam Error: 8108 Class: 4\nNo memory for temporary record.|");
}

TEST_F(BreedFileFailure, AReadOnlyDataSetOpensReadOnlyAndChangesNoFile)
{
    MakeDataSet();
    std::filesystem::remove(folder.File("Beagle.cfg")); // opening would write it
    const auto before = Snapshot(folder);

    {
        const auto file = Open(true);
        ASSERT_TRUE(file) << MessageTexts();
        EXPECT_TRUE(file->IsReadOnly());
        // Asks the descriptors themselves, so a set opened for writing that merely refuses changes
        // would fail here.
        for (const int fd : {file->Handle()->data.handle, file->Handle()->index.handle})
            EXPECT_EQ(::fcntl(fd, F_GETFL) & O_ACCMODE, O_RDONLY);
        EXPECT_EQ(NameOf(Read(*file, 2)), "Bravo");
        EXPECT_EQ(file->Get_Animal_PermID("alpha"), 1);
        EXPECT_EQ(file->GetBreedFullName(), "Beagle");

        RawRecord raw;
        AnimalRecord changed = Read(*file, 2, &raw);
        // The animal must differ from the stored one: SaveData returns Stored for an unchanged
        // animal without writing it.
        SetAkc(changed, "X1");
        int32_t identifier = 2;
        EXPECT_EQ(file->SaveData(changed, raw, identifier), SaveDataResult::Failed);
        AnimalRecord added = Animal("Charlie");
        ClearDataRecord(raw, AnimalRecordKind);
        identifier = 0;
        EXPECT_EQ(file->SaveData(added, raw, identifier), SaveDataResult::Failed);
        EXPECT_EQ(identifier, 0);
        EXPECT_THROW(Write_Setup(*file), ModelError);
    }
    // Compared after the inner block, so closing is covered too. A recreated Beagle.cfg would
    // appear as an extra entry.
    EXPECT_EQ(Snapshot(folder), before);
    EXPECT_EQ(programEnds, 0);
}

TEST_F(BreedFileFailure, AnEmptyHeaderKeyOfOlderDataSetsIsPassedOver)
{
    const auto file = Open();
    Add(*file, Animal("Alpha"));
    Add(*file, Animal("Bravo"));
    // Older data sets give their header an empty key in every index.
    ASSERT_TRUE(file->Lock());
    // Record 1 is the header. An empty key sorts first, so unless skipped it would be counted and
    // come up as the first name.
    for (int index = 1; index <= kBreedIndexes; ++index) {
        AddKey(file->Handle(), index, 1, "");
        ASSERT_TRUE(IsamOkFlag) << index;
    }
    file->Unlock();

    EXPECT_EQ(file->GetNumberOfNames(), 2);
    EXPECT_EQ(file->Get_Animal_PermID(""), 0);
    EXPECT_EQ(file->GetCompleteName(0, ""), "Alpha");
    // One step back from Alpha lands on the header's key, which has to read as no name.
    EXPECT_EQ(file->GetCompleteName(1, "Alpha"), "");
    EXPECT_EQ(file->GetCompleteName(2, "Alpha"), "Bravo");
    EXPECT_TRUE(file->SetIndexVersion(0));
    EXPECT_EQ(file->Get_Animal_PermID("Bravo"), 2);
    EXPECT_EQ(file->GetNumberOfIDs(), 2);
}

TEST_F(BreedFileFailure, BodiesThatDoNotPackOrUnpackAreReported)
{
    const auto file = Open();
    const int32_t rex = Add(*file, Animal("Rex", 0, 0, "SR1"));

    // A registration number longer than its field: storing it would lose the body.
    AnimalRecord overlong = Animal("Max");
    // The field holds 20 characters. A length byte of 30 stops the packing with error 5, before a
    // record or a name key is stored.
    overlong[kAkcOffset] = 30;
    RawRecord raw;
    ClearDataRecord(raw, AnimalRecordKind);
    int32_t identifier = 0;
    EXPECT_EQ(file->SaveData(overlong, raw, identifier), SaveDataResult::Failed);
    EXPECT_EQ(file->Get_Animal_PermID("Max"), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Compression Error: 5");
    EXPECT_EQ(messages[0].helpContext, 1003);

    // A stored body whose length byte runs past its field.
    messages.clear();
    Read(*file, rex, &raw);
    // The packed body starts with the 4-byte revision date, so byte 4 is the registration's
    // length: 3 for "SR1", now 200.
    raw[kPackedBodyOffset + 4] = 200;
    int32_t reference = 0;
    file->FindKey(AnimalIdentifierIndex, reference, Number_To_KeyStr(rex));
    file->PutRec(reference, raw.data());
    // The name is kept outside the packed body and still comes back when unpacking fails.
    const AnimalRecord damaged = Read(*file, rex);
    EXPECT_EQ(NameOf(damaged), "Rex");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Decompression Error: 5");
    EXPECT_EQ(messages[0].helpContext, 1002);
}

} // namespace
