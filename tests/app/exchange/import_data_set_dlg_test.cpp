/*
 * Tests reading another breed data set into the open one. The fixture prepares an open set and a
 * second one holding a single dog, then keeps a snapshot of the set's files. Run answers the file
 * question from a list of paths and lets a script handle the import dialog, while message boxes
 * are recorded and answered through `answer`. The tests compare the files with the snapshot to
 * prove that a refused or cancelled import leaves the data as it was.
 */
#include "app/exchange/import_data_set_dlg.h"

#include "app/common/common_dialogs.h"
#include "app/report_viewer/report_viewer_dlg.h"
#include "app/settings/program_settings.h"
#include "model/setup_file.h"
#include "tests/app/common/recorded_message_boxes.h"
#include "tests/app/support/dialog_script.h"
#include "tests/app/support/settings_fixture.h"
#include "tests/exchange/backup_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <filesystem>

namespace {

// The open data set "Collies" and, beside it, "Shelties" holding "Import Me".
class ImportDataSetDlgTest : public backup_test::BackupTest, protected RecordedMessageBoxes {
protected:
    void SetUp() override
    {
        BackupTest::SetUp();
        ReportsFolder = Path("Data/");
        CurrentBreedFile->SetBreedFullName("Rough Collie");
        // Saves the new name to disk, so that the snapshot at the end of the set-up already
        // contains it.
        Write_Setup(*CurrentBreedFile);
        std::unique_ptr<Breed_File> source = Breed_File::Init(Path("Data/Shelties"), false, true);
        ASSERT_TRUE(source);
        source->SetBreedFullName("Shetland Sheepdog");
        source->SetUserTitleAbbr(1, "CH");
        Write_Setup(*source);
        TDog dog(*source);
        // Name, alias, title date and title abbreviation are set so that the tests can see whether
        // each of them comes over.
        dog.SetName("Import Me");
        dog.SetTitleDate(1, 12001);
        dog.AddAlias("Imp");
        dog.StoreData();
        CloseBreedFile(source);
        // Taken last, after everything here that writes files; a later step would make the
        // comparisons fail.
        before = SetFiles();
    }
    void TearDown() override
    {
        // ReportsFolder is shared beyond this fixture, so the old value is put back before the
        // base class cleans up.
        ReportsFolder = savedReports_;
        BackupTest::TearDown();
    }

    // Runs the import, answering the file dialog with `chosen` in turn and
    // the dialog by `script`.
    void Run(std::vector<std::string> chosen, const std::function<void(TImportDataSetDlg&)>& script)
    {
        // Paths are handed out in order, one per question. Once they run out the question is
        // cancelled, which ends an import that keeps asking; the cancelled question is counted as
        // well, so three refused paths make four questions.
        size_t next = 0;
        ScopedCommonDialogAnswers files({.fileName = [&](const FileRequest& request) -> std::optional<QString> {
            asked = request;
            ++fileQuestions;
            if (next == chosen.size())
                return std::nullopt;
            return QString::fromStdString(chosen[next++]);
        }});
        NextModal<TImportDataSetDlg> dialog(script);
        NextModal<TReportViewerDlg> viewer([](TReportViewerDlg&) {});
        TImportDataSetDlg importer(options, nullptr);
        importer.RunDataSetImport();
        dialogShown = dialog.ran;
    }

    ProgramSettings options{SettingsFixture::Folders()};
    std::map<std::string, std::string> before;
    FileRequest asked;
    int fileQuestions = 0;
    bool dialogShown = false;

private:
    // Initialised when the fixture is constructed, which is before SetUp changes the folder.
    std::string savedReports_ = ReportsFolder;
};

TEST_F(ImportDataSetDlgTest, TheOtherDataSetIsReadAndKeptOnlyOnYes)
{
    // No has to come first: its run must leave the files equal to the snapshot, and after a Yes
    // the dog would already be in the data set.
    for (const auto reply : {QDialogButtonBox::No, QDialogButtonBox::Yes}) {
        SCOPED_TRACE(reply);
        boxes.clear();
        answer = [reply](const MessageRequest&) { return reply; };
        QString current;
        QString imported;
        Run({Path("Data/Shelties.cfg")}, [&](TImportDataSetDlg& dialog) {
            current = Find<QLabel>(dialog, "CurrentBreedName")->text();
            imported = Find<QLabel>(dialog, "ImportBreedName")->text();
            EXPECT_TRUE(Find<QCheckBox>(dialog, "IgnoreDifference")->isChecked());
            EXPECT_EQ(dialog.windowTitle(), "Read Breed Data Set into Rough Collie data set");
            Find<QPushButton>(dialog, "OKBtn")->click();
        });
        EXPECT_EQ(asked.caption, "Open Breed Data Set");
        EXPECT_EQ(asked.helpContext, 2001);
        EXPECT_EQ(current, "Current Breed Name: Rough Collie");
        EXPECT_EQ(imported, "Import Breed Name: Shetland Sheepdog");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Accept Additions from Breed Data Set and continue?");
        EXPECT_EQ(boxes[0].helpContext, 1159);
        EXPECT_EQ(Holds("Import Me"), reply == QDialogButtonBox::Yes);
        if (reply == QDialogButtonBox::No) {
            EXPECT_EQ(SetFiles(), before);
        } else {
            TDog dog(*CurrentBreedFile);
            // The dog is looked up by its alias and must answer with its real name, which proves
            // that the alias came over attached to the right dog.
            ASSERT_TRUE(dog.RecallData("Imp"));
            EXPECT_EQ(dog.GetName(), "Import Me");
            EXPECT_EQ(dog.GetTitleDate(1), 12001);
            EXPECT_EQ(CurrentBreedFile->GetTitleAbbr(1), "CH");
        }
    }
    EXPECT_TRUE(Names("Temp").empty());
    EXPECT_TRUE(Names("Backup").empty());
}

TEST_F(ImportDataSetDlgTest, TheOpenDataSetIsRefusedByWhateverNameItIsChosen)
{
    std::filesystem::create_symlink(Path("Data"), Path("Link"));
    answer = [](const MessageRequest&) { return QDialogButtonBox::Ok; };
    // The same data set by its plain path, through a linked folder and in capitals. Each is
    // refused with an error box, after which the file is asked for again.
    Run({Path("Data/Collies.cfg"), Path("Link/Collies.cfg"), Path("Data/COLLIES.CFG")},
        [](TImportDataSetDlg&) { ADD_FAILURE() << "the dialog was shown"; });
    EXPECT_EQ(fileQuestions, 4); // the fourth is cancelled
    ASSERT_EQ(boxes.size(), 3u);
    for (const MessageRequest& box : boxes) {
        EXPECT_EQ(box.text, "Can't use the open Breed Data Set,\nSelect a different one.");
        EXPECT_EQ(box.helpContext, 1161);
        EXPECT_EQ(box.kind, MessageKind::Error);
    }
    EXPECT_EQ(SetFiles(), before);
}

TEST_F(ImportDataSetDlgTest, CancelAtTheTitleLossRestoresWithoutAQuestion)
{
    // Fills titles 1 to 63 with X1 to X63, so that the other set's "CH" finds no free place.
    for (int title = 1; title <= 63; ++title)
        CurrentBreedFile->SetUserTitleAbbr(title, "X" + std::to_string(title));
    Write_Setup(*CurrentBreedFile);
    // The titles just written changed the files, so the snapshot from the set-up no longer serves.
    before = SetFiles();
    answer = [](const MessageRequest&) { return QDialogButtonBox::Cancel; };
    Run({Path("Data/Shelties.cfg")}, [](TImportDataSetDlg& dialog) { Find<QPushButton>(dialog, "OKBtn")->click(); });
    // The single box is the warning about titles: Cancel there already decides, so the question
    // about accepting the additions must not follow.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Some title information will be lost,\nnot enough room for titles.");
    EXPECT_EQ(boxes[0].helpContext, 1162);
    EXPECT_FALSE(Holds("Import Me"));
    EXPECT_EQ(SetFiles(), before);
}

} // namespace
