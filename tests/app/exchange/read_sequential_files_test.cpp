/*
 * Imports sequential file sets through ReadSequentialFiles, from the file question over unpacking,
 * password and set-up window to the report and the final question. SetUp exports a data set with
 * "New Pup" as a loose set and as an archive, then puts back the state without that animal, so its
 * presence shows whether an import was kept. Read answers the file question and plays the `setUp`
 * function in the set-up window; tests replace `setUp` and `answer` before calling it. Unchanged
 * file bytes and the contents of the Temp folder show that a declined, cancelled or failed import
 * left nothing behind.
 */
#include "app/exchange/read_sequential_files.h"

#include "app/common/common_dialogs.h"
#include "app/exchange/import_sequential_files_dlg.h"
#include "app/exchange/sequential_file_password_dlg.h"
#include "app/exchange/sequential_file_unzip_dlg.h"
#include "app/report_viewer/report_viewer_dlg.h"
#include "app/settings/program_settings.h"
#include "exchange/sequential/sequential_export.h"
#include "exchange/sequential/sequential_import.h"
#include "model/title_place.h"
#include "reports/qt_text.h"
#include "tests/app/common/recorded_message_boxes.h"
#include "tests/app/support/dialog_script.h"
#include "tests/app/support/settings_fixture.h"
#include "tests/app/support/table_editing.h"
#include "tests/exchange/backup_fixture.h"
#include "tests/exchange/scripted_progress.h"
#include "tests/model/file_bytes.h"
#include "tests/model/scoped_temp_folder.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// A data set without "New Pup", and the set "pups" holding it beside it,
// loose and packed with a password.
class ReadSequentialFilesTest : public backup_test::BackupTest, protected RecordedMessageBoxes {
protected:
    void SetUp() override
    {
        BackupTest::SetUp();
        ReportsFolder = Path("Data/");
        Store("Old Dam");
        // Copied before "New Pup" is stored; these are the bytes the data set is put back to once
        // the exports are written.
        const std::map<std::string, std::string> plain = SetFiles();
        Store("New Pup");
        // The first pass writes the loose set pups.da1 without a password, the second pups.zip
        // with the password "secret".
        for (const bool archive : {false, true}) {
            SequentialExportChoices choices;
            choices.records = {true, true};
            choices.archive = archive;
            choices.password = archive ? "secret" : "";
            ScriptedProgress progress;
            ASSERT_EQ(WriteSequentialSet(*CurrentBreedFile, Path(archive ? "Data/pups.zip" : "Data/pups.da1"), choices,
                                         progress, {}),
                      SequentialExportOutcome::Written);
        }
        // The data set is closed before its files are overwritten, and opened again afterwards so
        // that the object in memory matches the old bytes.
        CurrentBreedFile.reset();
        for (const auto& [file, bytes] : plain)
            std::ofstream(Path("Data/" + file), std::ios::binary) << bytes;
        CurrentBreedFile = Open();
        // If the animal were still there, the later checks for an import could not tell anything.
        ASSERT_FALSE(Holds("New Pup"));
        before = SetFiles();
    }

    // Runs the import on `chosen` with the report viewer closed at once.
    void Read(const std::string& chosen)
    {
        ScopedCommonDialogAnswers files({.fileName = [&](const FileRequest& request) -> std::optional<QString> {
            asked = request;
            return QString::fromStdString(chosen);
        }});
        // These wait for windows that open inside ReadSequentialFiles, so they must exist before
        // the call. `setUp` is looked up when the window appears, which lets a test exchange it
        // between two reads.
        NextModal<TImportSequentialFilesDlg> setUpWindow([this](TImportSequentialFilesDlg& dialog) { setUp(dialog); });
        NextModal<TReportViewerDlg> viewer([](TReportViewerDlg&) {});
        ReadSequentialFiles(nullptr, options);
        // The set-up window does not appear when unpacking or the search for the title file fails,
        // so tests check this flag.
        setUpShown = setUpWindow.ran;
    }

    // A title file of two titles (the second's name holding a comma), two
    // headings, a rule and a phantom title, in place of the set's own.
    void WriteTitleFile()
    {
        // Opening the stream empties the exported title file first. In the second title the first
        // and last commas separate the fields, so "Zed, Two" is the name.
        std::ofstream(Path("Data/pups.da0"), std::ios::binary)
            << "Titles Are Customized\r\nZZ1,Zed One,Before\r\nZZ2,Zed, Two,After\r\nHips\r\nEyes\r\n"
               "Title Rule Count 1\r\nZZ1,ZZ2 -->> PH\r\nPhantom Title Count 1\r\nPH,Phantom,Under\r\n";
        // Titles 62 and 63 and the first two headings must be free, because the tests expect the
        // file's entries to land there. Joining two texts and comparing with "" checks both at
        // once.
        ASSERT_EQ(CurrentBreedFile->GetTitleAbbr(62) + CurrentBreedFile->GetTitleAbbr(63), "");
        ASSERT_EQ(CurrentBreedFile->GetMedHeading(1) + CurrentBreedFile->GetMedHeading(2), "");
    }

    // One text for all boxes, so that a failure shows them.
    std::string Texts() const
    {
        QStringList texts;
        for (const MessageRequest& box : boxes)
            texts << box.text;
        return texts.join("|").toStdString();
    }

    void TearDown() override
    {
        ReportsFolder = savedReports_;
        BackupTest::TearDown();
    }

    // Unpacked files go below the test's own folder, where Names("Temp") can show whether any were
    // left.
    ScopedTempFolder temp{Path("Temp/")};
    ProgramSettings options{SettingsFixture::Folders()};
    std::map<std::string, std::string> before;
    FileRequest asked;
    // What the set-up window does: Start unless a test says otherwise.
    std::function<void(TImportSequentialFilesDlg&)> setUp = [](TImportSequentialFilesDlg& dialog) {
        Find<QPushButton>(dialog, "StartBtn")->click();
    };
    bool setUpShown = false;

private:
    std::string savedReports_ = ReportsFolder;
};

TEST_F(ReadSequentialFilesTest, ALooseSetIsReadAndKeptOnlyOnYesAndStaysWhereItIs)
{
    // No comes first, because a kept import would leave "New Pup" in the data set for the other
    // pass.
    for (const auto reply : {QDialogButtonBox::No, QDialogButtonBox::Yes}) {
        SCOPED_TRACE(reply);
        answer = [reply](const MessageRequest&) { return reply; };
        Read(Path("Data/pups.da1"));
        EXPECT_EQ(asked.caption, "Read Sequential Files");
        EXPECT_EQ(asked.helpContext, 3301);
        EXPECT_EQ(Holds("New Pup"), reply == QDialogButtonBox::Yes);
        ASSERT_FALSE(boxes.empty()) << Texts();
        EXPECT_EQ(boxes.back().text, "Accept Sequential File Additions and continue?");
        EXPECT_EQ(boxes.back().helpContext, 1149);
        if (reply == QDialogButtonBox::No) {
            EXPECT_EQ(SetFiles(), before);
        }
    }
    // The import reads a loose set in place, so the user's own files must still be there after
    // both answers.
    for (const char* extension : {"da0", "da1", "da3", "da4"})
        EXPECT_TRUE(std::filesystem::exists(Path(std::string("Data/pups.") + extension))) << extension;
    EXPECT_TRUE(Names("Temp").empty());
}

TEST_F(ReadSequentialFilesTest, AnArchiveAsksItsPasswordAndLeavesNothingBehind)
{
    // The wrong password is tried first, while the data set does not hold the animal yet.
    for (const auto& [password, imported] : {std::pair{"wrong", false}, std::pair{"secret", true}}) {
        SCOPED_TRACE(password);
        boxes.clear();
        QString caption;
        NextModal<TSequentialFileUnZipDlg> unzip([&](TSequentialFileUnZipDlg& dialog) {
            caption = dialog.windowTitle();
            // Pressing OK starts the unpacking, which opens the password window; its script is
            // therefore set up before Read as well.
            Find<QPushButton>(dialog, "OKBtn")->click();
        });
        NextModal<TSequentialFilePasswordDlg> ask([password](TSequentialFilePasswordDlg& dialog) {
            Retype(Find<QLineEdit>(dialog, "Password"), password);
            Find<QPushButton>(dialog, "OKBtn")->click();
        });
        Read(Path("Data/pups.zip"));
        EXPECT_TRUE(unzip.ran);
        EXPECT_EQ(caption, "Extract From pups");
        EXPECT_TRUE(ask.ran);
        EXPECT_EQ(Holds("New Pup"), imported) << Texts();
        if (!imported) {
            ASSERT_FALSE(boxes.empty());
            // Only the first box is compared, since a set that was not unpacked can lead to
            // further messages.
            EXPECT_EQ(boxes[0].text, "Incorrect password");
            EXPECT_EQ(boxes[0].helpContext, 1120);
            EXPECT_EQ(SetFiles(), before);
        }
        EXPECT_TRUE(Names("Temp").empty());
    }
}

TEST_F(ReadSequentialFilesTest, WithoutATitleFileOrASetNothingIsRead)
{
    // Three ways to have no title file: a loose set that lost it, a file that is no archive, and a
    // valid archive with nothing but notes.txt inside.
    std::filesystem::remove(Path("Data/pups.da0"));
    std::ofstream(Path("Data/noise.zip")) << "not an archive";
    std::ofstream(Path("Data/notes.txt")) << "no set here";
    const std::vector<std::string> notes{Path("Data/notes.txt")};
    ASSERT_TRUE(ZipArchive(Path("Data/empty.zip")).Write(notes, "", "", {}).Done());
    Read(Path("Data/pups.da1"));
    // An archive without a set says so in the list; OK then gives no set, and
    // the title file has no name.
    QStringList listed;
    for (const char* chosen : {"Data/noise.zip", "Data/empty.zip"}) {
        NextModal<TSequentialFileUnZipDlg> unzip([&](TSequentialFileUnZipDlg& dialog) {
            // The list is copied before OK is pressed, while the window still shows it.
            auto* list = Find<QListWidget>(dialog, "ListBox1");
            for (int row = 0; row < list->count(); ++row)
                listed << list->item(row)->text();
            Find<QPushButton>(dialog, "OKBtn")->click();
        });
        Read(Path(chosen));
        EXPECT_TRUE(unzip.ran);
    }
    EXPECT_EQ(listed, QStringList({QString::fromStdString(Path("Data/noise.zip")) + " is not a valid archive.",
                                   QString::fromStdString(Path("Data/empty.zip")) + " has no Sequential Files."}));
    const QString noTitles = "The sequential data file %1.da0 is missing.\nThis file is required to determine the "
                             "sequence of titles in the imported data.";
    // The loose set is named by its path without the extension. The two archives give no set, so
    // %1 is filled with an empty text and the message reads "file .da0".
    EXPECT_EQ(Texts(),
              QStringList({noTitles.arg(QString::fromStdString(Path("Data/pups"))), noTitles.arg(""), noTitles.arg("")})
                  .join("|")
                  .toStdString());
    EXPECT_EQ(boxes.front().helpContext, 1144);
    EXPECT_EQ(SetFiles(), before);
    EXPECT_TRUE(Names("Temp").empty());
}

// In the tables of the set-up window column 0 is the Ord number and column 1 the abbreviation or
// heading; title tables have the name in column 2.
QString Cell(const QTableView* table, int row, int column)
{
    return table->model()->index(row, column).data().toString();
}

// The abbreviation and name of a row of a title table.
QString TitleRow(const QTableView* table, int row)
{
    return Cell(table, row, 1) + "|" + Cell(table, row, 2);
}

// The number selects the radio button: 0 updates all entries, 1 the undefined ones, and 2, the
// initial choice, none.
void ChooseUpdates(TImportSequentialFilesDlg& dialog, int titles, int headings)
{
    Find<QRadioButton>(dialog, QStringLiteral("TitleUpdate%1").arg(titles))->click();
    Find<QRadioButton>(dialog, QStringLiteral("MedTitleUpdate%1").arg(headings))->click();
}

TEST_F(ReadSequentialFilesTest, TheSetUpShowsBothSidesAndItsOrdCellsExchangeRows)
{
    WriteTitleFile();
    TImportSequentialFilesDlg dialog(options, nullptr);
    SequentialImportChoices choices;
    // Both values are the opposite of what the window starts with, so the checks at the end prove
    // that the window wrote them.
    choices.simulate = true;
    choices.ignoreMinorDifferences = false;
    NextModal<TImportSequentialFilesDlg> script([&](TImportSequentialFilesDlg& shown) {
        EXPECT_TRUE(Find<QRadioButton>(shown, "TitleUpdate2")->isChecked());
        EXPECT_TRUE(Find<QRadioButton>(shown, "MedTitleUpdate2")->isChecked());
        EXPECT_FALSE(Find<QCheckBox>(shown, "Simulate")->isChecked());
        EXPECT_TRUE(Find<QCheckBox>(shown, "IgnoreDifference")->isChecked());
        auto* ours = Find<QTableView>(shown, "TitleDataTable");
        auto* titles = Find<QTableView>(shown, "TitleSeqTable");
        auto* headings = Find<QTableView>(shown, "MedSeqTable");
        // Stops the script if the table is shorter, as rows up to index 62 are read next.
        ASSERT_EQ(titles->model()->rowCount(), 63);
        EXPECT_EQ(Cell(ours, 0, 0) + "|" + Cell(ours, 0, 1), "1|" + FromCp1252(CurrentBreedFile->GetTitleAbbr(1)));
        // The file's first title faces the data set's last.
        EXPECT_EQ(Cell(titles, 62, 0), "63");
        // File titles are laid out from the end: title 1 faces data set title 63 at row index 62,
        // title 2 faces 62 at index 61.
        EXPECT_EQ(TitleRow(titles, 62), "ZZ1|Zed One");
        EXPECT_EQ(TitleRow(titles, 61), "ZZ2|Zed, Two");
        EXPECT_EQ(Cell(headings, 0, 1), "Hips");

        // Typing an Ord exchanges two rows: "1" brings the row at index 62 to index 0, and what
        // stood there goes to index 62.
        EditCell(titles, 62, 0, "1");
        EXPECT_EQ(TitleRow(titles, 0), "ZZ1|Zed One");
        // Row 0 now reads "Zed One", so the condition selects "Undefined": the vacated row must
        // show the unnamed entry that used to be first.
        EXPECT_EQ(Cell(titles, 62, 2), Cell(titles, 0, 2) == "Undefined" ? "" : "Undefined");
        // 64 is one more than the 63 rows, and "x" is no number at all; neither may move the row.
        EditCell(titles, 61, 0, "64");
        EditCell(titles, 61, 0, "x");
        EXPECT_EQ(TitleRow(titles, 61), "ZZ2|Zed, Two") << "an Ord beyond the rows moves nothing";
        // Ord counts from 1, so "3" puts the heading at row index 2.
        EditCell(headings, 0, 0, "3");
        EXPECT_EQ(Cell(headings, 2, 1), "Hips");
        EXPECT_EQ(Cell(headings, 0, 1), "");
        Find<QPushButton>(shown, "StartBtn")->click();
    });
    ASSERT_TRUE(dialog.SetUpImport(*CurrentBreedFile, Path("Data/pups.da0"), choices));
    EXPECT_TRUE(script.ran);
    // The maps are indexed by the number in the file and hold the number in the data set, with 0
    // in the unused first place. Title 1 was moved to 1, title 2 stayed at 62 and heading 1 went
    // to 3.
    EXPECT_EQ(choices.maps.titles[0], 0);
    EXPECT_EQ(choices.maps.titles[1], 1) << "file title 1 moved to the first row";
    EXPECT_EQ(choices.maps.titles[2], 62);
    EXPECT_EQ(choices.maps.headings[1], 3);
    EXPECT_EQ(choices.fileTitleAbbrs[2], "ZZ2");
    EXPECT_FALSE(choices.settings) << "no update chosen";
    EXPECT_FALSE(choices.simulate);
    EXPECT_TRUE(choices.ignoreMinorDifferences);
}

TEST_F(ReadSequentialFilesTest, ChosenUpdatesReachTheDataSetOnlyWhenTheImportIsKept)
{
    WriteTitleFile();
    // Counted before the import, as the data set may have rules of its own; the file adds one.
    const int32_t rules = CurrentBreedFile->GetTitleDisplayRulesCount();
    setUp = [](TImportSequentialFilesDlg& dialog) {
        ChooseUpdates(dialog, 0, 1); // all titles, undefined headings
        Find<QPushButton>(dialog, "StartBtn")->click();
    };
    for (const auto reply : {QDialogButtonBox::No, QDialogButtonBox::Yes}) {
        SCOPED_TRACE(reply);
        answer = [reply](const MessageRequest&) { return reply; };
        Read(Path("Data/pups.da1"));
        ASSERT_TRUE(setUpShown);
        if (reply == QDialogButtonBox::No) {
            EXPECT_EQ(SetFiles(), before);
            // The titles must be gone from the open data set too, not just from its files.
            EXPECT_EQ(CurrentBreedFile->GetTitleAbbr(63), "");
            continue;
        }
        EXPECT_TRUE(Holds("New Pup")) << Texts();
        const Breed_File& file = *CurrentBreedFile;
        // No row was moved in this test, so the titles arrive in reverse: file title 1 as number
        // 63 and file title 2 as 62.
        EXPECT_EQ(file.GetTitleAbbr(63) + "|" + file.GetTitleName(63), "ZZ1|Zed One");
        EXPECT_EQ(file.GetTitlePlace(63), PlaceBefore);
        EXPECT_EQ(file.GetTitleName(62), "Zed, Two");
        EXPECT_EQ(file.GetMedHeading(1) + "|" + file.GetMedHeading(2), "Hips|Eyes");
        EXPECT_EQ(file.GetTitleDisplayRulesCount(), rules + 1);
        EXPECT_EQ(file.GetPhantomAbbrText(), "PH");
        const std::map<std::string, std::string> after = SetFiles();
        // The getters above read memory; this search shows that the titles were also written to
        // disk.
        EXPECT_TRUE(std::ranges::any_of(after, [](const auto& named) {
            return named.second.find("Zed One") != std::string::npos;
        })) << "the settings file holds the new titles";
    }
}

TEST_F(ReadSequentialFilesTest, ASimulationLeavesTheDataSetAsItWasChosenUpdatesIncluded)
{
    WriteTitleFile();
    setUp = [](TImportSequentialFilesDlg& dialog) {
        // All updates are chosen on purpose: a simulation has to drop changed titles and headings
        // as well as animals.
        ChooseUpdates(dialog, 0, 0);
        Find<QCheckBox>(dialog, "Simulate")->setChecked(true);
        Find<QPushButton>(dialog, "StartBtn")->click();
    };
    Read(Path("Data/pups.da1"));
    EXPECT_TRUE(setUpShown);
    EXPECT_TRUE(boxes.empty()) << "a simulation asks nothing: " << Texts();
    EXPECT_FALSE(Holds("New Pup"));
    EXPECT_EQ(CurrentBreedFile->GetTitleAbbr(63), "");
    EXPECT_EQ(SetFiles(), before);
}

TEST_F(ReadSequentialFilesTest, ALooseSetInTheTemporaryFolderStaysThereHoweverTheImportEnds)
{
    // Unpacked archives are cleared from the temporary folder after an import. A set the user
    // keeps there looks much the same but must not be removed, whether the import is cancelled or
    // declined.
    for (const char* extension : {"da0", "da1", "da2", "da3", "da4", "da5", "da6", "da7"}) {
        const std::string file = std::string("pups.") + extension;
        if (std::filesystem::exists(Path("Data/" + file)))
            std::filesystem::copy_file(Path("Data/" + file), Path("Temp/" + file));
    }
    const std::vector<std::string> set = Names("Temp");
    // Guards the comparison below, which would mean little if hardly any files had been copied.
    ASSERT_GE(set.size(), 7u);
    answer = [](const MessageRequest&) { return QDialogButtonBox::No; };
    for (const char* button : {"CancelBtn", "StartBtn"}) {
        SCOPED_TRACE(button);
        boxes.clear();
        // `button` is captured by value because the function stays in the member after this pass
        // of the loop has ended.
        setUp = [button](TImportSequentialFilesDlg& dialog) { Find<QPushButton>(dialog, button)->click(); };
        Read(Path("Temp/pups.da1"));
        EXPECT_TRUE(setUpShown);
        // Converted to std::string so that the texts are compared; two char pointers would be
        // compared by address.
        EXPECT_EQ(boxes.empty(), std::string(button) == "CancelBtn")
            << "Cancel of the set-up reads nothing: " << Texts();
        EXPECT_FALSE(Holds("New Pup"));
        EXPECT_EQ(SetFiles(), before);
        EXPECT_EQ(Names("Temp"), set);
    }
}

TEST_F(ReadSequentialFilesTest, CancelWhileUnpackingReadsNothingAndLeavesNothingBehind)
{
    // Packed without a password, so that no password window comes between OK and the unpacking.
    SequentialExportChoices archive;
    archive.records = {true, true};
    archive.archive = true;
    ScriptedProgress progress;
    ASSERT_EQ(WriteSequentialSet(*CurrentBreedFile, Path("Data/open.zip"), archive, progress, {}),
              SequentialExportOutcome::Written);
    // Taken again after the export, so that a later difference can come from the import alone.
    before = SetFiles();
    NextModal<TSequentialFileUnZipDlg> unzip([](TSequentialFileUnZipDlg& dialog) {
        // Pressed once the unpacking lets the window's events through.
        QTimer::singleShot(0, &dialog, [&dialog] { Find<QPushButton>(dialog, "CancelBtn")->click(); });
        // Comes after the timer has been set, since click runs the button's handler before it
        // returns and Cancel must already be waiting by then.
        Find<QPushButton>(dialog, "OKBtn")->click();
    });
    Read(Path("Data/open.zip"));
    EXPECT_TRUE(unzip.ran);
    EXPECT_FALSE(setUpShown);
    ASSERT_EQ(boxes.size(), 1u) << Texts();
    EXPECT_EQ(boxes[0].helpContext, 1144) << "an empty set has no title file";
    EXPECT_EQ(SetFiles(), before);
    EXPECT_TRUE(Names("Temp").empty());
}

// Damage the reader meets in a set: each ends with the report and the
// question, and No puts the data set back byte for byte.
TEST_F(ReadSequentialFilesTest, DamagedFilesEndWithTheReportAndNoLeavesTheDataSetAsItWas)
{
    // The undamaged bytes of the four files the cases can touch, kept so that each case starts
    // from a whole set.
    std::map<std::string, std::string> original;
    for (const char* extension : {"da0", "da1", "da3", "da4"}) {
        const std::string file = Path(std::string("Data/pups.") + extension);
        original[extension] = FileBytes(file);
    }
    std::string noise = "Noise\r\nX Data Version 4.1\r\n";
    // A fixed start value gives the same noise in every run. Unsigned arithmetic wraps at 32 bits
    // and the top byte is taken: the first state is 3554416254, which gives the byte 211.
    uint32_t state = 12345;
    for (int byte = 0; byte < 20000; ++byte) {
        state = state * 1103515245u + 12345u;
        noise += static_cast<char>(state >> 24);
    }
    std::string titles = "Titles Are Customized\r\n";
    // Far more titles than the 63 rows of the table. The counts that follow announce two billion
    // entries while none are there, so the reader cannot rely on them.
    for (int title = 1; title <= 200; ++title)
        titles += "T" + std::to_string(title) + ",Title,After\r\n";
    titles += "Title Rule Count 2000000000\r\nPhantom Title Count 2000000000\r\n";
    // Each case replaces one file and leaves the other three whole. The long line has 4 << 20 =
    // 4194304 filler bytes in a single field.
    const struct {
        const char* name;
        const char* extension;
        std::string bytes;
    } cases[] = {
        {"a file cut inside a quoted field", "da1", original["da1"] + "\"Cut Pup, still open"},
        {"a line of several megabytes", "da4", original["da4"] + "Long Pup," + std::string(4 << 20, 'x') + "\r\n"},
        {"a title file of 200 titles and huge counts", "da0", titles},
        {"binary noise", "da3", noise},
    };
    answer = [](const MessageRequest&) { return QDialogButtonBox::No; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        // Puts all four files back first, otherwise the damage of the previous case would still be
        // in the set.
        for (const auto& [extension, bytes] : original)
            std::ofstream(Path("Data/pups." + extension), std::ios::binary) << bytes;
        std::ofstream(Path(std::string("Data/pups.") + c.extension), std::ios::binary) << c.bytes;
        Read(Path("Data/pups.da1"));
        // Damage must not end the import early: the set-up window appears and the closing question
        // is still reached.
        EXPECT_TRUE(setUpShown);
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back().text, "Accept Sequential File Additions and continue?") << Texts();
        EXPECT_EQ(SetFiles(), before);
    }
}

} // namespace
