/*
 * Drives the breed definition dialog as a user would, by clicks and keys, and checks the settings
 * in memory, the settings file, the stored animals and the messages asked. The fixture opens a
 * data set with a small set-up, and its Run shows the dialog, plays a script on it and tells
 * whether it was accepted. Answers and the other scoped helpers must exist before Run, as they
 * reply to the boxes that come up meanwhile. Tests that go through several cases close or drop the
 * data set after each, so that the next one starts afresh.
 */
#include "app/breed_setup/breed_field_lists.h"
#include "app/breed_setup/setup_breed_definition_dlg.h"
#include "app/breed_setup/setup_breed_descriptions_dlg.h"
#include "app/breed_setup/setup_breed_title_rules_dlg.h"
#include "app/common/common_dialogs.h"
#include "app/common/message_boxes.h"
#include "app/common/message_dialog.h"
#include "app/help/help_window.h"
#include "app/settings/program_settings.h"
#include "model/dog.h"
#include "tests/app/breed_setup/breed_setup_steps.h"
#include "tests/app/support/dialog_script.h"
#include "tests/app/support/table_editing.h"
#include "tests/model/breed_setup_fixture.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>

#include <map>
#include <optional>

namespace {

// Columns of the title table. Its rows count from 0, so row 3 is title 4 in the settings.
enum TitleColumn { NameColumn = 1, AbbrColumn = 2, PlaceColumn = 3 };

// Sends a mouse click instead of calling click(), so that the button gets it as it would from a
// user.
void Click(QWidget& dialog, const char* button)
{
    QTest::mouseClick(Find<QAbstractButton>(dialog, button), Qt::LeftButton);
}

// The boxes a test expects, answered by help context; any other fails it.
// Shown boxes are real windows, which take the focus as they would for a
// user; otherwise the boxes are answered without a window.
class Answers {
public:
    enum class Boxes { Answered, Shown };

    // For shown boxes an empty answerer is installed and the watch set up below presses the
    // buttons instead. Both callbacks hold `this`, so the object must stay where it was made.
    explicit Answers(std::map<int, MessageAnswer> answers, Boxes boxes = Boxes::Answered)
        : answers_(std::move(answers)),
          answerer_(boxes == Boxes::Shown ? MessageAnswerer() : [this](const MessageRequest& request) {
              asked.push_back(request);
              return AnswerTo(request.helpContext, request.text);
          })
    {
        if (boxes == Boxes::Answered)
            return;
        shown_.emplace([this](MessageDialog& box) {
            const int context = HelpContextFor(&box);
            // The text is left empty here, so tests with shown boxes can check the contexts but
            // not the wording.
            asked.push_back({.text = {}, .helpContext = context});
            // The expected answer must be one of the box's own buttons, since the pointer is used
            // unchecked.
            box.Buttons()->button(AnswerTo(context, {}))->click();
        });
    }
    // The contexts in the order asked, repeated ones included, so that a comparison also checks
    // how often a box came up.
    std::vector<int> Contexts() const
    {
        std::vector<int> contexts;
        for (const MessageRequest& request : asked)
            contexts.push_back(request.helpContext);
        return contexts;
    }
    // Declared before the helpers whose callbacks write to it, and therefore destroyed after them.
    std::vector<MessageRequest> asked;

private:
    MessageAnswer AnswerTo(int context, const QString& text) const
    {
        const auto answer = answers_.find(context);
        if (answer != answers_.end())
            return answer->second;
        // An unexpected box fails the test but is still answered, so that the dialog does not wait
        // for ever.
        ADD_FAILURE() << context << ' ' << text.toStdString();
        return QDialogButtonBox::Cancel;
    }

    std::map<int, MessageAnswer> answers_;
    ScopedMessageAnswerer answerer_;
    // Filled only for shown boxes.
    std::optional<ModalWatch<MessageDialog>> shown_;
};

// Adds to the data set fixture the steps these tests share: opening with known settings, storing
// animals, running the dialog and removing the files.
class BreedDefinitionDialog : public BreedSetupOnADataSet {
protected:
    // The data set as the current one, with the small set-up, without a
    // picture and changed by `adjust`, written to its settings file.
    Breed_File& OpenWithSmallSetup(const std::function<void(BreedSettings&)>& adjust = {})
    {
        // The global is set as well as returned, because closing goes through it.
        CurrentBreedFile = Open();
        EXPECT_TRUE(CurrentBreedFile);
        BreedSettings settings = SmallBreedSetup();
        settings.SetBreedPictureName("(none)");
        if (adjust)
            adjust(settings);
        // The cast assigns the settings part alone and leaves the rest of the open file as it is.
        static_cast<BreedSettings&>(*CurrentBreedFile) = settings;
        // Puts the file in step with memory, so that a test can compare Cfg() before and after.
        Write_Setup(*CurrentBreedFile);
        return *CurrentBreedFile;
    }

    // Closes the data set and removes its files.
    void DropDataSet()
    {
        // The data set is closed and the engine unloaded before the files are removed, as open
        // files may refuse deletion.
        CloseBreedFile(CurrentBreedFile);
        UnloadIsamEngine();
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            std::filesystem::remove(entry.path());
    }

    // Gives the identifier under which the animal was stored; `titles` maps title numbers to
    // dates.
    static int32_t StoreAnimal(Breed_File& file, const std::string& animal, const std::map<int, PubDate>& titles = {})
    {
        TDog dog(file);
        dog.SetName(animal);
        for (const auto& [title, date] : titles)
            dog.SetTitleDate(title, date);
        dog.StoreData();
        EXPECT_GT(dog.GetPermID(), 0) << animal;
        return dog.GetPermID();
    }

    bool Run(Breed_File& file, const std::function<void(TSetupBreedDefinitionDlg&)>& script)
    {
        TSetupBreedDefinitionDlg dialog(options_, nullptr);
        // The script is registered before the dialog is run, because EditBreedDefinition does not
        // return until the dialog has ended.
        const auto ran = WhenShown(dialog, [&] { script(dialog); });
        const bool accepted = dialog.EditBreedDefinition(file);
        // Without this check a script that never ran would let its own expectations pass
        // unnoticed.
        EXPECT_TRUE(*ran);
        return accepted;
    }

    static QTableView* Titles(QWidget& dialog) { return Find<QTableView>(dialog, "TitleTable"); }
};

// Adds the rule CH,GCH -->> GCHX in the rules dialog and presses its OK.
void AddRuleInRulesDialog(QWidget& dialog)
{
    // Set up before the click: the rules dialog is modal, so the click returns only after the
    // script has closed it.
    NextModal<TSetupBreedTitleRulesDlg> rules([](TSetupBreedTitleRulesDlg& sub) {
        FillCompleteRule(sub);
        Click(sub, "AddRuleBtn");
        Click(sub, "OKBtn");
    });
    Click(dialog, "RulesBtn");
    EXPECT_TRUE(rules.ran);
}

// Steps that each took edits away before: a title's name, a refused
// duplicate, a rule added in the rules dialog, the picture dialog cancelled.
TEST_F(BreedDefinitionDialog, EditsSurviveMessagesAndSubDialogsUntilOKAndCancelDropsThem)
{
    // The same edits run twice, ended once by OK and once by Cancel, to show that they reach the
    // data only through OK.
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        Breed_File& data = OpenWithSmallSetup();
        const std::string before = Cfg();
        Answers answers({{1137, QDialogButtonBox::Ok}, {1152, QDialogButtonBox::Yes}});
        // An empty file name stands for a cancelled picture dialog.
        ScopedCommonDialogAnswers noPicture({.fileName = [](const FileRequest&) { return std::optional<QString>(); }});
        const bool accepted = Run(data, [&](TSetupBreedDefinitionDlg& dialog) {
            EditCell(Titles(dialog), 0, NameColumn, "Champion of Record");
            EditCell(Titles(dialog), 3, PlaceColumn, "Under");
            // Differs from the existing CD only in case and is refused as a duplicate with box
            // 1137, so abbreviation 5 is still empty further down.
            EditCell(Titles(dialog), 4, AbbrColumn, "cd");
            AddRuleInRulesDialog(dialog);
            Click(dialog, "PictureBtn");
            Click(dialog, ok ? "OKBtn" : "CancelBtn");
        });
        EXPECT_EQ(accepted, ok);
        // Cancel asks one question more, because the added rule counts as a change. The assertion
        // also makes asked[1] below valid.
        ASSERT_EQ(answers.Contexts(), (ok ? std::vector<int>{1137} : std::vector<int>{1137, 1152}));
        if (ok) {
            const std::string cfg = Cfg();
            EXPECT_NE(cfg.find("Title 1=Champion of Record\r\n"), std::string::npos);
            EXPECT_NE(cfg.find("Abbreviation 5=\r\n"), std::string::npos);
            EXPECT_EQ(data.GetTitlePlace(4), PlaceUnder);
            EXPECT_NE(cfg.find("Rule 2=CH,GCH -->> GCHX\r\n"), std::string::npos);
            // The new rule brings a second phantom title with it, GCHX, placed after the name.
            EXPECT_NE(cfg.find("Name 2=Grand Champion X\r\nAbbr 2=GCHX\r\nPlace 2=After\r\n"), std::string::npos);
        } else {
            EXPECT_EQ(answers.asked[1].text, "Title Rules have changed.\nAre you certain that you want to cancel?");
            // Cancel must leave both the file and the settings in memory as they were.
            EXPECT_EQ(Cfg(), before);
            EXPECT_EQ(data.GetTitleName(1), "Champion");
            EXPECT_EQ(data.GetTitlePlace(4), PlaceBefore);
            EXPECT_EQ(data.GetTitleDisplayRulesText(), "\"CH,CD -->> DC\"");
            EXPECT_EQ(data.GetPhantomAbbrText(), "DC");
        }
        // The next round opens the data set again, so this one must be closed first.
        CloseBreedFile(CurrentBreedFile);
    }
}

// An edit still open when OK is clicked ends as the focus leaves the table;
// a box on the way swallows the click, and OK follows all the same.
TEST_F(BreedDefinitionDialog, AnEditLeftOpenIsFinishedBeforeOK)
{
    struct Case {
        const char* name;
        int row;
        QString text;
        std::vector<int> asked;
        bool accepted;
        std::string abbr1; // title 1's abbreviation afterwards
    };
    // The first case has no box, the second one that keeps the dialog open, the third two boxes
    // before OK goes through.
    for (const Case& c : {
             Case{"a new abbreviation is stored", 0, "CX", {}, true, "CX"},
             Case{"a duplicate is refused and the dialog stays open", 0, "gch", {1137}, false, "CH"},
             Case{"the box about the foreign link does not lose the click on OK", 0, "", {1138, 1141}, true, ""},
         }) {
        SCOPED_TRACE(c.name);
        // Title 1 is made the foreign title so that erasing its abbreviation, as the third case
        // does, also touches the foreign link.
        Breed_File& data = OpenWithSmallSetup([](BreedSettings& settings) { settings.SetForeignTitle(1); });
        Answers answers({{1137, QDialogButtonBox::Ok}, {1138, QDialogButtonBox::Yes}, {1141, QDialogButtonBox::Ok}},
                        Answers::Boxes::Shown);
        bool openAfterClick = false;
        bool backInTable = false;
        const bool accepted = Run(data, [&](TSetupBreedDefinitionDlg& dialog) {
            QTableView* titles = Titles(dialog);
            titles->setFocus();
            titles->setCurrentIndex(titles->model()->index(c.row, AbbrColumn));
            // F2 opens the cell's editor, which then has the focus and is found through it.
            QTest::keyClick(titles, Qt::Key_F2);
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            // A failed assertion leaves the script only, not the whole test.
            ASSERT_NE(editor, nullptr);
            editor->selectAll();
            // Typing an empty text sends no keys, so the selected abbreviation has to be deleted
            // by a key of its own.
            if (c.text.isEmpty())
                QTest::keyClick(editor, Qt::Key_Backspace);
            QTest::keyClicks(editor, c.text);
            // The editor is still open at this point; the click itself has to end the edit.
            Click(dialog, "OKBtn");
            Settle();
            openAfterClick = dialog.isVisible();
            // After a refusal the focus must be back in the table, where the user can correct the
            // entry.
            backInTable = dialog.focusWidget() == titles;
        });
        EXPECT_EQ(answers.Contexts(), c.asked);
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(openAfterClick, !c.accepted);
        EXPECT_EQ(backInTable, !c.accepted);
        // A refused duplicate leaves the old abbreviation, "CH", in the data.
        EXPECT_EQ(data.GetTitleAbbr(1), c.abbr1);
        CloseBreedFile(CurrentBreedFile);
    }
}

TEST_F(BreedDefinitionDialog, CancelAsksWhenTheRulesOrDescriptionsChangedAndNoStays)
{
    Breed_File& data = OpenWithSmallSetup();
    // The answer is No each time, so neither Escape nor Cancel may close the dialog.
    Answers answers({{1152, QDialogButtonBox::No}});
    bool stayed = false;
    const bool accepted = Run(data, [&](TSetupBreedDefinitionDlg& dialog) {
        AddRuleInRulesDialog(dialog);
        // Registered before the button that opens the descriptions dialog is clicked.
        NextModal<TSetupBreedDescriptionsDlg> descriptions([](TSetupBreedDescriptionsDlg& sub) {
            Find<QComboBox>(sub, "E_Description")->setEditText("Liver");
            Click(sub, "AddBtn");
            Click(sub, "OKBtn");
        });
        Click(dialog, "DescrBtn");
        // Escape must ask the same question as the Cancel button, which is why two requests are
        // expected.
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
        stayed = dialog.isVisible();
        Click(dialog, "CancelBtn");
    });
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(answers.asked.size(), 2u);
    for (const MessageRequest& request : answers.asked) {
        // Both changes are named in one question, the descriptions first, although the rules were
        // changed before them.
        EXPECT_EQ(request.text, "Predefined Descriptions have changed.\nTitle Rules have changed.\n"
                                "Are you certain that you want to cancel?");
        EXPECT_EQ(request.buttons, QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Help);
    }
}

TEST_F(BreedDefinitionDialog, ErasedTitlesLoseTheirDatesOnlyWhenTheUserSaysSo)
{
    constexpr PubDate kDate = 12005; // May 2000
    struct Case {
        const char* name;
        bool animals;
        MessageAnswer answer;
        std::vector<int> asked;
    };
    // The question about the dates, 1136, is expected only when animals are stored; erasing the
    // abbreviation is confirmed by 1138 in every case.
    for (const Case& c :
         {Case{"Yes", true, QDialogButtonBox::Yes, {1138, 1136}}, Case{"No", true, QDialogButtonBox::No, {1138, 1136}},
          Case{"no animals", false, QDialogButtonBox::Yes, {1138}}}) {
        SCOPED_TRACE(c.name);
        Breed_File& data = OpenWithSmallSetup();
        std::vector<int32_t> holders;
        int32_t champion = 0;
        if (c.animals) {
            // These three hold the title to be erased and one that stays; Dot below holds only the
            // latter and Eve none.
            for (const char* animal : {"Ace", "Bea", "Cid"}) {
                holders.push_back(StoreAnimal(data, animal, {{3, kDate}, {1, kDate}}));
            }
            champion = StoreAnimal(data, "Dot", {{1, kDate}});
            StoreAnimal(data, "Eve");
        }
        Answers answers({{1138, QDialogButtonBox::Yes}, {1136, c.answer}});
        const bool accepted = Run(data, [&](TSetupBreedDefinitionDlg& dialog) {
            // Row 2 is title 3, the title whose dates are at stake.
            EditCell(Titles(dialog), 2, AbbrColumn, "");
            Click(dialog, "OKBtn");
        });
        EXPECT_TRUE(accepted);
        EXPECT_EQ(answers.Contexts(), c.asked);
        // Yes clears the dates of the erased title, No keeps them.
        const PubDate kept = c.answer == QDialogButtonBox::Yes ? kPubDateNone : kDate;
        TDog dog(data);
        for (const int32_t holder : holders) {
            ASSERT_TRUE(dog.RecallData(holder));
            EXPECT_EQ(dog.GetTitleDate(3), kept) << dog.GetName();
            // The other title's date must survive either answer.
            EXPECT_EQ(dog.GetTitleDate(1), kDate) << dog.GetName();
        }
        if (champion != 0) {
            ASSERT_TRUE(dog.RecallData(champion));
            EXPECT_EQ(dog.GetTitleDate(1), kDate);
        }
        // Removes the stored animals too; otherwise the case without animals would find those of
        // the round before.
        DropDataSet();
    }
}

TEST_F(BreedDefinitionDialog, TypingTheBreedsNameReplacesTheNameItStartsWith)
{
    Breed_File& data = OpenWithSmallSetup([](BreedSettings& settings) { settings.SetBreedFullName("Kennel"); });
    EXPECT_TRUE(Run(data, [&](TSetupBreedDefinitionDlg& dialog) {
        auto* breed = Find<QLineEdit>(dialog, "BreedField");
        Settle();
        EXPECT_EQ(QApplication::focusWidget(), breed);
        // Nothing is selected or deleted first: the dialog has to open with the name selected, or
        // the result would still contain "Kennel".
        QTest::keyClicks(breed, "Briard");
        Click(dialog, "OKBtn");
    }));
    EXPECT_EQ(data.GetBreedFullName(), "Briard");
    DropDataSet();
}

TEST_F(BreedDefinitionDialog, TheSortTypeRebuildsTheNamesOrIsRefusedWithNothingWritten)
{
    for (const bool collision : {false, true}) {
        SCOPED_TRACE(collision ? "two names collide" : "names apart");
        Breed_File& data = OpenWithSmallSetup();
        // Version 1 is the starting point; sorting without punctuation is version 0 below.
        ASSERT_EQ(data.GetIndexVersion(), 1);
        const int32_t rex = StoreAnimal(data, "Smith's Rex");
        // Without punctuation "Smith's Rex" becomes "Smiths Rex" too, so the rebuild cannot keep
        // both names apart.
        if (collision)
            StoreAnimal(data, "Smiths Rex");
        const std::string before = Cfg();
        // Drops earlier messages, so that a message found below comes from this run.
        messages.clear();
        bool stayed = false;
        const bool accepted = Run(data, [&](TSetupBreedDefinitionDlg& dialog) {
            Retype(Find<QLineEdit>(dialog, "BreedField"), "Smith Hounds");
            Click(dialog, "SortWithoutPunctuation");
            Click(dialog, "OKBtn");
            // Read while the script runs, because the dialog has ended by the time Run returns.
            stayed = dialog.isVisible();
        });
        EXPECT_EQ(accepted, !collision);
        EXPECT_EQ(stayed, collision);
        if (!collision) {
            EXPECT_EQ(data.GetIndexVersion(), 0);
            // The animal is found under the name without its apostrophe and keeps its identifier.
            EXPECT_EQ(data.Get_Animal_PermID("Smiths Rex"), rex);
            EXPECT_NE(Cfg().find("Breed Title=Smith Hounds\r\n"), std::string::npos);
        } else {
            EXPECT_FALSE(messages.empty());
            // The new breed name was typed in the same dialog and must be refused along with the
            // sort type.
            EXPECT_EQ(Cfg(), before);
            EXPECT_EQ(data.GetBreedFullName(), "Labrador Retriever");
            CloseBreedFile(CurrentBreedFile);
            // Opened again to show that the index on disk, not just the one in memory, is
            // unchanged. `data` must not be used after the close.
            CurrentBreedFile = Open();
            ASSERT_TRUE(CurrentBreedFile);
            EXPECT_EQ(CurrentBreedFile->GetIndexVersion(), 1);
        }
        DropDataSet();
    }
}

TEST_F(BreedDefinitionDialog, TheForeignLinkMustNameATitleInUse)
{
    Breed_File& data = OpenWithSmallSetup();
    Answers answers({{1142, QDialogButtonBox::Ok}});
    Run(data, [&](TSetupBreedDefinitionDlg& dialog) {
        auto* link = Find<QSpinBox>(dialog, "ForeignLink");
        // Title 10 is not in use, so the field is to keep the focus; 0 and 1 are accepted and Tab
        // moves on.
        for (const char* number : {"10", "0", "1"}) {
            Retype(link, number);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            Settle();
            EXPECT_EQ(link->hasFocus(), std::string(number) == "10") << number;
        }
    });
    // One box in all: the two accepted numbers must not ask anything.
    EXPECT_EQ(answers.Contexts(), std::vector<int>{1142});
    EXPECT_EQ(answers.asked.at(0).text, "This domestic title is not in use.\nSelect another title.");
}

TEST_F(BreedDefinitionDialog, APictureThatIsGoneBecomesNone)
{
    Breed_File& data = OpenWithSmallSetup();
    const std::string savedUserData = UserDataFolder;
    // The folder is redirected to the test's own directory, where the picture is made; the old
    // value is put back after the run.
    UserDataFolder = QFile::encodeName(dir_.path()).toStdString();
    const QString picture = dir_.filePath("breed.jpg");
    QFile(picture).open(QIODevice::WriteOnly);
    std::vector<FileRequest> requests;
    ScopedCommonDialogAnswers pictures({.fileName = [&](const FileRequest& request) {
        requests.push_back(request);
        // The first request picks the picture, the second is cancelled.
        return requests.size() == 1 ? std::optional<QString>(picture) : std::nullopt;
    }});
    EXPECT_TRUE(Run(data, [&](TSetupBreedDefinitionDlg& dialog) {
        Click(dialog, "PictureBtn");
        // The file disappears while the dialog still has its name, so pressing OK has to notice
        // that it is gone.
        QFile::remove(picture);
        Click(dialog, "PictureBtn");
        Click(dialog, "OKBtn");
    }));
    // Restored before the assertion below, which would leave the test on failure.
    UserDataFolder = savedUserData;
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].caption, "Select Main Screen Breed Picture");
    EXPECT_EQ(requests[0].folder, dir_.path());
    EXPECT_TRUE(requests[0].fileName.isEmpty());
    // The second request starts from the picture chosen before, even though the file no longer
    // exists.
    EXPECT_EQ(requests[1].fileName, picture);
    EXPECT_EQ(data.GetBreedPictureName(), "(none)");
}

TEST_F(BreedDefinitionDialog, ATypedDisplayTextIsOfferedAgainOnlyWhileSettingsAreKept)
{
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "kept" : "not kept");
        options_.SetBool("Options", "Save Settings", keep);
        // Empties the stored list, so that a text left by the previous round cannot decide the
        // result.
        options_.SetText("Breed Setup", "ForeignDisplayValue.Items", "");
        Breed_File& data = OpenWithSmallSetup();
        const auto items = [](QWidget& dialog) {
            auto* list = Find<QComboBox>(dialog, "ForeignDisplayValue");
            QStringList texts;
            for (int row = 0; row < list->count(); ++row)
                texts << list->itemText(row);
            return texts;
        };
        Run(data, [&](TSetupBreedDefinitionDlg& dialog) {
            auto* field = Find<QComboBox>(dialog, "ForeignDisplayValue");
            Retype(field, "Intl.");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            Settle();
            // The typed text joins the list as soon as the field is left, whether settings are
            // kept or not.
            EXPECT_EQ(items(dialog), QStringList({"For.", "Intl.", "Multi"}));
            Click(dialog, "CancelBtn");
        });
        // The dialog was cancelled, yet the text is stored while settings are kept: the list is
        // separate from the breed's own settings.
        EXPECT_EQ(options_.Text("Breed Setup", "ForeignDisplayValue.Items").contains("Intl."), keep);
        // Stored texts are not read either while the settings are not kept.
        if (!keep)
            options_.SetText("Breed Setup", "ForeignDisplayValue.Items", "Intl.");
        // A second dialog shows what was read back, not what the first still had in memory.
        Run(data, [&](TSetupBreedDefinitionDlg& dialog) { EXPECT_EQ(items(dialog).contains("Intl."), keep); });
        CloseBreedFile(CurrentBreedFile);
    }
}

TEST_F(BreedDefinitionDialog, TheListsAreShownUnderTheBreedCaption)
{
    // Gives the clearance list a heading to show.
    Breed_File& data = OpenWithSmallSetup([](BreedSettings& settings) { settings.SetMedHeading(1, "Hips"); });
    for (const char* button : {"TitleViewBtn", "InformationViewBtn"}) {
        SCOPED_TRACE(button);
        // Made anew for each button, so that the caption and lines belong to that click.
        ViewerWatch viewer;
        Run(data, [&](TSetupBreedDefinitionDlg& dialog) { Click(dialog, button); });
        // The same caption is expected for both lists.
        EXPECT_EQ(viewer.caption, "Labrador Retriever Titles & Awards");
        const std::vector<std::string> lines =
            std::string(button) == "TitleViewBtn" ? TitleListLines(data) : ClearanceListLines(data);
        // Equal sizes are asserted first, as the loop uses one index for both lists.
        ASSERT_EQ(viewer.lines.size(), static_cast<qsizetype>(lines.size()));
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(viewer.lines[static_cast<qsizetype>(i)].toStdString(), lines[i]);
    }
}

TEST_F(BreedDefinitionDialog, TheHelpPanelAndEachOfItsLinesPressHelp)
{
    Breed_File& data = OpenWithSmallSetup();
    Run(data, [&](TSetupBreedDefinitionDlg& dialog) {
        // Counts the clicks that reach the Help button, whichever part of the panel was pressed.
        QSignalSpy help(Find<QPushButton>(dialog, "HelpBtn"), &QPushButton::clicked);
        auto* panel = Find<QWidget>(dialog, "AssistPanel");
        EXPECT_TRUE(Find<QLabel>(dialog, "AssistLine1")
                        ->text()
                        .startsWith("The chart on the left below contains spaces to enter up to 63 titles"));
        QTest::mouseClick(Find<QLabel>(dialog, "AssistLine3"), Qt::LeftButton);
        QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(2, 2));
        // One for the line and one for the panel: a click on a line must not count twice.
        EXPECT_EQ(help.count(), 2);
    });
}

TEST_F(BreedDefinitionDialog, ANewDataSetIsSetUpByKeyboard)
{
    // The defaults must be there before the data set is opened and its first configuration run.
    WriteDefaults(SmallDefaults());
    CurrentBreedFile = Open();
    ASSERT_TRUE(CurrentBreedFile);
    Breed_File& data = *CurrentBreedFile;
    RunInitialConfiguration(data, {0, 1}, "OKBtn");
    // Asserted because the edit below relies on row 3 being the title CDX.
    ASSERT_EQ(Abbreviations(data), std::vector<std::string>({"CH", "CD", "GCH", "CDX"}));
    const bool accepted = Run(data, [&](TSetupBreedDefinitionDlg& dialog) {
        Retype(Find<QLineEdit>(dialog, "BreedField"), "Beagle Hound");
        // Tab carries the edit on to the next cell, so the following two texts go into the
        // abbreviation and the place of the same row.
        EditCell(Titles(dialog), 3, NameColumn, "Companion Dog Excellent", Qt::Key_Tab);
        TypeInEditor("CDX2", Qt::Key_Tab);
        // A single letter is enough to choose the place: the file must then say "Before".
        TypeInEditor("B");
        EditCell(Find<QTableView>(dialog, "MedHeadTable"), 0, 1, "Hip Dysplasia");
        Click(dialog, "OKBtn");
    });
    EXPECT_TRUE(accepted);
    const std::string cfg = Cfg();
    // The title's three entries are searched as one piece, which also checks that they stand
    // together and in order.
    for (const char* line : {"Breed Title=Beagle Hound\r\n",
                             "Title 4=Companion Dog Excellent\r\nAbbreviation 4=CDX2\r\nPlace 4=Before\r\n",
                             "Medical Field 1=Hip Dysplasia\r\n"}) {
        EXPECT_NE(cfg.find(line), std::string::npos) << line;
    }
}

} // namespace
