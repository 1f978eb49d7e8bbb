/*
 * Backs up a small open data set into a zip archive, then reads the archive back and checks its
 * member names, comment and bytes. A backup leaves a newly opened object in CurrentBreedFile, so
 * the tests look the data set up through that variable afterwards. The moment is fixed, so the
 * archive's name is known beforehand and a second backup meets the first one's file. Failures are
 * arranged through the scripted window, a zip fault plan or an unusable path, and judged by what
 * is left in the folders.
 */
#include "exchange/zip/zip_archive.h"
#include "exchange/zip/zip_faults.h"
#include "tests/exchange/backup_fixture.h"
#include "tests/exchange/exchange_test_support.h"
#include "tests/exchange/zip_bytes.h"

#include <gtest/gtest.h>

namespace {

using namespace backup_test;

// The names keep the order of the archive and are not sorted, so comparing them with a list checks
// the order of the members too.
std::vector<std::string> MemberNames(const ZipArchive& archive)
{
    std::vector<std::string> names;
    for (const ZipMember& member : archive.Members())
        names.push_back(member.name);
    return names;
}

// The archive's members unpacked, by name.
std::map<std::string, std::string> Unpacked(const std::string& archiveName, const std::string& folder)
{
    ZipArchive archive(archiveName);
    EXPECT_TRUE(archive.Read().Done());
    std::map<std::string, std::string> members;
    for (const ZipMember& member : archive.Members()) {
        // Each member is extracted by a call of its own, so a failure is reported under that
        // member's name. The callers create the folder first.
        const ZipExtraction extraction{member.name, folder + "/" + member.name};
        EXPECT_TRUE(archive.Extract(std::span(&extraction, 1), {}, 1 << 30, {}).Done()) << member.name;
        members[member.name] = FileBytes(extraction.destination);
    }
    return members;
}

TEST_F(BackupTest, TheArchiveHoldsTheThreeFilesUnderTheTaggedComment)
{
    Store("Glenmoor Piper");
    // Taken before the backup: a greater number afterwards shows that the data set was opened anew
    // and not merely kept open.
    const uint64_t before = CurrentBreedFile->OpenGeneration();
    ASSERT_TRUE(Backup());

    EXPECT_EQ(Names("Backup"), std::vector<std::string>{"Collies_20261209140509.zip"});
    ZipArchive archive(BackupName());
    ASSERT_TRUE(archive.Read().Done());
    EXPECT_EQ(MemberNames(archive), (std::vector<std::string>{"Collies.cfg", "Collies.dat", "Collies.ix"}));
    const std::string comment = "Tarvex Backup " + name + " - 12/09/2026 02:05:09 PM";
    EXPECT_EQ(archive.Comment(), comment);
    EXPECT_EQ(window.shown, std::vector<std::string>{"Backing up " + name});
    EXPECT_EQ(window.members.back(), "Collies.ix");
    EXPECT_EQ(window.percents.back(), std::pair(100, 100));
    EXPECT_TRUE(window.failures.empty());

    // The data set is open again, as a new object, with its animal.
    ASSERT_TRUE(CurrentBreedFile);
    EXPECT_GT(CurrentBreedFile->OpenGeneration(), before);
    EXPECT_TRUE(Holds("Glenmoor Piper"));
    EXPECT_FALSE(ReadOnlyDataSet);
    EXPECT_TRUE(Names("Temp").empty()) << "the copies are gone";

    // The members are the data set's files as they were when it was closed.
    CloseBreedFile(CurrentBreedFile);
    std::filesystem::create_directory(Path("Out"));
    const std::map<std::string, std::string> members = Unpacked(BackupName(), Path("Out"));
    const std::map<std::string, std::string> files = SetFiles();
    // The members have lower-case extensions while the files on disk end in DAT and IX, so the two
    // maps are read under different keys. A missing name makes at() throw, which fails the test.
    EXPECT_EQ(members.at("Collies.cfg"), files.at("Collies.cfg"));
    EXPECT_EQ(members.at("Collies.dat"), files.at("Collies.DAT"));
    EXPECT_EQ(members.at("Collies.ix"), files.at("Collies.IX"));

    // The checks above need no outside program, so they come before the line that may skip the
    // rest.
    SKIP_WITHOUT_TOOL("unzip");
    std::string output;
    EXPECT_EQ(exchange_test::RunCommand("unzip -z " + exchange_test::ShellQuoted(BackupName()), &output), 0);
    EXPECT_NE(output.find(comment), std::string::npos) << output;
    EXPECT_EQ(exchange_test::RunCommand("unzip -tq " + exchange_test::ShellQuoted(BackupName()), &output), 0) << output;
}

TEST_F(BackupTest, AnImportsBackupCarriesNoTag)
{
    // The name given ends in .tmp but the archive is found under .zip. With an empty tag the
    // comment starts directly with the data set's path, without a leading space.
    ASSERT_TRUE(BackupDataSet(Path("Temp/import.tmp"), "", kMoment, window));
    ZipArchive archive(Path("Temp/import.zip"));
    ASSERT_TRUE(archive.Read().Done());
    EXPECT_EQ(archive.Comment(), name + " - 12/09/2026 02:05:09 PM");
}

TEST_F(BackupTest, ASecondBackupInTheSameSecondFreshensTheFirst)
{
    Store("Glenmoor Piper");
    ASSERT_TRUE(Backup());
    // Notes.txt is in the archive but not in the data set. Finding it after the second backup
    // shows that the archive was updated in place, and the comment "note" must have given way to
    // the backup's own.
    folder.Write("Notes.txt", "kept");
    ASSERT_TRUE(ZipArchive(BackupName()).Freshen(std::vector{Path("Notes.txt")}, "note", {}).Done());
    Store("Glenmoor Bard");
    ASSERT_TRUE(Backup());

    ZipArchive archive(BackupName());
    ASSERT_TRUE(archive.Read().Done());
    EXPECT_EQ(MemberNames(archive),
              (std::vector<std::string>{"Collies.cfg", "Collies.dat", "Collies.ix", "Notes.txt"}));
    EXPECT_EQ(archive.Comment(), "Tarvex Backup " + name + " - 12/09/2026 02:05:09 PM");
    std::filesystem::create_directory(Path("Out"));
    EXPECT_EQ(Unpacked(BackupName(), Path("Out")).at("Notes.txt"), "kept");

    // The freshened members hold the second animal.
    ASSERT_TRUE(RestoreDataSet(BackupName(), Path("Out/Collies"), true, window));
    const auto restored = Breed_File::Init(Path("Out/Collies"), true, false);
    ASSERT_TRUE(restored);
    EXPECT_GT(restored->Get_Animal_PermID("Glenmoor Bard"), 0);
}

TEST_F(BackupTest, AFailedOrStoppedBackupWritesNothing)
{
    Store("Glenmoor Piper");
    ASSERT_TRUE(Backup());
    // The second animal is stored after these bytes are read, so the data set has moved on from
    // the earlier archive while each failing backup must leave that archive as it was.
    const std::string earlier = FileBytes(BackupName());
    Store("Glenmoor Bard");
    // The flag told says whether the window must show a failure: a stop asked for by the user
    // shows none, the three faults show one each.
    struct Case {
        const char* name;
        std::function<void(ScriptedBackupWindow&)> arrange;
        bool told;
    };
    const Case cases[] = {
        {"stopped", [](ScriptedBackupWindow& w) { w.stopAtMeter = 3; }, false},
        {"member write fails", [](ScriptedBackupWindow&) { SetZipFaultPlan({.failMemberWrite = 2}); }, true},
        {"a member is damaged before the read-back",
         [](ScriptedBackupWindow&) { SetZipFaultPlan({.beforeReadBack = zip_bytes::DamageLastMember}); }, true},
        {"rename fails", [](ScriptedBackupWindow&) { SetZipFaultPlan({.failRename = true}); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh window for each case, so that its failures are counted from zero.
        ScriptedBackupWindow scripted;
        c.arrange(scripted);
        EXPECT_FALSE(BackupDataSet(BackupName(), BackupTag(), kMoment, scripted));
        // Cleared in each pass before anything is checked, so that a plan does not reach the next
        // case or the backup after the loop.
        ClearZipFaultPlan();
        EXPECT_EQ(scripted.failures.size(), c.told ? 1u : 0u);
        EXPECT_EQ(FileBytes(BackupName()), earlier);
        EXPECT_EQ(Names("Backup").size(), 1u);
        EXPECT_TRUE(Names("Temp").empty());
        EXPECT_TRUE(Holds("Glenmoor Bard")) << "the data set is open again";
    }

    // A backup folder that cannot be written to.
    folder.Write("plain", "");
    // "plain" is a file, so nothing can be created beneath it. The fixture's window has seen only
    // the successful first backup, so the single failure counted below comes from this call.
    EXPECT_FALSE(BackupDataSet(Path("plain/Collies.zip"), BackupTag(), kMoment, window));
    ASSERT_EQ(window.failures.size(), 1u);
    EXPECT_TRUE(Holds("Glenmoor Bard"));
}

TEST_F(BackupTest, WithoutAnOpenDataSetThereIsNothingToBackUp)
{
    CloseBreedFile(CurrentBreedFile);
    EXPECT_FALSE(Backup());
    EXPECT_TRUE(Names("Backup").empty());
    // Nothing shown means that the backup gave up before it announced itself in the window.
    EXPECT_TRUE(window.shown.empty());
}

TEST_F(BackupTest, AReadOnlyDataSetIsBackedUpAsItIs)
{
    Store("Glenmoor Piper");
    CloseBreedFile(CurrentBreedFile);
    // Set before the data set is opened again; the fixture's TearDown puts the earlier value back.
    ReadOnlyDataSet = true;
    CurrentBreedFile = Open(true);
    ASSERT_TRUE(CurrentBreedFile);
    // Read after the read-only open, so a difference found later can only have arisen from the
    // backup onwards.
    const std::map<std::string, std::string> files = SetFiles();
    ASSERT_TRUE(Backup());
    EXPECT_TRUE(CurrentBreedFile->IsReadOnly());
    EXPECT_EQ(SetFiles(), files) << "nothing of a read-only data set is written";
    std::filesystem::create_directory(Path("Out"));
    EXPECT_EQ(Unpacked(BackupName(), Path("Out")).at("Collies.dat"), files.at("Collies.DAT"));
}

} // namespace
