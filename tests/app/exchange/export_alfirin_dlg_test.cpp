/*
 * Tests the Alfirin export dialog from its opening state to the files it writes. A small breed of
 * two parents and a pup is the data set, and the settings live in a temporary folder of each test.
 * A script works the controls while RunAlfirinExport blocks, and its result tells whether an
 * export was made. Settings pass from one dialog to the next through the shared options object,
 * which is how the test of saved choices can use a new dialog.
 */
#include "app/common/common_dialogs.h"
#include "app/common/progress_meter.h"
#include "app/exchange/export_alfirin_dlg.h"
#include "app/settings/program_settings.h"
#include "model/dog.h"
#include "reports/qt_text.h"
#include "tests/app/support/dialog_script.h"
#include "tests/model/dog_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <filesystem>

namespace {

// One export makes a file with each of these extensions, so a count of 5 means complete and 0
// means that nothing was left behind.
const char* const kExtensions[] = {".dbw", ".ixw", ".kxw", ".brw", ".bxw"};

// A breed with kennel club "KC" and the clearance headings "Hips" and "Eyes",
// two parents and their pup, as the current data set.
class ExportAlfirinDialog : public breed_test::DogTest {
protected:
    void SetUp() override
    {
        DogTest::SetUp();
        // The old folder has to be saved before the next line replaces it, so that TearDown can
        // put it back.
        savedUserDataFolder_ = UserDataFolder;
        UserDataFolder = folder.File("Tarvex Data");
        file->SetBreedFullName("Briard");
        file->SetThisKennelClub("KC");
        file->SetMedHeading(1, "Hips");
        file->SetMedHeading(2, "Eyes");
        // Store returns the number of the new animal, so both parents must be stored before the
        // pup that refers to them.
        const int32_t sire = Store("Kingsway Anchor");
        const int32_t dam = Store("Bluebell of Kingsway");
        Store("Kingsway Pride", sire, dam);
    }
    void TearDown() override
    {
        UserDataFolder = savedUserDataFolder_;
        DogTest::TearDown();
    }

    // Which of the five files of `base` exist.
    int FilesOf(const std::string& base) const
    {
        int count = 0;
        for (const char* extension : kExtensions)
            count += std::filesystem::exists(base + extension) ? 1 : 0;
        return count;
    }

    // Must stay declared before options_, which takes its path during initialization; members are
    // initialized in the order of declaration.
    QTemporaryDir dir_;
    ProgramSettings options_{{dir_.path(), dir_.path()}};
    std::string savedUserDataFolder_;
};

// Looks a control up by its object name and type, so the tests depend on the names set in the
// dialog.
template <typename Widget>
Widget* Control(const QWidget& dialog, const char* name)
{
    return Find<Widget>(dialog, QString::fromLatin1(name));
}

TEST_F(ExportAlfirinDialog, ActivationSetsTheCaptionsAndTheExtraFieldLists)
{
    for (const bool dual : {false, true}) {
        SCOPED_TRACE(dual ? "dual registration" : "one registration");
        // Set before the dialog is built and shown, since the visibility of the dual registration
        // box depends on it.
        file->SetDualReg(dual);
        TExportAlfirinDlg dialog(options_, *file, nullptr);
        const auto ran = WhenShown(dialog, [&] {
            EXPECT_EQ(dialog.windowTitle(), "Export Data in Alfrn Format from Briard data set");
            EXPECT_EQ(Control<QCheckBox>(dialog, "UseAKC")->text(), "Use KC Number");
            EXPECT_EQ(Control<QRadioButton>(dialog, "DateFormat0")->text(), "Short Date " + FromCp1252(ShortDateMask));
            EXPECT_EQ(Control<QRadioButton>(dialog, "DateFormat1")->text(), "Long Date " + FromCp1252(LongDateMask));
            EXPECT_EQ(Control<QCheckBox>(dialog, "UseDual")->isVisible(), dual);
            auto* extra = Control<QComboBox>(dialog, "CustomData4");
            // The seven entries are "(none)" at 0, then the headings; the fixture names the first
            // two, so Hips is 1 and Eyes 2. The count is asserted because the texts are read by
            // index next.
            ASSERT_EQ(extra->count(), 7);
            EXPECT_EQ(extra->itemText(0), "(none)");
            EXPECT_EQ(extra->itemText(1), "Hips");
            EXPECT_EQ(extra->itemText(2), "Eyes");
            EXPECT_EQ(Control<QSpinBox>(dialog, "WordSize")->value(), 1) << "the stored 0 is below the range";
            EXPECT_EQ(Control<QPushButton>(dialog, "SettingsBtn")->toolTip(), "Save Settings for this Session");
        });
        // The script presses neither OK nor Cancel, so the dialog is cancelled for it and no
        // export is made.
        EXPECT_FALSE(dialog.RunAlfirinExport());
        EXPECT_TRUE(*ran);
    }
}

TEST_F(ExportAlfirinDialog, SaveSettingsAndANewShowingGiveBackEveryChoice)
{
    file->SetDualReg(true);
    {
        // The block ends this dialog before the second one is made, so the choices can reach that
        // one only through options_.
        TExportAlfirinDlg dialog(options_, *file, nullptr);
        const auto ran = WhenShown(dialog, [&] {
            for (const char* button : {"SortType1", "ExportType1", "DateFormat1", "RegNoFormat2"})
                Control<QRadioButton>(dialog, button)->click();
            // A click toggles, so the boxes must start unticked for these four to end up ticked.
            for (const char* box : {"UseAKC", "UseOriginal", "UseDual", "NoApostrophe"})
                Control<QCheckBox>(dialog, box)->click();
            Control<QSpinBox>(dialog, "WordSize")->setValue(4);
            Control<QComboBox>(dialog, "CustomData1")->setCurrentIndex(2);
            Control<QComboBox>(dialog, "CustomData3")->setCurrentIndex(6);
            // The settings are saved by this button alone: the dialog is cancelled afterwards, and
            // the values must still be there.
            Control<QPushButton>(dialog, "SettingsBtn")->click();
        });
        EXPECT_FALSE(dialog.RunAlfirinExport());
        EXPECT_TRUE(*ran);
    }
    // The number at the end of a radio button's name is the value stored for its group, so
    // RegNoFormat2 gives 2. Lists 2 and 4 were not touched and keep 0.
    for (const auto& [value, stored] : std::vector<std::pair<const char*, int>>{{"Sort", 1},
                                                                                {"Export", 1},
                                                                                {"Date", 1},
                                                                                {"RegNo", 2},
                                                                                {"WordSize", 4},
                                                                                {"Data 1", 2},
                                                                                {"Data 2", 0},
                                                                                {"Data 3", 6},
                                                                                {"Data 4", 0}})
        EXPECT_EQ(options_.Int("Alfirin", value), stored) << value;
    // The keys differ from the control names, as UseAKC is stored under AddAKC. They have to be
    // spelled exactly as here, "NoApostrophy" included, to find the values.
    for (const char* value : {"AddAKC", "AddOriginal", "AddAlternate", "NoApostrophy"})
        EXPECT_TRUE(options_.Bool("Alfirin", value)) << value;

    TExportAlfirinDlg again(options_, *file, nullptr);
    const auto ran = WhenShown(again, [&] {
        // Read without touching a control, so these are the choices the new dialog loaded by
        // itself. Unlike the stored numbers, they are typed values, which also checks the mapping
        // from one to the other.
        const AlfirinSettings choices = again.Choices();
        EXPECT_EQ(choices.sortType, AlfirinSort::DatabaseOrder);
        EXPECT_EQ(choices.exportType, AlfirinHost::Unix);
        EXPECT_EQ(choices.dateFormat, AlfirinDateFormat::Long);
        EXPECT_EQ(choices.regNoFormat, AlfirinRegNoFormat::NumberBeforeBody);
        EXPECT_TRUE(choices.useAKC && choices.useOriginal && choices.useDual && choices.noApostrophe);
        EXPECT_EQ(choices.wordSize, 4);
        EXPECT_EQ(choices.customData, (std::array<int32_t, 4>{2, 0, 6, 0}));
    });
    EXPECT_FALSE(again.RunAlfirinExport());
    EXPECT_TRUE(*ran);
}

TEST_F(ExportAlfirinDialog, OKAsksForTheNameInTheUserDataFolderAndWritesTheFiveFiles)
{
    std::vector<FileRequest> requests;
    const std::string base = folder.File("Kingsway");
    ScopedCommonDialogAnswers answers({.fileName = [&](const FileRequest& request) -> std::optional<QString> {
        requests.push_back(request);
        // The answer carries the extension of just one of the five files. All five are expected
        // beside each other under the bare name, so the extension must be removed before the
        // others are added.
        return PathText(base + ".kxw");
    }});
    TExportAlfirinDlg dialog(options_, *file, nullptr);
    const auto ran = WhenShown(dialog, [&] { Control<QPushButton>(dialog, "OKBtn")->click(); });
    EXPECT_TRUE(dialog.RunAlfirinExport());
    EXPECT_TRUE(*ran);
    // One request for five files: the name is asked for once and shared by them.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].mode, FileRequest::Mode::Save);
    EXPECT_EQ(requests[0].folder, PathText(UserDataFolder));
    EXPECT_EQ(requests[0].fileName, "");
    EXPECT_EQ(requests[0].filter, "Alfirin Database (*.dbw *.brw *.bxw *.ixw *.kxw)");
    EXPECT_EQ(FilesOf(base), 5);
    // The expected text is compared byte for byte, CR LF line ends included, so a change to the
    // format of this file shows up here.
    EXPECT_EQ(folder.Read("Kingsway.brw"), "1|1x2bFFFFFFFF\r\n2|1x2bFFFFFFFF\r\n1x2bFFFFFFFF|1|2|3\r\n");
}

// Goes through the three places where a user can back out, each one step later than the one
// before, and expects no file from any of them.
TEST_F(ExportAlfirinDialog, CancelInTheDialogTheFileDialogOrTheProgressWindowWritesNothing)
{
    const std::string base = folder.File("Kingsway");
    int asked = 0;
    ScopedCommonDialogAnswers answers({.fileName = [&](const FileRequest&) -> std::optional<QString> {
        ++asked;
        // The first request is answered as cancelled and later ones with a name, so the two runs
        // of the loop below stop at different points.
        return asked == 1 ? std::nullopt : std::optional<QString>(PathText(base));
    }});
    {
        TExportAlfirinDlg dialog(options_, *file, nullptr);
        WhenShown(dialog, [&] { Control<QPushButton>(dialog, "CancelBtn")->click(); });
        EXPECT_FALSE(dialog.RunAlfirinExport());
        // Cancel in the dialog itself must end things before a file name is asked for, which also
        // leaves the counter at 0 for the loop.
        EXPECT_EQ(asked, 0);
    }
    for (int run = 1; run <= 2; ++run) {
        // The second run's progress window is cancelled as it shows: the
        // export of three animals is over before the events run again.
        ShowWatch<TProgressMeter> cancel([](TProgressMeter& meter) { meter.CancelButton()->click(); });
        TExportAlfirinDlg dialog(options_, *file, nullptr);
        WhenShown(dialog, [&] { Control<QPushButton>(dialog, "OKBtn")->click(); });
        EXPECT_FALSE(dialog.RunAlfirinExport()) << run;
        // Run 1 stops at the file dialog. Run 2 gets a name and is stopped in the progress window.
        // Each asks once, so the counter equals the run number.
        EXPECT_EQ(asked, run);
    }
    // Checked after all the runs, so it also covers files that the cancelled export may have
    // begun: they must be gone.
    EXPECT_EQ(FilesOf(base), 0);
}

} // namespace
