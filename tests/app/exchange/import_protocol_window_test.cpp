/*
 * Drives RunImportProtocol with readers written as short functions, so that backup, report,
 * question and restore can be checked without a real import file. The fixture puts "Old Dam" into
 * a data set and keeps the bytes of its files; each test hands a reader to Run, and the recorded
 * message boxes show what the user was told or asked. A test that needs an answer must set it
 * before Run, because the boxes are answered while the protocol is still running.
 */
#include "app/exchange/import_protocol_window.h"

#include "app/common/exception_guard.h"
#include "app/report_viewer/report_viewer_dlg.h"
#include "app/settings/program_settings.h"
#include "reports/qt_text.h"
#include "tests/app/common/recorded_message_boxes.h"
#include "tests/app/support/dialog_script.h"
#include "tests/app/support/settings_fixture.h"
#include "tests/exchange/backup_fixture.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

class ImportProtocolWindowTest : public backup_test::BackupTest, protected RecordedMessageBoxes {
protected:
    void SetUp() override
    {
        BackupTest::SetUp();
        Store("Old Dam");
        // The old object is released first: a plain assignment would call Open while the previous
        // object was still alive.
        CurrentBreedFile.reset();
        CurrentBreedFile = Open();
        before = SetFiles();
    }

    void Run(const ImportReader& reader, bool simulate = false)
    {
        // The caption text and the path are joined for the report viewer, which is why the first
        // one ends in a space.
        RunImportProtocol(nullptr, options,
                          {reader, "Errors while reading delimited data from ",
                           "Accept Delimited File Additions and continue?", 1158, "/home/u/litters.csv", simulate});
    }

    // Adds "New Pup", reports it and completes.
    static bool AddPup(Breed_File&, const std::string& reportName)
    {
        Store("New Pup");
        // The temporary stream closes at the end of the statement, so the report is complete on
        // disk before the reader returns.
        std::ofstream(reportName) << "Error: New Pup - not imported\n";
        return true;
    }

    ProgramSettings options{SettingsFixture::Folders()};
    std::map<std::string, std::string> before;
};

TEST_F(ImportProtocolWindowTest, TheReportShowsUnderItsCaptionAndTheQuestionDecides)
{
    // No has to come first: after Yes the data set keeps "New Pup", and Holds could no longer show
    // that No took it out again.
    for (const auto reply : {QDialogButtonBox::No, QDialogButtonBox::Yes}) {
        SCOPED_TRACE(reply);
        boxes.clear();
        answer = [reply](const MessageRequest&) { return reply; };
        QString caption;
        QStringList lines;
        // Set up before Run, since the viewer opens and closes inside that call.
        NextModal<TReportViewerDlg> viewer([&](TReportViewerDlg& dialog) {
            caption = dialog.windowTitle();
            lines = dialog.Lines();
        });
        Run(AddPup);
        EXPECT_TRUE(viewer.ran);
        EXPECT_EQ(caption, "Errors while reading delimited data from /home/u/litters.csv");
        EXPECT_EQ(lines, QStringList{"Error: New Pup - not imported"});
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].kind, MessageKind::Confirmation);
        EXPECT_EQ(boxes[0].text, "Accept Delimited File Additions and continue?");
        EXPECT_EQ(boxes[0].buttons, QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Help);
        EXPECT_EQ(boxes[0].helpContext, 1158);
        EXPECT_EQ(Holds("New Pup"), reply == QDialogButtonBox::Yes);
        EXPECT_TRUE(Names("Backup").empty());
    }
}

TEST_F(ImportProtocolWindowTest, AFailedBackupIsAskedAboutOrEndsASimulation)
{
    // The test does not create this folder, so the backup has nowhere to go.
    BackupFolder = Path("Missing");
    answer = [](const MessageRequest&) { return QDialogButtonBox::No; };
    Run(AddPup);
    // With `simulate` set there is no question to answer: the same failure gives box 1147 in place
    // of 1148.
    Run(AddPup, true);
    // The backup window says why each backup failed; the protocol's own boxes follow it.
    std::vector<std::pair<int, QString>> asked;
    for (const MessageRequest& box : boxes)
        if (box.helpContext == 1147 || box.helpContext == 1148)
            asked.emplace_back(box.helpContext, box.text);
    EXPECT_EQ(asked, (std::vector<std::pair<int, QString>>{{1148, "Unable to make data set backup.\nProceed anyway?"},
                                                           {1147, "Unable to make data set backup, can't proceed."}}));
    EXPECT_EQ(SetFiles(), before);
}

TEST_F(ImportProtocolWindowTest, AFailingReaderReachesTheExceptionHandlerWithTheDataSetBack)
{
    QStringList failures;
    SetApplicationExceptionHandler([&](QWidget*, const QString& message) { failures << message; });
    // The return type is spelled out because a body without a return statement would make the
    // lambda return void. The animal is stored before the throw so that there is a change to undo.
    Run([](Breed_File&, const std::string&) -> bool {
        Store("New Pup");
        throw std::runtime_error("The file ended in a record.");
    });
    // The handler refers to the local `failures`, so it is taken away before that list goes out of
    // scope.
    SetApplicationExceptionHandler({});
    EXPECT_EQ(failures, QStringList{"The file ended in a record."});
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(SetFiles(), before);
}

TEST_F(ImportProtocolWindowTest, AFailedRestoreNamesTheArchiveThatHoldsTheDataSet)
{
    // The backup already exists while the reader runs. Cutting it to 40 bytes and then returning
    // false makes the protocol restore from an archive that can no longer be read.
    Run([](Breed_File&, const std::string&) {
        Store("New Pup");
        for (const auto& entry : std::filesystem::directory_iterator(BackupFolder))
            std::filesystem::resize_file(entry.path(), 40);
        return false;
    });
    const std::vector<std::string> kept = Names("Backup");
    ASSERT_EQ(kept.size(), 1u);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().kind, MessageKind::Error);
    EXPECT_EQ(boxes.back().helpContext, 1150);
    // The expected text is built from the archive name found in the folder, so the test does not
    // depend on how backups are named.
    EXPECT_EQ(boxes.back().text, QString("Unable to restore data set.\nOriginal data set now saved in archive:\n") +
                                     PathText(JoinFolderAndName(BackupFolder, kept[0])) + ".\nRestore it into " +
                                     PathText(FolderPart(CurrentBreedFile->GetBreedFileName())) +
                                     " with File | Restore, \"Open Other Backup Not Shown\".");
}

} // namespace
