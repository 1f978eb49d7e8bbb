/*
 * Drives the animal name browser through its real controls and checks which names it lists, which
 * line it selects and what it writes to the field. SelectName doesn't return until the browser
 * closes, so each test first hands WhenShown a script that presses keys or buttons and then ends
 * the dialog. The results are compared inside the script or after SelectName returns. The first
 * tests list a small stored data set, and the last two pass in a long numbered sequence to test
 * loading and very long pages.
 */
#include "app/common/form_defaults.h"
#include "app/record_editor/browse_animal_names_dlg.h"
#include "app/settings/program_settings.h"
#include "tests/app/record_editor/numbered_sequence.h"
#include "tests/app/support/browser_test_support.h"
#include "tests/app/support/dialog_script.h"
#include "tests/app/support/settings_fixture.h"
#include "tests/model/dog_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <map>
#include <tuple>

namespace {

using namespace breed_test;

// Thirty names make three pages of ten. The last three are out of alphabetical order, so a list in
// stored order would not match SortedNames().
const std::vector<std::string> kNames = {
    "Abbey",   "Baron",  "Cider",  "Dancer", "Ember",  "Fable",  "Ginger", "Harbor", "Indigo", "Jasper",
    "Kestrel", "Laddie", "Maple",  "Misty",  "Nutmeg", "Oakley", "Pepper", "Quill",  "Rowan",  "Saffron",
    "Thistle", "Umber",  "Violet", "Willow", "Xander", "Yarrow", "Zephyr", "Mabel",  "Lupin",  "Nova"};

QStringList SortedNames()
{
    QStringList sorted;
    for (const std::string& name : kNames)
        sorted << QString::fromStdString(name);
    sorted.sort();
    return sorted;
}

// Three aliases that would come right after "M" if aliases were listed.
const std::map<std::string, std::string> kAliases = {{"Abbey", "Mack"}, {"Nova", "Monty"}, {"Zephyr", "Muffin"}};

// The data set stays empty until a test calls AddNames(), which the test without names relies on.
// The settings and the field are shared by the browsers that one test opens.
class NameBrowser : public DogTest {
protected:
    void AddNames()
    {
        for (const std::string& animal : kNames) {
            TDog dog(*file);
            dog.SetName(animal);
            if (const auto alias = kAliases.find(animal); alias != kAliases.end())
                dog.AddAlias(alias->second);
            dog.StoreData();
        }
    }

    // A browser whose list holds ten lines.
    std::unique_ptr<TBrowseAnimalNamesDlg> Browser()
    {
        auto browser = std::make_unique<TBrowseAnimalNamesDlg>(options, nullptr);
        SetPageLines(*browser, 10);
        return browser;
    }

    ProgramSettings options{SettingsFixture::Folders()};
    QLineEdit field;
};

TEST_F(NameBrowser, OpensOnTheFirstNameAtOrAfterTheTextAndOkWritesTheSelectedName)
{
    AddNames();
    const auto browser = Browser();
    field.setText("M");
    QStringList shown;
    int selectedRow = -1;
    // The script runs while SelectName is waiting, so what it sees is copied into locals for the
    // comparisons that follow. The flag returned by WhenShown tells whether the script ran at all;
    // without it, expectations inside a script that never started would go unnoticed.
    const auto ran = WhenShown(*browser, [&] {
        shown = LinesOf(*browser);
        selectedRow = NameListOf(*browser)->currentRow();
        EXPECT_TRUE(ButtonOf(*browser, "PageUpBtn")->isVisible());
        EXPECT_TRUE(ButtonOf(*browser, "PageDnBtn")->isVisible());
        QTest::keyClick(NameListOf(*browser), Qt::Key_Down);
        QTest::keyClick(NameListOf(*browser), Qt::Key_Down);
        QTest::mouseClick(ButtonOf(*browser, "OKBtn"), Qt::LeftButton);
    });

    EXPECT_TRUE(browser->SelectName(&field));
    EXPECT_TRUE(*ran);
    const QStringList sorted = SortedNames();
    // The page starts at Mabel, the first name not before "M". Two steps down pass Maple and reach
    // Misty, which is the name OK has to write.
    EXPECT_EQ(shown, sorted.mid(sorted.indexOf("Mabel"), 10));
    for (const auto& [animal, alias] : kAliases) {
        EXPECT_FALSE(shown.contains(QString::fromStdString(alias))) << "aliases are not listed";
    }
    EXPECT_EQ(selectedRow, 0);
    EXPECT_EQ(field.text(), "Misty");
    EXPECT_EQ(browser->windowTitle(), "Select Name From List");
}

TEST_F(NameBrowser, CancelEscapeAndTheCloseBoxWriteTheStartingTextBack)
{
    AddNames();
    const std::vector<std::pair<const char*, std::function<void(QDialog&)>>> ways = {
        {"Cancel", [](QDialog& d) { QTest::mouseClick(ButtonOf(d, "CancelBtn"), Qt::LeftButton); }},
        {"Escape", [](QDialog& d) { QTest::keyClick(NameListOf(d), Qt::Key_Escape); }},
        {"close box", [](QDialog& d) { d.close(); }},
    };
    for (const auto& [way, close] : ways) {
        SCOPED_TRACE(way);
        const auto browser = Browser();
        // Only the first 50 characters are a name.
        const QString typed = "Ha" + QString(55, 'z');
        field.setText(typed);
        // The init-capture gives the script its own copy of the structured binding, which some
        // compilers don't let a lambda capture by name.
        const auto ran = WhenShown(*browser, [&, close = close] {
            QTest::keyClick(NameListOf(*browser), Qt::Key_Down);
            close(*browser);
            EXPECT_FALSE(browser->isVisible());
        });
        EXPECT_FALSE(browser->SelectName(&field));
        EXPECT_TRUE(*ran);
        EXPECT_EQ(field.text(), typed.left(50));
    }
}

TEST_F(NameBrowser, ADataSetWithoutNamesShowsNothing)
{
    const auto browser = Browser();
    field.setText("M");
    // The script should not run, because nothing is shown. It rejects the browser so that the test
    // would still end if a window did open.
    const auto ran = WhenShown(*browser, [&] { browser->reject(); });
    EXPECT_FALSE(browser->SelectName(&field));
    EXPECT_FALSE(*ran);
    EXPECT_EQ(field.text(), "M");
}

TEST_F(NameBrowser, ATextAfterEveryNameOpensOnTheLastPage)
{
    AddNames();
    const auto browser = Browser();
    // "Zz" sorts after Zephyr, the last name. The list then shows the last full page, Quill to
    // Zephyr, with its first line selected and not its last, so accepting writes Quill.
    field.setText("Zz");
    QStringList shown;
    const auto ran = WhenShown(*browser, [&] {
        shown = LinesOf(*browser);
        EXPECT_EQ(SelectedLineOf(*browser), shown.value(0));
        browser->accept();
    });
    EXPECT_TRUE(browser->SelectName(&field));
    EXPECT_EQ(shown, SortedNames().mid(20));
    EXPECT_EQ(field.text(), shown.value(0));
}

// Sends one wheel turn to the list's viewport, where a Qt scroll area receives its wheel events. A
// notch is 120, negative towards the user. The event is handled before the function returns, so
// the caller can check the list at once.
void TurnWheel(QListWidget* list, int delta)
{
    const QPointF inside(5, 5);
    QWheelEvent turn(inside, list->viewport()->mapToGlobal(inside), QPoint(), QPoint(0, delta), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list->viewport(), &turn);
}

// A notch towards the user on the last line fetches the next name and
// selects it; on the last line of the last page it leaves the selection.
TEST_F(NameBrowser, TheWheelSlidesThePageAtItsEdges)
{
    AddNames();
    const QStringList sorted = SortedNames();
    // From "A" the page runs from Abbey to Jasper; one notch past Jasper drops Abbey and adds
    // Kestrel. From "Zz" the page already ends at Zephyr, so neither the page nor the selection
    // may change.
    for (const auto& [typed, page, selected] :
         {std::tuple{"A", sorted.mid(1, 10), "Kestrel"}, std::tuple{"Zz", sorted.mid(20), "Zephyr"}}) {
        SCOPED_TRACE(typed);
        const auto browser = Browser();
        field.setText(typed);
        const auto ran = WhenShown(*browser, [&, page = page, selected = selected] {
            QListWidget* list = NameListOf(*browser);
            list->setCurrentRow(9);
            TurnWheel(list, -120);
            EXPECT_EQ(LinesOf(*browser), page);
            EXPECT_EQ(SelectedLineOf(*browser), selected);
            // A turn away from the user moves back up.
            TurnWheel(list, 120);
            // In both cases the selection was on row 9, so one notch back gives row 8 without
            // moving the page.
            EXPECT_EQ(list->currentRow(), 8);
            browser->reject();
        });
        browser->SelectName(&field);
        EXPECT_TRUE(*ran);
    }
}

// Enter presses OK unless "Exit Fields on Carriage Return" is ticked; then
// it moves to the next control and the browser stays open.
TEST_F(NameBrowser, EnterFollowsTheExitOnCarriageReturnOption)
{
    AddNames();
    for (const bool exitOnCr : {false, true}) {
        SCOPED_TRACE(exitOnCr ? "exit on CR" : "Enter presses OK");
        options.SetBool("Options", "Exit on CR", exitOnCr);
        const auto browser = Browser();
        field.setText("B");
        bool stillOpen = false;
        QWidget* focusAfterEnter = nullptr;
        WhenShown(*browser, [&] {
            QTest::keyClick(NameListOf(*browser), Qt::Key_Return);
            stillOpen = browser->isVisible();
            // The focus is read while the browser is still open. A dialog's focusWidget() gives
            // its focused child even if the window is not the active one.
            focusAfterEnter = browser->focusWidget();
            // With the option on, Enter leaves the browser open, so the script has to close it or
            // SelectName would not return.
            if (stillOpen)
                browser->reject();
        });
        EXPECT_EQ(browser->SelectName(&field), !exitOnCr);
        EXPECT_EQ(stillOpen, exitOnCr);
        if (exitOnCr) {
            EXPECT_EQ(focusAfterEnter, ButtonOf(*browser, "PageUpBtn"));
        }
    }
}

// The browser asks the index for about two pages when it opens and for one
// name per line it moves, however long the index is.
TEST(NameBrowserOverALongIndex, NeverLoadsTheWholeIndex)
{
    ProgramSettings options{SettingsFixture::Folders()};
    // The sequence counts the requests made to it. It is declared before the browser and so
    // outlives it.
    NumberedSequence names(1'000'000);
    TBrowseAnimalNamesDlg browser(options, nullptr);
    SetPageLines(browser, 10);
    QLineEdit field(QString::fromStdString(NumberedSequence::At(500'000).name));
    int openRequests = 0;
    std::vector<int> stepRequests;
    WhenShown(browser, [&] {
        // Taken first, so that the cost of opening is kept apart from the cost of the steps.
        openRequests = names.Requests();
        QListWidget* list = NameListOf(browser);
        const auto step = [&](const std::function<void()>& press) {
            const int before = names.Requests();
            press();
            stepRequests.push_back(names.Requests() - before);
        };
        list->setCurrentRow(9);
        // With the selection on the last line, Down slides the page by one name and costs one
        // request. Page Down keeps that last line as the new first one, so it needs 10 - 1 = 9 new
        // names. From 500,009 the selection goes to 500,010, then 500,019, then 500,020.
        step([&] { QTest::keyClick(list, Qt::Key_Down); });
        step([&] { QTest::keyClick(list, Qt::Key_PageDown); });
        step([&] { QTest::keyClick(list, Qt::Key_Down); });
        EXPECT_EQ(SelectedLineOf(browser), QString::fromStdString(NumberedSequence::At(500'020).name));
        browser.accept();
    });
    EXPECT_TRUE(browser.SelectName(&field, names));
    EXPECT_LE(openRequests, 21);
    EXPECT_EQ(stepRequests, (std::vector<int>{1, 9, 1}));
}

// A page of more than 255 lines: a tall window with a small font.
TEST(NameBrowserOverALongIndex, APageOfMoreThan255LinesPages)
{
    const QFont screenFont = ProgramScreenFont();
    QFont small = screenFont;
    small.setPixelSize(8);
    SetProgramScreenFont(small);
    ProgramSettings options{SettingsFixture::Folders()};
    NumberedSequence names(100'000);
    TBrowseAnimalNamesDlg browser(options, nullptr);
    // The font is set for the whole program, so it is put back as soon as the browser has been
    // built with the small one. Later tests then get the usual font even if an expectation below
    // fails.
    SetProgramScreenFont(screenFont);
    browser.setFixedHeight(4000);
    QLineEdit field("Dog 0001000");
    const auto ran = WhenShown(browser, [&] {
        QListWidget* list = NameListOf(browser);
        const QStringList first = LinesOf(browser);
        // More than 255 lines within 4000 pixels means lines of at most 15 pixels, hence the small
        // font. The rest of the script has no meaning on a shorter page.
        ASSERT_GT(first.size(), 255);
        EXPECT_EQ(first.size(), list->contentsRect().height() / list->fontMetrics().height());
        EXPECT_TRUE(ButtonOf(browser, "PageDnBtn")->isVisible());
        list->setCurrentRow(list->count() - 1);
        QTest::mouseClick(ButtonOf(browser, "PageDnBtn"), Qt::LeftButton);
        const QStringList second = LinesOf(browser);
        EXPECT_EQ(second.size(), first.size());
        // Neighbouring pages share one line: the last name of the first page opens the second.
        // Paging up from that line therefore has to bring back exactly the first page, with its
        // top line selected.
        EXPECT_EQ(second.first(), first.last());
        EXPECT_EQ(SelectedLineOf(browser), second.last());
        list->setCurrentRow(0);
        QTest::mouseClick(ButtonOf(browser, "PageUpBtn"), Qt::LeftButton);
        EXPECT_EQ(LinesOf(browser), first);
        EXPECT_EQ(SelectedLineOf(browser), first.first());
        browser.reject();
    });
    browser.SelectName(&field, names);
    EXPECT_TRUE(*ran);
}

} // namespace
