/*
 * Runs the two list import dialogs, for stud books and for new titles, from typed date to stored
 * animal. Run answers the file question with Data/list.txt, plays a script in the dialog and
 * records captions, file request and message boxes for the test to compare. A test that imports
 * writes its list first and sets `answer` if a question is expected; the date field is also tested
 * by itself, without an import. Refused or declined imports are checked against the file bytes
 * kept in `before`.
 */
#include "app/common/common_dialogs.h"
#include "app/exchange/import_new_titles_dlg.h"
#include "app/exchange/import_stud_book_dlg.h"
#include "app/report_viewer/report_viewer_dlg.h"
#include "app/settings/program_settings.h"
#include "model/setup_file.h"
#include "model/title_place.h"
#include "tests/app/common/recorded_message_boxes.h"
#include "tests/app/support/dialog_script.h"
#include "tests/app/support/settings_fixture.h"
#include "tests/exchange/backup_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <fstream>

namespace {

constexpr PubDate MonthOf(int month, int year)
{
    // Hundreds count the years from 1880 and the last two digits are the month: March 1928 is 48 *
    // 100 + 3 = 4803, June 2024 is 144 * 100 + 6 = 14406.
    return static_cast<PubDate>((year - 1880) * 100 + month);
}

// An AKC data set of Collies holding "Old Dam", whose title 3 is "Companion
// Dog"; the lists are written into its folder.
class KennelListImportDlgTest : public backup_test::BackupTest, protected RecordedMessageBoxes {
protected:
    void SetUp() override
    {
        BackupTest::SetUp();
        // A global that outlives the test; TearDown puts back the value kept in savedReports_.
        ReportsFolder = Path("Data/");
        Breed_File& file = *CurrentBreedFile;
        // Breed name and kennel club both appear in the dialog captions the tests compare.
        file.SetBreedFullName("Rough Collie");
        file.SetThisKennelClub("AKC");
        // The lists refer to title 3 in both ways: the stud book has "CD" behind the animal's
        // name, the title list spells out "COMPANION DOG".
        file.SetUserTitleAbbr(3, "CD");
        file.SetUserTitleName(3, "Companion Dog");
        file.SetUserTitlePlace(3, PlaceAfter);
        // The settings are written before the data set is closed, so that the reopened one has
        // them from disk.
        Write_Setup(file);
        Store("Old Dam");
        CurrentBreedFile.reset();
        CurrentBreedFile = Open();
        before = SetFiles();
    }
    void TearDown() override
    {
        ReportsFolder = savedReports_;
        BackupTest::TearDown();
    }

    // Binary mode keeps line ends and odd bytes exactly as the test spells them.
    void WriteList(const std::string& bytes) { std::ofstream(Path("Data/list.txt"), std::ios::binary) << bytes; }

    // Runs the import on the list with `script` in the dialog; the report
    // viewer is closed at once.
    template <typename Dialog>
    void Run(const std::function<void(Dialog&)>& script)
    {
        // The request is kept in `asked` before the answer is given, so that a test can check
        // filter, suffix and folder.
        ScopedCommonDialogAnswers files({.fileName = [&](const FileRequest& request) -> std::optional<QString> {
            asked = request;
            return QString::fromStdString(Path("Data/list.txt"));
        }});
        NextModal<TReportViewerDlg> viewer([this](TReportViewerDlg& viewed) { viewerCaption = viewed.windowTitle(); });
        Dialog dialog(options, nullptr);
        // The script is registered before the import starts, because the dialog is shown inside
        // the run call below. `ran` tells afterwards whether the script was reached.
        const auto ran = WhenShown(dialog, [&] {
            caption = dialog.windowTitle();
            script(dialog);
        });
        // The two dialogs have differently named run methods. The branch that does not fit is
        // discarded at compile time; a plain if would not compile for either type.
        if constexpr (std::is_same_v<Dialog, TImportStudBookDlg>)
            dialog.RunStudBookImport();
        else
            dialog.RunNewTitleImport();
        shown = *ran;
    }

    // Types the date, then presses OK.
    template <typename Dialog>
    static std::function<void(Dialog&)> Typing(const QString& date)
    {
        // The date is captured by value, as the returned function is called after Typing has
        // ended.
        return [date](Dialog& dialog) {
            Retype(Find<QLineEdit>(dialog, "DateEntry"), date);
            Find<QPushButton>(dialog, "OKBtn")->click();
        };
    }

    // Joins the texts of all recorded boxes with "|", so that one comparison covers number, order
    // and wording; no boxes give "".
    std::string Texts() const
    {
        QStringList texts;
        for (const MessageRequest& box : boxes)
            texts << box.text;
        return texts.join("|").toStdString();
    }

    // Looks the animal up by name in whatever data set is current at the call, so a result
    // obtained after an import shows what was really stored.
    static TDog Stored(const std::string& name)
    {
        TDog dog(*CurrentBreedFile);
        dog.RecallData(CurrentBreedFile->Get_Animal_PermID(name));
        return dog;
    }

    ProgramSettings options{SettingsFixture::Folders()};
    std::map<std::string, std::string> before;
    FileRequest asked;
    QString caption;
    QString viewerCaption;
    bool shown = false;

private:
    // Initialised when the fixture is constructed, which is before SetUp changes the global.
    std::string savedReports_ = ReportsFolder;
};

TEST_F(KennelListImportDlgTest, AStudBookIsKeptOnlyOnYes)
{
    // A conflict for the report, a damaged last line cut inside its quotes.
    WriteList("Name|Sex|Number\r\nNew Pup CD|M|SR1|03-15-23||Ann/Bob|Big Sire|SR9|11-98|Old Dam|*|02-20\r\n"
              "Old Dam|F\r\nOld Dam|M\r\n\"Cut|F");
    // No runs first, while the data set is still without "New Pup"; the checks after the loop then
    // read what the Yes pass stored.
    for (const auto reply : {QDialogButtonBox::No, QDialogButtonBox::Yes}) {
        SCOPED_TRACE(reply);
        boxes.clear();
        answer = [reply](const MessageRequest&) { return reply; };
        Run<TImportStudBookDlg>(Typing<TImportStudBookDlg>("V45 3"));
        EXPECT_TRUE(shown);
        EXPECT_EQ(caption, "Read AKC Stud Book File into Rough Collie data set");
        EXPECT_EQ(asked.filter, "Stud Book Data (*.TXT *.txt);;Any File (*)");
        EXPECT_EQ(asked.defaultSuffix, "TXT");
        EXPECT_EQ(asked.folder.toStdString(), UserDataFolder);
        EXPECT_EQ(viewerCaption.toStdString(), "Errors while reading AKC Stud Book data from " + Path("Data/list.txt"));
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back().text, "Accept Stud Book Additions and continue?") << Texts();
        EXPECT_EQ(boxes.back().helpContext, 1159);
        EXPECT_EQ(Holds("New Pup"), reply == QDialogButtonBox::Yes);
        if (reply == QDialogButtonBox::No) {
            EXPECT_EQ(SetFiles(), before);
        }
    }
    const TDog pup = Stored("New Pup");
    EXPECT_EQ(pup.GetTitleDate(0), MonthOf(3, 1928)) << "volume 45, issue 3";
    // The list names the title without a date, so title 3 is marked as held. The typed "V45 3"
    // goes to date 0 instead.
    EXPECT_EQ(pup.GetTitleDate(3), kPubDateHeld);
    // The list has month, day and two-digit year: 03-15-23 is 15 March 2023.
    EXPECT_EQ(pup.GetBirthDate(), EncodeDayNumber(15, 3, 2023, 0));
    EXPECT_EQ(pup.GetSire(), CurrentBreedFile->Get_Animal_PermID("Big Sire"));
    EXPECT_EQ(pup.GetDam(), CurrentBreedFile->Get_Animal_PermID("Old Dam"));
    // The last line opens a quote that is not closed, so its bar counts as part of the name and
    // the animal is called "Cut|F".
    EXPECT_TRUE(Holds("Cut|F"));
}

TEST_F(KennelListImportDlgTest, NewTitlesGetTheDateOfTheDialog)
{
    // The title is matched in spite of its capitals and the "2" behind it. Its date column is
    // empty, so the date can come from the dialog alone. The noise in the last line must not cost
    // the good row.
    WriteList("Title,Event,Date,Name\nCOMPANION DOG 2,,,New Pup,F,SR1,05-Mar-23\n\x01\x02\xFF,\"noise\n");
    CurrentBreedFile->SetTitleRepititions(true);
    Write_Setup(*CurrentBreedFile);
    // Taken anew, because Write_Setup has just written the settings again since SetUp took its
    // copy.
    before = SetFiles();
    for (const auto reply : {QDialogButtonBox::No, QDialogButtonBox::Yes}) {
        SCOPED_TRACE(reply);
        boxes.clear();
        answer = [reply](const MessageRequest&) { return reply; };
        Run<TImportNewTitlesDlg>(Typing<TImportNewTitlesDlg>("6/2024"));
        EXPECT_EQ(caption, "Read AKC New Title File into Rough Collie data set");
        EXPECT_EQ(asked.filter, "New Title Data (*.CSV *.csv);;Any File (*)");
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back().text, "Accept New Title Additions and continue?") << Texts();
        EXPECT_EQ(boxes.back().helpContext, 1160);
        EXPECT_EQ(Holds("New Pup"), reply == QDialogButtonBox::Yes);
        if (reply == QDialogButtonBox::No) {
            EXPECT_EQ(SetFiles(), before);
        }
    }
    // The typed 6/2024 becomes 14406.
    EXPECT_EQ(Stored("New Pup").GetTitleDate(3), MonthOf(6, 2024));
    EXPECT_EQ(Stored("New Pup").GetBirthDate(), EncodeDayNumber(5, 3, 2023, 0));
}

TEST_F(KennelListImportDlgTest, TheDateFieldTakesADateOrAVolumeOfTheStudBook)
{
    // `refused` stands for three results at once: the message, the focus going back to the date
    // field and the text left as typed. "V45" occurs twice since a volume is taken by the stud
    // book dialog and refused by the one for titles.
    const struct {
        const char* typed;
        bool studBook;
        const char* shown; // what the field shows once left
        bool refused;
    } cases[] = {
        {"V45", true, "1928", false}, {"VXLV", true, "1928", false},      {"V45 3", true, "03/1928", false},
        {"Vxyz", true, "Vxyz", true}, {"5/2024", true, "05/2024", false}, {"13/2024", true, "13/2024", true},
        {"V45", false, "V45", true},  {"2024", false, "2024", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes.clear();
        QString field;
        QString focused;
        // Takes the common base QDialog, so that one lambda fits the script type of both dialogs.
        const auto script = [&](QDialog& dialog) {
            Retype(Find<QLineEdit>(dialog, "DateEntry"), c.typed);
            // Moving the focus away is what makes the field check its text. Settle lets that
            // finish, including a focus set back to the field, before the state is read.
            Find<QCheckBox>(dialog, "IgnoreDifference")->setFocus();
            Settle();
            field = Find<QLineEdit>(dialog, "DateEntry")->text();
            focused = FocusedName();
        };
        if (c.studBook)
            Run<TImportStudBookDlg>(script);
        else
            Run<TImportNewTitlesDlg>(script);
        EXPECT_EQ(field, c.shown);
        EXPECT_EQ(focused, c.refused ? "DateEntry" : "IgnoreDifference");
        EXPECT_EQ(Texts(), c.refused ? "Not a valid date." : "");
        // The comparison above does not stop the test, so an empty list must be ruled out before
        // boxes[0] is read.
        if (c.refused && !boxes.empty()) {
            EXPECT_EQ(boxes[0].helpContext, 1105);
        }
    }
    EXPECT_EQ(SetFiles(), before) << "a dialog left by Cancel imports nothing";
}

TEST_F(KennelListImportDlgTest, AnEmptyDateIsNotTakenAndNothingIsAsked)
{
    // A list that could be imported, so that the missing date is the sole reason for nothing
    // happening.
    WriteList("h\nNew Pup\n");
    Run<TImportStudBookDlg>([](TImportStudBookDlg& dialog) {
        Find<QPushButton>(dialog, "OKBtn")->click();
        Settle();
        EXPECT_TRUE(dialog.isVisible()) << "OK without a date";
        EXPECT_EQ(FocusedName(), "DateEntry");
    });
    EXPECT_TRUE(boxes.empty()) << Texts();
    EXPECT_FALSE(Holds("New Pup"));
}

TEST_F(KennelListImportDlgTest, AListWithACharacterTheDataSetCannotHoldIsRefusedBeforeTheBackup)
{
    WriteList("h\nNew Pup\n\xCE\xA9mega\n");
    Run<TImportStudBookDlg>(Typing<TImportStudBookDlg>("2024"));
    ASSERT_EQ(boxes.size(), 1u) << Texts();
    EXPECT_TRUE(
        boxes[0].text.startsWith(QString::fromStdString(Path("Data/list.txt")) + " cannot be imported.\nLine 3: "))
        << Texts();
    // The character shows as the file has it.
    EXPECT_TRUE(boxes[0].text.contains(QString::fromUtf8("(\"\xCE\xA9\")"))) << Texts();
    EXPECT_EQ(SetFiles(), before);
    EXPECT_TRUE(Names("Backup").empty());
}

} // namespace
