// The record editor's flow as the user meets it: Previous, Sire Next, Dam
// Next, littermates, the entry defaults and the CSV File button.
#include "app/record_editor/enter_animal_default_data_dlg.h"
#include "app/settings/settings_table.h"
#include "model/common_routines.h"
#include "tests/app/record_editor/record_editor_fixture.h"

#include <QFile>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

using namespace record_editor_test;

// Takes the day first, while the editor shows the month first: EditorDay(1, 3, 2020) is the day
// that the form displays as 03/01/2020.
STDate EditorDay(int day, int month, int year)
{
    return EncodeDayNumber(day, month, year, 0);
}

// Looks for exactly pure red as the field's text colour, which is how the form marks a value taken
// over from a litter. An empty field that took nothing must not count as red.
bool IsRed(const QWidget* field)
{
    return field->palette().color(QPalette::Text) == QColor(255, 0, 0);
}

// Sends the key to the widget that has the focus, as a real key press would go, and falls back on
// the editor itself when nothing has the focus. Shortcuts such as F8 are thus tested from inside a
// field.
void PressKey(QWidget& editor, Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &editor, key);
    Settle();
}

// Adds the two sides of the defaults menu to the fixture: reading which items are checked, and
// choosing an item together with filling in the form it opens.
class RecordEditorFlow : public RecordEditor {
protected:
    // The checked items of the defaults menu.
    QStringList CheckedDefaults(const TEnterAnimalDataDlg& editor) const
    {
        // "Clear Defaults" is a checked item too when no default is set, so the tests expect a
        // list with that one caption then, not an empty list.
        QStringList checked;
        for (const QAction* item : editor.DefaultsMenu()->actions()) {
            if (item->isChecked())
                checked << item->text();
        }
        return checked;
    }

    // Chooses the defaults item `caption`; `script` fills in the defaults form.
    void ChooseDefault(TEnterAnimalDataDlg& editor, const QString& caption,
                       const std::function<void(TEnterAnimalDefaultDataDlg&)>& script = {})
    {
        // Has to be in place before the item is triggered, because the form runs modally inside
        // the trigger and is filled in and closed from there.
        NextModal<TEnterAnimalDefaultDataDlg> form([&](TEnterAnimalDefaultDataDlg& dialog) {
            if (script)
                script(dialog);
            // A script may have closed the form itself, for instance with Cancel. OK is clicked
            // only on a form that is still open.
            if (dialog.isVisible())
                Click(dialog, "OKBtn");
        });
        MenuItem(*editor.DefaultsMenu(), caption)->trigger();
        Settle();
        // The closed form may leave no window active, and then no field exit runs.
        BecomesActive(editor);
        // "Clear Defaults" acts at once and opens no form, so the handler must not have run for
        // it; every other caption must have opened one.
        EXPECT_EQ(form.ran, caption != "Clear Defaults") << caption.toStdString();
    }
};

// ---- Previous, Sire Next, Dam Next

TEST_F(RecordEditorFlow, TheButtonsSaveAndThenLoadTheRememberedAnimal)
{
    // Alpha has both parents and Bravo only a dam, so the cases can ask for a parent that exists
    // and for one that does not.
    const int32_t max = StoreAnimal("Max", 'D');
    const int32_t bella = StoreAnimal("Bella", 'B');
    StoreAnimal("Alpha", 'D', max, bella);
    StoreAnimal("Bravo", 'D', 0, bella);
    struct Case {
        const char* name;
        std::function<void(TEnterAnimalDataDlg&)> steps; // ends by saving with a button
        const char* loaded;                              // the name field afterwards
    };
    // Builds a step to be run later, so it captures its arguments by copy. The button's name goes
    // into the cause of death, which lets the stored record tell afterwards which button saved it
    // last.
    const auto save = [](const char* animal, const char* button) {
        return [=](TEnterAnimalDataDlg& editor) {
            TypeAndLeave(Find(editor, "A_Name"), animal);
            Type(Find(editor, "A_DeathCause"), QStringLiteral("Saved by ") + button);
            Click(editor, button);
        };
    };
    // Each case gets a new editor that remembers nothing yet, but all of them share one data set.
    // The order counts for the checks after the loop: the last typed save of Alpha is by SireBtn
    // and that of Bravo by DamBtn.
    const Case cases[] = {
        {"Previous after Alpha and Bravo",
         [&](auto& editor) {
             // Bravo is the animal being saved, so Previous goes to the one saved before it,
             // Alpha.
             save("Alpha", "SaveBtn")(editor);
             save("Bravo", "PreviousBtn")(editor);
         },
         "Alpha"},
        {"Previous on the empty form after Alpha",
         [&](auto& editor) {
             // The save has emptied the form, so there is nothing left to store and Previous
             // brings back the animal saved last.
             save("Alpha", "SaveBtn")(editor);
             Click(editor, "PreviousBtn");
         },
         "Alpha"},
        {"Previous on the first animal of a run", save("Alpha", "PreviousBtn"), ""},
        {"Sire Next after an animal without a sire", save("Bravo", "SireBtn"), ""},
        {"Sire Next after Alpha", save("Alpha", "SireBtn"), "Max"},
        {"Dam Next after Bravo", save("Bravo", "DamBtn"), "Bella"},
        {"F8 after Alpha",
         [&](auto& editor) {
             // F8 acts as Dam Next. It saves Alpha with the cause of death unchanged, so the
             // earlier "Saved by SireBtn" survives.
             TypeAndLeave(Find(editor, "A_Name"), "Alpha");
             PressKey(editor, Qt::Key_F8);
         },
         "Bella"},
    };
    for (const Case& c : cases) {
        const auto editor = NewEditor();
        Enter(*editor, [&] {
            c.steps(*editor);
            QLineEdit* nameField = Find(*editor, "A_Name");
            EXPECT_EQ(nameField->text(), c.loaded) << c.name;
            const bool loaded = std::string(c.loaded).size() > 0;
            // The name alone could have been typed; the revised label has text only when a stored
            // animal was loaded, so both are checked.
            EXPECT_EQ(!Find<QLabel>(*editor, "RevisedLbl")->text().isEmpty(), loaded) << c.name;
            // With nothing to load, the form is left empty and ready for the next name.
            if (!loaded) {
                EXPECT_EQ(FocusedName(), "A_Name") << c.name;
            }
        });
    }
    EXPECT_EQ(Recall("Alpha").GetCauseDeath(), "Saved by SireBtn");
    EXPECT_EQ(Recall("Bravo").GetCauseDeath(), "Saved by DamBtn");
    EXPECT_TRUE(messages_.empty());
}

TEST_F(RecordEditorFlow, AStoreTheDataSetRefusesKeepsTheFormAndLoadsNothing)
{
    // Alpha is saved first so that Previous has an animal it could load. Without one, an empty
    // result would prove nothing.
    StoreAnimal("Alpha", 'D');
    const auto editor = NewEditor();
    Enter(*editor, [&] {
        TypeAndLeave(Find(*editor, "A_Name"), "Alpha");
        ClickSave(*editor);
        // Rex is not stored yet when the field is left, so the editor takes him for a new animal.
        // The record stored behind its back then makes the save collide.
        TypeAndLeave(Find(*editor, "A_Name"), "Rex");
        Type(Find(*editor, "A_DeathCause"), "Age");
        StoreAnimal("Rex", 'B'); // by another workstation, meanwhile
        Click(*editor, "PreviousBtn");
        // These are the data set's own reports from the base fixture, not the message boxes
        // collected in messages_. A failed ASSERT here leaves only the lambda, and the test goes
        // on after Enter.
        ASSERT_EQ(this->messages.size(), 1u) << "the data set tells why";
        EXPECT_NE(this->messages[0].text.find("duplicate key"), std::string::npos) << this->messages[0].text;
        EXPECT_EQ(Find(*editor, "A_Name")->text(), "Rex");
        EXPECT_EQ(Find(*editor, "A_DeathCause")->text(), "Age");
        // A refused save must not move the remembered animal on to Rex, who was never stored from
        // this form.
        EXPECT_EQ(editor->Remembered().last, "Alpha");
    });
}

TEST_F(RecordEditorFlow, InSingleAnimalModeF7DoesNothingAndF10SavesAndCloses)
{
    // Rex has a stored sire, so a load by F7 would be visible: the name field would change to Max.
    const int32_t rex = StoreAnimal("Rex", 'D', StoreAnimal("Max", 'D'));
    const auto editor = NewEditor();
    bool closed = false;
    // The script is set up first and runs inside the modal run that EditAnimalByID starts. The
    // flag begins as false, so it also fails the test if the script never ran.
    WhenShown(*editor, [&] {
        Type(Find(*editor, "A_DeathCause"), "Age");
        PressKey(*editor, Qt::Key_F7);
        EXPECT_EQ(Find(*editor, "A_Name")->text(), "Rex");
        EXPECT_TRUE(editor->isVisible());
        EXPECT_TRUE(Find<QPushButton>(*editor, "CSVBtn")->isEnabled());
        PressKey(*editor, Qt::Key_F10);
        closed = !editor->isVisible();
    });
    editor->EditAnimalByID(rex);
    EXPECT_TRUE(closed);
    EXPECT_EQ(Recall("Rex").GetCauseDeath(), "Age");
}

// ---- Littermates

TEST_F(RecordEditorFlow, ALittermateTakesTheLittersDataInRedWhenItFits)
{
    // Max has no registration number and Bella has one. The dam's number can therefore appear in
    // red while the sire's stays empty and in the normal colour.
    const int32_t max = StoreAnimal("Max", 'D');
    const int32_t bella = StoreAnimal("Bella", 'B', 0, 0, "SR000002/01");
    // Ace is the animal whose data the littermates take over. The number after the slash is his
    // own; only the part before it belongs to the litter.
    StoreWith("Ace", [&](TDog& dog) {
        dog.SetSire(max);
        dog.SetDam(bella);
        dog.SetBirthDate(EditorDay(1, 3, 2020));
        dog.SetAKC("SR123456/01");
        dog.SetReliability(3);
        dog.SetBreeder(1, "Ann Smith");
    });
    // Each of these three has just one value of its own, so a case shows what that single value
    // does to the fit.
    StoreWith("Older", [](TDog& dog) { dog.SetBirthDate(EditorDay(1, 3, 2019)); });
    StoreWith("Unslashed", [](TDog& dog) { dog.SetAKC("XY99"); });
    StoreWith("Reliable", [](TDog& dog) { dog.SetReliability(1); });
    struct Case {
        const char* name;
        const char* littermate;
        bool fits;
        const char* born;
        bool linked; // to the remembered sire and dam
        int reliability;
    };
    // The lower reliability wins when the animal fits: 1 against the litter's 3 stays 1, while an
    // unset 255 becomes 3. Older is refused and so keeps its 255. Max fits and takes the birth
    // date, but not the parents, since he would become his own sire.
    const Case cases[] = {
        {"a new name", "Bo", true, "03/01/2020", true, 3},
        {"another birth date", "Older", false, "03/01/2019", false, 255},
        {"a number without a slash", "Unslashed", true, "03/01/2020", true, 3},
        {"a more reliable animal", "Reliable", true, "03/01/2020", true, 1},
        {"the remembered sire (mended)", "Max", true, "03/01/2020", false, 3},
    };
    for (const Case& c : cases) {
        messages_.clear();
        const auto editor = NewEditor();
        Enter(*editor, [&] {
            // Loading Ace and then clicking Littermate saves him and makes his data the litter's
            // data for the next name.
            TypeAndLeave(Find(*editor, "A_Name"), "Ace");
            Click(*editor, "LitterBtn");
            EXPECT_TRUE(editor->LittermateMode());
            TypeAndLeave(Find(*editor, "A_Name"), c.littermate);
            // The mode is over as soon as one name has been handled, even when that animal was
            // refused.
            EXPECT_FALSE(editor->LittermateMode()) << c.name;
            if (c.fits) {
                EXPECT_TRUE(messages_.empty()) << c.name;
            } else {
                ASSERT_EQ(messages_.size(), 1u) << c.name;
                EXPECT_EQ(messages_[0].text, "Data conflicts - can't be a littermate.");
                EXPECT_EQ(messages_[0].kind, MessageKind::Plain);
            }
            QLineEdit* born = Find(*editor, "A_Born");
            EXPECT_EQ(born->text(), c.born) << c.name;
            // Red marks a value that came from the litter. Older shows its own date, so it stays
            // in the normal colour.
            EXPECT_EQ(IsRed(born), c.fits && std::string(c.littermate) != "Older") << c.name;
            EXPECT_EQ(Find(*editor, "A_SireName")->text(), c.linked ? "Max" : "") << c.name;
            EXPECT_EQ(Find(*editor, "A_DamName")->text(), c.linked ? "Bella" : "") << c.name;
            for (const char* parentField : {"A_SireName", "A_DamName", "A_DamReg"}) {
                // The parents' fields are red exactly when they were filled from the litter, so a
                // case without links must leave all three normal.
                EXPECT_EQ(IsRed(Find(*editor, parentField)), c.linked) << c.name << " " << parentField;
            }
            EXPECT_FALSE(IsRed(Find(*editor, "A_SireReg"))) << "the sire has no registration number";
            EXPECT_EQ(Find<QSpinBox>(*editor, "A_DataReliability")->value(), c.reliability) << c.name;
            // "SR123456/01" is carried over as "SR123456/", leaving the pup's own number to be
            // typed. The second breeder was empty in Ace, so there is nothing to mark.
            if (std::string(c.littermate) == "Bo") {
                EXPECT_EQ(Find(*editor, "A_Reg")->text(), "SR123456/");
                EXPECT_EQ(Find(*editor, "A_Breeder1")->text(), "Ann Smith");
                EXPECT_TRUE(IsRed(Find(*editor, "A_Breeder1")));
                EXPECT_FALSE(IsRed(Find(*editor, "A_Breeder2")));
            }
            ClickSave(*editor);
            EXPECT_FALSE(IsRed(born)) << "a clear draws every field in the normal colour";
            // The mode ends after one load.
            TypeAndLeave(Find(*editor, "A_Name"), "Zed");
            // An empty date field may still show its separators, so only digits count as a date
            // left over from the litter.
            EXPECT_TRUE(Find(*editor, "A_Born")->text().remove(QRegularExpression("[^0-9]")).isEmpty()) << c.name;
            Click(*editor, "ClearBtn");
        });
    }
    // The stored records are checked too, because the form could look right and still save wrong
    // links.
    const TDog max_ = Recall("Max");
    EXPECT_EQ(max_.GetSire(), 0) << "the sire is not his own sire";
    EXPECT_EQ(max_.GetDam(), 0) << "nor his mate's son";
    EXPECT_EQ(Recall("Older").GetBirthDate(), EditorDay(1, 3, 2019));
    EXPECT_EQ(Recall("Older").GetSire(), 0);
    EXPECT_EQ(Recall("Bo").GetSire(), max);
    EXPECT_EQ(Recall("Bo").GetDam(), bella);
}

// ---- Entry defaults

TEST_F(RecordEditorFlow, TheDefaultsMenuIsTheFormsMenuBeforeAnAnimalIsNamedInAnAKCDataSet)
{
    StoreAnimal("Rex", 'D');
    for (const char* club : {"AKC", "CKC"}) {
        file->SetThisKennelClub(club);
        const auto editor = NewEditor();
        Enter(*editor, [&] {
            QString first;
            const bool shown =
                WithContextMenu(editor.get(), [&](QMenu& menu) { first = menu.actions().front()->text(); });
            // The same right click opens the defaults menu for AKC only; in a CKC data set the
            // form offers none, named animal or not.
            EXPECT_EQ(shown, std::string(club) == "AKC") << club;
            if (shown) {
                EXPECT_EQ(first, "Stud Book");
            }
            TypeAndLeave(Find(*editor, "A_Name"), "Rex");
            EXPECT_FALSE(WithContextMenu(editor.get(), [](QMenu&) {})) << club << ": an animal is named";
        });
    }
}

TEST_F(RecordEditorFlow, AChosenDefaultIsCheckedOnlyWhenItGivesADateOrAReliability)
{
    const auto editor = NewEditor();
    Enter(*editor, [&] {
        const QStringList cleared{"Clear Defaults"};
        // This form asks for a reliability and no date. The script changes nothing, so OK closes
        // it with 0.
        ChooseDefault(*editor, "Other Sources", [](auto& form) {
            EXPECT_TRUE(Find(form, "DfltDateField")->isHidden());
            EXPECT_FALSE(Find<QSpinBox>(form, "DataReliabField")->isHidden());
            EXPECT_EQ(FocusedName(), "DataReliabField");
        });
        // A reliability of 0 counts as no default, so the item stays unchecked, just as a date
        // form closed empty does.
        EXPECT_EQ(CheckedDefaults(*editor), cleared) << "0";
        ChooseDefault(*editor, "Stud Book");
        EXPECT_EQ(CheckedDefaults(*editor), cleared) << "closed empty";
        ChooseDefault(*editor, "Other Sources",
                      [](auto& form) { Find<QSpinBox>(form, "DataReliabField")->setValue(4); });
        EXPECT_EQ(CheckedDefaults(*editor), QStringList{"Other Sources"});
        // The new choice replaces the earlier one: only Champion is checked afterwards, and the
        // reliability of 4 does not remain as a second default.
        ChooseDefault(*editor, "Champion", [](auto& form) {
            EXPECT_EQ(Find<QLabel>(form, "DfltDateFieldLabel1")->text(), "Date of Gazette for Champion Entries:");
            EXPECT_TRUE(Find<QSpinBox>(form, "DataReliabField")->isHidden());
            EXPECT_TRUE(Find(form, "DfltDateField")->text().isEmpty());
            Type(Find(form, "DfltDateField"), "5/1990");
        });
        EXPECT_EQ(CheckedDefaults(*editor), QStringList{"Champion"});
        ChooseDefault(*editor, "Clear Defaults");
        EXPECT_EQ(CheckedDefaults(*editor), cleared);
    });
}

TEST_F(RecordEditorFlow, TheDefaultsFormReadsVolumesAndRefusesDatesItCannotRead)
{
    struct Case {
        const char* name;
        const char* club;
        const char* item;
        const char* typed;
        const char* shown;
        bool refused;
    };
    // "V45" is read as a volume and becomes 1928 only for the stud book of an AKC data set. With
    // another item or another club the text stays as typed and is refused, while "3/88" is read as
    // 03/1988 for CKC as well.
    const Case cases[] = {
        {"a volume for the stud book", "AKC", "Stud Book", "V45", "1928", false},
        {"a volume for a title", "AKC", "Champion", "V45", "V45", true},
        {"a volume in another club's data set", "CKC", "Stud Book", "V45", "V45", true},
        {"a month", "CKC", "Stud Book", "3/88", "03/1988", false},
    };
    for (const Case& c : cases) {
        messages_.clear();
        file->SetThisKennelClub(c.club);
        const auto editor = NewEditor();
        Enter(*editor, [&] {
            ChooseDefault(*editor, c.item, [&](TEnterAnimalDefaultDataDlg& form) {
                QLineEdit* date = Find(form, "DfltDateField");
                EXPECT_EQ(FocusedName(), "DfltDateField");
                TypeAndLeave(date, c.typed);
                EXPECT_EQ(date->text(), c.shown) << c.name;
                // A refusal puts the focus back into the date field, and an accepted date lets it
                // move on.
                EXPECT_EQ(FocusedName() == "DfltDateField", c.refused) << c.name;
                EXPECT_EQ(HelpContextsShown(), c.refused ? std::vector<int>{1105} : std::vector<int>{}) << c.name;
                // The refused form is closed here with Cancel, so that ChooseDefault finds it
                // closed and does not click OK on the unreadable date.
                if (c.refused)
                    Click(form, "CancelBtn");
            });
            // A cancelled form with a date it cannot read gives no date.
            EXPECT_EQ(CheckedDefaults(*editor), QStringList{c.refused ? "Clear Defaults" : c.item}) << c.name;
        });
    }
}

TEST_F(RecordEditorFlow, AStudBookDateGoesToEveryNewAnimalAndLastsUntilANavigationButton)
{
    // 10506 is the stored form of 06/1985, and 11/1988 is stored as 10811; both fit (year - 1880)
    // * 100 + month, as in 105 * 100 + 6.
    StoreWith("Dated", [](TDog& dog) {
        dog.SetTitleDate(0, PubDate{10506});
        dog.SetReliability(9);
    });
    StoreAnimal("Plain", 'D');
    const auto editor = NewEditor();
    Enter(*editor, [&] {
        // Cancel after typing a date still makes that date the default.
        ChooseDefault(*editor, "Stud Book", [](auto& form) {
            Type(Find(form, "DfltDateField"), "11/1988");
            Click(form, "CancelBtn");
        });
        ASSERT_EQ(CheckedDefaults(*editor), QStringList{"Stud Book"});
        struct Step {
            const char* animal;
            const char* publication;
            int reliability;
            const char* button; // the button that ends the step
            bool defaultKept;
        };
        // The default date fills only an empty field: Dated keeps 06/1985, the other two take
        // 11/1988. The reliability becomes 0 for all three, even for Dated with its 9. Save and
        // Clear keep the default, and Previous ends it.
        const Step steps[] = {
            {"New One", "11/1988", 0, "SaveBtn", true},
            {"Dated", "06/1985", 0, "ClearBtn", true},
            {"Plain", "11/1988", 0, "PreviousBtn", false},
        };
        for (const Step& step : steps) {
            QLineEdit* nameField = Find(*editor, "A_Name");
            if (nameField->text().isEmpty())
                TypeAndLeave(nameField, step.animal);
            EXPECT_EQ(nameField->text(), step.animal);
            EXPECT_EQ(Find(*editor, "A_PublDate")->text(), step.publication) << step.animal;
            // A default is not marked, unlike data taken over from a litter.
            EXPECT_FALSE(IsRed(Find(*editor, "A_PublDate")));
            EXPECT_EQ(Find<QSpinBox>(*editor, "A_DataReliability")->value(), step.reliability) << step.animal;
            Click(*editor, step.button);
            EXPECT_EQ(CheckedDefaults(*editor), QStringList{step.defaultKept ? "Stud Book" : "Clear Defaults"})
                << step.button;
        }
        // Previous loaded the new one again; the next new animal takes no default.
        EXPECT_EQ(Find(*editor, "A_Name")->text(), "New One");
        Click(*editor, "ClearBtn");
        TypeAndLeave(Find(*editor, "A_Name"), "Fresh");
        EXPECT_TRUE(Find(*editor, "A_PublDate")->text().isEmpty());
        // 255 is the reliability of a new animal that takes no default, which shows that the 0
        // above came from the default.
        EXPECT_EQ(Find<QSpinBox>(*editor, "A_DataReliability")->value(), 255);
        // Sire Next, Dam Next, Littermate and CSV File reset the default as well.
        for (const char* button : {"SireBtn", "DamBtn", "LitterBtn", "CSVBtn"}) {
            ChooseDefault(*editor, "Other Sources",
                          [](auto& form) { Find<QSpinBox>(form, "DataReliabField")->setValue(2); });
            ASSERT_EQ(CheckedDefaults(*editor), QStringList{"Other Sources"});
            // Calls click() and not the mouse helper, because the CSV button may be hidden here
            // and a simulated mouse click needs a visible button.
            Find<QPushButton>(*editor, button)->click();
            Settle();
            EXPECT_EQ(CheckedDefaults(*editor), QStringList{"Clear Defaults"}) << button;
        }
    });
    EXPECT_EQ(Recall("New One").GetTitleDate(0), 10811);
    EXPECT_EQ(Recall("New One").GetReliability(), 0);
    EXPECT_EQ(Recall("Dated").GetTitleDate(0), 10506) << "cleared, not saved";
    EXPECT_EQ(Recall("Plain").GetTitleDate(0), 10811);
}

// ---- CSV File

TEST_F(RecordEditorFlow, CSVFileStoresFirstThenWritesTheAnimalsLineThenClears)
{
    StoreAnimal("Rex", 'D');
    QTemporaryDir csvFolder;
    const QString target = csvFolder.filePath("Animal.csv");
    // The two settings differ only in the eleventh digit, which decides whether the CSV button is
    // shown. It is set before each editor is made.
    for (const bool shown : {false, true}) {
        Settings().SetText(kCustomizationSection, "Custom 1", shown ? "000000000010" : "000000000000");
        const auto editor = NewEditor();
        Enter(*editor, [&] { EXPECT_EQ(Find<QPushButton>(*editor, "CSVBtn")->isVisible(), shown); });
    }
    Settings().SetText(kCustomizationSection, "Delimited File Name", target);
    struct Case {
        const char* name;
        MessageAnswer answer;
        const char* written; // the target afterwards
    };
    // Cancel has to come first. It expects Rex to have no owner in the data set, and after the OK
    // case Carol would already be stored.
    const Case cases[] = {
        {"Cancel", QDialogButtonBox::Cancel, "Animal Name;Owner\r\n"},
        {"OK", QDialogButtonBox::Ok, "Animal Name;Owner\r\nRex;Carol\r\n"},
    };
    for (const Case& c : cases) {
        // Opening for writing empties the file, so each case starts from the heading line alone.
        // It is closed before the editor runs, so that the heading is on disk by then.
        QFile header(target);
        ASSERT_TRUE(header.open(QIODevice::WriteOnly));
        header.write("Animal Name;Owner\r\n");
        header.close();
        messages_.clear();
        const auto editor = NewEditor();
        Enter(*editor, [&] {
            QLineEdit* nameField = Find(*editor, "A_Name");
            TypeAndLeave(nameField, "Rex");
            Type(Find(*editor, "A_Owner1"), "Carol");
            // The fixture would answer this box with OK, so an answerer of its own gives the
            // case's answer until the script ends. It still records each box in messages_.
            ScopedMessageAnswerer answer([&](const MessageRequest& message) {
                messages_.push_back(message);
                return c.answer;
            });
            Click(*editor, "CSVBtn");
            ASSERT_EQ(messages_.size(), 1u) << c.name;
            EXPECT_EQ(messages_[0].text, "Data will be saved before creating CSV file");
            EXPECT_EQ(messages_[0].buttons, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
            EXPECT_EQ(messages_[0].helpContext, 0);
            // OK stores, writes and then clears the form; Cancel leaves everything typed in place.
            EXPECT_EQ(nameField->text(), c.answer == QDialogButtonBox::Ok ? "" : "Rex") << c.name;
            Click(*editor, "ClearBtn");
        });
        QFile written(target);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        // The file is read without text translation, so the line ends are compared as the bytes
        // \r\n.
        EXPECT_EQ(written.readAll().toStdString(), c.written) << c.name;
        EXPECT_EQ(Recall("Rex").GetOwner(1), c.answer == QDialogButtonBox::Ok ? "Carol" : "") << c.name;
    }
}

// ---- A litter and its dam

TEST_F(RecordEditorFlow, ALitterOfThreeEnteredWithLittermateThenItsDamWithDamNext)
{
    // The data set starts without any of these animals. Max and Bella come into being only by
    // being typed as Ace's parents.
    const auto editor = NewEditor();
    Enter(*editor, [&] {
        QLineEdit* nameField = Find(*editor, "A_Name");
        TypeAndLeave(nameField, "Ace");
        // The digits go in month first: 03012020 is 1 March 2020.
        TypeDate(Find(*editor, "A_Born"), "03012020");
        Leave(Find(*editor, "A_Born"));
        TypeAndLeave(Find(*editor, "A_SireName"), "Max");
        TypeAndLeave(Find(*editor, "A_DamName"), "Bella");
        Click(*editor, "LitterBtn");
        for (const char* pup : {"Bo", "Cy"}) {
            TypeAndLeave(nameField, pup);
            EXPECT_EQ(Find(*editor, "A_DamName")->text(), "Bella") << pup;
            // Bo ends with Littermate, which starts the mode again for Cy. Cy ends with Dam Next,
            // which saves him and loads Bella, the dam he took from the litter.
            Click(*editor, std::string(pup) == "Bo" ? "LitterBtn" : "DamBtn");
        }
        EXPECT_EQ(nameField->text(), "Bella");
        TypeDate(Find(*editor, "A_Born"), "01012015");
        Leave(Find(*editor, "A_Born"));
        Type(Find(*editor, "A_DeathCause"), "Age");
        ClickSave(*editor);
    });
    EXPECT_TRUE(messages_.empty());
    const TDog max = Recall("Max");
    const TDog bella = Recall("Bella");
    for (const char* pup : {"Ace", "Bo", "Cy"}) {
        const TDog stored = Recall(pup);
        EXPECT_EQ(stored.GetBirthDate(), EditorDay(1, 3, 2020)) << pup;
        EXPECT_EQ(stored.GetSire(), max.GetPermID()) << pup;
        EXPECT_EQ(stored.GetDam(), bella.GetPermID()) << pup;
    }
    EXPECT_EQ(bella.GetBirthDate(), EditorDay(1, 1, 2015));
    EXPECT_EQ(bella.GetCauseDeath(), "Age");
    // No sex was typed for Bella; being named as a dam has made her female.
    EXPECT_EQ(bella.GetSex(), SexLetters[FemaleLetter]);
    // Three pups and two parents: each parent was stored once and then found again, not created
    // anew for every pup.
    EXPECT_EQ(file->GetNumberOfIDs(), 5);
}

} // namespace
