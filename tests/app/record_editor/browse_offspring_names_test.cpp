/*
 * Drives the offspring browser through SelectOffspring and checks the identifier that comes back:
 * the chosen child's, or the parent's own when the user cancels or there is nothing to list. The
 * fixture stores the parent, and each test adds the offspring it needs before it opens a browser.
 * What the user does is handed to WhenShown before SelectOffspring is called, and it runs while
 * the dialog is open. Each of these scripts ends by closing the dialog, and the flag WhenShown
 * returns tells afterwards whether the script ran at all.
 */
#include "app/common/message_boxes.h"
#include "app/record_editor/browse_offspring_names_dlg.h"
#include "app/record_editor/offspring_sequence.h"
#include "app/settings/program_settings.h"
#include "tests/app/support/browser_test_support.h"
#include "tests/app/support/dialog_script.h"
#include "tests/app/support/settings_fixture.h"
#include "tests/model/dog_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace {

using namespace breed_test;

class OffspringBrowser : public DogTest {
protected:
    void SetUp() override
    {
        DogTest::SetUp();
        sire = Store("Sire");
    }

    // `count` offspring of "Sire", stored in the order "Pup 001", "Pup 002"...
    // with another animal's offspring between them. Their identifiers in order.
    std::vector<int32_t> AddOffspring(int count)
    {
        std::vector<int32_t> children;
        const int32_t other = Store("Another Sire");
        for (int n = 1; n <= count; ++n) {
            const std::string pup = PupName(n).toStdString();
            children.push_back(Store(pup, sire));
            // Every seventh pup is followed by another parent's, so 300 pups get 42 strangers
            // between them and three pups get none. The pups' identifiers therefore have gaps, and
            // a list that took neighbouring identifiers for siblings would show a wrong name.
            if (n % 7 == 0)
                Store("Other " + pup, other);
        }
        return children;
    }

    // A browser whose list holds ten lines.
    std::unique_ptr<TBrowseOffspringNamesDlg> Browser()
    {
        auto browser = std::make_unique<TBrowseOffspringNamesDlg>(options, nullptr);
        // The tests count on exactly ten lines: ten pups fill one page, and row 9 is the last
        // line. A fixed number keeps this independent of the font and the screen.
        SetPageLines(*browser, 10);
        return browser;
    }

    // Three digits with leading zeros make the names sort as the numbers do, up to 999.
    static QString PupName(int n) { return QString::asprintf("Pup %03d", n); }

    ProgramSettings options{SettingsFixture::Folders()};
    int32_t sire = 0;
};

TEST_F(OffspringBrowser, AnAnimalWithoutOffspringIsToldSoAndKeepsItsIdentifier)
{
    std::vector<MessageRequest> boxes;
    ScopedMessageAnswerer answerer([&](const MessageRequest& request) {
        boxes.push_back(request);
        return QDialogButtonBox::Ok;
    });
    // A stored child of another parent must not count as an offspring of Sire.
    Store("Pup of nobody", Store("Dam"), 0);
    const auto browser = Browser();
    // Only a way out: if the browser opened after all, this would close it and the flag checked
    // below would be true.
    const auto ran = WhenShown(*browser, [&] { browser->reject(); });
    EXPECT_EQ(browser->SelectOffspring(sire), sire);
    EXPECT_FALSE(*ran);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, MessageKind::Information);
    EXPECT_EQ(boxes[0].text, "Animal has no offspring");
    EXPECT_EQ(boxes[0].buttons, QDialogButtonBox::Ok | QDialogButtonBox::Help);
    EXPECT_EQ(boxes[0].helpContext, 1115);
}

TEST_F(OffspringBrowser, ExactlyOnePageShowsNoPageButtons)
{
    // Ten offspring on ten lines is the edge case: one more would need a second page and its
    // buttons.
    AddOffspring(10);
    const auto browser = Browser();
    const auto ran = WhenShown(*browser, [&] {
        QStringList pups;
        for (int n = 1; n <= 10; ++n)
            pups << PupName(n);
        EXPECT_EQ(LinesOf(*browser), pups);
        EXPECT_FALSE(ButtonOf(*browser, "PageUpBtn")->isVisible());
        EXPECT_FALSE(ButtonOf(*browser, "PageDnBtn")->isVisible());
        EXPECT_EQ(browser->windowTitle(), "Select Offspring of Sire");
        browser->reject();
    });
    browser->SelectOffspring(sire);
    // The expectations stand inside the script, so without this check a browser that never opened
    // would pass unnoticed.
    EXPECT_TRUE(*ran);
}

// More offspring than a byte can count: the list pages to the last child
// and back to the first, one child at a time at the edges.
TEST_F(OffspringBrowser, ThreeHundredOffspringPageToTheEndAndBack)
{
    const std::vector<int32_t> children = AddOffspring(300);
    TDog parent(*file);
    parent.RecallData(sire);
    EXPECT_EQ(OffspringSequence(parent).Count(), 300);

    const auto browser = Browser();
    QStringList seen;
    WhenShown(*browser, [&] {
        QListWidget* list = NameListOf(*browser);
        EXPECT_TRUE(ButtonOf(*browser, "PageDnBtn")->isVisible());
        seen = LinesOf(*browser);
        QStringList page;
        // Each turn notes the page, selects its last line and pages down, then collects the names
        // not seen before. The walk ends when a click leaves the lines as they were, which is the
        // last page.
        do {
            page = LinesOf(*browser);
            list->setCurrentRow(9);
            QTest::mouseClick(ButtonOf(*browser, "PageDnBtn"), Qt::LeftButton);
            // Keeping the old last line in view means that a turn brings at most nine new names
            // and skips none.
            EXPECT_TRUE(LinesOf(*browser).contains(page.last())) << "the old last line stays in view";
            for (const QString& line : LinesOf(*browser)) {
                if (!seen.contains(line))
                    seen << line;
            }
        } while (LinesOf(*browser) != page);
        // Down on the last child has nowhere to go and must leave the selection there.
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(SelectedLineOf(*browser), PupName(300));

        // Forty presses are more than enough: after the first ten lines, 290 remain, and at nine a
        // turn these take 33.
        for (int turn = 0; turn < 40; ++turn)
            QTest::keyClick(list, Qt::Key_PageUp);
        EXPECT_EQ(LinesOf(*browser).first(), PupName(1));
        QTest::keyClick(list, Qt::Key_Up);
        EXPECT_EQ(SelectedLineOf(*browser), PupName(1));
        browser->reject();
    });
    EXPECT_EQ(browser->SelectOffspring(sire), sire);
    QStringList all;
    for (int n = 1; n <= 300; ++n)
        all << PupName(n);
    // Order counts in this comparison too, so it fails on a missing child, on a stranger's
    // offspring and on children out of order.
    EXPECT_EQ(seen, all);
}

TEST_F(OffspringBrowser, OkF10AndADoubleClickReturnTheChosenChildAndCancelTheParent)
{
    const std::vector<int32_t> children = AddOffspring(12);
    struct Case {
        const char* way;
        std::function<void(TBrowseOffspringNamesDlg&)> close;
        int32_t expected;
    };
    // Row 2 is the third line, "Pup 003". Using a line other than the first keeps a real choice
    // apart from a default one, and the cancelling cases select it too, to show that a selection
    // alone is not returned.
    const auto onThirdLine = [](TBrowseOffspringNamesDlg& d) { NameListOf(d)->setCurrentRow(2); };
    const std::vector<Case> cases = {
        {"OK",
         [&](TBrowseOffspringNamesDlg& d) {
             onThirdLine(d);
             QTest::mouseClick(ButtonOf(d, "OKBtn"), Qt::LeftButton);
         },
         children[2]},
        {"F10",
         [&](TBrowseOffspringNamesDlg& d) {
             onThirdLine(d);
             QTest::keyClick(NameListOf(d), Qt::Key_F10);
         },
         children[2]},
        {"double click",
         [&](TBrowseOffspringNamesDlg& d) {
             QListWidget* list = NameListOf(d);
             // visualItemRect gives viewport coordinates, so the clicks go to the viewport and not
             // to the list widget itself.
             const QPoint third = list->visualItemRect(list->item(2)).center();
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third);
             QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, third);
         },
         children[2]},
        {"Cancel",
         [&](TBrowseOffspringNamesDlg& d) {
             onThirdLine(d);
             QTest::mouseClick(ButtonOf(d, "CancelBtn"), Qt::LeftButton);
         },
         sire},
        {"Escape",
         [&](TBrowseOffspringNamesDlg& d) {
             onThirdLine(d);
             QTest::keyClick(NameListOf(d), Qt::Key_Escape);
         },
         sire},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        const auto browser = Browser();
        const auto ran = WhenShown(*browser, [&] {
            c.close(*browser);
            EXPECT_FALSE(browser->isVisible());
        });
        EXPECT_EQ(browser->SelectOffspring(sire), c.expected);
        EXPECT_TRUE(*ran);
    }
}

TEST_F(OffspringBrowser, TheCopyKeyCopiesTheSelectedLine)
{
    AddOffspring(3);
    const auto browser = Browser();
    const auto ran = WhenShown(*browser, [&] {
        // Emptied first, so that text left by something else can't satisfy the comparison.
        QApplication::clipboard()->clear();
        NameListOf(*browser)->setCurrentRow(1);
        QTest::keyClick(NameListOf(*browser), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), PupName(2));
        browser->reject();
    });
    browser->SelectOffspring(sire);
    EXPECT_TRUE(*ran);
}

TEST_F(OffspringBrowser, TheCaptionIsCutAtSeventyCharacters)
{
    const std::string longName(50, 'W');
    const int32_t parent = Store(longName);
    Store("Pup", parent);
    const auto browser = Browser();
    // Filled while the dialog is open. It would stay empty if the script never ran, and the size
    // check at the end would then fail.
    QString caption;
    WhenShown(*browser, [&] {
        caption = browser->windowTitle();
        browser->reject();
    });
    browser->SelectOffspring(parent);
    EXPECT_EQ(caption, ("Select Offspring of " + QString::fromStdString(longName)).left(70));
    EXPECT_EQ(caption.size(), 70);
}

} // namespace
