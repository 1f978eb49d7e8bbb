/*
 * Checks a report's way from lines of text to paper, file, clipboard and window. The pagination
 * tests take the arithmetic alone, the printing tests send lines through PrintReportPages into a
 * sink, and the viewer tests load a report file and print it from the dialog. RecordingSink keeps
 * the calls in the order they came, while PrinterPageSink makes a real PDF whose pages are
 * counted. The recorded prints use a page length of 60, which leaves room for 57 lines of the
 * report.
 */
#include "app/common/common_dialogs.h"
#include "app/common/message_boxes.h"
#include "app/report_viewer/report_file.h"
#include "app/report_viewer/report_pagination.h"
#include "app/report_viewer/report_printing.h"
#include "app/report_viewer/report_viewer_dlg.h"
#include "app/settings/program_settings.h"
#include "tests/app/common/scoped_pdf_printer.h"
#include "tests/app/support/qt_printers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

QStringList NumberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QString("line %1").arg(i);
    return lines;
}

// Records what a print would put on paper.
class RecordingSink : public ReportPageSink {
public:
    void BeginJob(const QString& title) override { events << "begin " + title; }
    void NewPage() override { events << "new page"; }
    void Header(const QString& caption, const QString& rightText) override
    {
        events << "header " + caption + " | " + rightText;
    }
    void Line(int lineOnPage, const QString& text) override { events << QString("%1: %2").arg(lineOnPage).arg(text); }
    void EndJob() override { events << "end"; }
    void AbortJob() override { events << "abort"; }

    // Keeps the order of the events. Text lines are recorded with their line number in front, so a
    // search for "header" or "end" cannot pick one up.
    QStringList Matching(const QString& prefix) const
    {
        QStringList found;
        for (const QString& event : events) {
            if (event.startsWith(prefix))
                found << event;
        }
        return found;
    }
    QStringList events;
};

TEST(ReportPagination, PagesHoldLMinusThreeLines)
{
    // The height holds 66 lines and the result is six fewer. Three more go when the report's lines
    // are placed, which leaves 57.
    EXPECT_EQ(ReportLinesPerPage(66 * 50, 50), 60);
    EXPECT_EQ(ReportPageCount(120, 60), 3);
    // Each entry is the page number, its first line counted from 0, and its number of lines: 57 +
    // 57 + 6 makes the 120.
    EXPECT_EQ(ReportPages(120, 60), (std::vector<ReportPage>{{1, 0, 57}, {2, 57, 57}, {3, 114, 6}}));
    EXPECT_EQ(ReportPages(120, 60, 2, 2), (std::vector<ReportPage>{{2, 57, 57}}));
    // A last page beyond the end is cut to the real one, so 3 to 9 gives page 3 alone.
    EXPECT_EQ(ReportPages(120, 60, 3, 9), (std::vector<ReportPage>{{3, 114, 6}}));
    EXPECT_EQ(ReportPages(57, 60).size(), 1u);
    EXPECT_EQ(ReportPages(58, 60).size(), 2u);
    EXPECT_EQ(ReportPages(1, 60), (std::vector<ReportPage>{{1, 0, 1}}));
    EXPECT_TRUE(ReportPages(0, 60).empty());
    // A page too short for the header still carries one line: no endless pages.
    EXPECT_EQ(ReportPageCount(5, 2), 5);
    // A line height of 0 must not lead to a division by zero; the page length it gives still puts
    // one line on each page.
    EXPECT_EQ(ReportPageCount(5, ReportLinesPerPage(100, 0)), 5);
}

TEST(ReportPagination, CopiesAreJobsWhenCollated)
{
    struct Case {
        const char* name;
        int copies;
        bool collate, printerMakesCopies, outputIsFile;
        // The four numbers are jobs, the printer's own copy count, repeats of the whole range and
        // repeats of each page. At most one of them differs from 1 in these cases, so their
        // product is the number of copies: three uncollated copies on a printer that makes none
        // are {1, 1, 1, 3}. Asking for 0 copies still prints one.
        ReportCopies expected;
    };
    for (const Case& c : {
             Case{"collated: a job each", 2, true, true, false, {2, 1, 1, 1}},
             Case{"uncollated: the printer's copy count", 2, false, true, false, {1, 2, 1, 1}},
             Case{"uncollated, printer without copies", 3, false, false, false, {1, 1, 1, 3}},
             Case{"collated into a file: the range again", 2, true, false, true, {1, 1, 2, 1}},
             Case{"uncollated into a file", 2, false, false, true, {1, 1, 1, 2}},
             Case{"no copies asked", 0, false, true, false, {1, 1, 1, 1}},
         }) {
        EXPECT_EQ(SplitCopies(c.copies, c.collate, c.printerMakesCopies, c.outputIsFile), c.expected) << c.name;
    }
}

TEST(ReportPrinting, EveryPageHasItsHeaderThenItsLinesFromLineThree)
{
    RecordingSink sink;
    std::vector<int> percents;
    const ReportPrintRequest request{.caption = "Sibling List", .date = "03/14/2026", .linesPerPage = 60};
    const PrintOutcome outcome = PrintReportPages(NumberedLines(120), request, sink, [&](int percent) {
        percents.push_back(percent);
        return true;
    });
    EXPECT_EQ(outcome, PrintOutcome::Printed);
    EXPECT_EQ(sink.Matching("header"),
              QStringList({"header Sibling List | 03/14/2026  p. 1", "header Sibling List | 03/14/2026  p. 2",
                           "header Sibling List | 03/14/2026  p. 3"}));
    EXPECT_EQ(sink.events[0], "begin Sibling List");
    // Event 0 begins the job and event 1 is the header, so the first line is event 2. The 57 lines
    // take places 3 to 59 on the page and events 2 to 58, and the next page starts at event 59.
    EXPECT_EQ(sink.events[2], "3: line 1");
    EXPECT_EQ(sink.events[58], "59: line 57");
    EXPECT_EQ(sink.events[59], "new page");
    EXPECT_EQ(sink.events[61], "3: line 58");
    EXPECT_EQ(sink.events.last(), "end");
    // Progress is reported once per line, does not fall, and ends at 100.
    ASSERT_EQ(percents.size(), 120u);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(percents.back(), 100);
}

TEST(ReportPrinting, OneLineReportPrints)
{
    RecordingSink sink;
    int lastPercent = -1;
    // With a single line the first progress call has to say 100 already.
    PrintReportPages({"only"}, {.caption = "", .date = "d", .linesPerPage = 60}, sink, [&](int percent) {
        lastPercent = percent;
        return true;
    });
    EXPECT_EQ(sink.events, QStringList({"begin ", "header  | d  p. 1", "3: only", "end"}));
    EXPECT_EQ(lastPercent, 100);
}

// NewPage comes between pages and not before the first one printed, so a range that starts at page
// 2 opens with its header. The header keeps the page's number in the whole report.
TEST(ReportPrinting, PageRangeTwoToTwoPrintsOnePageWithoutABlankFirst)
{
    RecordingSink sink;
    ReportPrintRequest request{.caption = "C", .date = "d", .linesPerPage = 60, .fromPage = 2, .toPage = 2};
    PrintReportPages(NumberedLines(120), request, sink, [](int) { return true; });
    EXPECT_TRUE(sink.Matching("new page").isEmpty());
    EXPECT_EQ(sink.Matching("header"), QStringList({"header C | d  p. 2"}));
    EXPECT_EQ(sink.events[2], "3: line 58");
    EXPECT_EQ(sink.events.size(), 2 + 57 + 1);
}

TEST(ReportPrinting, CopiesCollatedAsJobsOrRepeatedPagesInOneJob)
{
    RecordingSink collated;
    std::vector<int> percents;
    PrintReportPages(NumberedLines(70), {.caption = "C", .date = "d", .linesPerPage = 60, .copies = {2, 1, 1, 1}},
                     collated, [&](int percent) {
                         percents.push_back(percent);
                         return true;
                     });
    EXPECT_EQ(collated.Matching("begin").size(), 2);
    EXPECT_EQ(collated.Matching("end").size(), 2);
    EXPECT_EQ(collated.Matching("header").size(), 4);
    // 70 lines make two pages, of 57 and 13. When the first copy is done the progress is 50,
    // because it runs over the 140 lines of both copies.
    EXPECT_EQ(percents[69], 50);
    EXPECT_EQ(*std::max_element(percents.begin(), percents.end()), 100);

    RecordingSink repeated;
    PrintReportPages(NumberedLines(70), {.caption = "C", .date = "d", .linesPerPage = 60, .copies = {1, 1, 1, 2}},
                     repeated, [](int) { return true; });
    EXPECT_EQ(repeated.Matching("begin").size(), 1);
    // Repeating each page puts the two copies of page 1 together, where repeating the range,
    // further down, gives pages 1, 2, 1, 2.
    EXPECT_EQ(repeated.Matching("header"),
              QStringList({"header C | d  p. 1", "header C | d  p. 1", "header C | d  p. 2", "header C | d  p. 2"}));

    RecordingSink rangeAgain;
    // The list still holds the figures of the first print, and percents[69] would be one of those.
    percents.clear();
    PrintReportPages(NumberedLines(70), {.caption = "C", .date = "d", .linesPerPage = 60, .copies = {1, 1, 2, 1}},
                     rangeAgain, [&](int percent) {
                         percents.push_back(percent);
                         return true;
                     });
    EXPECT_EQ(rangeAgain.Matching("begin").size(), 1);
    EXPECT_EQ(rangeAgain.Matching("new page").size(), 3);
    EXPECT_EQ(rangeAgain.Matching("header"),
              QStringList({"header C | d  p. 1", "header C | d  p. 2", "header C | d  p. 1", "header C | d  p. 2"}));
    EXPECT_EQ(percents[69], 50);
    EXPECT_EQ(percents.back(), 100);
}

TEST(ReportPrinting, CancelAbandonsTheJob)
{
    RecordingSink sink;
    int calls = 0;
    // The tenth call is the first to return false, so the print stops on page 1 of the first copy.
    // The sink gets an abort in place of the end, and the second job is not begun.
    const PrintOutcome outcome =
        PrintReportPages(NumberedLines(120), {.caption = "C", .date = "d", .linesPerPage = 60, .copies = {2, 1, 1, 1}},
                         sink, [&](int) { return ++calls < 10; });
    EXPECT_EQ(outcome, PrintOutcome::Cancelled);
    EXPECT_EQ(sink.events.last(), "abort");
    EXPECT_TRUE(sink.Matching("end").isEmpty());
    EXPECT_EQ(sink.Matching("begin").size(), 1);
}

// Counts the page objects in the file's bytes; the (?!s) keeps the /Pages nodes out of the count.
// Latin-1 turns each byte into one character, so binary parts can be searched too. A file that
// cannot be opened gives -1, which matches no expected count.
int PdfPageCount(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return static_cast<int>(QString::fromLatin1(file.readAll()).count(QRegularExpression("/Type\\s*/Page(?!s)")));
}

TEST(ReportPrinting, PrintsToPdfAndAnAbandonedJobWritesNothing)
{
    QTemporaryDir dir;
    const ScopedPdfPrinter printer;
    ProgramPrinter().setOutputFileName(dir.filePath("report.pdf"));
    PrinterPageSink sink(QFont("FixedSys", 10));
    const int linesPerPage = sink.LinesPerPage();
    ASSERT_GT(linesPerPage, 10);
    // Two full pages and five more lines make three pages, whatever page length the printer gives.
    const int lineCount = ReportLinesOnPage(linesPerPage) * 2 + 5;
    const ReportPrintRequest request{.caption = "Statistics", .date = "d", .linesPerPage = linesPerPage};
    EXPECT_EQ(PrintReportPages(NumberedLines(lineCount), request, sink, [](int) { return true; }),
              PrintOutcome::Printed);
    EXPECT_EQ(PdfPageCount(dir.filePath("report.pdf")), 3);

    ProgramPrinter().setOutputFileName(dir.filePath("abandoned.pdf"));
    // The job is stopped at 50 percent, when the first page is already complete, and even then no
    // file may appear.
    PrintReportPages(NumberedLines(lineCount), request, sink, [](int percent) { return percent < 50; });
    EXPECT_FALSE(QFile::exists(dir.filePath("abandoned.pdf")));
}

class ReportViewer : public testing::Test {
protected:
    // Takes raw bytes, so a test controls the encoding and the line ends. The file is closed as
    // the function returns, which puts the bytes on disk before the viewer reads them. A second
    // call replaces the report of the first.
    QString WriteReport(const QByteArray& bytes)
    {
        const QString name = dir_.filePath("P32report.tmp");
        QFile file(name);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return name;
    }

    // Declared first because options_ is built from its path, and members are initialised in the
    // order of their declaration.
    QTemporaryDir dir_;
    ProgramSettings options_{{dir_.path(), dir_.path()}};
    ScopedPdfPrinter printer_;
};

TEST_F(ReportViewer, EmptyFileShowsNothingAndMissingFileSaysSo)
{
    std::vector<MessageRequest> messages;
    // Records each message and answers Ok, so that no box waits for a click.
    ScopedMessageAnswerer answerer([&](const MessageRequest& request) {
        messages.push_back(request);
        return QDialogButtonBox::Ok;
    });
    // Should the viewer open a window after all, close it rather than wait.
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    safety.start(5000);
    TReportViewerDlg viewer(options_, nullptr);
    viewer.ViewReport(WriteReport(""), "Empty");
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(viewer.isVisible());

    const QString missing = dir_.filePath("gone.tmp");
    EXPECT_FALSE(viewer.LoadReport(missing, "Missing"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "File:  " + missing + "  not found.");
    EXPECT_EQ(messages[0].kind, MessageKind::Information);
    EXPECT_EQ(messages[0].buttons, QDialogButtonBox::Ok);
}

TEST_F(ReportViewer, LoadsWindows1252LinesAndCopiesTheWholeReport)
{
    TReportViewerDlg viewer(options_, nullptr);
    // The byte \xe9 is é in Windows-1252 but would be broken text as UTF-8. The final line end
    // closes the second line and does not add an empty third one.
    ASSERT_TRUE(viewer.LoadReport(WriteReport("Ch. Andr\xe9 du Bois\r\nsecond\r\n"), "Sibling List"));
    EXPECT_EQ(viewer.windowTitle(), "Sibling List");
    EXPECT_EQ(viewer.Lines(), QStringList({QString::fromUtf8("Ch. Andr\u00e9 du Bois"), "second"}));
    viewer.ActionCopyExecute();
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("Ch. Andr\u00e9 du Bois\nsecond"));
}

TEST_F(ReportViewer, SavedFileStartsWithTheCaptionAndKeepsLongLinesWhole)
{
    const QString longLine(300, 'x');
    const QString name = dir_.filePath("saved.TXT");
    SaveReportText(name, "Descendant List", {QString::fromUtf8("Andr\u00e9"), longLine});
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The caption and an empty line come first, each line ends in CR LF, and é is a single byte
    // again.
    EXPECT_EQ(file.readAll(), "Descendant List\r\n\r\nAndr\xe9\r\n" + longLine.toLatin1() + "\r\n");

    // An empty caption takes the blank line below it away as well. The shorter text also shows
    // that saving replaces the old contents.
    SaveReportText(name, "", {"a"});
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "a\r\n");
}

TEST_F(ReportViewer, PrintsTheRangeAndCopiesChosenInThePrintDialog)
{
    QPrinter& printer = ProgramPrinter();
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 2);
    printer.setCopyCount(2);
    printer.setCollateCopies(true);
    TReportViewerDlg viewer(options_, nullptr);
    QStringList lines = NumberedLines(120);
    ASSERT_TRUE(viewer.LoadReport(WriteReport(lines.join("\r\n").toLatin1()), "Line Breeding"));
    RecordingSink sink;
    EXPECT_EQ(viewer.PrintReport(sink, 60), PrintOutcome::Printed);
    // Into a file both copies go into the one job.
    EXPECT_EQ(sink.Matching("begin"), QStringList({"begin Line Breeding"}));
    EXPECT_EQ(sink.Matching("header").size(), 2);
    EXPECT_TRUE(sink.Matching("header").first().endsWith("  p. 2"));
    EXPECT_TRUE(sink.Matching("header").last().endsWith("  p. 2"));
    // The copies were made by repeating the page, so the printer's own count has to be 1 or it
    // would multiply them again.
    EXPECT_EQ(printer.copyCount(), 1);
    EXPECT_FALSE(viewer.Printing());
}

TEST_F(ReportViewer, CollatedCopiesIntoAFileAreAllInTheFile)
{
    QPrinter& printer = ProgramPrinter();
    printer.setOutputFileName(dir_.filePath("copies.pdf"));
    printer.setCopyCount(2);
    printer.setCollateCopies(true);
    TReportViewerDlg viewer(options_, nullptr);
    PrinterPageSink sink(QFont("FixedSys", 10));
    const int linesPerPage = sink.LinesPerPage();
    // One line more than a page holds makes two pages, and two copies of them make the four
    // counted below.
    ASSERT_TRUE(
        viewer.LoadReport(WriteReport(NumberedLines(ReportLinesOnPage(linesPerPage) + 1).join("\n").toLatin1()), "C"));
    EXPECT_EQ(viewer.PrintReport(sink, linesPerPage), PrintOutcome::Printed);
    EXPECT_EQ(PdfPageCount(dir_.filePath("copies.pdf")), 4);
}

TEST_F(ReportViewer, PrintSaveAndFontAskThroughTheAnswerableDialogs)
{
    options_.SetText("Options", "Report Directory", dir_.path());
    std::vector<PrintRequest> printAsked;
    std::vector<FileRequest> fileAsked;
    // Each answer takes the place of a dialog and keeps the test from waiting for a user. The
    // requests are recorded to see what the viewer asked for, and the print answer also directs
    // the output into a PDF.
    ScopedCommonDialogAnswers answers({
        .fileName =
            [&](const FileRequest& request) {
                fileAsked.push_back(request);
                return std::optional<QString>(dir_.filePath("kept.TXT"));
            },
        .font = [](const FontRequest&) { return std::optional<QFont>(QFont("Courier New", 9)); },
        .print =
            [&](QPrinter& printer, const PrintRequest& request) {
                printAsked.push_back(request);
                printer.setOutputFileName(dir_.filePath("printed.pdf"));
                return true;
            },
    });
    TReportViewerDlg viewer(options_, nullptr);
    ASSERT_TRUE(viewer.LoadReport(WriteReport(NumberedLines(3).join("\n").toLatin1()), "Sibling List"));

    viewer.ActionFontExecute();
    EXPECT_EQ(options_.Font(kReportPrinterFont).family(), "Courier New");
    viewer.ActionPrintReportExecute();
    ASSERT_EQ(printAsked.size(), 1u);
    // Three lines fit on one page, so the range offered is 1 to 1.
    EXPECT_EQ(printAsked[0].firstPage, 1);
    EXPECT_EQ(printAsked[0].lastPage, 1);
    EXPECT_EQ(PdfPageCount(dir_.filePath("printed.pdf")), 1);

    viewer.ActionSaveReportExecute();
    ASSERT_EQ(fileAsked.size(), 1u);
    EXPECT_EQ(fileAsked[0].mode, FileRequest::Mode::Save);
    EXPECT_EQ(fileAsked[0].folder, dir_.path());
    EXPECT_EQ(fileAsked[0].defaultSuffix, "TXT");
    QFile saved(dir_.filePath("kept.TXT"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "Sibling List\r\n\r\nline 1\r\nline 2\r\nline 3\r\n");
}

TEST_F(ReportViewer, CancelPrintButtonAbandonsTheJob)
{
    TReportViewerDlg viewer(options_, nullptr);
    ASSERT_TRUE(viewer.LoadReport(WriteReport(NumberedLines(500).join("\n").toLatin1()), "Statistics"));
    // A widget counts as visible only inside a shown window, so the viewer has to be open for the
    // button check.
    viewer.show();
    bool buttonShown = false;
    // PrintReport does not return until the job is over, so the click is queued beforehand and
    // takes place when events are handled during the print. The button's visibility is noted in
    // the callback because it is hidden again afterwards.
    QTimer::singleShot(0, &viewer, [&] {
        buttonShown = viewer.CancelPrintButton()->isVisible();
        QTest::mouseClick(viewer.CancelPrintButton(), Qt::LeftButton);
    });
    RecordingSink sink;
    EXPECT_EQ(viewer.PrintReport(sink, 60), PrintOutcome::Cancelled);
    EXPECT_TRUE(buttonShown);
    EXPECT_EQ(sink.events.last(), "abort");
    EXPECT_FALSE(viewer.CancelPrintButton()->isVisible());
}

} // namespace
