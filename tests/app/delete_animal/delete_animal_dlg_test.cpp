/*
 * Exercises the dialog that deletes an animal, with or without another to take its place as a
 * parent. A name is checked when its field is left, and the replacement again on Confirm; a failed
 * check shows a message or the conflict table and returns the focus to the field. The fixture
 * answers both kinds of window by itself and keeps track of them in messages and tablesShown, so a
 * script can run on without being blocked. After a table, a script must wait for the dialog to
 * become active again before it looks at the focus.
 */
#include "app/common/message_boxes.h"
#include "app/delete_animal/delete_animal_data_dlg.h"
#include "app/delete_animal/delete_animal_errors_dlg.h"
#include "app/settings/program_settings.h"
#include "model/breed_file.h"
#include "tests/app/support/dialog_script.h"
#include "tests/app/support/settings_fixture.h"
#include "tests/model/dog_fixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include <functional>

namespace {

using namespace breed_test;

// Leaving the field with Tab is what sets off the check of the name; Settle lets its consequences
// happen before the next step.
void TypeAndTab(QLineEdit* field, const QString& text)
{
    Retype(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
    Settle();
}

void ClickDeleteControl(QWidget* control)
{
    QTest::mouseClick(control, Qt::LeftButton);
    Settle();
}

class DeleteAnimalDialog : public DogTest {
protected:
    void SetUp() override
    {
        DogTest::SetUp();
        file->SetBreedFullName("Briard");
    }

    int32_t Make(const std::string& animal, int32_t sire = 0, const std::string& description = "")
    {
        TDog dog(*file);
        dog.SetName(animal);
        dog.SetSire(sire);
        dog.SetDescription(description);
        dog.StoreData();
        return dog.GetPermID();
    }

    bool Exists(int32_t identifier)
    {
        TDog dog(*file);
        return dog.RecallData(identifier);
    }

    int32_t SireOf(int32_t identifier)
    {
        TDog dog(*file);
        // The result is not looked at, so this is for animals that are known to exist.
        dog.RecallData(identifier);
        return dog.GetSire();
    }

    // Runs `script` in the dialog's run opened empty.
    void RunEmpty(const std::function<void(TDeleteAnimalDataDlg&)>& script)
    {
        // A new dialog for each run, so no name or accepted replacement carries over from an
        // earlier one.
        TDeleteAnimalDataDlg dialog(options, nullptr);
        const auto ran = WhenShown(dialog, [&] { script(dialog); });
        dialog.DeleteAnimal();
        EXPECT_TRUE(*ran);
    }

    std::vector<int> HelpContextsShown() const
    {
        std::vector<int> contexts;
        for (const MessageRequest& message : messages)
            contexts.push_back(message.helpContext);
        return contexts;
    }

    ProgramSettings options{SettingsFixture::Folders()};
    std::vector<MessageRequest> messages;
    ScopedMessageAnswerer answerer{[this](const MessageRequest& message) {
        messages.push_back(message);
        return QDialogButtonBox::Ok;
    }};
    int tablesShown = 0;
    bool ignoreConflicts = false;
    // Answers every conflict table: ticks "Ignore these errors" when asked, then OK.
    ModalWatch<TDeleteAnimalErrorsDlg> tables{[this](TDeleteAnimalErrorsDlg& table) {
        ++tablesShown;
        // A table that does not become active is left unanswered, though it has been counted.
        if (!BecomesActive(table))
            return;
        if (ignoreConflicts)
            Find<QCheckBox>(table, "IgnoreCheck")->setChecked(true);
        // Without the tick, OK on differences such as the description counts as a refusal of the
        // replacement.
        Find<QPushButton>(table, "OKBtn")->click();
    }};
};

TEST_F(DeleteAnimalDialog, TheHintOfConfirmSaysWhatIsAboutToHappen)
{
    Make("Rex of Arden");
    Make("Arden's Rex");
    RunEmpty([&](TDeleteAnimalDataDlg& dialog) {
        auto* confirm = Find<QPushButton>(dialog, "Confirm");
        EXPECT_EQ(dialog.windowTitle(), "Delete Animals from Briard data set");
        EXPECT_EQ(confirm->toolTip(), "Confirm the deletion");
        TypeAndTab(Find(dialog, "NameField"), "rex of arden");
        EXPECT_EQ(Find(dialog, "NameField")->text(), "Rex of Arden") << "the stored name is shown";
        EXPECT_EQ(confirm->toolTip(), "Confirm the deletion of\nRex of Arden");
        auto* alias = Find<QCheckBox>(dialog, "AddAliasCheck");
        EXPECT_FALSE(alias->isEnabled());
        TypeAndTab(Find(dialog, "ReplaceField"), "Arden's Rex");
        EXPECT_EQ(confirm->toolTip(), "Confirm the deletion of\nRex of Arden\nand replacement with\nArden's Rex");
        EXPECT_TRUE(alias->isEnabled());
        EXPECT_EQ(alias->toolTip(), "Check to add Rex of Arden\n as an alias for Arden's Rex");
    });
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(tablesShown, 0) << "names alone differ";
}

TEST_F(DeleteAnimalDialog, EachRefusedNameKeepsTheFocusWithItsMessage)
{
    // The order of creation fixes the record numbers: "Sire" is 1, "Deleted" 2, "Deleted 2" 3 and
    // "Child" 4. So "#2" below means "Deleted" by its number, which leads to the check against
    // replacing an animal with itself.
    const int32_t sire = Make("Sire");
    Make("Deleted", sire);
    const int32_t child = Make("Child", Make("Deleted 2", sire));
    (void)child;
    const struct {
        const char* name;
        const char* animal;
        const char* replacement;
        const char* field;
        const char* text;
        int helpContext;
    } cases[] = {
        {"unknown animal", "Nobody", "", "NameField", "Animal in not data set.", 1112},
        {"unknown replacement", "Deleted", "Nobody", "ReplaceField", "Animal in not data set.", 1112},
        {"itself", "Deleted", "#2", "ReplaceField", "Can't replace Animal with itself.", 1113},
        {"its offspring", "Deleted 2", "Child", "ReplaceField", "Can't replace Animal with it's offspring.", 1146},
        {"its parent", "Deleted", "Sire", "ReplaceField", "Can't replace Animal with it's parent.", 1145},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        RunEmpty([&](TDeleteAnimalDataDlg& dialog) {
            TypeAndTab(Find(dialog, "NameField"), c.animal);
            if (*c.replacement != '\0')
                TypeAndTab(Find(dialog, "ReplaceField"), c.replacement);
            EXPECT_EQ(FocusedName(), c.field);
        });
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.text);
        EXPECT_EQ(messages[0].kind, MessageKind::Warning);
        EXPECT_EQ(messages[0].helpContext, c.helpContext);
        EXPECT_TRUE(messages[0].buttons.testFlag(QDialogButtonBox::Help));
    }
}

TEST_F(DeleteAnimalDialog, ARefusedReplacementIsNeverUsed)
{
    // The differing descriptions bring up the conflict table; ignoreConflicts stays false, so the
    // fixture's OK refuses the replacement.
    const int32_t deleted = Make("Deleted", 0, "Black");
    const int32_t pup = Make("Pup", deleted);
    Make("Replacement", 0, "Tan");
    RunEmpty([&](TDeleteAnimalDataDlg& dialog) {
        TypeAndTab(Find(dialog, "NameField"), "Deleted");
        TypeAndTab(Find(dialog, "ReplaceField"), "Replacement");
        ASSERT_EQ(tablesShown, 1);
        ASSERT_TRUE(BecomesActive(dialog));
        ASSERT_EQ(FocusedName(), "ReplaceField") << "OK without the tick refuses";

        // click() moves no focus, so the check on leaving the field does not run and Confirm has
        // to do its own.
        Find<QPushButton>(dialog, "Confirm")->click(); // as Alt+D does, without leaving the field
        Settle();

        EXPECT_EQ(tablesShown, 2) << "Confirm checks the replacement again";
        ASSERT_TRUE(BecomesActive(dialog));
        EXPECT_EQ(FocusedName(), "ReplaceField");
        EXPECT_EQ(Find(dialog, "ReplaceField")->text(), "Replacement");
    });
    EXPECT_TRUE(Exists(deleted));
    EXPECT_EQ(SireOf(pup), deleted);
}

TEST_F(DeleteAnimalDialog, ChangingTheAnimalToDeleteChecksTheReplacementAgain)
{
    // First is unrelated to Child of Second, so that pair is accepted. Once Second is to be
    // deleted, the same replacement is its offspring and the earlier approval must not count.
    const int32_t first = Make("First");
    const int32_t second = Make("Second");
    const int32_t child = Make("Child of Second", second);
    RunEmpty([&](TDeleteAnimalDataDlg& dialog) {
        TypeAndTab(Find(dialog, "NameField"), "First");
        TypeAndTab(Find(dialog, "ReplaceField"), "Child of Second");
        ASSERT_TRUE(messages.empty());

        // Straight from the name to Confirm: the replacement field is not left again.
        Retype(Find(dialog, "NameField"), "Second");
        ClickDeleteControl(Find<QPushButton>(dialog, "Confirm"));
        EXPECT_EQ(FocusedName(), "ReplaceField");
    });
    ASSERT_FALSE(messages.empty());
    // How many times the message comes is left open, but it has to be the one about offspring each
    // time.
    for (const MessageRequest& message : messages)
        EXPECT_EQ(message.helpContext, 1146);
    for (const int32_t animal : {first, second, child})
        EXPECT_TRUE(Exists(animal)) << animal;
    EXPECT_EQ(SireOf(child), second);
}

TEST_F(DeleteAnimalDialog, DeleteAndReplaceRefusesAPairThatIsNotInTheDataSet)
{
    const int32_t kept = Make("Kept");
    const int32_t gone = Make("Gone");
    {
        TDog dog(*file);
        dog.RecallData(gone);
        dog.DeleteData();
    }
    // One pair lacks the animal to delete, the other the replacement; both must be turned away
    // with the same message before the dialog opens.
    for (const auto& [deleteID, replacementID] : {std::pair{gone, kept}, std::pair{kept, gone}}) {
        messages.clear();
        TDeleteAnimalDataDlg dialog(options, nullptr);
        const auto ran = WhenShown(dialog, [] {});
        dialog.DeleteAndReplace(deleteID, replacementID);
        EXPECT_FALSE(*ran) << "the dialog is not shown";
        EXPECT_EQ(HelpContextsShown(), std::vector<int>({1112}));
        EXPECT_TRUE(Exists(kept));
    }
}

TEST_F(DeleteAnimalDialog, APresetPairIsCheckedOnShowingAndOneDeletionClosesTheDialog)
{
    const int32_t deleted = Make("Deleted", 0, "Black");
    const int32_t pup = Make("Pup", deleted);
    const int32_t kept = Make("Kept", 0, "Tan");
    ignoreConflicts = true;
    TDeleteAnimalDataDlg dialog(options, nullptr);
    bool ran = false;
    // The conflict table opens over the dialog at once, so the script first waits until the
    // fixture has answered it and the dialog is the active modal window again. The timer is set
    // beforehand because DeleteAndReplace blocks until the dialog closes.
    QTimer::singleShot(0, &dialog, [&] {
        // A failed ASSERT returns from the lambda at once; without this guard the dialog would
        // stay open and DeleteAndReplace would not return.
        const auto close = qScopeGuard([&] {
            if (dialog.isVisible())
                dialog.reject();
        });
        // The conflict table comes up over the dialog once it stands.
        ASSERT_TRUE(QTest::qWaitFor([&] { return tablesShown == 1 && QApplication::activeModalWidget() == &dialog; }));
        ran = BecomesActive(dialog);
        ASSERT_TRUE(ran);
        EXPECT_EQ(Find(dialog, "NameField")->text(), "Deleted");
        EXPECT_EQ(Find(dialog, "ReplaceField")->text(), "Kept");
        EXPECT_EQ(FocusedName(), "Confirm");
        ClickDeleteControl(Find<QPushButton>(dialog, "Confirm"));
        EXPECT_FALSE(dialog.isVisible());
    });
    dialog.DeleteAndReplace(deleted, kept);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(Exists(deleted));
    // The offspring passes to the replacement, which keeps its own description "Tan" instead of
    // taking over "Black".
    EXPECT_EQ(SireOf(pup), kept);
    TDog replacement(*file);
    replacement.RecallData(kept);
    EXPECT_EQ(replacement.GetDescription(), "Tan");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
