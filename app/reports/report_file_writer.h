// A report written into the file the viewer is to show, under the busy
// cursor, by the program's report line width and "COI Generations".
#pragma once

#include "reports/report_target.h"

#include <QString>

#include <functional>

class ProgramSettings;

// `build` gives false for a report that is not to be shown (cancelled, or
// failed with the user told): its file is removed, so that no viewer opens.
// A failure that `build` throws leaves the file to its owner.
void WriteReportFile(const ProgramSettings& options, const QString& fileName,
                     const std::function<bool(ReportTarget& target)>& build);
