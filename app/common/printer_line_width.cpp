/*
 * Measures the page and the letter "W" on a printer and hands both widths to the two-argument
 * SetPrinterLineWidth.
 */
#include "app/common/printer_line_width.h"

#include "app/common/program_printer.h"
#include "model/common_routines.h"

#include <QFontMetrics>
#include <QPrinter>

void SetPrinterLineWidth()
{
    SetPrinterLineWidth(ProgramPrinter());
}

void SetPrinterLineWidth(QPrinter& printer)
{
    // The font a printer page starts with before anything chooses another.
    const QFont canvasFont(QStringLiteral("MS Sans Serif"), 8);
    // Both widths must be in the printer's own pixels, hence its resolution here and the printer
    // as device for the font metrics.
    const int pageWidth = printer.pageLayout().paintRectPixels(printer.resolution()).width();
    SetPrinterLineWidth(pageWidth, QFontMetrics(canvasFont, &printer).horizontalAdvance(QLatin1Char('W')));
}
