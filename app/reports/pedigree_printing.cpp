/*
 * Draws the chart page and then any pages of notes on the painter of the current print job.
 * PrintPedigree works out resolution, fonts and page settings once for the whole run, while the
 * viewport and border are set again on each page. PedigreePrintJobs holds at most one job and with
 * it the painter, so a painter must be fetched anew after each BeginJob. A failure abandons the
 * job in hand and passes on to the caller.
 */
#include "app/reports/pedigree_printing.h"

#include "app/common/message_boxes.h"
#include "app/common/restore_objects.h"
#include "app/reports/pedigree_print_settings.h"
#include "app/reports/printer_margins.h"
#include "reports/qt_text.h"

#include <QPainter>
#include <QPrinter>

namespace {

// The viewport and border of one page, drawn on the painter; the area
// inside them.
ChartArea SetPrinterViewport(QPainter& painter, QPrinter& printer, const PedigreeRun& run,
                             const PrinterResolutions& dpi, double scale, const ChartFaces& faces)
{
    const PrinterViewport viewport =
        SetPrinterViewport(GetPrinterMargins(printer), dpi.dpiX, dpi.dpiY, run.options.horizontalShift,
                           run.options.verticalShift, printer.width(), printer.height());
    // A new page in the same job keeps the painter and its transform; without the reset the second
    // page's shift would be added to the first's.
    painter.resetTransform();
    painter.translate(viewport.originX, viewport.originY);
    const PedigreeBorder border = DrawPedigreeBorder(viewport.width, viewport.height, run.options.printBorder,
                                                     run.options.borderColor, run.options.margin, scale);
    PaintChartDrawing(painter, border.Drawing(), faces);
    return border.area;
}

} // namespace

QPainter& PedigreePrintJobs::BeginJob(const QString& title)
{
    return job_.emplace(title).Painter();
}

void PedigreePrintJobs::NewPage()
{
    job_->NewPage();
}

void PedigreePrintJobs::EndJob()
{
    job_->End();
    job_.reset();
}

void PedigreePrintJobs::AbortJob()
{
    // Does nothing when no job is open, so it may follow EndJob.
    job_.reset();
}

PedigreeFontSizes PrintPedigree(const PedigreeRun& run, PedigreePrintJobs& jobs)
{
    TmtCursorRestore cursor;
    QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
    QPrinter& printer = ProgramPrinter();
    const PrinterResolutions dpi = GetPrinterResolutions(printer);
    // The mean of both resolutions relative to 300 dpi: a 600 by 600 printer gives 1200 / 600.0 =
    // 2.0.
    const double scale = (dpi.dpiX + dpi.dpiY) / 600.0;
    // Set before the job begins, and before the viewport reads the printer's width and height,
    // which depend on the orientation.
    printer.setPageOrientation(run.options.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    const ChartFaces faces = PedigreePrinterFaces(run.settings);
    // Fonts take their point sizes at the printer's vertical resolution.
    const PedigreePageSettings settings = RunPageSettings(run, dpi.dpiY, scale);
    const QString title = PedigreeJobTitle(run);

    try {
        QPainter* painter = &jobs.BeginJob(title);
        QtTextMeasurer measurer(faces, &printer);
        const ChartArea area = SetPrinterViewport(*painter, printer, run, dpi, scale, faces);
        const PedigreePage page = DrawPedigreePage(run.file, run.subject, settings, area, measurer);
        PaintChartDrawing(*painter, page.drawing, faces, PathText(run.options.logoName));
        if (run.options.annotated && !page.chart.annotations.empty()) {
            for (const ChartDrawing& notes :
                 AnnotationPages(run.file, run.subject, page.chart.annotations, settings, area, measurer)) {
                // The job is ended before the question, so the pages so far go to the printer
                // before other paper is loaded.
                if (run.options.pagePause) {
                    jobs.EndJob();
                    ShowMessage(run.owner, {.kind = MessageKind::Confirmation,
                                            .text = QStringLiteral("Load Paper for Notations"),
                                            .buttons = QDialogButtonBox::Ok | QDialogButtonBox::Help,
                                            .helpContext = 1123});
                    painter = &jobs.BeginJob(title);
                } else {
                    jobs.NewPage();
                }
                // The returned area is not needed: the notes were already laid out for the first
                // page's area, and the same printer and options give the same one.
                SetPrinterViewport(*painter, printer, run, dpi, scale, faces);
                PaintChartDrawing(*painter, notes, faces);
            }
        }
        jobs.EndJob();
        // Reported after the job has ended, so a message waiting for the user does not hold the
        // job open.
        ReportChartErrors(run.owner, page.chart);
        return {page.headingSize, page.chart.bodySize};
    } catch (...) {
        jobs.AbortJob();
        throw;
    }
}
