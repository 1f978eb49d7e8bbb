// A pedigree printed on a PDF printer: the printer's margins and
// resolution, the page, the pages of notes and the pause between them.
#include "app/common/program_printer.h"
#include "app/reports/printer_margins.h"
#include "tests/app/reports/pedigree_run_fixture.h"

#include <QPrinter>

// The page is taken as Letter on its side, 11 in wide by 8.5 in high. The margins are checked
// first, then the viewport that SetPrinterViewport works out from them.
TEST(PrinterMargins, ComeFromThePageLayoutInDeviceUnits)
{
    const std::unique_ptr<QPrinter> pdf = NewPdfPrinter();
    QPrinter& printer = *pdf;
    printer.setPageOrientation(QPageLayout::Landscape);
    // The left margin is unlike the other three, so a routine that swapped left and right, or took
    // one margin for both, would fail below.
    printer.setPageMargins(QMarginsF(0.5, 0.25, 0.25, 0.25), QPageLayout::Inch);
    const PrinterResolutions dpi = GetPrinterResolutions(printer);
    // With a resolution of 0 the expected left and right margins would be 0 too, and the
    // comparisons would prove nothing.
    ASSERT_GT(dpi.dpiX, 0);
    const PrinterMargins margins = GetPrinterMargins(printer);
    // At 1200 dpi, for example, half an inch is 600 units and a quarter inch is 300.
    EXPECT_EQ(margins.left, dpi.dpiX / 2);
    EXPECT_EQ(margins.top, dpi.dpiY / 4);
    EXPECT_EQ(margins.right, dpi.dpiX / 4);
    EXPECT_EQ(margins.bottom, dpi.dpiY / 4);
    const PrinterViewport viewport =
        SetPrinterViewport(margins, dpi.dpiX, dpi.dpiY, 0, 0, printer.width(), printer.height());
    // The origin counts from the corner of the printable area, not of the sheet, so margin and
    // origin together must make half an inch. At 1200 dpi the left margin is already 600 and
    // originX must be 0; the top margin is 300 and originY must add the other 300.
    EXPECT_EQ(viewport.originX + margins.left, dpi.dpiX / 2) << "0.5 in on every side";
    EXPECT_EQ(viewport.originY + margins.top, dpi.dpiY / 2);
    // Half an inch goes off at both ends: 10 in by 7.5 in remain, at 1200 dpi 12000 by 9000.
    // Writing 8.5 in as 17 / 2, multiplied first, keeps the sum in whole numbers.
    EXPECT_EQ(viewport.width, 11 * dpi.dpiX - dpi.dpiX);
    EXPECT_EQ(viewport.height, 17 * dpi.dpiY / 2 - dpi.dpiY);
}

namespace {

// Margins that leave no printable area.
void LeaveNoPrintableArea(QPrinter& printer)
{
    // On an upright Letter sheet, 8.5 by 11 in, the side margins take 9 in and the top and bottom
    // ones 11 in, so nothing is left either way. A failed ASSERT leaves this helper but not the
    // test that called it.
    ASSERT_TRUE(printer.setPageMargins(QMarginsF(4.5, 5.5, 4.5, 5.5), QPageLayout::Inch));
}

} // namespace

TEST(PrinterMargins, APrinterWithoutAPrintableAreaRaisesTheRoutinesName)
{
    const std::unique_ptr<QPrinter> printer = NewPdfPrinter();
    LeaveNoPrintableArea(*printer);
    // A try block rather than EXPECT_THROW, because the text of the exception is checked as well
    // as its type.
    try {
        GetPrinterMargins(*printer);
        ADD_FAILURE() << "no exception";
    } catch (const EPrtMargnException& failure) {
        EXPECT_STREQ(failure.what(), "GetPrinterMargins");
    }
}

class PedigreePrinting : public PedigreeRunTest {
protected:
    RecordedJobs jobs_{dir_.path()};
};

TEST_F(PedigreePrinting, AFullPagePrintsAsOneJobNamedAfterTheSubject)
{
    PedigreePrintOptions options = FullPage();
    options.landscape = false;
    const PedigreeFontSizes sizes = PrintPedigree(Run(options), jobs_);
    ASSERT_EQ(jobs_.titles.size(), 1u);
    EXPECT_EQ(jobs_.titles[0], "Pedigree of " + FromCp1252(Titled("Subject Pup")));
    // RecordedJobs counts a job's first page in BeginJob and adds one for each NewPage, so 1 means
    // that NewPage was not called.
    EXPECT_EQ(jobs_.pages[0], 1);
    EXPECT_TRUE(IsPdfFile(Path("job1.pdf")));
    EXPECT_EQ(ProgramPrinter().pageLayout().orientation(), QPageLayout::Portrait) << "the dialog's orientation";
    EXPECT_GT(sizes.heading, 0);
    EXPECT_GT(sizes.body, 0);
    EXPECT_TRUE(messages_.boxes.empty());
}

TEST_F(PedigreePrinting, NotesFollowOnAPageOfTheirOwnOrInAJobAfterThePause)
{
    // The same options serve three runs: notes without the pause, notes with it, and the pause
    // without notes.
    PedigreePrintOptions options = FullPage();
    options.annotated = true;
    PrintPedigree(Run(options), jobs_);
    EXPECT_EQ(jobs_.pages, std::vector<int>{2}) << "one job: the chart and a page of notes";
    EXPECT_TRUE(messages_.boxes.empty());

    options.pagePause = true;
    RecordedJobs paused(dir_.path() + QStringLiteral("/paused"));
    // RecordedJobs just joins the folder to the file name, so the folder has to exist before the
    // job opens its file.
    QDir().mkpath(dir_.path() + QStringLiteral("/paused"));
    PrintPedigree(Run(options), paused);
    EXPECT_EQ(paused.pages, (std::vector<int>{1, 1})) << "the notes are a job of their own";
    // The first run left no boxes, so this one belongs to the run with the pause.
    ASSERT_EQ(messages_.boxes.size(), 1u);
    EXPECT_EQ(messages_.boxes[0].text, "Load Paper for Notations");
    EXPECT_EQ(messages_.boxes[0].helpContext, 1123);
    EXPECT_EQ(messages_.boxes[0].kind, MessageKind::Confirmation);
    EXPECT_TRUE(IsPdfFile(dir_.path() + QStringLiteral("/paused/job2.pdf")));

    // pagePause is still on: without notes it must not bring about a second job. The numbering of
    // a new RecordedJobs starts again, so this run writes over the first run's job1.pdf.
    options.annotated = false;
    RecordedJobs plain(dir_.path());
    PrintPedigree(Run(options), plain);
    EXPECT_EQ(plain.pages, std::vector<int>{1});
}

TEST_F(PedigreePrinting, AFailedJobIsAbandonedAndTheFailurePassesOn)
{
    // BeginJob is left as it is, so the job really starts and the failure comes in the middle of
    // it.
    class FailingPage : public RecordedJobs {
    public:
        using RecordedJobs::RecordedJobs;
        void NewPage() override { throw std::runtime_error("paper jam"); }
        void AbortJob() override
        {
            // The count comes on top of the inherited AbortJob, which still has to run for the job
            // that was begun.
            ++aborted;
            RecordedJobs::AbortJob();
        }
        int aborted = 0;
    } failing(dir_.path());
    PedigreePrintOptions options = FullPage();
    // Without notes the chart fits one page, NewPage would not be called and nothing would fail.
    options.annotated = true;
    EXPECT_THROW(PrintPedigree(Run(options), failing), std::runtime_error);
    EXPECT_EQ(failing.aborted, 1);
}

TEST_F(PedigreePrinting, APrinterWithoutAPrintableAreaFailsTheJobAndTheNextPrints)
{
    LeaveNoPrintableArea(ProgramPrinter());
    EXPECT_THROW(PrintPedigree(Run(FullPage()), jobs_), EPrtMargnException);
    // The margins belong to the program's printer and outlast the failed run, so they are put
    // right before the next one.
    ProgramPrinter().setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
    PrintPedigree(Run(FullPage()), jobs_);
    // The number is 2 because the failed run had already come through BeginJob, which records the
    // title from which the file is numbered.
    EXPECT_TRUE(IsPdfFile(Path("job2.pdf")));
}

// Qt keeps a PDF printer whose job could not start for want of a file
// "Active" for good; the program's printer is then replaced by one with the
// same settings.
TEST_F(PedigreePrinting, AJobThatCouldNotStartLeavesAPrinterThatPrints)
{
    class JobsWithoutAFile : public RecordedJobs {
    public:
        using RecordedJobs::RecordedJobs;
        // Goes past RecordedJobs::BeginJob, so no file name is set and no page count is started.
        // NewPage must not be reached with this class, as it adds to the last count.
        QPainter& BeginJob(const QString& title) override { return PedigreePrintJobs::BeginJob(title); }
    } withoutAFile(dir_.path());
    // Two copies and a creator text are not what a new printer starts with, so they show that the
    // settings were carried over.
    ProgramPrinter().setCopyCount(2);
    ProgramPrinter().setCreator(QStringLiteral("kept"));
    EXPECT_THROW(PrintPedigree(Run(FullPage()), withoutAFile), std::runtime_error);
    // ProgramPrinter() is asked anew for each check; a reference kept from before the failure
    // could point to the printer that was replaced.
    EXPECT_EQ(ProgramPrinter().printerState(), QPrinter::Idle);
    EXPECT_EQ(ProgramPrinter().pageLayout().pageSize().id(), QPageSize::Letter) << "the settings are kept";
    EXPECT_EQ(ProgramPrinter().copyCount(), 2);
    EXPECT_EQ(ProgramPrinter().creator(), "kept");
    PrintPedigree(Run(FullPage()), jobs_);
    EXPECT_TRUE(IsPdfFile(Path("job1.pdf")));
}
