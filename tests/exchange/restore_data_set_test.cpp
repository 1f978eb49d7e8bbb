/*
 * Tests putting a backed-up data set back in place, from zip archives and from old-style sets of
 * three compressed files. The fixture backs up a set holding one animal and then stores a second,
 * so a restored set lacks "Glenmoor Bard" and an untouched one still has it. Most tests take a
 * snapshot of the closed files, call RestoreDataSet with a scripted window that records questions
 * and failures, and compare afterwards. The rule behind them is all or nothing: the settings, data
 * and index files are replaced together, or the target stays as it was. Failures are provoked
 * through damaged archives, failing renames and a pretended amount of free space.
 */
#include "exchange/backup/restore_staging.h"
#include "exchange/compression/lzrw1.h"
#include "exchange/free_space.h"
#include "exchange/zip/zip_archive.h"
#include "tests/engine/other_workstation.h"
#include "tests/exchange/backup_fixture.h"
#include "tests/exchange/zip_bytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>

namespace {

using namespace backup_test;

class RestoreTest : public BackupTest {
protected:
    // Backs up the open data set holding "Glenmoor Piper", then stores
    // "Glenmoor Bard" after it.
    void SetUp() override
    {
        BackupTest::SetUp();
        Store("Glenmoor Piper", {"Piper of Glenmoor"});
        ASSERT_TRUE(Backup());
        Store("Glenmoor Bard");
        // Drops what the backup itself reported, so the tests see only the lines of the restore.
        window = {};
    }

    // The data set's files once it is closed, as the members hold them.
    std::map<std::string, std::string> BackedUp()
    {
        // Unpacks the archive anew on each call and returns the contents by member name, which
        // gives the tests a reference that does not depend on the restore under test.
        std::map<std::string, std::string> members;
        ZipArchive archive(BackupName());
        EXPECT_TRUE(archive.Read().Done());
        std::filesystem::create_directories(Path("Unpacked"));
        for (const ZipMember& member : archive.Members()) {
            const ZipExtraction extraction{member.name, Path("Unpacked/" + member.name)};
            EXPECT_TRUE(archive.Extract(std::span(&extraction, 1), {}, 1 << 30, {}).Done());
            members[member.name] = FileBytes(extraction.destination);
            // Removed once read, so a later call finds the folder empty and can unpack under the
            // same names again.
            std::filesystem::remove(extraction.destination);
        }
        return members;
    }

    // An archive of the named members, each holding the backed-up file of
    // its extension, with the backup's comment.
    std::string ArchiveOf(const std::vector<zip_bytes::Member>& members, const std::string& file = "Built.zip")
    {
        const std::string archive = Path("Backup/" + file);
        // The stream is a temporary and closes at the end of this statement, so the archive is
        // complete on disk before its path is returned.
        std::ofstream(archive, std::ios::binary) << zip_bytes::Build(members, "Tarvex Backup " + name + " - now");
        return archive;
    }
    zip_bytes::Member MemberOf(const std::string& memberName, const std::string& extension)
    {
        // The content is chosen by extension alone, so a member can have a foreign or hostile name
        // and still hold valid data. An extension the backup lacks makes at() throw.
        const std::map<std::string, std::string> files = BackedUp();
        return {.name = memberName, .data = files.at("Collies." + extension)};
    }
};

// Bytes of a data file: its header's record length and the records it counts.
int32_t HeaderField(const std::string& dataFile, size_t offset)
{
    // The offsets used below are 0 for the free chain, 8 for the number of records, 12 for the
    // record length and 20 for the open marker.
    return static_cast<int32_t>(zip_bytes::Get32(dataFile, offset));
}
// Works on a copy and exchanges four bytes for four, so the file keeps its length and only the one
// field is wrong.
std::string WithHeaderField(std::string dataFile, size_t offset, uint32_t value)
{
    std::string bytes;
    zip_bytes::Put32(bytes, value);
    return dataFile.replace(offset, 4, bytes);
}

TEST_F(RestoreTest, ARoundTripPutsBackTheBackedUpFilesUnderTheirOwnNames)
{
    const std::map<std::string, std::string> members = BackedUp();
    ASSERT_TRUE(RestoreDataSet(BackupName(), name, true, window));
    EXPECT_TRUE(window.questions.empty()) << "a quiet restore asks nothing";
    EXPECT_TRUE(window.failures.empty());
    EXPECT_EQ(window.shown, std::vector<std::string>{"Restoring Tarvex Backup " + name + " - 12/09/2026 02:05:09 PM"});

    // The set was open before, so the restore must leave it open again, now with the old content.
    ASSERT_TRUE(CurrentBreedFile);
    EXPECT_TRUE(Holds("Glenmoor Piper"));
    EXPECT_TRUE(Holds("Piper of Glenmoor"));
    EXPECT_FALSE(Holds("Glenmoor Bard"));
    // Closed before the files are read, so that the comparison is with the files at rest.
    CloseBreedFile(CurrentBreedFile);
    const std::map<std::string, std::string> files = SetFiles();
    EXPECT_EQ(files.at("Collies.cfg"), members.at("Collies.cfg"));
    // The member is Collies.dat but the file on disk was Collies.DAT: the existing spelling is
    // kept.
    EXPECT_EQ(files.at("Collies.DAT"), members.at("Collies.dat"));
    EXPECT_EQ(files.at("Collies.IX"), members.at("Collies.ix"));
    // The full listing also shows that no staging or set-aside file stays behind, and no second
    // data file in other letter case.
    EXPECT_EQ(Names("Data"), (std::vector<std::string>{"Collies.DAT", "Collies.DIA", "Collies.IX", "Collies.cfg"}));
}

TEST_F(RestoreTest, FailedRestoresLeaveTheTargetAsItWas)
{
    const std::string hostileTarget = "/tmp/Collies.cfg";
    // If the file were already there, its absence at the end would prove nothing.
    ASSERT_FALSE(std::filesystem::exists(hostileTarget));
    // Finds the member's name at its first place in the archive and changes a byte 40 further on,
    // past the name and into what follows it. The XOR with 0x55 is sure to change the byte,
    // whatever its value.
    const auto damaged = [&] {
        std::string bytes = FileBytes(BackupName());
        const size_t data = bytes.find("Collies.dat") + std::string("Collies.dat").size();
        bytes[data + 40] = static_cast<char>(bytes[data + 40] ^ 0x55);
        std::ofstream(Path("Backup/Damaged.zip"), std::ios::binary) << bytes;
        return Path("Backup/Damaged.zip");
    };
    zip_bytes::Member link = MemberOf("Collies.cfg", "cfg");
    link.externalAttributes = zip_bytes::kLink;
    // The archive is a function so that it is built at its turn in the loop. `arrange` sets up a
    // fault just before the restore, and `told` says whether the user must see a failure; a stop
    // of their own making needs no message.
    struct Case {
        const char* name;
        std::function<std::string()> archive;
        std::string target;
        std::function<void(ScriptedBackupWindow&)> arrange = {};
        bool told = true;
    };
    // The fifth rename is made to fail when two of the three files are already in place, so this
    // case tests that finished steps are undone. The cases with odd member names hold valid data,
    // which leaves the name or the link attribute as the only reason to refuse them.
    const std::vector<Case> cases = {
        {"a member missing",
         [&] {
             return ArchiveOf({MemberOf("Collies.cfg", "cfg"), MemberOf("Collies.dat", "dat")});
         },
         name},
        {"a bad CRC", damaged, name},
        {"a failure after the second of three files", [&] { return BackupName(); }, name,
         [](ScriptedBackupWindow&) { FailPlacementRename(5); }},
        {"stopped", [&] { return BackupName(); }, name, [](ScriptedBackupWindow& w) { w.stopAtMeter = 2; }, false},
        {"a missing target folder", [&] { return BackupName(); }, Path("Nowhere/Collies")},
        {"a member outside the folder",
         [&] {
             return ArchiveOf(
                 {MemberOf("../Collies.cfg", "cfg"), MemberOf("Collies.dat", "dat"), MemberOf("Collies.ix", "ix")});
         },
         name},
        {"an absolute member",
         [&] {
             return ArchiveOf(
                 {MemberOf(hostileTarget, "cfg"), MemberOf("Collies.dat", "dat"), MemberOf("Collies.ix", "ix")});
         },
         name},
        {"a link member",
         [&] {
             return ArchiveOf({link, MemberOf("Collies.dat", "dat"), MemberOf("Collies.ix", "ix")});
         },
         name},
    };
    // The set stays closed for the whole loop, which allows direct comparison of the files and the
    // last check, that a failed restore does not open one.
    CloseBreedFile(CurrentBreedFile);
    const std::map<std::string, std::string> before = SetFiles();
    const std::vector<std::string> namesBefore = Names("Data");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedBackupWindow scripted;
        if (c.arrange)
            c.arrange(scripted);
        const std::string archive = c.archive();
        EXPECT_FALSE(RestoreDataSet(archive, c.target, true, scripted));
        // Disarms the fault before anything is checked, so it cannot reach into the next case.
        FailPlacementRename(0);
        EXPECT_EQ(scripted.failures.size(), c.told ? 1u : 0u);
        EXPECT_EQ(SetFiles(), before);
        EXPECT_EQ(Names("Data"), namesBefore);
        // Here "../Collies.cfg" would have landed, one level above the Data folder.
        EXPECT_FALSE(std::filesystem::exists(Path("Collies.cfg")));
        EXPECT_FALSE(std::filesystem::exists(hostileTarget));
        EXPECT_FALSE(CurrentBreedFile) << "no data set was open";
    }
}

// The three files must fit the folder's free space together, beside the old
// ones: a backup that does not is refused before a byte is written.
TEST_F(RestoreTest, FilesLargerThanTheFreeSpaceAreRefusedUnwritten)
{
    // The need is counted in unpacked bytes, added up over the three members.
    uint64_t total = 0;
    for (const auto& [member, bytes] : BackedUp())
        total += bytes.size();
    CloseBreedFile(CurrentBreedFile);
    const std::map<std::string, std::string> before = SetFiles();
    const std::vector<std::string> namesBefore = Names("Data");
    // One byte too little must fail and the exact amount must do. The refused case comes first,
    // while the files still equal the snapshot.
    for (const uint64_t free : {total - 1, total}) {
        SCOPED_TRACE(free);
        ScriptedBackupWindow scripted;
        ReportFreeSpace(free);
        const bool restored = RestoreDataSet(BackupName(), name, true, scripted);
        // Ends the pretence right after the call, before any check can leave the loop.
        ReportFreeSpace(std::nullopt);
        EXPECT_EQ(restored, free == total);
        if (restored) {
            // The snapshot still contains the animal stored after the backup, so a real restore
            // must change the files.
            EXPECT_NE(SetFiles(), before);
            continue;
        }
        EXPECT_EQ(scripted.failures,
                  std::vector<std::string>{"The files of the data set in " + BackupName() + " do not fit into the " +
                                           std::to_string(free) + " bytes free in " + Path("Data/") +
                                           ".\nNothing was restored."});
        EXPECT_EQ(SetFiles(), before);
        EXPECT_EQ(Names("Data"), namesBefore);
    }
}

TEST_F(RestoreTest, IsRefusedWhileAnotherWorkstationHasTheTargetOpen)
{
    CloseBreedFile(CurrentBreedFile);
    const std::map<std::string, std::string> before = SetFiles();
    OtherWorkstation other(name);
    // Without a real hold by the other side, the refusal below would not be tested.
    ASSERT_TRUE(other.Holds());
    EXPECT_FALSE(RestoreDataSet(BackupName(), name, true, window));
    ASSERT_EQ(window.failures.size(), 1u);
    EXPECT_NE(window.failures[0].find("open on another workstation"), std::string::npos);
    EXPECT_EQ(SetFiles(), before);
}

TEST_F(RestoreTest, TheDialogFileAndItsJournalGo)
{
    CloseBreedFile(CurrentBreedFile);
    // Not a slot area: the engine would take it for a journal to replay.
    folder.Write("Data/Collies.DIA", std::string("\x01\x07\x00journal of a stopped workstation", 35));
    // The data set is closed here, so nothing but the restore can remove the file written above.
    ASSERT_TRUE(RestoreDataSet(BackupName(), name, true, window));
    // Checked before the set is opened, since an open set has a file of this name of its own.
    EXPECT_FALSE(std::filesystem::exists(Path("Data/Collies.DIA")));
    CurrentBreedFile = Open();
    ASSERT_TRUE(CurrentBreedFile);
    EXPECT_TRUE(Holds("Glenmoor Piper"));
    EXPECT_FALSE(Holds("Glenmoor Bard"));
    // The engine must open the restored set without a word, which it would not if it had found the
    // old journal.
    EXPECT_TRUE(messages.empty()) << MessageTexts();
}

TEST_F(RestoreTest, ARestoreElsewhereLeavesTheOpenDataSetAsItIs)
{
    std::filesystem::create_directory(Path("Shows - 2026"));
    std::filesystem::create_directory(Path("Other"));
    // The first target has the same " - " in its path that separates the parts of a backup's
    // title. The second names a folder that does not exist here, so the restore must say so and
    // not create it.
    const struct {
        const char* name;
        std::string target;
        bool restored;
    } cases[] = {
        {"a path holding \" - \"", Path("Shows - 2026/Collies"), true},
        {"a path recorded on Windows", "C:\\Data\\Collies", false},
        {"a folder chosen for it", Path("Other/Collies"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedBackupWindow scripted;
        EXPECT_EQ(RestoreDataSet(BackupName(), c.target, false, scripted), c.restored);
        // Whether the restore succeeded or not, the open set must still be the original one, with
        // the animal added after the backup.
        ASSERT_TRUE(CurrentBreedFile);
        EXPECT_EQ(CurrentBreedFile->GetBreedFileName(), name);
        EXPECT_TRUE(Holds("Glenmoor Bard"));
        ASSERT_EQ(scripted.failures.size(), c.restored ? 0u : 1u);
        if (!c.restored) {
            EXPECT_EQ(scripted.failures[0], "The folder C:\\Data\\ to restore C:\\Data\\Collies into does not exist.");
        }
    }
    // Opens the copy beside the current set. An animal that is present has an ID above 0, an
    // unknown one gives 0.
    const auto restored = Breed_File::Init(Path("Shows - 2026/Collies"), true, false);
    ASSERT_TRUE(restored);
    EXPECT_GT(restored->Get_Animal_PermID("Glenmoor Piper"), 0);
    EXPECT_EQ(restored->Get_Animal_PermID("Glenmoor Bard"), 0);
}

// The settings, data and index file go together: a No to any of them
// restores none, and says so; Yes to all replaces the three.
TEST_F(RestoreTest, TheQuestionsReplaceAllThreeFilesOrNone)
{
    CloseBreedFile(CurrentBreedFile);
    const std::map<std::string, std::string> before = SetFiles();
    const std::map<std::string, std::string> members = BackedUp();
    const std::vector<std::string> files = {Path("Data/Collies.cfg"), Path("Data/Collies.DAT"),
                                            Path("Data/Collies.IX")};
    for (size_t refused = 0; refused < files.size(); ++refused) {
        SCOPED_TRACE(files[refused]);
        ScriptedBackupWindow scripted;
        // Says No to one file only, a different one in each round, so a refusal is tried at the
        // first, middle and last question.
        scripted.overwrite = [&](const std::string& file) { return file != files[refused]; };
        EXPECT_FALSE(RestoreDataSet(BackupName(), name, false, scripted));
        // The questions stop at the first No: with `refused` at 1 the settings and data file were
        // asked about, the index file was not.
        EXPECT_EQ(scripted.questions, std::vector<std::string>(files.begin(), files.begin() + refused + 1));
        EXPECT_EQ(scripted.failures,
                  std::vector<std::string>{"Nothing was restored: the files of a data set belong together."});
        EXPECT_EQ(SetFiles(), before);
    }
    ASSERT_TRUE(RestoreDataSet(BackupName(), name, false, window));
    EXPECT_EQ(window.questions, files);
    const std::map<std::string, std::string> after = SetFiles();
    EXPECT_EQ(after.at("Collies.cfg"), members.at("Collies.cfg"));
    // Lower-case members go into the upper-case names found on disk, the names the questions
    // showed.
    EXPECT_EQ(after.at("Collies.DAT"), members.at("Collies.dat"));
    EXPECT_EQ(after.at("Collies.IX"), members.at("Collies.ix"));
}

// Before the old files are given up the unpacked data file must be one the
// open takes as it is, or repairs without loss; anything else is refused
// with the open set as it was.
TEST_F(RestoreTest, ADamagedDataFileIsRefusedAndADamagedIndexRebuilt)
{
    const std::map<std::string, std::string> members = BackedUp();
    const std::string& data = members.at("Collies.dat");
    const int32_t length = HeaderField(data, 12);
    // The expected messages below spell out 256 bytes, so the tests stop here if the record length
    // is another.
    ASSERT_EQ(length, 256);
    // The header takes the room of one record, hence the + 1: with 9 records counted the file is
    // 10 * 256 = 2560 bytes long.
    ASSERT_EQ(static_cast<int32_t>(data.size()), (HeaderField(data, 8) + 1) * length);
    std::string notAHeader = data;
    // Record 1 starts one record length into the file, right after the header; the byte changed is
    // the ninth of that record.
    notAHeader[length + 8] = 2; // record 1 of the kind of an animal
    // A change in progress: the header not written back since a record was
    // added (and freed again) after the ones it counts.
    std::string marked = data;
    // The marker at offset 20 is set and one more record is appended: four bytes of FF and 252
    // zeros. The count at offset 8 stays as it was, so the file is one record longer than its
    // header says.
    marked[20] = 1;
    marked += "\xFF\xFF\xFF\xFF" + std::string(static_cast<size_t>(length) - 4, '\0');
    // An empty `damage` marks the cases that must succeed. A broken index is among them because it
    // can be rebuilt from the data file, while a broken data file has nothing to be rebuilt from.
    const struct {
        const char* name;
        std::optional<std::string> dataFile; // none: no data file member
        std::string indexFile;
        std::string damage; // empty when restored
    } cases[] = {
        {"zeros", std::string(64 * 1024, '\0'), members.at("Collies.ix"), "its header is damaged"},
        {"cut short", data.substr(0, data.size() - 100), members.at("Collies.ix"),
         "its header does not fit the file: " + std::to_string(HeaderField(data, 8)) +
             " records of 256 bytes counted in " + std::to_string(data.size() - 100) + " bytes"},
        {"another record length", WithHeaderField(data, 12, 512), members.at("Collies.ix"),
         "its header does not fit the file: " + std::to_string(HeaderField(data, 8)) +
             " records of 512 bytes counted in " + std::to_string(data.size()) + " bytes"},
        {"a free chain out of the file", WithHeaderField(data, 0, 99), members.at("Collies.ix"),
         "its header does not fit the file"},
        {"record 1 no header", notAHeader, members.at("Collies.ix"),
         "its first record is not the header of a data set"},
        {"no data file", std::nullopt, members.at("Collies.ix"), "holds no Collies.dat"},
        {"an index of zeros", data, std::string(members.at("Collies.ix").size(), '\0'), ""},
        {"an index cut short", data, members.at("Collies.ix").substr(0, 100), ""},
        {"the open marker set", marked, members.at("Collies.ix"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A refused case ends with the set closed, a successful one leaves it open.
        if (!CurrentBreedFile)
            CurrentBreedFile = Open();
        // The open set holds an animal the backup does not.
        if (!Holds("Glenmoor Bard"))
            Store("Glenmoor Bard");
        // The snapshot needs a closed set, but the restore is to meet an open one, so the set is
        // closed, recorded and opened again.
        CloseBreedFile(CurrentBreedFile);
        const std::map<std::string, std::string> before = SetFiles();
        const std::vector<std::string> namesBefore = Names("Data");
        CurrentBreedFile = Open();
        std::vector<zip_bytes::Member> archived = {{.name = "Collies.cfg", .data = members.at("Collies.cfg")},
                                                   {.name = "Collies.ix", .data = c.indexFile}};
        if (c.dataFile)
            archived.push_back({.name = "Collies.dat", .data = *c.dataFile});
        const std::string archive = ArchiveOf(archived);
        ScriptedBackupWindow scripted;
        // Clears what storing and reopening may have reported, so the checks below see only
        // messages from the restore.
        messages.clear();
        EXPECT_EQ(RestoreDataSet(archive, name, true, scripted), c.damage.empty());
        // Open again in both outcomes: with the restored files or, after a refusal, with the old
        // ones.
        ASSERT_TRUE(CurrentBreedFile) << MessageTexts();
        if (c.damage.empty()) {
            EXPECT_TRUE(scripted.failures.empty());
            EXPECT_TRUE(Holds("Glenmoor Piper"));
            EXPECT_TRUE(Holds("Piper of Glenmoor"));
            EXPECT_FALSE(Holds("Glenmoor Bard"));
            EXPECT_TRUE(messages.empty()) << MessageTexts();
            continue;
        }
        ASSERT_EQ(scripted.failures.size(), 1u);
        // The message must name the archive as well as the damage.
        EXPECT_NE(scripted.failures[0].find(archive), std::string::npos) << scripted.failures[0];
        EXPECT_NE(scripted.failures[0].find(c.damage), std::string::npos) << scripted.failures[0];
        EXPECT_TRUE(Holds("Glenmoor Bard"));
        EXPECT_TRUE(messages.empty()) << MessageTexts();
        // Closed again so that the files compare with a snapshot that was also taken from a closed
        // set.
        CloseBreedFile(CurrentBreedFile);
        EXPECT_EQ(SetFiles(), before);
        EXPECT_EQ(Names("Data"), namesBefore);
    }
}

TEST_F(RestoreTest, AForeignArchiveGivesItsOneDataSet)
{
    std::filesystem::create_directory(Path("Other"));
    // The set's name comes from the members, so all three files must share one, and only one set
    // may be there. The text file must be ignored.
    const struct {
        const char* name;
        std::vector<std::string> members;
        bool restored;
    } cases[] = {
        {"one set", {"Hound.cfg", "Hound.dat", "Hound.ix", "readme.txt"}, true},
        {"a file missing", {"Hound.cfg", "Hound.dat"}, false},
        {"two sets", {"Hound.cfg", "Hound.dat", "Hound.ix", "Beagle.cfg", "Beagle.dat", "Beagle.ix"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<zip_bytes::Member> members;
        for (const std::string& member : c.members) {
            const std::string extension = member.substr(member.rfind('.') + 1);
            // The members have new names but the content of the backed-up files, so the one
            // accepted set can be opened below.
            members.push_back(extension == "txt" ? zip_bytes::Member{.name = member, .data = "notes"}
                                                 : MemberOf(member, extension));
        }
        ScriptedBackupWindow scripted;
        // The star leaves the name open: the files take the one found in the archive.
        EXPECT_EQ(RestoreDataSet(ArchiveOf(members), Path("Other/*"), true, scripted), c.restored);
        EXPECT_EQ(scripted.failures.size(), c.restored ? 0u : 1u);
    }
    // Still only the files of the first case: no text file, and nothing of the sets refused after
    // it. The listing comes before the set is opened, which could add files.
    EXPECT_EQ(Names("Other"), (std::vector<std::string>{"Hound.cfg", "Hound.dat", "Hound.ix"}));
    const auto restored = Breed_File::Init(Path("Other/Hound"), true, false);
    ASSERT_TRUE(restored);
    EXPECT_GT(restored->Get_Animal_PermID("Glenmoor Piper"), 0);
}

// Adds the older form of backup, three separately compressed files with their own extensions,
// restored into the program folder. It inherits the set-up, so here too "Glenmoor Bard" is in the
// open set but not in the files compressed.
class OldStyleRestoreTest : public RestoreTest {
protected:
    // X.BC1, X.BD1 and X.BI1 in `where`, compressed from the backed-up files.
    void MakeOldStyleSet(const std::string& where)
    {
        const std::map<std::string, std::string> members = BackedUp();
        // The modes are mixed on purpose, so one restore has to read both container formats.
        const struct {
            const char* member;
            const char* extension;
            TCompressMode mode;
        } files[] = {{"Collies.cfg", "BC1", TCompressMode::Good},
                     {"Collies.dat", "BD1", TCompressMode::Fast},
                     {"Collies.ix", "BI1", TCompressMode::Good}};
        for (const auto& file : files) {
            // The scratch file "plain" is used for one member after the other, and existing X
            // files are replaced, so a test can call this again to renew a damaged set.
            folder.Write("plain", members.at(file.member));
            Tlzrw1 compressor;
            compressor.InputFile = Path("plain");
            compressor.OutputFile = where + "/X." + file.extension;
            compressor.CompressMode = file.mode;
            compressor.Compress();
        }
    }
    // Joined without a separator, so ProgramFolder must already end with one.
    std::string ProgramFile(const std::string& file) const { return ProgramFolder + file; }
};

TEST_F(OldStyleRestoreTest, RestoresIntoTheFolderUnderItsOwnName)
{
    MakeOldStyleSet(Path("Backup"));
    const std::map<std::string, std::string> members = BackedUp();
    folder.Write("old.dat", "the earlier data file");
    // Put there under an upper-case extension, to see whether the restore treats it as the same
    // file as X.dat.
    std::filesystem::copy_file(Path("old.dat"), ProgramFile("X.DAT"));
    window.overwrite = [](const std::string&) { return false; };

    EXPECT_FALSE(RestoreDataSet(Path("Backup/X.BC1"), ProgramFolder, true, window));
    EXPECT_EQ(window.shown, std::vector<std::string>{"old style"});
    // Only the data file exists in the target, so it is the only question, and the No to it must
    // hold back the other two files as well.
    EXPECT_EQ(window.questions, std::vector<std::string>{ProgramFile("X.DAT")}) << "asked even when quiet";
    EXPECT_EQ(window.failures,
              std::vector<std::string>{"Nothing was restored: the files of a data set belong together."});
    EXPECT_FALSE(std::filesystem::exists(ProgramFile("X.cfg")));
    EXPECT_EQ(FileBytes(ProgramFile("X.DAT")), "the earlier data file");
    EXPECT_FALSE(std::filesystem::exists(ProgramFile("X.ix")));

    window.overwrite = [](const std::string&) { return true; };
    // The same window is used on, now with Yes for an answer, so this run differs from the first
    // in its answer and in not being quiet.
    ASSERT_TRUE(RestoreDataSet(Path("Backup/X.BC1"), ProgramFolder, false, window));
    EXPECT_FALSE(window.statusLines.empty());
    EXPECT_EQ(FileBytes(ProgramFile("X.cfg")), members.at("Collies.cfg"));
    EXPECT_EQ(FileBytes(ProgramFile("X.DAT")), members.at("Collies.dat"));
    EXPECT_EQ(FileBytes(ProgramFile("X.ix")), members.at("Collies.ix"));
    // The old spelling X.DAT was reused; a second file beside it would leave two data files for
    // one set.
    EXPECT_FALSE(std::filesystem::exists(ProgramFile("X.dat")));
    const auto restored = Breed_File::Init(ProgramFile("X"), true, false);
    ASSERT_TRUE(restored);
    EXPECT_GT(restored->Get_Animal_PermID("Glenmoor Piper"), 0);
}

TEST_F(OldStyleRestoreTest, ADamagedOrEmptyFileRestoresNothing)
{
    // The three cases fail at different stages: while decompressing, on an output without any
    // bytes, and on a data file that unpacks well but has no valid header. Each `failure` is a
    // part of the message that must appear.
    const struct {
        const char* name;
        std::function<void()> damage;
        std::string failure;
    } cases[] = {
        {"a data file cut short",
         [&] { std::filesystem::resize_file(Path("Backup/X.BD1"), FileBytes(Path("Backup/X.BD1")).size() / 2); },
         "Lzrw1"},
        {"an index file of nothing",
         [&] {
             folder.Write("empty", "");
             Tlzrw1 compressor;
             compressor.InputFile = Path("empty");
             compressor.OutputFile = Path("Backup/X.BI1");
             compressor.Compress();
         },
         Path("Backup/X.BI1") + " holds no data.\nNothing was restored: the files of a data set belong together."},
        {"a data file of zeros",
         [&] {
             folder.Write("zeros", std::string(4096, '\0'));
             Tlzrw1 compressor;
             compressor.InputFile = Path("zeros");
             compressor.OutputFile = Path("Backup/X.BD1");
             compressor.Compress();
         },
         "The data file X.BD1 of " + Path("Backup/X.BC1") + " cannot be used: its header is damaged."},
    };
    // Master copies of the earlier files, kept outside the program folder and copied in afresh for
    // each case.
    for (const char* extension : {"cfg", "dat", "ix"})
        folder.Write(std::string("ProgramX.") + extension, std::string("earlier ") + extension);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before damaged the compressed set, so it is made again first; the new damage
        // must come after that.
        MakeOldStyleSet(Path("Backup"));
        for (const char* extension : {"cfg", "dat", "ix"})
            std::filesystem::copy_file(Path(std::string("ProgramX.") + extension),
                                       ProgramFile(std::string("X.") + extension),
                                       std::filesystem::copy_options::overwrite_existing);
        c.damage();
        ScriptedBackupWindow scripted;
        EXPECT_FALSE(RestoreDataSet(Path("Backup/X.BC1"), ProgramFolder, true, scripted));
        // An ASSERT, since the next line reads the first failure.
        ASSERT_EQ(scripted.failures.size(), 1u);
        EXPECT_NE(scripted.failures[0].find(c.failure), std::string::npos) << scripted.failures[0];
        for (const char* extension : {"cfg", "dat", "ix"})
            EXPECT_EQ(FileBytes(ProgramFile(std::string("X.") + extension)), std::string("earlier ") + extension);
        // The open data set is not the target here, and a failed restore must leave it open and
        // unchanged.
        ASSERT_TRUE(CurrentBreedFile);
        EXPECT_TRUE(Holds("Glenmoor Bard"));
    }
}

// An old-style file declares the size it decompresses to; a set that does
// not fit is refused before anything is asked or written.
TEST_F(OldStyleRestoreTest, FilesLargerThanTheFreeSpaceAreRefusedUnwritten)
{
    MakeOldStyleSet(Path("Backup"));
    // The unpacked sizes are what counts, since the compressed files say little about the room
    // needed.
    uint64_t total = 0;
    for (const auto& [member, bytes] : BackedUp())
        total += bytes.size();
    // The refused amount again comes first: after the accepted one X.cfg exists, and the check
    // that nothing was written could not hold.
    for (const uint64_t free : {total - 1, total}) {
        SCOPED_TRACE(free);
        ScriptedBackupWindow scripted;
        // Yes to everything, so a refusal can come only from the lack of space.
        scripted.overwrite = [](const std::string&) { return true; };
        ReportFreeSpace(free);
        const bool restored = RestoreDataSet(Path("Backup/X.BC1"), ProgramFolder, true, scripted);
        ReportFreeSpace(std::nullopt);
        EXPECT_EQ(restored, free == total);
        if (restored)
            continue;
        EXPECT_EQ(scripted.failures,
                  std::vector<std::string>{"The files of the data set in " + Path("Backup/X.BC1") +
                                           " do not fit into the " + std::to_string(free) + " bytes free in " +
                                           ProgramFolder + ".\nNothing was restored."});
        // No question was asked, which shows that the space is checked before the user is
        // troubled.
        EXPECT_TRUE(scripted.questions.empty());
        EXPECT_FALSE(std::filesystem::exists(ProgramFile("X.cfg")));
    }
}

TEST_F(RestoreTest, NothingToRestoreFromOrTo)
{
    // An empty source or an empty target is turned down before the window shows anything; one
    // check after both calls covers the two.
    EXPECT_FALSE(RestoreDataSet("", name, true, window));
    EXPECT_FALSE(RestoreDataSet(BackupName(), "", true, window));
    EXPECT_TRUE(window.shown.empty());
    // The data set that was open stays open, with its latest animal.
    EXPECT_TRUE(Holds("Glenmoor Bard"));
}

} // namespace
