// The main window's action table as a whole: which actions each state of the
// data set offers, and the form each offered action opens.
#include "app/common/common_dialogs.h"
#include "app/common/progress_meter.h"
#include "app/exchange/backup_find_files_dlg.h"
#include "app/exchange/export_ospx_file_dlg.h"
#include "app/exchange/export_sequential_files_dlg.h"
#include "app/exchange/import_data_set_dlg.h"
#include "app/exchange/import_sequential_files_dlg.h"
#include "app/help/help_window.h"
#include "app/report_viewer/report_viewer_dlg.h"
#include "app/reports/report_custom_inquiry_dlg.h"
#include "app/reports/report_top_producing_kennels_dlg.h"
#include "tests/app/main_window/main_window_fixture.h"
#include "tests/app/support/dialog_script.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include <map>

namespace {

// Forms named by their class; the help context is the one the form shows.
struct FormRow {
    const char* form;
    int help;
};

// The first window each action opens on a data set with animals.
const std::map<QString, FormRow>& FormsOfTheActions()
{
    static const std::map<QString, FormRow> rows{
        // The save dialog of the backup has no context of its own.
        {"ActionBackup", {"QFileDialog", 2000}},
        {"ActionRestore", {"TBackupFindFilesDlg", 4002}},
        {"ActionDeleteFile", {"TFileDeleteDlg", 2005}},
        {"ActionRenameFile", {"TFileRenameDlg", 2006}},
        {"ActionCopy", {"QFileDialog", 2004}},
        {"ActionEncrypt", {"TDataEncryptionDlg", 5900}},
        {"ActionPrinterSetup", {"QPrintDialog", 2002}},
        {"ActionEdit", {"TEnterAnimalDataDlg", 2900}},
        {"ActionDelete", {"TDeleteAnimalDataDlg", 2300}},
        {"ActionMaintain", {"TDataMaintenanceDlg", 3200}},
        {"ActionDelimitedWrite", {"TExportDelimitedDlg", 5400}},
        {"ActionSeqWrite", {"TExportSequentialFilesDlg", 3400}},
        {"ActionWriteAlfirin", {"TExportAlfirinDlg", 5800}},
        // The files to read are chosen first; the data set to read in the open dialog.
        {"ActionSeqRead", {"QFileDialog", 3301}},
        {"ActionTarvexRead", {"QFileDialog", 2001}},
        {"ActionDelimitedRead", {"QFileDialog", 5200}},
        {"ActionStudBookRead", {"TImportStudBookDlg", 4900}},
        {"ActionNewTitleRead", {"TImportNewTitlesDlg", 5100}},
        // The subject reports ask for their animal first.
        {"ActionPedigree", {"TGetNameForReportDlg", 2400}},
        {"ActionDescendant", {"TGetNameForReportDlg", 2400}},
        {"ActionLineBreeding", {"TGetNameForReportDlg", 2400}},
        {"ActionSiblingList", {"TGetNameForReportDlg", 2400}},
        {"ActionPopularSires", {"TReportBreedingDiversityDlg", 5600}},
        {"ActionPopularDams", {"TReportBreedingDiversityDlg", 5600}},
        {"ActionTopSires", {"TReportTopProducingAnimalsDlg", 3800}},
        {"ActionTopDams", {"TReportTopProducingAnimalsDlg", 3800}},
        {"ActionDataListing", {"TReportAnimalSearchAndListDlg", 3600}},
        {"ActionBreedOptions", {"TSetupBreedDefinitionDlg", 3700}},
        // The form carries 2800, its Help button 28000.
        {"ActionProgramOptions", {"TProgramOptionsDlg", 2800}},
        {"ActionWhatsNew", {"TReportViewerDlg", 3500}},
        {"ActionAboutTarvex", {"TAboutForm", 2000}},
    };
    return rows;
}

// The first modal form that becomes active, the progress window aside; it and
// any form after it are cancelled, so that nothing waits.
class FirstForm {
public:
    FirstForm()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || qobject_cast<TProgressMeter*>(dialog) != nullptr)
                return;
            if (form.isEmpty() && BecomesActive(*dialog)) {
                form = QString::fromLatin1(dialog->metaObject()->className());
                help = HelpContextFor(dialog);
            }
            dialog->reject();
        });
        timer_.start(5);
    }

    QString form;
    int help = -1;

private:
    QTimer timer_;
};

// Actions that open no modal form: the open dialog's road, the exit and the
// help window, tested on their own; and the statistics, whose window counts
// and closes by itself before the viewer shows the report.
const QStringList kWithoutForm{"ActionOpen", "ActionExit", "ActionHelpContents", "ActionQuickStart",
                               "ActionStatistics"};

TEST_F(MainWindowTest, EveryOfferedActionOpensItsForm)
{
    MakeDataSet(QStringLiteral("Kennel"), "Briard", 2);
    TMain_Window& main = StartAndActivate();
    ASSERT_TRUE(main.OpenBreedDataSet(SettingsFile(QStringLiteral("Kennel"))));
    CurrentBreedFile->SetThisKennelClub("AKC");
    main.UpdateActionStates();
    for (const MainActionDef& def : MainActions()) {
        const QString name = QString::fromLatin1(def.name);
        QAction* action = main.Action(name);
        if (!action->isVisible() || kWithoutForm.contains(name))
            continue;
        SCOPED_TRACE(def.name);
        ASSERT_TRUE(action->isEnabled());
        const auto row = FormsOfTheActions().find(name);
        ASSERT_NE(row, FormsOfTheActions().end()) << "no form for an offered action";
        FirstForm shown;
        action->trigger();
        EXPECT_EQ(shown.form.toStdString(), row->second.form);
        EXPECT_EQ(shown.help, row->second.help);
        EXPECT_EQ(action->property("helpContext").toInt(), def.helpContext);
        EXPECT_TRUE(boxes.empty()) << LastBoxText().toStdString();
        ASSERT_TRUE(CurrentBreedFile) << "the data set stays open when the form is cancelled";
    }
}

// The actions kept from the menus run as they are: the OPSX files and the
// kennels are not finished, the custom inquiry opens its dialog.
TEST_F(MainWindowTest, TheActionsNeverOfferedRunTheirUnfinishedWork)
{
    MakeDataSet(QStringLiteral("Kennel"), "Briard", 2);
    TMain_Window& main = StartAndActivate();
    ASSERT_TRUE(main.OpenBreedDataSet(SettingsFile(QStringLiteral("Kennel"))));

    main.ActionOPSXReadExecute();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Not Finished");

    NextModal<TExportOSPXFileDlg> ospx([](TExportOSPXFileDlg&) {});
    main.ActionOPSXWriteExecute();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "Not Finished");
    EXPECT_TRUE(ospx.ran);

    NextModal<TReportTopProducingKennelsDlg> kennels([](TReportTopProducingKennelsDlg&) {});
    main.ActionTopKennelsExecute();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[2].text, "Not Finished");
    EXPECT_TRUE(kennels.ran);

    QString caption;
    NextModal<TReportCustomInquiryDlg> inquiry(
        [&](TReportCustomInquiryDlg& dialog) { caption = dialog.windowTitle(); });
    main.ActionCustomInquiryExecute();
    EXPECT_TRUE(inquiry.ran);
    EXPECT_EQ(caption, "Custom Inquiry");
    EXPECT_EQ(boxes.size(), 3u);
}

// A restore or an import that brings the first animals into the open data
// set offers the reports at once.
TEST_F(MainWindowTest, FirstAnimalsBroughtInOfferTheReports)
{
    MakeDataSet(QStringLiteral("Kennel"), "Briard", 2);
    MakeDataSet(QStringLiteral("Empty"), "Briard");
    TMain_Window& main = StartAndActivate();
    ASSERT_TRUE(main.OpenBreedDataSet(SettingsFile(QStringLiteral("Kennel"))));
    const QString sequential = Folder() + QStringLiteral("/Kennel.da1");
    const QString backup = PathText(BackupFolder) + QStringLiteral("/Empty.zip");
    QString source = sequential;
    ScopedCommonDialogAnswers files({.fileName = [&](const FileRequest& request) -> std::optional<QString> {
        return request.mode == FileRequest::Mode::Save && request.caption.startsWith("Backup") ? backup : source;
    }});
    NextModal<TExportSequentialFilesDlg> exporter(
        [](TExportSequentialFilesDlg& dialog) { Find<QPushButton>(dialog, "StartBtn")->click(); });
    main.Action(QStringLiteral("ActionSeqWrite"))->trigger();
    ASSERT_TRUE(exporter.ran);

    ASSERT_TRUE(main.OpenBreedDataSet(SettingsFile(QStringLiteral("Empty"))));
    main.Action(QStringLiteral("ActionBackup"))->trigger();
    ASSERT_TRUE(QFileInfo::exists(backup));
    EXPECT_EQ(ShownButtons(main), QStringList({"Open", "Add", "Quit"}));

    // The import, started in its set-up window and answered Yes to keeping
    // what it read.
    NextModal<TImportSequentialFilesDlg> setUp(
        [](TImportSequentialFilesDlg& dialog) { Find<QPushButton>(dialog, "StartBtn")->click(); });
    main.Action(QStringLiteral("ActionSeqRead"))->trigger();
    EXPECT_TRUE(setUp.ran);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Accept Sequential File Additions and continue?");
    EXPECT_EQ(CurrentBreedFile->GetNumberOfNames(), 2);
    EXPECT_TRUE(main.Action(QStringLiteral("ActionPedigree"))->isVisible());
    EXPECT_TRUE(main.Menu(MainMenu::TopProducing)->menuAction()->isVisible());
    EXPECT_EQ(ShownButtons(main), QStringList({"Open", "Add", "Delete", "Pedigree", "Descend", "Line Brd.", "Listing",
                                               "Siblings", "Statistics", "Quit"}));

    // The restore of the empty data set takes the reports away again, and
    // restoring the set with animals would bring them back the same way.
    NextModal<TBackupFindFilesDlg> selection([](TBackupFindFilesDlg& dialog) {
        Find<QListWidget>(dialog, QStringLiteral("BackupList"))->setCurrentRow(0);
        QTest::mouseClick(Find<QPushButton>(dialog, QStringLiteral("OKBtn")), Qt::LeftButton);
    });
    main.Action(QStringLiteral("ActionRestore"))->trigger();
    EXPECT_TRUE(selection.ran);
    ASSERT_TRUE(CurrentBreedFile);
    EXPECT_EQ(CurrentBreedFile->GetNumberOfNames(), 0);
    EXPECT_FALSE(main.Action(QStringLiteral("ActionPedigree"))->isVisible());
    EXPECT_EQ(ShownButtons(main), QStringList({"Open", "Add", "Quit"}));

    // Reading the other data set, answered Yes, offers them once more.
    source = SettingsFile(QStringLiteral("Kennel"));
    NextModal<TImportDataSetDlg> dataSet(
        [](TImportDataSetDlg& dialog) { Find<QPushButton>(dialog, "OKBtn")->click(); });
    main.Action(QStringLiteral("ActionTarvexRead"))->trigger();
    EXPECT_TRUE(dataSet.ran);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, "Accept Additions from Breed Data Set and continue?");
    EXPECT_EQ(CurrentBreedFile->GetNumberOfNames(), 2);
    EXPECT_TRUE(main.Action(QStringLiteral("ActionPedigree"))->isVisible());
}

} // namespace
