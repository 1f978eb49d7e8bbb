/*
 * Drives the rename and delete dialogs over the files of a closed data set and compares the folder
 * before and after. Rename and Delete each arrange their typing and clicking through WhenShown
 * first and then start the dialog, whose call returns after it has closed; the flag behind ran
 * proves that the script took place. To provoke failures, tests either hold the set as another
 * workstation or swap the file actions for ones that refuse. Where nothing may change, the files
 * must match the snapshot in before.
 */
#include "app/data_set_files/file_delete_dlg.h"
#include "app/data_set_files/file_rename_dlg.h"
#include "engine/file_io.h"
#include "reports/qt_text.h"
#include "tests/app/common/recorded_message_boxes.h"
#include "tests/app/support/dialog_script.h"
#include "tests/model/data_set_files_fixture.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

// The data set "Beagle" closed, with message boxes answered and recorded.
class ClosedDataSetTest : public ClosedDataSetFiles, protected RecordedMessageBoxes {
protected:
    QString OldName() const { return PathText(PathOf("Beagle")); }

    // The files of `before` under another base name.
    std::map<std::string, std::string> Renamed(const std::string& base) const
    {
        std::map<std::string, std::string> files;
        for (const auto& [fileName, bytes] : before) {
            // A rename drops the .DIA file, so the expected result has none. For the rest, the
            // part from the first full stop is kept: Beagle.IX becomes Hound.IX for the base
            // Hound.
            if (!fileName.ends_with(".DIA"))
                files[base + fileName.substr(fileName.find('.'))] = bytes;
        }
        return files;
    }

    // The user types `name` and presses OK.
    QString Rename(const QString& newName)
    {
        TFileRenameDlg dialog(nullptr);
        dialog.SetOldName(OldName());
        const auto ran = WhenShown(dialog, [&] {
            Retype(Find(dialog, "NewFName"), newName);
            QTest::mouseClick(Find<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
        });
        dialog.RenameDataSet();
        EXPECT_TRUE(*ran);
        // Still the old name if the rename failed, which is how the tests tell the two outcomes
        // apart.
        return dialog.NewName();
    }

    // The user types `typed` and presses OK (or Cancel).
    bool Delete(const QString& typed, bool ok = true)
    {
        TFileDeleteDlg dialog(nullptr);
        const auto ran = WhenShown(dialog, [&] {
            Retype(Find(dialog, "ConfirmField"), typed);
            QTest::mouseClick(Find<QPushButton>(dialog, ok ? "OKBtn" : "CancelBtn"), Qt::LeftButton);
        });
        const bool deleted = dialog.ConfirmAndDeleteDataSet(OldName());
        EXPECT_TRUE(*ran);
        return deleted;
    }
};

// Works with twice the position to stay in whole numbers, and lets a difference of 1 through for
// an odd remainder: a widget 101 wide in 200 gives -1 at x 49 and 1 at x 50.
void ExpectCentred(const QWidget& widget, int width)
{
    EXPECT_LE(std::abs(widget.x() * 2 + widget.width() - width), 1) << widget.objectName().toStdString();
}

// The form is at least the name's width + 50, the frame 26 narrower and
// centred, and everything in the frame centred in it.
void ExpectFileFormLayout(const QDialog& dialog, const QString& nameLabel)
{
    const auto* frame = Find<QFrame>(dialog, "Bevel1");
    const auto* name = Find<QLabel>(dialog, nameLabel);
    EXPECT_GE(dialog.width(), name->width() + 50);
    EXPECT_EQ(frame->width(), dialog.width() - 26);
    ExpectCentred(*frame, dialog.width());
    // x() counts from the direct parent, so widgets nested deeper could not be measured against
    // the frame's width.
    for (const QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        ExpectCentred(*child, frame->width());
    }
}

TEST_F(ClosedDataSetTest, RenameRefusesNamesThatReachOtherFilesThenMovesAllFiles)
{
    // One file, even an empty one, is enough to make the name Taken count as in use.
    folder.Write("Taken.IX", "");
    TFileRenameDlg dialog(nullptr);
    dialog.SetOldName(OldName());
    const auto ran = WhenShown(dialog, [&] {
        EXPECT_EQ(dialog.windowTitle(), "Dialog");
        EXPECT_EQ(Find<QLabel>(dialog, "NameLabel")->text(), "Beagle");
        ExpectFileFormLayout(dialog, "NameLabel");
        auto* field = Find(dialog, "NewFName");
        auto* ok = Find<QPushButton>(dialog, "OKBtn");
        EXPECT_EQ(field->maxLength(), 85);
        EXPECT_FALSE(ok->isEnabled());
        // A refusal must leave the dialog open with the focus back in the field, so that the next
        // name can be typed at once. The order of the names is the order of the boxes checked
        // below.
        for (const char* refused : {"Taken", "a.b", "a;b", "x/y"}) {
            Retype(field, refused);
            EXPECT_TRUE(ok->isEnabled()) << refused;
            QTest::mouseClick(ok, Qt::LeftButton);
            EXPECT_TRUE(dialog.isVisible()) << refused;
            EXPECT_EQ(QApplication::focusWidget(), field) << refused;
        }
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        EXPECT_FALSE(ok->isEnabled());
        Retype(field, "Hound");
        QTest::mouseClick(ok, Qt::LeftButton);
    });

    dialog.RenameDataSet();

    EXPECT_TRUE(*ran);
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].text, "File already exists, please enter a different name.");
    EXPECT_TRUE(boxes[1].text.contains("full stop or a semicolon")) << boxes[1].text.toStdString();
    EXPECT_TRUE(boxes[2].text.contains("full stop or a semicolon")) << boxes[2].text.toStdString();
    EXPECT_TRUE(boxes[3].text.contains("folder separator")) << boxes[3].text.toStdString();
    EXPECT_EQ(dialog.NewName(), PathText(PathOf("Hound")));
    // The engine's files keep their upper-case extensions; the old dialog file is gone.
    EXPECT_EQ(FilesOf("Hound"), Renamed("Hound"));
    EXPECT_TRUE(FilesOf("Beagle").empty());
}

TEST_F(ClosedDataSetTest, ALongNameWidensTheForms)
{
    // Longer than the 85 characters that the field takes, but here it is the old name and is just
    // displayed. The delete form shows it with its folder, while the rename form shows the base
    // name.
    const QString longName = PathText(PathOf(std::string(120, 'W')));
    TFileRenameDlg rename(nullptr);
    rename.SetOldName(longName);
    const auto renameShown = WhenShown(rename, [&] {
        EXPECT_GT(rename.width(), 320);
        ExpectFileFormLayout(rename, "NameLabel");
    });
    rename.RenameDataSet();
    TFileDeleteDlg confirm(nullptr);
    const auto confirmShown = WhenShown(confirm, [&] {
        EXPECT_EQ(confirm.windowTitle(), "Confirm File Delete");
        EXPECT_EQ(Find<QLabel>(confirm, "ConfirmLbl")->text(), longName);
        EXPECT_EQ(Find<QLabel>(confirm, "Label2")->text(), "enter \"YES\" and click \"OK\".");
        EXPECT_EQ(Find(confirm, "ConfirmField")->maxLength(), 3);
        EXPECT_GT(confirm.width(), 320);
        ExpectFileFormLayout(confirm, "ConfirmLbl");
    });
    EXPECT_FALSE(confirm.ConfirmAndDeleteDataSet(longName));
    EXPECT_TRUE(*renameShown);
    EXPECT_TRUE(*confirmShown);
}

TEST_F(ClosedDataSetTest, AMoveThatFailsPutsBackWhatWasMoved)
{
    int moves = 0;
    // Call 2 returns false before IsamRenameFile is reached, so the data file stays put. Calls 1
    // and 3 really rename, which lets the settings file go to the new name and back.
    ScopedDataSetFileActions failing(
        {.move = [&](const std::string& from,
                     const std::string& to) { return ++moves != 2 && IsamRenameFile(from, to); },
         .remove = IsamDeleteFile});

    EXPECT_EQ(Rename("Hound"), OldName());

    EXPECT_EQ(moves, 3); // the settings file, the data file that failed, the settings file back
    EXPECT_EQ(FilesOf("Beagle"), before);
    EXPECT_TRUE(FilesOf("Hound").empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains(PathText(DataSetFiles(PathOf("Beagle"))[kDataFile])));
    EXPECT_TRUE(boxes[0].text.contains("keeps its old name"));
}

TEST_F(ClosedDataSetTest, ADataSetHeldByAnotherWorkstationIsNeitherMovedNorDeleted)
{
    // Holds the set until the end of the test, so the rename and the deletion both meet it and
    // give one box each.
    OtherWorkstation other(PathOf("Beagle"));
    ASSERT_TRUE(other.Holds());

    EXPECT_EQ(Rename("Hound"), OldName());
    EXPECT_FALSE(Delete("YES"));

    EXPECT_EQ(FilesOf("Beagle"), before);
    EXPECT_TRUE(FilesOf("Hound").empty());
    ASSERT_EQ(boxes.size(), 2u);
    for (const MessageRequest& box : boxes) {
        EXPECT_TRUE(box.text.contains("open on another workstation")) << box.text.toStdString();
    }
}

TEST_F(ClosedDataSetTest, DeleteNeedsYesInAnyLetterCase)
{
    // All cases work on the same files, so the one that deletes has to come last. The first two
    // fail for different reasons: a short word with OK, the full word with Cancel.
    const struct {
        const char* typed;
        bool ok;
        bool deleted;
    } cases[] = {{"YE", true, false}, {"YES", false, false}, {"yes", true, true}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.typed);
        EXPECT_EQ(Delete(test.typed, test.ok), test.deleted);
        EXPECT_EQ(FilesOf("Beagle").empty(), test.deleted);
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ClosedDataSetTest, FilesThatCannotBeDeletedAreNamed)
{
    const std::string index = DataSetFiles(PathOf("Beagle"))[kIndexFile];
    // Refuses the index file alone and deletes the others for real. The move action stays empty,
    // as a deletion is expected to manage without it.
    ScopedDataSetFileActions stuck(
        {.move = {}, .remove = [&](const std::string& path) { return path != index && IsamDeleteFile(path); }});

    // True although a file is left: the result says that the deletion was confirmed and carried
    // out, and the box names what remained.
    EXPECT_TRUE(Delete("Yes"));

    EXPECT_EQ(FilesOf("Beagle"), (std::map<std::string, std::string>{{"Beagle.IX", before.at("Beagle.IX")}}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "These files of the data set could not be deleted:\n" + PathText(index));
}

} // namespace
