/*
 * Drives the data maintenance dialog from the main window's action through real modal dialogs, and
 * checks the breed file afterwards. Triggering the action blocks while dialogs are open, so each
 * test first stores its animals and sets up the watches or timer that will answer them. The
 * lambdas share local counters and flags by reference, which the assertions read once the action
 * returns. One test merges two animals with similar names, the other runs an error check and then
 * an orphan purge.
 */
#include "app/delete_animal/delete_animal_data_dlg.h"
#include "app/delete_animal/delete_animal_errors_dlg.h"
#include "app/maintenance/data_maintenance_dlg.h"
#include "app/maintenance/data_view_duplicates_dlg.h"
#include "app/report_viewer/report_viewer_dlg.h"
#include "tests/app/main_window/main_window_fixture.h"
#include "tests/app/support/dialog_script.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace {

void ClickActionControl(QWidget* control)
{
    // With no position given, the press and release land at the centre of the widget, so the
    // control is reached by mouse events and not by a direct call to its slot.
    QTest::mouseClick(control, Qt::LeftButton);
    Settle();
}

} // namespace

// The duplicate pair differs in name and description: the conflict table
// comes up, and the user ignores it.
TEST_F(MainWindowTest, MaintainDataReplacesADuplicateFoundByName)
{
    MakeDataSet(QStringLiteral("Kennel"), "Briard");
    TMain_Window& main = StartAndActivate();
    ASSERT_TRUE(main.OpenBreedDataSet(SettingsFile(QStringLiteral("Kennel"))));
    const int32_t deleted = StoreDescribed("Shadow of Arden", "Black", 0);
    const int32_t kept = StoreDescribed("Arden Shadow", "Black and tan", 0);
    // Pup names the record to be deleted as its sire, so the replacement has a reference to move
    // to the kept animal.
    const int32_t pup = StoreDescribed("Pup", "", deleted);
    main.UpdateActionStates();
    QAction* maintain = main.Action(QStringLiteral("ActionMaintain"));
    ASSERT_TRUE(maintain->isVisible() && maintain->isEnabled());
    EXPECT_EQ(maintain->text(), "&Maintain Data");
    // Hidden by hand so that finding it visible at the end proves the states were recomputed after
    // maintenance.
    main.Action(QStringLiteral("ActionDelete"))->setVisible(false); // a stale state

    int tables = 0;
    ModalWatch<TDeleteAnimalErrorsDlg> conflicts([&](TDeleteAnimalErrorsDlg& table) {
        if (!BecomesActive(table))
            return;
        ++tables;
        Find<QCheckBox>(table, QStringLiteral("IgnoreCheck"))->setChecked(true);
        Find<QPushButton>(table, QStringLiteral("OKBtn"))->click();
    });
    int pairs = 0;
    ModalWatch<TDataViewDuplicatesDlg> viewer([&](TDataViewDuplicatesDlg& duplicates) {
        if (!BecomesActive(duplicates))
            return;
        ++pairs;
        EXPECT_EQ(Find(duplicates, QStringLiteral("FirstName"))->text(), "Shadow of Arden");
        EXPECT_EQ(Find(duplicates, QStringLiteral("SecondName"))->text(), "Arden Shadow");
        ClickActionControl(Find<QPushButton>(duplicates, QStringLiteral("FirstReplaceBtn")));
    });
    bool confirmed = false;
    ModalWatch<TDeleteAnimalDataDlg> deleter([&](TDeleteAnimalDataDlg& dialog) {
        // Confirm has to wait for the conflict table: while tables is still 0 the callback leaves
        // the delete dialog alone.
        if (tables == 0 || !BecomesActive(dialog))
            return;
        EXPECT_EQ(Find(dialog, QStringLiteral("NameField"))->text(), "Shadow of Arden");
        EXPECT_EQ(Find(dialog, QStringLiteral("ReplaceField"))->text(), "Arden Shadow");
        // The alias is what lets the old name still find an animal after its own record is gone.
        Find<QCheckBox>(dialog, QStringLiteral("AddAliasCheck"))->setChecked(true);
        confirmed = true;
        ClickActionControl(Find<QPushButton>(dialog, QStringLiteral("Confirm")));
    });
    NextModal<TDataMaintenanceDlg> maintenance([&](TDataMaintenanceDlg& dialog) {
        ClickActionControl(Find<QPushButton>(dialog, QStringLiteral("NameBtn")));
        // The name walk puts other dialogs in front, so Exit is clicked only once this dialog is
        // active again.
        ASSERT_TRUE(BecomesActive(dialog));
        ClickActionControl(Find<QPushButton>(dialog, QStringLiteral("ExitBtn")));
    });

    maintain->trigger();

    ASSERT_TRUE(maintenance.ran);
    EXPECT_EQ(pairs, 1);
    EXPECT_EQ(tables, 1);
    EXPECT_TRUE(confirmed);
    TDog dog(*CurrentBreedFile);
    EXPECT_FALSE(dog.RecallData(deleted));
    ASSERT_TRUE(dog.RecallData(pup));
    EXPECT_EQ(dog.GetSire(), kept);
    // Looking up the deleted animal's name now gives the kept animal's ID, through the alias.
    EXPECT_EQ(CurrentBreedFile->Get_Animal_PermID("Shadow of Arden"), kept);
    ASSERT_TRUE(dog.RecallData(kept));
    // Ignoring the conflict leaves the kept animal's own description in place, not "Black".
    EXPECT_EQ(dog.GetDescription(), "Black and tan");
    EXPECT_TRUE(main.Action(QStringLiteral("ActionDelete"))->isVisible()) << "the states are recomputed";
    EXPECT_TRUE(boxes.empty());
}

// Each step runs once the maintenance dialog is the active modal window
// again: a walk hides the dialog, which ends its modal run, and it must come
// back to a run of its own that takes input.
TEST_F(MainWindowTest, MaintainDataChecksThenPurgesAndStaysOpenUntilExit)
{
    MakeDataSet(QStringLiteral("Kennel"), "Briard");
    TMain_Window& main = StartAndActivate();
    ASSERT_TRUE(main.OpenBreedDataSet(SettingsFile(QStringLiteral("Kennel"))));
    const int32_t sire = StoreDescribed("Sire", "", 0);
    // Sire and Pup are linked to each other, so the purge should count only the unlinked "Early
    // Death".
    StoreDescribed("Pup", "", sire);
    std::string expected;
    {
        TDog dog(*CurrentBreedFile);
        dog.SetName("Early Death");
        // Birth in 2015 and death in 2014 give the error check exactly one contradiction to
        // report.
        dog.SetBirthDate(EncodeDayNumber(1, 6, 2015, 10));
        dog.SetDeathDate(EncodeDayNumber(1, 1, 2014, 10));
        dog.StoreData();
        // The dates as the regional settings of the start write them.
        expected = "Early Death born on " + dog.GetBirthDate(ShortDateMask) + " which is after the date of death on " +
                   dog.GetDeathDate(ShortDateMask);
    }
    main.UpdateActionStates();
    std::vector<std::string> reports;
    ModalWatch<TReportViewerDlg> viewer([&](TReportViewerDlg& report) {
        // Joining the lines with a bar makes an extra line show up as a mismatch against the
        // single expected text.
        reports.push_back(report.Lines().join('|').toStdString());
        report.accept();
    });
    QString removed;
    // The order matters: the check must report "Early Death" before the orphan purge removes that
    // record.
    const std::vector<std::function<void(QDialog&)>> steps = {
        [](QDialog& dialog) { ClickActionControl(Find<QPushButton>(dialog, QStringLiteral("ErrorCheckBtn"))); },
        [](QDialog& dialog) { ClickActionControl(Find<QPushButton>(dialog, QStringLiteral("OrphanBtn"))); },
        [&](QDialog& dialog) {
            // Read before Exit is clicked, while the dialog is still open.
            removed = Find<QLabel>(dialog, QStringLiteral("RemoveLabel"))->text();
            ClickActionControl(Find<QPushButton>(dialog, QStringLiteral("ExitBtn")));
        },
    };
    size_t step = 0;
    QTimer stepper;
    QObject::connect(&stepper, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<TDataMaintenanceDlg*>(QApplication::activeModalWidget());
        // The timer keeps firing after the last step, so the size test also keeps the index below
        // in range.
        if (dialog == nullptr || step == steps.size() || !BecomesActive(*dialog))
            return;
        // The index moves on before the step's body runs, so whatever the click sets off already
        // sees the next step.
        steps[step++](*dialog);
    });
    stepper.start(5);

    main.Action(QStringLiteral("ActionMaintain"))->trigger();

    EXPECT_EQ(step, steps.size());
    EXPECT_EQ(reports, std::vector<std::string>({expected}));
    EXPECT_EQ(removed, "1 Record Removed");
    TDog dog(*CurrentBreedFile);
    EXPECT_FALSE(dog.RecallData("Early Death"));
    EXPECT_EQ(BoxesWithContext(1154), 1);
}
