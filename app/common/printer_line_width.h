// The width of a report line in characters, measured on the printer.
#pragma once

class QPrinter;

// PrinterCharsPerLine from the program's printer: the page width divided by
// the width of "W" in the printer's default font, at least 91. Called at
// start and after the printer set-up.
void SetPrinterLineWidth();
void SetPrinterLineWidth(QPrinter& printer);
