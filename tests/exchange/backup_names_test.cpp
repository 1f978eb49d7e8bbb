/*
 * Checks the text rules that tie a backup to its data set: the dated file name, the comment in the
 * archive, and the way back from a comment to the path it records. Names and comments are built
 * from a data set path and a fixed moment, then taken apart again by tag and by date. No archive
 * is opened; the functions are given plain strings. The date in a comment follows the locale's
 * mask, so tests that build one set the mask first.
 */
#include "exchange/backup/backup_listing.h"
#include "exchange/backup/backup_names.h"
#include "model/common_routines.h"
#include "tests/model/date_settings.h"

#include <gtest/gtest.h>

namespace {

constexpr BackupMoment kMoment{2026, 12, 9, 14, 5, 9};

TEST(BackupNames, NameAndCommentOfADatedBackup)
{
    const ScopedDateSettings dates(LocaleWith("MM/dd/yyyy", "MMMM d, yyyy", '/'));
    EXPECT_EQ(DefaultBackupName("/home/kim/Backup", "/data/Collies", kMoment),
              "/home/kim/Backup/Collies_20261209140509.zip");
    // The folder's trailing slash is not doubled, and the data set's own extension goes:
    // Collies.v2 gives Collies_20261209140509.zip.
    EXPECT_EQ(DefaultBackupName("/b/", "/data/Collies.v2", kMoment), "/b/Collies_20261209140509.zip");
    EXPECT_EQ(BackupComment(BackupTag(), "/data/Collies", kMoment),
              "Tarvex Backup /data/Collies - 12/09/2026 02:05:09 PM");
    EXPECT_EQ(BackupComment("", "/data/Collies", kMoment), "/data/Collies - 12/09/2026 02:05:09 PM");
    EXPECT_EQ(BackupMemberName("/data/Collies", "dat"), "Collies.dat");
    EXPECT_EQ(BackupMemberName("/data/Collies.v2", "cfg"), "Collies.cfg");
    EXPECT_EQ(WithZipExtension("/b/Collies.bak"), "/b/Collies.zip");
    EXPECT_EQ(WithZipExtension("/b/Collies"), "/b/Collies.zip");
}

TEST(BackupNames, TheClockIsTwelveHoursWithColonsAndTheDateFollowsTheMask)
{
    const ScopedDateSettings dates(LocaleWith("dd.MM.yy", "d. MMMM yyyy", '.'));
    // Midnight and noon are the edges: hour 0 is written as 12 AM and hour 12 as 12 PM, while 23
    // becomes 11 PM. The mask has a two-digit year, yet the comment is expected to carry 2026 in
    // full.
    const struct {
        int hour;
        const char* time;
    } cases[] = {{0, "12:05:09 AM"}, {9, "09:05:09 AM"}, {12, "12:05:09 PM"}, {23, "11:05:09 PM"}};
    for (const auto& c : cases) {
        BackupMoment moment = kMoment;
        moment.hour = c.hour;
        EXPECT_EQ(BackupComment("", "C", moment), std::string("C - 09.12.2026 ") + c.time) << c.hour;
    }
}

TEST(BackupNames, TheTargetIsWhatTheCommentRecordsBeforeItsDateAndTime)
{
    // The second path holds " - " itself: cutting at the first one would leave /data/Shows, so
    // only the date and time at the end may go. The fourth has text before the tag, and the last a
    // tag in capitals, found because the loop passes true.
    const struct {
        const char* comment;
        const char* target;
    } cases[] = {
        {"Tarvex Backup /data/Collies - 12/09/2026 02:05:09 PM", "/data/Collies"},
        {"Tarvex Backup /data/Shows - 2026/Collies - 12/09/2026 02:05:09 PM", "/data/Shows - 2026/Collies"},
        {"Tarvex Backup C:\\Data\\Collies - 12/9/2026 02:05:09 PM", "C:\\Data\\Collies"},
        {"before the tag Tarvex Backup /data/Collies - 12/09/2026 02:05:09 PM", "/data/Collies"},
        {"TARVEX BACKUP /data/Collies - 12/09/2026 02:05:09 PM", "/data/Collies"},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> recorded = TextAfterTag(c.comment, BackupTag(), true);
        ASSERT_TRUE(recorded) << c.comment;
        EXPECT_EQ(RecordedDataSetPath(*recorded), c.target) << c.comment;
        EXPECT_EQ(TaggedRow(*recorded, "/b/x.zip").target, c.target) << c.comment;
    }
    // The same capitals are not found when the last argument is false, and a comment without the
    // tag gives no text even when it is true.
    EXPECT_FALSE(TextAfterTag("TARVEX BACKUP /data/Collies - 12/09/2026", BackupTag(), false));
    EXPECT_FALSE(TextAfterTag("/data/Collies - 12/09/2026 02:05:09 PM", BackupTag(), true));
}

TEST(BackupNames, OldStyleAndForeignRowsRestoreIntoTheirFolders)
{
    // Folders holding " - " are no date and time to cut off.
    const std::string savedProgramFolder = std::exchange(ProgramFolder, "/opt/stirpex - 2/");
    // Both folders are global, so they are put back at the end. The checks in between are EXPECTs,
    // which carry on after a failure and so still reach those lines.
    const std::string savedUserData = std::exchange(UserDataFolder, "/home/kim - shows/Tarvex Data/");
    const BackupRow oldStyle = OldStyleRow("/home/kim/Backup/X.bc1");
    EXPECT_EQ(oldStyle.text, "/home/kim - shows/Tarvex Data/X - old style backup, not dated");
    EXPECT_EQ(oldStyle.target, "/home/kim - shows/Tarvex Data/");
    const BackupRow foreign = ForeignRow("/home/kim/Hound.zip");
    EXPECT_EQ(foreign.text, "/home/kim - shows/Tarvex Data/*");
    EXPECT_EQ(foreign.target, "/home/kim - shows/Tarvex Data/*");
    // Without a trailing slash here, the target must still gain one.
    UserDataFolder = "/home/kim/Tarvex Data";
    EXPECT_EQ(OldStyleRow("/opt/stirpex - 2/Y.BC2").target, "/home/kim/Tarvex Data/") << "the folder, not its parent";
    ProgramFolder = savedProgramFolder;
    UserDataFolder = savedUserData;
    // An old style name ends in .bc and a digit, in either case: bC7 fits, BC lacks the digit and
    // BD1 has the wrong letters.
    EXPECT_TRUE(IsOldStyleName("/a/X.bC7"));
    EXPECT_FALSE(IsOldStyleName("/a/X.BC"));
    EXPECT_FALSE(IsOldStyleName("/a/X.BD1"));
}

TEST(BackupNames, OnlyTheDatedNameOfTheDataSetIsItsBackup)
{
    // The stamp has exactly 14 digits: the names with 13 and 15 are refused. Collies_UK belongs to
    // another data set though it begins with Collies_, and letter case makes no difference.
    const struct {
        const char* name;
        bool stamped;
    } cases[] = {
        {"Collies_20261209140509.zip", true},     {"collies_20261209140509.ZIP", true},
        {"Collies_UK_20261201000000.zip", false}, {"Collies_old.zip", false},
        {"Collies_2026120914050.zip", false},     {"Collies_202612091405099.zip", false},
        {"Collies20261209140509.zip", false},     {"Collies_20261209140509.zip.bak", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsStampedBackupName(c.name, "Collies"), c.stamped) << c.name;
}

} // namespace
