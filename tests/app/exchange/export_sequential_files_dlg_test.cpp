/*
 * Tests the export of a data set as sequential files, loose or in a zip archive, and the password
 * dialog that goes with it. Run shows the export dialog, lets a script press its controls and
 * returns the dialog's result, while scoped answers stand in for the save dialog. The tests then
 * compare the output folder, the archive members, the stored settings and the temporary folder
 * with what is expected. The second fixture runs the password dialog by itself through Ask and
 * records the message boxes it raises.
 */
#include "app/common/common_dialogs.h"
#include "app/common/date_field.h"
#include "app/common/message_boxes.h"
#include "app/exchange/export_sequential_files_dlg.h"
#include "app/exchange/sequential_file_password_dlg.h"
#include "app/settings/program_settings.h"
#include "exchange/zip/zip_archive.h"
#include "model/dog.h"
#include "reports/qt_text.h"
#include "tests/app/support/dialog_script.h"
#include "tests/model/date_settings.h"
#include "tests/model/dog_fixture.h"
#include "tests/model/file_bytes.h"
#include "tests/model/scoped_temp_folder.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <filesystem>

namespace {

// The widget type defaults to a line edit, so text fields are fetched without a type argument and
// buttons or panels name theirs.
template <typename Widget = QLineEdit>
Widget* SequentialControl(const QWidget& dialog, const char* name)
{
    return Find<Widget>(dialog, QString::fromLatin1(name));
}

// A breed "Sheltie" with two animals as the current data set; the export
// goes to the folder "out" and TempFolder is a folder of its own.
class ExportSequentialDialog : public breed_test::DogTest {
protected:
    void SetUp() override
    {
        DogTest::SetUp();
        file->SetBreedFullName("Sheltie");
        Store("Kingsway Anchor");
        Store("Bluebell of Kingsway");
        // Both folders have to exist before a test looks into them: directory_iterator and
        // is_empty throw for a missing folder, even where the test expects that nothing was
        // written.
        std::filesystem::create_directories(out);
        std::filesystem::create_directories(temp);
    }

    // Answers the save dialog with `name` in "out"; the request is kept. A
    // name without an extension gets the default suffix, as the dialog does.
    ScopedCommonDialogAnswers SaveAs(const std::string& typed)
    {
        // `typed` is captured by value because the lambda outlives this call. The extension is
        // judged on the typed name alone: "Shelties.DA1" stays as it is, while "Shelties" with the
        // default suffix DA1 would become "Shelties.DA1".
        return ScopedCommonDialogAnswers(
            {.fileName = [this, typed](const FileRequest& request) -> std::optional<QString> {
                requests.push_back(request);
                QString chosen = PathText((out / typed).string());
                if (std::filesystem::path(typed).extension().empty())
                    chosen += QStringLiteral(".") + request.defaultSuffix;
                return chosen;
            }});
    }
    ScopedMessageAnswerer Boxes()
    {
        return ScopedMessageAnswerer([this](const MessageRequest& request) {
            boxes.push_back(request);
            return QDialogButtonBox::Ok;
        });
    }
    // Runs the export from the main window with `script` on the shown dialog.
    QDialog::DialogCode Run(const std::function<void(TExportSequentialFilesDlg&)>& script)
    {
        // The dialog lives just for this call, so scripts must not keep the reference. Its result
        // is read after the write call has returned, when the dialog is closed but still exists.
        TExportSequentialFilesDlg dialog(options, nullptr);
        const auto ran = WhenShown(dialog, [&] { script(dialog); });
        dialog.WriteSequentialFiles(false, true);
        EXPECT_TRUE(*ran);
        return static_cast<QDialog::DialogCode>(dialog.result());
    }
    std::vector<std::string> Written() const
    {
        // Sorted because a directory iterator promises no order, and the tests compare whole
        // lists. The names are converted from path to std::string implicitly, which works where
        // native paths are made of char.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(out))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    bool TempIsEmpty() const { return std::filesystem::is_empty(temp); }

    QTemporaryDir dir;
    ProgramSettings options{{dir.path(), dir.path()}};
    // Fixes the date format for the test's lifetime, so that texts such as "01/01/1980" do not
    // depend on the machine's locale.
    ScopedDateSettings dates{LocaleWith("MM/dd/yyyy", "MMMM d, yyyy", '/')};
    // Declaration order matters from here: `tempFolder` is initialised from `temp`, so it must
    // come after it. Both folders lie below the base fixture's `folder`, which is already built by
    // then.
    std::filesystem::path out = folder.Path() / "out";
    std::filesystem::path temp = folder.Path() / "temp";
    ScopedTempFolder tempFolder{temp.string() + '/'};
    std::vector<FileRequest> requests;
    std::vector<MessageRequest> boxes;
};

TEST_F(ExportSequentialDialog, ShowsTheStoredChoicesAndSavesThemBack)
{
    // Stored before the dialog is built, so that the ticked Comments box shows a setting being
    // read and the check at the end shows it surviving the save.
    options.SetBool("Sequential", "Comments", true);
    EXPECT_EQ(Run([&](TExportSequentialFilesDlg& dialog) {
                  EXPECT_EQ(dialog.windowTitle(), "Write Sequential Files from Sheltie data set");
                  EXPECT_EQ(DateFieldText(SequentialControl(dialog, "RevDate")), "") << "a stored -1 shows no date";
                  EXPECT_TRUE(SequentialControl<QCheckBox>(dialog, "CommentsCheckBox")->isChecked());
                  // The password applies to an archive, so its box is off until the zip box is
                  // ticked. The clicks below have to keep that order, because click() does nothing
                  // on a disabled button.
                  EXPECT_FALSE(SequentialControl<QCheckBox>(dialog, "AddPassword")->isEnabled());
                  EXPECT_FALSE(SequentialControl<QWidget>(dialog, "ProgressPanel")->isVisible());
                  SequentialControl<QCheckBox>(dialog, "MakeZip")->click();
                  EXPECT_TRUE(SequentialControl<QCheckBox>(dialog, "AddPassword")->isEnabled());
                  SequentialControl<QCheckBox>(dialog, "AddPassword")->click();
                  SequentialControl<QCheckBox>(dialog, "MicroChipCheckBox")->click();
                  SequentialControl<QRadioButton>(dialog, "SortType1")->click();
                  // Leaving the date empty puts 1 January 1980 into it.
                  SequentialControl(dialog, "RevDate")->setFocus();
                  // Lets the focus change take effect before the next click takes the focus away
                  // again.
                  Settle();
                  // A mouse click rather than click(), because click() presses the button without
                  // moving the focus, and it is the loss of focus that fills in the date.
                  QTest::mouseClick(SequentialControl<QPushButton>(dialog, "SettingsBtn"), Qt::LeftButton);
                  Settle();
                  EXPECT_EQ(SequentialControl(dialog, "RevDate")->text(), "01/01/1980");
                  QTest::mouseClick(SequentialControl<QPushButton>(dialog, "SettingsBtn"), Qt::LeftButton);
              }),
              QDialog::Rejected);
    // The dialog ended as Rejected and the choices are stored all the same: saving them does not
    // depend on an export having been made.
    EXPECT_EQ(options.Int("Sequential", "Sort"), 1);
    EXPECT_EQ(options.Int("Sequential", "Date"), EncodeDayNumber(1, 1, 1980, 0));
    for (const char* value : {"Microchip", "Archive", "Comments", "Password"})
        EXPECT_TRUE(options.Bool("Sequential", value)) << value;
    EXPECT_TRUE(Written().empty());
}

TEST_F(ExportSequentialDialog, StartWritesALooseSetAndTheUpdateFlag)
{
    options.SetText(kCustomizationSection, "Custom 1", QStringLiteral("000000000040"));
    const auto answers = SaveAs("Shelties.DA1");
    EXPECT_EQ(
        Run([](TExportSequentialFilesDlg& dialog) { SequentialControl<QPushButton>(dialog, "StartBtn")->click(); }),
        QDialog::Accepted);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].caption, "Save Sequential Files");
    EXPECT_EQ(requests[0].defaultSuffix, "DA1");
    EXPECT_EQ(requests[0].mode, FileRequest::Mode::Save);
    EXPECT_EQ(requests[0].folder, PathText(UserDataFolder));
    // The typed extension "DA1" is not taken over as it stands: it is replaced by a lower-case one
    // for each file of the set. The ninth file, with the extension upd, holds the date.
    EXPECT_EQ(Written(),
              (std::vector<std::string>{"Shelties.da0", "Shelties.da1", "Shelties.da2", "Shelties.da3", "Shelties.da4",
                                        "Shelties.da5", "Shelties.da6", "Shelties.da7", "Shelties.upd"}));
    EXPECT_NE(FileBytes((out / "Shelties.da1").string()).find("Kingsway Anchor,"), std::string::npos);
    DateParts today;
    DecodeDayNumber(TodayDayNumber(), today.day, today.month, today.year);
    // The expected line is built with the same formatter and the mask in force, so the check
    // follows the current day. The line ends in CR LF.
    EXPECT_EQ(FileBytes((out / "Shelties.upd").string()),
              FormatDateByMask(today, LongDateMask, SystemDateLocale, true) + "\r\n");
}

TEST_F(ExportSequentialDialog, AnArchiveUnderABareNameGetsZipAndThePassword)
{
    options.SetBool("Sequential", "Archive", true);
    options.SetBool("Sequential", "Password", true);
    const auto answers = SaveAs("Shelties");
    // Registered before the export starts, because the password dialog opens while Run is still
    // inside the write call. Both entries have to agree, otherwise OK would not close the dialog.
    NextModal<TSequentialFilePasswordDlg> password([](TSequentialFilePasswordDlg& asker) {
        QTest::keyClicks(SequentialControl(asker, "Password"), "secret");
        QTest::keyClicks(SequentialControl(asker, "Confirmation"), "secret");
        SequentialControl<QPushButton>(asker, "OKBtn")->click();
    });
    EXPECT_EQ(
        Run([](TExportSequentialFilesDlg& dialog) { SequentialControl<QPushButton>(dialog, "StartBtn")->click(); }),
        QDialog::Accepted);
    EXPECT_TRUE(password.ran);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].caption, "Save Sequential File Archive");
    // The archive is the sole file in the output folder: no member may be left lying beside it,
    // and the temporary folder must be empty as well.
    EXPECT_EQ(Written(), std::vector<std::string>{"Shelties.zip"});
    ZipArchive archive((out / "Shelties.zip").string());
    ASSERT_TRUE(archive.Read().Done());
    // An ASSERT, not an EXPECT, since the lines below index the first member.
    ASSERT_EQ(archive.Members().size(), 7u) << "no comments: no .da6";
    EXPECT_EQ(archive.Members()[0].name, "Shelties.da0");
    EXPECT_TRUE(archive.Members()[0].encrypted);
    EXPECT_TRUE(TempIsEmpty());
}

TEST_F(ExportSequentialDialog, CancelDuringTheWriteStopsItAndLeavesNoArchive)
{
    options.SetBool("Sequential", "Archive", true);
    // The timer is started from inside the save answer, the last moment before writing begins.
    // With a delay of 0 it fires as soon as the export processes events, and by then the export
    // dialog is the active modal widget again. A press made before the answer would come before
    // there is any write to stop.
    const auto answers = ScopedCommonDialogAnswers({.fileName = [this](const FileRequest&) {
        // Pressed while the set is written: the first pump of events sees it.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<TExportSequentialFilesDlg*>(QApplication::activeModalWidget());
            // Leaves just this lambda on failure; the test function itself carries on.
            ASSERT_NE(dialog, nullptr);
            // The visible archive panel and the hidden Start button show that the write is under
            // way when Cancel is pressed.
            EXPECT_TRUE(SequentialControl<QWidget>(*dialog, "ArchivePanel")->isVisible());
            EXPECT_FALSE(SequentialControl<QWidget>(*dialog, "StartBtn")->isVisible());
            SequentialControl<QPushButton>(*dialog, "CancelBtn")->click();
        });
        return std::optional<QString>(PathText((out / "Shelties.zip").string()));
    }});
    // Rejected tells a write that was stopped from one that was finished, which gives Accepted.
    EXPECT_EQ(
        Run([](TExportSequentialFilesDlg& dialog) { SequentialControl<QPushButton>(dialog, "StartBtn")->click(); }),
        QDialog::Rejected);
    EXPECT_TRUE(Written().empty());
    EXPECT_TRUE(TempIsEmpty());
}

TEST_F(ExportSequentialDialog, ASaveDialogLeftWithCancelWritesNothing)
{
    // An optional without a value stands for Cancel in the save dialog. The result alone does not
    // tell this from a finished export, so the empty output folder is what proves that nothing was
    // written.
    const auto answers =
        ScopedCommonDialogAnswers({.fileName = [](const FileRequest&) { return std::optional<QString>(); }});
    EXPECT_EQ(
        Run([](TExportSequentialFilesDlg& dialog) { SequentialControl<QPushButton>(dialog, "StartBtn")->click(); }),
        QDialog::Accepted)
        << "Start closes with OK either way";
    EXPECT_TRUE(Written().empty());
}

class PasswordDialog : public ::testing::Test {
protected:
    // The password `script` gives in the dialog, with the boxes it raised.
    std::string Ask(bool askOnly, const std::function<void(TSequentialFilePasswordDlg&)>& script)
    {
        // The answerer lasts for one call of Ask, but `boxes` belongs to the fixture and keeps
        // growing. A test that asks twice has to clear it in between if it counts boxes per call.
        const ScopedMessageAnswerer answerer([this](const MessageRequest& request) {
            boxes.push_back(request);
            return QDialogButtonBox::Ok;
        });
        TSequentialFilePasswordDlg asker(nullptr);
        const auto ran = WhenShown(asker, [&] { script(asker); });
        // The script runs inside GetPassword, so `ran` has its final value only after this line.
        const std::string password = asker.GetPassword(askOnly);
        EXPECT_TRUE(*ran);
        return password;
    }
    std::vector<MessageRequest> boxes;
};

TEST_F(PasswordDialog, TwoDifferentEntriesAreRefusedAndEmptied)
{
    EXPECT_EQ(Ask(false,
                  [](TSequentialFilePasswordDlg& asker) {
                      QTest::keyClicks(SequentialControl(asker, "Password"), "one");
                      QTest::keyClicks(SequentialControl(asker, "Confirmation"), "two");
                      // The message box is answered at once by the answerer, so the click returns
                      // with the refusal complete and the state can be checked on the next lines.
                      SequentialControl<QPushButton>(asker, "OKBtn")->click();
                      EXPECT_TRUE(asker.isVisible());
                      EXPECT_EQ(SequentialControl(asker, "Password")->text(), "");
                      EXPECT_EQ(SequentialControl(asker, "Confirmation")->text(), "");
                      EXPECT_EQ(FocusedName(), "Password");
                      // keyClicks adds to the text already there, so this second attempt works
                      // because the refusal emptied both fields. Trimming makes " three " equal to
                      // "three", and the trimmed text is what comes back.
                      QTest::keyClicks(SequentialControl(asker, "Password"), " three ");
                      QTest::keyClicks(SequentialControl(asker, "Confirmation"), "three");
                      SequentialControl<QPushButton>(asker, "OKBtn")->click();
                  }),
              "three")
        << "blanks trimmed";
    // One box for the refused pair and none for the accepted one.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Confirmation not correct, enter again");
    EXPECT_EQ(boxes[0].kind, MessageKind::Error);
    EXPECT_EQ(boxes[0].helpContext, 1129);
}

TEST_F(PasswordDialog, CancelAndEmptyEntriesGiveNoPassword)
{
    // Cancel drops what was typed and says so in a box. An OK with both fields empty gives the
    // same empty string but no box, so the returned text does not tell the caller which of the two
    // happened.
    EXPECT_EQ(Ask(false,
                  [](TSequentialFilePasswordDlg& asker) {
                      QTest::keyClicks(SequentialControl(asker, "Password"), "typed");
                      SequentialControl<QPushButton>(asker, "CancelBtn")->click();
                  }),
              "");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "No password will be used.");
    EXPECT_EQ(boxes[0].kind, MessageKind::Information);
    boxes.clear();
    EXPECT_EQ(
        Ask(false, [](TSequentialFilePasswordDlg& asker) { SequentialControl<QPushButton>(asker, "OKBtn")->click(); }),
        "");
    EXPECT_TRUE(boxes.empty()) << "two empty entries are equal";
}

TEST_F(PasswordDialog, AskOnlyHidesTheConfirmation)
{
    // With the confirmation hidden the single entry is taken as it is, without a comparison. The
    // height check makes sure that the dialog has shrunk to the short form.
    EXPECT_EQ(Ask(true,
                  [](TSequentialFilePasswordDlg& asker) {
                      EXPECT_EQ(asker.height(), TSequentialFilePasswordDlg::kAskOnlyHeight);
                      EXPECT_FALSE(SequentialControl(asker, "Confirmation")->isVisible());
                      QTest::keyClicks(SequentialControl(asker, "Password"), "pw");
                      SequentialControl<QPushButton>(asker, "OKBtn")->click();
                  }),
              "pw");
    EXPECT_EQ(
        Ask(true,
            [](TSequentialFilePasswordDlg& asker) { SequentialControl<QPushButton>(asker, "CancelBtn")->click(); }),
        "");
    EXPECT_TRUE(boxes.empty()) << "Cancel asks nothing in ask-only mode";
}

} // namespace
