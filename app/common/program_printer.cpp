/*
 * Keeps the one printer all print jobs share and runs jobs on it. ProgramPrinter creates it on
 * first use and replaces it when a failed start has left it unusable. ProgramPrintJob fetches it,
 * paints through its own painter, and either finishes with End() or aborts in its destructor.
 * AskMissingPrintFile belongs before the job, while the settings can still change.
 */
#include "app/common/program_printer.h"

#include "app/common/common_dialogs.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <stdexcept>

namespace {

// Kept for the whole run and never destroyed: the printer may outlive the
// application object.
std::unique_ptr<QPrinter>& ProgramPrinterSlot()
{
    static auto* const slot = new std::unique_ptr<QPrinter>();
    return *slot;
}

std::unique_ptr<QPrinter> NewProgramPrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // PDF output needs no installed printer, so there is a page to measure and paint on in any
    // case.
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        printer->setOutputFormat(QPrinter::PdfFormat);
    return printer;
}

// A job whose start failed leaves the printer "Active" with nothing painting
// on it; Qt has no way back from there.
bool IsStuck(const QPrinter& printer)
{
    return printer.printerState() == QPrinter::Active && !printer.paintingActive();
}

// A fresh printer with every setting the user can make in the print dialog.
std::unique_ptr<QPrinter> CopyOfPrinter(const QPrinter& stuck)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(stuck.outputFormat());
    // In Qt the printer name also affects the output format, so it is copied only for a native
    // printer and a PDF printer stays one.
    if (stuck.outputFormat() == QPrinter::NativeFormat)
        printer->setPrinterName(stuck.printerName());
    printer->setOutputFileName(stuck.outputFileName());
    printer->setResolution(stuck.resolution());
    printer->setPageLayout(stuck.pageLayout());
    printer->setFullPage(stuck.fullPage());
    printer->setPageOrder(stuck.pageOrder());
    printer->setColorMode(stuck.colorMode());
    printer->setDuplex(stuck.duplex());
    printer->setPaperSource(stuck.paperSource());
    printer->setCopyCount(stuck.copyCount());
    printer->setCollateCopies(stuck.collateCopies());
    printer->setPrintRange(stuck.printRange());
    printer->setFromTo(stuck.fromPage(), stuck.toPage());
    printer->setPdfVersion(stuck.pdfVersion());
    printer->setFontEmbeddingEnabled(stuck.fontEmbeddingEnabled());
    printer->setCreator(stuck.creator());
    printer->setDocName(stuck.docName());
    return printer;
}

} // namespace

QPrinter& ProgramPrinter()
{
    std::unique_ptr<QPrinter>& printer = ProgramPrinterSlot();
    if (!printer)
        printer = NewProgramPrinter();
    else if (IsStuck(*printer))
        printer = CopyOfPrinter(*printer);
    return *printer;
}

bool AskMissingPrintFile(QWidget* parent)
{
    QPrinter& printer = ProgramPrinter();
    // Only a PDF printer with no file name has something to ask; the others start straight away.
    if (printer.outputFormat() != QPrinter::PdfFormat || !printer.outputFileName().isEmpty())
        return true;
    return AskPrintSettings(parent, printer, {});
}

ProgramPrintJob::ProgramPrintJob(const QString& title) : printer_(ProgramPrinter())
{
    // The name must be set before begin(), which starts the job that carries it.
    printer_.setDocName(title);
    // When this throws, the destructor does not run, because the object was never completed. The
    // next ProgramPrinter() call finds the stuck printer and replaces it.
    if (!painter_.begin(&printer_))
        throw std::runtime_error("The printer could not start the print job.");
}

ProgramPrintJob::~ProgramPrintJob()
{
    // After End() the painter is inactive, so a finished job is not aborted.
    if (!painter_.isActive())
        return;
    // Abort comes before end(), which would otherwise complete the job and let the half-painted
    // pages print.
    printer_.abort();
    painter_.end();
}

void ProgramPrintJob::NewPage()
{
    // If the caller lets the exception pass, unwinding destroys the job and so abandons it.
    if (!printer_.newPage())
        throw std::runtime_error("The printer could not start a new page.");
}

void ProgramPrintJob::End()
{
    painter_.end();
}

ScopedProgramPrinter::ScopedProgramPrinter(std::unique_ptr<QPrinter> printer)
    : ScopedOverride(ProgramPrinterSlot(), std::move(printer))
{
}
