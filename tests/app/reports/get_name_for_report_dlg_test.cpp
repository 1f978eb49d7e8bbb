/*
 * Drives the name dialog by keyboard and mouse over a small stored table and checks the names and
 * identifiers it hands back. A test gives Run a script, which is registered first and plays while
 * GetReportAnimal blocks; the results are mostly read once that call has returned. Leaving a field
 * looks its name up, so the scripts type, press Tab and settle before they look at the parent
 * panels. A name found in the table comes back with its identifier from ids, any other with one of
 * the kTyped constants.
 */
#include "app/record_editor/browse_animal_names_dlg.h"
#include "app/reports/get_name_for_report_dlg.h"
#include "app/settings/program_settings.h"
#include "tests/app/common/recorded_message_boxes.h"
#include "tests/app/support/browser_test_support.h"
#include "tests/app/support/dialog_script.h"
#include "tests/app/support/settings_fixture.h"
#include "tests/reports/animal_table_fixture.h"

#include <QFrame>
#include <QPushButton>

using namespace reports_test;

namespace {

// Typing `name` into the focused field and leaving it with Tab.
void TypeNameAndTab(QWidget* field, const QString& name)
{
    QTest::keyClicks(field, name);
    QTest::keyClick(field, Qt::Key_Tab);
    Settle();
}

void Press(const QWidget& dialog, const char* button)
{
    QTest::mouseClick(Find<QPushButton>(dialog, button), Qt::LeftButton);
    Settle();
}

// A widget counts as visible only while its window is, so this is meaningful only inside a script,
// with the dialog open.
bool Shows(const QWidget& dialog, const char* panel)
{
    return Find<QFrame>(dialog, panel)->isVisible();
}

} // namespace

class NameDialog : public AnimalTableTest, protected RecordedMessageBoxes {
protected:
    void SetUp() override
    {
        AnimalTableTest::SetUp();
        // The rows differ in what is missing: one has no sex letter, one has both parents and one
        // has a sire but no dam. A parent's row stands before the rows that name it.
        StoreTable({{.name = "Sire One", .sex = 'D'},
                    {.name = "Dam One", .sex = 'B'},
                    {.name = "Other Bitch", .sex = 'B'},
                    {.name = "Of Unknown Sex"},
                    {.name = "Both Parents", .sex = 'D', .sire = "Sire One", .dam = "Dam One"},
                    {.name = "No Dam", .sex = 'B', .sire = "Sire One"}});
    }

    // Runs the dialog with `script`; what GetReportAnimal returned.
    bool Run(TGetNameForReportDlg& dialog, std::function<void()> script)
    {
        // The script has to be registered before GetReportAnimal, which blocks until the dialog
        // closes. Checking ran afterwards matters because a script that never played would skip
        // its checks and let the test pass.
        const auto ran = WhenShown(dialog, std::move(script));
        const bool chosen = dialog.GetReportAnimal(QStringLiteral("Pedigree"));
        EXPECT_TRUE(*ran);
        return chosen;
    }

    QLineEdit* Field(const QWidget& dialog, const char* field) { return Find<QLineEdit>(dialog, field); }

    ProgramSettings options{SettingsFixture::Folders()};
};

TEST_F(NameDialog, ASubjectWithBothParentsRecordedKeepsThePanelsHiddenAndReturnsThem)
{
    TGetNameForReportDlg dialog(options, nullptr);
    EXPECT_TRUE(Run(dialog, [&] {
        EXPECT_EQ(dialog.windowTitle(), "Animal Name for Pedigree");
        // Typed in lower case, so the match must ignore case.
        TypeNameAndTab(Field(dialog, "NameField"), "both parents");
        EXPECT_EQ(Field(dialog, "NameField")->text(), "Both Parents"); // the stored spelling
        EXPECT_FALSE(Shows(dialog, "SirePanel"));
        EXPECT_FALSE(Shows(dialog, "DamPanel"));
        Press(dialog, "OKBtn");
    }));
    const AnimalNameResults& got = dialog.Results();
    EXPECT_EQ(got.AnimalName, "Both Parents");
    EXPECT_EQ(got.AnimalPermID, ids["Both Parents"]);
    EXPECT_EQ(got.SireName, "Sire One");
    EXPECT_EQ(got.SirePermID, ids["Sire One"]);
    EXPECT_EQ(got.DamName, "Dam One");
    EXPECT_EQ(got.DamPermID, ids["Dam One"]);
}

TEST_F(NameDialog, ASubjectWithoutADamShowsOnlyTheDamPanel)
{
    // Both dams come back under the name given, but only the stored one has an identifier of the
    // table; the other gets kTypedDam.
    const std::vector<std::tuple<const char*, const char*, int32_t>> dams = {
        {"in the data set", "Dam One", ids["Dam One"]},
        {"typed", "Not Yet Stored", kTypedDam},
    };
    for (const auto& [what, dam, identifier] : dams) {
        SCOPED_TRACE(what);
        TGetNameForReportDlg dialog(options, nullptr);
        EXPECT_TRUE(Run(dialog, [&] {
            TypeNameAndTab(Field(dialog, "NameField"), "No Dam");
            EXPECT_FALSE(Shows(dialog, "SirePanel"));
            // A failure here leaves the script only, not the test, so nothing is typed into a
            // hidden field while the checks after Run still take place.
            ASSERT_TRUE(Shows(dialog, "DamPanel"));
            // With the sire panel hidden, Tab goes from the subject's name straight to the dam's.
            EXPECT_EQ(QApplication::focusWidget(), Field(dialog, "DamNameField"));
            TypeNameAndTab(Field(dialog, "DamNameField"), dam);
            Press(dialog, "OKBtn");
        }));
        EXPECT_EQ(dialog.Results().SirePermID, ids["Sire One"]);
        EXPECT_EQ(dialog.Results().DamName, dam);
        EXPECT_EQ(dialog.Results().DamPermID, identifier);
    }
}

// A planned litter: neither the subject nor its parents are in the data set.
TEST_F(NameDialog, NamesNotInTheDataSetComeBackTypedWithTheirOwnIdentifiers)
{
    // An asterisk stands for a subject without a name: it comes back as 32 underscores, yet with
    // the same identifier as a typed name.
    const std::vector<std::pair<const char*, std::string>> subjects = {{"Planned Litter", "Planned Litter"},
                                                                       {"*", std::string(32, '_')}};
    for (const auto& [typed, returned] : subjects) {
        SCOPED_TRACE(typed);
        TGetNameForReportDlg dialog(options, nullptr);
        EXPECT_TRUE(Run(dialog, [&] {
            TypeNameAndTab(Field(dialog, "NameField"), typed);
            // Nothing is on record for such a subject, so both parents have to be asked for.
            EXPECT_TRUE(Shows(dialog, "SirePanel"));
            EXPECT_TRUE(Shows(dialog, "DamPanel"));
            TypeNameAndTab(Field(dialog, "SireNameField"), "New Sire");
            TypeNameAndTab(Field(dialog, "DamNameField"), "New Dam");
            Press(dialog, "OKBtn");
        }));
        const AnimalNameResults& got = dialog.Results();
        EXPECT_EQ(got.AnimalName, returned);
        EXPECT_EQ(got.AnimalPermID, kTypedSubject);
        EXPECT_EQ(got.SireName, "New Sire");
        EXPECT_EQ(got.SirePermID, kTypedSire);
        EXPECT_EQ(got.DamName, "New Dam");
        EXPECT_EQ(got.DamPermID, kTypedDam);
    }
}

TEST_F(NameDialog, ASireCarryingTheFemaleLetterIsRefusedAndOneOfUnknownSexAccepted)
{
    TGetNameForReportDlg dialog(options, nullptr);
    EXPECT_TRUE(Run(dialog, [&] {
        TypeNameAndTab(Field(dialog, "NameField"), "Planned Litter");
        TypeNameAndTab(Field(dialog, "SireNameField"), "Other Bitch");
        // The refusal comes as the field is left. The count is asserted because the checks below
        // index the first box.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Animal is not of this sex");
        EXPECT_EQ(boxes[0].kind, MessageKind::Error);
        EXPECT_EQ(boxes[0].helpContext, 1108);
        // The focus is back in the refused field, ready for another name.
        EXPECT_EQ(QApplication::focusWidget(), Field(dialog, "SireNameField"));
        Retype(Field(dialog, "SireNameField"), "Of Unknown Sex");
        QTest::keyClick(Field(dialog, "SireNameField"), Qt::Key_Tab);
        Settle();
        // Still the one box from the first attempt: a missing sex letter raises no objection.
        EXPECT_EQ(boxes.size(), 1u);
        Press(dialog, "OKBtn");
    }));
    EXPECT_EQ(dialog.Results().SirePermID, ids["Of Unknown Sex"]);
}

TEST_F(NameDialog, AnEmptiedSireFieldReturnsNoSire)
{
    TGetNameForReportDlg dialog(options, nullptr);
    EXPECT_TRUE(Run(dialog, [&] {
        TypeNameAndTab(Field(dialog, "NameField"), "Planned Litter");
        // The sire is first found in the table, so there is a name and an identifier that emptying
        // the field must clear again.
        TypeNameAndTab(Field(dialog, "SireNameField"), "Sire One");
        Retype(Field(dialog, "SireNameField"), "");
        QTest::keyClick(Field(dialog, "SireNameField"), Qt::Key_Delete);
        Press(dialog, "OKBtn");
    }));
    EXPECT_EQ(dialog.Results().SireName, "");
    // Zero means no sire at all, unlike kTypedSire, which goes with a name that is not stored.
    EXPECT_EQ(dialog.Results().SirePermID, 0);
}

// A name typed and not left is still looked up when Enter presses OK.
TEST_F(NameDialog, EnterInTheNameFieldLooksTheNameUpBeforeClosing)
{
    TGetNameForReportDlg dialog(options, nullptr);
    EXPECT_TRUE(Run(dialog, [&] {
        QTest::keyClicks(Field(dialog, "NameField"), "Both Parents");
        QTest::keyClick(Field(dialog, "NameField"), Qt::Key_Return);
        Settle();
    }));
    // The dam's identifier shows that the late lookup fetched the parents as well as the subject.
    EXPECT_EQ(dialog.Results().AnimalPermID, ids["Both Parents"]);
    EXPECT_EQ(dialog.Results().DamPermID, ids["Dam One"]);
}

// F5 in a parent's field opens the name browser over the dialog, which has
// its results from the records by then; the chosen name is looked up.
TEST_F(NameDialog, F5BrowsesForAParentWhoseChoiceIsLookedUp)
{
    TGetNameForReportDlg dialog(options, nullptr);
    AnimalNameResults underBrowser;
    EXPECT_TRUE(Run(dialog, [&] {
        TypeNameAndTab(Field(dialog, "NameField"), "No Dam");
        // Set up before F5 is sent, because the browser opens and closes while that key press is
        // being handled.
        NextModal<TBrowseAnimalNamesDlg> browser([&](TBrowseAnimalNamesDlg& names) {
            underBrowser = dialog.Results();
            QListWidget* list = NameListOf(names);
            // If the name is not listed, value(0) gives a null item, which clears the current item
            // instead of reading past the end of an empty list.
            list->setCurrentItem(list->findItems(QStringLiteral("Other Bitch"), Qt::MatchExactly).value(0));
            QTest::mouseClick(ButtonOf(names, "OKBtn"), Qt::LeftButton);
        });
        QTest::keyClick(Field(dialog, "DamNameField"), Qt::Key_F5);
        Settle();
        EXPECT_TRUE(browser.ran);
        EXPECT_EQ(Field(dialog, "DamNameField")->text(), "Other Bitch");
        Press(dialog, "OKBtn");
    }));
    EXPECT_EQ(underBrowser.AnimalPermID, ids["No Dam"]);
    EXPECT_EQ(underBrowser.SirePermID, ids["Sire One"]);
    EXPECT_EQ(dialog.Results().DamName, "Other Bitch");
    EXPECT_EQ(dialog.Results().DamPermID, ids["Other Bitch"]);
}

TEST_F(NameDialog, BrowseButtonsAreEnabledInTheirFieldOnlyWhileTheDataSetHoldsNames)
{
    TGetNameForReportDlg dialog(options, nullptr);
    Run(dialog, [&] {
        EXPECT_TRUE(Find<QPushButton>(dialog, "NamePick")->isEnabled());
        // Tab moves the focus on to the sire field, and the enabled button moves with it from
        // NamePick to SirePick.
        TypeNameAndTab(Field(dialog, "NameField"), "Planned Litter");
        EXPECT_FALSE(Find<QPushButton>(dialog, "NamePick")->isEnabled());
        EXPECT_TRUE(Find<QPushButton>(dialog, "SirePick")->isEnabled());
    });

    // Empties the data set record by record; RecallData loads the record that DeleteData then
    // removes.
    for (const auto& [animal, identifier] : ids) {
        TDog dog(*file);
        dog.RecallData(identifier);
        dog.DeleteData();
    }
    TGetNameForReportDlg empty(options, nullptr);
    Run(empty, [&] {
        TypeNameAndTab(Field(empty, "NameField"), "Planned Litter");
        // The focus is in the sire field again, but with no names left to browse even SirePick
        // stays disabled.
        for (const char* button : {"NamePick", "SirePick", "DamPick"})
            EXPECT_FALSE(Find<QPushButton>(empty, button)->isEnabled()) << button;
    });
}

TEST_F(NameDialog, ExitEscAndTheCloseBoxReturnFalse)
{
    const std::vector<std::pair<const char*, std::function<void(TGetNameForReportDlg&)>>> ways = {
        {"Exit", [](TGetNameForReportDlg& d) { Press(d, "ExitBtn"); }},
        {"Esc", [](TGetNameForReportDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close box", [](TGetNameForReportDlg& d) { d.close(); }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        TGetNameForReportDlg dialog(options, nullptr);
        EXPECT_FALSE(Run(dialog, [&] {
            // A valid name is entered first, so the false result comes from the way the dialog is
            // left and not from a missing name.
            TypeNameAndTab(Field(dialog, "NameField"), "Both Parents");
            leave(dialog);
        }));
        EXPECT_FALSE(dialog.isVisible());
    }
}
