/*
 * Tests the backup and restore of a breed data set through the program's own windows: the backup
 * actions, a direct restore, and the dialog that selects an archive. Tests start from three
 * archives made with fixed clocks, so the names they expect can be computed in advance. The test
 * answers message boxes and the file and folder dialogs, while the progress window and the
 * selection dialog are real and are driven by scripts queued before the call that blocks. The
 * retention count, the ZIP fault plan, the current data set and the user data folder are globals,
 * so a test that changes one affects whatever runs after it.
 */
#include "app/exchange/backup_breed_files.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <fstream>
#include <map>

#include "app/common/common_dialogs.h"
#include "app/common/progress_meter.h"
#include "app/exchange/backup_find_files_dlg.h"
#include "exchange/zip/zip_archive.h"
#include "exchange/zip/zip_faults.h"
#include "reports/qt_text.h"
#include "tests/app/common/recorded_message_boxes.h"
#include "tests/app/support/dialog_script.h"
#include "tests/exchange/backup_fixture.h"

namespace {

using namespace backup_test;

// The moments are a day apart at the same hour, so the names made from them differ and run from
// oldest to newest. The fixture's kMoment, 12/09/2026 02:05:09 PM, is later than all three, which
// makes a backup taken at kMoment the newest.
constexpr BackupMoment kFirst{2026, 12, 1, 8, 0, 0};
constexpr BackupMoment kSecond{2026, 12, 2, 8, 0, 0};
constexpr BackupMoment kThird{2026, 12, 3, 8, 0, 0};

// The moment is captured by value, so the clock stays valid after the argument is gone. It gives
// the same time on each call, so a backup that reads it more than once gets one consistent stamp.
BackupClock At(const BackupMoment& moment)
{
    return [moment] { return moment; };
}

// The expected name comes from DefaultBackupName itself, so the tests follow the program's naming
// instead of repeating its format. "Collies" has to match the name of the fixture's data set.
std::string Stamped(const BackupMoment& at)
{
    return std::string(FileNamePart(DefaultBackupName("", "Collies", at)));
}

// Runs `handle` on the backup's progress window once it shows.
void WhenTheProgressWindowShows(std::function<void(TProgressMeter&)> handle)
{
    // A zero timer fires when events are next processed, which here happens inside the backup or
    // restore, so it must be queued before that call. The search is made once: if no meter is
    // visible then, `handle` is not called, and the test has to notice from the missing effect.
    QTimer::singleShot(0, [handle = std::move(handle)] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // topLevelWidgets also lists hidden windows, so the type alone is not enough to tell
            // that the meter is on screen.
            if (auto* meter = qobject_cast<TProgressMeter*>(window); meter && meter->isVisible())
                handle(*meter);
        }
    });
}

// Gives each test a data set with one animal and three backups of it. The message box base keeps
// the requests in `boxes`, so a test can check both what was asked and that nothing was.
class BackupActionTest : public BackupTest, protected RecordedMessageBoxes {
protected:
    void SetUp() override
    {
        BackupTest::SetUp();
        Store("Glenmoor Piper");
        // Mode 2 makes a backup without asking for a name. Each run gets its own clock; with one
        // clock for all, the three would share a name and leave a single archive.
        for (const BackupMoment& at : {kFirst, kSecond, kThird})
            TBackupBreedFiles(nullptr, At(at)).RunBackupAction(2);
        // The retention count in force must be at least 3, or a later run would already have
        // deleted an earlier archive. A failed assertion here keeps the test body from running on
        // a wrong start.
        ASSERT_EQ(Names("Backup").size(), 3u);
    }
    void TearDown() override
    {
        // TearDown also runs after a test that stopped at a failed assertion, so the count and the
        // fault plan are put back here and not only at the end of a test.
        BackupFileCount = savedCount_;
        ClearZipFaultPlan();
        BackupTest::TearDown();
    }

    // Listed oldest first, the order in which the tests expect Names to give the files.
    std::vector<std::string> Older() const { return {Stamped(kFirst), Stamped(kSecond), Stamped(kThird)}; }

    // The initializer runs when the fixture is constructed, before SetUp and the test body, so it
    // holds the value from before any change made by the test.
    int savedCount_ = BackupFileCount;
};

// Follows the automatic backup from the archive it writes to the old one it removes, and checks
// that the data set is usable afterwards.
TEST_F(BackupActionTest, TheAutomaticBackupWritesTheDatedArchiveAndKeepsTheCount)
{
    // With a limit of 3 and three archives present, the new one is the fourth, so exactly the
    // oldest, kFirst, has to go.
    BackupFileCount = 3;
    // The generation is read before the backup so that the later comparison can show it rose. The
    // lookup of the animal after it shows that the data set can still be read.
    const uint64_t before = CurrentBreedFile->OpenGeneration();
    TBackupBreedFiles(nullptr, At(kMoment)).RunBackupAction(2);
    EXPECT_EQ(Names("Backup"), (std::vector<std::string>{Stamped(kSecond), Stamped(kThird), Stamped(kMoment)}));
    // The archive is read back from disk, and its comment must carry the tag, the full path of the
    // data set and the time. The selection dialog builds its rows from this comment, so the format
    // matters beyond this test.
    ZipArchive archive(BackupName());
    ASSERT_TRUE(archive.Read().Done());
    EXPECT_EQ(archive.Comment(), "Tarvex Backup " + name + " - 12/09/2026 02:05:09 PM");
    EXPECT_GT(CurrentBreedFile->OpenGeneration(), before);
    EXPECT_TRUE(Holds("Glenmoor Piper"));
    EXPECT_TRUE(boxes.empty());

    TBackupBreedFiles(nullptr, At(kMoment)).RunBackupAction(3);
    TBackupBreedFiles(nullptr, At(kMoment)).RunBackupAction(-1);
    EXPECT_EQ(Names("Backup").size(), 3u) << "other modes do nothing";
}

TEST_F(BackupActionTest, TheSaveDialogNamesTheArchive)
{
    // The limit counts the new archive too: three old ones and the new one make four, two are
    // deleted, and kThird stays beside the new file.
    BackupFileCount = 2;
    std::vector<FileRequest> asked;
    ScopedCommonDialogAnswers answers({.fileName = [&](const FileRequest& request) {
        // The answer ends in .bak on purpose: the archive is expected as Mine.zip, so the
        // extension is replaced and not appended.
        asked.push_back(request);
        return std::optional(PathText(Path("Backup/Mine.bak")));
    }});
    TBackupBreedFiles(nullptr, At(kMoment)).RunBackupAction(0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].mode, FileRequest::Mode::Save);
    EXPECT_EQ(asked[0].caption, PathText("Backup " + name + " as:"));
    EXPECT_EQ(asked[0].folder, PathText(BackupFolder));
    EXPECT_EQ(asked[0].fileName, PathText(BackupName()));
    EXPECT_EQ(asked[0].defaultSuffix, "zip");
    EXPECT_EQ(Names("Backup"), (std::vector<std::string>{Stamped(kThird), "Mine.zip"}));
}

// Runs four ways in which a backup ends without a new archive. In each, the three older archives
// and the data set must come through unchanged.
TEST_F(BackupActionTest, WithoutANewBackupNothingIsDeleted)
{
    // With a limit of 1, a clean-up that ran after a failed backup would delete older archives.
    // Finding all three shows that deletion waits for a finished backup.
    BackupFileCount = 1;
    // "plain" is a file, so no archive can be created at plain/Collies.zip, whatever rights the
    // user running the test has.
    folder.Write("plain", "");
    const struct {
        const char* name;
        int mode;
        // Empty makes the file dialog answer as if it was cancelled; the mode 2 rows leave it
        // empty as well.
        std::optional<std::string> chosen;
        std::function<void()> arrange;
        size_t failures;
    } cases[] = {
        {"save dialog cancelled", 0, std::nullopt, [] {}, 0},
        {"Cancel pressed", 2, {}, [] { WhenTheProgressWindowShows([](TProgressMeter& m) { m.CancelBtnClick(); }); }, 0},
        {"folder not writable", 0, Path("plain/Collies.zip"), [] {}, 1},
        {"the ZIP layer fails", 2, {}, [] { SetZipFaultPlan({.failMemberWrite = 1}); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorded boxes would otherwise add up over the cases, and the count below is meant
        // for one case.
        boxes.clear();
        ScopedCommonDialogAnswers answers({.fileName = [&](const FileRequest&) -> std::optional<QString> {
            if (!c.chosen)
                return std::nullopt;
            return PathText(*c.chosen);
        }});
        // This has to come just before the backup: it queues the press of Cancel or sets the fault
        // that the next call is to meet.
        c.arrange();
        TBackupBreedFiles(nullptr, At(kMoment)).RunBackupAction(c.mode);
        // Cleared before the checks and the next case, so a fault that was set cannot reach other
        // ZIP work.
        ClearZipFaultPlan();
        EXPECT_EQ(Names("Backup"), Older());
        // A cancelled backup ends silently, while a failed one shows exactly one message, with
        // help context 1117.
        EXPECT_EQ(boxes.size(), c.failures);
        if (!boxes.empty()) {
            EXPECT_EQ(boxes[0].helpContext, 1117);
        }
        EXPECT_TRUE(Holds("Glenmoor Piper"));
    }
}

// Compares the two kinds of restore on one archive: the quiet one asks nothing, the other asks
// before it overwrites each file.
TEST_F(BackupActionTest, AQuietRestoreShowsNoCancelAndAsksNothing)
{
    // Bard is stored after the backups were made, so no archive holds it. If it is gone and Piper
    // is there, the files really were replaced.
    Store("Glenmoor Bard");
    // An empty optional is not equal to false, so the check below also fails if the progress
    // window was never seen.
    std::optional<bool> cancelShown;
    WhenTheProgressWindowShows([&](TProgressMeter& meter) { cancelShown = meter.CancelButton()->isVisible(); });
    TBackupBreedFiles backups(nullptr, At(kMoment));
    ASSERT_TRUE(backups.RestoreDataSet(BackupName(kThird), name, true));
    EXPECT_EQ(cancelShown, false);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(Holds("Glenmoor Piper"));
    EXPECT_FALSE(Holds("Glenmoor Bard"));
    EXPECT_TRUE(backups.Tag().empty()) << "only RunBackupAction sets the tag";

    ASSERT_TRUE(backups.RestoreDataSet(BackupName(kThird), name, false));
    // The quiet restore left `boxes` empty, so these three all come from the second restore, one
    // for each file of the set.
    EXPECT_EQ(boxes.size(), 3u);
    for (const MessageRequest& box : boxes) {
        EXPECT_TRUE(box.text.startsWith("File ") && box.text.endsWith(" exists, overwrite?")) << box.text.toStdString();
        EXPECT_EQ(box.helpContext, 1151);
    }
}

// The archive selection with the rows the backup folder and the program
// folder give.
class BackupSelectionTest : public BackupActionTest {
protected:
    // Selects the row whose text begins with `text`, ticks or unticks
    // "Restore to Original Location" and presses OK.
    static void Choose(TBackupFindFilesDlg& dialog, const QString& text, bool original = true)
    {
        // The text should fit one row only, since each matching row is clicked in turn and the
        // last one stays selected. If none fits, OK is still pressed, with the selection as it
        // was.
        auto* rows = Find<QListWidget>(dialog, QStringLiteral("BackupList"));
        for (int row = 0; row < rows->count(); ++row) {
            if (rows->item(row)->text().startsWith(text)) {
                QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(rows->item(row)).center());
            }
        }
        // The state is set and not toggled, so the result does not depend on what the dialog or an
        // earlier click left there.
        Find<QCheckBox>(dialog, QStringLiteral("OriginalDir"))->setChecked(original);
        Find<QPushButton>(dialog, QStringLiteral("OKBtn"))->click();
    }

    // Shows a fresh dialog, runs `script` in it and hands back the archive and the target it
    // settled on. The script is queued first, because SelectBackup returns only when the dialog is
    // closed.
    void Select(const std::function<void(TBackupFindFilesDlg&)>& script, std::string& archive, std::string& target)
    {
        TBackupFindFilesDlg dialog(nullptr);
        const auto ran = WhenShown(dialog, [&] { script(dialog); });
        dialog.SelectBackup(BackupTag(), BackupFolder, archive, target);
        EXPECT_TRUE(*ran);
    }

    // Returns the texts in display order, so rows of the two lists can be paired by index.
    static QStringList Rows(const TBackupFindFilesDlg& dialog, const char* list)
    {
        QStringList rows;
        const auto* widget = Find<QListWidget>(dialog, QString::fromLatin1(list));
        for (int row = 0; row < widget->count(); ++row)
            rows << widget->item(row)->text();
        return rows;
    }
};

// Puts each kind of candidate on disk and compares the dialog's two lists with the expected pairs.
// It then checks the sorting, the linked selection and the target of an old-style set.
TEST_F(BackupSelectionTest, ListsOldStyleSetsAndTaggedArchivesSideBySide)
{
    folder.Write("Backup/Old.BC1", "");
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the dialog looks for it.
    std::ofstream(ProgramFolder + "Prog.bc2") << "";
    folder.Write("notes.txt", "notes");
    // Both the extension and the tag are written in capitals, and the row must still appear:
    // listing ignores the case of each.
    ASSERT_TRUE(ZipArchive(Path("Backup/upper.ZIP"))
                    .Write(std::vector{Path("notes.txt")}, {}, "TARVEX BACKUP /elsewhere/Upper - now", {})
                    .Done());
    // The comment of this archive has no tag, so the expected rows below do not include it.
    ASSERT_TRUE(ZipArchive(Path("Backup/untagged.zip")).Write(std::vector{Path("notes.txt")}, {}, "/a - b", {}).Done());

    // Old-style sets go to the user's data folder: the program folder is not the user's to write.
    const std::string savedUserData = std::exchange(UserDataFolder, Path("Kim - Shows"));
    const QString program = PathText(ProgramFolder);
    // The folder name contains " - ", which is also what separates the path from the time in a
    // row. The target checked at the end must keep the whole name, and gains a closing slash.
    const QString userData = PathText(Path("Kim - Shows/"));
    const std::map<QString, QString> expected = {
        {PathText(name) + " - 12/01/2026 08:00:00 AM", PathText(BackupName(kFirst))},
        {PathText(name) + " - 12/02/2026 08:00:00 AM", PathText(BackupName(kSecond))},
        {PathText(name) + " - 12/03/2026 08:00:00 AM", PathText(BackupName(kThird))},
        {"/elsewhere/Upper - now", PathText(Path("Backup/upper.ZIP"))},
        {userData + "Old - old style backup, not dated", PathText(Path("Backup/Old.BC1"))},
        {userData + "Prog - old style backup, not dated", program + "Prog.bc2"},
    };
    // Both start with a value that is no valid result, so a call that left them alone would fail
    // the checks.
    std::string archive = "x";
    std::string target = "x";
    Select(
        [&](TBackupFindFilesDlg& dialog) {
            const QStringList texts = Rows(dialog, "BackupList");
            const QStringList files = Rows(dialog, "FileList");
            // The sizes must agree before the rows are paired by index. A failure leaves only this
            // lambda, so the user data folder is still put back at the end.
            ASSERT_EQ(texts.size(), files.size());
            // A map compares the pairs without regard to their order; the order is checked
            // separately below.
            std::map<QString, QString> rows;
            for (int row = 0; row < texts.size(); ++row)
                rows[texts[row]] = files[row];
            EXPECT_EQ(rows, expected);
            for (int row = 1; row < texts.size(); ++row)
                EXPECT_LE(texts[row - 1].compare(texts[row], Qt::CaseInsensitive), 0) << "sorted";
            // A click in one list selects the same row in the other.
            auto* fileList = Find<QListWidget>(dialog, QStringLiteral("FileList"));
            // Six rows are expected, numbered 0 to 5, so row 4 exists and is not the first one,
            // which might be current anyway.
            QTest::mouseClick(fileList->viewport(), Qt::LeftButton, {},
                              fileList->visualItemRect(fileList->item(4)).center());
            EXPECT_EQ(Find<QListWidget>(dialog, QStringLiteral("BackupList"))->currentRow(), 4);
            Choose(dialog, userData + "Old");
        },
        archive, target);
    EXPECT_EQ(archive, Path("Backup/Old.BC1"));
    EXPECT_EQ(target, Path("Kim - Shows/"));
    UserDataFolder = savedUserData;
}

// The buttons show their whole captions and the lists their whole rows,
// whose time stamps tell the backups apart, as far as the screen allows.
TEST_F(BackupSelectionTest, TheSelectionOpensWideEnoughForItsTexts)
{
    std::string archive;
    std::string target;
    Select(
        [&](TBackupFindFilesDlg& dialog) {
            // The names include a check box as well as push buttons, so the widget is looked up by
            // their common base class.
            for (const char* button : {"OpenOther", "OriginalDir", "OKBtn", "CancelBtn", "HelpBtn"}) {
                const auto* widget = Find<QAbstractButton>(dialog, QString::fromLatin1(button));
                EXPECT_GE(widget->width(), widget->sizeHint().width()) << button;
            }
            // Once the dialog is as wide as the screen allows, long rows may be cut off, and the
            // row check is skipped.
            const bool screenWide = dialog.width() >= dialog.screen()->availableGeometry().width();
            for (const char* listName : {"FileList", "BackupList"}) {
                const auto* list = Find<QListWidget>(dialog, QString::fromLatin1(listName));
                for (int row = 0; row < list->count() && !screenWide; ++row)
                    EXPECT_GE(list->viewport()->width(), list->fontMetrics().horizontalAdvance(list->item(row)->text()))
                        << listName << ": " << list->item(row)->text().toStdString();
            }
            Find<QPushButton>(dialog, QStringLiteral("CancelBtn"))->click();
        },
        archive, target);
}

// Covers the ways to a target: the path recorded in the archive, a folder the user picks, and no
// target when either dialog is cancelled.
TEST_F(BackupSelectionTest, TheTargetIsTheRecordedPathOrTheChosenFolder)
{
    std::vector<FolderRequest> asked;
    // The handler reads this variable by reference, so clearing it later makes the next folder
    // dialog answer as cancelled.
    std::optional<QString> folderAnswer = PathText(Path("Other"));
    ScopedCommonDialogAnswers answers({.folder = [&](const FolderRequest& request) {
        asked.push_back(request);
        return folderAnswer;
    }});
    std::string archive;
    std::string target;
    Select([&](TBackupFindFilesDlg& dialog) { Choose(dialog, PathText(name) + " - 12/02"); }, archive, target);
    EXPECT_EQ(archive, BackupName(kSecond));
    EXPECT_EQ(target, name);
    EXPECT_TRUE(asked.empty());

    Select([&](TBackupFindFilesDlg& dialog) { Choose(dialog, PathText(name) + " - 12/02", false); }, archive, target);
    // The picked folder gets the set's own file name added: Other and Collies give Other/Collies.
    EXPECT_EQ(target, Path("Other/Collies"));
    // One request after two selections shows that restoring to the original location did not ask
    // for a folder.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Select Directory to Restore Collies to");
    EXPECT_EQ(asked[0].folder, PathText(Path("Data/")));

    folderAnswer.reset();
    Select([&](TBackupFindFilesDlg& dialog) { Choose(dialog, PathText(name) + " - 12/02", false); }, archive, target);
    // The call before filled both strings, so finding them empty shows that cancelling the folder
    // dialog clears them and does not leave the old choice.
    EXPECT_EQ(archive, "");
    EXPECT_EQ(target, "");

    Select([&](TBackupFindFilesDlg& dialog) { Find<QPushButton>(dialog, QStringLiteral("CancelBtn"))->click(); },
           archive, target);
    EXPECT_EQ(archive, "");
}

// Builds an archive with real backup files but a Windows path in its comment, then restores it
// twice: to the recorded path, which must be refused, and to a folder that exists here.
TEST_F(BackupSelectionTest, AnArchiveRecordedOnWindowsNeedsAFolderChosenHere)
{
    // The backed-up files under a Windows path.
    const std::string windowsArchive = Path("Backup/Windows.zip");
    std::filesystem::copy_file(BackupName(kThird), Path("Backup/copy.zip"));
    {
        ZipArchive copy(Path("Backup/copy.zip"));
        ASSERT_TRUE(copy.Read().Done());
        std::filesystem::create_directory(Path("Unpacked"));
        std::vector<std::string> files;
        // The members are unpacked one at a time, and their paths collected, so that the same
        // files can be packed again under another comment.
        for (const ZipMember& member : copy.Members()) {
            const ZipExtraction extraction{member.name, Path("Unpacked/" + member.name)};
            ASSERT_TRUE(copy.Extract(std::span(&extraction, 1), {}, 1 << 30, {}).Done());
            files.push_back(extraction.destination);
        }
        ASSERT_TRUE(ZipArchive(windowsArchive)
                        .Write(files, {}, "Tarvex Backup C:\\Data\\Collies - 12/9/2026 02:05:09 PM", {})
                        .Done());
        std::filesystem::remove(Path("Backup/copy.zip"));
    }
    // Stored only now, so the archive made above lacks it, and its presence tells whether a
    // restore took place.
    Store("Glenmoor Bard");
    ScopedCommonDialogAnswers answers(
        {.folder = [&](const FolderRequest&) { return std::optional(PathText(Path("Data"))); }});
    // RunBackupAction creates the selection dialog itself, so the test has no object to attach a
    // script to and watches for the next modal one. The watch must exist before the call, which
    // blocks until that dialog is closed.
    const auto restoreWindowsRow = [&](bool original) {
        NextModal<TBackupFindFilesDlg> selection(
            [&](TBackupFindFilesDlg& dialog) { Choose(dialog, "C:\\Data", original); });
        TBackupBreedFiles(nullptr, At(kMoment)).RunBackupAction(1);
        EXPECT_TRUE(selection.ran);
    };
    restoreWindowsRow(true);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The folder C:\\Data\\ to restore C:\\Data\\Collies into does not exist.");
    EXPECT_TRUE(Holds("Glenmoor Bard"));

    // Drops the message about the missing folder, so the next count covers the second restore
    // alone.
    boxes.clear();
    // The chosen folder holds the live data set, so the restore asks before overwriting; Yes lets
    // it go through.
    answer = [](const MessageRequest&) { return QDialogButtonBox::Yes; };
    restoreWindowsRow(false);
    EXPECT_EQ(boxes.size(), 3u) << "the three files are there: each is asked for";
    EXPECT_FALSE(Holds("Glenmoor Bard"));
    EXPECT_TRUE(Holds("Glenmoor Piper"));
}

// Takes three archives from outside the backup folder through the dialog's own button and checks
// the message, the target and whether a folder is asked for.
TEST_F(BackupSelectionTest, OpenOtherTakesAnArchiveElsewhere)
{
    std::filesystem::create_directory(Path("Elsewhere"));
    std::filesystem::copy_file(BackupName(kFirst), Path("Elsewhere/Exact.zip"));
    // The backup an import makes carries no tag.
    ASSERT_TRUE(TBackupBreedFiles(nullptr, At(kMoment)).BackupDataSet(Path("Elsewhere/P32import.zip")));
    folder.Write("notes.txt", "notes");
    ASSERT_TRUE(ZipArchive(Path("Elsewhere/Upper.zip"))
                    .Write(std::vector{Path("notes.txt")}, {}, "TARVEX BACKUP " + name + " - now", {})
                    .Done());
    // The file dialog's answer reads this by reference, so each case sets it before it opens the
    // selection.
    std::string chosen;
    std::vector<FolderRequest> folders;
    ScopedCommonDialogAnswers answers({
        .fileName =
            [&](const FileRequest& request) {
                EXPECT_EQ(request.folder, PathText(BackupFolder));
                return std::optional(PathText(chosen));
            },
        .folder =
            [&](const FolderRequest& request) {
                folders.push_back(request);
                return std::optional(PathText(Path("Other")));
            },
    });
    const std::string savedUserData = std::exchange(UserDataFolder, Path("Kim - Shows"));
    // The first two cases are accepted for the current data set and target its path. The third has
    // the tag in capitals: unlike in the list, that counts as foreign here, so it brings another
    // message and a target in a chosen folder.
    const struct {
        const char* name;
        std::string file;
        int helpContext;
        std::string target;
    } cases[] = {
        {"tagged", Path("Elsewhere/Exact.zip"), 1116, name},
        {"an import's backup", Path("Elsewhere/P32import.zip"), 1116, name},
        {"tagged in other case", Path("Elsewhere/Upper.zip"), 1118, Path("Other/*")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chosen = c.file;
        boxes.clear();
        std::string archive;
        std::string target;
        // The script presses nothing else and a result still comes back, so this button completes
        // the selection without OK.
        Select([](TBackupFindFilesDlg& dialog) { Find<QPushButton>(dialog, QStringLiteral("OpenOther"))->click(); },
               archive, target);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].helpContext, c.helpContext);
        EXPECT_EQ(archive, c.file);
        EXPECT_EQ(target, c.target);
    }
    // `boxes` is cleared at the start of each round, so it now holds the message of the last case,
    // the foreign archive.
    EXPECT_EQ(boxes[0].text, "File: " + PathText(Path("Elsewhere/Upper.zip")) +
                                 " might not be\na valid backup set.  Continue anyway?");
    // A foreign archive unticks "Restore to Original Location".
    ASSERT_EQ(folders.size(), 1u);
    // The name is "*" because no data set name was taken from this archive, and the target in the
    // table ends in the same "*".
    EXPECT_EQ(folders[0].caption, "Select Directory to Restore * to");
    EXPECT_EQ(folders[0].folder, PathText(Path("Kim - Shows/")));
    UserDataFolder = savedUserData;
}

} // namespace
