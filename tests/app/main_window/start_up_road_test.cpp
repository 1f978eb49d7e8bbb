// The road a newcomer takes on the first day, through the real window and
// the real dialogs: a fresh start, a new data set with its set-up, an animal
// entered with its parents, the name browser, its pedigree, the data listing
// and the jump from the listing to the record, and a second start.
#include "app/breed_setup/setup_breed_definition_dlg.h"
#include "app/breed_setup/setup_breed_to_akc_defaults_dlg.h"
#include "app/main_window/picture_view.h"
#include "app/record_editor/browse_animal_names_dlg.h"
#include "app/record_editor/enter_animal_data_dlg.h"
#include "app/reports/get_name_for_report_dlg.h"
#include "app/reports/pedigree_display_dlg.h"
#include "app/reports/report_animal_search_and_list_dlg.h"
#include "model/date_picture.h"
#include "model/pub_date.h"
#include "tests/app/main_window/main_window_fixture.h"
#include "tests/app/report_viewer/report_viewer_script.h"
#include "tests/app/support/browser_test_support.h"
#include "tests/app/support/dialog_script.h"
#include "tests/app/support/qt_printers.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <set>
#include <string>

namespace {

void ClickButton(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    Settle();
}

// Types into the field as a user does, then leaves it with Tab.
void TypeAndLeave(QLineEdit* field, const QString& text)
{
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
    Settle();
}

void ShowAndActivate(QWidget& window)
{
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    Settle();
}

class StartUpRoad : public MainWindowTest {
protected:
    // Starts the program as its entry does: the window shown, with the real
    // set-up of a new data set.
    TMain_Window& StartShown()
    {
        TMain_Window& main = Start();
        main.SetNewDataSetSetup({});
        ShowAndActivate(main);
        return main;
    }

    // Presses "Add" and runs `script` in the record editor, which it leaves
    // with Exit.
    void EditRecords(TMain_Window& main, const std::function<void(TEnterAnimalDataDlg&)>& script)
    {
        NextModal<TEnterAnimalDataDlg> editor([&](TEnterAnimalDataDlg& dialog) {
            script(dialog);
            ClickButton(Find<QPushButton>(dialog, "ExitBtn"));
            EXPECT_FALSE(dialog.isVisible()) << "Exit left the editor open";
        });
        ClickButton(main.Button(QStringLiteral("AddBtn")));
        EXPECT_TRUE(editor.ran);
    }
};

TEST_F(StartUpRoad, ANewcomersFirstDataSetFromTheFreshStartToTheSecondStart)
{
    // 1. A fresh start.
    TMain_Window& main = StartShown();
    EXPECT_EQ(Caption(), "Stirpex");
    EXPECT_EQ(ShownButtons(main), QStringList({"Open", "Quit"}));
    const QString userData = QDir::homePath() + QStringLiteral("/Documents/Tarvex Data");
    for (const char* folder : {"", "/Backup", "/Templates", "/Reports"}) {
        EXPECT_TRUE(QFileInfo(userData + QString::fromLatin1(folder)).isDir()) << folder;
    }
    EXPECT_TRUE(QFileInfo(userData + QStringLiteral("/Templates/Pedigree.htm")).isFile()) << "the shipped template";

    // 2. Open with a new name in an empty folder; Yes to creating it.
    ASSERT_TRUE(QDir().mkpath(Folder()));
    QString openCaption;
    QString openFolder;
    NextModal<QFileDialog> openDialog([&](QFileDialog& dialog) {
        openCaption = dialog.windowTitle();
        openFolder = dialog.directory().absolutePath();
        QLineEdit* name = Find(dialog, "fileNameEdit");
        QTest::keyClicks(name, Folder() + QStringLiteral("/Kennel"));
        QTest::keyClick(name, Qt::Key_Return);
        Settle();
    });
    // 3. "Initial Title Configuration": a group ticked, OK.
    QString titlesCaption;
    NextModal<TSetupBreedToAKCDefaultsDlg> titles([&](TSetupBreedToAKCDefaultsDlg& dialog) {
        titlesCaption = dialog.windowTitle();
        ToggleRow(Find<QListWidget>(dialog, "TitleType"), 0);
        ClickButton(Find<QPushButton>(dialog, "OKBtn"));
    });
    // 4. "Setup Breed Information": the breed's name, OK.
    QString definitionCaption;
    NextModal<TSetupBreedDefinitionDlg> definition([&](TSetupBreedDefinitionDlg& dialog) {
        definitionCaption = dialog.windowTitle();
        // The name starts as the data set's, all of it selected.
        QLineEdit* breed = Find(dialog, "BreedField");
        Settle();
        EXPECT_EQ(QApplication::focusWidget(), breed);
        QTest::keyClicks(breed, "Briard");
        ClickButton(Find<QPushButton>(dialog, "OKBtn"));
    });
    ClickButton(main.Button(QStringLiteral("OpenBtn")));

    EXPECT_EQ(openCaption, "Open Pedigree File");
    EXPECT_EQ(openFolder, userData);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              SettingsFile(QStringLiteral("Kennel")) + "\nThis file does not exist.\nDo you want to create it?");
    EXPECT_EQ(titlesCaption, "Initial Title Configuration");
    EXPECT_EQ(definitionCaption, "Setup Breed Information");

    // 5. The new data set is open.
    const QString caption = "Pedigree for Briard (" + Folder() + "/Kennel)";
    EXPECT_EQ(Caption(), caption);
    EXPECT_EQ(main.LastUsed().Items().value(0), SettingsFile(QStringLiteral("Kennel")));
    EXPECT_EQ(ShownButtons(main), QStringList({"Open", "Add", "Quit"}));
    // Without a breed picture the buttons stay at the top of the window.
    Settle();
    EXPECT_EQ(main.ButtonPanel()->y(), 0);

    // 6. An animal with its birth and publication dates, a new sire and a new
    // dam. The dates are typed in the order of the system's date format.
    EXPECT_EQ(QString::fromStdString(ShortDateMask).remove(QRegularExpression("[DMY/]")), "") << ShortDateMask;
    const QString born = FromCp1252(FormatDateByMask({15, 3, 2020}, ShortDateMask, SystemDateLocale, false));
    const QString published = FromCp1252(PubDate_To_String(14004, ShortDateMaskNoDay, false)); // April 2020
    EditRecords(main, [&](TEnterAnimalDataDlg& editor) {
        TypeAndLeave(Find(editor, "A_Name"), QStringLiteral("Rex"));
        QLineEdit* birth = Find(editor, "A_Born");
        birth->setFocus(Qt::OtherFocusReason);
        birth->setCursorPosition(0);
        QTest::keyClicks(birth, QString(born).remove(QRegularExpression("[^0-9]")));
        EXPECT_EQ(birth->text(), born);
        TypeAndLeave(Find(editor, "A_PublDate"), published);
        TypeAndLeave(Find(editor, "A_SireName"), QStringLiteral("Max"));
        TypeAndLeave(Find(editor, "A_DamName"), QStringLiteral("Bella"));
        ClickButton(Find<QPushButton>(editor, "SaveBtn"));
        EXPECT_TRUE(Find(editor, "A_Name")->text().isEmpty());
    });
    ASSERT_TRUE(CurrentBreedFile);
    EXPECT_EQ(CurrentBreedFile->GetNumberOfNames(), 3);

    // 7. The "<F5>" button beside the empty name field lists the three names;
    // choosing the animal shows its parents.
    QStringList listed;
    EditRecords(main, [&](TEnterAnimalDataDlg& editor) {
        QLineEdit* name = Find(editor, "A_Name");
        ASSERT_EQ(QApplication::focusWidget(), name);
        ASSERT_TRUE(name->text().isEmpty());
        NextModal<TBrowseAnimalNamesDlg> browser([&](TBrowseAnimalNamesDlg& dialog) {
            listed = LinesOf(dialog);
            QListWidget* list = NameListOf(dialog);
            const QList<QListWidgetItem*> animal = list->findItems(QStringLiteral("Rex"), Qt::MatchExactly);
            ASSERT_EQ(animal.size(), 1);
            list->setCurrentItem(animal[0]);
            ClickButton(ButtonOf(dialog, "OKBtn"));
        });
        ClickButton(Find<QPushButton>(editor, "NamePick"));
        EXPECT_TRUE(browser.ran);
        EXPECT_EQ(name->text(), "Rex");
        EXPECT_EQ(Find(editor, "A_SireName")->text(), "Max");
        EXPECT_EQ(Find(editor, "A_DamName")->text(), "Bella");
    });
    EXPECT_EQ(listed, QStringList({"Bella", "Max", "Rex"}));

    // 8. Report > Pedigree: the animal's name, OK, and its chart with both
    // parents is shown; Exit leaves the name dialog.
    ASSERT_TRUE(main.Menu(MainMenu::Report)->menuAction()->isVisible());
    ModalWatch<TGetNameForReportDlg> names([&, asked = 0](TGetNameForReportDlg& dialog) mutable {
        if (!BecomesActive(dialog) || asked++ > 0)
            return;
        Retype(Find(dialog, "NameField"), QStringLiteral("Rex"));
        ClickButton(Find<QPushButton>(dialog, "OKBtn"));
    });
    std::set<std::string> charted;
    NextModal<TPedigreeDisplayDlg> pedigree([&](TPedigreeDisplayDlg& dialog) {
        Settle();
        for (const NameRectangle& box : dialog.NameRectangles())
            charted.insert(box.text);
    });
    main.Action(QStringLiteral("ActionPedigree"))->trigger();
    names.Stop();
    EXPECT_TRUE(pedigree.ran);
    for (const char* animal : {"Rex", "Max", "Bella"})
        EXPECT_TRUE(charted.contains(animal)) << animal;

    // 9. Report > Data Listing, OK: the viewer lists the animals. Selecting
    // the animal's name there and choosing "Edit Animal" from the right
    // click's menu opens it in the record editor.
    QStringList report;
    QString edited;
    ModalWatch<TReportAnimalSearchAndListDlg> search([&, asked = 0](TReportAnimalSearchAndListDlg& dialog) mutable {
        if (!BecomesActive(dialog) || asked++ > 0)
            return;
        ClickButton(Find<QPushButton>(dialog, "OKBtn"));
    });
    NextModal<TReportViewerDlg> listing([&](TReportViewerDlg& viewer) {
        report = viewer.Lines();
        NextModal<TEnterAnimalDataDlg> editor([&](TEnterAnimalDataDlg& dialog) {
            edited = Find(dialog, "A_Name")->text();
            EXPECT_EQ(Find(dialog, "A_SireName")->text(), "Max");
            ClickButton(Find<QPushButton>(dialog, "ExitBtn"));
        });
        SelectByMouse(viewer, QStringLiteral("Rex"));
        AskForMenu(viewer);
        ChooseFromMenu(viewer, "ActionEdit");
        EXPECT_TRUE(editor.ran);
    });
    main.Action(QStringLiteral("ActionDataListing"))->trigger();
    search.Stop();
    EXPECT_TRUE(listing.ran);
    EXPECT_EQ(report, QStringList({"Bella", "", "Max", "", "Rex", ""}));
    EXPECT_EQ(edited, "Rex");

    // 10. Quit.
    ClickButton(main.Button(QStringLiteral("ExitBtn")));
    EXPECT_FALSE(main.isVisible());
    window.reset();
    EXPECT_FALSE(CurrentBreedFile);

    // 11. A second start opens the data set by itself; "#3" loads the animal.
    TMain_Window& again = StartShown();
    EXPECT_EQ(Caption(), caption);
    EditRecords(again, [&](TEnterAnimalDataDlg& editor) {
        TypeAndLeave(Find(editor, "A_Name"), QStringLiteral("#3"));
        EXPECT_EQ(Find(editor, "A_Name")->text(), "Rex");
        EXPECT_EQ(Find(editor, "A_Born")->text(), born);
        EXPECT_EQ(Find(editor, "A_PublDate")->text(), published);
        EXPECT_EQ(Find(editor, "A_SireName")->text(), "Max");
        EXPECT_EQ(Find(editor, "A_DamName")->text(), "Bella");
    });
    EXPECT_EQ(boxes.size(), 1u) << "no message on the road but the question whether to create the data set";
}

} // namespace
