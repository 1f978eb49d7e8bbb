/*
 * Triggers the window's copy, open, rename, delete, backup and restore actions and then compares
 * the files on disk, the caption and CurrentBreedFile with what the action should leave behind.
 * Dialog answers are installed before the trigger, because the dialogs run inside trigger() and it
 * returns once they have closed. File dialogs are answered from a queue of names and logged in
 * `requests`, typed dialogs by Typing, while message boxes collect in the fixture's `boxes`. The
 * answering objects must therefore stay alive until the action has returned.
 */
#include "app/common/common_dialogs.h"
#include "app/data_set_files/file_delete_dlg.h"
#include "app/data_set_files/file_rename_dlg.h"
#include "app/exchange/backup_find_files_dlg.h"
#include "engine/file_io.h"
#include "model/data_set_files.h"
#include "tests/app/main_window/main_window_fixture.h"
#include "tests/app/support/dialog_script.h"
#include "tests/engine/other_workstation.h"
#include "tests/model/file_bytes.h"

#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <map>

namespace {

// The save and open dialogs answer with the names in turn, then cancel.
CommonDialogAnswers FileAnswers(QStringList names, std::vector<FileRequest>* requests)
{
    // `names` is captured by value and the lambda is mutable, so each set of answers has its own
    // queue that shrinks by one per dialog. `requests` is kept as a pointer and must outlive the
    // answers. The request is logged before the queue is checked, so a dialog that ends in a
    // cancel is counted as well.
    return {.fileName = [names, requests](const FileRequest& request) mutable -> std::optional<QString> {
        requests->push_back(request);
        if (names.isEmpty())
            return std::nullopt;
        return names.takeFirst();
    }};
}

// The user types `text` into `field` of the next dialog of type Dialog and
// presses `button`.
template <typename Dialog>
std::unique_ptr<NextModal<Dialog>> Typing(const QString& field, const QString& text, const QString& button)
{
    // The strings are captured by value: callers pass temporaries that are gone when their
    // statement ends, while this script runs later, inside the trigger. The caller keeps the
    // returned pointer so that it can read `ran` afterwards and tell a dialog that was answered
    // from one that did not appear.
    return std::make_unique<NextModal<Dialog>>([=](Dialog& dialog) {
        Retype(Find(dialog, field), text);
        QTest::mouseClick(Find<QPushButton>(dialog, button), Qt::LeftButton);
    });
}

class FileActionsTest : public MainWindowTest {
protected:
    // The settings, data and index files of the data set with their bytes.
    std::map<std::string, std::string> FilesOf(const QString& name) const
    {
        // Files that do not exist get no entry, so an empty map means that none of the three is
        // there, and the size tells how many are. Comparing two maps compares both paths and
        // bytes.
        std::map<std::string, std::string> files;
        const std::vector<std::string> paths = DataSetFiles(DataSetPath(name));
        for (const DataSetFileKind kind : {kSettingsFile, kDataFile, kIndexFile}) {
            if (std::filesystem::is_regular_file(paths[kind]))
                files[paths[kind]] = FileBytes(paths[kind]);
        }
        return files;
    }

    // The check is an EXPECT because the ASSERT macros return without a value and cannot be used
    // in a function that returns a reference. Tests that need the data set assert on
    // CurrentBreedFile themselves.
    TMain_Window& StartWithKennel()
    {
        MakeDataSet(QStringLiteral("Kennel"), "Briard", 3);
        TMain_Window& main = StartAndActivate();
        EXPECT_TRUE(main.OpenBreedDataSet(SettingsFile(QStringLiteral("Kennel"))));
        return main;
    }

    // The path in the caption has no extension, unlike the name SettingsFile gives. The breed is
    // fixed, so this fits data sets made as "Briard".
    QString KennelCaption(const QString& name) const { return "Pedigree for Briard (" + Folder() + '/' + name + ')'; }

    void Trigger(const char* action) { window->Action(QString::fromLatin1(action))->trigger(); }

    // Collects the requests of a whole test and is not cleared between dialogs, so index 0 stays
    // the first dialog of the test.
    std::vector<FileRequest> requests;
};

// One copy goes through its whole life: Kennel is copied to Copy, Copy is opened and renamed to
// Renamed, and Renamed is deleted. Kennel's bytes, taken before the program starts, must be the
// same at the end.
TEST_F(FileActionsTest, CopyOpenRenameAndDeleteLeaveTheOriginalUntouched)
{
    MakeDataSet(QStringLiteral("Kennel"), "Briard", 3);
    const std::map<std::string, std::string> original = FilesOf(QStringLiteral("Kennel"));
    TMain_Window& main = StartAndActivate();
    ASSERT_TRUE(main.OpenBreedDataSet(SettingsFile(QStringLiteral("Kennel"))));

    {
        ScopedCommonDialogAnswers target(FileAnswers({SettingsFile(QStringLiteral("Copy"))}, &requests));
        Trigger("ActionCopy");
    }
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].caption, "Copy Breed Dataset");
    EXPECT_EQ(requests[0].folder, Folder());
    // Copying does not switch data sets: Kennel stays the open one until the Open action below
    // picks the copy.
    EXPECT_EQ(Caption(), KennelCaption(QStringLiteral("Kennel")));
    {
        ScopedCommonDialogAnswers open(FileAnswers({SettingsFile(QStringLiteral("Copy"))}, &requests));
        Trigger("ActionOpen");
    }
    EXPECT_EQ(Caption(), KennelCaption(QStringLiteral("Copy")));
    ASSERT_TRUE(CurrentBreedFile);
    // The three animals show that the contents came along with the copy, not just the settings
    // that feed the caption.
    EXPECT_EQ(CurrentBreedFile->GetNumberOfNames(), 3);

    const auto rename = Typing<TFileRenameDlg>(QStringLiteral("NewFName"), QStringLiteral("Renamed"), "OKBtn");
    Trigger("ActionRenameFile");
    EXPECT_TRUE(rename->ran);
    EXPECT_EQ(Caption(), KennelCaption(QStringLiteral("Renamed")));
    // The recent list has to follow the rename, or its first entry would name a settings file that
    // is gone.
    EXPECT_EQ(main.LastUsed().First(), SettingsFile(QStringLiteral("Renamed")));
    ASSERT_TRUE(CurrentBreedFile);
    EXPECT_EQ(CurrentBreedFile->GetNumberOfNames(), 3);
    EXPECT_TRUE(FilesOf(QStringLiteral("Copy")).empty());

    // "yes" here, "Yes" and "YES" in the tests below: the confirmation is taken in each of these
    // spellings.
    const auto confirm = Typing<TFileDeleteDlg>(QStringLiteral("ConfirmField"), QStringLiteral("yes"), "OKBtn");
    Trigger("ActionDeleteFile");
    EXPECT_TRUE(confirm->ran);
    EXPECT_EQ(Caption(), "Stirpex");
    EXPECT_FALSE(CurrentBreedFile);
    EXPECT_TRUE(FilesOf(QStringLiteral("Renamed")).empty());
    // Delete stays on offer without an open data set because it can ask for one, as a later test
    // shows. Rename and copy work on the open data set and disappear with it.
    EXPECT_TRUE(main.Action(QStringLiteral("ActionDeleteFile"))->isVisible());
    EXPECT_FALSE(main.Action(QStringLiteral("ActionRenameFile"))->isVisible());
    EXPECT_FALSE(main.Action(QStringLiteral("ActionCopy"))->isVisible());

    EXPECT_EQ(FilesOf(QStringLiteral("Kennel")), original);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FileActionsTest, ARenameThatFailsOpensTheDataSetUnderItsOldName)
{
    TMain_Window& main = StartWithKennel();
    const std::map<std::string, std::string> before = FilesOf(QStringLiteral("Kennel"));
    int moves = 0;
    // Call 1 moves a file, call 2 reports failure and, through the short circuit, moves nothing,
    // and call 3 onwards moves again. The failure thus comes when one file already has its new
    // name, and the working calls after it let that file be moved back.
    ScopedDataSetFileActions failing(
        {.move = [&](const std::string& from,
                     const std::string& to) { return ++moves != 2 && IsamRenameFile(from, to); },
         .remove = IsamDeleteFile});

    const auto rename = Typing<TFileRenameDlg>(QStringLiteral("NewFName"), QStringLiteral("Renamed"), "OKBtn");
    Trigger("ActionRenameFile");

    EXPECT_TRUE(rename->ran);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("keeps its old name"));
    EXPECT_EQ(Caption(), KennelCaption(QStringLiteral("Kennel")));
    EXPECT_TRUE(CurrentBreedFile);
    EXPECT_EQ(main.LastUsed().First(), SettingsFile(QStringLiteral("Kennel")));
    EXPECT_TRUE(FilesOf(QStringLiteral("Renamed")).empty());
    // The count shows that no file was lost on the way there and back; the bytes are not compared.
    EXPECT_EQ(FilesOf(QStringLiteral("Kennel")).size(), before.size());
}

// The cases share one open data set, so each relies on the one before having left Kennel open with
// its three animals.
TEST_F(FileActionsTest, ADeletionThatDoesNotHappenOpensTheDataSetAgain)
{
    const struct {
        const char* name;
        const char* typed;
        const char* button;
        bool otherWorkstation;
    } cases[] = {
        {"only YE", "YE", "OKBtn", false},
        {"Cancel", "YES", "CancelBtn", false},
        {"held elsewhere", "YES", "OKBtn", true},
    };
    StartWithKennel();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        boxes.clear();
        // Filled in the third case alone, and alive until the end of the pass, so the other
        // workstation is present while the delete action runs.
        std::optional<OtherWorkstation> other;
        if (test.otherWorkstation) {
            other.emplace(DataSetPath(QStringLiteral("Kennel")));
            ASSERT_TRUE(other->Holds());
        }
        const auto confirm = Typing<TFileDeleteDlg>(QStringLiteral("ConfirmField"), QString::fromLatin1(test.typed),
                                                    QString::fromLatin1(test.button));
        Trigger("ActionDeleteFile");

        EXPECT_TRUE(confirm->ran);
        // A wrong word and Cancel are dropped silently; a data set in use elsewhere is reported in
        // a box.
        EXPECT_EQ(boxes.size(), test.otherWorkstation ? 1u : 0u);
        EXPECT_EQ(Caption(), KennelCaption(QStringLiteral("Kennel")));
        ASSERT_TRUE(CurrentBreedFile);
        EXPECT_EQ(CurrentBreedFile->GetNumberOfNames(), 3);
    }
}

TEST_F(FileActionsTest, WithoutAnOpenDataSetDeleteAsksWhichOne)
{
    MakeDataSet(QStringLiteral("Kennel"), "Briard", 1);
    StartAndActivate();
    ASSERT_FALSE(CurrentBreedFile);
    {
        // Refused: still no data set open.
        ScopedCommonDialogAnswers chosen(FileAnswers({SettingsFile(QStringLiteral("Kennel"))}, &requests));
        const auto confirm = Typing<TFileDeleteDlg>(QStringLiteral("ConfirmField"), QStringLiteral("NO"), "OKBtn");
        Trigger("ActionDeleteFile");
        EXPECT_TRUE(confirm->ran);
    }
    EXPECT_FALSE(CurrentBreedFile);
    // Three files are the settings, data and index files, the full set FilesOf looks for.
    EXPECT_EQ(FilesOf(QStringLiteral("Kennel")).size(), 3u);
    ASSERT_EQ(requests.size(), 1u);
    // Mode Open, where the Open action uses OpenOrNew: deleting has no use for a name that does
    // not exist yet.
    EXPECT_EQ(requests[0].mode, FileRequest::Mode::Open);
    EXPECT_EQ(requests[0].helpContext, 2005);

    ScopedCommonDialogAnswers chosen(FileAnswers({SettingsFile(QStringLiteral("Kennel"))}, &requests));
    const auto confirm = Typing<TFileDeleteDlg>(QStringLiteral("ConfirmField"), QStringLiteral("Yes"), "OKBtn");
    Trigger("ActionDeleteFile");

    EXPECT_TRUE(confirm->ran);
    EXPECT_TRUE(FilesOf(QStringLiteral("Kennel")).empty());
    EXPECT_EQ(Caption(), "Stirpex");
    EXPECT_FALSE(CurrentBreedFile);
}

// The update notice of a deleted data set would greet a new one of its
// name; with bit 0x40 the ".upd" file is the sequential export's own.
TEST_F(FileActionsTest, DeleteTakesTheUpdateNoticeAlongUnlessItIsTheExports)
{
    TMain_Window& main = StartWithKennel();
    const std::string updateFile = DataSetPath(QStringLiteral("Kennel")) + ".upd";
    // The pass with bit 0x40 comes first and leaves its ".upd" file behind. Its deletion closes
    // Kennel, which is why the second pass has to make and open the data set again.
    for (const bool exports : {true, false}) {
        SCOPED_TRACE(exports ? "bit 0x40" : "no bit 0x40");
        if (!CurrentBreedFile) {
            MakeDataSet(QStringLiteral("Kennel"), "Briard", 1);
            ASSERT_TRUE(main.OpenBreedDataSet(SettingsFile(QStringLiteral("Kennel"))));
        }
        SetCustomizationCode(exports ? QStringLiteral("000000000040") : QStringLiteral("000000000000"));
        // Written after the data set is open, since opening one may announce the notice and delete
        // the file. The temporary stream closes at the end of the statement, so the text is on
        // disk before the deletion.
        std::ofstream(updateFile) << "06/01/2027\r\n";
        const auto confirm = Typing<TFileDeleteDlg>(QStringLiteral("ConfirmField"), QStringLiteral("YES"), "OKBtn");
        Trigger("ActionDeleteFile");
        EXPECT_TRUE(confirm->ran);
        EXPECT_TRUE(FilesOf(QStringLiteral("Kennel")).empty());
        EXPECT_EQ(std::filesystem::exists(updateFile), exports);
    }
}

} // namespace

namespace {

// The data set is changed in two ways after the backup, by a new breed name and a new animal, and
// the restore must undo both.
TEST_F(FileActionsTest, BackupAndRestoreReplaceTheOpenDataSetAndItsCaption)
{
    TMain_Window& main = StartWithKennel();
    {
        ScopedCommonDialogAnswers target(FileAnswers({PathText(BackupFolder) + "/Kennel.zip"}, &requests));
        Trigger("ActionBackup");
    }
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].caption, "Backup " + Folder() + "/Kennel as:");
    ASSERT_TRUE(CurrentBreedFile);
    EXPECT_TRUE(std::filesystem::exists(BackupFolder + "/Kennel.zip"));

    // The breed renamed after the backup comes back with the restore.
    CurrentBreedFile->SetBreedFullName("Bouvier");
    // Puts "Bouvier" into the settings file as well, so "Briard" can come back only if the restore
    // replaces that file and the window reads it again.
    Write_Setup(*CurrentBreedFile);
    StoreAnimal(*CurrentBreedFile, "Zephyr");
    NextModal<TBackupFindFilesDlg> selection([](TBackupFindFilesDlg& dialog) {
        Find<QListWidget>(dialog, QStringLiteral("BackupList"))->setCurrentRow(0);
        QTest::mouseClick(Find<QPushButton>(dialog, QStringLiteral("OKBtn")), Qt::LeftButton);
    });
    Trigger("ActionRestore");
    EXPECT_TRUE(selection.ran);
    ASSERT_TRUE(CurrentBreedFile);
    // The identifier 0 means that no such animal exists: Zephyr was stored after the archive was
    // made.
    EXPECT_EQ(CurrentBreedFile->Get_Animal_PermID("Zephyr"), 0);
    EXPECT_EQ(CurrentBreedFile->GetBreedFullName(), "Briard");
    EXPECT_EQ(Caption(), KennelCaption(QStringLiteral("Kennel")));
    EXPECT_TRUE(main.Action(QStringLiteral("ActionBackup"))->isEnabled());
}

} // namespace
