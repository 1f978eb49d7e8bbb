/*
 * Drives the write actions of the main window from the trigger to the finished files and compares
 * these byte for byte. Each test opens a data set of two animals, and has the answers for the file
 * name and the export dialog in place before it triggers the write. The checks that follow rely on
 * the dialog having run by the time the trigger returns.
 */
#include "app/common/common_dialogs.h"
#include "app/exchange/export_alfirin_dlg.h"
#include "app/exchange/export_delimited_dlg.h"
#include "app/exchange/export_sequential_files_dlg.h"
#include "tests/app/main_window/main_window_fixture.h"
#include "tests/app/support/dialog_script.h"
#include "tests/model/file_bytes.h"

#include <QAction>
#include <QPushButton>

TEST_F(MainWindowTest, WriteDelimitedFileExportsTheOpenDataSet)
{
    MakeDataSet(QStringLiteral("Kennel"), "Briard", 2);
    TMain_Window& main = StartAndActivate();
    ASSERT_TRUE(main.OpenBreedDataSet(SettingsFile(QStringLiteral("Kennel"))));
    QAction* action = main.Action(QStringLiteral("ActionDelimitedWrite"));
    ASSERT_TRUE(action->isVisible() && action->isEnabled());
    EXPECT_EQ(action->text(), "Write &Delimited file");

    const QString target = Folder() + QStringLiteral("/Kennel.csv");
    // The same path answers every file request, whatever its mode or caption.
    ScopedCommonDialogAnswers files({.fileName = [&](const FileRequest&) { return std::optional<QString>(target); }});
    NextModal<TExportDelimitedDlg> script([](TExportDelimitedDlg& dialog) {
        auto* available = Find<QListWidget>(dialog, "AvailableFields");
        // The call to front() needs a match, so this text must equal the dialog's name for the
        // field exactly.
        available->setCurrentItem(available->findItems(QStringLiteral("Animal Name"), Qt::MatchExactly).front());
        QTest::mouseClick(Find<QPushButton>(dialog, "AddBtn"), Qt::LeftButton);
        QTest::mouseClick(Find<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
    });
    action->trigger();

    EXPECT_TRUE(script.ran);
    // One chosen field gives one column: a quoted heading, then a quoted row for each animal. The
    // last row ends in CR LF too.
    EXPECT_EQ(FileBytes(PathBytes(target)), "\"Animal Name\"\r\n\"Animal 1\"\r\n\"Animal 2\"\r\n");
    EXPECT_TRUE(boxes.empty());
}

// Offered with animals in a data set that may be written.
TEST_F(MainWindowTest, WriteAlfirinDataFilesRunsTheExport)
{
    MakeDataSet(QStringLiteral("Kennel"), "Briard", 2);
    TMain_Window& main = StartAndActivate();
    const std::string base = DataSetPath(QStringLiteral("Export"));
    // One callback serves both actions, so it must be in place before the data set is opened. A
    // save request gets the export's base name, and other requests get the settings file to open.
    ScopedCommonDialogAnswers files({.fileName = [&](const FileRequest& request) -> std::optional<QString> {
        if (request.mode == FileRequest::Mode::Save)
            return PathText(base);
        return SettingsFile(QStringLiteral("Kennel"));
    }});
    main.Action(QStringLiteral("ActionOpen"))->trigger();
    QAction* write = main.Action(QStringLiteral("ActionWriteAlfirin"));
    ASSERT_TRUE(write->isVisible() && write->isEnabled());
    NextModal<TExportAlfirinDlg> exporter(
        [](TExportAlfirinDlg& dialog) { dialog.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click(); });

    write->trigger();

    EXPECT_TRUE(exporter.ran);
    EXPECT_EQ(FileBytes(base + ".dbw"), "1|Animal 1|||||||| |||||||\r\n2|Animal 2|||||||| |||||||\r\n");
    // The second file lists each word of the names in lower case with the records that hold it.
    // "Animal 1" and "Animal 2" share "animal", hence 1,2, while the words "1" and "2" lead to one
    // record each.
    EXPECT_EQ(FileBytes(base + ".kxw"), "1|1\r\n2|2\r\nanimal|1,2\r\n");
}

// Offered in a data set that may be written, empty or not.
TEST_F(MainWindowTest, WriteSequentialFilesExportsEveryNamedAnimal)
{
    MakeDataSet(QStringLiteral("Kennel"), "Briard", 2);
    TMain_Window& main = StartAndActivate();
    ASSERT_TRUE(main.OpenBreedDataSet(SettingsFile(QStringLiteral("Kennel"))));
    QAction* action = main.Action(QStringLiteral("ActionSeqWrite"));
    ASSERT_TRUE(action->isVisible() && action->isEnabled());
    const std::string base = DataSetPath(QStringLiteral("Export"));
    // The answer ends in ".DA1" but the result is read from ".da1", so where file names are
    // case-sensitive the export has to write the extension in lower case.
    ScopedCommonDialogAnswers files(
        {.fileName = [&](const FileRequest&) { return std::optional<QString>(PathText(base + ".DA1")); }});
    NextModal<TExportSequentialFilesDlg> script(
        [](TExportSequentialFilesDlg& dialog) { dialog.findChild<QPushButton*>(QStringLiteral("StartBtn"))->click(); });
    action->trigger();

    EXPECT_TRUE(script.ran);
    // The breed given to MakeDataSet opens the first heading line. Fields without a value keep
    // their place between the commas, so both animals have equally many columns.
    EXPECT_EQ(FileBytes(base + ".da1"), "Briard sequential Data Base file\r\nStirpex Data Version 4.1\r\n"
                                        "Animal 1,, ,,,,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,255,,,,,\r\n"
                                        "Animal 2,, ,,,,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,255,,,,,\r\n");
    // An export that succeeds must not bring up a message box.
    EXPECT_TRUE(boxes.empty());
}
