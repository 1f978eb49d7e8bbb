/*
 * Tests the dialog that makes a viewer copy of the current data set, with optional contact text,
 * and briefly the one that writes an OSPX file. The user data folder is pointed at an empty Viewer
 * folder, so whatever the copy writes can be listed there. Scripts act inside the real dialogs
 * while the call that opened them blocks, and what they read is checked after it returns.
 */
#include "app/exchange/data_encryption_dlg.h"

#include "app/exchange/export_ospx_file_dlg.h"
#include "app/settings/program_settings.h"
#include "model/common_routines.h"
#include "model/setup_file.h"
#include "tests/app/common/recorded_message_boxes.h"
#include "tests/app/support/dialog_script.h"
#include "tests/app/support/settings_fixture.h"
#include "tests/exchange/backup_fixture.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <filesystem>

namespace {

class DataEncryptionDlgTest : public backup_test::BackupTest, protected RecordedMessageBoxes {
protected:
    void SetUp() override
    {
        BackupTest::SetUp();
        std::filesystem::create_directory(Path("Viewer"));
        Store("Viewed");
        // The animal is stored and the setup written before a test starts, so the copy is made
        // from a set that has both.
        Write_Setup(*CurrentBreedFile);
    }
    void TearDown() override
    {
        UserDataFolder = savedUserData_;
        BackupTest::TearDown();
    }

    // Shows the dialog and runs `script` in it.
    void Run(const std::function<void(TDataEncryptionDlg&)>& script)
    {
        // The watch must be running before the copy starts, since that call returns only when the
        // dialog is closed. It also cancels a dialog the script leaves open.
        NextModal<TDataEncryptionDlg> dialog(script);
        TDataEncryptionDlg copier(options, nullptr);
        copier.RunViewerCopy();
        EXPECT_TRUE(dialog.ran);
    }

    ProgramSettings options{SettingsFixture::Folders()};

private:
    // Saves the old folder and sets the new one in a single step at construction, before SetUp
    // creates the folder itself.
    std::string savedUserData_ = std::exchange(UserDataFolder, Path("Viewer/"));
};

TEST_F(DataEncryptionDlgTest, TheContactTextGoesWithTheCopy)
{
    QString caption;
    QString panel;
    Run([&](TDataEncryptionDlg& dialog) {
        caption = dialog.windowTitle();
        panel = Find<QLabel>(dialog, "HelpPanel")->text();
        EXPECT_GE(dialog.minimumWidth(), 560);
        Find<QPlainTextEdit>(dialog, "ContactInformation")->setPlainText(QString::fromUtf8("Jane Brëeder\n555 1234"));
        Find<QPushButton>(dialog, "OKBtn")->click();
    });
    EXPECT_EQ(caption, "Make TARVEX Viewer Copy of " + QString::fromStdString(Path("Data/Collies")));
    for (const char* line : {"The file names are: \"ViewerData.ecf\", \"ViewerData.dat\" and \"ViewerData.ix\".",
                             "If contact information is supplied it will be in the file named \"ViewerData.txt\".",
                             "If a breed picture has been defined it will be copied to a file named \"ViewerData\" "
                             "with the original extension."})
        EXPECT_TRUE(panel.split('\n').contains(QString::fromUtf8(line))) << line;
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Names("Viewer"),
              (std::vector<std::string>{"ViewerData.DAT", "ViewerData.IX", "ViewerData.ecf", "ViewerData.txt"}));
    // The text is stored in Windows-1252, where ë is the single byte EB, and each line ends in CR
    // LF, even the last, which was typed without one. The literal is split because "e" and "d" are
    // hex digits and would be read as part of the escape.
    EXPECT_EQ(FileBytes(Path("Viewer/ViewerData.txt")), "Jane Br\xEB"
                                                        "eder\r\n555 1234\r\n");
}

TEST_F(DataEncryptionDlgTest, TheContactTextStaysWithinItsLimitsAndWindows1252)
{
    QString kept;
    Run([&](TDataEncryptionDlg& dialog) {
        auto* editor = Find<QPlainTextEdit>(dialog, "ContactInformation");
        editor->setFocus();
        // The keys are really typed, so the editor's limits apply: of 130 characters 127 stay, and
        // of 17 line breaks 15, which makes 16 lines.
        QTest::keyClicks(editor, QString(130, 'x'));
        for (int line = 0; line < 17; ++line)
            QTest::keyClick(editor, Qt::Key_Return);
        kept = editor->toPlainText();
        // Omega has no place in Windows-1252. OK must then show one message, keep the dialog open
        // and write no file at all, not even the data files.
        editor->setPlainText(QString::fromUtf8("Jane \u03A9"));
        Find<QPushButton>(dialog, "OKBtn")->click();
        EXPECT_TRUE(dialog.isVisible());
    });
    EXPECT_EQ(kept, QString(127, 'x') + QString(15, '\n'));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith("The contact information cannot be written")) << boxes[0].text.toStdString();
    EXPECT_TRUE(Names("Viewer").empty());
}

TEST_F(DataEncryptionDlgTest, TheOSPXDialogOpensAndWritesNothing)
{
    const auto dataFiles = Names("Data");
    QString caption;
    // The script only reads the caption; the watch then cancels the dialog, and both folders must
    // be as before.
    NextModal<TExportOSPXFileDlg> dialog([&](TExportOSPXFileDlg& shown) { caption = shown.windowTitle(); });
    TExportOSPXFileDlg(nullptr).WriteOSPXFile();
    EXPECT_TRUE(dialog.ran);
    EXPECT_EQ(caption, "Write OSPX File");
    EXPECT_EQ(Names("Data"), dataFiles);
    EXPECT_TRUE(Names("Viewer").empty());
}

} // namespace
