// From a name selected in a report, the viewer opens that animal's record or
// its pedigree through the jumps the main window installs.
#include "app/record_editor/enter_animal_data_dlg.h"
#include "app/report_viewer/report_jumps.h"
#include "app/report_viewer/report_viewer_dlg.h"
#include "app/reports/pedigree_display_dlg.h"
#include "model/common_routines.h"
#include "model/title_place.h"
#include "tests/app/main_window/main_window_fixture.h"
#include "tests/app/report_viewer/report_viewer_script.h"
#include "tests/app/support/dialog_script.h"

#include <QClipboard>
#include <QFile>
#include <QScopeGuard>

namespace {

QAction* MenuAction(const TReportViewerDlg& viewer, const char* name)
{
    return Find<QAction>(viewer, QString::fromLatin1(name));
}

class ReportJumps : public MainWindowTest {
protected:
    // A data set holding Rex, where CH is a title shown before the name, and a
    // report in the viewer that names CH Rex and CH Max.
    void SetUp() override
    {
        MakeDataSet(QStringLiteral("Kennel"), "Briard");
        TMain_Window& main = StartAndActivate();
        ASSERT_TRUE(main.OpenBreedDataSet(SettingsFile(QStringLiteral("Kennel"))));
        CurrentBreedFile->SetUserTitleAbbr(1, "CH");
        CurrentBreedFile->SetUserTitlePlace(1, PlaceBefore);
        rex = StoreDescribed("Rex", "Black", 0);
        QFile report(Folder() + QStringLiteral("/report.txt"));
        ASSERT_TRUE(report.open(QIODevice::WriteOnly));
        report.write("Sires of the Briard data set\r\nCH Rex         2 litters\r\nCH Max         1 litter\r\n");
        report.close();
        viewer = std::make_unique<TReportViewerDlg>(Options(), &main);
        ASSERT_TRUE(viewer->LoadReport(report.fileName(), QStringLiteral("Sires")));
        viewer->show();
        ASSERT_TRUE(BecomesActive(*viewer));
    }

    void TearDown() override { viewer.reset(); }

    std::unique_ptr<TReportViewerDlg> viewer;
    int32_t rex = 0;
};

TEST_F(ReportJumps, OnlyANameOfTheDataSetOffersTheJumps)
{
    const struct {
        const char* name;
        const char* selected;
        bool jumps;
    } cases[] = {
        {"a titled name of an animal", "CH Rex", true},
        {"the plain name", "Rex", true},
        {"a titled name of no animal", "CH Max", false},
        {"no name", "Sires of", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SelectByMouse(*viewer, QString::fromLatin1(c.selected));
        AskForMenu(*viewer);
        EXPECT_TRUE(viewer->PopupMenu1()->isVisible());
        EXPECT_EQ(MenuAction(*viewer, "ActionEdit")->isEnabled(), c.jumps);
        EXPECT_EQ(MenuAction(*viewer, "ActionPedigree")->isEnabled(), c.jumps);
        EXPECT_TRUE(MenuAction(*viewer, "ActionCopy")->isEnabled());
        viewer->PopupMenu1()->hide();
    }

    // Without the jumps the program installs, neither is offered.
    const ::ReportJumps installed = InstalledReportJumps();
    SetReportJumps({});
    SelectByMouse(*viewer, QStringLiteral("CH Rex"));
    AskForMenu(*viewer);
    EXPECT_FALSE(MenuAction(*viewer, "ActionEdit")->isEnabled());
    EXPECT_FALSE(MenuAction(*viewer, "ActionPedigree")->isEnabled());
    viewer->PopupMenu1()->hide();
    SetReportJumps(installed);

    // A click that selects nothing leaves no menu to offer.
    QTest::mouseClick(viewer->Viewer()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    AskForMenu(*viewer);
    EXPECT_FALSE(viewer->PopupMenu1()->isVisible());
    EXPECT_TRUE(viewer->SelectedName().isEmpty());
}

// A data set open read-only takes no edits: the record editor could not
// save, so the viewer does not offer it.
TEST_F(ReportJumps, AReadOnlyDataSetOffersNoEdit)
{
    const auto readOnly = qScopeGuard([was = ReadOnlyDataSet] { ReadOnlyDataSet = was; });
    ReadOnlyDataSet = true;
    SelectByMouse(*viewer, QStringLiteral("CH Rex"));
    AskForMenu(*viewer);
    EXPECT_FALSE(MenuAction(*viewer, "ActionEdit")->isVisible());
    EXPECT_FALSE(MenuAction(*viewer, "ActionEdit")->isEnabled());
    EXPECT_TRUE(MenuAction(*viewer, "ActionPedigree")->isEnabled());
    viewer->PopupMenu1()->hide();
}

// The selection goes to the record and the pedigree by itself: what the
// user copied elsewhere stays on the clipboard until "Cop&y".
TEST_F(ReportJumps, TheSelectedNameOpensItsRecordAndItsPedigree)
{
    QApplication::clipboard()->setText(QStringLiteral("copied elsewhere"));
    SelectByMouse(*viewer, QStringLiteral("CH Rex"));

    QString edited;
    NextModal<TEnterAnimalDataDlg> editor(
        [&](TEnterAnimalDataDlg& dialog) { edited = Find(dialog, QStringLiteral("A_Name"))->text(); });
    AskForMenu(*viewer);
    ChooseFromMenu(*viewer, "ActionEdit");
    EXPECT_TRUE(editor.ran);
    EXPECT_EQ(edited, "Rex");

    int32_t shown = 0;
    bool ownedByTheViewer = false;
    NextModal<TPedigreeDisplayDlg> pedigree([&](TPedigreeDisplayDlg& dialog) {
        shown = dialog.Subject().AnimalPermID;
        ownedByTheViewer = dialog.parentWidget() == viewer.get();
    });
    AskForMenu(*viewer);
    ChooseFromMenu(*viewer, "ActionPedigree");
    EXPECT_TRUE(pedigree.ran);
    EXPECT_EQ(shown, rex);
    EXPECT_TRUE(ownedByTheViewer);
    EXPECT_TRUE(viewer->findChildren<TPedigreeDisplayDlg*>().isEmpty()) << "the window is freed";

    EXPECT_EQ(QApplication::clipboard()->text(), "copied elsewhere");
    AskForMenu(*viewer);
    ChooseFromMenu(*viewer, "ActionCopy");
    EXPECT_EQ(QApplication::clipboard()->text(), "CH Rex");
    EXPECT_TRUE(boxes.empty());
}

} // namespace
