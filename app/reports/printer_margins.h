// The printer's unprintable margins and resolution, as the printed pedigree
// page places itself on the paper.
#pragma once

#include "reports/pedigree_page_geometry.h"

#include <stdexcept>

class QPrinter;

// Raised by the two routines below; the message is the routine's name.
class EPrtMargnException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// In device units: left and top are the printable area's offsets from the
// paper's edges; right and bottom what the paper has beyond it.
PrinterMargins GetPrinterMargins(QPrinter& printer);

struct PrinterResolutions {
    int dpiX = 0;
    int dpiY = 0;
};
PrinterResolutions GetPrinterResolutions(QPrinter& printer);
