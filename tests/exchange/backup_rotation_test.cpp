/*
 * Checks which archives in the backup folder count as dated backups of one data set, and which of
 * them rotation deletes. The list of earlier backups is taken first, then the new backup is made,
 * and both go to RotateBackups with the number to keep. Archives that fail on name, path or tag
 * lie beside them throughout and must survive each case.
 */
#include "exchange/backup/backup_rotation.h"
#include "exchange/zip/zip_archive.h"
#include "tests/exchange/backup_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace backup_test;

constexpr BackupMoment kFirst{2026, 12, 1, 8, 0, 0};
constexpr BackupMoment kSecond{2026, 12, 2, 8, 0, 0};
constexpr BackupMoment kThird{2026, 12, 3, 8, 0, 0};

class BackupRotationTest : public BackupTest {
protected:
    // Three earlier backups of the data set, and archives that only look like them.
    void SetUp() override
    {
        BackupTest::SetUp();
        // Made out of date order, so that the oldest-first list expected later cannot come from
        // the order of creation.
        for (const BackupMoment& at : {kSecond, kFirst, kThird})
            ASSERT_TRUE(Backup(BackupTag(), at));
        folder.Write("notes.txt", "notes");
        const std::vector<std::string> notes{Path("notes.txt")};
        const auto write = [&](const std::string& file, const std::string& comment) {
            ASSERT_TRUE(ZipArchive(Path("Backup/" + file)).Write(notes, {}, comment, {}).Done());
        };
        // Each of the four misses in its own way: another data set's name, no date in the name,
        // another folder in the comment, and no tag in the comment.
        write("Collies_UK_20261201000000.zip",
              "Tarvex Backup " + Path("Data/Collies_UK") + " - 12/01/2026 08:00:00 AM");
        write("Collies_old.zip", "Tarvex Backup " + name + " - 12/01/2026 08:00:00 AM");
        write("Collies_20261130000000.zip", "Tarvex Backup /elsewhere/Collies - 11/30/2026 12:00:00 AM");
        write("Collies_20261129000000.zip", name + " - 11/29/2026 12:00:00 AM");
    }

    static std::string Stamped(const BackupMoment& at)
    {
        return FileNamePart(DefaultBackupName("", "Collies", at)).data();
    }
};

TEST_F(BackupRotationTest, OnlyThisDataSetsDatedBackupsCount)
{
    EXPECT_EQ(DataSetBackups(BackupFolder, name, BackupTag()),
              (std::vector<std::string>{BackupName(kFirst), BackupName(kSecond), BackupName(kThird)}));
}

TEST_F(BackupRotationTest, TheOldestGoUntilTheCountIsKept)
{
    const std::vector<std::string> others{"Collies_20261129000000.zip", "Collies_20261130000000.zip",
                                          "Collies_UK_20261201000000.zip", "Collies_old.zip"};
    // With count 3 and a new moment there are four backups, so kFirst goes. Count 0 still keeps
    // the backup just made. A backup at kThird freshens an existing archive, which is then both in
    // the earlier list and the new one; it must count once, so count 3 keeps all three.
    const struct {
        const char* name;
        int count;
        BackupMoment at;
        std::vector<BackupMoment> kept;
    } cases[] = {
        {"count 3", 3, kMoment, {kSecond, kThird, kMoment}},
        {"count 1", 1, kMoment, {kMoment}},
        {"count 0", 0, kMoment, {kMoment}},
        {"count 1 after a freshen", 1, kThird, {kThird}},
        {"count 3 after a freshen", 3, kThird, {kFirst, kSecond, kThird}},
        {"count 99", 99, kMoment, {kFirst, kSecond, kThird, kMoment}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Must be read before the backup, so that a newly named archive is not among the earlier
        // ones.
        const std::vector<std::string> earlier = DataSetBackups(BackupFolder, name, BackupTag());
        ASSERT_TRUE(Backup(BackupTag(), c.at));
        RotateBackups(earlier, BackupName(c.at), c.count);

        std::vector<std::string> expected = others;
        for (const BackupMoment& at : c.kept)
            expected.push_back(Stamped(at));
        // Names returns a sorted list, so the expected names are sorted as well.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Names("Backup"), expected);
        // The next case starts again from the three earlier backups.
        for (const std::string& file : Names("Backup")) {
            if (std::find(others.begin(), others.end(), file) == others.end())
                std::filesystem::remove(Path("Backup/" + file));
        }
        // Rotation deleted some of the three and the cleanup above the rest, so they are made anew
        // for the next case.
        for (const BackupMoment& at : {kFirst, kSecond, kThird})
            ASSERT_TRUE(Backup(BackupTag(), at));
    }
}

} // namespace
