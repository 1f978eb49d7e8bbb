/*
 * Opens the reports that cover a whole data set and checks the caption each window gets.
 * Statistics is reached by action and by button, the two diversity reports by action alone. Two
 * further actions must stay hidden even though the data set has animals.
 */
#include "app/report_viewer/report_viewer_dlg.h"
#include "app/reports/report_breeding_diversity_dlg.h"
#include "tests/app/main_window/main_window_fixture.h"
#include "tests/app/support/dialog_script.h"

#include <QAction>
#include <QPushButton>

// Statistics runs its count and shows the report; each breeding-diversity
// action opens its dialog captioned for its parents; the top kennels and the
// custom inquiry never appear.
TEST_F(MainWindowTest, TheWholeSetReportsOpenFromTheirActions)
{
    MakeDataSet(QStringLiteral("Kennel"), "Briard", 2);
    TMain_Window& main = StartAndActivate();
    ASSERT_TRUE(main.OpenBreedDataSet(SettingsFile(QStringLiteral("Kennel"))));
    // Both ways must end in the report viewer itself, with no dialog asked for in between by this
    // test.
    for (const bool byButton : {false, true}) {
        QString caption;
        NextModal<TReportViewerDlg> viewer([&](TReportViewerDlg& dialog) { caption = dialog.windowTitle(); });
        if (byButton)
            main.Button(QStringLiteral("StatisticsBtn"))->click();
        else
            main.Action(QStringLiteral("ActionStatistics"))->trigger();
        EXPECT_TRUE(viewer.ran);
        EXPECT_EQ(caption, "Statistics for Briard data set");
    }
    const struct {
        const char* action;
        const char* caption;
    } diversity[] = {{"ActionPopularSires", "Breeding Diversity for Briard popular sires"},
                     {"ActionPopularDams", "Breeding Diversity for Briard popular dams"}};
    // One dialog class serves both actions, so only the caption tells sires from dams here.
    for (const auto& report : diversity) {
        QString caption;
        NextModal<TReportBreedingDiversityDlg> dialog(
            [&](TReportBreedingDiversityDlg& shown) { caption = shown.windowTitle(); });
        QAction* action = main.Action(QString::fromLatin1(report.action));
        ASSERT_TRUE(action->isVisible() && action->isEnabled());
        action->trigger();
        EXPECT_TRUE(dialog.ran);
        EXPECT_EQ(caption, report.caption);
    }
    // The data set holds two animals, so a lack of animals cannot be what hides these two.
    for (const char* hidden : {"ActionTopKennels", "ActionCustomInquiry"})
        EXPECT_FALSE(main.Action(QString::fromLatin1(hidden))->isVisible()) << hidden;
}
