/*
 * Works out how far a printer's printable area sits inside its sheet, and its dots per inch, and
 * throws where the printer gives no usable figures.
 */
#include "app/reports/printer_margins.h"

#include <QPrinter>

PrinterMargins GetPrinterMargins(QPrinter& printer)
{
    const int resolution = printer.resolution();
    if (!printer.isValid() || resolution <= 0)
        throw EPrtMargnException("GetPrinterMargins");
    const QRect paper = printer.pageLayout().fullRectPixels(resolution);
    const QRect page = printer.pageLayout().paintRectPixels(resolution);
    if (paper.isEmpty() || page.isEmpty())
        throw EPrtMargnException("GetPrinterMargins");
    // On a sheet 2480 wide with 2400 printable from left 40, the right margin is 2480 - 2400 - 40
    // = 40.
    return {page.left(), page.top(), paper.width() - page.width() - page.left(),
            paper.height() - page.height() - page.top()};
}

PrinterResolutions GetPrinterResolutions(QPrinter& printer)
{
    const int dpiX = printer.logicalDpiX();
    const int dpiY = printer.logicalDpiY();
    if (!printer.isValid() || dpiX <= 0 || dpiY <= 0)
        throw EPrtMargnException("GetPrinterResolutions");
    return {dpiX, dpiY};
}
