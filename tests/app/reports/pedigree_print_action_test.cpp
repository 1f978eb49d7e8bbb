// The pedigree window's "&Print": the dialog's choices reach the year-book
// picture, the picture file or the print jobs, and the printer keeps its
// orientation.
#include "app/common/common_dialogs.h"
#include "app/report_viewer/report_viewer_dlg.h"
#include "app/reports/pedigree_print_action.h"
#include "app/reports/pedigree_printer_dlg.h"
#include "app/reports/printer_margins.h"
#include "app/settings/settings_table.h"
#include "model/common_routines.h"
#include "tests/app/reports/pedigree_run_fixture.h"
#include "tests/app/support/dialog_script.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImageReader>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

// Runs the print action with a real dialog that a script fills in and closes, then checks where
// the output went: a picture file, recorded print jobs or a PDF. The printer and the reports
// folder are shared by the whole program, so each test starts from the values set in SetUp. Act
// serves the tests that need nothing but a script; the others build the dialog themselves to use
// another job recorder, expect an exception or press Cancel.
class PedigreePrintAction : public PedigreeRunTest {
protected:
    void SetUp() override
    {
        // The base class goes first here and last in TearDown, so its folder and settings are
        // ready whenever this class uses them.
        PedigreeRunTest::SetUp();
        // The printer outlives a single test, so an orientation left by an earlier one would
        // otherwise carry over.
        ProgramPrinter().setPageOrientation(QPageLayout::Portrait);
        // The recorded jobs each choose a file of their own.
        ProgramPrinter().setOutputFileName(Path("printed.pdf"));
        savedReports_ = std::exchange(ReportsFolder, PathBytes(Path("Reports")));
        QDir().mkpath(Path("Reports"));
        // This setting decides whether the dialog shows its YearBook box, which one of the tests
        // ticks.
        settings_.SetText(kCustomizationSection, "Custom 1", QStringLiteral("000000000020"));
        // With a logo wanted and its file missing, OK would bring up a question instead of closing
        // the dialog.
        settings_.SetBool("Pedigree", "Use Logo", false);
    }
    void TearDown() override
    {
        ReportsFolder = savedReports_;
        PedigreeRunTest::TearDown();
    }

    // The action with `script` run in its dialog.
    PrintActionResult Act(const std::function<void(TPedigreePrinterDlg&)>& script)
    {
        TPedigreePrinterDlg dialog(settings_, *file, nullptr);
        // The script has to be arranged before RunPrintAction, which shows the dialog and does not
        // come back until it is closed.
        const auto ran = WhenShown(dialog, [&] {
            // The size is in inches: 2.0 by 1.5 at 300 dots per inch gives the 600 by 450 pixels
            // the tests expect. Setting a value in code works although these fields stay disabled
            // until a file box is ticked.
            Find<QDoubleSpinBox>(dialog, "FileWidth")->setValue(2.0);
            Find<QDoubleSpinBox>(dialog, "FileHeight")->setValue(1.5);
            script(dialog);
            Find<QPushButton>(dialog, "OKBtn")->click();
        });
        const PrintActionResult result = RunPrintAction(dialog, *file, Pup(), settings_, nullptr, jobs_);
        // Without this check a dialog that never appeared could go unnoticed, since the script's
        // steps would simply not run.
        EXPECT_TRUE(*ran);
        return result;
    }

    // The folder belongs to the base class and is therefore built before this member takes its
    // path.
    RecordedJobs jobs_{dir_.path()};
    std::string savedReports_;
};

TEST_F(PedigreePrintAction, TheYearbookPictureGoesToTheReportsFolderAtTheDialogsSize)
{
    const PrintActionResult result =
        Act([](TPedigreePrinterDlg& dialog) { Find<QCheckBox>(dialog, "YearBook")->click(); });
    EXPECT_EQ(QImageReader(Path("Reports/Subject Pup.jpg")).size(), QSize(600, 450));
    // A picture replaces printing, so no job may have been started.
    EXPECT_TRUE(jobs_.titles.empty());
    EXPECT_TRUE(result.showSizes) << "the stored settings fit the fonts";
    EXPECT_GT(result.sizes.heading, 0);
}

TEST_F(PedigreePrintAction, SaveToAFileAsksForTheNameInTheReportsFolder)
{
    std::vector<FileRequest> asked;
    // The handler below captures this by reference, so changing it later changes what the file
    // dialog answers in the second run.
    std::optional<QString> answer = Path("chart.png");
    ScopedCommonDialogAnswers answers({.fileName = [&](const FileRequest& request) {
        asked.push_back(request);
        return answer;
    }});
    Act([](TPedigreePrinterDlg& dialog) { Find<QCheckBox>(dialog, "FilePrint")->click(); });
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Save Pedigree Image");
    EXPECT_EQ(asked[0].mode, FileRequest::Mode::Save);
    EXPECT_EQ(asked[0].folder, Path("Reports"));
    EXPECT_EQ(asked[0].fileName, "");
    // The suggested extension is jpg, yet the answer's own extension decides: chart.png is written
    // as a PNG.
    EXPECT_EQ(asked[0].defaultSuffix, "jpg");
    EXPECT_EQ(QImageReader(Path("chart.png")).format(), "png");
    EXPECT_EQ(QImageReader(Path("chart.png")).size(), QSize(600, 450));

    // An empty answer stands for a cancelled file dialog. The action then ends without showing
    // sizes and does not fall back to printing.
    answer.reset();
    const PrintActionResult cancelled =
        Act([](TPedigreePrinterDlg& dialog) { Find<QCheckBox>(dialog, "FilePrint")->click(); });
    EXPECT_FALSE(cancelled.showSizes);
    EXPECT_EQ(cancelled.sizes.heading, 0);
    EXPECT_TRUE(jobs_.titles.empty());
}

TEST_F(PedigreePrintAction, EachCopyIsAPrintJobOfItsOwnInTheDialogsOrientation)
{
    // The orientation SetUp gave the printer, which must be in force again once the action is
    // over.
    QPageLayout::Orientation during = QPageLayout::Portrait;
    class WatchedJobs : public RecordedJobs {
    public:
        using RecordedJobs::RecordedJobs;
        // The orientation is read before the base class ends the job, because by the time the
        // action returns it has been put back.
        void EndJob() override
        {
            orientations.push_back(ProgramPrinter().pageLayout().orientation());
            RecordedJobs::EndJob();
        }
        std::vector<QPageLayout::Orientation> orientations;
    };
    WatchedJobs watched(dir_.path());
    TPedigreePrinterDlg dialog(settings_, *file, nullptr);
    const auto ran = WhenShown(dialog, [&] {
        Find<QSpinBox>(dialog, "Copies")->setValue(3);
        // This button chooses landscape, the opposite of the printer's own setting, so both the
        // change and its undoing can be seen.
        Find<QRadioButton>(dialog, "Orientation1")->click();
        Find<QCheckBox>(dialog, "AdjustFontSize")->setChecked(false);
        Find<QPushButton>(dialog, "OKBtn")->click();
    });
    const PrintActionResult result = RunPrintAction(dialog, *file, Pup(), settings_, nullptr, watched);
    EXPECT_TRUE(*ran);
    // The copies are not left to the printer driver: three copies start three jobs, each with a
    // title.
    EXPECT_EQ(watched.titles.size(), 3u);
    EXPECT_EQ(watched.orientations, std::vector<QPageLayout::Orientation>(3, QPageLayout::Landscape));
    EXPECT_EQ(ProgramPrinter().pageLayout().orientation(), during) << "the printer's own orientation again";
    EXPECT_FALSE(result.showSizes) << "sizes are shown only when fitted";
}

// The printer's margins leave no room to print.
TEST_F(PedigreePrintAction, ThePrintersOrientationComesBackAfterAFailure)
{
    // The side margins add up to 9 inches and the top and bottom ones to 11, more than the 8.5
    // inch side of a letter page either way round. The call returns false for margins it refuses,
    // and the expected failure would then not come.
    ASSERT_TRUE(ProgramPrinter().setPageMargins(QMarginsF(4.5, 5.5, 4.5, 5.5), QPageLayout::Inch));
    TPedigreePrinterDlg dialog(settings_, *file, nullptr);
    const auto ran = WhenShown(dialog, [&] {
        Find<QRadioButton>(dialog, "Orientation1")->click();
        Find<QPushButton>(dialog, "OKBtn")->click();
    });
    // The exception passes through the action to its caller, so the orientation has to be restored
    // while it unwinds.
    EXPECT_THROW(RunPrintAction(dialog, *file, Pup(), settings_, nullptr, jobs_), EPrtMargnException);
    EXPECT_TRUE(*ran);
    EXPECT_EQ(ProgramPrinter().pageLayout().orientation(), QPageLayout::Portrait);
}

TEST_F(PedigreePrintAction, CancelDoesNothing)
{
    TPedigreePrinterDlg dialog(settings_, *file, nullptr);
    const auto ran = WhenShown(dialog, [&] { Find<QPushButton>(dialog, "CancelBtn")->click(); });
    const PrintActionResult result = RunPrintAction(dialog, *file, Pup(), settings_, nullptr, jobs_);
    EXPECT_TRUE(*ran);
    EXPECT_TRUE(jobs_.titles.empty());
    EXPECT_FALSE(result.showSizes);
}

// A machine without a printer: the first print asks for the PDF file, and
// the job fails when the print dialog leaves none. Printer Setup then takes a
// file and the next print writes it, and so does the report viewer's Print.
TEST_F(PedigreePrintAction, AfterAFailedStartPrinterSetupAndPrintWriteThePdfAndTheViewerPrintsToo)
{
    // Takes back the file name from SetUp, so that the first print has nowhere to write.
    ProgramPrinter().setOutputFileName(QString());
    // The answers of the print dialog in the order it is asked: no file at first, then one for the
    // pedigree and one for the report.
    const QStringList files{QString(), Path("pedigree.pdf"), Path("report.pdf")};
    std::vector<int> asked;
    ScopedCommonDialogAnswers answers({.print = [&](QPrinter& printer, const PrintRequest& request) {
        // The count is read before the request is added, so the first request gets entry 0. Past
        // the end, value() gives an empty name instead of failing.
        printer.setOutputFileName(files.value(static_cast<qsizetype>(asked.size())));
        asked.push_back(request.helpContext);
        return true;
    }});
    const auto print = [&](const std::function<void(TPedigreePrinterDlg&)>& script) {
        TPedigreePrinterDlg dialog(settings_, *file, nullptr);
        const auto ran = WhenShown(dialog, [&] {
            script(dialog);
            Find<QPushButton>(dialog, "OKBtn")->click();
        });
        // No job recorder is passed, unlike in Act, so real print jobs run and leave real PDF
        // files.
        RunPrintAction(dialog, *file, Pup(), settings_, nullptr);
        EXPECT_TRUE(*ran);
    };
    // The print dialog is accepted but names no file, so the job cannot start and the exception
    // reaches the test.
    EXPECT_THROW(print([](TPedigreePrinterDlg&) {}), std::runtime_error);
    EXPECT_EQ(asked, std::vector<int>{0}) << "the print dialog asked for the missing file";

    print([](TPedigreePrinterDlg& dialog) { Find<QPushButton>(dialog, "PrinterBtn")->click(); });
    // Only Printer Setup, known by its help number 3110, asked this time. The print after it found
    // the file already set and asked nothing.
    EXPECT_EQ(asked, (std::vector<int>{0, 3110}));
    EXPECT_TRUE(IsPdfFile(Path("pedigree.pdf")));

    QFile report(Path("report.txt"));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    report.write("Line 1\r\nLine 2\r\n");
    report.close();
    TReportViewerDlg viewer(settings_, nullptr);
    ASSERT_TRUE(viewer.LoadReport(Path("report.txt"), QStringLiteral("Sibling List")));
    // The viewer asks once more, and the third answer sends the report to a file of its own.
    viewer.ActionPrintReportExecute();
    EXPECT_EQ(asked.size(), 3u);
    EXPECT_TRUE(IsPdfFile(Path("report.pdf")));
}
