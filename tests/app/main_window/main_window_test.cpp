/*
 * Starts the program in a fresh home folder and works its main window through actions, buttons and
 * activations, then reads back captions, menus, files and message boxes. A typical test makes a
 * data set outside the window, starts and activates the program, opens the data set so that it
 * becomes CurrentBreedFile, and triggers an action. Scripts for dialogs are set up before the
 * trigger, because the action does not return until its dialogs are done. CurrentBreedFile and
 * ReadOnlyDataSet are globals shared with the model; the fixture closes the one and resets the
 * other after each test.
 */
#include "app/breed_setup/setup_breed_definition_dlg.h"
#include "app/breed_setup/setup_breed_to_akc_defaults_dlg.h"
#include "app/common/application_hints.h"
#include "app/common/common_dialogs.h"
#include "app/common/printer_line_width.h"
#include "app/common/program_printer.h"
#include "app/delete_animal/delete_animal_data_dlg.h"
#include "app/delete_animal/delete_animal_errors_dlg.h"
#include "app/help/help_topics.h"
#include "app/help/help_window.h"
#include "app/main_window/picture_view.h"
#include "app/main_window/read_only_files.h"
#include "app/report_viewer/report_viewer_dlg.h"
#include "engine/file_names.h"
#include "model/breed_messages.h"
#include "tests/app/main_window/main_window_fixture.h"
#include "tests/app/support/dialog_script.h"
#include "tests/app/support/qt_printers.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace {

// Hidden actions and separators are left out, so an empty list means the menu has nothing to
// offer, even if its title is still shown.
QStringList VisibleEntries(const QMenu& menu)
{
    QStringList entries;
    for (const QAction* action : menu.actions()) {
        if (action->isVisible() && !action->isSeparator())
            entries.append(action->text());
    }
    return entries;
}

// The names come in the order of the action table, not of the menus. A test that lists them in
// another order has to sort both sides first.
QStringList VisibleActions(const TMain_Window& window)
{
    QStringList names;
    for (const MainActionDef& def : MainActions()) {
        if (window.Action(QString::fromLatin1(def.name))->isVisible())
            names.append(QString::fromLatin1(def.name));
    }
    return names;
}

// The extension is given without its dot. The path goes through ResolveFileName, so the tests look
// at the name that function yields rather than at the plain text.
std::string FileOf(const std::string& dataSetPath, const char* extension)
{
    return ResolveFileName(dataSetPath + '.' + extension);
}

// Mode 0444 takes the write permission from everyone. A failing ASSERT leaves just this helper,
// and the calling test carries on.
void MakeReadOnly(const std::string& path)
{
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0) << path;
}

// A file that cannot be opened gives an empty string, so an empty result does not prove that the
// file exists. Binary mode keeps carriage returns for comparisons byte by byte.
std::string Contents(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Makes the file or replaces its contents. The temporary stream closes at the end of the
// statement, so the window can read the text right away.
void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Answers the open dialog with one name after another, then cancels.
CommonDialogAnswers OpenDialogAnswers(QStringList names, std::vector<FileRequest>* requests = nullptr)
{
    // The lambda owns its copy of the names and uses them up one per dialog. `requests` may be
    // null when a test does not care what was asked; otherwise it must outlive the answers.
    return {.fileName = [names, requests](const FileRequest& request) mutable -> std::optional<QString> {
        if (requests != nullptr)
            requests->push_back(request);
        if (names.isEmpty())
            return std::nullopt;
        return names.takeFirst();
    }};
}

} // namespace

// The expected actions are in table order, so the lists can be compared as they are. Delete and
// Restore are among them because both can start without an open data set.
TEST_F(MainWindowTest, FreshStartOffersOnlyWhatNeedsNoDataSet)
{
    TMain_Window& main = StartAndActivate();

    EXPECT_EQ(Caption(), "Stirpex");
    EXPECT_FALSE(CurrentBreedFile);
    EXPECT_EQ(ShownButtons(main), QStringList({"Open", "Quit"}));
    EXPECT_EQ(VisibleActions(main),
              QStringList({"ActionOpen", "ActionRestore", "ActionDeleteFile", "ActionPrinterSetup", "ActionExit",
                           "ActionProgramOptions", "ActionHelpContents", "ActionQuickStart", "ActionWhatsNew",
                           "ActionAboutTarvex"}));
    // The Edit title stays visible without a data set, while the Report menu has no visible entry
    // left.
    EXPECT_TRUE(main.Menu(MainMenu::Edit)->menuAction()->isVisible());
    EXPECT_EQ(VisibleEntries(*main.Menu(MainMenu::Report)), QStringList());
    // The start itself makes these folders, below the HOME that the fixture has pointed at a
    // temporary folder.
    const QString userData = QDir::homePath() + QStringLiteral("/Documents/Tarvex Data");
    for (const QString& folder :
         {QString(), QStringLiteral("/Backup"), QStringLiteral("/Templates"), QStringLiteral("/Reports")}) {
        EXPECT_TRUE(QFileInfo(userData + folder).isDir()) << folder.toStdString();
    }
    EXPECT_EQ(main.DataSetFolder(), userData);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MainWindowTest, StartPutsTheSettingsAndTheModelsMessagesInPlace)
{
    {
        // The block ends before the program starts, because QSettings writes its pending changes
        // when it is destroyed and the start must find them.
        const std::unique_ptr<QSettings> store = settings.Store();
        store->setValue("Help/Help Hints", 0);
        store->setValue("Screen Font/Name", "DejaVu Serif");
        store->setValue("Screen Font/Size", 11);
    }
    TMain_Window& main = StartAndActivate();

    EXPECT_FALSE(ApplicationHintsShown());
    EXPECT_EQ(main.font().family(), "DejaVu Serif");
    EXPECT_EQ(main.font().pointSize(), 11);
    EXPECT_EQ(HelpContextFor(&main), 2000);
    // The model shows messages through a hook. The box is recorded here only if the start has
    // connected that hook to the program's message boxes, and its help context brings a Help
    // button with it.
    ShowModelMessage({ModelMessageKind::Error, "Isam Error: 10070", kHelpIsamError});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, MessageKind::Error);
    EXPECT_EQ(boxes[0].helpContext, 1001);
    EXPECT_TRUE(boxes[0].buttons.testFlag(QDialogButtonBox::Help));
}

TEST_F(MainWindowTest, PrinterSetupMeasuresTheNewPaper)
{
    TMain_Window& main = StartAndActivate();
    std::vector<int> contexts;
    // Stands in for the user: it turns the page and returns true, as OK would. The changed printer
    // is the one whose line width the action must then measure.
    ScopedCommonDialogAnswers printer({.print = [&](QPrinter& chosen, const PrintRequest& request) {
        contexts.push_back(request.helpContext);
        chosen.setPageOrientation(QPageLayout::Landscape);
        return true;
    }});
    // Takes the width on the current paper as the base, so the test compares two measurements and
    // needs no fixed number of characters.
    SetPrinterLineWidth();
    const int32_t portrait = PrinterCharsPerLine;

    main.Action(QStringLiteral("ActionPrinterSetup"))->trigger();

    EXPECT_EQ(contexts, std::vector<int>({2002}));
    EXPECT_GT(PrinterCharsPerLine, portrait);
    // The program printer outlives the test, so the page is turned back and measured again;
    // otherwise later tests would start with landscape widths.
    ProgramPrinter().setPageOrientation(QPageLayout::Portrait);
    SetPrinterLineWidth();
}

// The name is typed without an extension, yet the recent list shows "Kennel.cfg" and the caption
// plain "Kennel". The question about creating the file gets the fixture's default reply, which
// lets the creation go on.
TEST_F(MainWindowTest, OpenCreatesANewDataSetThroughItsSetUp)
{
    TMain_Window& main = StartAndActivate();
    QDir().mkpath(Folder());
    std::vector<FileRequest> requests;
    ScopedCommonDialogAnswers files(OpenDialogAnswers({Folder() + QStringLiteral("/Kennel")}, &requests));

    main.Action(QStringLiteral("ActionOpen"))->trigger();

    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].mode, FileRequest::Mode::OpenOrNew);
    EXPECT_EQ(requests[0].caption, "Open Pedigree File");
    EXPECT_EQ(requests[0].defaultSuffix, "cfg");
    EXPECT_EQ(requests[0].helpContext, 2001);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("Do you want to create it?")));
    EXPECT_EQ(setUps, 1);
    EXPECT_EQ(Caption(), "Pedigree for Briard (" + Folder() + "/Kennel)");
    EXPECT_EQ(main.LastUsed().Items(), QStringList({SettingsFile(QStringLiteral("Kennel"))}));
    // The folder of the data set just opened becomes the window's data set folder, in place of the
    // one set at the start.
    EXPECT_EQ(main.DataSetFolder(), Folder());
    EXPECT_EQ(ShownButtons(main), QStringList({"Open", "Add", "Quit"}));
}

TEST_F(MainWindowTest, NoToCreatingAsksForAnotherName)
{
    TMain_Window& main = StartAndActivate();
    QDir().mkpath(Folder());
    std::vector<FileRequest> requests;
    ScopedCommonDialogAnswers files(OpenDialogAnswers({Folder() + QStringLiteral("/Kennel")}, &requests));
    answer = [](const MessageRequest&) { return QDialogButtonBox::No; };

    main.Action(QStringLiteral("ActionOpen"))->trigger();

    // The first request gave "Kennel", which was answered with No, so the dialog came up again. By
    // then the queue was empty and the second request ended in a cancel.
    EXPECT_EQ(requests.size(), 2u);
    EXPECT_EQ(setUps, 0);
    EXPECT_FALSE(QFileInfo::exists(SettingsFile(QStringLiteral("Kennel"))));
    EXPECT_EQ(Caption(), "Stirpex");
}

// Opens "Test2" twice and "Empty" once, refusing the breed definition each time, and checks that
// cleaning up removes what the attempt made but nothing that was there before.
TEST_F(MainWindowTest, CancelledBreedDefinitionLeavesNoDataSetOpenAndNothingHalfMade)
{
    // A data set with a breed picture is open before.
    MakeDataSet(QStringLiteral("Kennel"), "Briard");
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(10, 120, 200));
    ASSERT_TRUE(picture.save(Folder() + QStringLiteral("/breed.png")));
    TMain_Window& main = StartAndActivate();
    ASSERT_TRUE(main.OpenBreedDataSet(SettingsFile(QStringLiteral("Kennel"))));
    CurrentBreedFile->SetBreedPictureName(PathBytes(Folder() + QStringLiteral("/breed.png")));
    main.ShowBreedPicture();
    ASSERT_FALSE(main.Picture()->isHidden());
    // An empty settings file is a data set still to be set up: it is left empty.
    WriteFile(PathBytes(SettingsFile(QStringLiteral("Empty"))), "");
    // One name for each of the three Open triggers below. A cancelled set-up does not ask for
    // another name, or the first trigger would use up more than one and `setUps` would not be 1
    // after it.
    ScopedCommonDialogAnswers files(
        OpenDialogAnswers({SettingsFile(QStringLiteral("Test2")), SettingsFile(QStringLiteral("Test2")),
                           SettingsFile(QStringLiteral("Empty"))}));
    breedDefinitionOk = false;

    main.Action(QStringLiteral("ActionOpen"))->trigger();

    EXPECT_EQ(setUps, 1);
    EXPECT_FALSE(CurrentBreedFile);
    // After a set-up that was given up the caption is "Pedigree", not the "Stirpex" of a fresh
    // start. The data set folder goes back to the default one below the user's data.
    EXPECT_EQ(Caption(), "Pedigree");
    EXPECT_TRUE(main.LastUsed().Items().isEmpty());
    EXPECT_EQ(main.DataSetFolder(), QDir::homePath() + QStringLiteral("/Documents/Tarvex Data/Breed Data"));
    // What the creation made is gone, and the window shows no data set.
    for (const char* extension : {"cfg", "dat", "ix", "dia"}) {
        EXPECT_FALSE(std::filesystem::exists(FileOf(DataSetPath(QStringLiteral("Test2")), extension))) << extension;
    }
    EXPECT_TRUE(main.Picture()->isHidden());
    EXPECT_EQ(main.WindowColor(), QApplication::palette().color(QPalette::Button));

    // The name opens as a new data set again, through its set-up.
    main.Action(QStringLiteral("ActionOpen"))->trigger();
    EXPECT_EQ(setUps, 2);
    main.Action(QStringLiteral("ActionOpen"))->trigger();
    EXPECT_EQ(setUps, 3);
    // "Empty.cfg" was there before the attempt, so it must survive with its 0 bytes, while the
    // data, index and "dia" files made beside it must go.
    EXPECT_EQ(std::filesystem::file_size(PathBytes(SettingsFile(QStringLiteral("Empty")))), 0u);
    for (const char* extension : {"dat", "ix", "dia"}) {
        EXPECT_FALSE(std::filesystem::exists(FileOf(DataSetPath(QStringLiteral("Empty")), extension))) << extension;
    }
    // Kennel was open when the first attempt began; the cleaning up must not touch the files of
    // the data set that was merely closed for it.
    EXPECT_TRUE(std::filesystem::exists(FileOf(DataSetPath(QStringLiteral("Kennel")), "dat")));
}

// Each file is offered while Kennel is open. A file that is taken replaces Kennel, and one that is
// refused must leave it open and leave no new files behind.
TEST_F(MainWindowTest, ASettingsFileIsOpenedOnlyWhenItHoldsASectionOfOneOrIsEmpty)
{
    MakeDataSet(QStringLiteral("Kennel"), "Briard");
    // The generator has a fixed seed, so the 3000 bytes are the same in every run. They may
    // contain zero bytes, which is why the text is kept in a std::string and not in a C string.
    std::string junk(3000, '\0');
    std::mt19937 random(19);
    for (char& byte : junk)
        byte = static_cast<char>(random());
    // `opens` is the result expected from OpenBreedDataSet, and `text` is written to the settings
    // file as it stands.
    struct Case {
        const char* name;
        std::string text;
        bool opens;
        int setUps; // the set-up dialogs of a new data set
    };
    // A file that is blank counts as empty and goes through the set-up. "Medical" holds a section
    // of a data set but no breed title, so it opens without the set-up.
    const Case cases[] = {
        {"Junk", junk, false, 0},
        {"Another", "[Window]\r\nWidth=300\r\n", false, 0},
        {"Empty", "", true, 1},
        {"Blank", "\r\n  \r\n", true, 1},
        {"Medical", "[medical]\r\nMedical Field 1=Hips\r\n", true, 0},
    };
    TMain_Window& main = StartAndActivate();
    for (const Case& c : cases) {
        // Kennel is opened again in each pass, because an accepted case has taken its place. The
        // refused cases need it open to show that it stays.
        ASSERT_TRUE(main.OpenBreedDataSet(SettingsFile(QStringLiteral("Kennel"))));
        const QString name = QString::fromLatin1(c.name);
        const std::string settingsFile = PathBytes(SettingsFile(name));
        WriteFile(settingsFile, c.text);
        // Cleared after Kennel has been opened, so the boxes and set-ups counted below belong to
        // the case alone.
        boxes.clear();
        setUps = 0;

        EXPECT_EQ(main.OpenBreedDataSet(SettingsFile(name)), c.opens) << c.name;

        EXPECT_EQ(setUps, c.setUps) << c.name;
        if (c.opens) {
            EXPECT_TRUE(boxes.empty()) << c.name;
            // With a set-up the breed is the "Briard" that the fixture fills in. Without one the
            // file's own name stands in for the missing title: "Medical" gives "Pedigree for
            // Medical (.../Medical)".
            EXPECT_EQ(Caption(), "Pedigree for " + QString::fromLatin1(c.setUps != 0 ? "Briard" : c.name) + " (" +
                                     Folder() + '/' + name + ')')
                << c.name;
            continue;
        }
        // Refused by name, nothing made or written, and the open data set stays.
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        EXPECT_EQ(boxes[0].kind, MessageKind::Error) << c.name;
        EXPECT_TRUE(boxes[0].text.contains(SettingsFile(name))) << c.name;
        // The refused file must keep its bytes; opening it may not add settings to a file that
        // belongs to something else.
        EXPECT_EQ(Contents(settingsFile), c.text) << c.name;
        for (const char* extension : {"dat", "ix", "dia"}) {
            EXPECT_FALSE(std::filesystem::exists(FileOf(DataSetPath(name), extension))) << c.name << " " << extension;
        }
        EXPECT_EQ(Caption(), "Pedigree for Briard (" + Folder() + "/Kennel)") << c.name;
        ASSERT_TRUE(CurrentBreedFile) << c.name;
    }
}

// The breed title is checked in memory and again in the settings file, since OK in the dialog has
// to update the open data set and write it out.
TEST_F(MainWindowTest, BreedOptionsEditTheOpenDataSet)
{
    MakeDataSet(QStringLiteral("Kennel"), "Briard");
    TMain_Window& main = StartAndActivate();
    ScopedCommonDialogAnswers files(OpenDialogAnswers({SettingsFile(QStringLiteral("Kennel"))}));
    main.Action(QStringLiteral("ActionOpen"))->trigger();
    ASSERT_TRUE(CurrentBreedFile);
    NextModal<TSetupBreedDefinitionDlg> definition([](TSetupBreedDefinitionDlg& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("BreedField"))->setText(QStringLiteral("Berger de Brie"));
        dialog.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    });

    main.Action(QStringLiteral("ActionBreedOptions"))->trigger();

    EXPECT_TRUE(definition.ran);
    EXPECT_EQ(CurrentBreedFile->GetBreedFullName(), "Berger de Brie");
    EXPECT_NE(Contents(FileOf(DataSetPath(QStringLiteral("Kennel")), "cfg")).find("Breed Title=Berger de Brie\r\n"),
              std::string::npos);
}

// Offered with animals in a data set that may be written.
TEST_F(MainWindowTest, DeleteRecordsReplacesAnAnimalAndRecomputesTheActions)
{
    MakeDataSet(QStringLiteral("Kennel"), "Briard");
    TMain_Window& main = StartAndActivate();
    ASSERT_TRUE(main.OpenBreedDataSet(SettingsFile(QStringLiteral("Kennel"))));
    // The three animals set up the replacement: the deleted one has an alias and is the sire of
    // Pup, and its description differs from that of the animal that takes its place. Name, alias
    // and offspring must all go over to the kept animal.
    const int32_t deleted = StoreDescribed("Rex of Arden", "Black", 0, "Arden Rex");
    const int32_t kept = StoreDescribed("Arden's Rex", "Black and tan", 0);
    const int32_t pup = StoreDescribed("Pup", "", deleted);
    // The animals were stored directly in the data set, which the window does not notice by
    // itself, so the states of its actions are worked out again here.
    main.UpdateActionStates();
    ASSERT_EQ(ShownButtons(main), QStringList({"Open", "Add", "Delete", "Pedigree", "Descend", "Line Brd.", "Listing",
                                               "Siblings", "Statistics", "Quit"}));
    // The two descriptions differ, "Black" against "Black and tan", and the table lists such
    // conflicts. Ticking IgnoreCheck and pressing OK goes on with the replacement and leaves the
    // kept animal's description as it was.
    ModalWatch<TDeleteAnimalErrorsDlg> conflicts([](TDeleteAnimalErrorsDlg& table) {
        if (!BecomesActive(table))
            return;
        Find<QCheckBox>(table, QStringLiteral("IgnoreCheck"))->setChecked(true);
        Find<QPushButton>(table, QStringLiteral("OKBtn"))->click();
    });
    // Leaves a field by the Tab key, as a user does, and lets pending events run, so that what the
    // dialog does when a field is left has happened before the script goes on.
    const auto tab = [](QWidget* field) {
        QTest::keyClick(field, Qt::Key_Tab);
        Settle();
    };
    NextModal<TDeleteAnimalDataDlg> replace([&](TDeleteAnimalDataDlg& dialog) {
        Retype(Find(dialog, QStringLiteral("NameField")), QStringLiteral("Rex of Arden"));
        tab(Find(dialog, QStringLiteral("NameField")));
        Retype(Find(dialog, QStringLiteral("ReplaceField")), QStringLiteral("Arden's Rex"));
        tab(Find(dialog, QStringLiteral("ReplaceField")));
        // Goes on only when the delete dialog is the active window, so the clicks below do not
        // reach it while another dialog stands in front.
        ASSERT_TRUE(BecomesActive(dialog));
        Find<QCheckBox>(dialog, QStringLiteral("AddAliasCheck"))->setChecked(true);
        QTest::mouseClick(Find<QPushButton>(dialog, QStringLiteral("Confirm")), Qt::LeftButton);
        Settle();
        QTest::mouseClick(Find<QPushButton>(dialog, QStringLiteral("ExitBtn")), Qt::LeftButton);
    });

    QTest::mouseClick(main.Button(QStringLiteral("DelBtn")), Qt::LeftButton);

    ASSERT_TRUE(replace.ran);
    TDog dog(*CurrentBreedFile);
    // The identifier of the deleted animal no longer recalls anything, and Pup's sire has been
    // changed to the kept animal.
    EXPECT_FALSE(dog.RecallData(deleted));
    ASSERT_TRUE(dog.RecallData(pup));
    EXPECT_EQ(dog.GetSire(), kept);
    // The deleted animal's name became an alias through AddAliasCheck, and its own alias moved
    // over too, so three names now lead to one animal.
    for (const char* name : {"Rex of Arden", "Arden Rex", "Arden's Rex"}) {
        EXPECT_EQ(CurrentBreedFile->Get_Animal_PermID(name), kept) << name;
    }
    ASSERT_TRUE(dog.RecallData(kept));
    EXPECT_EQ(dog.GetDescription(), "Black and tan");
    EXPECT_TRUE(boxes.empty());

    // Deleting the last animals takes the action away.
    NextModal<TDeleteAnimalDataDlg> empty([&](TDeleteAnimalDataDlg& dialog) {
        // No replacement is named this time, so each Confirm simply deletes. These are the two
        // animals left after the first round.
        for (const QString& name : {QStringLiteral("Pup"), QStringLiteral("Arden's Rex")}) {
            Retype(Find(dialog, QStringLiteral("NameField")), name);
            tab(Find(dialog, QStringLiteral("NameField")));
            QTest::mouseClick(Find<QPushButton>(dialog, QStringLiteral("Confirm")), Qt::LeftButton);
            Settle();
        }
        QTest::mouseClick(Find<QPushButton>(dialog, QStringLiteral("ExitBtn")), Qt::LeftButton);
    });
    main.Action(QStringLiteral("ActionDelete"))->trigger();
    ASSERT_TRUE(empty.ran);
    // With no animals left the buttons shrink to those of an empty data set, which takes the
    // window working out its action states again after the dialog has closed.
    EXPECT_EQ(CurrentBreedFile->GetNumberOfNames(), 0);
    EXPECT_EQ(ShownButtons(main), QStringList({"Open", "Add", "Quit"}));
    EXPECT_FALSE(main.Action(QStringLiteral("ActionDelete"))->isVisible());
}

// A dialog that closes activates the window, and during a set-up this happens while the new data
// set is half made. The activation must not go back to the data set that was open before.
TEST_F(MainWindowTest, ActivationBetweenTheSetUpDialogsKeepsTheNewDataSet)
{
    MakeDataSet(QStringLiteral("Kennel"), "Briard");
    // Kennel's settings file is kept as bytes, so a write to the wrong data set during the set-up
    // would show.
    const std::string kennelSettings = Contents(FileOf(DataSetPath(QStringLiteral("Kennel")), "cfg"));
    TMain_Window& main = StartAndActivate();
    ScopedCommonDialogAnswers files(
        OpenDialogAnswers({SettingsFile(QStringLiteral("Kennel")), SettingsFile(QStringLiteral("Puppies"))}));
    main.Action(QStringLiteral("ActionOpen"))->trigger();
    // Installed after Kennel is open, so it serves the second Open alone. It activates the window
    // from inside the set-up and then finishes the way the fixture does.
    main.SetNewDataSetSetup([&](QWidget*, Breed_File& file) {
        main.FormActivate(); // the initial title configuration closed
        // The file handed to the set-up must still be the current one after the activation: the
        // same object, not a reopened one.
        EXPECT_EQ(&file, CurrentBreedFile.get());
        return SetUpNewDataSet(file);
    });

    main.Action(QStringLiteral("ActionOpen"))->trigger();

    EXPECT_EQ(Caption(), "Pedigree for Briard (" + Folder() + "/Puppies)");
    EXPECT_EQ(Contents(FileOf(DataSetPath(QStringLiteral("Kennel")), "cfg")), kennelSettings);
}

TEST_F(MainWindowTest, AFailingSetUpIsShownAndLeavesNoDataSetOpen)
{
    TMain_Window& main = StartAndActivate();
    QDir().mkpath(Folder());
    ScopedCommonDialogAnswers files(OpenDialogAnswers({Folder() + QStringLiteral("/Kennel.cfg")}));
    // The return type is spelled out because a lambda that only throws would be deduced as void,
    // which does not convert to a function returning bool.
    main.SetNewDataSetSetup([](QWidget*, Breed_File&) -> bool { throw std::runtime_error("The set-up failed."); });

    main.Action(QStringLiteral("ActionOpen"))->trigger();

    // The last box is looked at, not the first, since the question about creating the data set
    // comes before the error.
    EXPECT_EQ(boxes.back().kind, MessageKind::Error);
    EXPECT_EQ(boxes.back().text, "The set-up failed.");
    EXPECT_FALSE(CurrentBreedFile);
    EXPECT_FALSE(std::filesystem::exists(FileOf(DataSetPath(QStringLiteral("Kennel")), "dat")));
    EXPECT_EQ(Caption(), "Pedigree");
    // A failed set-up must give the window back in working order, with its buttons there for
    // another try.
    EXPECT_FALSE(main.ButtonPanel()->isHidden());
}

// Answering No keeps the file's mode and opens the data set read-only. A later activation must
// neither ask again nor open the data set anew.
TEST_F(MainWindowTest, ReadOnlyDataFileAnsweredNoOpensReadOnlyOnce)
{
    MakeDataSet(QStringLiteral("Kennel"), "Briard");
    const std::string dataFile = FileOf(DataSetPath(QStringLiteral("Kennel")), "dat");
    MakeReadOnly(dataFile);
    TMain_Window& main = StartAndActivate();
    answer = [](const MessageRequest&) { return QDialogButtonBox::No; };

    ASSERT_TRUE(main.OpenBreedDataSet(SettingsFile(QStringLiteral("Kennel"))));
    // The address is kept to show below that the activation left the same object in place.
    const Breed_File* opened = CurrentBreedFile.get();
    main.FormActivate(); // a dialog closed

    EXPECT_EQ(BoxesWithContext(1156), 1);
    EXPECT_TRUE(ReadOnlyDataSet);
    EXPECT_EQ(CurrentBreedFile.get(), opened);
    EXPECT_EQ(Caption(), "Pedigree for Briard (" + Folder() + "/Kennel) - Read Only");
    EXPECT_TRUE(IsReadOnlyFile(dataFile));
    EXPECT_FALSE(main.Menu(MainMenu::Edit)->menuAction()->isVisible());
}

// The default reply, Yes, makes the index file writable again, yet the customization code still
// holds the data set in read-only mode. The two reasons for read-only work independently of each
// other.
TEST_F(MainWindowTest, ReadOnlySwitchKeepsTheDataSetReadOnlyAfterYes)
{
    MakeDataSet(QStringLiteral("Kennel"), "Briard");
    const std::string indexFile = FileOf(DataSetPath(QStringLiteral("Kennel")), "ix");
    MakeReadOnly(indexFile);
    TMain_Window& main = StartAndActivate();
    // Set between start and opening: the options belong to the window, so they do not exist
    // earlier, and the opening already has to see the code.
    SetCustomizationCode(QStringLiteral("000000000001"));

    ASSERT_TRUE(main.OpenBreedDataSet(SettingsFile(QStringLiteral("Kennel"))));

    EXPECT_EQ(BoxesWithContext(1156), 1);
    EXPECT_FALSE(IsReadOnlyFile(indexFile));
    EXPECT_TRUE(ReadOnlyDataSet);
    EXPECT_TRUE(Caption().endsWith(" - Read Only"));
}

TEST_F(MainWindowTest, FilesThatStayReadOnlyOpenTheDataSetReadOnly)
{
    MakeDataSet(QStringLiteral("Kennel"), "Briard");
    const std::string settingsFile = FileOf(DataSetPath(QStringLiteral("Kennel")), "cfg");
    MakeReadOnly(settingsFile);
    TMain_Window& main = StartAndActivate();
    // A clearer that does nothing imitates a file whose mode cannot be changed, which is hard to
    // produce with file permissions alone.
    ScopedReadOnlyClearer refused([](const std::string&) {});

    ASSERT_TRUE(main.OpenBreedDataSet(SettingsFile(QStringLiteral("Kennel"))));

    EXPECT_TRUE(ReadOnlyDataSet);
    EXPECT_TRUE(Caption().endsWith(" - Read Only"));
    // The warning comes last, after the question about the read-only file, and names the file that
    // stayed as it was.
    EXPECT_EQ(boxes.back().kind, MessageKind::Warning);
    EXPECT_TRUE(boxes.back().text.contains(PathText(settingsFile)));
    EXPECT_TRUE(boxes.back().text.endsWith("The data set is opened in read only mode."));
}

TEST_F(MainWindowTest, UpdateFileIsAnnouncedOnceUnlessSwitchedOff)
{
    const struct {
        const char* name;
        const char* code;
        bool announced;
    } cases[] = {{"announced and deleted", "000000000000", true}, {"bit 0x40: left alone", "000000000040", false}};
    MakeDataSet(QStringLiteral("Kennel"), "Briard");
    const std::string updateFile = DataSetPath(QStringLiteral("Kennel")) + ".upd";
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        boxes.clear();
        // Three lines, of which the notice may use just the last: "12/05/2026". The file is
        // written again in each pass, before the window starts.
        WriteFile(updateFile, "first\r\nsecond\r\n12/05/2026\r\n");
        TMain_Window& main = StartAndActivate();
        SetCustomizationCode(QString::fromLatin1(test.code));

        ASSERT_TRUE(main.OpenBreedDataSet(SettingsFile(QStringLiteral("Kennel"))));
        // A second activation right after the opening; the single box expected below shows that
        // the notice is not repeated.
        main.FormActivate();

        EXPECT_EQ(std::filesystem::exists(updateFile), !test.announced);
        if (test.announced) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].kind, MessageKind::Plain);
            EXPECT_EQ(boxes[0].text, "Updated Sequential Files for " + Folder() + "/Kennel\n" +
                                         "have been added as of 12/05/2026.\n"
                                         "Use menu item \"Edit | Import (Read) | Read Sequential Files\"\n"
                                         "to add the updated data to your Breed Data Set.");
        } else {
            EXPECT_TRUE(boxes.empty());
        }
        // Clears away the file that bit 0x40 left alone. Removing a file that is already gone is
        // not an error here, so both cases can share the line.
        std::filesystem::remove(updateFile);
    }
}

TEST_F(MainWindowTest, ActivationTakesInWhatChangedWithoutReopening)
{
    MakeDataSet(QStringLiteral("Kennel"), "Briard");
    TMain_Window& main = StartAndActivate();
    ASSERT_TRUE(main.OpenBreedDataSet(SettingsFile(QStringLiteral("Kennel"))));
    const Breed_File* opened = CurrentBreedFile.get();
    StoreAnimal(*CurrentBreedFile, "Zephyr");

    // Another workstation renames the breed and exports updated files.
    BreedSettings elsewhere;
    // A separate settings object reads and writes the files directly. CurrentBreedFile knows
    // nothing of the new name until the activation reads it from disk.
    ReadSetupFile(elsewhere, DataSetPath(QStringLiteral("Kennel")), false);
    elsewhere.SetBreedFullName("Bouvier des Flandres");
    WriteSetupFile(elsewhere, DataSetPath(QStringLiteral("Kennel")), false);
    WriteFile(DataSetPath(QStringLiteral("Kennel")) + ".upd", "06/01/2027\r\n");
    main.FormActivate();

    // The new breed name and the notice must arrive in the same Breed_File object, with
    // DataSetChanged set, because an animal has been stored in it.
    EXPECT_EQ(CurrentBreedFile.get(), opened);
    EXPECT_TRUE(DataSetChanged);
    EXPECT_EQ(Caption(), "Pedigree for Bouvier des Flandres (" + Folder() + "/Kennel)");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("as of 06/01/2027."));
}

TEST_F(MainWindowTest, LongBreedNameFillsTheCaptionsBreedPart)
{
    const std::string breed(100, 'B');
    MakeDataSet(QStringLiteral("Kennel"), breed);
    TMain_Window& main = StartAndActivate();

    ASSERT_TRUE(main.OpenBreedDataSet(SettingsFile(QStringLiteral("Kennel"))));

    const QString breedPart = Caption().left(Caption().indexOf(QStringLiteral(" (")));
    // "Pedigree for " has 13 characters and the breed 100, which makes 113: the name is shown in
    // full and not cut.
    EXPECT_EQ(breedPart.size(), 113);
    EXPECT_EQ(breedPart, "Pedigree for " + QString::fromStdString(breed));
}

// "Kennel.v3" would reach Kennel's own files if what follows the full stop were taken for an
// extension. The name is therefore refused, both from the dialog and in a direct call, and
// Kennel's settings must keep their bytes.
TEST_F(MainWindowTest, NameWithAFullStopIsRefusedAndReachesNoOtherDataSet)
{
    MakeDataSet(QStringLiteral("Kennel"), "Briard");
    const std::string settingsFile = FileOf(DataSetPath(QStringLiteral("Kennel")), "cfg");
    const std::string before = Contents(settingsFile);
    TMain_Window& main = StartAndActivate();
    ASSERT_TRUE(main.OpenBreedDataSet(SettingsFile(QStringLiteral("Kennel"))));
    ScopedCommonDialogAnswers files(OpenDialogAnswers({Folder() + QStringLiteral("/Kennel.v3")}));
    boxes.clear();

    main.Action(QStringLiteral("ActionOpen"))->trigger();
    EXPECT_FALSE(main.OpenBreedDataSet(Folder() + QStringLiteral("/Kennel.v3.cfg")));
    EXPECT_FALSE(main.OpenBreedDataSet(Folder() + QStringLiteral("/Ken;nel.cfg")));

    // One box for the name from the dialog and one for each of the two direct calls.
    ASSERT_EQ(boxes.size(), 3u);
    for (const MessageRequest& box : boxes)
        EXPECT_EQ(box.kind, MessageKind::Error);
    EXPECT_EQ(setUps, 0);
    EXPECT_EQ(Contents(settingsFile), before);
    EXPECT_EQ(Caption(), "Pedigree for Briard (" + Folder() + "/Kennel)");
    // Kennel itself is missing too: it was opened by a direct call, which does not enter a data
    // set in the recent list as the Open action does.
    EXPECT_EQ(main.LastUsed().Items(), QStringList());
}

// Follows the list through two restarts: it is saved when the window goes, its first entry is
// opened by the next start, and an entry whose files have vanished is dropped at an activation.
TEST_F(MainWindowTest, RecentDataSetsSurviveARestartAndVanishedOnesDropOut)
{
    MakeDataSet(QStringLiteral("Kennel"), "Briard");
    MakeDataSet(QStringLiteral("Other"), "Beagle");
    {
        TMain_Window& main = StartAndActivate();
        ScopedCommonDialogAnswers files(OpenDialogAnswers({SettingsFile(QStringLiteral("Other"))}));
        main.Action(QStringLiteral("ActionOpen"))->trigger();
        // The newer answers take over while both are in scope, so this dialog gets Kennel. Opened
        // last, Kennel heads the list.
        ScopedCommonDialogAnswers again(OpenDialogAnswers({SettingsFile(QStringLiteral("Kennel"))}));
        main.Action(QStringLiteral("ActionOpen"))->trigger();
    }
    const QStringList recent{SettingsFile(QStringLiteral("Kennel")), SettingsFile(QStringLiteral("Other"))};
    const QString caption = Caption();
    // Destroying the window is what saves the list, so the settings are read after it.
    window.reset();
    EXPECT_EQ(settings.Store()->value("Main_Window/LastUsed.Items").toStringList(), recent);

    TMain_Window& main = StartAndActivate();
    EXPECT_EQ(main.LastUsed().Items(), recent);
    EXPECT_EQ(Caption(), caption);
    const QList<QAction*> fileMenu = main.Menu(MainMenu::File)->actions();
    // The recent entries stand near the end of the File menu with two more entries after them.
    // With two names the first is at size - 4 and the second at size - 3.
    EXPECT_EQ(fileMenu.at(fileMenu.size() - 4)->text(), "&1 " + recent[0]);

    // An entry chosen from the File menu goes to the top once it opens, so
    // that the next start opens it.
    fileMenu.at(fileMenu.size() - 3)->trigger();
    const QString other = "Pedigree for Beagle (" + Folder() + "/Other)";
    EXPECT_EQ(Caption(), other);
    const QStringList chosenFirst{recent[1], recent[0]};
    EXPECT_EQ(main.LastUsed().Items(), chosenFirst);
    // The actions are fetched again because the entries have been renumbered. The old size still
    // serves, as the number of names has not changed.
    EXPECT_EQ(main.Menu(MainMenu::File)->actions().at(fileMenu.size() - 4)->text(), "&1 " + recent[1]);
    window.reset();
    StartAndActivate();
    EXPECT_EQ(Caption(), other);

    for (const char* extension : {"cfg", "dat", "ix", "dia"}) {
        // Other is the data set open at this point. Its files are removed behind the window's
        // back, and the activation that follows has to notice.
        std::filesystem::remove(FileOf(DataSetPath(QStringLiteral("Other")), extension));
    }
    window->FormActivate();
    EXPECT_EQ(window->LastUsed().Items(), QStringList({recent[0]}));
}

// One way of leaving the program, with the number of archives it should leave in the backup
// folder.
struct BackupCase {
    const char* name;
    bool animalStored;
    bool automaticBackup;
    bool exitAction; // else the close box
    int backups;
};

// GoogleTest finds this function through the type of its argument and uses it to print a parameter
// by name in failure messages, instead of as raw bytes.
void PrintTo(const BackupCase& test, std::ostream* out)
{
    *out << test.name;
}

// Adds the parameter to the window fixture, so that a TEST_P can use GetParam() together with the
// fixture's members.
class AutomaticBackupTest : public MainWindowTest, public testing::WithParamInterface<BackupCase> {};

TEST_P(AutomaticBackupTest, RunsOnExitOnlyAfterAStore)
{
    const BackupCase& test = GetParam();
    // The option is stored before the start, since the program reads its settings then.
    settings.Store()->setValue("Options/Auto Backup Files", test.automaticBackup ? 1 : 0);
    MakeDataSet(QStringLiteral("Kennel"), "Briard");
    TMain_Window& main = StartAndActivate();
    ASSERT_TRUE(main.OpenBreedDataSet(SettingsFile(QStringLiteral("Kennel"))));
    if (test.animalStored)
        StoreAnimal(*CurrentBreedFile, "Zephyr");
    // The animal was stored behind the window's back. The activation stands for the one that
    // follows a closed editor and lets the window take in the change before it exits.
    main.FormActivate(); // the record editor closed

    if (test.exitAction) {
        main.Action(QStringLiteral("ActionExit"))->trigger();
    } else {
        main.close();
    }

    // Automatic archives have an underscore and more text after the data set's name, so the
    // pattern does not count an archive named plain "Kennel.zip".
    const QStringList archives = QDir(PathText(BackupFolder)).entryList({QStringLiteral("Kennel_*.zip")}, QDir::Files);
    EXPECT_EQ(archives.size(), test.backups) << archives.join(' ').toStdString();
}

// Only storing an animal, having the option on and leaving by the Exit action together give an
// archive; each of the other rows takes away one of the three. The names become part of the test
// names, so they consist of letters alone.
INSTANTIATE_TEST_SUITE_P(MainWindow, AutomaticBackupTest,
                         testing::Values(BackupCase{"ExitAfterStore", true, true, true, 1},
                                         BackupCase{"ExitWithoutStore", false, true, true, 0},
                                         BackupCase{"OptionOff", true, false, true, 0},
                                         BackupCase{"CloseBox", true, true, false, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

// The switch is changed while the data set is open, and it must take effect when the options
// dialog closes, without opening the data set again by hand.
TEST_F(MainWindowTest, ReadOnlySwitchOfTheOptionsTakesEffectOnTheOpenDataSet)
{
    MakeDataSet(QStringLiteral("Kennel"), "Briard");
    TMain_Window& main = StartAndActivate();
    ASSERT_TRUE(main.OpenBreedDataSet(SettingsFile(QStringLiteral("Kennel"))));
    StoreAnimal(*CurrentBreedFile, "Zephyr");

    NextModal<TProgramOptionsDlg> options([](TProgramOptionsDlg& dialog) {
        // Typed in groups of four with hyphens; the effect is that of "000000000001", the form the
        // other tests store directly.
        Find(dialog, QStringLiteral("Custom1"))->setText(QStringLiteral("0000-0000-0001"));
        Find<QPushButton>(dialog, QStringLiteral("OKBtn"))->click();
    });
    main.Action(QStringLiteral("ActionProgramOptions"))->trigger();

    EXPECT_TRUE(options.ran);
    EXPECT_TRUE(ReadOnlyDataSet);
    EXPECT_TRUE(Caption().endsWith(" - Read Only"));
    // The stored animal still counts as a change after the switch to read-only.
    EXPECT_TRUE(DataSetChanged);
    EXPECT_FALSE(main.Menu(MainMenu::Edit)->menuAction()->isVisible());
}

// What each state of the data set offers: the actions, the menus and the
// buttons. The top kennels, the custom inquiry and the OPSX files never show.
TEST_F(MainWindowTest, MenusFollowTheDataSet)
{
    // The groups below are added up in the cases, so each case names what its state adds:
    // `writable` needs no open data set, `akcImports` needs the club AKC, and `animalsWritable`
    // needs animals and permission to write.
    const QStringList always{"ActionOpen",         "ActionPrinterSetup", "ActionExit",     "ActionProgramOptions",
                             "ActionHelpContents", "ActionQuickStart",   "ActionWhatsNew", "ActionAboutTarvex"};
    const QStringList writable{"ActionRestore", "ActionDeleteFile"};
    const QStringList openWritable{"ActionBackup",     "ActionRenameFile", "ActionCopy",
                                   "ActionEdit",       "ActionSeqWrite",   "ActionDelimitedRead",
                                   "ActionTarvexRead", "ActionSeqRead",    "ActionBreedOptions"};
    const QStringList akcImports{"ActionStudBookRead", "ActionNewTitleRead"};
    const QStringList animalsWritable{"ActionEncrypt", "ActionDelete", "ActionMaintain", "ActionDelimitedWrite",
                                      "ActionWriteAlfirin"};
    const QStringList reports{"ActionPedigree",     "ActionDescendant",  "ActionPopularSires", "ActionPopularDams",
                              "ActionLineBreeding", "ActionSiblingList", "ActionTopSires",     "ActionTopDams",
                              "ActionDataListing",  "ActionStatistics"};
    const QStringList allButtons{"Open",      "Add",     "Delete",   "Pedigree",   "Descend",
                                 "Line Brd.", "Listing", "Siblings", "Statistics", "Quit"};
    const struct {
        const char* name;
        bool open;
        int animals;
        const char* club;
        const char* code;
        QStringList visible;
        bool editMenu;
        bool editSubmenus;   // Export and Import
        bool reportSubmenus; // Breeding Diversity and Top Producing
        QStringList buttons;
    } cases[] = {
        {"no data set", false, 0, "AKC", "000000000000", always + writable, true, false, false, {"Open", "Quit"}},
        {"new and empty",
         true,
         0,
         "AKC",
         "000000000000",
         always + writable + openWritable + akcImports,
         true,
         true,
         false,
         {"Open", "Add", "Quit"}},
        {"with animals", true, 2, "AKC", "000000000000",
         always + writable + openWritable + akcImports + animalsWritable + reports, true, true, true, allButtons},
        {"kennel club not AKC", true, 2, "KC", "000000000000",
         always + writable + openWritable + animalsWritable + reports, true, true, true, allButtons},
        {"read-only with animals",
         true,
         2,
         "AKC",
         "000000000001",
         always + reports,
         false,
         false,
         true,
         {"Open", "Pedigree", "Descend", "Line Brd.", "Listing", "Siblings", "Statistics", "Quit"}},
    };
    // Joins the sorted names into one text, so that the order of the groups does not matter and a
    // failure shows both lists in full.
    const auto sorted = [](QStringList names) {
        names.sort();
        return names.join(' ').toStdString();
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The case's name without its spaces serves as the data set's name: "new and empty"
        // becomes "newandempty". Each case thus has files of its own.
        const QString name = QString::fromLatin1(test.name).remove(' ');
        MakeDataSet(name, "Briard", test.animals);
        TMain_Window& main = StartAndActivate();
        SetCustomizationCode(QString::fromLatin1(test.code));
        if (test.open) {
            ASSERT_TRUE(main.OpenBreedDataSet(SettingsFile(name)));
            // The club is changed in memory after the opening, which the window cannot know, so
            // the states are worked out once more below before anything is compared.
            CurrentBreedFile->SetThisKennelClub(test.club);
        }
        main.UpdateActionStates();

        EXPECT_EQ(sorted(VisibleActions(main)), sorted(test.visible));
        for (const char* never : {"ActionTopKennels", "ActionCustomInquiry", "ActionOPSXWrite", "ActionOPSXRead"}) {
            EXPECT_FALSE(main.Action(QString::fromLatin1(never))->isVisible()) << never;
        }
        EXPECT_EQ(main.Menu(MainMenu::Edit)->menuAction()->isVisible(), test.editMenu);
        EXPECT_EQ(main.Menu(MainMenu::Export)->menuAction()->isVisible(), test.editSubmenus);
        EXPECT_EQ(main.Menu(MainMenu::Import)->menuAction()->isVisible(), test.editSubmenus);
        // The title and the contents of the Edit menu are separate matters: without a data set the
        // title shows but there is nothing in the menu. In read-only mode both are gone.
        EXPECT_EQ(VisibleEntries(*main.Menu(MainMenu::Edit)).isEmpty(), !test.open || !test.editMenu);
        EXPECT_EQ(main.Menu(MainMenu::BreedingDiversity)->menuAction()->isVisible(), test.reportSubmenus);
        EXPECT_EQ(main.Menu(MainMenu::TopProducing)->menuAction()->isVisible(), test.reportSubmenus);
        EXPECT_EQ(VisibleEntries(*main.Menu(MainMenu::Report)).isEmpty(), test.animals == 0);
        EXPECT_EQ(ShownButtons(main), test.buttons);
        // The window goes before the data set it shows, in the same order as in the fixture's
        // destructor, and the next case starts with none open.
        window.reset();
        CloseBreedFile(CurrentBreedFile);
    }
}

// The model closes a data set whose rebuild failed; the window drops it once
// the dialog that was using it has closed, and shows no data set open.
TEST_F(MainWindowTest, ADataSetTheModelClosedIsDroppedAfterTheDialogUsingIt)
{
    MakeDataSet(QStringLiteral("Kennel"), "Briard", 2);
    TMain_Window& main = StartAndActivate();
    ASSERT_TRUE(main.OpenBreedDataSet(SettingsFile(QStringLiteral("Kennel"))));
    QDialog dialog(&main);
    bool keptWhileShown = false;
    // The script runs inside exec(), while the dialog is still using the data set. It closes the
    // data set as the model would and then reports it closed.
    const auto ran = WhenShown(dialog, [&] {
        CurrentBreedFile->Done();
        ReportDataSetClosed(*CurrentBreedFile);
        // Lets events run for 300 ms. A window that dropped the data set at once, under the dialog
        // still using it, would be caught by the check that follows.
        QTest::qWait(300);
        keptWhileShown = CurrentBreedFile != nullptr;
        dialog.reject();
    });
    dialog.exec();
    ASSERT_TRUE(*ran);
    EXPECT_TRUE(keptWhileShown);

    // The window drops the data set from the event loop after the dialog has closed, not inside
    // exec(), so the test waits up to two seconds for it.
    EXPECT_TRUE(QTest::qWaitFor([] { return !CurrentBreedFile; }, 2000));
    EXPECT_EQ(Caption(), QStringLiteral("Pedigree"));
    EXPECT_FALSE(main.Action(QStringLiteral("ActionEdit"))->isVisible());
    EXPECT_TRUE(main.Action(QStringLiteral("ActionOpen"))->isVisible());
}

TEST_F(MainWindowTest, BreedPictureAndTheColourAroundIt)
{
    MakeDataSet(QStringLiteral("Kennel"), "Briard");
    TMain_Window& main = StartAndActivate();
    ASSERT_TRUE(main.OpenBreedDataSet(SettingsFile(QStringLiteral("Kennel"))));
    // Neither the breed nor the options name an existing picture.
    EXPECT_TRUE(main.Picture()->isHidden());
    EXPECT_EQ(main.WindowColor(), QApplication::palette().color(QPalette::Button));

    const QColor corner(10, 120, 200);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(corner);
    // One pixel, the right end of the top row, differs from the rest. The colour around the
    // picture must still be that of the other pixels, so it is not taken from there.
    picture.setPixelColor(39, 0, Qt::yellow);
    const QString pictureFile = Folder() + QStringLiteral("/breed.png");
    ASSERT_TRUE(picture.save(pictureFile));
    CurrentBreedFile->SetBreedPictureName(PathBytes(pictureFile));
    main.ShowBreedPicture();
    EXPECT_FALSE(main.Picture()->isHidden());
    EXPECT_EQ(main.WindowColor(), corner);

    // The same name again is not loaded again.
    picture.fill(Qt::green);
    // The file now holds a green picture under the same name. The colour stays as it was, which
    // shows that the name decides whether a picture is loaded, not the contents of the file.
    ASSERT_TRUE(picture.save(pictureFile));
    main.ShowBreedPicture();
    EXPECT_EQ(main.WindowColor(), corner);

    const QString damaged = Folder() + QStringLiteral("/damaged.png");
    // The text begins like a PNG file but has no image in it, so the file exists and fails when it
    // is read.
    WriteFile(PathBytes(damaged), "\x89PNG\r\n\x1a\n not a picture");
    CurrentBreedFile->SetBreedPictureName(PathBytes(damaged));
    main.ShowBreedPicture();
    const QImage& shown = main.Picture()->Picture();
    // A picture that cannot be read is replaced by a drawn one of half the screen's size. On a
    // screen of 800 by 600 that would be 400 by 300, checked for red at its middle (200, 150),
    // with white around it.
    const QSize box = main.screen()->size() / 2;
    EXPECT_EQ(shown.size(), box);
    EXPECT_EQ(shown.pixelColor(box.width() / 2, box.height() / 2), QColor(Qt::red));
    EXPECT_EQ(main.WindowColor(), QColor(Qt::white));
}

TEST_F(MainWindowTest, AboutShowsTheCustomizationCode)
{
    const struct {
        const char* digits;
        const char* modifications;
    } cases[] = {{"000000000041", "  C:0000-0000-0041"}, {"000000000000", ""}};
    TMain_Window& main = StartAndActivate();
    for (const auto& test : cases) {
        SetCustomizationCode(QString::fromLatin1(test.digits));
        // The code was changed directly in the options, so the About text has to be brought up to
        // date by hand. It shows the twelve digits in groups of four: "000000000041" becomes
        // "0000-0000-0041".
        main.UpdateAboutCustomization();
        EXPECT_EQ(main.About1().Modifications, test.modifications) << test.digits;
    }
}

TEST_F(MainWindowTest, ButtonPanelLayout)
{
    const struct {
        bool titles;
        int size;
        const char* openCaption;
    } cases[] = {{true, 56, "Open"}, {false, 36, ""}};
    // The window is started but not activated by the fixture. It is shown and exposed first,
    // because the positions checked below depend on a layout that has been carried out.
    TMain_Window& main = Start();
    main.resize(700, 500);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    for (const auto& test : cases) {
        SCOPED_TRACE(test.titles);
        Options().SetBool("Help", "Button Titles", test.titles);
        main.UpdateActionStates();

        const QToolButton* open = main.Button(QStringLiteral("OpenBtn"));
        const QToolButton* quit = main.Button(QStringLiteral("ExitBtn"));
        // The panel is 2 pixels higher than its buttons: 58 for 56 and 38 for 36. The least width
        // is then 58 + 56 + 10 = 124 with titles and 38 + 36 + 10 = 84 without, and the least
        // height 138 or 118.
        const int panelHeight = test.size + 2;
        EXPECT_EQ(main.ButtonPanel()->height(), panelHeight);
        EXPECT_EQ(open->size(), QSize(test.size, test.size));
        EXPECT_EQ(open->text(), test.openCaption);
        EXPECT_EQ(open->x(), 0);
        EXPECT_EQ(quit->x() + quit->width(), main.ButtonPanel()->width());
        // Only Open stands left of Quit without a data set.
        EXPECT_EQ(main.minimumWidth(), panelHeight + test.size + 10);
        EXPECT_EQ(main.minimumHeight(), panelHeight + 80);
    }
    main.resize(900, 500);
    // The new width reaches the panel through events, so they are run before Quit is checked at
    // the right edge again.
    Settle();
    const QToolButton* quit = main.Button(QStringLiteral("ExitBtn"));
    EXPECT_EQ(quit->x() + quit->width(), main.ButtonPanel()->width());
}

TEST_F(MainWindowTest, WhatsNewShowsTheShippedText)
{
    TMain_Window& main = StartAndActivate();
    QString caption;
    QStringList lines;
    // The caption and lines are copied while the viewer is open, because the dialog may no longer
    // exist once the action has returned.
    NextModal<TReportViewerDlg> viewer([&](TReportViewerDlg& dialog) {
        caption = dialog.windowTitle();
        lines = dialog.Lines();
    });

    main.Action(QStringLiteral("ActionWhatsNew"))->trigger();

    EXPECT_TRUE(viewer.ran);
    EXPECT_EQ(caption, "What's New in TARVEX");
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[0], "What's New in Stirpex");
}

// A new row in the action table without a target fails here by name, before anyone meets a menu
// entry that does nothing.
TEST(MainWindowActions, NoRowOfTheActionTableIsLeftWithoutAHandler)
{
    for (const MainActionDef& def : MainActions())
        EXPECT_NE(def.target, nullptr) << def.name;
}

// The window, its boxes, every action it runs and the "&Top Producing" submenu.
TEST(MainWindowHelp, EveryContextOfTheWindowHasItsPage)
{
    // Contexts that the window uses outside the action table are listed by hand; those of the
    // actions are added from the table. A context of 0 means that the action has none and is
    // skipped.
    std::vector<int> contexts{1156, 2000, 3800};
    for (const MainActionDef& def : MainActions()) {
        if (def.helpContext != 0)
            contexts.push_back(def.helpContext);
    }
    // Context 0 serves as the measure for "no page": a context whose address equals that of 0 has
    // no page of its own.
    for (const int context : contexts)
        EXPECT_NE(HelpPageUrl(context), HelpPageUrl(0)) << context;
}

TEST_F(MainWindowTest, NewDataSetStartsWithTheInitialTitleConfiguration)
{
    TMain_Window& main = StartAndActivate();
    // An empty function takes out the fixture's shortcut, so the window runs its own set-up
    // dialogs for the new data set.
    main.SetNewDataSetSetup({});
    QDir().mkpath(Folder());
    ScopedCommonDialogAnswers files(OpenDialogAnswers({Folder() + QStringLiteral("/Kennel")}));
    QString caption;
    QString total;
    NextModal<TSetupBreedToAKCDefaultsDlg> initialTitles([&](TSetupBreedToAKCDefaultsDlg& dialog) {
        caption = dialog.windowTitle();
        auto* groups = Find<QListWidget>(dialog, QStringLiteral("TitleType"));
        // Inside the script a failing ASSERT leaves the lambda, not the test; it guards item(0)
        // below, which would be null in an empty list.
        ASSERT_GT(groups->count(), 0);
        groups->item(0)->setCheckState(Qt::Checked);
        // Read after the first group has been ticked, since ticking is what brings the total in
        // the label up to date.
        total = Find<QLabel>(dialog, QStringLiteral("Label2"))->text();
        Find<QPushButton>(dialog, QStringLiteral("OKBtn"))->click();
    });
    NextModal<TSetupBreedDefinitionDlg> definition(
        [](TSetupBreedDefinitionDlg& dialog) { dialog.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click(); });

    main.Action(QStringLiteral("ActionOpen"))->trigger();

    // The breed definition follows, and its OK keeps the new data set.
    EXPECT_TRUE(initialTitles.ran);
    EXPECT_TRUE(definition.ran);
    EXPECT_TRUE(CurrentBreedFile);
    EXPECT_EQ(caption, "Initial Title Configuration");
    BreedSettings written;
    // Reads the settings back from disk into an object of their own, so the titles counted are
    // those written and not those still held in memory.
    ReadSetupFile(written, DataSetPath(QStringLiteral("Kennel")), true);
    int titles = 0;
    // Titles are numbered from 1 to kBreedTitles, and one without an abbreviation is unused. The
    // number in use must equal the total the dialog showed for the ticked group.
    for (int title = 1; title <= kBreedTitles; ++title)
        titles += written.GetTitleAbbr(title).empty() ? 0 : 1;
    EXPECT_GT(titles, 0);
    EXPECT_EQ(total, QStringLiteral("Title Groups selected contain %1 titles.").arg(titles));
}
