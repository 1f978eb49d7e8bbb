/*
 * Drives the breed setup dialogs by simulated clicks and typing, and checks what reaches the
 * draft, the data set and the cfg file. The steps for a dialog are registered with WhenShown
 * before the call that opens it, and the outcome is checked after that call returns. The first
 * tests work on drafts in memory. The later ones open a data set, run the initial configuration
 * from a defaults file, and compare the cfg text or read the settings back. Changes made in a
 * dialog reach the draft on OK, and reach the file only after ApplyTo and Write_Setup.
 */
#include "app/breed_setup/breed_setup_draft.h"
#include "app/breed_setup/setup_breed_descriptions_dlg.h"
#include "app/breed_setup/setup_breed_title_rules_dlg.h"
#include "app/breed_setup/setup_breed_to_akc_defaults_dlg.h"
#include "app/common/exception_guard.h"
#include "app/common/message_boxes.h"
#include "app/report_viewer/report_viewer_dlg.h"
#include "app/settings/program_settings.h"
#include "tests/app/breed_setup/breed_setup_steps.h"
#include "tests/app/breed_setup/title_defaults_file.h"
#include "tests/app/support/dialog_script.h"
#include "tests/model/breed_file_fixture.h"
#include "tests/model/breed_setup_fixture.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// The member order matters: options_ takes its paths from dir_, so dir_ has to be constructed
// first and destroyed last.
class RulesDialog : public testing::Test {
protected:
    QTemporaryDir dir_;
    ProgramSettings options_{{dir_.path(), dir_.path()}};
    BreedSetupDraft draft_{SmallBreedSetup()};
};

TEST_F(RulesDialog, OnlyTwoCheckedTitlesOpenTheResultAndTheLabelShowsTheRule)
{
    TSetupBreedTitleRulesDlg dialog(options_, nullptr);
    // Registered before EditTitleRules opens the dialog. The returned flag is read at the end,
    // since steps that did not run would also report no failure.
    const auto ran = WhenShown(dialog, [&] {
        auto* after = Find<QListWidget>(dialog, "AfterTitleBox");
        auto* abbr = Find<QLineEdit>(dialog, "DisplayAbbr");
        auto* add = Find<QPushButton>(dialog, "AddRuleBtn");
        EXPECT_EQ(dialog.windowTitle(), "Rules for Title Display for Labrador Retriever");
        // A single ticked title is not yet a rule: the label shows just "CH" and the result field
        // stays closed. Row 1 adds GCH, which opens it.
        ToggleRow(after, 0);
        EXPECT_FALSE(abbr->isEnabled());
        EXPECT_FALSE(add->isEnabled());
        EXPECT_EQ(Find<QLabel>(dialog, "CurrentRule")->text(), "CH");
        ToggleRow(after, 1);
        // An ASSERT inside the lambda leaves only the lambda, so the checks after the dialog call
        // still run.
        ASSERT_TRUE(abbr->isEnabled());
        abbr->setFocus();
        QTest::keyClicks(abbr, "GCHX");
        EXPECT_EQ(Find<QLabel>(dialog, "CurrentRule")->text(), "CH,GCH display as GCHX");
        EXPECT_FALSE(add->isEnabled()); // no name yet, and shown never
    });
    EXPECT_FALSE(dialog.EditTitleRules(draft_));
    EXPECT_TRUE(*ran);
}

TEST_F(RulesDialog, OKAsksToAcceptAPendingRule)
{
    for (const MessageAnswer answer : {QDialogButtonBox::Yes, QDialogButtonBox::No}) {
        SCOPED_TRACE(answer == QDialogButtonBox::Yes ? "Yes" : "No");
        // A fresh draft for each answer, because Yes adds a rule that would otherwise still be
        // there in the No round.
        BreedSetupDraft draft(SmallBreedSetup());
        std::vector<MessageRequest> asked;
        ScopedMessageAnswerer answerer([&](const MessageRequest& request) {
            asked.push_back(request);
            return answer;
        });
        TSetupBreedTitleRulesDlg dialog(options_, nullptr);
        WhenShown(dialog, [&] {
            FillCompleteRule(dialog);
            ASSERT_TRUE(Find<QPushButton>(dialog, "AddRuleBtn")->isEnabled());
            // AddRuleBtn is enabled but not clicked, so the completed rule is still pending when
            // OK is pressed. That is what brings up the question.
            QTest::mouseClick(Find<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
        });
        const bool changed = dialog.EditTitleRules(draft);

        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].text, "Accept new rule?");
        EXPECT_EQ(asked[0].kind, MessageKind::Confirmation);
        EXPECT_EQ(asked[0].buttons, QDialogButtonBox::Yes | QDialogButtonBox::No);
        EXPECT_EQ(asked[0].helpContext, 0);
        // The fixture starts with one rule and the phantom DC. Yes gives two rules and "DC,GCHX";
        // No leaves both as they were and the dialog reports no change.
        const bool added = answer == QDialogButtonBox::Yes;
        EXPECT_EQ(changed, added);
        EXPECT_EQ(draft.GetTitleDisplayRulesCount(), added ? 2 : 1);
        EXPECT_EQ(draft.GetPhantomAbbrText(), added ? "DC,GCHX" : "DC");
    }
}

TEST_F(RulesDialog, CancelLeavesTheDraftAlone)
{
    TSetupBreedTitleRulesDlg dialog(options_, nullptr);
    WhenShown(dialog, [&] {
        FillCompleteRule(dialog);
        // The rule is added in the dialog before Cancel, so this covers an accepted rule being
        // dropped, not just a pending one.
        QTest::mouseClick(Find<QPushButton>(dialog, "AddRuleBtn"), Qt::LeftButton);
        QTest::mouseClick(Find<QPushButton>(dialog, "CancelBtn"), Qt::LeftButton);
    });
    EXPECT_FALSE(dialog.EditTitleRules(draft_));
    EXPECT_EQ(draft_.GetTitleDisplayRulesCount(), 1);
    EXPECT_EQ(draft_.GetPhantomAbbrText(), "DC");
}

TEST(DescriptionsDialog, EditsTheDraftOnlyOnOKAndReportsAChange)
{
    struct Case {
        const char* name;
        std::function<void(TSetupBreedDescriptionsDlg&)> edit;
        bool changed;
        std::string stored;
    };
    // Enters a text and presses the given button. The field has to be empty afterwards, whether
    // the text was added, deleted or, like "brindle", already in the list.
    const auto type = [](TSetupBreedDescriptionsDlg& dialog, const char* text, const char* button) {
        auto* field = Find<QComboBox>(dialog, "E_Description");
        field->setFocus();
        field->setEditText(text);
        QTest::mouseClick(Find<QPushButton>(dialog, button), Qt::LeftButton);
        EXPECT_TRUE(field->currentText().isEmpty());
    };
    const auto press = [](TSetupBreedDescriptionsDlg& dialog, const char* button) {
        QTest::mouseClick(Find<QPushButton>(dialog, button), Qt::LeftButton);
    };
    // Case is ignored both ways: "brindle" adds nothing beside Brindle, and "yellow" deletes
    // Yellow. In the second case the list goes from two entries to three with Liver and back to
    // two.
    for (const Case& c : {
             Case{"no change",
                  [&](TSetupBreedDescriptionsDlg& d) {
                      type(d, "brindle", "AddBtn");
                      press(d, "OKBtn");
                  },
                  false, "Brindle,Yellow"},
             Case{"add and delete",
                  [&](TSetupBreedDescriptionsDlg& d) {
                      type(d, "Liver", "AddBtn");
                      type(d, "yellow", "DelBtn");
                      EXPECT_EQ(Find<QComboBox>(d, "E_Description")->count(), 2);
                      press(d, "OKBtn");
                  },
                  true, "Brindle,Liver"},
             Case{"cancel",
                  [&](TSetupBreedDescriptionsDlg& d) {
                      type(d, "Liver", "AddBtn");
                      press(d, "CancelBtn");
                  },
                  false, "Brindle,Yellow"},
         }) {
        SCOPED_TRACE(c.name);
        BreedSetupDraft draft(BreedSettings{});
        // Given out of order on purpose: the draft returns "Brindle,Yellow" even after Cancel, so
        // the expected texts are sorted.
        draft.SetDescriptionText("Yellow,Brindle");
        TSetupBreedDescriptionsDlg dialog(nullptr);
        WhenShown(dialog, [&] { c.edit(dialog); });
        EXPECT_EQ(dialog.EditDescriptions(draft), c.changed);
        EXPECT_EQ(draft.GetDescriptionText(), c.stored);
    }
}

TEST_F(BreedSetupOnADataSet, TheTotalAllowsOKUpTo63TitlesAndOKWritesThem)
{
    DefaultsFile file;
    file.groups = {"A", "B", "C"};
    // Groups A and B make 60 + 3 = 63 titles, exactly the maximum, and C's single title takes the
    // total to 64.
    AddGroupTitles(file, "A", "A", 60);
    AddGroupTitles(file, "B", "B", 3);
    AddGroupTitles(file, "C", "C", 1);
    WriteDefaults(file);
    auto data = Open();
    ASSERT_TRUE(data);
    RunInitialConfiguration(*data, {0, 1}, "OKBtn", [](QWidget& dialog) {
        auto* total = Find<QLabel>(dialog, "Label2");
        auto* ok = Find<QPushButton>(dialog, "OKBtn");
        // Taken while the total is within the limit, so the later check can tell that the red is
        // really undone, whatever colour the platform uses.
        const QColor normal = total->palette().color(QPalette::WindowText);
        EXPECT_EQ(Find<QLabel>(dialog, "Label1")->text(), "Maximum of 63 titles allowed.");
        EXPECT_EQ(total->text(), "Title Groups selected contain 63 titles.");
        EXPECT_TRUE(ok->isEnabled());
        ToggleRow(Find<QListWidget>(dialog, "TitleType"), 2);
        EXPECT_EQ(total->text(), "Title Groups selected contain 64 titles.");
        EXPECT_FALSE(ok->isEnabled());
        EXPECT_EQ(total->palette().color(QPalette::WindowText), QColor(Qt::red));
        // The second toggle unticks group C again, which brings the total back to 63 and enables
        // OK.
        ToggleRow(Find<QListWidget>(dialog, "TitleType"), 2);
        EXPECT_TRUE(ok->isEnabled());
        EXPECT_EQ(total->palette().color(QPalette::WindowText), normal);
    });
    // Titles are numbered through the chosen groups in turn: A1 to A60 fill 1 to 60, so B3 lands
    // on 63.
    EXPECT_EQ(data->GetTitleAbbr(63), "B3");
    const std::string cfg = Cfg();
    EXPECT_NE(cfg.find("Abbreviation 1=A1\r\n"), std::string::npos);
    EXPECT_NE(cfg.find("Abbreviation 63=B3\r\n"), std::string::npos);
}

TEST_F(BreedSetupOnADataSet, CancelEmptiesTheKennelClubAndWritesNothing)
{
    WriteDefaults(SmallDefaults());
    auto data = Open();
    ASSERT_TRUE(data);
    data->SetThisKennelClub("AKC");
    const std::string before = Cfg();
    // Without this, the comparison after Cancel could pass on two empty texts.
    ASSERT_FALSE(before.empty());
    RunInitialConfiguration(*data, {0}, "CancelBtn");
    EXPECT_EQ(Cfg(), before);
    EXPECT_EQ(data->GetThisKennelClub(), "");
    EXPECT_TRUE(Abbreviations(*data).empty());
}

TEST_F(BreedSetupOnADataSet, OKWithoutGroupsOrWithoutAFileLeavesEveryTitleEmpty)
{
    for (const bool withFile : {true, false}) {
        SCOPED_TRACE(withFile ? "no group ticked" : "no defaults file");
        // Each round starts without the files of the one before. Removing a file that does not
        // exist is not an error here; remove just returns false.
        std::filesystem::remove(defaults.File("DefTitle_v4.sup"));
        std::filesystem::remove(folder.File("Beagle.cfg"));
        if (withFile)
            WriteDefaults(SmallDefaults());
        auto data = Open();
        ASSERT_TRUE(data);
        // Gives the configuration something to clear: with no group chosen, this abbreviation must
        // be gone afterwards.
        data->SetUserTitleAbbr(1, "CH");
        RunInitialConfiguration(*data, {}, "OKBtn", [&](QWidget& dialog) {
            EXPECT_EQ(Find<QListWidget>(dialog, "TitleType")->count(), withFile ? 3 : 0);
        });
        EXPECT_TRUE(Abbreviations(*data).empty());
        // Written without abbreviation, a title loses its name, in memory as well.
        EXPECT_EQ(data->GetTitleName(1), "");
        EXPECT_EQ(data->GetTitlePlace(63), PlaceNever);
        const std::string cfg = Cfg();
        EXPECT_NE(cfg.find("Title 1=\r\n"), std::string::npos);
        EXPECT_NE(cfg.find("Place 63=Never\r\n"), std::string::npos);
        // The medical headings, kennel club and country come from the defaults file even when no
        // title group is ticked; without the file they stay empty.
        EXPECT_EQ(cfg.find("Medical Field 2=Eyes") != std::string::npos, withFile);
        EXPECT_EQ(data->GetThisKennelClub(), withFile ? "AKC" : "");
        EXPECT_EQ(data->GetThisCountry(), withFile ? "USA" : "");
        // The data set is let go before the engine is unloaded, and both happen before the next
        // round deletes the cfg file and opens again.
        data.reset();
        UnloadIsamEngine();
    }
}

TEST_F(BreedSetupOnADataSet, ADamagedDefaultsFileAppliesWhatFitsAndTheSettingsAreWritten)
{
    WriteDefaults(DamagedDefaults());
    auto data = Open();
    ASSERT_TRUE(data);
    QStringList failures;
    // The handler holds a reference to the local list, so it is replaced by an empty one before
    // the test ends. An exception reported during the configuration would show up in failures.
    SetApplicationExceptionHandler([&](QWidget*, const QString& message) { failures << message; });
    RunInitialConfiguration(*data, {0, 1}, "OKBtn", [](QWidget& dialog) {
        EXPECT_EQ(Find<QLabel>(dialog, "Label2")->text(), "Title Groups selected contain 40 titles.");
    });
    SetApplicationExceptionHandler({});
    EXPECT_TRUE(failures.isEmpty()) << failures.join('|').toStdString();
    EXPECT_EQ(Abbreviations(*data).size(), 40u);
    const std::string cfg = Cfg();
    // Heading 6 is kept and Heading 7 must not appear anywhere in the file, while the 40 counted
    // titles are written up to C40.
    EXPECT_NE(cfg.find("Medical Field 6=Heading 6\r\n"), std::string::npos);
    EXPECT_EQ(cfg.find("Heading 7"), std::string::npos);
    EXPECT_NE(cfg.find("Abbreviation 40=C40\r\n"), std::string::npos);
}

TEST_F(BreedSetupOnADataSet, ANewDataSetTakesItsTitlesAndARuleIsBuiltByClicksAndTyping)
{
    WriteDefaults(SmallDefaults());
    auto data = Open();
    ASSERT_TRUE(data);
    RunInitialConfiguration(*data, {0, 1}, "OKBtn");
    EXPECT_EQ(Abbreviations(*data), std::vector<std::string>({"CH", "CD", "GCH", "CDX"}));
    std::string cfg = Cfg();
    EXPECT_NE(cfg.find("Abbreviation 3=GCH\r\nPlace 3=Before\r\n"), std::string::npos);

    // Copied from the data set after the initial configuration, so the draft already has its
    // titles and the rule CH,CD -->> DC.
    BreedSetupDraft draft(*data);
    TSetupBreedTitleRulesDlg dialog(options_, nullptr);
    ViewerWatch viewer;
    WhenShown(dialog, [&] {
        auto* before = Find<QListWidget>(dialog, "BeforeTitleBox");
        auto* abbr = Find<QLineEdit>(dialog, "DisplayAbbr");
        auto* fullName = Find<QLineEdit>(dialog, "DisplayName");
        // The first two rows of this box are CH and GCH, titles 1 and 3; CD, title 2, does not
        // come between them here.
        ToggleRow(before, 0);
        ToggleRow(before, 1);
        QTest::mouseClick(abbr, Qt::LeftButton);
        QTest::keyClicks(abbr, "gch");
        QTest::keyClick(abbr, Qt::Key_Tab); // a known title: its name and place are filled in
        Settle();
        EXPECT_EQ(fullName->text(), "Title GCH");
        EXPECT_EQ(Find<QComboBox>(dialog, "DisplayPlace")->currentText(), "Before");
        abbr->setFocus();
        abbr->selectAll();
        QTest::keyClicks(abbr, "GCHX");
        QTest::keyClick(abbr, Qt::Key_Tab); // a new abbreviation leaves both
        Settle();
        // The name filled in for GCH is still in the field, so it is selected first and the typing
        // replaces it.
        fullName->selectAll();
        QTest::keyClicks(fullName, "Grand Champion Excellent");
        QTest::keyClick(fullName, Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "B");
        EXPECT_EQ(Find<QLabel>(dialog, "CurrentRule")->text(), "CH,GCH display as GCHX");
        QTest::mouseClick(Find<QPushButton>(dialog, "AddRuleBtn"), Qt::LeftButton);
        // The new rule and phantom go behind the existing ones: two rules in the list, and GCHX at
        // index 1 after DC.
        EXPECT_EQ(Find<QListWidget>(dialog, "RuleList")->count(), 2);
        EXPECT_EQ(Find<QListWidget>(dialog, "PhantomTitleBox")->item(1)->text(), "GCHX");
        // Printed before OK, so the new rule in the viewer's lines comes from the dialog's own
        // list and not from the draft.
        QTest::mouseClick(Find<QPushButton>(dialog, "PrintBtn"), Qt::LeftButton);
        QTest::mouseClick(Find<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
    });
    ASSERT_TRUE(dialog.EditTitleRules(draft));
    EXPECT_EQ(viewer.caption, "Beagle Title Rules");
    EXPECT_EQ(viewer.lines, QStringList({"CH,CD -->> DC", "CH,GCH -->> GCHX"}));

    // The order counts: ApplyTo brings the edited draft into the data set, and Write_Setup then
    // writes that data set to the cfg file.
    draft.ApplyTo(*data);
    Write_Setup(*data);
    cfg = Cfg();
    EXPECT_NE(cfg.find("Rule 2=CH,GCH -->> GCHX\r\n"), std::string::npos);
    EXPECT_NE(cfg.find("Name 2=Grand Champion Excellent\r\nAbbr 2=GCHX\r\nPlace 2=Before\r\n"), std::string::npos);
}

TEST_F(BreedSetupOnADataSet, APhantomNameWithBlanksCommasAndQuotesComesBackFromTheFile)
{
    auto data = Open();
    ASSERT_TRUE(data);
    const QString phantomName = R"(Grand "Gold" Champion, Extra)";
    // The rule needs two titles to tick in the After box, and this test runs no initial
    // configuration to supply them.
    SetTitle(*data, 1, "CH", "Champion", PlaceAfter);
    SetTitle(*data, 2, "GCH", "Grand Champion", PlaceAfter);
    BreedSetupDraft draft(*data);
    TSetupBreedTitleRulesDlg dialog(options_, nullptr);
    WhenShown(dialog, [&] {
        FillCompleteRule(dialog, "AfterTitleBox", phantomName);
        QTest::mouseClick(Find<QPushButton>(dialog, "AddRuleBtn"), Qt::LeftButton);
        QTest::mouseClick(Find<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
    });
    ASSERT_TRUE(dialog.EditTitleRules(draft));
    draft.ApplyTo(*data);
    Write_Setup(*data);
    // Releasing the data set before opening it again makes the checks below read what was stored,
    // not what was still in memory.
    data.reset();

    data = Open();
    ASSERT_TRUE(data);
    // One phantom, not two: the comma inside the name must not split it, and its quotes and blanks
    // must come back unchanged.
    ASSERT_EQ(data->GetPhantomTitleCount(), 1);
    EXPECT_EQ(data->GetPhantomTitle(0), phantomName.toStdString());
    EXPECT_EQ(data->GetPhantomAbbr(0), "GCHX");
    ASSERT_EQ(data->GetTitleDisplayRulesCount(), 1);
    EXPECT_EQ(data->GetTitleDisplayRule(0), "CH,GCH -->> GCHX");
}

} // namespace
