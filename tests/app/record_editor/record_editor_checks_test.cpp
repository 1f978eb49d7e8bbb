// The record editor's checks as the user meets them: the sex letter, the
// dates and their hints, the photo, the ages, the aliases, the notes and the
// right-click menus.
#include "app/common/common_dialogs.h"
#include "model/common_routines.h"
#include "reports/qt_text.h"
#include "tests/app/record_editor/record_editor_fixture.h"
#include "tests/model/date_settings.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

#include <filesystem>

namespace {

using namespace record_editor_test;

// Takes the day first: CheckDay(1, 6, 2010) is 1 June 2010, which the messages show as 06/01/2010.
STDate CheckDay(int day, int month, int year)
{
    return EncodeDayNumber(day, month, year, 0);
}

// The values of EntryPage serve as the tab indices of the notebook.
void ShowPage(QWidget& editor, EntryPage page)
{
    Find<QTabWidget>(editor, "EntryNotebook")->setCurrentIndex(page);
}

// The enabled commands of a menu, by caption.
QStringList EnabledItems(const QMenu& menu)
{
    // The captions keep the menu's order, so comparing the lists also checks the order of the
    // commands.
    QStringList enabled;
    for (const QAction* item : menu.actions()) {
        if (!item->isSeparator() && item->isEnabled())
            enabled << item->text();
    }
    return enabled;
}

class RecordEditorChecks : public RecordEditor {
protected:
    void SetUp() override
    {
        RecordEditor::SetUp();
        SelectSexWords(false);
    }

    // Stores the animal directly, without the editor, so none of the editor's date checks run on
    // it. Returns its identifier.
    int32_t StoreBorn(const std::string& animalName, STDate born, char sex = ' ')
    {
        return StoreWith(animalName, [&](TDog& dog) {
            dog.SetSex(sex);
            dog.SetBirthDate(born);
        });
    }

    // The texts since messages_ was last emptied, in the order they appeared. Comparing the whole
    // list also catches a message too many.
    std::vector<QString> TextsShown() const
    {
        std::vector<QString> texts;
        for (const MessageRequest& message : messages_)
            texts.push_back(message.text);
        return texts;
    }
};

// ---- Sex

TEST_F(RecordEditorChecks, TheSexLetterIsPutBackWhenTheOffspringNeedItAndTheCheckStartsNoChain)
{
    const int32_t bella = StoreAnimal("Bella", 'B');
    const int32_t max = StoreAnimal("Max", 'D');
    // Stored with the unknown letter, yet the sire of one pup and the dam of another.
    const int32_t both = StoreAnimal("Both");
    StoreAnimal("Pup", 'D', max, bella);
    StoreAnimal("Pup of Both", 'D', both);
    StoreAnimal("Other pup of Both", 'B', 0, both);
    struct Case {
        const char* name;
        const char* animal;
        std::vector<const char*> typed; // one letter after another
        std::vector<int> helpContexts;
        const char* shown;
    };
    // Bella is a dam, so "D" is refused with one message and her "B" comes back. Both, stored
    // without a letter, has a pup as its dam and ends with "B" as well, not with a blank. Spot has
    // no offspring and may change freely, and "X" is dropped without a message.
    const Case cases[] = {
        {"a dam typed male", "Bella", {"D"}, {1104}, "B"},
        {"a sire and dam stored without a letter, typed male (mended)", "Both", {"D"}, {1104}, "B"},
        {"a new animal", "Spot", {"D", "B"}, {}, "B"},
        {"a letter that means no sex", "Max", {"X"}, {}, "D"},
    };
    for (const Case& c : cases) {
        messages_.clear();
        const auto editor = NewEditor();
        Enter(*editor, [&] {
            TypeAndLeave(Find(*editor, "A_Name"), c.animal);
            // The letters are typed without leaving the field, so the check has to come from the
            // typing. Putting the old letter back changes the field again; the single 1104
            // expected shows that this change isn't checked in turn.
            QLineEdit* sex = Find(*editor, "A_Sex");
            for (const char* letter : c.typed)
                Type(sex, letter);
            Settle();
            EXPECT_EQ(HelpContextsShown(), c.helpContexts) << c.name;
            EXPECT_EQ(sex->text(), c.shown) << c.name;
        });
    }
}

// ---- Dates

TEST_F(RecordEditorChecks, BirthAndDeathDatesAreCheckedWhenTheirFieldIsLeft)
{
    struct Case {
        const char* name;
        const char* field;
        const char* digits;
        MessageAnswer answer;
        std::vector<int> helpContexts;
        bool focusBack;
        const char* born = nullptr; // typed into A_Born first
    };
    // The digits are typed without slashes, month first: "06141990" is 14 June 1990, one day
    // before the birth in that case. A date that can't be read always brings the focus back, and a
    // future birth date does so only when the user answers No. A death before the birth just warns
    // and lets the user go on.
    const Case cases[] = {
        {"a future birth date, No", "A_Born", "01012999", QDialogButtonBox::No, {1134}, true},
        {"a future birth date, Yes", "A_Born", "01012999", QDialogButtonBox::Yes, {1134}, false},
        {"a death before the birth", "A_Died", "06141990", QDialogButtonBox::No, {1135}, false, "06151990"},
        {"a day February lacks", "A_Born", "02302000", QDialogButtonBox::No, {1105}, true},
        {"a partial date", "A_Born", "0230", QDialogButtonBox::No, {1105}, true},
    };
    for (const Case& c : cases) {
        messages_.clear();
        // The answer given to the message boxes. It matters only for the future birth date, which
        // asks whether to keep it.
        question_ = c.answer;
        const auto editor = NewEditor();
        Enter(*editor, [&] {
            TypeAndLeave(Find(*editor, "A_Name"), "Rex");
            if (c.born != nullptr) {
                TypeDate(Find(*editor, "A_Born"), c.born);
                Leave(Find(*editor, "A_Born"));
            }
            QLineEdit* field = Find(*editor, c.field);
            TypeDate(field, c.digits);
            Leave(field);
            EXPECT_EQ(HelpContextsShown(), c.helpContexts) << c.name;
            EXPECT_EQ(FocusedName() == c.field, c.focusBack) << c.name;
            if (c.helpContexts[0] == 1135) {
                EXPECT_EQ(messages_[0].text, " Date of birth should be before date of death");
            }
            // Ends the script for the dates that were let through; the rest is about a date the
            // field still holds back.
            if (!c.focusBack)
                return;
            // A save goes through the field's exit: the refused date is never stored as no date.
            messages_.clear();
            // The focus is still in the refused field, so F10 must run its check once more and
            // show the same message. A save that went through would empty the form, so the name
            // still standing there shows that it was stopped.
            QTest::keyClick(field, Qt::Key_F10);
            Settle();
            EXPECT_EQ(HelpContextsShown(), c.helpContexts) << c.name;
            EXPECT_EQ(Find(*editor, "A_Name")->text(), "Rex") << c.name << ": nothing was stored";
        });
    }
    // Counted after all the cases: neither the refused saves nor the closed editors left an animal
    // on file.
    EXPECT_EQ(file->GetNumberOfIDs(), 0);
}

// A date typed in the other order gets "Not a valid date." as it stands;
// the fields' hints say which order the program wants.
TEST_F(RecordEditorChecks, TheDateFieldsNameTheirOrderInTheirHints)
{
    // Set before the editor is created, so that its hints are built with the day first.
    ScopedDateSettings dates{LocaleWith("dd/MM/yyyy", "d MMMM yyyy", '/')};
    const auto editor = NewEditor();
    Enter(*editor, [&] {
        EXPECT_EQ(Find(*editor, "A_Born")->toolTip(), "Birth Date (DD/MM/YYYY)");
        EXPECT_EQ(Find(*editor, "A_Died")->toolTip(), "Date of Death (DD/MM/YYYY)");
        TypeAndLeave(Find(*editor, "A_Name"), "Rex");
        // Read with the day first this is day 3 of month 15, which doesn't exist. It would be 15
        // March if the program tried the other order, so the message shows that it doesn't.
        TypeDate(Find(*editor, "A_Born"), "03152019");
        Leave(Find(*editor, "A_Born"));
        EXPECT_EQ(TextsShown(), std::vector<QString>{"Not a valid date."});
    });
}

// Only the photo's name is stored, and it is looked for in the breed's photo
// folder: a picture chosen elsewhere is refused with a warning.
TEST_F(RecordEditorChecks, APhotoChosenOutsideThePhotoFolderIsRefused)
{
    const std::string photos = folder.File("Photos");
    std::filesystem::create_directories(photos);
    std::filesystem::create_directories(folder.File("Elsewhere"));
    file->SetPhotoPath(photos + "/");
    // The answer below refers to this variable and reads it each time a file dialog is opened, so
    // the test can choose another file between two clicks.
    QString chosen;
    ScopedCommonDialogAnswers answers({.fileName = [&](const FileRequest&) { return std::optional(chosen); }});
    const auto editor = NewEditor();
    Enter(*editor, [&] {
        TypeAndLeave(Find(*editor, "A_Name"), "Rex");
        auto* browse = Find<QToolButton>(*editor, "A_PhotoBrowse");
        // Only the folders are created, not the pictures, so the path alone decides whether a
        // choice is taken.
        chosen = PathText(folder.File("Elsewhere/rex.jpg"));
        browse->click();
        EXPECT_EQ(Find(*editor, "A_PhotoName")->text(), "");
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_EQ(messages_[0].kind, MessageKind::Warning);
        EXPECT_TRUE(messages_[0].text.contains(PathText(photos))) << messages_[0].text.toStdString();

        chosen = PathText(photos + "/rex.jpg");
        browse->click();
        EXPECT_EQ(Find(*editor, "A_PhotoName")->text(), chosen);
        // Still the one warning from the first choice; the picture inside the folder added none.
        EXPECT_EQ(messages_.size(), 1u);
    });
}

TEST_F(RecordEditorChecks, AnAnimalBornBeforeItsSireIsWarnedOnceAndStoredAsTyped)
{
    const int32_t max = StoreBorn("Max", CheckDay(1, 6, 2010), 'D');
    // Whichever field is left last, the birth date or the sire's name, warns.
    for (const bool sireFirst : {true, false}) {
        // The check needs both the birth date and the sire. Running both orders shows that it
        // starts from whichever field completes the pair.
        messages_.clear();
        // Each round uses its own name, or the second would load the animal stored by the first.
        const std::string animal = sireFirst ? "Rex" : "Spot";
        const auto editor = NewEditor();
        Enter(*editor, [&] {
            TypeAndLeave(Find(*editor, "A_Name"), QString::fromStdString(animal));
            if (sireFirst)
                TypeAndLeave(Find(*editor, "A_SireName"), "Max");
            // 15 March 2005 is five years before Max was born on 1 June 2010.
            TypeDate(Find(*editor, "A_Born"), "03152005");
            Leave(Find(*editor, "A_Born"));
            if (!sireFirst)
                TypeAndLeave(Find(*editor, "A_SireName"), "Max");
            ASSERT_EQ(TextsShown(),
                      std::vector<QString>{QString::fromStdString(animal) +
                                           " can't be older than parent\nMax\nwho was born on: 06/01/2010."})
                << animal;
            EXPECT_EQ(messages_[0].helpContext, 1132);
            EXPECT_EQ(Find(*editor, "A_Born")->text(), "03/15/2005");
            ClickSave(*editor);
            // A save that went through empties the form, so the warning didn't stop it.
            EXPECT_TRUE(Find(*editor, "A_Name")->text().isEmpty()) << animal << " was stored";
        });
        // Counted again after the save, which must not repeat the warning already given. The
        // record then holds both the sire and the date as typed.
        EXPECT_EQ(messages_.size(), 1u) << animal;
        const TDog stored = Recall(animal);
        EXPECT_EQ(stored.GetSire(), max);
        EXPECT_EQ(stored.GetBirthDate(), CheckDay(15, 3, 2005));
    }
}

TEST_F(RecordEditorChecks, PublicationAndTitleDatesAreReadAndCheckedAgainstTheBirth)
{
    StoreBorn("Max", CheckDay(15, 6, 1990), 'D');
    // The start of the warning about the animal's own dates; the line that names the publication
    // follows it.
    const QString born1990 = "Date of birth should be before all published dates.\n\nBirth Date: 06/15/1990\n";
    struct Case {
        const char* name;
        const char* club;
        const char* field;
        const char* typed;
        const char* shown;
        std::vector<QString> texts;
        bool bornJune1990 = false;
    };
    // "V45" is turned into 1928 in the two stud-book fields of an AKC file and is refused in a
    // title field or for CKC. For the sire a bare year counts as its December: 1988 is compared as
    // 12/1988 and lies before Max's birth in June 1990, while 1990 lies after it and passes. A
    // title dated only 1990 passes for an animal born that June, but "3/1990" is rewritten as
    // "03/1990" and warns.
    const Case cases[] = {
        {"a volume in the stud-book field", "AKC", "A_PublDate", "V45", "1928", {}},
        {"a volume in the sire's stud-book field",
         "AKC",
         "A_SirePublDate",
         "V45",
         "1928",
         {"Published date of 12/1928 for\nMax\nshould be after birthdate of: 06/15/1990."}},
        {"a volume in a title field", "AKC", "A_Title1", "V45", "V45", {"Not a valid date."}},
        {"a volume in another club's data set", "CKC", "A_PublDate", "V45", "V45", {"Not a valid date."}},
        {"a title in the year of birth", "AKC", "A_Title1", "1990", "1990", {}, true},
        {"a title before the month of birth",
         "AKC",
         "A_Title1",
         "3/1990",
         "03/1990",
         {born1990 + "Date of Publication of Champion: 03/1990"},
         true},
        {"the sire published in his year of birth", "AKC", "A_SirePublDate", "1990", "1990", {}},
        {"the sire published before his birth",
         "AKC",
         "A_SirePublDate",
         "1988",
         "1988",
         {"Published date of 12/1988 for\nMax\nshould be after birthdate of: 06/15/1990."}},
    };
    for (const Case& c : cases) {
        messages_.clear();
        file->SetThisKennelClub(c.club);
        const auto editor = NewEditor();
        Enter(*editor, [&] {
            TypeAndLeave(Find(*editor, "A_Name"), "Rex");
            // The sire's date is compared with his own birth date, so he has to be named before it
            // is typed.
            if (std::string(c.field) == "A_SirePublDate")
                TypeAndLeave(Find(*editor, "A_SireName"), "Max");
            if (c.bornJune1990) {
                TypeDate(Find(*editor, "A_Born"), "06151990");
                Leave(Find(*editor, "A_Born"));
            }
            QLineEdit* field = Find(*editor, c.field);
            // The title fields are on another page, which must be in front before one of them can
            // take the focus.
            if (std::string(c.field).starts_with("A_Title"))
                ShowPage(*editor, TitlesPage);
            TypeAndLeave(field, c.typed);
            EXPECT_EQ(TextsShown(), c.texts) << c.name;
            EXPECT_EQ(field->text(), c.shown) << c.name;
            // Only a date that can't be read brings the focus back. A readable one that
            // contradicts a birth date warns and lets the user go on.
            EXPECT_EQ(FocusedName() == c.field, !c.texts.empty() && c.texts[0] == "Not a valid date.") << c.name;
        });
    }
}

TEST_F(RecordEditorChecks, ABirthDateMovedAfterTwoPublicationsWarnsOnceAboutTheStudBook)
{
    const auto editor = NewEditor();
    Enter(*editor, [&] {
        TypeAndLeave(Find(*editor, "A_Name"), "Rex");
        TypeAndLeave(Find(*editor, "A_PublDate"), "1989");
        ShowPage(*editor, TitlesPage);
        TypeAndLeave(Find(*editor, "A_Title2"), "05/1990");
        ShowPage(*editor, PrimaryPage);
        // Without a birth date there is nothing to compare the two publications with, so they pass
        // in silence.
        ASSERT_TRUE(messages_.empty());
        TypeDate(Find(*editor, "A_Born"), "06151990");
        Leave(Find(*editor, "A_Born"));
        // Both the stud-book year 1989 and the title of 05/1990 lie before June 1990, yet only the
        // stud book is named: the first conflict ends the check.
        EXPECT_EQ(TextsShown(), std::vector<QString>{"Date of birth should be before all published dates.\n\n"
                                                     "Birth Date: 06/15/1990\nDate of Publication in Stud Book: 1989"});
    });
}

TEST_F(RecordEditorChecks, AnAnimalBornAfterItsEarliestOffspringIsWarned)
{
    const int32_t rex = StoreAnimal("Rex", 'D');
    TDog pup(*file);
    pup.SetName("Pup");
    pup.SetSire(rex);
    pup.SetBirthDate(CheckDay(1, 1, 2004));
    pup.StoreData();
    const auto editor = NewEditor();
    Enter(*editor, [&] {
        TypeAndLeave(Find(*editor, "A_Name"), "Rex");
        // The same day as the pup's birth: an equal date is already too late for a parent, not
        // just a later one.
        TypeDate(Find(*editor, "A_Born"), "01012004");
        Leave(Find(*editor, "A_Born"));
        EXPECT_EQ(TextsShown(), std::vector<QString>{
                                    "Main Animal can't be younger than offspring\nPup\nwho was born on: 01/01/2004."});
    });
}

// ---- Aliases

TEST_F(RecordEditorChecks, AliasesAreCheckedListedAndStoredWithTheAnimal)
{
    TDog charlie(*file);
    charlie.SetName("Charlie");
    charlie.AddAlias("Chaz");
    charlie.StoreData();
    TDog rex(*file);
    rex.SetName("Rex");
    rex.AddAlias("Rexy");
    rex.AddAlias("Rex II");
    rex.StoreData();
    const auto editor = NewEditor();
    Enter(*editor, [&] {
        auto* add = Find<QPushButton>(*editor, "Add_AliasBtn");
        auto* del = Find<QPushButton>(*editor, "Del_AliasBtn");
        auto* list = Find<QListWidget>(*editor, "AliasTable");
        QLineEdit* newAlias = Find(*editor, "A_NewAliasName");
        EXPECT_FALSE(add->isEnabled()) << "an empty form";
        EXPECT_FALSE(del->isEnabled());
        TypeAndLeave(Find(*editor, "A_Name"), "Rex");
        ShowPage(*editor, ForeignAliasPage);
        EXPECT_TRUE(add->isEnabled());
        EXPECT_TRUE(del->isEnabled()) << "aliases loaded";
        ASSERT_EQ(list->count(), 2);

        // Add shows the hidden entry field and gives it the focus. Leaving the field hides and
        // empties it again, whether or not the alias was taken.
        const auto addAlias = [&](const char* alias) {
            Click(*editor, "Add_AliasBtn");
            EXPECT_TRUE(newAlias->isVisible());
            EXPECT_EQ(FocusedName(), "A_NewAliasName");
            TypeAndLeave(newAlias, alias);
            EXPECT_FALSE(newAlias->isVisible());
            EXPECT_TRUE(newAlias->text().isEmpty());
        };
        // A name the animal already goes by is dropped without a message and without a second
        // line; the count below is still 2.
        addAlias("Rex");
        addAlias("Rexy");
        EXPECT_TRUE(messages_.empty()) << "the animal's own name and alias";
        // Another animal's name and another animal's alias are told apart: the first gives 1103,
        // the second 1110 with the name of the animal it belongs to.
        addAlias("Charlie");
        addAlias("Chaz");
        EXPECT_EQ(HelpContextsShown(), (std::vector<int>{1103, 1110}));
        EXPECT_EQ(messages_[1].text, "Name is an alias for\nCharlie");
        EXPECT_EQ(list->count(), 2);
        // Refused aliases must not mark the form as changed, or the user would be asked to save
        // nothing new.
        EXPECT_FALSE(editor->IsFormChanged());

        Click(*editor, "Del_AliasBtn");
        EXPECT_EQ(list->count(), 2) << "nothing highlighted";
        addAlias("Rex Junior");
        EXPECT_EQ(list->count(), 3);
        EXPECT_TRUE(editor->IsFormChanged());
        TDog scratch(*file);
        // The string_view picks the lookup by name, which finds aliases too, and not the one by
        // identifier.
        EXPECT_FALSE(scratch.RecallData(std::string_view("Rex Junior"))) << "not stored before the save";

        list->setCurrentItem(list->findItems("Rexy", Qt::MatchExactly).front());
        Click(*editor, "Del_AliasBtn");
        EXPECT_EQ(list->count(), 2);
        // No other line takes over the highlight, so a second click on Delete wouldn't remove a
        // neighbour.
        EXPECT_TRUE(list->selectedItems().isEmpty());
        ClickSave(*editor);
        EXPECT_FALSE(add->isEnabled()) << "cleared";
        EXPECT_FALSE(del->isEnabled());
    });
    // Recalling the animal by its new alias leads to Rex, so the alias was stored with the record.
    EXPECT_EQ(Recall("Rex Junior").GetName(), "Rex");
    TDog scratch(*file);
    EXPECT_FALSE(scratch.RecallData(std::string_view("Rexy")));
    EXPECT_TRUE(Recall("Rex").IsAlias("Rex II"));
}

// ---- Notes

TEST_F(RecordEditorChecks, TheNotesKeepThirtyParagraphsOfSixtyFiveCharacters)
{
    StoreAnimal("Rex", 'D');
    const auto editor = NewEditor();
    Enter(*editor, [&] {
        TypeAndLeave(Find(*editor, "A_Name"), "Rex");
        ShowPage(*editor, NotesPage);
        auto* notes = Find<QTextEdit>(*editor, "A_MemoEditor");
        auto* error = Find<QLabel>(*editor, "MemoError");
        notes->setFocus();
        // 64 characters leave room for one more: "y" is taken as the 65th and "z" is refused, with
        // the reason in the label.
        QTest::keyClicks(notes, QString(64, u'x'));
        QTest::keyClicks(notes, "yz");
        EXPECT_EQ(notes->toPlainText(), QString(64, u'x') + u'y');
        EXPECT_EQ(error->text(), "Line too long");
        // The first paragraph is the long line, so 29 more make the thirty that are allowed. Each
        // Return also has to clear the message left by the key before it.
        for (int paragraph = 2; paragraph <= 30; ++paragraph) {
            QTest::keyClick(notes, Qt::Key_Return);
            EXPECT_TRUE(error->text().isEmpty()) << "a key empties the label";
            QTest::keyClicks(notes, QString::number(paragraph));
        }
        QTest::keyClick(notes, Qt::Key_Return);
        EXPECT_EQ(error->text(), "Too many paragraphs");
        // The refused Return must leave the text at thirty paragraphs and not add an empty one.
        EXPECT_EQ(notes->toPlainText().split(u'\n').size(), 30);
        // Undo and redo pass only through texts that kept the limits.
        EXPECT_FALSE(notes->document()->isRedoAvailable());
        // One step takes back the typed "30" but not the Return before it, so an empty last
        // paragraph remains. Redo then brings the number back.
        notes->undo();
        EXPECT_TRUE(notes->toPlainText().endsWith("\n29\n"));
        notes->redo();
        EXPECT_TRUE(notes->toPlainText().endsWith("\n29\n30"));
        ClickSave(*editor);
    });
    const TDog rex = Recall("Rex");
    // The stored notes are numbered from 1, one for each paragraph, and the first and last show
    // that none was cut off or shifted.
    EXPECT_EQ(rex.GetNotation(1), std::string(64, 'x') + 'y');
    EXPECT_EQ(rex.GetNotation(2), "2");
    EXPECT_EQ(rex.GetNotation(29), "29");
    EXPECT_EQ(rex.GetNotation(30), "30");
}

// ---- Menus and clicks

TEST_F(RecordEditorChecks, TheEditKeysMenuEnablesItsCommandsForTheFieldItPopsUpOn)
{
    StoreAnimal("Rex", 'D');
    const QStringList always{"Undo", "Select All"};
    const auto editor = NewEditor();
    Enter(*editor, [&] {
        QLineEdit* cause = Find(*editor, "A_DeathCause");
        // Paste depends on the clipboard, so it is emptied before the first menu is looked at.
        QApplication::clipboard()->clear();
        QString firstItem;
        EXPECT_TRUE(WithContextMenu(cause, [&](QMenu& menu) { firstItem = menu.actions().front()->text(); }));
        EXPECT_EQ(firstItem, "Stud Book") << "before an animal is named the form offers the entry defaults";
        TypeAndLeave(Find(*editor, "A_Name"), "Rex");
        Type(cause, "Age");
        // Without a selection Cut, Copy and Delete are disabled, while the typed text keeps Undo
        // enabled. These are the commands in the list called always.
        cause->deselect();
        struct Case {
            const char* name;
            QWidget* control; // the widget the click lands on
            std::function<void()> prepare;
            QStringList enabled;
        };
        auto* description = Find<QComboBox>(*editor, "A_Description");
        auto* reliability = Find<QAbstractSpinBox>(*editor, "A_DataReliability");
        auto* notes = Find<QTextEdit>(*editor, "A_MemoEditor");
        // The cases run in this order on one editor and build on each other. The text put on the
        // clipboard in the third would enable Paste in the later ones too, so the fourth empties
        // it again.
        const Case cases[] = {
            {"an entry field", cause, [] {}, always},
            {"an entry field with a selection",
             cause,
             [&] { cause->selectAll(); },
             {"Undo", "Cut", "Copy", "Delete", "Select All"}},
            {"with text on the clipboard",
             cause,
             [&] {
                 cause->selectAll();
                 QApplication::clipboard()->setText("Old");
             },
             {"Undo", "Cut", "Copy", "Paste", "Delete", "Select All"}},
            {"the description before an edit",
             description->lineEdit(),
             [] { QApplication::clipboard()->clear(); },
             {"Select All"}},
            {"the description after an edit", description->lineEdit(),
             [&] { QTest::keyClicks(description->lineEdit(), "Black"); }, always},
            {"the reliability number", reliability->findChild<QLineEdit*>(), [] {}, always},
            {"the notes editor with undo and redo",
             notes->viewport(),
             [&] {
                 ShowPage(*editor, NotesPage);
                 notes->setFocus();
                 QTest::keyClicks(notes, "One");
                 QTest::keyClick(notes, Qt::Key_Return);
                 QTest::keyClicks(notes, "Two");
                 notes->undo();
             },
             {"Undo", "Redo", "Select All"}},
        };
        for (const Case& c : cases) {
            // The preparation runs just before its own menu opens and not when the table is built,
            // so that each case finds the state the one before it left.
            c.prepare();
            QStringList enabled;
            EXPECT_TRUE(WithContextMenu(c.control, [&](QMenu& menu) { enabled = EnabledItems(menu); })) << c.name;
            EXPECT_EQ(enabled, c.enabled) << c.name;
        }
        // The commands act on the field the menu popped up on.
        cause->selectAll();
        WithContextMenu(cause, [](QMenu& menu) { MenuItem(menu, "Delete")->trigger(); });
        EXPECT_TRUE(cause->text().isEmpty());
        // Entering the notes editor starts its undo afresh.
        ShowPage(*editor, PrimaryPage);
        // The case above left steps to undo in the notes. Moving the focus away and back is what
        // must discard them.
        cause->setFocus();
        ShowPage(*editor, NotesPage);
        notes->setFocus();
        EXPECT_FALSE(notes->document()->isUndoAvailable());
    });
}

TEST_F(RecordEditorChecks, TheCountryMenuWritesTheAbbreviationIntoItsField)
{
    // Each entry holds a name and an abbreviation with a comma between them. The menu shows the
    // first part and the field gets the second: choosing "Netherlands" writes "NL".
    Settings().SetList("Country Abbreviations", "Name ", {"Netherlands, NL", "Germany, D"});
    const auto editor = NewEditor();
    Enter(*editor, [&] {
        TypeAndLeave(Find(*editor, "A_Name"), "Rex");
        QLineEdit* country = Find(*editor, "A_Country");
        country->setFocus();
        EXPECT_TRUE(WithContextMenu(country, [](QMenu& menu) { MenuItem(menu, "Netherlands")->trigger(); }));
        EXPECT_EQ(country->text(), "NL");
    });
}

TEST_F(RecordEditorChecks, AClickOnTheNamePanelFocusesTheName)
{
    const auto editor = NewEditor();
    Enter(*editor, [&] {
        TypeAndLeave(Find(*editor, "A_Name"), "Rex");
        // The focus is moved away first, or the check at the end could pass without the click
        // having done anything.
        Find(*editor, "A_DeathCause")->setFocus();
        auto* panel = Find<QWidget>(*editor, "NamePanel");
        // Three pixels from the right edge, at half the height, so that the click lands on the
        // panel itself and not on the name field.
        QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(panel->width() - 3, panel->height() / 2));
        EXPECT_EQ(FocusedName(), "A_Name");
    });
}

} // namespace
