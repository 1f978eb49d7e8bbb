// What the report formatter writes into, and the program settings it writes
// by: the core cannot read the settings, so the report passes them.
#pragma once

#include "model/common_routines.h"
#include "reports/line_sink.h"
#include "reports/parent_source.h"

#include <algorithm>
#include <cstdint>

struct ReportTarget {
    // A width below the narrowest line (PrinterCharsPerLine is 0 until a
    // printer was measured) is the narrowest: the layouts that fill a line up
    // to its end would have no room for the names.
    ReportTarget(LineSink& sink, int32_t width, int32_t generations, ParentSource* parentLinks = nullptr)
        : lines(sink), lineWidth(std::max(width, kMinimumCharsPerLine)), coiGenerations(generations),
          parents(parentLinks)
    {
    }

    LineSink& lines;
    // Characters in a line: PrinterCharsPerLine, at least kMinimumCharsPerLine.
    int32_t lineWidth;
    // The generations of the COI item: the "Options" value "COI Generations".
    int32_t coiGenerations;
    // Parent links kept for the report's run; none reads the data set for
    // each coefficient.
    ParentSource* parents;
};
