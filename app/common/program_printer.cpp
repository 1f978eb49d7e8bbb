#include "app/common/program_printer.h"

#include <QPrinter>
#include <QPrinterInfo>

QPrinter& ProgramPrinter()
{
    // Kept for the whole run and never destroyed: it may outlive the application object.
    static QPrinter* const printer = [] {
        auto* made = new QPrinter(QPrinter::HighResolution);
        if (QPrinterInfo::availablePrinterNames().isEmpty())
            made->setOutputFormat(QPrinter::PdfFormat);
        return made;
    }();
    return *printer;
}
