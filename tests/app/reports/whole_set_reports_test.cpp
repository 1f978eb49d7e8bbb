// The two reports over the whole data set, run as the user runs them: the
// top-producing sires and dams, and the database search with its loop.
#include "app/common/progress_meter.h"
#include "app/common/radio_group.h"
#include "app/options/program_options_dlg.h"
#include "app/report_viewer/report_viewer_dlg.h"
#include "app/reports/report_animal_search_and_list_dlg.h"
#include "app/reports/report_top_producing_animals_dlg.h"
#include "app/settings/program_settings.h"
#include "model/common_routines.h"
#include "reports/search_kinds.h"
#include "tests/app/common/recorded_message_boxes.h"
#include "tests/app/reports/report_loop_script.h"
#include "tests/app/support/dialog_script.h"
#include "tests/app/support/settings_fixture.h"
#include "tests/model/scoped_temp_folder.h"
#include "tests/reports/animal_table_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <filesystem>

using namespace reports_test;

namespace {

// Runs the top producers' report and the database search over a table of four animals, and checks
// the dialogs' switches as well as the reports they show. A script answers the dialogs of a whole
// run, told how often the report's dialog was shown before, so that it can leave the search's loop
// on the second round. Tests of the fields alone open the dialog by itself and act in it while it
// is shown. Settings come from one options dialog kept by the fixture; a test that needs a stored
// choice sets it before the report's dialog is made.
QList<QCheckBox*> Boxes(const QWidget& dialog, const char* container)
{
    return Find<QWidget>(dialog, container)->findChildren<QCheckBox*>();
}

} // namespace

class WholeSetReports : public AnimalTableTest, protected RecordedMessageBoxes {
protected:
    void SetUp() override
    {
        AnimalTableTest::SetUp();
        file->SetBreedFullName("Briard");
        SetTitles({{"CH"}, {"CD"}, {"FC"}, {"TD"}, {"OA"}});
        SetHeadings({"Hips", "Eyes"});
        // The third title in the list above is FC, and the label for the foreign country search is
        // expected to name it.
        file->SetForeignTitle(3);
        // Titled Pup is the one animal with title entries, and Plain Pup has the same parents
        // without them, so counts and lists can tell the two apart.
        StoreTable({
            {.name = "Old Sire", .sex = 'D', .akc = "WS100"},
            {.name = "Old Dam", .sex = 'B', .breeders = {"Ann Smith"}},
            {.name = "Titled Pup",
             .sex = 'D',
             .sire = "Old Sire",
             .dam = "Old Dam",
             .titles = {{1, 12505}, {0, 12001}}},
            {.name = "Plain Pup", .sex = 'B', .sire = "Old Sire", .dam = "Old Dam"},
        });
    }

    int FilesInTempFolder() const
    {
        // A default-made directory_iterator is the end of any folder, so the distance is the
        // number of entries.
        return static_cast<int>(std::distance(std::filesystem::directory_iterator(temp.Path()), {}));
    }

    // The report's dialog is answered by `report`, told how many times it
    // was shown before.
    std::unique_ptr<LoopScript> Script(std::function<void(QDialog&, int)> report)
    {
        auto script = std::make_unique<LoopScript>();
        // The script keeps this function itself, so a plain pointer back to it is enough; the
        // function cannot outlive what it points to. The caption of the dialog now shown is noted
        // already, hence the minus one: the first dialog gives 1 - 1 = 0.
        script->report = [shown = script.get(), report = std::move(report)](QDialog& dialog) {
            report(dialog, static_cast<int>(shown->reportCaptions.size()) - 1);
        };
        script->listFiles = [this] {
            QStringList files;
            for (const auto& entry : std::filesystem::directory_iterator(temp.Path()))
                files << QString::fromStdString(entry.path().filename().string());
            return files;
        };
        return script;
    }

    ScratchFolder temp;
    // Needs the path of `temp`, so it must stay below it; members are made in the order they are
    // declared.
    ScopedTempFolder tempFolder{temp.Path().string() + "/"};
    SettingsFixture store;
    // Takes its opener and folder from `store`, which must therefore be declared first.
    TProgramOptionsDlg optionsDialog{nullptr, store.Opener(), store.Folder().toStdString() + "/stirpex.int"};
    // A reference to the options dialog's own settings, not a copy: a value set here is seen by
    // the search, which is given the dialog, and by the top producers, which are given the
    // settings.
    ProgramSettings& options = optionsDialog.Settings();
};

TEST_F(WholeSetReports, TopProducersNeedATickedBoxAndShowTheReportUnderTheirCaption)
{
    const auto script = Script([](QDialog& dialog, int) {
        const QList<QCheckBox*> restrictions = Boxes(dialog, "TitleBoxes");
        // Five titles and two headings, so places 0 to 4 are titles and 5 and 6 are clearances.
        ASSERT_EQ(restrictions.size(), 7);
        EXPECT_EQ(FocusedName(), restrictions[0]->objectName());
        EXPECT_TRUE(restrictions[0]->hasFocus());
        EXPECT_EQ(restrictions[0]->toolTip(), "Include Title CH in count");
        EXPECT_EQ(restrictions[5]->toolTip(), "Include has Hips data in count");
        // Four titles to a row, 110 pixels apart; then two clearances to a row, 220 apart.
        EXPECT_EQ(restrictions[3]->x(), 330);
        EXPECT_EQ(restrictions[4]->x(), 0);
        EXPECT_GT(restrictions[4]->y(), restrictions[0]->y());
        EXPECT_EQ(restrictions[6]->x(), 220);
        EXPECT_GT(restrictions[5]->y(), restrictions[4]->y());
        auto* ok = Find<QPushButton>(dialog, "OKBtn");
        EXPECT_FALSE(ok->isEnabled());
        // Ticked, cleared and ticked again: OK must follow the box both ways, and the last click
        // leaves it ticked for the report.
        restrictions[0]->click();
        EXPECT_TRUE(ok->isEnabled());
        restrictions[0]->click();
        EXPECT_FALSE(ok->isEnabled());
        restrictions[0]->click();
        EXPECT_EQ(Find<QSpinBox>(dialog, "MinimumChildren")->toolTip(), "Number of Offspring (1-999)");
        Find<QCheckBox>(dialog, "IncludeOffspring")->click();
        Press(dialog, "OKBtn");
    });
    TReportTopProducingAnimalsDlg(options, nullptr).ShowTopProducers(0);
    EXPECT_EQ(script->reportCaptions.size(), 1);
    ASSERT_EQ(script->viewerCaptions, QStringList{"Top Producing Briard Sires"});
    // Old Sire has two offspring, but the count is of those with the ticked title, so Titled Pup
    // counts and Plain Pup does not.
    EXPECT_EQ(script->viewerLines[0].mid(0, 2), (QStringList{"Old Sire (1)", " Sire of:"}));
    EXPECT_EQ(script->filesWhileShown[0].size(), 1);
    EXPECT_EQ(FilesInTempFolder(), 0);
}

TEST_F(WholeSetReports, TopProducersOfAnotherKindShowNothing)
{
    const auto script = Script([](QDialog&, int) {});
    TReportTopProducingAnimalsDlg(options, nullptr).ShowTopProducers(2);
    // The kinds used elsewhere are 0 and 1; for 2 the call returns without even showing its
    // dialog.
    EXPECT_EQ(script->reportCaptions.size(), 0);
}

TEST_F(WholeSetReports, CancelDuringTheTopProducersShowsNoViewerAndLeavesNoFile)
{
    TReportTopProducingAnimalsDlg dialog(options, nullptr);
    // Declared after the dialog it is given and before the run, so it is watching by the time the
    // build starts.
    const CancelWhenShown cancel(&dialog);
    const auto script = Script([](QDialog& shown, int) {
        Boxes(shown, "TitleBoxes")[0]->click();
        Press(shown, "OKBtn");
    });
    // The press of OK inside the script starts the build, and the cancel ends it before a viewer
    // can open.
    dialog.ShowTopProducers(1);
    EXPECT_EQ(cancel.pressed, 1);
    EXPECT_TRUE(script->viewerCaptions.isEmpty());
    EXPECT_EQ(FilesInTempFolder(), 0);
}

// Kind by kind: the label, the field's length, the switches and "&OK".
TEST_F(WholeSetReports, EachCriterionShowsItsFieldsAndSwitches)
{
    // The length of the registration field depends on the kennel club, so the club is settled
    // before the dialog is made and the layouts are compared.
    file->SetThisKennelClub("AKC");
    TReportAnimalSearchAndListDlg dialog(optionsDialog, nullptr);
    const auto ran = WhenShown(dialog, [&] {
        EXPECT_EQ(RadioGroupButtons(*Find<QWidget>(dialog, "SearchField")).size(), 19);
        EXPECT_EQ(RadioGroupButtons(*Find<QWidget>(dialog, "MissingGroup")).size(), 10);
        auto* ok = Find<QPushButton>(dialog, "OKBtn");
        auto* field = Find<QLineEdit>(dialog, "TextSearchField");
        // Goes through the 19 criteria by number, 0 to 18, which is also how their buttons are
        // named. One dialog serves them all, so each step also shows that the switches of the
        // criterion before are put away.
        for (int kind = 0; kind <= SearchMissing; ++kind) {
            SCOPED_TRACE(kind);
            Find<QRadioButton>(dialog, QStringLiteral("SearchField%1").arg(kind))->click();
            const SearchKindLayout layout = SearchKindLayoutOf(kind, false);
            // isVisibleTo asks whether the panel would show within the dialog, apart from whether
            // the window itself is on the screen.
            EXPECT_EQ(Find<QWidget>(dialog, "TextPanel")->isVisibleTo(&dialog), layout.label != nullptr);
            if (layout.label != nullptr) {
                // This label is made from the data set's foreign title, so the fixed text of the
                // layout does not serve for it.
                const QString label = kind == SearchForeignCountry ? QStringLiteral("Country for Title FC")
                                                                   : QString::fromLatin1(layout.label);
                EXPECT_EQ(Find<QLabel>(dialog, "Label1")->text(), label);
                EXPECT_EQ(field->maxLength(), layout.maxLength);
                EXPECT_EQ(field->width(), layout.width);
                EXPECT_EQ(field->toolTip(), QString::fromLatin1(layout.hint));
                EXPECT_TRUE(field->hasFocus());
                EXPECT_EQ(Find<QWidget>(dialog, "WholeWordCheckBox")->isVisibleTo(&dialog), layout.wholeWord);
                EXPECT_EQ(Find<QWidget>(dialog, "AnyCheckBox")->isVisibleTo(&dialog), layout.anyInformation);
                EXPECT_EQ(Find<QWidget>(dialog, "SearchCase")->isVisibleTo(&dialog), layout.caseSensitive);
                EXPECT_EQ(Find<QWidget>(dialog, "Label7")->isVisibleTo(&dialog), TakesCountry(kind));
                EXPECT_FALSE(ok->isEnabled());
                // A blank alone is no text to search for, so OK stays off until a letter follows.
                QTest::keyClicks(field, " ");
                EXPECT_FALSE(ok->isEnabled());
                QTest::keyClicks(field, "A");
                EXPECT_TRUE(ok->isEnabled());
                // Criteria with a text field are done here; what follows concerns those that take
                // dates, a choice or nothing.
                continue;
            }
            // These four can be run as soon as they are picked. A clearance or a title date first
            // needs something chosen, and the rest of the loop checks that.
            const bool enabled = kind == SearchEveryAnimal || kind == SearchBirthDate || kind == SearchPublication ||
                                 kind == SearchMissing;
            EXPECT_EQ(ok->isEnabled(), enabled);
            EXPECT_EQ(Find<QWidget>(dialog, "BornPanel")->isVisibleTo(&dialog), kind == SearchBirthDate);
            EXPECT_EQ(Find<QWidget>(dialog, "ShortDatePanel")->isVisibleTo(&dialog),
                      kind == SearchPublication || kind == SearchTitleDate);
            EXPECT_EQ(Find<QWidget>(dialog, "MissingGroup")->isVisibleTo(&dialog), kind == SearchMissing);
            EXPECT_EQ(Find<QWidget>(dialog, "SelectInfoBtn")->isVisibleTo(&dialog),
                      kind == SearchClearance || kind == SearchTitleDate);
            if (kind == SearchClearance || kind == SearchTitleDate) {
                // The first press chooses enough to enable OK and the second takes it back, so the
                // button works as a switch.
                Press(dialog, "SelectInfoBtn");
                EXPECT_TRUE(ok->isEnabled());
                Press(dialog, "SelectInfoBtn");
                EXPECT_FALSE(ok->isEnabled());
            }
            if (kind == SearchTitleDate) {
                EXPECT_EQ(Find<QLabel>(dialog, "Label5")->text(), "Titles Between");
            }
        }
        Press(dialog, "CancelBtn");
    });
    dialog.exec();
    EXPECT_TRUE(*ran);
}

TEST_F(WholeSetReports, TheRegistrationFieldTakesTwentyCharactersInAnAKCDataSet)
{
    for (const auto& [club, length] : {std::pair{"AKC", 20}, std::pair{"CKC", 11}}) {
        // Set before the dialog is made, and a new dialog is made for each club, so neither takes
        // over the other's length.
        file->SetThisKennelClub(club);
        TReportAnimalSearchAndListDlg dialog(optionsDialog, nullptr);
        // `length = length` gives the lambda a variable of its own, since C++ before C++20 does
        // not let a lambda capture a structured binding.
        const auto ran = WhenShown(dialog, [&, length = length] {
            Find<QRadioButton>(dialog, "SearchField7")->click();
            EXPECT_EQ(Find<QLineEdit>(dialog, "TextSearchField")->maxLength(), length);
        });
        dialog.exec();
        EXPECT_TRUE(*ran);
    }
}

TEST_F(WholeSetReports, AStoredCriterionBeyondTheListSelectsNone)
{
    // The buttons run from 0 to 18, so 19 is the first number past the end. It must leave no
    // button checked and OK off, not fall back to some criterion.
    options.SetInt("Search", "Index", 19);
    TReportAnimalSearchAndListDlg dialog(optionsDialog, nullptr);
    const auto ran = WhenShown(dialog, [&] {
        EXPECT_EQ(dialog.SearchKind(), -1);
        for (QRadioButton* button : RadioGroupButtons(*Find<QWidget>(dialog, "SearchField")))
            EXPECT_FALSE(button->isChecked());
        EXPECT_FALSE(Find<QPushButton>(dialog, "OKBtn")->isEnabled());
    });
    dialog.exec();
    EXPECT_TRUE(*ran);
}

TEST_F(WholeSetReports, AnyInformationAndTheSearchTextExcludeEachOther)
{
    TReportAnimalSearchAndListDlg dialog(optionsDialog, nullptr);
    const auto ran = WhenShown(dialog, [&] {
        Find<QRadioButton>(dialog, "SearchField2")->click();
        auto* field = Find<QLineEdit>(dialog, "TextSearchField");
        auto* any = Find<QCheckBox>(dialog, "AnyCheckBox");
        auto* ok = Find<QPushButton>(dialog, "OKBtn");
        QTest::keyClicks(field, "blue");
        Find<QCheckBox>(dialog, "SearchCase")->click();
        // Asking for any information clears the text and the case switch, and is enough by itself
        // to enable OK.
        any->click();
        EXPECT_TRUE(field->text().isEmpty());
        EXPECT_FALSE(Find<QCheckBox>(dialog, "SearchCase")->isChecked());
        EXPECT_TRUE(ok->isEnabled());
        // The other way round: typing takes the tick away again.
        QTest::keyClicks(field, "x");
        EXPECT_FALSE(any->isChecked());
        // Ticked and cleared at once. OK being off afterwards shows that the "x" went with the
        // tick and did not come back.
        any->click();
        any->click();
        EXPECT_FALSE(ok->isEnabled());
        any->click();
        // The case switch belongs to a text, so it clears the tick too. No text is left, so OK
        // goes off and the focus moves to the field that needs one.
        Find<QCheckBox>(dialog, "SearchCase")->click();
        EXPECT_FALSE(any->isChecked());
        EXPECT_FALSE(ok->isEnabled()) << "no text to search for";
        EXPECT_EQ(FocusedName(), "TextSearchField");
    });
    dialog.exec();
    EXPECT_TRUE(*ran);
}

TEST_F(WholeSetReports, ACountryFromTheMenuIsATextToSearchFor)
{
    // Stored as name and abbreviation with a comma between: the menu offers "Netherlands" and the
    // field receives "NL". It is set before the dialog is made.
    options.SetList("Country Abbreviations", "Name ", {"Netherlands, NL"});
    TReportAnimalSearchAndListDlg dialog(optionsDialog, nullptr);
    const auto ran = WhenShown(dialog, [&] {
        Find<QRadioButton>(dialog, "SearchField8")->click();
        auto* field = Find<QLineEdit>(dialog, "TextSearchField");
        auto* ok = Find<QPushButton>(dialog, "OKBtn");
        EXPECT_FALSE(ok->isEnabled());
        EXPECT_TRUE(WithContextMenu(field, [](QMenu& menu) { MenuItem(menu, "Netherlands")->trigger(); }));
        EXPECT_EQ(field->text(), "NL");
        // The text came from the menu and not from the keyboard, yet it must switch OK on just as
        // typing does.
        EXPECT_TRUE(ok->isEnabled());
    });
    dialog.exec();
    EXPECT_TRUE(*ran);
}

// The first birth date is the lowest the second takes: an earlier second
// date is refused when it is left, and at OK when it was typed first.
TEST_F(WholeSetReports, TheSecondBirthDateIsNeverBeforeTheFirst)
{
    TReportAnimalSearchAndListDlg dialog(optionsDialog, nullptr);
    const auto ran = WhenShown(dialog, [&] {
        auto* criterion = Find<QRadioButton>(dialog, "SearchField14");
        auto* from = Find<QLineEdit>(dialog, "Born1Field");
        auto* to = Find<QLineEdit>(dialog, "Born2Field");
        criterion->click();
        // The first round enters the dates in order, so the second field can be judged when Tab
        // leaves it: 2000 is before 2001.
        Retype(from, "06012001");
        Retype(to, "01012000");
        QTest::keyClick(to, Qt::Key_Tab);
        Settle();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Not a valid date.");
        EXPECT_EQ(boxes[0].helpContext, 1105);
        EXPECT_EQ(FocusedName(), "Born2Field");

        // The second round enters the second date before the first. It is judged at OK, which must
        // keep the dialog open and lead back to that field.
        criterion->click();
        Retype(to, "01012000");
        Retype(from, "06012001");
        Press(dialog, "OKBtn");
        Settle();
        // One box more than after the first round: the typing brought none, and OK brought one.
        EXPECT_EQ(boxes.size(), 2u);
        EXPECT_EQ(FocusedName(), "Born2Field");
        EXPECT_TRUE(dialog.isVisible());
        // A year after the first date, so this OK is accepted and exec() returns.
        Retype(to, "06012002");
        Press(dialog, "OKBtn");
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(*ran);
    EXPECT_EQ(boxes.size(), 2u);
}

// No item picked in the data selector yet: the names are listed.
TEST_F(WholeSetReports, SelectedDataOnAnimalListsTheNamesBeforeAnyItemIsPicked)
{
    // Both choices are stored before the dialog is made, so the script need only type the text.
    options.SetInt("Search", "Index", SearchName);
    options.SetInt("Search", "Data", SelectedDataOnAnimal);
    const auto script = Script([](QDialog& dialog, int before) {
        // The search dialog comes back after each report, so the second showing must be cancelled
        // or the loop would not end.
        if (before > 0) {
            Press(dialog, "CancelBtn");
            return;
        }
        QTest::keyClicks(Find<QLineEdit>(dialog, "TextSearchField"), "pup");
        Press(dialog, "OKBtn");
    });
    TReportAnimalSearchAndListDlg(optionsDialog, nullptr).ShowSearch();
    ASSERT_EQ(script->viewerLines.size(), 1u);
    // "pup" finds "Pup", so case does not matter here. The names are in alphabetical order, not in
    // the order they were stored, and a blank line follows each.
    EXPECT_EQ(script->viewerLines[0], (QStringList{"Plain Pup", "", "Titled Pup CH", ""}));
}

TEST_F(WholeSetReports, PublicationFieldsTakeAVolumeAndRefuseWhatIsNoDate)
{
    file->SetThisKennelClub("AKC");
    TReportAnimalSearchAndListDlg dialog(optionsDialog, nullptr);
    const auto ran = WhenShown(dialog, [&] {
        Find<QRadioButton>(dialog, "SearchField15")->click();
        auto* from = Find<QLineEdit>(dialog, "SDate1Field");
        auto* to = Find<QLineEdit>(dialog, "SDate2Field");
        from->setFocus();
        // A volume number is turned into its year when the field is left: here 45 becomes 1928,
        // and no box is shown.
        QTest::keyClicks(from, "V45");
        QTest::keyClick(from, Qt::Key_Tab);
        Settle();
        EXPECT_EQ(from->text(), "1928");
        EXPECT_TRUE(boxes.empty());
        // There is no month 13, so the field is refused when left and takes the focus back.
        QTest::keyClicks(to, "13/2001");
        QTest::keyClick(to, Qt::Key_Tab);
        Settle();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Not a valid date.");
        EXPECT_EQ(boxes[0].helpContext, 1105);
        EXPECT_EQ(FocusedName(), "SDate2Field");
        // A month of one digit is accepted and filled up to two when the field is left. The count
        // of boxes must stay at one.
        Retype(to, "6/2001");
        QTest::keyClick(to, Qt::Key_Tab);
        Settle();
        EXPECT_EQ(to->text(), "06/2001");
        EXPECT_EQ(boxes.size(), 1u);
    });
    dialog.exec();
    EXPECT_TRUE(*ran);
}

TEST_F(WholeSetReports, ASearchIsShownUnderItsTitleAndTheDialogComesBack)
{
    const auto script = Script([](QDialog& dialog, int before) {
        if (before > 0) {
            Press(dialog, "CancelBtn");
            return;
        }
        Find<QRadioButton>(dialog, "SearchField1")->click();
        QTest::keyClicks(Find<QLineEdit>(dialog, "TextSearchField"), "pup");
        Press(dialog, "OKBtn");
    });
    // Kept in a variable, where other tests use a temporary, because its title is read after the
    // loop has ended.
    TReportAnimalSearchAndListDlg dialog(optionsDialog, nullptr);
    dialog.ShowSearch();
    EXPECT_EQ(dialog.windowTitle(), "Search Briard data set");
    // Shown once for the search and once more after the viewer, where the script cancels it.
    EXPECT_EQ(script->reportCaptions.size(), 2);
    ASSERT_EQ(script->viewerCaptions, QStringList{"Animals with Names containing pup"});
    EXPECT_EQ(script->viewerLines[0], (QStringList{"Plain Pup", "", "Titled Pup CH", ""}));
    EXPECT_EQ(FilesInTempFolder(), 0);
}

TEST_F(WholeSetReports, CancelDuringTheSearchShowsTheDialogAgainWithoutAReport)
{
    const CancelWhenShown cancel;
    const auto script = Script([](QDialog& dialog, int before) { Press(dialog, before == 0 ? "OKBtn" : "CancelBtn"); });
    // This criterion needs no text, so the script can press OK at once.
    options.SetInt("Search", "Index", SearchEveryAnimal);
    TReportAnimalSearchAndListDlg(optionsDialog, nullptr).ShowSearch();
    // The helper pressed once, during the search. The second showing of the dialog was ended by
    // the script's own Cancel.
    EXPECT_EQ(cancel.pressed, 1);
    EXPECT_EQ(script->reportCaptions.size(), 2);
    EXPECT_TRUE(script->viewerCaptions.isEmpty());
    EXPECT_EQ(FilesInTempFolder(), 0);
}

TEST_F(WholeSetReports, SequentialFilesHandTheCriterionToTheExportAndWriteNoReport)
{
    options.SetInt("Search", "Index", SearchRegistration);
    options.SetInt("Search", "Data", SequentialFiles);
    // Filled during the call and checked after it, so the criterion is copied in; the handoff
    // receives it only by reference.
    std::vector<std::tuple<SearchCriterion, bool, bool>> handed;
    const auto script = Script([](QDialog& dialog, int before) {
        if (before > 0) {
            Press(dialog, "CancelBtn");
            return;
        }
        // The sort order is disabled while the stored choice of data is sequential files.
        EXPECT_FALSE(Find<QWidget>(dialog, "SortType")->isEnabled());
        Find<QCheckBox>(dialog, "AnyCheckBox")->click();
        Press(dialog, "OKBtn");
    });
    TReportAnimalSearchAndListDlg dialog(optionsDialog, nullptr);
    // Must be set before ShowSearch(), which runs the whole loop and returns only when the script
    // has cancelled.
    dialog.SetSequentialFilesHandoff([&](QWidget*, const SearchCriterion& criterion, bool fromSearch, bool any) {
        handed.emplace_back(criterion, fromSearch, any);
        // Checked inside the handoff, so a report file made and removed around it would be noticed
        // too.
        EXPECT_EQ(FilesInTempFolder(), 0);
    });
    dialog.ShowSearch();
    // The handoff takes the place of the viewer, and the dialog comes back after it just as after
    // a report.
    EXPECT_EQ(script->reportCaptions.size(), 2);
    EXPECT_TRUE(script->viewerCaptions.isEmpty());
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(std::get<0>(handed[0]).SearchType, SearchRegistration);
    EXPECT_TRUE(std::get<1>(handed[0]));
    // The box for any information was ticked in the script, and that choice must reach the export
    // along with the criterion.
    EXPECT_TRUE(std::get<2>(handed[0]));
}

TEST_F(WholeSetReports, TheSearchSavesItsChoices)
{
    TReportAnimalSearchAndListDlg dialog(optionsDialog, nullptr);
    const auto ran = WhenShown(dialog, [&] {
        Find<QRadioButton>(dialog, "SearchField18")->click();
        Find<QRadioButton>(dialog, "MissingGroup4")->click();
        Find<QRadioButton>(dialog, "WhatData2")->click();
        EXPECT_TRUE(Find<QPushButton>(dialog, "SelBtn")->isEnabled());
        Find<QRadioButton>(dialog, "SortType1")->click();
        // Writes the four choices; without this press the checks below would read what was stored
        // before.
        Press(dialog, "SettingsBtn");
    });
    dialog.exec();
    EXPECT_TRUE(*ran);
    // The values are the numbers at the end of the buttons' names: SearchField18 is kept as 18,
    // MissingGroup4 as 4, WhatData2 as 2 and SortType1 as 1.
    EXPECT_EQ(options.Int("Search", "Index"), 18);
    EXPECT_EQ(options.Int("Search", "Missing"), 4);
    EXPECT_EQ(options.Int("Search", "Data"), 2);
    EXPECT_EQ(options.Int("Search", "Sort"), 1);
}
