/*
 * Opens the main window on small data sets and checks what the report actions and their panel
 * buttons lead to. Where a report has both, a loop runs once through the action and once through
 * the button, and both must open the same dialog. A watcher for the next modal dialog is set up
 * before each trigger; its script copies the caption and closes the dialog, and the checks follow
 * once the trigger has returned.
 */
#include "app/reports/get_name_for_report_dlg.h"
#include "app/reports/report_animal_search_and_list_dlg.h"
#include "app/reports/report_top_producing_animals_dlg.h"
#include "tests/app/main_window/main_window_fixture.h"
#include "tests/app/support/dialog_script.h"

#include <QAction>
#include <QPushButton>

// The actions and their panel buttons ask for the subject in the name
// dialog, captioned for the report.
TEST_F(MainWindowTest, EachSubjectReportAsksForItsAnimal)
{
    // The count of 2 puts animals in the data set. Without them the actions are hidden, as the
    // next test shows, and the assertion in the loop would end this test.
    MakeDataSet(QStringLiteral("Kennel"), "Briard", 2);
    TMain_Window& main = StartAndActivate();
    ASSERT_TRUE(main.OpenBreedDataSet(SettingsFile(QStringLiteral("Kennel"))));
    const struct {
        const char* action;
        const char* button;
        const char* caption;
    } reports[] = {
        {"ActionPedigree", "PedigreeBtn", "Animal Name for Pedigree"},
        {"ActionLineBreeding", "LineBreedBtn", "Animal Name for Line Breeding List"},
        {"ActionDescendant", "DescendBtn", "Animal Name for Descendant List"},
        {"ActionSiblingList", "SiblingBtn", "Animal Name for Sibling List"},
    };
    // Four reports, each opened in two ways, make eight dialogs.
    for (const auto& report : reports) {
        SCOPED_TRACE(report.action);
        QAction* action = main.Action(QString::fromLatin1(report.action));
        ASSERT_TRUE(action->isVisible() && action->isEnabled());
        for (const bool byButton : {false, true}) {
            // A fresh string for each pass: a dialog that fails to open leaves it empty instead of
            // holding the caption of the pass before.
            QString caption;
            NextModal<TGetNameForReportDlg> names([&](TGetNameForReportDlg& dialog) {
                caption = dialog.windowTitle();
                QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ExitBtn")), Qt::LeftButton);
            });
            if (byButton)
                main.Button(QString::fromLatin1(report.button))->click();
            else
                action->trigger();
            EXPECT_TRUE(names.ran);
            EXPECT_EQ(caption, report.caption);
        }
    }
}

// Reports need animals: in a data set without any they are hidden.
TEST_F(MainWindowTest, ThePedigreeIsHiddenInADataSetWithoutAnimals)
{
    MakeDataSet(QStringLiteral("Kennel"), "Briard");
    TMain_Window& main = StartAndActivate();
    ASSERT_TRUE(main.OpenBreedDataSet(SettingsFile(QStringLiteral("Kennel"))));
    EXPECT_FALSE(main.Action(QStringLiteral("ActionPedigree"))->isVisible());
    // isHidden() asks about the button's own state; isVisible() would also be false if only a
    // parent were not shown.
    EXPECT_TRUE(main.Button(QStringLiteral("PedigreeBtn"))->isHidden());
}

// Top Producing › Sires and › Dams open the producers' dialog for their sex;
// Data Listing and its Listing button the search.
TEST_F(MainWindowTest, TheWholeSetReportsOpenTheirDialogs)
{
    MakeDataSet(QStringLiteral("Kennel"), "Briard", 2);
    TMain_Window& main = StartAndActivate();
    ASSERT_TRUE(main.OpenBreedDataSet(SettingsFile(QStringLiteral("Kennel"))));
    // "Briard" in the captions is the breed given to MakeDataSet, not the data set's name
    // "Kennel".
    for (const auto& [action, caption] : {std::pair{"ActionTopSires", "Top Producing Briard Sires"},
                                          std::pair{"ActionTopDams", "Top Producing Briard Dams"}}) {
        QString shown;
        NextModal<TReportTopProducingAnimalsDlg> producers([&](TReportTopProducingAnimalsDlg& dialog) {
            shown = dialog.windowTitle();
            dialog.reject();
        });
        main.Action(QString::fromLatin1(action))->trigger();
        EXPECT_TRUE(producers.ran) << action;
        EXPECT_EQ(shown, caption);
    }
    // false takes the menu action, true the button; both must reach the same search dialog.
    for (const bool byButton : {false, true}) {
        QString shown;
        NextModal<TReportAnimalSearchAndListDlg> search([&](TReportAnimalSearchAndListDlg& dialog) {
            shown = dialog.windowTitle();
            dialog.reject();
        });
        if (byButton)
            main.Button(QStringLiteral("ListingBtn"))->click();
        else
            main.Action(QStringLiteral("ActionDataListing"))->trigger();
        EXPECT_TRUE(search.ran);
        EXPECT_EQ(shown, "Search Briard data set");
    }
}
