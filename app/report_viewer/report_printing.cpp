/*
 * Drives a page sink through the jobs of a print request and supplies the sink that draws on the
 * program's printer. The page list is worked out once and replayed for each job, with progress
 * asked after each line. The printer sink merely collects pages between BeginJob and EndJob;
 * drawing happens in EndJob, so cancelling before that costs no paper.
 */
#include "app/report_viewer/report_printing.h"

#include "app/common/meter_percent.h"
#include "app/common/program_printer.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

namespace {

constexpr int kLeftMargin = 200;

} // namespace

PrintOutcome PrintReportPages(const QStringList& lines, const ReportPrintRequest& request, ReportPageSink& sink,
                              const PrintProgress& progress)
{
    const std::vector<ReportPage> pages = ReportJobPages(
        ReportPages(static_cast<int>(lines.size()), request.linesPerPage, request.fromPage, request.toPage),
        request.copies);
    // The total covers all jobs, so the percentage does not start again with each one: 12 lines in
    // 2 jobs count to 24.
    qint64 total = 0;
    for (const ReportPage& page : pages)
        total += page.lineCount;
    total *= request.copies.jobs;
    qint64 done = 0;
    const auto printJob = [&] {
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const ReportPage& page = pages[p];
            // BeginJob has already opened the first page; a call here for it would put a blank
            // page in front.
            if (p > 0)
                sink.NewPage();
            sink.Header(request.caption, request.date + QStringLiteral("  p. ") + QString::number(page.number));
            for (int i = 0; i < page.lineCount; ++i) {
                sink.Line(kFirstReportLineOnPage + i, lines[page.firstLine + i]);
                ++done;
                // Returning false leaves both loops at once; the caller below then aborts the job,
                // so lines already sent to the sink are dropped with it.
                if (!progress(MeterPercent(done, total)))
                    return false;
            }
        }
        return true;
    };
    for (int job = 0; job < request.copies.jobs; ++job) {
        sink.BeginJob(request.caption);
        bool finished = false;
        try {
            finished = printJob();
        } catch (...) {
            // The sink must drop its half-filled job before the exception travels on. Jobs that
            // ended earlier stay printed.
            sink.AbortJob();
            throw;
        }
        if (!finished) {
            sink.AbortJob();
            return PrintOutcome::Cancelled;
        }
        sink.EndJob();
    }
    return PrintOutcome::Printed;
}

PrinterPageSink::PrinterPageSink(const QFont& font) : font_(font) {}

PrinterPageSink::~PrinterPageSink() = default;

int PrinterPageSink::LinesPerPage() const
{
    QPrinter& printer = ProgramPrinter();
    // Page height and font height are both measured for the printer's resolution, so their
    // quotient is a number of lines.
    return ReportLinesPerPage(printer.pageLayout().paintRectPixels(printer.resolution()).height(),
                              QFontMetrics(font_, &printer).height());
}

void PrinterPageSink::BeginJob(const QString& title)
{
    title_ = title;
    // Starts with one empty page, because Header and Line write to the last page held and need one
    // to exist.
    pages_.assign(1, HeldPage{});
}

void PrinterPageSink::NewPage()
{
    pages_.emplace_back();
}

void PrinterPageSink::Header(const QString& caption, const QString& rightText)
{
    pages_.back().caption = caption;
    pages_.back().rightText = rightText;
}

void PrinterPageSink::Line(int lineOnPage, const QString& text)
{
    pages_.back().lines.emplace_back(lineOnPage, text);
}

void PrinterPageSink::EndJob()
{
    // The pages are moved out of the member first, so none stay held even if drawing throws.
    // Without held pages no print job is started.
    const std::vector<HeldPage> pages = std::exchange(pages_, {});
    if (pages.empty())
        return;
    ProgramPrintJob job(title_);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0)
            job.NewPage();
        PrintPage(job.Painter(), job.Printer(), pages[i]);
    }
    job.End();
}

void PrinterPageSink::AbortJob()
{
    pages_.clear();
}

void PrinterPageSink::PrintPage(QPainter& painter, QPrinter& printer, const HeldPage& page) const
{
    const QFontMetrics metrics(font_, &printer);
    const int lineHeight = metrics.height();
    const int pageWidth = printer.pageLayout().paintRectPixels(printer.resolution()).width();
    QFont bold = font_;
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(QRect(kLeftMargin, 0, pageWidth - kLeftMargin, lineHeight), Qt::AlignLeft | Qt::AlignTop,
                     page.caption);
    painter.setFont(font_);
    painter.drawText(QRect(0, 0, pageWidth - 1, lineHeight), Qt::AlignRight | Qt::AlignTop, page.rightText);
    for (const auto& [lineOnPage, text] : page.lines) {
        painter.drawText(QPoint(kLeftMargin, lineOnPage * lineHeight + metrics.ascent()), text);
    }
}
