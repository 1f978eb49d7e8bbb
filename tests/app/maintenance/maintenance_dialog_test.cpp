/*
 * Drives the maintenance dialog through its buttons, on a data set each test fills itself: the
 * duplicate search, the consistency check, the purge of orphans, the re-index and the bulk edit.
 * RunMaintenance shows the dialog and runs a test's script inside it. Meanwhile watchers in the
 * fixture answer the windows that a search opens, noting each pair and each report before they act
 * on it. Message boxes are recorded and answered the same way. The tests then compare these
 * records with the data set and with the state of the dialog.
 */
#include "app/common/message_boxes.h"
#include "app/common/progress_meter.h"
#include "app/delete_animal/delete_animal_data_dlg.h"
#include "app/maintenance/data_maintenance_dlg.h"
#include "app/maintenance/data_view_duplicates_dlg.h"
#include "app/options/program_options_dlg.h"
#include "app/report_viewer/report_viewer_dlg.h"
#include "engine/file_faults.h"
#include "reports/report_file_sink.h"
#include "tests/app/common/recorded_message_boxes.h"
#include "tests/app/support/dialog_script.h"
#include "tests/app/support/settings_fixture.h"
#include "tests/model/date_settings.h"
#include "tests/model/maintenance_fixture.h"
#include "tests/model/scoped_temp_folder.h"
#include "tests/reports/full_sink.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <filesystem>
#include <functional>
#include <map>
#include <utility>

namespace {

using namespace maintenance_test;

// Settles after the click, so that a check on the next line sees what the click brought about.
void Click(QWidget* control)
{
    QTest::mouseClick(control, Qt::LeftButton);
    Settle();
}

// A meter that exists but is hidden is passed over, so nullptr means that none is on the screen.
TProgressMeter* ShownProgressMeter()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* meter = qobject_cast<TProgressMeter*>(window); meter != nullptr && meter->isVisible())
            return meter;
    }
    return nullptr;
}

// The order of the members matters. The options dialog takes its opener from `settings`, and the
// watchers write to `shown` and `reports` and call `onPair`, so all of these are declared before
// their users: members are built in that order and destroyed in reverse.
class MaintenanceDialog : public MaintenanceData {
protected:
    void SetUp() override
    {
        MaintenanceData::SetUp();
        options = std::make_unique<TProgramOptionsDlg>(nullptr, settings.Opener(),
                                                       settings.Folder().toStdString() + "/stirpex.int");
    }

    // The options go first, while the base fixture and the settings they were made from are still
    // there.
    void TearDown() override
    {
        options.reset();
        MaintenanceData::TearDown();
    }

    QStringList FilesInTempFolder() const { return QDir(temp_.path()).entryList(QDir::Files); }

    // Shows the maintenance dialog and runs `script` in it.
    void RunMaintenance(const std::function<void(TDataMaintenanceDlg&)>& script)
    {
        // The dialog gets `openReport` when it is made, so a test that wants another sink must set
        // it before calling this. The script is also registered before ShowMaintenance, and `ran`
        // catches the case that it was never called, which would otherwise let its checks pass
        // unseen.
        TDataMaintenanceDlg dialog(*options, nullptr, openReport);
        const auto ran = WhenShown(dialog, [&] { script(dialog); });
        dialog.ShowMaintenance();
        EXPECT_TRUE(*ran);
    }

    // The dialog is back after a search: active and every search button usable.
    static void ExpectTakesInput(TDataMaintenanceDlg& dialog)
    {
        EXPECT_TRUE(BecomesActive(dialog));
        EXPECT_TRUE(dialog.isVisible());
        for (const char* name : {"ErrorCheckBtn", "OrphanBtn", "ReIndexBtn", "BulkEditBtn", "NameAndParentsBtn",
                                 "NameBtn", "RegNoBtn", "OCountryBtn", "DualRegBtn", "ExitBtn"}) {
            EXPECT_TRUE(Find<QPushButton>(dialog, name)->isEnabled()) << name;
        }
        // A null override cursor means that every cursor set during the search was also restored.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the busy cursor is gone";
    }

    SettingsFixture settings;
    std::unique_ptr<TProgramOptionsDlg> options;
    ReportSinkOpener openReport;
    // The next box gets `first`, later ones OK.
    void AnswerNextWith(MessageAnswer first)
    {
        // std::exchange returns the old value while setting the new one: the first box sees false
        // and gets `first`, the second and later ones see true and get OK. The flag lives in the
        // lambda, hence `mutable`.
        recorded.answer = [first, answered = false](const MessageRequest&) mutable {
            return std::exchange(answered, true) ? QDialogButtonBox::Ok : first;
        };
    }

    RecordedMessageBoxes recorded;
    // Refers to the list inside `recorded`, so it has to be declared after it.
    std::vector<MessageRequest>& boxes = recorded.boxes;
    // The pairs the viewer showed, by the names in its panels; `onPair` acts on each.
    std::vector<std::pair<QString, QString>> shown;
    // Unless a test sets its own, each pair is passed over with Next, which lets a search run to
    // its end.
    std::function<void(TDataViewDuplicatesDlg&)> onPair = [](TDataViewDuplicatesDlg& viewer) {
        Click(Find<QPushButton>(viewer, "NextBtn"));
    };
    // A viewer that is not active yet is left alone and not counted. The pair is noted before
    // `onPair` runs, so inside it `shown.size()` already includes the current pair: it is 1 at the
    // first.
    ModalWatch<TDataViewDuplicatesDlg> viewers{[this](TDataViewDuplicatesDlg& viewer) {
        if (!BecomesActive(viewer))
            return;
        shown.emplace_back(Find(viewer, "FirstName")->text(), Find(viewer, "SecondName")->text());
        onPair(viewer);
    }};
    // The reports shown: caption and lines.
    std::vector<std::pair<QString, QStringList>> reports;
    // Copies the report before closing the viewer; accepting it lets the search that opened it go
    // on.
    ModalWatch<TReportViewerDlg> reportViewers{[this](TReportViewerDlg& viewer) {
        reports.emplace_back(viewer.windowTitle(), viewer.Lines());
        viewer.accept();
    }};

private:
    // Declared before `tempFolder_`, which is built from its path and must be gone before the
    // folder is.
    QTemporaryDir temp_;
    ScopedTempFolder tempFolder_{QFile::encodeName(temp_.path() + '/').toStdString()};
};

TEST_F(MaintenanceDialog, ShowsItsCaptionAndTheIgnoreTextEachTime)
{
    Animal("Shadow Glen");
    RunMaintenance([&](TDataMaintenanceDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Maintain Briard data set");
        EXPECT_EQ(Find(dialog, "IgnoreField")->text(), "NOT REG.");
        EXPECT_EQ(Find(dialog, "IgnoreField")->maxLength(), 20);
        EXPECT_TRUE(Find<QLabel>(dialog, "RemoveLabel")->isHidden());
        ExpectTakesInput(dialog);
    });
}

TEST_F(MaintenanceDialog, TheReplaceButtonsAreOfferedOnlyForRecordsThatCouldBeOneDog)
{
    // The dates read in the program's order, here day first.
    ScopedDateSettings dates{LocaleWith("dd.MM.yyyy", "d MMMM yyyy", '.')};
    const int32_t sire = Animal("Zephyr");
    const int32_t otherSire = Animal("Quentin");
    // A value known on both sides and different rules a replacement out: sex D against B, born 1
    // May against 2 May, or two different sires or dams. A value known on one side only (Bravo,
    // Delta) or equal on both (Golf) leaves it open.
    const struct {
        const char* word;
        std::function<void(TDog&)> first;
        std::function<void(TDog&)> second;
        bool replaceable;
    } cases[] = {
        {"Alpha", [](TDog& dog) { dog.SetSex('D'); }, [](TDog& dog) { dog.SetSex('B'); }, false},
        {"Bravo", [](TDog& dog) { dog.SetSex('D'); }, [](TDog&) {}, true},
        {"Charlie", [](TDog& dog) { dog.SetBirthDate(EncodeDayNumber(1, 5, 2020, 10)); },
         [](TDog& dog) { dog.SetBirthDate(EncodeDayNumber(2, 5, 2020, 10)); }, false},
        {"Delta", [](TDog& dog) { dog.SetBirthDate(EncodeDayNumber(1, 5, 2020, 10)); }, [](TDog&) {}, true},
        {"Echo", [&](TDog& dog) { dog.SetSire(sire); }, [&](TDog& dog) { dog.SetSire(otherSire); }, false},
        {"Foxtrot", [&](TDog& dog) { dog.SetDam(sire); }, [&](TDog& dog) { dog.SetDam(otherSire); }, false},
        {"Golf", [&](TDog& dog) { dog.SetSire(sire); }, [&](TDog& dog) { dog.SetSire(sire); }, true},
    };
    // Each case makes one pair, such as "Alpha" and "Alpha of Oak".
    for (const auto& c : cases) {
        Animal(c.word, c.first);
        Animal(std::string(c.word) + " of Oak", c.second);
    }
    std::map<QString, std::pair<bool, bool>> offered;
    onPair = [&](TDataViewDuplicatesDlg& viewer) {
        // Filed under the first name of the pair. Any pair beyond the intended ones that began
        // with another name would add an entry and break the size check below.
        offered[Find(viewer, "FirstName")->text()] = {Find<QPushButton>(viewer, "FirstReplaceBtn")->isEnabled(),
                                                      Find<QPushButton>(viewer, "SecondReplaceBtn")->isEnabled()};
        if (Find(viewer, "FirstName")->text() == "Alpha") {
            EXPECT_EQ(viewer.windowTitle(), "Reconcile Duplicates in Briard data set");
            EXPECT_EQ(Find(viewer, "FirstSex")->text(), "D");
            EXPECT_EQ(Find(viewer, "SecondSex")->text(), "B");
            EXPECT_EQ(Find<QLabel>(viewer, "FirstRegLabel")->text(), "AKC #");
        }
        if (Find(viewer, "FirstName")->text() == "Charlie") {
            EXPECT_EQ(Find(viewer, "FirstBorn")->text(), "01.05.2020");
            EXPECT_EQ(Find(viewer, "SecondBorn")->text(), "02.05.2020");
        }
        if (Find(viewer, "FirstName")->text() == "Echo") {
            EXPECT_EQ(Find(viewer, "FirstSire")->text(), "Zephyr");
            EXPECT_EQ(Find(viewer, "SecondSire")->text(), "Quentin");
        }
        Click(Find<QPushButton>(viewer, "NextBtn"));
    };
    RunMaintenance([&](TDataMaintenanceDlg& dialog) { Click(Find<QPushButton>(dialog, "NameBtn")); });
    ASSERT_EQ(offered.size(), std::size(cases));
    // Both buttons must agree: the pair can be merged in either direction or in neither.
    for (const auto& c : cases) {
        EXPECT_EQ(offered[c.word], std::make_pair(c.replaceable, c.replaceable)) << c.word;
    }
}

TEST_F(MaintenanceDialog, ReplaceWithOtherGoesOnToTheNextPairWithTheSurvivor)
{
    const int32_t a = Animal("Shadow Glen");
    const int32_t b = Animal("Glen Shadow");
    Animal("Shadow of Glen");
    // The first pair is merged, the second ends the search. FirstReplaceBtn removes the first
    // animal in favour of the second, so "Shadow Glen" goes and "Glen Shadow" stays.
    onPair = [&](TDataViewDuplicatesDlg& viewer) {
        if (shown.size() == 1) {
            Click(Find<QPushButton>(viewer, "FirstReplaceBtn"));
        } else {
            Click(Find<QPushButton>(viewer, "CancelBtn"));
        }
    };
    int deletions = 0;
    ModalWatch<TDeleteAnimalDataDlg> deleters([&](TDeleteAnimalDataDlg& deleter) {
        if (!BecomesActive(deleter))
            return;
        // Waits until the replacement's name has been filled in; confirming earlier could act on
        // an empty field.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Find(deleter, "ReplaceField")->text().isEmpty(); }));
        EXPECT_EQ(Find(deleter, "NameField")->text(), "Shadow Glen");
        EXPECT_EQ(Find(deleter, "ReplaceField")->text(), "Glen Shadow");
        ++deletions;
        Click(Find<QPushButton>(deleter, "Confirm"));
    });
    RunMaintenance([&](TDataMaintenanceDlg& dialog) {
        Click(Find<QPushButton>(dialog, "NameBtn"));
        ExpectTakesInput(dialog);
    });
    EXPECT_EQ(deletions, 1);
    EXPECT_FALSE(Exists(a));
    EXPECT_TRUE(Exists(b));
    using Shown = std::vector<std::pair<QString, QString>>;
    // After the merge the survivor stands first in the next pair. The deleted name does not come
    // up again.
    EXPECT_EQ(shown, Shown({{"Shadow Glen", "Glen Shadow"}, {"Glen Shadow", "Shadow of Glen"}}));
}

TEST_F(MaintenanceDialog, APairWhoseAnimalIsGoneIsNotShown)
{
    const int32_t gone = Animal("Shadow Glen");
    const int32_t kept = Animal("Glen Shadow");
    {
        // The record is recalled first because DeleteData acts on the animal the object holds. The
        // block ends the object's life before the viewer reads the data set.
        TDog dog(*file);
        dog.RecallData(gone);
        dog.DeleteData();
    }
    TDataViewDuplicatesDlg viewer(*options, nullptr);
    // A pair with a missing animal still returns true, so a search would go on. FirstGone tells
    // which side is missing: true when it is the first, false when it is the second.
    EXPECT_TRUE(viewer.ReconcilePair(gone, kept));
    EXPECT_TRUE(viewer.FirstGone());
    EXPECT_TRUE(viewer.ReconcilePair(kept, gone));
    EXPECT_FALSE(viewer.FirstGone());
    EXPECT_TRUE(shown.empty());
}

TEST_F(MaintenanceDialog, CancelInTheProgressWindowOrTheViewerEndsTheSearch)
{
    for (const char* animal : {"Shadow Glen", "Glen Shadow", "Shadow of Glen"})
        Animal(animal);
    const struct {
        const char* what;
        std::function<void(TDataViewDuplicatesDlg&)> stop;
    } cases[] = {
        {"Cancel in the progress window",
         [](TDataViewDuplicatesDlg& viewer) {
             // The meter stays visible while the viewer is open. Its Cancel is pressed first and
             // the viewer is then left with Next, so only the meter's Cancel can be what ends the
             // search.
             TProgressMeter* meter = ShownProgressMeter();
             ASSERT_NE(meter, nullptr);
             EXPECT_EQ(meter->windowTitle(), "Maintain Briard data set");
             // click() acts on the button directly and does not depend on the window taking mouse
             // input behind the viewer.
             meter->CancelButton()->click();
             Click(Find<QPushButton>(viewer, "NextBtn"));
         }},
        {"Cancel in the viewer", [](TDataViewDuplicatesDlg& viewer) { Click(Find<QPushButton>(viewer, "CancelBtn")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared once per case, not between its two searches, so the counts below add up.
        shown.clear();
        onPair = c.stop;
        RunMaintenance([&](TDataMaintenanceDlg& dialog) {
            Click(Find<QPushButton>(dialog, "NameBtn"));
            EXPECT_EQ(shown.size(), 1u);
            EXPECT_EQ(ShownProgressMeter(), nullptr);
            ExpectTakesInput(dialog);
            // And it runs the next search.
            onPair = [](TDataViewDuplicatesDlg& viewer) { Click(Find<QPushButton>(viewer, "NextBtn")); };
            Click(Find<QPushButton>(dialog, "NameBtn"));
            // One pair from the search that was cancelled and two from the full one: 1 + 2 = 3.
            EXPECT_EQ(shown.size(), 3u);
        });
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MaintenanceDialog, TheCheckShowsItsReportWhileTheDialogIsHiddenDuringTheWalk)
{
    DiedBeforeBirth("Early Death");
    bool hiddenWhileChecking = false;
    QTimer watch;
    // Looks on from the event loop while the check runs: the click below does not return until the
    // check is over, so the test itself cannot look. The flag keeps the last state seen while a
    // meter was up.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (TProgressMeter* meter = ShownProgressMeter()) {
            hiddenWhileChecking =
                QApplication::topLevelWidgets().contains(meter->parentWidget()) && meter->parentWidget()->isHidden();
        }
    });
    // An interval of 0 fires each time the event loop has handled its waiting events, so even a
    // short walk is observed.
    watch.start(0);
    RunMaintenance([&](TDataMaintenanceDlg& dialog) {
        Click(Find<QPushButton>(dialog, "ErrorCheckBtn"));
        watch.stop();
        ExpectTakesInput(dialog);
        EXPECT_EQ(Find(dialog, "IgnoreField")->text(), "NOT REG.");
    });
    EXPECT_TRUE(hiddenWhileChecking);
    using Reports = std::vector<std::pair<QString, QStringList>>;
    EXPECT_EQ(reports, Reports({{"Inconsistencies in Briard dataset",
                                 {QString::fromStdString(DiedBeforeBirthLine("Early Death"))}}}));
    // The report was written to a file in the temp folder; it must be gone once the viewer has
    // closed.
    EXPECT_TRUE(FilesInTempFolder().isEmpty());
    EXPECT_TRUE(boxes.empty());
}

// The first pump of the progress window hears Cancel: after identifier 1.
TEST_F(MaintenanceDialog, CancelHalfwayShowsTheReportOfWhatWasChecked)
{
    DiedBeforeBirth("Early Death");
    DiedBeforeBirth("Later Death");
    QTimer canceller;
    QObject::connect(&canceller, &QTimer::timeout, [&] {
        if (TProgressMeter* meter = ShownProgressMeter())
            meter->CancelButton()->click();
    });
    // Runs before the check starts, so that Cancel is already pressed when the meter first handles
    // events. "Early Death" was stored first and is the only one reached; "Later Death" must be
    // missing from the report.
    canceller.start(0);
    RunMaintenance([&](TDataMaintenanceDlg& dialog) {
        Click(Find<QPushButton>(dialog, "ErrorCheckBtn"));
        canceller.stop();
        ExpectTakesInput(dialog);
    });
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].second, QStringList({QString::fromStdString(DiedBeforeBirthLine("Early Death"))}));
}

TEST_F(MaintenanceDialog, AReportWhoseWritingFailsShowsWhatWasWrittenThenTheError)
{
    DiedBeforeBirth("Early Death");
    DiedBeforeBirth("Later Death");
    // The room of 1 takes the first line and refuses the second, so the report breaks off between
    // the two animals.
    openReport = [](const std::string& path) { return std::make_unique<Full<ReportFileSink>>(1, path); };
    RunMaintenance([&](TDataMaintenanceDlg& dialog) {
        Click(Find<QPushButton>(dialog, "ErrorCheckBtn"));
        ExpectTakesInput(dialog);
    });
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].second, QStringList({QString::fromStdString(DiedBeforeBirthLine("Early Death"))}));
    // A failed report must not leave its file behind either.
    EXPECT_TRUE(FilesInTempFolder().isEmpty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, MessageKind::Error);
    EXPECT_EQ(boxes[0].text, "No room is left on the disk for the report.");
}

TEST_F(MaintenanceDialog, ThePurgeAsksFirstAndShowsTheCount)
{
    const int32_t orphan = Animal("Orphan");
    const int32_t other = Animal("Other Orphan");
    // The first box is cancelled, the two later ones get OK, which makes the three boxes counted
    // at the end.
    AnswerNextWith(QDialogButtonBox::Cancel);
    RunMaintenance([&](TDataMaintenanceDlg& dialog) {
        auto* label = Find<QLabel>(dialog, "RemoveLabel");
        Click(Find<QPushButton>(dialog, "OrphanBtn"));
        EXPECT_TRUE(Exists(orphan)) << "Cancel changes nothing";
        EXPECT_TRUE(label->isHidden());

        TDog dog(*file);
        // A title date is enough to keep an animal from the purge. The record is recalled, changed
        // and stored again, so the next purge removes only "Orphan" and counts 1.
        dog.RecallData(other);
        dog.SetTitleDate(1, Published(2015, 0));
        dog.StoreData();
        Click(Find<QPushButton>(dialog, "OrphanBtn"));
        EXPECT_FALSE(Exists(orphan));
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->text(), "1 Record Removed");
        ExpectTakesInput(dialog);

        Click(Find<QPushButton>(dialog, "OrphanBtn"));
        // With nothing left to remove the label still shows, now with the plural for 0.
        EXPECT_EQ(label->text(), "0 Records Removed");
        EXPECT_TRUE(label->isVisible());
        EXPECT_TRUE(dialog.isVisible()) << "open until Exit";
    });
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "This operation is not reversible, continue?");
    EXPECT_EQ(boxes[0].kind, MessageKind::Confirmation);
    EXPECT_EQ(boxes[0].helpContext, 1154);
    EXPECT_EQ(boxes[0].buttons, QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
}

TEST_F(MaintenanceDialog, TheReIndexWarnsThenRebuildsTheIndexFile)
{
    const int32_t rex = Animal("Smith's Rex");
    const std::filesystem::path index = std::filesystem::path(file->GetBreedFileName() + ".IX");
    // remove() returns true only if the file was there, so this also proves that the path names
    // the real index file.
    ASSERT_TRUE(std::filesystem::remove(index));
    AnswerNextWith(QDialogButtonBox::Cancel);
    RunMaintenance([&](TDataMaintenanceDlg& dialog) {
        Click(Find<QPushButton>(dialog, "ReIndexBtn"));
        EXPECT_FALSE(std::filesystem::exists(index)) << "Cancel does nothing";
        Click(Find<QPushButton>(dialog, "ReIndexBtn"));
        EXPECT_TRUE(std::filesystem::exists(index));
        ExpectTakesInput(dialog);
    });
    // Finding the animal by name, with its old identifier, shows that the rebuilt index has its
    // entry.
    EXPECT_EQ(file->Get_Animal_PermID("Smith's Rex"), rex);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text,
              "Reorganizing the data set will recreate missing\nor corrupted index files.  This process must\n"
              "read the entire database and add index entries\nfor each record.  This must not be interrupted\n"
              "and might take a long time.");
    EXPECT_EQ(boxes[0].buttons, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(boxes[0].helpContext, 0);
}

// Each re-index meets a failing write one place later, until one leaves
// files that no longer open: the data set is closed, and the dialog goes.
TEST_F(MaintenanceDialog, AReIndexThatClosesTheDataSetEndsTheDialog)
{
    Animal("Smith's Rex");
    Animal("Bess of Arden");
    bool closed = false;
    RunMaintenance([&](TDataMaintenanceDlg& dialog) {
        // The number of writes a re-index makes is not known here, so the failing write moves from
        // 1 upwards until the data set closes. The bound of 400 keeps the loop finite; if it is
        // reached, the assertion after the dialog fails.
        for (int64_t at = 1; at < 400 && !closed; ++at) {
            FileFaultPlan plan;
            plan.failWrite = at;
            SetFileFaultPlan(plan);
            Click(Find<QPushButton>(dialog, "ReIndexBtn"));
            // Lifted right after the click, so that the fault hits the re-index alone.
            ClearFileFaultPlan();
            closed = !file->IsOpen();
            // The dialog must stay for as long as the data set is open and go when it closes,
            // whichever write failed.
            EXPECT_EQ(dialog.isVisible(), !closed) << "write " << at;
        }
    });
    ASSERT_TRUE(closed);
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.back().text.ends_with("has been closed. Open it again to rebuild it.")) << MessageTexts();
}

TEST_F(MaintenanceDialog, ApplyNewDefaultsUsesTheNameCapitalizationOfTheOptions)
{
    const int32_t john = Animal("john o'brien mcdonald ii");
    // Set on the same options object that the dialog is given, before it opens. With this setting
    // the name gets its capitals after the apostrophe and after "Mc" too, and the numeral becomes
    // "II".
    options->Settings().SetInt("Options", "Name Capitalization", 3);
    RunMaintenance([&](TDataMaintenanceDlg& dialog) {
        Click(Find<QPushButton>(dialog, "BulkEditBtn"));
        ExpectTakesInput(dialog);
    });
    EXPECT_EQ(Recalled(john).GetName(), "John O'Brien McDonald II");
    EXPECT_TRUE(boxes.empty());
}

} // namespace
