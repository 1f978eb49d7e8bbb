/*
 * Tests the import of delimited text, from the guess of the delimiter to the final question
 * whether to keep the additions. Run writes the text to a file, answers the file question with it
 * and lets a script work on the dialog, in which program fields, file columns and sample values
 * stand side by side in three lists. Message boxes are recorded and answered through `answer`.
 * Tests that end without a Yes compare the data set's files with a snapshot taken in the set-up,
 * and accepted imports are checked by recalling the animal.
 */
#include "app/exchange/import_delimited_dlg.h"

#include "app/common/common_dialogs.h"
#include "app/common/progress_meter.h"
#include "app/common/radio_group.h"
#include "app/report_viewer/report_viewer_dlg.h"
#include "app/settings/program_settings.h"
#include "exchange/delimited/delimited_import_fields.h"
#include "model/breed_file.h"
#include "model/dog.h"
#include "reports/qt_text.h"
#include "tests/app/common/recorded_message_boxes.h"
#include "tests/app/support/dialog_script.h"
#include "tests/app/support/settings_fixture.h"
#include "tests/exchange/backup_fixture.h"
#include "tests/model/date_settings.h"
#include "tests/model/scoped_temp_folder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <fstream>

namespace {

using namespace std::string_literals;

QStringList Rows(const QListWidget* list)
{
    QStringList rows;
    for (int row = 0; row < list->count(); ++row)
        rows << list->item(row)->text();
    return rows;
}

QStringList Ticked(const QListWidget* list)
{
    // Gives captions instead of row numbers, so a tick that ended up on another column after a new
    // split would show.
    QStringList rows;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->checkState() == Qt::Checked)
            rows << list->item(row)->text();
    return rows;
}

// A data set with one animal, and delimited files beside it.
class ImportDelimitedDialog : public backup_test::BackupTest, protected RecordedMessageBoxes {
protected:
    void SetUp() override
    {
        BackupTest::SetUp();
        ReportsFolder = Path("Data/");
        Store("Old Dam");
        // Taken after the animal is stored, so the snapshot is the state an abandoned import has
        // to return to.
        before = SetFiles();
    }
    void TearDown() override
    {
        ReportsFolder = savedReports_;
        BackupTest::TearDown();
    }

    // Runs the import of `text` on `dialog`, whose script runs once it shows;
    // the report viewer is closed at once. False when the dialog never showed.
    bool Run(TImportDelimitedDlg& dialog, const std::string& text, std::function<void()> script)
    {
        // Binary mode keeps line ends, NUL bytes and bytes above 127 as the test wrote them. The
        // stream is a temporary that closes at the end of the statement, so the file is complete
        // before the import opens it.
        std::ofstream(Path("Data/in.csv"), std::ios::binary) << text;
        ScopedCommonDialogAnswers files({.fileName = [&](const FileRequest& request) -> std::optional<QString> {
            asked = request;
            return PathText(Path("Data/in.csv"));
        }});
        NextModal<TReportViewerDlg> viewer([](TReportViewerDlg&) {});
        const auto shown = WhenShown(dialog, std::move(script));
        dialog.RunDelimitedImport();
        // Read after the import has returned. False is a valid outcome: a file refused at reading
        // ends the import before the dialog.
        return *shown;
    }
    // Ticks the file's first column, which faces "Animal Name", and presses OK.
    static void TickNameAndOk(TImportDelimitedDlg& dialog)
    {
        // Needs at least one column, because item(0) is null in an empty list. Other ticks have to
        // be set before this call, since it also presses OK.
        Find<QListWidget>(dialog, "DelimFileFields")->item(0)->setCheckState(Qt::Checked);
        Find<QPushButton>(dialog, "OKBtn")->click();
    }
    // Picks out the questions about keeping the additions. Warnings about dates or characters stay
    // in `boxes` and are left out here, so the two can be counted apart.
    std::vector<std::string> Questions() const
    {
        std::vector<std::string> texts;
        for (const MessageRequest& box : boxes)
            if (box.text.startsWith("Accept"))
                texts.push_back(box.text.toStdString());
        return texts;
    }

    ScopedDateSettings dates{LocaleWith("MM/dd/yyyy", "MMMM d, yyyy", '/')};
    ScopedTempFolder temp{Path("Temp/")};
    ProgramSettings options{SettingsFixture::Folders()};
    std::map<std::string, std::string> before;
    FileRequest asked;

private:
    // Holds the folder from before SetUp, for TearDown to put back.
    std::string savedReports_ = ReportsFolder;
};

TEST_F(ImportDelimitedDialog, OpensWithTheDelimiterTheSampleLineShows)
{
    // `delimiter` is the index of the radio button expected to be on. In the first case a tab
    // beats a semicolon, so "Rex;x" remains one value. Lines that are empty or hold just blanks
    // are passed over in the search for the sample, and the quoted "Max, Jr" is not split at its
    // comma. Comma, index 4, is also what an empty file gets.
    const struct {
        const char* name;
        std::string text;
        int delimiter; // Tab, Space, Semicolon, Other, Comma
        QStringList fields;
        QStringList sample;
    } cases[] = {
        {"tabs and semicolons", "Name\tSire\r\nRex;x\tMax\r\n", 0, {"Name", "Sire"}, {"Rex;x", "Max"}},
        {"a bar alone", "Name|Sire\nRex|Max\n", 3, {"Name", "Sire"}, {"Rex", "Max"}},
        {"commas after blank lines",
         "\"Name\",Sire\r\n\r\n  \r\nRex,\"Max, Jr\"\r\n",
         4,
         {"Name", "Sire"},
         {"Rex", "Max, Jr"}},
        {"a header alone", "Name,Sire\r\n\r\n \r\n", 4, {"Name", "Sire"}, {}},
        {"an empty file", "", 4, {}, {}},
    };
    // One dialog for every file: each showing lists the program fields once.
    TImportDelimitedDlg dialog(options, nullptr);
    const int programFields = static_cast<int>(ImportFieldColumns(*CurrentBreedFile).size());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Run(dialog, c.text, [&] {
            EXPECT_EQ(RadioGroupIndex(*Find<QGroupBox>(dialog, "Delimiter")), c.delimiter);
            EXPECT_EQ(Rows(Find<QListWidget>(dialog, "DelimFileFields")), c.fields);
            EXPECT_EQ(Rows(Find<QListWidget>(dialog, "SampleDataList")), c.sample);
            EXPECT_EQ(Find<QListWidget>(dialog, "TarvexDataFields")->count(), programFields);
            EXPECT_EQ(Find<QLineEdit>(dialog, "OtherDelimiter")->text(), "|");
        }));
    }
    EXPECT_EQ(asked.filter, "Comma Separated Values (*.CSV *.csv);;Tab Separated Values (*.TSV *.tsv);;Any File (*)");
    EXPECT_EQ(dialog.windowTitle().toStdString(),
              "Read Delimited File into " + CurrentBreedFile->GetBreedFullName() + " data set");
    // The scripts only look and press nothing, so opening a file must not touch the data set.
    EXPECT_EQ(SetFiles(), before);
}

TEST_F(ImportDelimitedDialog, RowsMoveTogetherAndANewSplitClearsTheTicks)
{
    TImportDelimitedDlg dialog(options, nullptr);
    EXPECT_TRUE(Run(dialog, "Name,Born,\"Sire, Name\"\r\nRex,01/02/2000,Max\r\n", [&] {
        auto* program = Find<QListWidget>(dialog, "TarvexDataFields");
        auto* columns = Find<QListWidget>(dialog, "DelimFileFields");
        auto* sample = Find<QListWidget>(dialog, "SampleDataList");
        EXPECT_EQ(Find<QLabel>(dialog, "DelimitHeadLine")->text(), "Name,Born,\"Sire, Name\"");

        // Selecting a row in one list selects it in the other two, whichever list it starts from;
        // both directions are used here.
        columns->setCurrentRow(2);
        EXPECT_EQ(program->currentRow(), 2);
        EXPECT_EQ(sample->currentRow(), 2);
        program->setCurrentRow(0);
        // Move Up on the first row must change nothing. Move Down then swaps the program's rows 0
        // and 1, which puts "Animal Name" opposite "Born", and the selection goes along to row 1
        // in the three lists.
        Find<QPushButton>(dialog, "MoveUpBtn")->click(); // already first
        Find<QPushButton>(dialog, "MoveDownBtn")->click();
        EXPECT_EQ(Rows(program).mid(0, 3), QStringList({"Sex (D/B)", "Animal Name", "Birth (MM/DD/YYYY)"}));
        EXPECT_EQ(columns->currentRow(), 1);
        EXPECT_EQ(sample->currentRow(), 1);

        ToggleRow(columns, 0);
        EXPECT_EQ(Ticked(columns), QStringList({"Name"}));
        // With ' as the quote character the double quotes become plain text, so the comma inside
        // "Sire, Name" now splits: three columns become four, and the blank after the comma is
        // dropped. The ticks go because they referred to columns of the old split.
        Retype(Find<QLineEdit>(dialog, "QuoteChar"), "'");
        EXPECT_EQ(Rows(columns), QStringList({"Name", "Born", "\"Sire", "Name\""}));
        EXPECT_TRUE(Ticked(columns).isEmpty());
        // The same split again keeps the ticks.
        ToggleRow(columns, 1);
        Retype(Find<QLineEdit>(dialog, "QuoteChar"), "'");
        EXPECT_EQ(Ticked(columns), QStringList({"Born"}));

        QStringList formats;
        for (const QRadioButton* button : RadioGroupButtons(*Find<QGroupBox>(dialog, "DateFmtGroup")))
            formats << button->text();
        EXPECT_EQ(formats,
                  QStringList({"mm/dd/yyyy", "mm/dd/yy", "dd/mm/yyyy", "dd/mm/yy", "dd/NNN/yyyy", "dd/NNN/yy"}));
        // The separator is put into the captions of the six formats and into the mask handed to
        // the import, where the first format now reads "mm-dd-yyyy".
        Retype(Find<QLineEdit>(dialog, "FileDateSeparator"), "-");
        formats.clear();
        for (const QRadioButton* button : RadioGroupButtons(*Find<QGroupBox>(dialog, "DateFmtGroup")))
            formats << button->text();
        EXPECT_EQ(formats,
                  QStringList({"mm-dd-yyyy", "mm-dd-yy", "dd-mm-yyyy", "dd-mm-yy", "dd-NNN-yyyy", "dd-NNN-yy"}));
        EXPECT_EQ(dialog.Choices().dateMask, "mm-dd-yyyy");
        EXPECT_TRUE(Find<QCheckBox>(dialog, "IgnoreDifference")->isChecked());
    }));
}

// Rex's birth date as the data set holds it, "yyyymmdd".
std::string BirthOfRex()
{
    TDog rex(*CurrentBreedFile);
    // The word "missing" makes a lost animal show up in the failure text instead of looking like
    // an empty date.
    return rex.RecallData("Rex") ? rex.GetBirthDate("YYYYMMDD") : "missing";
}

TEST_F(ImportDelimitedDialog, DatesThatDoNotReadByTheFormatAreNamedAndAnotherFormatMayBeChosen)
{
    // The third column faces "Birth (MM/DD/YYYY)".
    const std::string text = "Name,Sex,Born\r\nRex,D,20/08/2018\r\nMax,B,31/12/2019\r\n";
    // Says No to the warning about a column's dates and Yes to the other boxes, so the first OK
    // returns to the dialog and the second one completes the import.
    answer = [](const MessageRequest& box) {
        return box.text.startsWith("Column") ? QDialogButtonBox::No : QDialogButtonBox::Yes;
    };
    TImportDelimitedDlg dialog(options, nullptr);
    EXPECT_TRUE(Run(dialog, text, [&] {
        EXPECT_EQ(RadioGroupIndex(*Find<QGroupBox>(dialog, "DateFmtGroup")), 0);
        Find<QListWidget>(dialog, "DelimFileFields")->item(2)->setCheckState(Qt::Checked);
        TickNameAndOk(dialog);
        // Checked inside the script because the box has been answered by the time the click
        // returns, while the dialog is still open. Read as month first, the dates would need
        // months 20 and 31, so both fail: "2 of 2".
        ASSERT_EQ(boxes.size(), 1U);
        EXPECT_EQ(boxes[0].text.toStdString(),
                  "Column 3 (Born): 2 of 2 dates do not read as mm/dd/yyyy, for example \"20/08/2018\" and "
                  "\"31/12/2019\".\nDates that do not read are left blank.\nRead the file with this date format all "
                  "the same?");
        EXPECT_EQ(boxes[0].helpContext, 5204);
        EXPECT_TRUE(dialog.isVisible()) << "No goes back to the dialog";
        // Index 2 is day, month, four-digit year. Both dates fit it, so the second OK raises no
        // new warning and 20/08/2018 is stored as 20180820.
        RadioGroupButtons(*Find<QGroupBox>(dialog, "DateFmtGroup"))[2]->click();
        Find<QPushButton>(dialog, "OKBtn")->click();
    }));
    EXPECT_EQ(Questions(), std::vector<std::string>{"Accept Delimited File Additions and continue?"});
    EXPECT_EQ(boxes.size(), 2U) << "the day-first format reads every date";
    EXPECT_EQ(BirthOfRex(), "20180820");
}

TEST_F(ImportDelimitedDialog, AHeaderThatNamesItsDateFormatStartsAtIt)
{
    const std::string text = "Name,Sex,Birth (DD-MM-YYYY)\r\nRex,D,20-08-2018\r\n";
    TImportDelimitedDlg dialog(options, nullptr);
    EXPECT_TRUE(Run(dialog, text, [&] {
        // "DD-MM-YYYY" in the column's caption selects the day-first format and the "-" separator
        // without a click. The date therefore reads at the first OK, and the single box is the
        // final question.
        EXPECT_EQ(RadioGroupIndex(*Find<QGroupBox>(dialog, "DateFmtGroup")), 2);
        EXPECT_EQ(Find<QLineEdit>(dialog, "FileDateSeparator")->text(), "-");
        Find<QListWidget>(dialog, "DelimFileFields")->item(2)->setCheckState(Qt::Checked);
        TickNameAndOk(dialog);
    }));
    EXPECT_EQ(Questions(), std::vector<std::string>{"Accept Delimited File Additions and continue?"});
    EXPECT_EQ(boxes.size(), 1U);
    EXPECT_EQ(BirthOfRex(), "20180820");
}

TEST_F(ImportDelimitedDialog, TheThreeListsKeepRowBesideRowHoweverOneIsScrolled)
{
    std::string header = "Name";
    std::string sample = "Rex";
    // Makes 60 columns in total. The sample value of every third one is empty, so the sample list
    // has blank rows that must keep level with the filled ones beside them.
    for (int column = 1; column < 60; ++column) {
        header += ",Column " + std::to_string(column);
        sample += column % 3 == 0 ? "," : ",v" + std::to_string(column);
    }
    // More program fields than the file has columns.
    for (int title = 1; title <= 50; ++title)
        CurrentBreedFile->SetUserTitleAbbr(title, "T" + std::to_string(title));
    TImportDelimitedDlg dialog(options, nullptr);
    // Small enough that the lists cannot show their rows at once and have to scroll.
    dialog.resize(640, 330);
    EXPECT_TRUE(Run(dialog, header + "\r\n" + sample + "\r\n", [&] {
        QListWidget* lists[] = {Find<QListWidget>(dialog, "TarvexDataFields"),
                                Find<QListWidget>(dialog, "DelimFileFields"),
                                Find<QListWidget>(dialog, "SampleDataList")};
        // Row 3 starts at the same height in the three lists only if the rows above it take up the
        // same space in each.
        for (QListWidget* list : lists)
            EXPECT_EQ(list->visualItemRect(list->item(3)).top(), lists[1]->visualItemRect(lists[1]->item(3)).top())
                << list->objectName().toStdString() << ": one row height";
        const auto topRows = [&] {
            std::vector<int> rows;
            // The row found just inside the top left corner of the viewport is the first visible
            // one.
            for (QListWidget* list : lists)
                rows.push_back(list->indexAt(QPoint(2, 2)).row());
            return rows;
        };
        lists[1]->verticalScrollBar()->setValue(12);
        EXPECT_EQ(topRows(), (std::vector<int>{12, 12, 12})) << "by the scroll bar";
        // A delta of -120 is one notch of the wheel downwards. The event goes to the viewport, the
        // part of the list that receives wheel events from a real mouse.
        QWheelEvent wheel(QPointF(5, 5), lists[2]->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(lists[2]->viewport(), &wheel);
        const std::vector<int> wheeled = topRows();
        // No exact row is expected, because the number of lines per notch is a setting of the
        // platform; it is enough that the lists moved and moved alike.
        EXPECT_GT(wheeled[0], 12) << "by the wheel";
        EXPECT_EQ(wheeled, (std::vector<int>(3, wheeled[0])));
        lists[1]->setFocus();
        // Back to the top first, so that End has the whole way to go: from row 0 to row 59, the
        // last of the 60 columns. The program list has more rows than that and must still stop at
        // 59 with the others.
        lists[1]->setCurrentRow(0);
        QTest::keyClick(lists[1], Qt::Key_End);
        const std::vector<int> ended = topRows();
        EXPECT_GT(ended[1], wheeled[1]) << "by the keys";
        EXPECT_EQ(ended, (std::vector<int>(3, ended[1])));
        EXPECT_EQ(lists[0]->currentRow(), 59);
        EXPECT_EQ(lists[2]->currentRow(), 59);
    }));
}

TEST_F(ImportDelimitedDialog, TheImportIsKeptOnYesOnlyEvenWithMoreColumnsThanFields)
{
    // Columns beyond the program fields are read and left, ticked or not.
    std::string header = "Name";
    std::string line = "New Pup";
    // Together with "Name" this makes 80 columns, so the last one has index 79 and no program
    // field opposite. Ticking it must not disturb the import of the first column.
    for (int column = 1; column < 80; ++column) {
        header += ",Extra " + std::to_string(column);
        line += ",x" + std::to_string(column);
    }
    const std::string text = header + "\r\n" + line + "\r\n";
    // No comes before Yes, because `before` is valid only until an import has been kept.
    for (const auto reply : {QDialogButtonBox::No, QDialogButtonBox::Yes}) {
        SCOPED_TRACE(reply);
        answer = [reply](const MessageRequest&) { return reply; };
        boxes.clear();
        TImportDelimitedDlg dialog(options, nullptr);
        EXPECT_TRUE(Run(dialog, text, [&] {
            Find<QListWidget>(dialog, "DelimFileFields")->item(79)->setCheckState(Qt::Checked);
            TickNameAndOk(dialog);
        }));
        EXPECT_EQ(Questions(), std::vector<std::string>{"Accept Delimited File Additions and continue?"});
        EXPECT_EQ(boxes.back().helpContext, 1158);
        EXPECT_EQ(Holds("New Pup"), reply == QDialogButtonBox::Yes);
        if (reply == QDialogButtonBox::No) {
            EXPECT_EQ(SetFiles(), before);
        }
    }
}

TEST_F(ImportDelimitedDialog, DamagedFilesEndWithTheQuestionAndNoLeavesTheDataSetAsItWas)
{
    const std::string header = "Name,Owner\r\n";
    // The last-but-one text ends in the suffix s, which makes a std::string of the literal's full
    // length; as a plain char pointer it would end at the first NUL. The long line holds 3 << 20,
    // that is 3,145,728 letters in one field.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"cut inside a quoted field", header + "Rex,\"Ann, Bob"},
        {"last line without its end", header + "Rex,Ann"},
        {"a line of several megabytes", header + "Rex," + std::string(3 << 20, 'a') + "\r\n"},
        {"NUL bytes and noise", header + "Re\0x,\x01\xFF\x80\r\n\0\0\0\r\n"s},
        {"an empty file", ""},
    };
    // With No throughout, each case starts from the same data set and can be compared with the
    // same snapshot.
    answer = [](const MessageRequest&) { return QDialogButtonBox::No; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        TImportDelimitedDlg dialog(options, nullptr);
        EXPECT_TRUE(Run(dialog, c.text, [&] {
            // The empty file gives no columns, and there is no item to tick then. OK is pressed
            // all the same and is expected to lead to the final question as with the other files.
            if (Find<QListWidget>(dialog, "DelimFileFields")->count() > 0) {
                TickNameAndOk(dialog);
            } else {
                Find<QPushButton>(dialog, "OKBtn")->click();
            }
        }));
        EXPECT_EQ(Questions(), std::vector<std::string>{"Accept Delimited File Additions and continue?"});
        EXPECT_EQ(SetFiles(), before);
    }
}

TEST_F(ImportDelimitedDialog, ACharacterThatTheDataSetCannotHoldStopsTheImportFirst)
{
    TImportDelimitedDlg dialog(options, nullptr);
    // False is expected because the file is refused before the dialog shows. The three escaped
    // bytes are one character in UTF-8; it stands in the third line when the header is counted as
    // the first, which is the number the message must give.
    EXPECT_FALSE(Run(dialog, "Name\nRex\nMax \xE4\xB8\xAD\n", [] {}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("Line 3")) << boxes[0].text.toStdString();
    // The character shows as the file has it.
    EXPECT_TRUE(boxes[0].text.contains(QString::fromUtf8("(\"\xE4\xB8\xAD\")"))) << boxes[0].text.toStdString();
    EXPECT_EQ(boxes[0].kind, MessageKind::Error);
    EXPECT_EQ(SetFiles(), before);
}

TEST_F(ImportDelimitedDialog, CancelWhileReadingRestoresWithoutAQuestion)
{
    std::string text = "Name\r\n";
    for (int animal = 0; animal < 3000; ++animal)
        text += "Pup " + std::to_string(animal) + "\r\n";
    TImportDelimitedDlg dialog(options, nullptr);
    // Set up before the import because the meter appears while Run is busy. The title check limits
    // the press to the meter that carries the dialog's own title; a meter with a different title
    // is left to finish.
    ModalWatch<TProgressMeter> cancel([&dialog](TProgressMeter& meter) {
        if (meter.windowTitle() == dialog.windowTitle())
            meter.CancelButton()->click();
    });
    EXPECT_TRUE(Run(dialog, text, [&] { TickNameAndOk(dialog); }));
    EXPECT_TRUE(Questions().empty());
    // "Pup 0" is the first animal in the file, so even what was read before the press has to be
    // gone again.
    EXPECT_FALSE(Holds("Pup 0"));
    EXPECT_EQ(SetFiles(), before);
}

} // namespace
