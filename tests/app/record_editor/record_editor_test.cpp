/*
 * Drives the animal entry dialog the way a user would, typing into widgets found by object name,
 * leaving fields and pressing keys or buttons, then checks what the form shows and what the data
 * set holds. Breed settings and stored animals are put in place before NewEditor, because the
 * dialog takes its fields, labels and limits from them. The function given to Enter or WhenShown
 * runs while the dialog is open; stored records are read back with Recall once it has closed.
 * Messages the editor shows collect in messages_, so tests that loop over cases empty it between
 * them.
 */
#include "app/common/coloured_tab_widget.h"
#include "app/help/help_window.h"
#include "app/settings/settings_table.h"
#include "model/common_routines.h"
#include "tests/app/record_editor/record_editor_fixture.h"
#include "tests/app/support/qt_printers.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

#include <functional>

namespace {

using namespace record_editor_test;

// ---- The fields the breed's settings make

TEST_F(RecordEditor, WithoutTitlesThereAreNoTitleFieldsAndTheDefaultsMenuHoldsOnlyItsFixedItems)
{
    // Every abbreviation has to be blanked, since a single one left over would make a title field
    // and a menu item.
    for (int title = 1; title <= kBreedTitles; ++title)
        file->SetUserTitleAbbr(title, "");
    const auto editor = NewEditor();
    EXPECT_TRUE(editor->findChildren<QLineEdit*>(QRegularExpression("^A_Title")).isEmpty());
    QStringList items;
    for (const QAction* item : editor->DefaultsMenu()->actions())
        items << item->text();
    // Comparing whole lists pins the order as well as the content, and the check of the last
    // action below relies on "Clear Defaults" being at the end.
    EXPECT_EQ(items, (QStringList{"Stud Book", "Other Sources", "Clear Defaults"}));
    EXPECT_TRUE(editor->DefaultsMenu()->actions().back()->isChecked());

    // With titles, their names stand between "Stud Book" and "Other Sources".
    static_cast<BreedSettings&>(*file) = SmallBreedSetup();
    // The settings were replaced while the first editor still exists, so a second editor is needed
    // to pick the titles up. The list is emptied because the same variable collects both menus.
    items.clear();
    const auto titled = NewEditor();
    for (const QAction* item : titled->DefaultsMenu()->actions())
        items << item->text();
    EXPECT_EQ(items, (QStringList{"Stud Book", "Champion", "Grand Champion", "Companion Dog", "Best in Show",
                                  "Other Sources", "Clear Defaults"}));
}

// The abbreviations T1, T2 and so on fill every title slot, which tests the layout at its largest
// size.
TEST_F(RecordEditor, SixtyThreeTitlesMakeNineRowsOfSeven)
{
    for (int title = 1; title <= kBreedTitles; ++title) {
        file->SetUserTitleAbbr(title, "T" + std::to_string(title));
    }
    const auto editor = NewEditor();
    auto* grid = Find<QGridLayout>(*editor, "TitleGrid");
    for (int title = 1; title <= kBreedTitles; ++title) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(Find(*editor, QStringLiteral("A_Title%1").arg(title))), &row, &column,
                              &rowSpan, &columnSpan);
        // Each block of seven titles takes two grid rows, labels above fields, so fields sit on
        // odd rows. Title 1 is at row 1, column 0; title 8 starts the next block at row 3, column
        // 0; title 63 ends at 62 / 7 * 2 + 1 = row 17, column 6.
        EXPECT_EQ(row, (title - 1) / 7 * 2 + 1) << title;
        EXPECT_EQ(column, (title - 1) % 7) << title;
    }
    EXPECT_EQ(grid->rowCount(), 18); // nine rows of labels and fields
}

TEST_F(RecordEditor, TheTitleEntryOrderOptionOrdersTheTitleFieldsByTheirAbbreviations)
{
    // CH, GCH, CD, BIS in title order.
    for (const bool alphabetical : {false, true}) {
        // The option is set before the editor is made, because the order is checked on a newly
        // built form.
        TitleEntryOrderFlag = alphabetical;
        const auto editor = NewEditor();
        // Sorted by abbreviation the titles run BIS, CD, CH, GCH, which are numbers 4, 3, 1 and 2.
        // The object names keep the title number whatever the order, so they show which title
        // landed where.
        const std::vector<int> expected = alphabetical ? std::vector<int>{4, 3, 1, 2} : std::vector<int>{1, 2, 3, 4};
        auto* grid = Find<QGridLayout>(*editor, "TitleGrid");
        // The walk starts at the field expected first and follows the tab chain from there, so one
        // field out of order shows up at its own place.
        QWidget* field = Find(*editor, QStringLiteral("A_Title%1").arg(expected[0]));
        for (std::size_t place = 0; place < expected.size(); ++place) {
            const QString fieldName = QStringLiteral("A_Title%1").arg(expected[place]);
            EXPECT_EQ(field->objectName(), fieldName) << "tab stop " << place << (alphabetical ? " alphabetical" : "");
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            // The tab chain covers the fields alone; the label's column is looked up separately to
            // show that the visible order matches the tab order.
            grid->getItemPosition(
                grid->indexOf(Find<QLabel>(*editor, QStringLiteral("A_TitleLabel%1").arg(expected[place]))), &row,
                &column, &rowSpan, &columnSpan);
            EXPECT_EQ(column, static_cast<int>(place)) << fieldName.toStdString() << "'s label";
            field = NextTabStop(field);
        }
    }
}

TEST_F(RecordEditor, MedicalHeadingsOneThreeAndSixMakeThreeClearanceFieldsInThatOrder)
{
    // The gaps at 2, 4 and 5 matter: fields are placed by counting the headings in use, while
    // their object names keep the heading's own number.
    file->SetMedHeading(1, "Hips");
    file->SetMedHeading(3, "Eyes");
    file->SetMedHeading(6, "Heart");
    const auto editor = NewEditor();
    auto* grid = Find<QGridLayout>(*editor, "MedicalGrid");
    EXPECT_EQ(editor->findChildren<QLineEdit*>(QRegularExpression("^A_Clearance")).size(), 3);
    // Two fields fit on a row, in columns 1 and 3. Heading 1 goes to (0, 1), heading 3 to (0, 3),
    // and heading 6, the third in use, wraps to (1, 1).
    const std::pair<int, int> places[] = {{0, 1}, {0, 3}, {1, 1}};
    int place = 0;
    for (const int heading : {1, 3, 6}) {
        QLineEdit* field = Find(*editor, QStringLiteral("A_Clearance%1").arg(heading));
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(field), &row, &column, &rowSpan, &columnSpan);
        EXPECT_EQ(std::pair(row, column), places[place++]) << heading;
        EXPECT_EQ(field->maxLength(), 15);
    }
    EXPECT_EQ(Find(*editor, "A_Clearance6")->toolTip(), "Heart Information");
}

TEST_F(RecordEditor, TheKennelClubAndTheCustomizationShapeTheRegistrationAndPublicationFields)
{
    struct Case {
        const char* club;
        bool dualReg;
        const char* code;
        int length;
        int helpContext;
        bool publicationShown;
        const char* sexHint;
    };
    // The first case writes an empty customization text and switches dual registration off
    // explicitly, so neither case depends on what was set before it. The two cases differ in every
    // column, which means a value carried over from the first would fail the second.
    for (const Case& c : {Case{"AKC", false, "", 11, 2913, true, "Sex (D/M - B/F)"},
                          Case{"CKC", true, "000200000000", 20, 2917, false, "Sex (M - F)"}}) {
        file->SetThisKennelClub(c.club);
        file->SetDualReg(c.dualReg);
        Settings().SetText(kCustomizationSection, "Custom 1", c.code);
        const auto editor = NewEditor();
        Enter(*editor, [&] {
            const QString club = QString::fromLatin1(c.club);
            for (const char* field : {"A_Reg", "A_SireReg", "A_DamReg"}) {
                EXPECT_EQ(Find(*editor, field)->maxLength(), c.length) << c.club << " " << field;
                EXPECT_EQ(HelpContextFor(Find(*editor, field)), c.helpContext) << c.club << " " << field;
            }
            EXPECT_EQ(Find<QLabel>(*editor, "SireRegLabel")->text(), club + " #");
            EXPECT_EQ(Find(*editor, "A_DamReg")->toolTip(), "Dam's " + club + " Registration #");
            // isVisible is true only when the widget and all its ancestors are shown, so this
            // check needs the open dialog. The publication fields below use isHidden, which
            // reports the widget's own state and not that of the page around it.
            EXPECT_EQ(Find(*editor, "A_AltRegNum")->isVisible(), c.dualReg) << c.club;
            for (const char* field : {"A_PublDate", "A_SirePublDate", "A_DamPublDate"}) {
                EXPECT_EQ(!Find(*editor, field)->isHidden(), c.publicationShown) << c.club << " " << field;
            }
            EXPECT_EQ(Find(*editor, "A_Sex")->toolTip(), c.sexHint);
            TypeAndLeave(Find(*editor, "A_Name"), "Rex");
            // The letters typed in lower case must come back as capitals, with the digits and the
            // hyphen unchanged.
            Type(Find(*editor, "A_Reg"), "sr12-b");
            EXPECT_EQ(Find(*editor, "A_Reg")->text(), "SR12-B");
        });
    }
}

// ---- The name field

TEST_F(RecordEditor, AnEmptyFormLoadsByNameOrNumberAndKeepsTheFocusWhenNothingLoads)
{
    // Identifiers are handed out in the order of storing, which makes Charlie number 3 for the
    // "#3" case below.
    StoreAnimal("Alpha");
    StoreAnimal("Bravo");
    StoreAnimal("Charlie");
    struct Case {
        const char* typed;
        const char* shown; // the name field's text afterwards
        bool loaded;
    };
    // An unknown number and an unknown name part ways here: "#999" stays in the field and loads
    // nothing, while "Delta" is taken as the name of a new animal. "bravo" is found despite its
    // case and is shown as stored.
    for (const Case& c : {Case{"", "", false}, Case{"#3", "Charlie", true}, Case{"#999", "#999", false},
                          Case{"bravo", "Bravo", true}, Case{"Delta", "Delta", false}}) {
        const auto editor = NewEditor();
        Enter(*editor, [&] {
            QLineEdit* nameField = Find(*editor, "A_Name");
            TypeAndLeave(nameField, c.typed);
            EXPECT_EQ(nameField->text(), c.shown) << c.typed;
            // The focus moves on once the form has an animal, whether loaded or new. Empty input
            // and a number not on file leave it without one.
            const bool named = c.loaded || std::string(c.typed) == "Delta";
            EXPECT_EQ(FocusedName() != "A_Name", named) << c.typed;
            EXPECT_EQ(!Find<QLabel>(*editor, "NewFlag")->isHidden(), std::string(c.typed) == "Delta") << c.typed;
            EXPECT_EQ(!Find<QLabel>(*editor, "RevisedLbl")->text().isEmpty(), c.loaded) << c.typed;
        });
        // Closing asks to save a new animal only.
        EXPECT_EQ(messages_.size(), std::string(c.typed) == "Delta" ? 1u : 0u) << c.typed;
        messages_.clear();
    }
}

TEST_F(RecordEditor, TheNameOfAnAnimalOnFileIsCheckedAndPutBackWhenRefused)
{
    StoreAnimal("Alpha");
    StoreAnimal("Bravo");
    TDog charlie(*file);
    charlie.SetName("Charlie");
    // The alias gives the check a second way to clash: "Chaz" must be refused just as a main name
    // in use is.
    charlie.AddAlias("Chaz");
    charlie.StoreData();
    struct Case {
        const char* typed;
        int helpContext; // 0: accepted
        MessageKind kind;
    };
    // "ALPHA" differs from the loaded name only in case and must not count as a clash with the
    // animal itself. "Alfa" is an ordinary rename to a free name.
    for (const Case& c : {Case{"", 1101, MessageKind::Error}, Case{"#x", 1102, MessageKind::Error},
                          Case{"Bravo", 1103, MessageKind::Warning}, Case{"Chaz", 1103, MessageKind::Warning},
                          Case{"ALPHA", 0, {}}, Case{"Alfa", 0, {}}}) {
        messages_.clear();
        const auto editor = NewEditor();
        Enter(*editor, [&] {
            QLineEdit* nameField = Find(*editor, "A_Name");
            // The first entry loads Alpha into the empty form; the second is the rename under
            // test, which follows different rules from those for an empty form.
            TypeAndLeave(nameField, "Alpha");
            TypeAndLeave(nameField, c.typed);
            if (c.helpContext == 0) {
                // This is checked while the editor is still open, as closing a changed animal can
                // add the question about saving.
                EXPECT_TRUE(messages_.empty()) << c.typed;
                EXPECT_EQ(nameField->text(), c.typed);
                EXPECT_NE(FocusedName(), "A_Name") << c.typed;
            } else {
                // The assertion also guards the access to messages_[0], and a failure ends only
                // this function, not the loop over the cases.
                ASSERT_EQ(HelpContextsShown(), std::vector<int>{c.helpContext}) << c.typed;
                EXPECT_EQ(messages_[0].kind, c.kind) << c.typed;
                EXPECT_EQ(nameField->text(), "Alpha") << c.typed;
                EXPECT_EQ(FocusedName(), "A_Name") << c.typed;
            }
        });
    }
}

// ---- The parent fields

TEST_F(RecordEditor, ParentNamesAreRefusedInTheirOrderOrTakenAndMarkedNew)
{
    // Max gets a registration number so that the stored sire has one behind it when a refusal is
    // expected to leave A_SireReg empty.
    const int32_t max = StoreAnimal("Max", 'D', 0, 0, "SR111111/01");
    const int32_t bella = StoreAnimal("Bella", 'B');
    StoreAnimal("Rex", 'D', max, bella);
    StoreAnimal("Lady", 'B');
    StoreAnimal("Duke", 'D'); // identifier 5
    struct Case {
        const char* name;
        const char* animal;
        const char* dam; // typed into the dam's field first, when given; then the animal is renamed to it
        const char* sire;
        int helpContext;       // 0: taken
        const char* sireShown; // the sire's field afterwards
        bool markedNew = false;
    };
    // The first case makes one name break two rules, and 1106 for the animal's own name must win
    // over 1107 for the other parent's. Bella is both the dam and a female, so 1107 must in turn
    // come before 1108 for the wrong sex.
    const Case cases[] = {
        {"the animal's own name, also the dam's", "Spot", "Lucy", "Lucy", 1106, "Lucy"},
        {"the dam's name", "Rex", nullptr, "Bella", 1107, "Bella"},
        {"a number on file", "Rex", nullptr, "#5", 0, "Duke"},
        {"a number not on file", "Rex", nullptr, "#9", 1102, "#9"},
        {"a female", "Rex", nullptr, "Lady", 1108, "Lady"},
        {"a name not on file", "Rex", nullptr, "Zeus", 0, "Zeus", true},
    };
    for (const Case& c : cases) {
        messages_.clear();
        const auto editor = NewEditor();
        Enter(*editor, [&] {
            QLineEdit* nameField = Find(*editor, "A_Name");
            TypeAndLeave(nameField, c.animal);
            // Spot is new, gets Lucy as dam and is then renamed Lucy, so the sire typed next
            // equals both the animal's name and its dam's. Naming the dam first is what makes this
            // possible.
            if (c.dam != nullptr) {
                TypeAndLeave(Find(*editor, "A_DamName"), c.dam);
                // A new animal renamed: it takes the new name, its parents stay.
                TypeAndLeave(nameField, c.dam);
                ASSERT_EQ(Find(*editor, "A_DamName")->text(), c.dam);
            }
            QLineEdit* sire = Find(*editor, "A_SireName");
            TypeAndLeave(sire, c.sire);
            EXPECT_EQ(HelpContextsShown(), c.helpContext == 0 ? std::vector<int>{} : std::vector<int>{c.helpContext})
                << c.name;
            EXPECT_EQ(sire->text(), c.sireShown) << c.name;
            // A refusal keeps the focus in the field for correction, while a name that is taken
            // lets it move on.
            EXPECT_EQ(FocusedName() == "A_SireName", c.helpContext != 0) << c.name;
            EXPECT_EQ(!Find<QLabel>(*editor, "SireFlag")->isHidden(), c.markedNew) << c.name;
            if (c.helpContext != 0) {
                EXPECT_TRUE(Find(*editor, "A_SireReg")->text().isEmpty()) << c.name;
                EXPECT_TRUE(Find(*editor, "A_SirePublDate")->text().isEmpty()) << c.name;
            }
        });
        // What the sire's field holds when the editor closes is never linked.
        if (c.helpContext != 0 && std::string(c.animal) == "Rex") {
            // Rex was stored with Max as sire, so Max must still be linked after the editor closed
            // over the refused text.
            EXPECT_EQ(Recall("Rex").GetSire(), max) << c.name;
        }
    }
}

TEST_F(RecordEditor, ARefusedParentNameKeepsTheStoredParentAndStopsEveryStore)
{
    const int32_t bravo = StoreAnimal("Bravo", 'D');
    const int32_t bella = StoreAnimal("Bella", 'B');
    StoreAnimal("Rex", 'D', bravo, bella); // identifier 3
    StoreAnimal("Duke", 'D');
    StoreAnimal("Lady", 'B');
    struct Case {
        const char* name;
        const char* field;
        const char* typed;
        int helpContext;
    };
    // Both parent fields go through the same five refusals with the roles swapped. An animal's own
    // number must be refused like its own name, which shows that "#3" is resolved before the
    // comparison with Rex.
    const Case cases[] = {
        {"the animal's own name", "A_SireName", "Rex", 1106},
        {"the animal's own number", "A_SireName", "#3", 1106},
        {"the dam's name", "A_SireName", "Bella", 1107},
        {"a number not on file", "A_SireName", "#99", 1102},
        {"a female", "A_SireName", "Lady", 1108},
        {"the animal's own name", "A_DamName", "Rex", 1106},
        {"the animal's own number", "A_DamName", "#3", 1106},
        {"the sire's name", "A_DamName", "Bravo", 1107},
        {"a number not on file", "A_DamName", "#99", 1102},
        {"a male", "A_DamName", "Duke", 1108},
    };
    for (const Case& c : cases) {
        const std::string refusal = std::string(c.field) + ", " + c.name;
        messages_.clear();
        const auto editor = NewEditor();
        Enter(*editor, [&] {
            TypeAndLeave(Find(*editor, "A_Name"), "Rex");
            QLineEdit* parent = Find(*editor, c.field);
            TypeAndLeave(parent, c.typed);
            // On a display the editor may not be active again when Save is
            // clicked after the box, so that the field is left without its exit.
            QWidget elsewhere;
            // A second window takes the activation away, so the click on Save reaches an editor
            // that is not active. The refusal must then come from the save itself and not from
            // leaving the field.
            elsewhere.show();
            ASSERT_TRUE(BecomesActive(elsewhere));
            ClickSave(*editor);
            // The editor has to be active again before the focus can be checked and F10 sent.
            ASSERT_TRUE(BecomesActive(*editor));
            EXPECT_EQ(FocusedName(), c.field) << refusal;
            QTest::keyClick(parent, Qt::Key_F10);
            Settle();
            // Three equal contexts are expected, one each for leaving the field, clicking Save and
            // pressing F10. The parentheses matter: braces would make a list of two numbers, 3 and
            // the context.
            EXPECT_EQ(HelpContextsShown(), std::vector<int>(3, c.helpContext)) << refusal;
            // A successful store empties the form, as the saving tests show, so the name still
            // standing there means that neither attempt went through.
            EXPECT_EQ(Find(*editor, "A_Name")->text(), "Rex") << refusal << ": nothing was stored";
            EXPECT_EQ(parent->text(), c.typed) << refusal << ": kept for correction";
        });
        const TDog rex = Recall("Rex");
        // Both parents are compared, because a refused sire must not disturb the dam either, and
        // the other way round.
        EXPECT_EQ(rex.GetSire(), bravo) << refusal;
        EXPECT_EQ(rex.GetDam(), bella) << refusal;
    }
}

// ---- Saving

TEST_F(RecordEditor, SavingANewAnimalStoresItsNewParentsFirstAndMovesTheRememberedNamesOn)
{
    const auto editor = NewEditor();
    Enter(*editor, [&] {
        QLineEdit* nameField = Find(*editor, "A_Name");
        TypeAndLeave(nameField, "Rex");
        Type(Find(*editor, "A_Reg"), "sr123456/01");
        // Neither parent is on file, so saving Rex has to create both before it can link them by
        // identifier.
        TypeAndLeave(Find(*editor, "A_SireName"), "Max");
        TypeAndLeave(Find(*editor, "A_DamName"), "Bella");
        ClickSave(*editor);
        EXPECT_TRUE(nameField->text().isEmpty());
        EXPECT_EQ(FocusedName(), "A_Name");
        EXPECT_EQ(editor->Remembered().last, "Rex");
        EXPECT_EQ(editor->Remembered().lastSire, "Max");
        EXPECT_EQ(editor->Remembered().lastDam, "Bella");
        // The prefix runs up to and including the slash: "SR123456/01" leaves "SR123456/".
        EXPECT_EQ(editor->Littermates().registrationPrefix, "SR123456/");

        TypeAndLeave(nameField, "Spot");
        // F10 saves from a field other than the name, so this second save takes the keyboard path
        // where the first used the button.
        QTest::keyClick(Find(*editor, "A_Sex"), Qt::Key_F10);
        Settle();
        // The second save moves "Rex" from last to previous. The remembered sire becomes empty
        // because Spot has none; the older "Max" must not linger.
        EXPECT_EQ(editor->Remembered().previous, "Rex");
        EXPECT_EQ(editor->Remembered().last, "Spot");
        EXPECT_EQ(editor->Remembered().lastSire, "");
    });
    // The four are Max, Bella, Rex and Spot.
    EXPECT_EQ(file->GetNumberOfIDs(), 4);
    const TDog rex = Recall("Rex");
    const TDog max = Recall("Max");
    const TDog bella = Recall("Bella");
    EXPECT_EQ(rex.GetSire(), max.GetPermID());
    EXPECT_EQ(rex.GetDam(), bella.GetPermID());
    EXPECT_EQ(rex.GetAKC(), "SR123456/01");
    // Nobody entered a sex for the parents; it follows from the field each name was typed into.
    EXPECT_EQ(max.GetSex(), SexLetters[MaleLetter]);
    EXPECT_EQ(bella.GetSex(), SexLetters[FemaleLetter]);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(RecordEditor, SaveFirstTakesTheParentTypedIntoTheFieldThatHasTheFocus)
{
    const int32_t max = StoreAnimal("Max", 'D');
    StoreAnimal("Rex", 'D', max);
    const auto editor = NewEditor();
    Enter(*editor, [&] {
        QLineEdit* nameField = Find(*editor, "A_Name");
        TypeAndLeave(nameField, "Rex");
        ASSERT_EQ(Find(*editor, "A_SireName")->text(), "Max");
        // Type leaves the cursor in the field, so its exit check has not run when F10 arrives.
        // Without taking the text first, the save would keep Max as sire.
        Type(Find(*editor, "A_SireName"), "Duke");
        QTest::keyClick(Find(*editor, "A_SireName"), Qt::Key_F10);
        Settle();
        EXPECT_TRUE(nameField->text().isEmpty());
    });
    const TDog rex = Recall("Rex");
    EXPECT_EQ(rex.GetSire(), Recall("Duke").GetPermID());
    EXPECT_NE(rex.GetSire(), max);
}

TEST_F(RecordEditor, SaveFirstLoadsTheAnimalAnAliasTypedOnAnEmptyFormNamesAndMakesNoSecondAnimal)
{
    TDog bob(*file);
    bob.SetName("Champion Bob");
    bob.SetDescription("Red");
    bob.AddAlias("Bobby");
    bob.StoreData();
    const auto editor = NewEditor();
    Enter(*editor, [&] {
        // The alias is typed but not left, so nothing has been loaded when F10 is pressed. Saving
        // must look the name up first, or it would store a second animal called Bobby.
        Type(Find(*editor, "A_Name"), "Bobby");
        QTest::keyClick(Find(*editor, "A_Name"), Qt::Key_F10);
        Settle();
        // The remembered name is the animal's main name, not the alias that found it.
        EXPECT_EQ(editor->Remembered().last, "Champion Bob");
    });
    EXPECT_EQ(file->GetNumberOfIDs(), 1);
    EXPECT_EQ(file->GetNumberOfNames(), 1);
    const TDog stored = Recall("Bobby");
    EXPECT_EQ(stored.GetName(), "Champion Bob");
    // The description and the alias must survive, which would fail if the nearly empty form were
    // written over the stored record.
    EXPECT_EQ(stored.GetDescription(), "Red");
    EXPECT_TRUE(stored.IsAlias("Bobby"));
    EXPECT_TRUE(messages_.empty());
}

TEST_F(RecordEditor, ARefusedStoreLeavesTheFormAndTheRememberedNamesAsTheyWere)
{
    CloseBreedFile(CurrentBreedFile);
    CurrentBreedFile = Open(true);
    // The pointer has to follow CurrentBreedFile, or the rest of the test would use the address of
    // the data set that was just closed.
    file = CurrentBreedFile.get();
    const auto editor = NewEditor();
    Enter(*editor, [&] {
        QLineEdit* nameField = Find(*editor, "A_Name");
        TypeAndLeave(nameField, "Rex");
        Type(Find(*editor, "A_DeathCause"), "Age");
        QTest::keyClick(Find(*editor, "A_DeathCause"), Qt::Key_F10);
        Settle();
        // The form is emptied only after a store that succeeded, so the typed data and the mark
        // for a new animal must stay for another attempt.
        EXPECT_EQ(nameField->text(), "Rex");
        EXPECT_EQ(Find(*editor, "A_DeathCause")->text(), "Age");
        EXPECT_FALSE(Find<QLabel>(*editor, "NewFlag")->isHidden());
        EXPECT_EQ(editor->Remembered().last, "");
    });
    // This list is separate from messages_, which holds the editor's messages.
    EXPECT_FALSE(this->messages.empty()) << "the data set's own message";
    EXPECT_EQ(file->GetNumberOfIDs(), 0);
}

// ---- Single-animal mode and the entry routines

TEST_F(RecordEditor, EditingByIdentifierDisablesTheNavigationAndSaveCloses)
{
    const int32_t rex = StoreAnimal("Rex", 'D');
    // An identifier that is not on file still opens the editor, with an empty name, and the
    // navigation must be disabled there too.
    for (const int32_t identifier : {999, rex}) {
        const auto editor = NewEditor();
        bool closedBySave = false;
        // The steps are handed over before the call below, which opens the dialog and returns only
        // after it has closed.
        WhenShown(*editor, [&] {
            for (const char* button : {"SireBtn", "DamBtn", "PreviousBtn", "LitterBtn", "ClearBtn"}) {
                EXPECT_FALSE(Find<QPushButton>(*editor, button)->isEnabled()) << button;
            }
            EXPECT_EQ(Find<QPushButton>(*editor, "SaveBtn")->toolTip(), "Save Edits and Exit");
            EXPECT_EQ(Find(*editor, "A_Name")->text(), identifier == rex ? "Rex" : "");
            if (identifier != rex)
                return;
            Type(Find(*editor, "A_DeathCause"), "Age");
            ClickSave(*editor);
            // Visibility is noted right after the click, since by the time EditAnimalByID returns
            // the dialog is closed whatever closed it.
            closedBySave = !editor->isVisible();
        });
        editor->EditAnimalByID(identifier);
        if (identifier == rex) {
            EXPECT_TRUE(closedBySave);
        }
    }
    EXPECT_EQ(Recall("Rex").GetCauseDeath(), "Age");
    EXPECT_TRUE(messages_.empty());
}

TEST_F(RecordEditor, EditingByATitledNameOpensOnItsAnimalOrSaysItIsNotThere)
{
    StoreAnimal("Rex", 'D');
    const auto editor = NewEditor();
    QString shown;
    WhenShown(*editor, [&] { shown = Find(*editor, "A_Name")->text(); });
    // Titles on both sides of the name are stripped before the lookup: "BIS Rex CH" leaves "Rex",
    // and "Spot CD" leaves the "Spot" quoted in the message below.
    editor->EditAnimalByName("BIS Rex CH");
    EXPECT_EQ(shown, "Rex");

    editor->EditAnimalByName("Spot CD");
    // Exactly one message also proves that the successful call before it showed none.
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].kind, MessageKind::Plain);
    EXPECT_EQ(messages_[0].helpContext, 0);
    EXPECT_EQ(messages_[0].text,
              "Spot is not in database.\nPlease be certain that the complete name has been selected.");
}

// ---- Tab colours and the notes

TEST_F(RecordEditor, TabsWithDataAreGreenTheShownOneCyanAndEnterBreaksANoteLine)
{
    TDog rex(*file);
    rex.SetName("Rex");
    rex.SetTitleDate(2, PubDate{14201});
    // Only the second note line is filled, so the notes text must begin with an empty line to keep
    // "Second" in its place.
    rex.SetNotation(2, "Second");
    rex.StoreData();
    // With this option on, Enter in the notes must still break the line and keep the focus there.
    Settings().SetBool("Options", "Exit on CR", true);
    const QColor green(0, 255, 0), cyan(0, 255, 255);
    const auto editor = NewEditor();
    Enter(*editor, [&] {
        QLineEdit* nameField = Find(*editor, "A_Name");
        TypeAndLeave(nameField, "Rex");
        ColouredTabBar* tabs = editor->EntryTabs();
        // Tabs without data take the palette's button colour, so the expected value is read from
        // the editor instead of being fixed here.
        const QColor face = editor->palette().color(QPalette::Button);
        // Rex's tab is the one shown, and cyan for the shown tab takes precedence over the colour
        // for its data.
        EXPECT_EQ(tabs->TabColour(PrimaryPage), cyan);
        EXPECT_EQ(tabs->TabColour(TitlesPage), green);
        EXPECT_EQ(tabs->TabColour(MedicalPage), face);
        EXPECT_EQ(tabs->TabColour(ForeignAliasPage), face);
        EXPECT_EQ(tabs->TabColour(NotesPage), green);
        EXPECT_EQ(tabs->TabColour(BreederOwnerPage), face);
        // TabColour only reports a colour; sampling a pixel of the grabbed bar shows that it is
        // really painted.
        const QImage painted = tabs->grab().toImage();
        EXPECT_EQ(QColor(painted.pixel(tabs->tabRect(TitlesPage).center() + QPoint(0, 3))), green);

        Find<QTabWidget>(*editor, "EntryNotebook")->setCurrentIndex(NotesPage);
        EXPECT_EQ(tabs->TabColour(NotesPage), cyan);
        EXPECT_EQ(tabs->TabColour(PrimaryPage), face); // no sex, no primary data, no parents

        auto* notes = Find<QTextEdit>(*editor, "A_MemoEditor");
        EXPECT_EQ(notes->toPlainText(), "\nSecond");
        notes->setFocus();
        notes->moveCursor(QTextCursor::End);
        QTest::keyClick(notes, Qt::Key_Return);
        QTest::keyClicks(notes, "Third");
        EXPECT_EQ(notes->toPlainText(), "\nSecond\nThird");
        EXPECT_EQ(FocusedName(), "A_MemoEditor");
    });
}

TEST_F(RecordEditor, TheHintPanelKeepsItsThreeTextsApartAndTheWindowItsSize)
{
    StoreAnimal("Rex", 'D');
    // Without "AKC" the menu prompt is empty until an animal is named.
    for (const char* club : {"AKC", "CKC"}) {
        file->SetThisKennelClub(club);
        const auto editor = NewEditor();
        Enter(*editor, [&] {
            // The size is taken before any animal is named, because the prompts filled in later
            // must not make the window grow.
            const QSize empty = editor->size();
            TypeAndLeave(Find(*editor, "A_Name"), "Rex");
            Find(*editor, "A_Country")->setFocus();
            Settle();
            const std::vector<QLabel*> texts{Find<QLabel>(*editor, "MenuPrompt"),
                                             Find<QLabel>(*editor, "TabColorPrompt"),
                                             Find<QLabel>(*editor, "RevisedLbl")};
            // The texts must be in place before they are measured, as empty labels would pass the
            // width and overlap checks without proving anything.
            ASSERT_EQ(texts[0]->text(), "Use right mouse button for Country Abbreviations");
            ASSERT_TRUE(texts[2]->text().startsWith("Record last revised on "));
            EXPECT_EQ(editor->size(), empty) << club;
            for (std::size_t i = 0; i < texts.size(); ++i) {
                const std::string label = texts[i]->objectName().toStdString();
                EXPECT_GE(texts[i]->width(), texts[i]->fontMetrics().horizontalAdvance(texts[i]->text()))
                    << label << " cut";
                // Starting at i + 1 compares each pair once: 0 with 1, 0 with 2, and 1 with 2.
                // Geometry is relative to the parent widget, so the comparison only means
                // something for labels that share a parent.
                for (std::size_t j = i + 1; j < texts.size(); ++j) {
                    EXPECT_FALSE(texts[i]->geometry().intersects(texts[j]->geometry()))
                        << label << " and " << texts[j]->objectName().toStdString() << " " << club;
                }
            }
        });
    }
}

// ---- Closing

TEST_F(RecordEditor, ClosingAChangedAnimalAsksToSaveIt)
{
    StoreAnimal("Rex", 'D');
    struct Case {
        const char* name;
        std::function<void(TEnterAnimalDataDlg&)> change;
        MessageAnswer answer;
        bool asked;
        const char* storedCause;
        bool byEscape = false; // closed where the focus is, without leaving the field
    };
    // The cases share one data set and depend on their order. The first stores "Age", and each
    // later one expects to find it unchanged. The sire case stands last because it stores Max,
    // which the check after the loop looks for.
    const Case cases[] = {
        {"a change, Yes", [](auto& e) { Type(Find(e, "A_DeathCause"), "Age"); }, QDialogButtonBox::Yes, true, "Age"},
        {"a change, No", [](auto& e) { Type(Find(e, "A_DeathCause"), "Old"); }, QDialogButtonBox::No, true, "Age"},
        {"no change", [](auto&) {}, QDialogButtonBox::Yes, false, "Age"},
        {"the sex letter alone", [](auto& e) { Type(Find(e, "A_Sex"), "B"); }, QDialogButtonBox::Yes, false, "Age"},
        {"a change, Escape", [](auto& e) { Type(Find(e, "A_DeathCause"), "Aged"); }, QDialogButtonBox::No, true, "Age",
         true},
        {"a sire typed, not left", [](auto& e) { Type(Find(e, "A_SireName"), "Max"); }, QDialogButtonBox::Yes, true,
         "Age", true},
    };
    for (const Case& c : cases) {
        messages_.clear();
        confirmation_ = c.answer;
        const auto editor = NewEditor();
        Enter(*editor, [&] {
            QLineEdit* nameField = Find(*editor, "A_Name");
            TypeAndLeave(nameField, "Rex");
            c.change(*editor);
            if (c.byEscape) {
                // The key goes to the widget that has the focus, so the editor must pick up the
                // text of a field that was never left.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            } else {
                QTest::mouseClick(Find<QPushButton>(*editor, "ExitBtn"), Qt::LeftButton);
            }
            Settle();
            EXPECT_FALSE(editor->isVisible()) << c.name;
        });
        // The first message must be the question itself; for the cases that should not ask, any
        // other outcome than silence about saving fails.
        EXPECT_EQ(!messages_.empty() && messages_[0].text == "Save current changes?", c.asked) << c.name;
        EXPECT_EQ(Recall("Rex").GetCauseDeath(), c.storedCause) << c.name;
    }
    EXPECT_EQ(Recall("Rex").GetSire(), Recall("Max").GetPermID()) << "the sire typed was taken and stored";
}

// ---- A run of the editor on a new data set

TEST_F(RecordEditor, EnteringAnAnimalWithItsParentsThenLoadingItByNumber)
{
    const auto editor = NewEditor();
    Enter(*editor, [&] {
        QLineEdit* nameField = Find(*editor, "A_Name");
        QTest::keyClicks(nameField, "Rex");
        Leave(nameField);
        QTest::keyClicks(Find(*editor, "A_Sex"), "d");
        QLineEdit* born = Find(*editor, "A_Born");
        born->setFocus();
        // The digits have to be entered from the first position, and the field supplies the
        // slashes: "03122020" becomes "03/12/2020".
        born->setCursorPosition(0);
        QTest::keyClicks(born, "03122020");
        TypeAndLeave(Find(*editor, "A_SireName"), "Max");
        TypeAndLeave(Find(*editor, "A_DamName"), "Bella");
        ClickSave(*editor);
        EXPECT_TRUE(nameField->text().isEmpty());
        EXPECT_TRUE(Find(*editor, "A_SireName")->text().isEmpty());
        EXPECT_EQ(FocusedName(), "A_Name");

        // The parents were stored first and took numbers 1 and 2, which leaves 3 for Rex. The form
        // was just emptied, so the values below come from the data set and not from the earlier
        // typing.
        QTest::keyClicks(nameField, "#3");
        Leave(nameField);
        EXPECT_EQ(nameField->text(), "Rex");
        EXPECT_EQ(Find(*editor, "A_Sex")->text(), "D");
        EXPECT_EQ(born->text(), "03/12/2020");
        EXPECT_EQ(Find(*editor, "A_SireName")->text(), "Max");
        EXPECT_EQ(Find(*editor, "A_DamName")->text(), "Bella");
    });
    EXPECT_EQ(Recall("#1").GetName(), "Max");
    EXPECT_EQ(Recall("#2").GetName(), "Bella");
    EXPECT_TRUE(messages_.empty());
}

} // namespace
