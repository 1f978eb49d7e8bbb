// The three reports about one subject animal, run as the user runs them:
// the name dialog, the report's dialog, the build and the viewer, in a loop.
#include "app/common/progress_meter.h"
#include "app/report_viewer/report_viewer_dlg.h"
#include "app/reports/get_name_for_report_dlg.h"
#include "app/reports/line_breeding_dlg.h"
#include "app/reports/report_data_select_dlg.h"
#include "app/reports/report_descendant_list_dlg.h"
#include "app/reports/report_sibling_list_dlg.h"
#include "app/settings/program_settings.h"
#include "reports/report_data_items.h"
#include "tests/app/common/recorded_message_boxes.h"
#include "tests/app/reports/report_loop_script.h"
#include "tests/app/reports/report_temp_folder.h"
#include "tests/app/support/dialog_script.h"
#include "tests/app/support/settings_fixture.h"
#include "tests/model/scoped_temp_folder.h"
#include "tests/reports/animal_table_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <filesystem>

using namespace reports_test;

namespace {

// The first name dialog asks for `subject`, the next one is left with Exit.
std::function<void(TGetNameForReportDlg&, int)> AskFor(const QString& subject)
{
    // `subject` is captured by value because the script calls this after AskFor has returned.
    // `before` is the number of name dialogs shown earlier: 0 types the name, and a higher number
    // presses Exit, which ends the report's loop.
    return [subject](TGetNameForReportDlg& dialog, int before) {
        if (before > 0) {
            Press(dialog, "ExitBtn");
            return;
        }
        auto* field = Find<QLineEdit>(dialog, "NameField");
        QTest::keyClicks(field, subject);
        // Tab leaves the field as a user would, so the name is dealt with before OK is pressed.
        QTest::keyClick(field, Qt::Key_Tab);
        Settle();
        Press(dialog, "OKBtn");
    };
}

} // namespace

// GoogleTest makes a new fixture for each test, so the settings, the recorded boxes and the
// temporary folder start afresh every time.
class SubjectReports : public AnimalTableTest, protected RecordedMessageBoxes, protected ReportTempFolder {
protected:
    void SetUp() override
    {
        AnimalTableTest::SetUp();
        SetTitles({{"CH"}});
        SetHeadings({"Hips"});
        // Bred Sire and Bred Dam are full brother and sister, and Litter Pup and Litter Mate are
        // their offspring. From Old Sire each pup is reached by two paths, so his list has 2 + 2 x
        // 2 = 6 lines for 4 different animals.
        StoreTable({
            {.name = "Old Sire", .sex = 'D'},
            {.name = "Old Dam", .sex = 'B'},
            {.name = "Bred Sire", .sex = 'D', .sire = "Old Sire", .dam = "Old Dam", .born = "02/02/2000"},
            {.name = "Bred Dam", .sex = 'B', .sire = "Old Sire", .dam = "Old Dam", .born = "02/02/2000"},
            {.name = "Litter Pup",
             .sex = 'D',
             .sire = "Bred Sire",
             .dam = "Bred Dam",
             .born = "04/04/2004",
             .titles = {{1, 12505}}},
            {.name = "Litter Mate", .sex = 'B', .sire = "Bred Sire", .dam = "Bred Dam", .born = "04/04/2004"},
        });
    }

    // A script for one report loop, which notes the files of the temporary
    // folder while a viewer is shown.
    std::unique_ptr<LoopScript> Script(std::function<void(TGetNameForReportDlg&, int)> asking)
    {
        auto script = std::make_unique<LoopScript>();
        script->name = std::move(asking);
        // Captures the fixture, which outlives the script: the tests keep the script in a local
        // variable.
        script->listFiles = [this] { return FilesInTempFolder(); };
        return script;
    }
};

TEST_F(SubjectReports, EachReportAsksForItsSubjectAndShowsItUnderItsCaption)
{
    // `asking` is the caption of the report's own dialog, `shown` that of the viewer. `line` must
    // equal one whole line of the report, since QStringList::contains compares entries and does
    // not look inside them.
    struct Case {
        const char* report;
        std::function<void()> run;
        const char* asking;
        const char* shown;
        const char* line;
    };
    const Case cases[] = {
        {"line breeding", [this] { TLineBreedingDlg(options, nullptr).ShowLineBreeding(); },
         "Line Breeding of Old Sire", "Line Breeding of Old Sire",
         "Inbreeding Coefficient: 0.0000% based on 15 generations."},
        {"descendants", [this] { TReportDescendantListDlg(options, nullptr).ShowDescendants(); },
         "Descendants of Old Sire", "Line of descendants of Old Sire",
         "     4 descendants appear a total of 6 times in this list."},
        {"siblings", [this] { TReportSiblingListDlg(options, nullptr).RunSiblingReport(); },
         "Finding Siblings of Old Sire", "Siblings of Old Sire", "Old Sire"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        // A new script for each case, so its counts start at nothing and the last report's
        // captions are not carried over. It must exist before run(), which blocks until the script
        // has left the loop.
        const auto script = Script(AskFor("Old Sire"));
        c.run();
        EXPECT_EQ(script->names, 2); // asked again after the report
        EXPECT_EQ(script->reportCaptions, QStringList{c.asking});
        ASSERT_EQ(script->viewerCaptions, QStringList{c.shown});
        EXPECT_TRUE(script->viewerLines[0].contains(c.line)) << script->viewerLines[0].join('\n').toStdString();
        // One file while the viewer is open and none once the loop has returned: the report's file
        // goes with its viewer.
        EXPECT_EQ(script->filesWhileShown[0].size(), 1);
        EXPECT_TRUE(FilesInTempFolder().isEmpty());
    }
}

TEST_F(SubjectReports, CancelDuringTheCoefficientShowsNoReportAndAsksForTheNextSubject)
{
    // Litter Pup is the subject because both his parents lead back to Old Sire and Old Dam, which
    // gives the coefficient a pedigree to work through.
    CancelWhenShown cancel;
    const auto script = Script(AskFor("Litter Pup"));
    TLineBreedingDlg(options, nullptr).ShowLineBreeding();
    EXPECT_EQ(cancel.pressed, 1);
    EXPECT_TRUE(script->viewerCaptions.isEmpty());
    // Cancelling the coefficient gives up this report only. The name dialog comes a second time,
    // where the script presses Exit.
    EXPECT_EQ(script->names, 2);
    EXPECT_TRUE(FilesInTempFolder().isEmpty());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SubjectReports, TheCoefficientWarnsOnceItsGenerationsReachTwenty)
{
    TLineBreedingDlg dialog(options, nullptr);
    // The script must be in place before exec(), which blocks. The checks inside run while the
    // dialog is open, and *ran tells afterwards that they were reached.
    const auto ran = WhenShown(dialog, [&] {
        auto* generations = Find<QSpinBox>(dialog, "COIGenerations");
        EXPECT_EQ(generations->value(), 15);
        generations->setFocus();
        // Selects the 15 so that the digits replace it; otherwise they would be added to it.
        QTest::keyClick(generations, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(generations, "22");
        QTest::keyClick(generations, Qt::Key_Tab);
        Settle();
        // The change from 15 to 22 crosses the limit of twenty, and the warning comes when the
        // field is left. ASSERT_EQ returns from this lambda only, not from the test.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text,
                  "The time required to calculate the Inbreeding Coefficient\nmore than doubles for each additional "
                  "generation\nused in the calculation.");
        EXPECT_EQ(boxes[0].helpContext, 1139);
        generations->setFocus();
        // Raises a value that is above the limit already, so leaving the field must not bring a
        // second box.
        QTest::keyClick(generations, Qt::Key_Up);
        QTest::keyClick(generations, Qt::Key_Tab);
        Settle();
        EXPECT_EQ(boxes.size(), 1u); // it was 20 or more already
        EXPECT_EQ(Find<QLabel>(dialog, "COILabel")->text(), "Generations for calculating Wright's Coefficient (10-30)");
    });
    dialog.exec();
    EXPECT_TRUE(*ran);
}

TEST_F(SubjectReports, CancelDuringTheDescendantListLeavesNoFileAndEndsTheLoop)
{
    // Cancel pressed as soon as the dialog shows its counts.
    class CancelOnCounts : public QObject {
    public:
        // Takes a reference to the pointer, not its value: the filter is made before the loop has
        // created the dialog, and sees it once the script has set `shown`.
        explicit CancelOnCounts(QDialog*& dialog) : dialog_(dialog) { qApp->installEventFilter(this); }
        ~CancelOnCounts() override { qApp->removeEventFilter(this); }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // The null check passes over a panel shown before the script has met the dialog. The
            // press comes from within the show event, so the build has the cancel waiting as soon
            // as showing the panel returns.
            if (event->type() == QEvent::Show && watched->objectName() == "StatusPanel" && dialog_ != nullptr)
                Press(*dialog_, "CancelBtn");
            return false;
        }

    private:
        QDialog*& dialog_;
    };
    // Declared before the filter that refers to it, and so destroyed after it.
    QDialog* shown = nullptr;
    const CancelOnCounts cancel(shown);
    const auto script = Script(AskFor("Old Sire"));
    // `shown` is set before OK is pressed, because the build starts within that press and the
    // filter needs the dialog by then.
    script->report = [&](QDialog& dialog) {
        shown = &dialog;
        Press(dialog, "OKBtn");
    };
    TReportDescendantListDlg(options, nullptr).ShowDescendants();
    EXPECT_EQ(script->reportCaptions.size(), 1);
    EXPECT_TRUE(script->viewerCaptions.isEmpty());
    // Unlike a cancelled line breeding, a cancelled descendant list does not ask for another
    // subject.
    EXPECT_EQ(script->names, 1); // the loop ended
    EXPECT_TRUE(FilesInTempFolder().isEmpty());
}

// Old Sire's list has 6 lines; it asks at 2 lines and again 3 further. "No"
// leaves the dialog open for a shorter choice.
TEST_F(SubjectReports, ALongDescendantListAsksWhetherToGoOn)
{
    QStringList linesShown;
    QDialog* asking = nullptr;
    // Called for each question while the list is being built, so the label still shows the count
    // at which the list stopped to ask. This first answer is No.
    answer = [&](const MessageRequest&) {
        linesShown << Find<QLabel>(*asking, "LinesLabel")->text();
        return QDialogButtonBox::No;
    };
    bool stayed = false;
    QString focused;
    const auto script = Script(AskFor("Old Sire"));
    script->report = [&](QDialog& dialog) {
        asking = &dialog;
        Press(dialog, "OKBtn");
        // Read after the press has returned: No must bring the input panel back in the open
        // dialog, not merely keep the window.
        stayed = dialog.isVisible() && Find<QWidget>(dialog, "InputPanel")->isVisible();
        focused = FocusedName();
        // The answer is changed between the two presses, so the same dialog refuses the first time
        // and goes on the second.
        answer = [&](const MessageRequest&) {
            linesShown << Find<QLabel>(dialog, "LinesLabel")->text();
            return QDialogButtonBox::Yes;
        };
        Press(dialog, "OKBtn");
    };
    TReportDescendantListDlg dialog(options, nullptr);
    // Small limits, so a list of six lines is long enough to ask.
    dialog.SetLongListingQuestion(2, 3);
    dialog.ShowDescendants();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(focused, "FirstTimeOnly");
    // The first OK asks at 2 lines and gets No. The second starts over, asks at 2 and again at 2 +
    // 3 = 5, and gets Yes both times. The next question would come at 8, beyond the 6 lines of the
    // list.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].kind, MessageKind::Confirmation);
    EXPECT_EQ(boxes[0].buttons, QDialogButtonBox::Yes | QDialogButtonBox::No);
    EXPECT_TRUE(boxes[0].text.startsWith("The descendant list has reached 2 lines")) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains("\"Expand descendants only when first listed\""));
    EXPECT_TRUE(boxes[0].text.contains("\"Maximum number of generations:\""));
    EXPECT_TRUE(boxes[2].text.startsWith("The descendant list has reached 5 lines"));
    EXPECT_EQ(linesShown, QStringList({"2 lines written", "2 lines written", "5 lines written"}));
    ASSERT_EQ(script->viewerLines.size(), 1u);
    EXPECT_TRUE(script->viewerLines[0].contains("     4 descendants appear a total of 6 times in this list."));
    EXPECT_TRUE(FilesInTempFolder().isEmpty());
}

TEST_F(SubjectReports, ALoopInThePedigreeIsToldAfterTheDescendantList)
{
    // Closes a ring: Old Sire is the sire of Bred Sire, who is the sire of Litter Pup, who now
    // becomes the sire of Old Sire. The change must be stored before the report runs, as the test
    // hands the dialog only the name.
    TDog sire = Recalled("Old Sire");
    sire.SetSire(ids["Litter Pup"]);
    ASSERT_EQ(sire.StoreData(), SaveDataResult::Stored);
    const auto script = Script(AskFor("Old Sire"));
    TReportDescendantListDlg(options, nullptr).ShowDescendants();
    // The ring is met through Bred Sire and again through Bred Dam, yet it is told once.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, MessageKind::Information);
    EXPECT_EQ(boxes[0].text, "Old Sire is recorded among its own descendants: the list follows its descendants only "
                             "the first time round.");
    // The message does not replace the report; the list is still shown.
    EXPECT_EQ(script->viewerCaptions.size(), 1);
}

TEST_F(SubjectReports, TheDescendantDialogSavesItsChoicesAndLoadsThemNextTime)
{
    {
        // The block destroys this dialog before the second one is made, so what the second shows
        // can come only from the settings.
        TReportDescendantListDlg dialog(options, nullptr);
        const auto ran = WhenShown(dialog, [&] {
            EXPECT_EQ(Find<QCheckBox>(dialog, "FirstTimeOnly")->isChecked(), false);
            QList<QCheckBox*> restrictions = Find<QWidget>(dialog, "TitleBoxes")->findChildren<QCheckBox*>();
            // One box for the title and one for the heading set up by the fixture, in that order.
            ASSERT_EQ(restrictions.size(), 2);
            EXPECT_EQ(restrictions[0]->text(), "CH");
            EXPECT_EQ(restrictions[0]->toolTip(), "Restrict descendants to have Title CH");
            EXPECT_EQ(restrictions[1]->text(), "Hips");
            EXPECT_FALSE(Find<QPushButton>(dialog, "SelBtn")->isEnabled());
            Find<QSpinBox>(dialog, "MaximumGenerations")->setValue(3);
            Find<QRadioButton>(dialog, "IncludeSex2")->click();
            Find<QCheckBox>(dialog, "IncludeOtherParent")->click();
            Find<QCheckBox>(dialog, "FirstTimeOnly")->click();
            // Choosing this report type is what enables the data selector's button, which was
            // disabled above.
            Find<QRadioButton>(dialog, "ReportType1")->click();
            EXPECT_TRUE(Find<QPushButton>(dialog, "SelBtn")->isEnabled());
            // Settings are stored by this button at once, so the Cancel that follows does not take
            // them back.
            Press(dialog, "SettingsBtn");
            Press(dialog, "CancelBtn");
        });
        dialog.exec();
        EXPECT_TRUE(*ran);
    }
    EXPECT_EQ(options.Int("Descendant", "Generations"), 3);
    EXPECT_EQ(options.Int("Descendant", "Sex"), 2);
    EXPECT_TRUE(options.Bool("Descendant", "Other Parent"));
    // The one option here that was left alone, to show that saving does not switch on more than
    // was chosen.
    EXPECT_FALSE(options.Bool("Descendant", "Foreign"));
    EXPECT_TRUE(options.Bool("Descendant", "First Only"));
    EXPECT_EQ(options.Int("Descendant", "Report Type"), 1);

    TReportDescendantListDlg again(options, nullptr);
    const auto ran = WhenShown(again, [&] {
        EXPECT_EQ(Find<QSpinBox>(again, "MaximumGenerations")->value(), 3);
        EXPECT_TRUE(Find<QRadioButton>(again, "IncludeSex2")->isChecked());
        EXPECT_TRUE(Find<QCheckBox>(again, "IncludeOtherParent")->isChecked());
        EXPECT_TRUE(Find<QCheckBox>(again, "FirstTimeOnly")->isChecked());
        EXPECT_TRUE(Find<QRadioButton>(again, "ReportType1")->isChecked());
        EXPECT_TRUE(Find<QPushButton>(again, "SelBtn")->isEnabled());
        Press(again, "CancelBtn");
    });
    again.exec();
    EXPECT_TRUE(*ran);
}

// "S&elect Data" opens the data selector for the report; its "&Save Settings"
// keeps the items in the report's section.
TEST_F(SubjectReports, TheDataSelectorsChoiceIsKeptInTheReportsSection)
{
    TLineBreedingDlg dialog(options, nullptr);
    QString caption;
    const auto ran = WhenShown(dialog, [&] {
        Find<QRadioButton>(dialog, "ReportType1")->click();
        // Made before SelBtn is pressed, because that press blocks in the selector until the
        // selector is closed.
        NextModal<TReportDataSelectDlg> selector([&](TReportDataSelectDlg& items) {
            caption = items.windowTitle();
            EXPECT_FALSE(Find<QCheckBox>(items, "Sel_Parents")->isEnabled());
            Find<QCheckBox>(items, "Sel_Sex")->click();
            Press(items, "SettingsBtn");
            Press(items, "OKBtn");
        });
        Press(dialog, "SelBtn");
        // After the press the selector is closed again; this tells whether the script inside it
        // was reached at all.
        EXPECT_TRUE(selector.ran);
        // Only the sex was clicked, so the name is in the mask without being picked.
        EXPECT_EQ(dialog.ChosenOptions().animalMask, kItemName | kItemSex);
        EXPECT_TRUE(dialog.ChosenOptions().selectedData);
        Press(dialog, "CancelBtn");
    });
    dialog.exec();
    EXPECT_TRUE(*ran);
    EXPECT_EQ(caption, "Select Data Items for Line Breeding");
    // Still stored although the report's dialog was left with Cancel: the selector's own button
    // wrote it.
    EXPECT_EQ(options.Int("Line Breeding", "Animal Data"), static_cast<int>(kItemName | kItemSex));
}
