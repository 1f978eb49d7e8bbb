/*
 * Works the title-rules and descriptions dialogs through their controls and checks that the draft
 * changes only when OK is pressed. The dialogs run modally, so each test first registers a script
 * with WhenShown and then makes the Edit call during which the script runs; results are checked
 * after that call. Controls are found by object name and type, so renaming one in a dialog breaks
 * these tests.
 */
#include "app/breed_setup_draft.h"
#include "app/message_boxes.h"
#include "app/program_settings.h"
#include "app/setup_breed_descriptions_dlg.h"
#include "app/setup_breed_title_rules_dlg.h"
#include "breed_setup_fixture.h"
#include "dialog_script.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// A control that is not found is reported with its name, but the test goes on and the caller
// receives null, because a fatal assertion cannot be used in a function that returns a value.
template <typename Widget>
Widget* Control(QWidget& dialog, const char* name) {
  auto* control = dialog.findChild<Widget*>(name);
  EXPECT_NE(control, nullptr) << name;
  return control;
}

// CH and GCH checked, shown as GCHX after the name: a rule ready to add.
void FillCompleteRule(QWidget& dialog) {
  // The ticks come first, as they would for a user: the result fields are disabled until two
  // titles are checked.
  auto* after = Control<QListWidget>(dialog, "AfterTitleBox");
  after->item(0)->setCheckState(Qt::Checked);
  after->item(1)->setCheckState(Qt::Checked);
  Control<QLineEdit>(dialog, "DisplayAbbr")->setText("GCHX");
  Control<QLineEdit>(dialog, "DisplayName")->setText("Grand Champion X");
  Control<QComboBox>(dialog, "DisplayPlace")->setCurrentText("After");
}

class RulesDialog : public testing::Test {
 protected:
  // Must stay ahead of options_, which is built from the path of this folder; members are
  // initialised in the order of declaration.
  QTemporaryDir dir_;
  ProgramSettings options_{{dir_.path(), dir_.path()}};
  BreedSetupDraft draft_{SmallBreedSetup()};
};

TEST_F(RulesDialog, OnlyTwoCheckedTitlesOpenTheResultAndTheLabelShowsTheRule) {
  TSetupBreedTitleRulesDlg dialog(options_, nullptr);
  // Only arranges the script. It runs inside EditTitleRules below, so a check placed between the
  // two calls would see none of its effects.
  WhenShown(dialog, [&] {
    auto* after = Control<QListWidget>(dialog, "AfterTitleBox");
    auto* abbr = Control<QLineEdit>(dialog, "DisplayAbbr");
    auto* add = Control<QPushButton>(dialog, "AddRuleBtn");
    EXPECT_EQ(dialog.windowTitle(), "Rules for Title Display for Labrador Retriever");
    ToggleRow(after, 0);
    EXPECT_FALSE(abbr->isEnabled());
    EXPECT_FALSE(add->isEnabled());
    EXPECT_EQ(Control<QLabel>(dialog, "CurrentRule")->text(), "CH");
    ToggleRow(after, 1);
    ASSERT_TRUE(abbr->isEnabled());
    // Key presses are used here instead of setText, so that the label is seen to follow the
    // typing.
    abbr->setFocus();
    QTest::keyClicks(abbr, "GCHX");
    EXPECT_EQ(Control<QLabel>(dialog, "CurrentRule")->text(), "CH,GCH display as GCHX");
    EXPECT_FALSE(add->isEnabled());  // no name yet, and shown never
  });
  // The script presses no button, so nothing was accepted and no change is reported.
  EXPECT_FALSE(dialog.EditTitleRules(draft_));
}

TEST_F(RulesDialog, OKAsksToAcceptAPendingRule) {
  for (const MessageAnswer answer : {QDialogButtonBox::Yes, QDialogButtonBox::No}) {
    SCOPED_TRACE(answer == QDialogButtonBox::Yes ? "Yes" : "No");
    // A draft for each answer, since Yes adds a rule that would spoil the count in the round for
    // No.
    BreedSetupDraft draft(SmallBreedSetup());
    std::vector<MessageRequest> asked;
    ScopedMessageAnswerer answerer([&](const MessageRequest& request) {
      asked.push_back(request);
      return answer;
    });
    TSetupBreedTitleRulesDlg dialog(options_, nullptr);
    WhenShown(dialog, [&] {
      // The rule is complete but AddRuleBtn is not pressed, so it is still pending when OK is
      // clicked.
      FillCompleteRule(dialog);
      ASSERT_TRUE(Control<QPushButton>(dialog, "AddRuleBtn")->isEnabled());
      QTest::mouseClick(Control<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
    });
    const bool changed = dialog.EditTitleRules(draft);

    // One question and no more. No drops the pending rule but still closes the dialog, leaving the
    // draft with its single rule and DC; Yes gives two rules and "DC,GCHX".
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "Accept new rule?");
    EXPECT_EQ(asked[0].kind, MessageKind::Confirmation);
    EXPECT_EQ(asked[0].buttons, QDialogButtonBox::Yes | QDialogButtonBox::No);
    EXPECT_EQ(asked[0].helpContext, 0);
    const bool added = answer == QDialogButtonBox::Yes;
    EXPECT_EQ(changed, added);
    EXPECT_EQ(draft.GetTitleDisplayRulesCount(), added ? 2 : 1);
    EXPECT_EQ(draft.GetPhantomAbbrText(), added ? "DC,GCHX" : "DC");
  }
}

TEST_F(RulesDialog, CancelLeavesTheDraftAlone) {
  TSetupBreedTitleRulesDlg dialog(options_, nullptr);
  WhenShown(dialog, [&] {
    FillCompleteRule(dialog);
    // The rule is really added within the dialog before Cancel, so this covers dropping finished
    // edits and not just unsaved input.
    QTest::mouseClick(Control<QPushButton>(dialog, "AddRuleBtn"), Qt::LeftButton);
    QTest::mouseClick(Control<QPushButton>(dialog, "CancelBtn"), Qt::LeftButton);
  });
  EXPECT_FALSE(dialog.EditTitleRules(draft_));
  EXPECT_EQ(draft_.GetTitleDisplayRulesCount(), 1);
  EXPECT_EQ(draft_.GetPhantomAbbrText(), "DC");
}

TEST(DescriptionsDialog, EditsTheDraftOnlyOnOKAndReportsAChange) {
  struct Case {
    const char* name;
    // Runs while the dialog is open and has to end by pressing OK or Cancel.
    std::function<void(TSetupBreedDescriptionsDlg&)> edit;
    bool changed;
    std::string stored;
  };
  // Enters a text and presses a button. The field must be empty afterwards even when the text was
  // refused, as with "brindle", which is already listed as Brindle.
  const auto type = [](TSetupBreedDescriptionsDlg& dialog, const char* text, const char* button) {
    auto* field = Control<QComboBox>(dialog, "E_Description");
    field->setFocus();
    field->setEditText(text);
    QTest::mouseClick(Control<QPushButton>(dialog, button), Qt::LeftButton);
    EXPECT_TRUE(field->currentText().isEmpty());
  };
  const auto press = [](TSetupBreedDescriptionsDlg& dialog, const char* button) {
    QTest::mouseClick(Control<QPushButton>(dialog, button), Qt::LeftButton);
  };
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
                  // Two entries at the start, Liver added and Yellow deleted, whose name is
                  // matched without regard to case: 2 + 1 - 1 = 2.
                  EXPECT_EQ(Control<QComboBox>(d, "E_Description")->count(), 2);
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
    // Given out of order on purpose of the comparison below: even the cancelled case expects
    // "Brindle,Yellow", so the sorting belongs to the draft and does not count as a change made by
    // the dialog.
    draft.SetDescriptionText("Yellow,Brindle");
    TSetupBreedDescriptionsDlg dialog(nullptr);
    WhenShown(dialog, [&] { c.edit(dialog); });
    EXPECT_EQ(dialog.EditDescriptions(draft), c.changed);
    EXPECT_EQ(draft.GetDescriptionText(), c.stored);
  }
}

}  // namespace
