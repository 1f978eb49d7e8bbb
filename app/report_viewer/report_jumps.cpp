/*
 * Holds one set of jumps for the whole program; installing another replaces both jumps together.
 */
#include "app/report_viewer/report_jumps.h"

#include <utility>

namespace {

ReportJumps& Jumps()
{
    static ReportJumps jumps;
    return jumps;
}

} // namespace

void SetReportJumps(ReportJumps jumps)
{
    Jumps() = std::move(jumps);
}

const ReportJumps& InstalledReportJumps()
{
    return Jumps();
}
