/*
 * Drives the real options window with simulated clicks and keys, then checks what reached its
 * controls, its settings, the program's globals and the settings store. The fixture gives each
 * test its own store and a temporary program folder with a small country list. A test usually puts
 * values in the store, makes the dialog, runs its steps through WhileShown and checks the outcome
 * once the window has closed. OK carries edits on to the globals and the store, while Cancel goes
 * back to the stored values, so many checks compare several of these places.
 */
#include "app/common/application_hints.h"
#include "app/common/common_dialogs.h"
#include "app/help/help_window.h"
#include "app/options/country_name_menu.h"
#include "app/options/program_options_dlg.h"
#include "model/breed_file.h"
#include "model/common_routines.h"
#include "tests/app/support/dialog_script.h"
#include "tests/app/support/settings_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>

#include <functional>

namespace {

class ProgramOptions : public testing::Test {
protected:
    void SetUp() override
    {
        // These are globals, so each test points them at its own folder before it makes a dialog.
        ProgramFolder = QDir(programFolder_.path()).filePath("").toStdString();
        ShippedFilesFolder = ProgramFolder;
        QFile file(programFolder_.filePath("Country.sup"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The names are deliberately not in alphabetical order, so a test that sees France first
        // knows the list was sorted.
        file.write("[Countries]\r\nCount=3\r\nName 1=Netherlands, NL\r\nName 2=Germany, D\r\nName 3=France, F\r\n");
    }

    // Tooltip hints and their delay apply to the whole application, so a test that switches them
    // off would otherwise affect the ones that follow.
    void TearDown() override { SetApplicationHints(true, 1500); }

    // Dialogs made in one test share its store, so a later one can see what an earlier one saved.
    // Tests that need stored values write them before calling this.
    std::unique_ptr<TProgramOptionsDlg> MakeDialog()
    {
        return std::make_unique<TProgramOptionsDlg>(nullptr, store_.Opener(),
                                                    QDir(programFolder_.path()).filePath("stirpex.int").toStdString());
    }

    void Store(const QString& key, const QVariant& value) { store_.Store()->setValue(key, value); }
    QVariant Stored(const QString& key) { return store_.Store()->value(key); }

    // Runs `steps` while the window is open (by ShowOptions unless `show` says
    // otherwise); unless the steps closed it, it is cancelled afterwards.
    static void WhileShown(TProgramOptionsDlg& dialog, const std::function<void()>& steps,
                           const std::function<void()>& show = {})
    {
        // The steps must be arranged before the window is shown, because showing it does not
        // return until it has closed.
        const auto ran = WhenShown(dialog, steps);
        if (show) {
            show();
        } else {
            dialog.ShowOptions();
        }
        // Checks inside the steps prove nothing if the window never appeared, so this makes such a
        // run fail.
        EXPECT_TRUE(*ran);
    }

    static QTabBar* Tabs(const QWidget& dialog) { return Find<QTabWidget>(dialog, "OptionsNoteBook")->tabBar(); }

    // Page values start at 1 and tab indexes at 0. Hidden pages keep their index, so the
    // subtraction holds whichever pages are visible.
    static void ClickTab(const QWidget& dialog, OptionsPage page)
    {
        QTabBar* tabs = Tabs(dialog);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(static_cast<int>(page) - 1).center());
    }

    // Clicks the row as a user would, so selection signals and button updates take place. The
    // list's page must be showing for the position to be real. The assertion leaves only this
    // helper, and the calling test carries on after it fails.
    static void ClickItem(QListWidget* list, const QString& text)
    {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.constFirst()).center());
    }

    static QStringList Items(const QListWidget* list)
    {
        QStringList items;
        for (int row = 0; row < list->count(); ++row)
            items << list->item(row)->text();
        return items;
    }

    // Types twelve digits without dashes from the start of the field, where they replace the old
    // ones and the dashes are passed over. The focus stays in the field, so whatever happens on
    // leaving it has not happened yet.
    static void TypeCode(const QWidget& dialog, const QString& digits)
    {
        auto* code = Find<QLineEdit>(dialog, "Custom1");
        code->setFocus();
        code->setCursorPosition(0);
        QTest::keyClicks(code, digits);
    }

    // The tests hold their dialogs as locals, so these are gone before the store and the folder
    // are destroyed.
    SettingsFixture store_;
    QTemporaryDir programFolder_;
};

TEST_F(ProgramOptions, AStoredCodeListsItsLinesAndCodeZeroWithOkHidesThePage)
{
    // With this value at 1 the customization page is there from the start, without the hidden
    // click on the tabs.
    Store("Customization/p-1", 1);
    Store("Customization/Custom 1", "000000000041");
    auto dialog = MakeDialog();
    WhileShown(*dialog, [&] {
        ASSERT_TRUE(dialog->PageVisible(OptionsPage::Customization));
        EXPECT_FALSE(dialog->PageVisible(OptionsPage::CertificateFile));
        ClickTab(*dialog, OptionsPage::Customization);
        EXPECT_EQ(Find<QLineEdit>(*dialog, "Custom1")->text(), "0000-0000-0041");
        EXPECT_EQ(Items(Find<QListWidget>(*dialog, "CustomizationList")),
                  (QStringList{"Data set to read only 0000-0000-0001",
                               "Create Flag file for update availability 0000-0000-0040"}));

        // Zeros clear every bit. The new code is taken over by OK; no Tab out of the field is
        // needed.
        TypeCode(*dialog, "000000000000");
        QTest::mouseClick(Find<QPushButton>(*dialog, "OKBtn"), Qt::LeftButton);
    });
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The page that was open has just been hidden, so the window falls back to Settings.
    EXPECT_EQ(dialog->CurrentPage(), OptionsPage::Settings);
    EXPECT_FALSE(dialog->PageVisible(OptionsPage::Customization));
    EXPECT_EQ(dialog->Settings().CustomizationCode(), 0u);
    EXPECT_EQ(Stored("Customization/p-1").toInt(), 0);
    // A zero code removes its key, whereas the page's own flag above is written as 0.
    EXPECT_FALSE(store_.Store()->contains("Customization/Custom 1"));
}

TEST_F(ProgramOptions, LeavingTheCodeFieldWithBit0x10ShowsTheCertificatePage)
{
    Store("Customization/p-1", 1);
    // The starting code lacks bit 0x10, so the certificate page can only come from what is typed.
    Store("Customization/Custom 1", "000000000001");
    auto dialog = MakeDialog();
    WhileShown(*dialog, [&] {
        ClickTab(*dialog, OptionsPage::Customization);
        TypeCode(*dialog, "000000000010");
        // Typing alone changes nothing; the page follows once the field is left.
        EXPECT_FALSE(dialog->PageVisible(OptionsPage::CertificateFile));
        QTest::keyClick(Find<QLineEdit>(*dialog, "Custom1"), Qt::Key_Tab);
        Settle();
        EXPECT_TRUE(dialog->PageVisible(OptionsPage::CertificateFile));
        EXPECT_EQ(Items(Find<QListWidget>(*dialog, "CustomizationList")),
                  QStringList{"Read / Write Delimited File on Enter Screen 0000-0000-0010"});
    });
}

TEST_F(ProgramOptions, CtrlRightClickOnTheTabsRevealsTheCustomizationPageOnlyFromHelpLevel)
{
    struct Case {
        OptionsPage page;
        Qt::KeyboardModifiers keys;
        bool revealed;
    };
    // Both conditions are needed, so each failing row breaks just one of them: the key on Help
    // Level, or the page with the key held.
    const std::vector<Case> cases = {
        {OptionsPage::HelpLevel, Qt::ControlModifier, true},
        {OptionsPage::HelpLevel, Qt::NoModifier, false},
        {OptionsPage::Settings, Qt::ControlModifier, false},
        {OptionsPage::Countries, Qt::ControlModifier, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.page));
        // A new dialog for each case keeps a page revealed by one row from showing up in the next.
        auto dialog = MakeDialog();
        WhileShown(*dialog, [&] {
            ASSERT_FALSE(dialog->PageVisible(OptionsPage::Customization));
            ClickTab(*dialog, test.page);
            // The notebook's help number follows the current page: a page with value 1 gives 28100
            // + 100 = 28200. It also confirms that the tab click landed.
            EXPECT_EQ(HelpContextFor(Find<QTabWidget>(*dialog, "OptionsNoteBook")),
                      28100 + 100 * static_cast<int>(test.page));
            QTabBar* tabs = Tabs(*dialog);
            QTest::mouseClick(tabs, Qt::RightButton, test.keys, tabs->tabRect(tabs->currentIndex()).center());
            EXPECT_EQ(dialog->PageVisible(OptionsPage::Customization), test.revealed);
        });
    }
}

TEST_F(ProgramOptions, TheCurrentTabIsAqua)
{
    auto dialog = MakeDialog();
    WhileShown(*dialog, [&] {
        ClickTab(*dialog, OptionsPage::Fonts);
        QTabBar* tabs = Tabs(*dialog);
        const QImage image = tabs->grab().toImage();
        // Samples three pixels in from the tab's left edge at mid height, to hit the background
        // and not the caption.
        const auto colorIn = [&](OptionsPage page) {
            const QRect tab = tabs->tabRect(static_cast<int>(page) - 1);
            return image.pixelColor(tab.left() + 3, tab.center().y());
        };
        EXPECT_EQ(colorIn(OptionsPage::Fonts), QColor(0, 255, 255));
        EXPECT_NE(colorIn(OptionsPage::Settings), QColor(0, 255, 255));
    });
}

TEST_F(ProgramOptions, CountriesAreAddedOnceAndTheListFileIsReadOnce)
{
    auto dialog = MakeDialog();
    auto* all = Find<QListWidget>(*dialog, "AllCountriesList");
    auto* menu = Find<QListWidget>(*dialog, "ActiveCountriesList");
    WhileShown(*dialog, [&] {
        EXPECT_EQ(all->count(), 0); // read when the page is first shown
        ClickTab(*dialog, OptionsPage::Countries);
        ASSERT_EQ(Items(all), (QStringList{"France, F", "Germany, D", "Netherlands, NL"}));
        auto* add = Find<QPushButton>(*dialog, "AddBtn");
        EXPECT_FALSE(add->isEnabled());
        // The second round adds a country that is already in the menu. The button is still enabled
        // then, so it is the adding itself that refuses the duplicate.
        for (int time = 0; time < 2; ++time) {
            ClickItem(all, "France, F");
            ASSERT_TRUE(add->isEnabled());
            QTest::mouseClick(add, Qt::LeftButton);
        }
        ClickItem(all, "Netherlands, NL");
        // Row 2 is Netherlands in the sorted list. A double click adds it without the button, and
        // adding clears the selection.
        QTest::mouseDClick(all->viewport(), Qt::LeftButton, {}, all->visualItemRect(all->item(2)).center());
        EXPECT_EQ(Items(menu), (QStringList{"France, F", "Netherlands, NL"}));
        EXPECT_TRUE(all->selectedItems().isEmpty());

        // Choosing in one list lets go of the other.
        ClickItem(menu, "Netherlands, NL");
        ClickItem(all, "Germany, D");
        EXPECT_TRUE(menu->selectedItems().isEmpty());

        // France is row 0 of two, so it can only go down. Afterwards it is row 1 and still
        // selected, which turns Down off and lets Remove act on it.
        ClickItem(menu, "France, F");
        auto* up = Find<QPushButton>(*dialog, "MoveUpBtn");
        auto* down = Find<QPushButton>(*dialog, "MoveDownBtn");
        EXPECT_FALSE(up->isEnabled());
        QTest::mouseClick(down, Qt::LeftButton);
        EXPECT_EQ(Items(menu), (QStringList{"Netherlands, NL", "France, F"}));
        EXPECT_FALSE(down->isEnabled()); // France stays chosen, now the last
        QTest::mouseClick(Find<QPushButton>(*dialog, "RemoveBtn"), Qt::LeftButton);
        EXPECT_EQ(Items(menu), QStringList{"Netherlands, NL"});

        auto* name = Find<QLineEdit>(*dialog, "CountryName");
        auto* abbreviation = Find<QLineEdit>(*dialog, "CountryAbbrev");
        auto* unlisted = Find<QPushButton>(*dialog, "NotListedBtn");
        // Joined, this would read "Korea, Republic of, ROK" and split again at the first comma,
        // giving the name "Korea". The button therefore stays off until the name has no comma.
        Retype(name, "Korea, Republic of");
        Retype(abbreviation, "ROK");
        EXPECT_FALSE(unlisted->isEnabled());
        Retype(name, "Wales");
        EXPECT_TRUE(unlisted->isEnabled());
        Retype(abbreviation, "CYMRUXX");
        EXPECT_EQ(abbreviation->text(), "CYMRUX"); // six characters at most
        QTest::mouseClick(unlisted, Qt::LeftButton);
        EXPECT_EQ(Items(menu), (QStringList{"Netherlands, NL", "Wales, CYMRUX"}));
        // Clearing the fields after adding also turns the button off, so a second click cannot add
        // the same country.
        EXPECT_TRUE(name->text().isEmpty());
        EXPECT_FALSE(unlisted->isEnabled());
    });

    // Reading the list again would now give an empty one, so three rows on the second showing
    // prove that the first reading was kept.
    ASSERT_TRUE(QFile::remove(programFolder_.filePath("Country.sup")));
    WhileShown(*dialog, [&] {
        ClickTab(*dialog, OptionsPage::Countries);
        EXPECT_EQ(all->count(), 3);
    });
}

TEST_F(ProgramOptions, EditCountryListShowsTheCountriesPageAloneAndThenEnablesEveryPage)
{
    auto dialog = MakeDialog();
    const std::vector<OptionsPage> pages = {OptionsPage::Settings,      OptionsPage::Fonts,
                                            OptionsPage::HelpLevel,     OptionsPage::Countries,
                                            OptionsPage::Customization, OptionsPage::CertificateFile};
    // Set by the steps themselves, to show that EditCountryList really opened the window.
    bool shown = false;
    WhileShown(
        *dialog,
        [&] {
            shown = true;
            EXPECT_EQ(dialog->CurrentPage(), OptionsPage::Countries);
            // Only enabling is checked here; whether a page is visible is a separate state.
            for (const OptionsPage page : pages) {
                EXPECT_EQ(dialog->PageEnabled(page), page == OptionsPage::Countries) << static_cast<int>(page);
            }
        },
        [&] { EditCountryList(*dialog); });
    EXPECT_TRUE(shown);
    // The restriction must end with the call, or the next ordinary showing would be stuck on one
    // page. This includes Customization, which is enabled again even while it is hidden.
    for (const OptionsPage page : pages)
        EXPECT_TRUE(dialog->PageEnabled(page)) << static_cast<int>(page);
}

TEST_F(ProgramOptions, OkTakesTheWholeFolderCreatesItAndSetsTheSexWords)
{
    QTemporaryDir home;
    // Neither "x" nor "Backups" exists yet, so OK has to create the whole path and not just its
    // last part.
    const QString backups = home.filePath("x/Backups");
    auto dialog = MakeDialog();
    WhileShown(*dialog, [&] {
        Retype(Find<QLineEdit>(*dialog, "BackupDirectoryEdit"), backups);
        QTabBar* tabs = Tabs(*dialog);
        ClickTab(*dialog, OptionsPage::HelpLevel);
        // The store holds no customization code, so the page must first be revealed from Help
        // Level before a code can be typed.
        QTest::mouseClick(tabs, Qt::RightButton, Qt::ControlModifier, tabs->tabRect(tabs->currentIndex()).center());
        ClickTab(*dialog, OptionsPage::Customization);
        // This is bit 34, the one that changes the wording to male/female.
        TypeCode(*dialog, "000400000000");
        QTest::mouseClick(Find<QPushButton>(*dialog, "OKBtn"), Qt::LeftButton);
    });
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The path was typed without a closing slash. The completed form must be the same in the
    // settings, the field, the global and the store, since code that appends a file name relies on
    // the slash.
    EXPECT_EQ(dialog->Settings().Text("Options", "Backup Directory"), backups + '/');
    EXPECT_EQ(Find<QLineEdit>(*dialog, "BackupDirectoryEdit")->text(), backups + '/');
    EXPECT_EQ(BackupFolder, (backups + '/').toStdString());
    EXPECT_EQ(Stored("Options/Backup Directory").toString(), backups + '/');
    EXPECT_TRUE(QDir(backups).exists());

    EXPECT_EQ(Stored("Customization/Custom 1").toString(), "000400000000");
    // The words change as soon as OK is pressed, without a restart.
    EXPECT_EQ(SexWords, (std::array<std::string, 4>{"male", "males", "female", "females"}));
    EXPECT_EQ(SexLetters, (std::array<char, 3>{'M', 'F', ' '}));
}

TEST_F(ProgramOptions, CancelReturnsEverySettingToItsStoredValue)
{
    Store("Options/Backup Directory", "/stored/Backup/");
    Store("Country Abbreviations/Count", 1);
    Store("Country Abbreviations/Name 1", "Germany, D");
    auto dialog = MakeDialog();
    // A choice another dialog kept for this run only.
    dialog->Settings().SetInt("Line Breeding", "Percent", 25);
    // Edits on two pages are given up together: the folder text and an added country.
    WhileShown(*dialog, [&] {
        EXPECT_EQ(Find<QLineEdit>(*dialog, "BackupDirectoryEdit")->text(), "/stored/Backup/");
        Retype(Find<QLineEdit>(*dialog, "BackupDirectoryEdit"), "/elsewhere");
        ClickTab(*dialog, OptionsPage::Countries);
        ClickItem(Find<QListWidget>(*dialog, "AllCountriesList"), "France, F");
        QTest::mouseClick(Find<QPushButton>(*dialog, "AddBtn"), Qt::LeftButton);
        QTest::mouseClick(Find<QPushButton>(*dialog, "CancelBtn"), Qt::LeftButton);
    });
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    const ProgramSettings& settings = dialog->Settings();
    EXPECT_EQ(settings.Text("Options", "Backup Directory"), "/stored/Backup/");
    // The global has to go back too, not just the settings, or backups would use a folder the user
    // gave up.
    EXPECT_EQ(BackupFolder, "/stored/Backup/");
    EXPECT_EQ(settings.List("Country Abbreviations", "Name "), QStringList{"Germany, D"});
    // This value was set outside the window and never stored, so Cancel drops it as well and it
    // reads 0 again.
    EXPECT_EQ(settings.Int("Line Breeding", "Percent"), 0);

    // Showing the same dialog again must refill its controls from the settings; otherwise the
    // cancelled text would still be in them.
    WhileShown(*dialog, [&] {
        EXPECT_EQ(Find<QLineEdit>(*dialog, "BackupDirectoryEdit")->text(), "/stored/Backup/");
        EXPECT_EQ(Items(Find<QListWidget>(*dialog, "ActiveCountriesList")), QStringList{"Germany, D"});
    });
}

TEST_F(ProgramOptions, FontButtonsShowTheirFontsAndThePedigreeFontsTakeAColour)
{
    // Declared before the answers, because the font answer adds to it through a reference.
    std::vector<FontRequest> asked;
    // Answers the system font and colour dialogs for the length of this test, so nothing waits for
    // a user. The font is both bold and italic, to tell the buttons' captions apart. The colour
    // FF, 80, 00 is kept as 0xFF + 0x80 * 0x100 = 0x0080FF.
    ScopedCommonDialogAnswers answers({
        .font =
            [&](const FontRequest& request) {
                asked.push_back(request);
                QFont font("DejaVu Sans", 9);
                font.setBold(true);
                font.setItalic(true);
                return std::optional<QFont>(font);
            },
        .color = [](const ColorRequest&) { return std::optional<QColor>(QColor(0xFF, 0x80, 0x00)); },
    });
    auto dialog = MakeDialog();
    WhileShown(*dialog, [&] {
        ClickTab(*dialog, OptionsPage::Fonts);
        auto* screen = Find<QPushButton>(*dialog, "ScreenFontBtn");
        EXPECT_EQ(screen->text(), "Screen Font:\nMS Sans Serif 8 pt.");
        QTest::mouseClick(screen, Qt::LeftButton);
        // The screen font's caption and its stored style name only the italic, though the chosen
        // font is bold too. The printer font names both, and its stored style starts with a blank.
        EXPECT_EQ(screen->text(), "Screen Font:\nDejaVu Sans 9 pt. Italic");
        auto* printer = Find<QPushButton>(*dialog, "PrinterReportBtn");
        QTest::mouseClick(printer, Qt::LeftButton);
        EXPECT_TRUE(printer->text().endsWith(" Bold Italic")) << printer->text().toStdString();
        QTest::mouseClick(Find<QPushButton>(*dialog, "ScreenReportBtn"), Qt::LeftButton);
        QTest::mouseClick(Find<QPushButton>(*dialog, "PedigreeHeadingBtn"), Qt::LeftButton);
        QTest::mouseClick(Find<QPushButton>(*dialog, "OKBtn"), Qt::LeftButton);
    });
    // The requests come in the order of the clicks: screen, printer, report screen, pedigree
    // heading. Stopping here on a wrong count keeps the indexing below within range.
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_FALSE(asked[0].fixedPitchOnly);
    EXPECT_TRUE(asked[2].fixedPitchOnly); // the report screen font
    EXPECT_EQ(Stored("Screen Font/Style").toString(), "Italic");
    EXPECT_EQ(Stored("Reports/Printer Font Style").toString(), " Bold Italic");
    // The pedigree fonts belong to a dialog section, kept for the run.
    EXPECT_EQ(dialog->Settings().Int("Pedigree", "Head Font Color"), 0x0080FF); // red in the low byte
    // Only the heading button was pressed, so the body colour keeps its 0.
    EXPECT_EQ(dialog->Settings().Int("Pedigree", "Body Font Color"), 0);
    EXPECT_EQ(dialog->Settings().Font(kPedigreeHeadFont).family(), "DejaVu Sans");
}

TEST_F(ProgramOptions, EnterFollowsExitFieldsOnCarriageReturn)
{
    for (const bool exitOnCR : {true, false}) {
        SCOPED_TRACE(exitOnCR ? "ticked" : "not ticked");
        // Stored before the dialog is made, so each round starts with the option already in force.
        Store("Options/Exit on CR", exitOnCR ? 1 : 0);
        auto dialog = MakeDialog();
        WhileShown(*dialog, [&] {
            auto* epoch = Find<QSpinBox>(*dialog, "EpochField");
            epoch->setFocus();
            QTest::keyClick(epoch, Qt::Key_Return);
            // When ticked, Return moves on to the next field and OK must not be the default
            // button, or it would take the key and close the window. When not ticked, OK is the
            // default and Return accepts.
            EXPECT_EQ(dialog->isVisible(), exitOnCR);
            EXPECT_EQ(Find<QPushButton>(*dialog, "OKBtn")->isDefault(), !exitOnCR);
            if (exitOnCR) {
                EXPECT_EQ(QApplication::focusWidget(), Find<QSpinBox>(*dialog, "COIGenerations"));
            }
        });
        // In the ticked round the window is still open after the steps, so WhileShown cancels it;
        // that is where Rejected comes from.
        EXPECT_EQ(dialog->result(), exitOnCR ? QDialog::Rejected : QDialog::Accepted);
    }
}

TEST_F(ProgramOptions, WithHelpHintsOffATooltipShowsNothing)
{
    auto dialog = MakeDialog();
    WhileShown(*dialog, [&] {
        ClickTab(*dialog, OptionsPage::HelpLevel);
        auto* hints = Find<QCheckBox>(*dialog, "HelpHints");
        ASSERT_TRUE(hints->isChecked());
        // Aims near the left edge, where the box itself is drawn, as a click on empty space beside
        // the caption might not toggle it.
        QTest::mouseClick(hints, Qt::LeftButton, {}, QPoint(4, hints->height() / 2));
        // The field is in seconds and the style's delay in milliseconds, so 0.25 becomes 250.
        Find<QDoubleSpinBox>(*dialog, "HintDelay")->setValue(0.25);
        QTest::mouseClick(Find<QPushButton>(*dialog, "OKBtn"), Qt::LeftButton);
    });
    EXPECT_EQ(Stored("Help/Help Hints").toInt(), 0);
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 250);

    // A button outside the options window, because the switch must silence tooltips throughout the
    // application.
    QPushButton button("Save");
    button.setToolTip("Save Settings as Default");
    button.show();
    // Sending the event directly skips the delay. The button has a tooltip text, so Qt would show
    // it at once if the hints were still on.
    QHelpEvent request(QEvent::ToolTip, QPoint(2, 2), button.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&button, &request);
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(ProgramOptions, ChangesReachTheStoreAndTheDialogSectionsAreKept)
{
    auto dialog = MakeDialog();
    WhileShown(*dialog, [&] {
        // Space toggles a check box that has the focus, which avoids aiming a click at it.
        auto* keep = Find<QCheckBox>(*dialog, "SaveCurrent");
        keep->setFocus();
        QTest::keyClick(keep, Qt::Key_Space);
        auto* saveUnchanged = Find<QCheckBox>(*dialog, "SaveRegardless");
        saveUnchanged->setFocus();
        QTest::keyClick(saveUnchanged, Qt::Key_Space);
        Retype(Find<QSpinBox>(*dialog, "EpochField"), "30");
        Retype(Find<QSpinBox>(*dialog, "COIGenerations"), "20");
        ClickTab(*dialog, OptionsPage::Countries);
        ClickItem(Find<QListWidget>(*dialog, "AllCountriesList"), "Germany, D");
        QTest::mouseClick(Find<QPushButton>(*dialog, "AddBtn"), Qt::LeftButton);
        Retype(Find<QLineEdit>(*dialog, "CountryName"), "Wales");
        Retype(Find<QLineEdit>(*dialog, "CountryAbbrev"), "CYM");
        QTest::mouseClick(Find<QPushButton>(*dialog, "NotListedBtn"), Qt::LeftButton);
        QTest::mouseClick(Find<QPushButton>(*dialog, "OKBtn"), Qt::LeftButton);
    });
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Globals are updated by OK along with the store, so the running program uses the new values
    // straight away.
    EXPECT_EQ(Epoch, 30);
    EXPECT_TRUE(SaveAlways);
    EXPECT_EQ(Stored("Options/Save Settings").toInt(), 1);
    EXPECT_EQ(Stored("Dates/Epoch").toInt(), 30);
    EXPECT_EQ(Stored("Options/COI Generations").toInt(), 20);
    // The list is stored as a count and entries numbered from 1, in menu order: the country picked
    // from the list first, then the one typed in.
    EXPECT_EQ(Stored("Country Abbreviations/Count").toInt(), 2);
    EXPECT_EQ(Stored("Country Abbreviations/Name 1").toString(), "Germany, D");
    EXPECT_EQ(Stored("Country Abbreviations/Name 2").toString(), "Wales, CYM");
    // Nobody touched this setting; its default of 9 is written out as well.
    EXPECT_EQ(Stored("Line Breeding/LineBred Generations").toInt(), 9);

    // A choice another dialog keeps reaches the store when the program ends.
    dialog->Settings().SetInt("Sibling", "Report Type", 2);
    // Destroying the dialog is what writes the kept sections, so the store must outlive it.
    dialog.reset();
    EXPECT_EQ(Stored("Sibling/Report Type").toInt(), 2);
}

} // namespace
