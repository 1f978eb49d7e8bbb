// What the report formatter writes into, and the program settings it writes
// by: the core cannot read the settings, so the report passes them.
#pragma once

#include "reports/line_sink.h"
#include "reports/parent_source.h"

#include <cstdint>

struct ReportTarget {
    LineSink& lines;
    // Characters in a line: PrinterCharsPerLine.
    int32_t lineWidth = 0;
    // The generations of the COI item: the "Options" value "COI Generations".
    int32_t coiGenerations = 0;
    // Parent links kept for the report's run; none reads the data set for
    // each coefficient.
    ParentSource* parents = nullptr;
};
