/*
 * Opens the pedigree window on a small stored kennel and works it with synthetic mouse events,
 * button clicks and menu actions. Most tests go through Show, which registers a script and then
 * enters the blocking ShowPedigreeFor, so their checks run inside the open window. The mouse
 * helpers take a chart position, look up its box in NameRectangles and aim at the centre, while
 * Subject, History and Picture tell what the window made of it. Dialogs that an action opens are
 * modal, so a watcher for them has to exist before the action is sent.
 */
#include "app/options/program_options_dlg.h"
#include "app/record_editor/browse_offspring_names_dlg.h"
#include "app/record_editor/enter_animal_data_dlg.h"
#include "app/reports/get_name_for_report_dlg.h"
#include "app/reports/pedigree_display_dlg.h"
#include "app/reports/pedigree_printer_dlg.h"
#include "model/common_routines.h"
#include "reports/pedigree_text_tree.h"
#include "reports/qt_text.h"
#include "tests/app/common/recorded_message_boxes.h"
#include "tests/app/support/dialog_script.h"
#include "tests/app/support/settings_fixture.h"
#include "tests/reports/animal_table_fixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QToolTip>

using namespace reports_test;

namespace {

// Root Sire stands in three boxes of Subject Dog's chart: as the sire of
// Sire Line (3), of Dam Line (5) and of Side Dam (9). Lone Pup has a dam
// and no sire; Lone Dam has no parents.
std::vector<AnimalRow> Kennel()
{
    // Chart positions start with the subject at 0; the sire of position p is at 2p + 1 and the dam
    // at 2p + 2. Side Dam, as dam of Sire Line at 1, is therefore at 4, and her sire Root Sire at
    // 9. The tests below rely on these numbers, so a change of parents here moves them.
    return {{.name = "Root Sire", .sex = 'D', .notes = {"Sound hips", "", "Lovely head"}},
            {.name = "Side Dam", .sex = 'B', .sire = "Root Sire", .notes = {"Good mother"}},
            {.name = "Other Dam", .sex = 'B'},
            {.name = "Sire Line", .sex = 'D', .sire = "Root Sire", .dam = "Side Dam"},
            {.name = "Dam Line", .sex = 'B', .sire = "Root Sire", .dam = "Other Dam"},
            {.name = "Subject Dog", .sex = 'D', .sire = "Sire Line", .dam = "Dam Line"},
            {.name = "Lone Dam", .sex = 'B'},
            {.name = "Lone Pup", .sex = 'D', .dam = "Lone Dam"}};
}

void SendMouse(QWidget* widget, QEvent::Type type, QPoint point, Qt::MouseButton button = Qt::NoButton)
{
    // The point is in the widget's own coordinates. The last button argument is the set of buttons
    // still held: a released button is no longer in it, a double-clicked one is, and a plain move
    // has none.
    QMouseEvent event(type, QPointF(point), widget->mapToGlobal(QPointF(point)), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

QPoint CentreOf(const NameRectangle& name)
{
    return {(name.x1 + name.x2) / 2, (name.y1 + name.y2) / 2};
}

// Whether pure blue is drawn inside the name's box.
bool ShownBlue(const QImage& picture, const NameRectangle& name)
{
    // The right and bottom edges are left out, so a box without width or height gives false.
    for (int y = name.y1; y < name.y2; ++y) {
        for (int x = name.x1; x < name.x2; ++x) {
            if (picture.pixel(x, y) == qRgb(0, 0, 255))
                return true;
        }
    }
    return false;
}

// Finds the action by its exact caption. An unknown caption is recorded as a test failure and
// gives null.
QAction* CopyAction(const QWidget& window, const QString& caption)
{
    for (QAction* action : Find<QMenu>(window, "CopyPopupMenu")->actions()) {
        if (action->text() == caption)
            return action;
    }
    ADD_FAILURE() << caption.toStdString();
    return nullptr;
}

} // namespace

class PedigreeWindow : public AnimalTableTest, protected RecordedMessageBoxes {
protected:
    void SetUp() override
    {
        AnimalTableTest::SetUp();
        StoreTable(Kennel());
        // Built once the table is filled; the windows under test take their options from this
        // dialog.
        options_ = std::make_unique<TProgramOptionsDlg>(nullptr, settings_.Opener(),
                                                        settings_.Folder().toStdString() + "/stirpex.int");
    }

    void TearDown() override
    {
        // Undone in the reverse order of SetUp. The windows are locals of the tests, so they are
        // gone before the options they were given.
        options_.reset();
        AnimalTableTest::TearDown();
    }

    // The allocator can be replaced so that a test can make the window fail to get a picture of a
    // certain size.
    std::unique_ptr<TPedigreeDisplayDlg> Window(PictureAllocator allocate = AllocatePicture)
    {
        return std::make_unique<TPedigreeDisplayDlg>(*options_, nullptr, std::move(allocate));
    }

    // Shows the window on `subject` and runs `script` in it.
    void Show(TPedigreeDisplayDlg& window, const AnimalNameResults& subject, const std::function<void()>& script)
    {
        // Registered before the window opens, since ShowPedigreeFor returns only after it has
        // closed. A script that never ran would leave its checks undone, hence the test of ran.
        const auto ran = WhenShown(window, [&] {
            Settle();
            script();
        });
        window.ShowPedigreeFor(subject);
        EXPECT_TRUE(*ran);
    }

    // Fills in the subject only; the parents keep their defaults and the chart takes them from the
    // records. An unknown name throws in at() instead of quietly being added to ids.
    AnimalNameResults Recorded(const std::string& animal) { return {animal, ids.at(animal)}; }

    // The chart's positions that hold the animal.
    std::vector<size_t> PositionsOf(const TPedigreeDisplayDlg& window, int32_t permID)
    {
        // The result is in ascending order and has several entries when an animal occurs more than
        // once among the ancestors.
        std::vector<size_t> positions;
        for (size_t position = 0; position < window.NameRectangles().size(); ++position) {
            if (window.NameRectangles()[position].permID == permID)
                positions.push_back(position);
        }
        return positions;
    }

    QWidget* Picture(const TPedigreeDisplayDlg& window) { return Find<QWidget>(window, "DisplayImage"); }

    void Hover(TPedigreeDisplayDlg& window, size_t position)
    {
        // The boxes are read afresh on each call, because marking a name changes its box and a new
        // subject changes the whole chart.
        SendMouse(Picture(window), QEvent::MouseMove, CentreOf(window.NameRectangles().at(position)));
    }

    void DoubleClick(TPedigreeDisplayDlg& window, size_t position)
    {
        // The move marks the name first, as it would under a real pointer. Bold type widens the
        // box, so the centre is worked out again for the double click.
        Hover(window, position);
        SendMouse(Picture(window), QEvent::MouseButtonDblClick, CentreOf(window.NameRectangles().at(position)),
                  Qt::LeftButton);
    }

    void Press(const TPedigreeDisplayDlg& window, const char* button)
    {
        // A click() on a disabled button does nothing. If the button opens a modal dialog, this
        // returns only after that dialog has closed.
        Find<QPushButton>(window, button)->click();
        Settle();
    }

    std::unique_ptr<TProgramOptionsDlg> options_;

private:
    SettingsFixture settings_;
};

// The name dialog asks again after each pedigree, until it is left.
TEST_F(PedigreeWindow, ShowPedigreeShowsEachChosenAnimalUntilTheNameDialogIsLeft)
{
    const auto window = Window();
    int asked = 0;
    QStringList shown;
    ModalWatch<TGetNameForReportDlg> names([&](TGetNameForReportDlg& dialog) {
        if (!BecomesActive(dialog))
            return;
        // The second time nothing is typed or chosen, which ends ShowPedigree.
        if (++asked > 1)
            return;
        QTest::keyClicks(Find<QLineEdit>(dialog, "NameField"), "Subject Dog");
        QTest::keyClick(Find<QLineEdit>(dialog, "NameField"), Qt::Key_Tab);
        Find<QPushButton>(dialog, "OKBtn")->click();
    });
    ModalWatch<TPedigreeDisplayDlg> pedigree([&](TPedigreeDisplayDlg& dialog) {
        Settle();
        shown << dialog.windowTitle();
        Find<QPushButton>(dialog, "CloseBtn")->click();
    });
    window->ShowPedigree();
    // One pedigree takes two askings: the first gives Subject Dog, the second is left without a
    // choice.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(shown, QStringList{"Pedigree of Subject Dog"});
    // The history does not outlast ShowPedigree, although a pedigree was shown.
    EXPECT_TRUE(window->History().Entries().empty());
}

TEST_F(PedigreeWindow, HoveringAnAncestorMarksAllItsBoxesAndShowsItsDetails)
{
    const auto window = Window();
    Show(*window, Recorded("Subject Dog"), [&] {
        EXPECT_EQ(window->windowTitle(), "Pedigree of Subject Dog");
        const std::vector<size_t> rootSire = PositionsOf(*window, ids["Root Sire"]);
        ASSERT_EQ(rootSire, (std::vector<size_t>{3, 5, 9}));
        // A copy from before the move, as the window's own boxes change when names are marked.
        const std::vector<NameRectangle> plain = window->NameRectangles();

        Hover(*window, 5);
        const QImage marking = window->Picture();
        // Every named box is checked, so a mark on a wrong animal fails as well as one missing at
        // 3, 5 or 9.
        for (size_t position = 0; position < plain.size(); ++position) {
            if (plain[position].text.empty())
                continue;
            const bool marked = std::find(rootSire.begin(), rootSire.end(), position) != rootSire.end();
            EXPECT_EQ(ShownBlue(marking, window->NameRectangles()[position]), marked) << position;
            // Bold writes the name wider.
            EXPECT_EQ(window->NameRectangles()[position].x2 > plain[position].x2, marked) << position;
        }
        EXPECT_TRUE(QToolTip::isVisible());
        // The hint is written with non-breaking spaces; they are turned into plain ones so that
        // the searches below can match.
        const QString hint = QToolTip::text().replace(QChar::Nbsp, u' ');
        // Root Sire has no parents on record, so his figure is zero.
        EXPECT_TRUE(hint.contains("12 Generation COI: 0.0000%")) << hint.toStdString();
        EXPECT_TRUE(hint.contains("Sound hips")) << hint.toStdString();
        // The palette is shared by all the program's tool tips, so this colour has to be taken
        // back when the hint goes, as the last check of this test requires.
        EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), QColor(0xFF, 0xFB, 0xF0));

        // The corner lies outside the names, so this move takes the marks away.
        SendMouse(Picture(*window), QEvent::MouseMove, QPoint(1, 1));
        const QImage plainAgain = window->Picture();
        for (size_t position : rootSire) {
            EXPECT_FALSE(ShownBlue(plainAgain, window->NameRectangles()[position])) << position;
            EXPECT_EQ(window->NameRectangles()[position].x2, plain[position].x2) << position;
        }
        // A tool tip is hidden with a short delay, so its end is waited for.
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
        EXPECT_NE(QToolTip::palette().color(QPalette::ToolTipBase), QColor(0xFF, 0xFB, 0xF0));
    });
}

TEST_F(PedigreeWindow, ADoubleClickMakesAnAncestorTheSubjectButNotAnUnknownOne)
{
    const auto window = Window();
    // The subject is a stored animal, but its sire is typed and exists only in these results, not
    // in the records.
    const AnimalNameResults typedSire{"Lone Pup", ids["Lone Pup"], "Dreamed Sire", kTypedSire};
    Show(*window, typedSire, [&] {
        // Lone Dam's sire is unknown: underscores.
        ASSERT_EQ(window->NameRectangles()[5].text, std::string(32, '_'));
        DoubleClick(*window, 5);
        // The typed sire is still there, so the double click left the whole subject alone.
        EXPECT_EQ(window->Subject().AnimalPermID, ids["Lone Pup"]);
        EXPECT_EQ(window->Subject().SireName, "Dreamed Sire");

        // Position 2 is the dam, Lone Dam.
        DoubleClick(*window, 2);
        EXPECT_EQ(window->Subject().AnimalPermID, ids["Lone Dam"]);
        // The typed sire belonged to Lone Pup. Kept on, it would appear as the sire of Lone Dam.
        EXPECT_EQ(window->Subject().SirePermID, 0);
        EXPECT_EQ(window->Subject().SireName, "");
        EXPECT_EQ(window->windowTitle(), "Pedigree of Lone Dam");
    });
}

TEST_F(PedigreeWindow, ARightClickOpensTheRecordEditorOnTheHoveredAnimal)
{
    const auto window = Window();
    QString edited;
    Show(*window, Recorded("Subject Dog"), [&] {
        // The editor opens while the mouse release is being handled, so the watcher comes first
        // and ran is settled when SendMouse returns.
        NextModal<TEnterAnimalDataDlg> editor([&](TEnterAnimalDataDlg& dialog) {
            edited = Find<QLineEdit>(dialog, "A_Name")->text();
            dialog.reject();
        });
        // Position 4 is Side Dam, the dam of Sire Line at 1.
        Hover(*window, 4);
        SendMouse(Picture(*window), QEvent::MouseButtonRelease, CentreOf(window->NameRectangles()[4]), Qt::RightButton);
        EXPECT_TRUE(editor.ran);
    });
    EXPECT_EQ(edited, "Side Dam");
}

// A data set open read-only takes no edits: the record editor could not save.
TEST_F(PedigreeWindow, InAReadOnlyDataSetARightClickOpensNothing)
{
    // The flag is shared by the whole program. The guard keeps its present value and puts it back
    // however the test ends, so later tests are not left read-only.
    const auto readOnly = qScopeGuard([was = ReadOnlyDataSet] { ReadOnlyDataSet = was; });
    ReadOnlyDataSet = true;
    const auto window = Window();
    Show(*window, Recorded("Subject Dog"), [&] {
        // Should the editor open after all, it is rejected at once, and the test fails instead of
        // waiting for a user.
        NextModal<TEnterAnimalDataDlg> editor([](TEnterAnimalDataDlg& dialog) { dialog.reject(); });
        Hover(*window, 4);
        SendMouse(Picture(*window), QEvent::MouseButtonRelease, CentreOf(window->NameRectangles()[4]), Qt::RightButton);
        EXPECT_FALSE(editor.ran);
    });
}

TEST_F(PedigreeWindow, TheOffspringListChangesTheSubjectOnlyWhenAChildIsChosen)
{
    const auto window = Window();
    const AnimalNameResults typedSire{"Lone Dam", ids["Lone Dam"], "Dreamed Sire", kTypedSire};
    Show(*window, typedSire, [&] {
        {
            // The inner scope ends this watcher before the next one for the same kind of dialog is
            // set up.
            NextModal<TBrowseOffspringNamesDlg> browser([](TBrowseOffspringNamesDlg& dialog) { dialog.reject(); });
            Press(*window, "OffspringBtn");
            EXPECT_TRUE(browser.ran);
        }
        // Leaving the list without a choice keeps the subject together with its typed sire.
        EXPECT_EQ(window->Subject().AnimalPermID, ids["Lone Dam"]);
        EXPECT_EQ(window->Subject().SireName, "Dreamed Sire");
        EXPECT_EQ(window->Subject().SirePermID, kTypedSire);

        NextModal<TBrowseOffspringNamesDlg> browser([](TBrowseOffspringNamesDlg& dialog) {
            // Lone Pup is the only child of Lone Dam, so the first row is the one wanted.
            Find<QListWidget>(dialog, "NameList")->setCurrentRow(0);
            Find<QPushButton>(dialog, "OKBtn")->click();
        });
        Press(*window, "OffspringBtn");
        EXPECT_TRUE(browser.ran);
        EXPECT_EQ(window->Subject().AnimalPermID, ids["Lone Pup"]);
        // Lone Pup has no sire on record, and the one typed for Lone Dam must not pass to the new
        // subject.
        EXPECT_EQ(window->Subject().SirePermID, 0);
        EXPECT_EQ(window->Subject().SireName, "");
    });
}

TEST_F(PedigreeWindow, TheHistoryListsEachAnimalOnceAndBringsBackAPlannedLitterWithItsParents)
{
    const auto window = Window();
    const AnimalNameResults litter{"Litter A", kTypedSubject, "Sire A", kTypedSire, "Dam A", kTypedDam};
    // Shown and closed with nothing done. The history is kept from one ShowPedigreeFor to the
    // next, so the litter is still listed under Subject Dog below.
    Show(*window, litter, [] {});
    Show(*window, Recorded("Subject Dog"), [&] {
        // Reads the history anew at each call, newest entry first.
        const auto names = [&] {
            std::vector<std::string> listed;
            for (const PedigreeHistoryEntry& entry : window->History().Entries())
                listed.push_back(entry.name);
            return listed;
        };
        EXPECT_EQ(names(), (std::vector<std::string>{"Subject Dog", "Litter A"}));
        // Positions count from the current subject, so each of these steps starts from the chart
        // that the step before it left.
        DoubleClick(*window, 1); // Sire Line
        DoubleClick(*window, 2); // Side Dam
        DoubleClick(*window, 1); // Root Sire
        EXPECT_EQ(names(), (std::vector<std::string>{"Root Sire", "Side Dam", "Sire Line", "Subject Dog", "Litter A"}));
        // Sire Line again, by way of Root Sire's offspring: it changes places
        // with the top entry.
        NextModal<TBrowseOffspringNamesDlg> browser([](TBrowseOffspringNamesDlg& dialog) {
            auto* children = Find<QListWidget>(dialog, "NameList");
            children->setCurrentItem(children->findItems(QStringLiteral("Sire Line"), Qt::MatchExactly).value(0));
            Find<QPushButton>(dialog, "OKBtn")->click();
        });
        Press(*window, "OffspringBtn");
        ASSERT_TRUE(browser.ran);
        // Only the first and third entries have swapped; Side Dam keeps the second place and no
        // name is listed twice.
        EXPECT_EQ(names(), (std::vector<std::string>{"Sire Line", "Side Dam", "Root Sire", "Subject Dog", "Litter A"}));

        auto* list = Find<QListWidget>(*window, "LastDisplayed");
        Press(*window, "HistoryBtn");
        EXPECT_TRUE(Find<QFrame>(*window, "SelectPanel")->isVisible());
        EXPECT_EQ(list->currentRow(), 0);
        // The fifth and oldest entry is Litter A.
        list->setCurrentRow(4);
        Press(*window, "HistoryOkBtn");
        EXPECT_FALSE(Find<QFrame>(*window, "SelectPanel")->isVisible());
        // Neither the litter nor its parents are in the records, so all six values can only come
        // from the history entry itself.
        const AnimalNameResults& shown = window->Subject();
        EXPECT_EQ(shown.AnimalName, "Litter A");
        EXPECT_EQ(shown.AnimalPermID, kTypedSubject);
        EXPECT_EQ(shown.SireName, "Sire A");
        EXPECT_EQ(shown.SirePermID, kTypedSire);
        EXPECT_EQ(shown.DamName, "Dam A");
        EXPECT_EQ(shown.DamPermID, kTypedDam);
        // A choice from the list moves the entry from fifth place to the top and the others down
        // by one, unlike the swap above.
        EXPECT_EQ(names(), (std::vector<std::string>{"Litter A", "Sire Line", "Side Dam", "Root Sire", "Subject Dog"}));
        EXPECT_EQ(list->count(), 5);
        EXPECT_EQ(list->item(0)->text(), "Litter A");
    });
}

TEST_F(PedigreeWindow, FromTheReportViewerTheWindowOffersNoWayToOtherAnimals)
{
    const auto window = Window();
    // Show is not used here, because this test enters the window through ShowPedigreeOfName.
    const auto ran = WhenShown(*window, [&] {
        Settle();
        EXPECT_EQ(window->Subject().AnimalPermID, ids["Subject Dog"]);
        EXPECT_FALSE(Find<QPushButton>(*window, "OffspringBtn")->isEnabled());
        EXPECT_FALSE(Find<QPushButton>(*window, "HistoryBtn")->isEnabled());
        // Sire Line is a known ancestor and would become the subject in the ordinary way of
        // opening the window.
        DoubleClick(*window, 1);
        EXPECT_EQ(window->Subject().AnimalPermID, ids["Subject Dog"]);
    });
    window->ShowPedigreeOfName(QStringLiteral("Subject Dog"));
    EXPECT_TRUE(*ran);
    // The restriction ends with the call, so the same window can be used in full afterwards.
    EXPECT_TRUE(Find<QPushButton>(*window, "OffspringBtn")->isEnabled());
}

TEST_F(PedigreeWindow, TheAnnotatedViewWritesTheNotesBelowTheChartAndScrollsToThem)
{
    const auto window = Window();
    Show(*window, Recorded("Subject Dog"), [&] {
        QWidget* area = Find<QWidget>(*window, "PictureArea");
        auto* bar = Find<QScrollBar>(*window, "VertScrollBar");
        // The chart alone fits the area, so there is nothing to scroll yet.
        EXPECT_FALSE(bar->isVisible());
        Find<QCheckBox>(*window, "DisplayAnnotated")->click();
        Settle();
        ASSERT_TRUE(bar->isVisible());
        const QImage picture = window->Picture();
        ASSERT_GT(picture.height(), area->height());
        // Without notes the chart stays within the height of the area, so anything not white below
        // that height belongs to the notes.
        bool written = false;
        for (int y = area->height(); y < picture.height() && !written; ++y) {
            for (int x = 0; x < picture.width() && !written; ++x)
                written = picture.pixel(x, y) != qRgb(255, 255, 255);
        }
        EXPECT_TRUE(written);
        const int range = bar->maximum();
        EXPECT_GT(range, 0);
        // Setting the lowest bit makes both steps odd and keeps them above zero: a range of 300
        // gives 11 and 101, and a range of 20 still gives a single step of 1 where the division
        // alone gives 0.
        EXPECT_EQ(bar->singleStep(), (range / 30) | 1);
        EXPECT_EQ(bar->pageStep(), (range / 3) | 1);
        bar->setValue(range);
        // Scrolling moves the whole picture widget up by the bar's value.
        EXPECT_EQ(Picture(*window)->y(), -range);
        EXPECT_TRUE(boxes.empty());
    });
}

TEST_F(PedigreeWindow, APictureThatCannotGrowShowsTheNotesThatFitAndSaysSo)
{
    const int screenHeight = QGuiApplication::primaryScreen()->size().height();
    // A null image is the sign of a failed allocation. Pictures up to the height of the screen
    // still succeed, so the window opens normally and only the growth for the notes fails.
    const auto window =
        Window([screenHeight](QSize size) { return size.height() > screenHeight ? QImage() : AllocatePicture(size); });
    Show(*window, Recorded("Subject Dog"), [&] {
        Find<QCheckBox>(*window, "DisplayAnnotated")->click();
        Settle();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Too many notations to display");
        EXPECT_EQ(boxes[0].kind, MessageKind::Error);
        EXPECT_EQ(boxes[0].helpContext, 1155);
        // The picture keeps the height of the visible area.
        EXPECT_EQ(window->Picture().height(), Find<QWidget>(*window, "PictureArea")->height());
        // The chart stays.
        const QImage picture = window->Picture();
        // Has the same size and format as the picture, so a difference can only come from what is
        // drawn.
        QImage white(picture.size(), picture.format());
        white.fill(Qt::white);
        EXPECT_NE(picture, white);
    });
}

TEST_F(PedigreeWindow, CopiesPutThePictureOrTheTextTreeOnTheClipboard)
{
    const auto window = Window();
    Show(*window, Recorded("Subject Dog"), [&] {
        // Cleared first, so that nothing left over from earlier can satisfy the checks.
        QGuiApplication::clipboard()->clear();
        CopyAction(*window, "Graphic")->trigger();
        EXPECT_EQ(QGuiApplication::clipboard()->image().size(), window->Picture().size());

        CopyAction(*window, "3 Generation Text")->trigger();
        // The expected text comes from the same tree function, called with the generations in the
        // caption; its last argument is true for the left variant. The tree is in Windows-1252 and
        // has to be converted before it is compared.
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
                  FromCp1252(PedigreeTextTree(*file, Recorded("Subject Dog"), 3, false)));
        CopyAction(*window, "10 Generation Text (left)")->trigger();
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
                  FromCp1252(PedigreeTextTree(*file, Recorded("Subject Dog"), 10, true)));
    });
}

// While the print dialog is up the window is busy: its actions do nothing.
TEST_F(PedigreeWindow, WhileBusyTheActionsDoNothing)
{
    const auto window = Window();
    Show(*window, Recorded("Subject Dog"), [&] {
        int browsers = 0;
        // Kept for the whole script, so that a list opened at any moment would be counted.
        ModalWatch<TBrowseOffspringNamesDlg> offspring([&](TBrowseOffspringNamesDlg&) { ++browsers; });
        NextModal<TPedigreePrinterDlg> printer([&](TPedigreePrinterDlg& dialog) {
            EXPECT_TRUE(window->Busy());
            // A known text, which any copy that went through would replace.
            QGuiApplication::clipboard()->setText(QStringLiteral("before"));
            // A modal dialog blocks the user's input but not click() or trigger(), so it is the
            // window's own busy state that has to stop these.
            Find<QPushButton>(*window, "OffspringBtn")->click();
            Find<QPushButton>(*window, "HistoryBtn")->click();
            CopyAction(*window, "3 Generation Text")->trigger();
            CopyAction(*window, "Graphic")->trigger();
            Settle();
            EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
            EXPECT_FALSE(Find<QFrame>(*window, "SelectPanel")->isVisible());
            dialog.reject();
        });
        Press(*window, "PrintBtn");
        EXPECT_TRUE(printer.ran);
        EXPECT_EQ(browsers, 0);
        // Leaving the print dialog makes the window usable again, even when nothing was printed.
        EXPECT_FALSE(window->Busy());
    });
}
