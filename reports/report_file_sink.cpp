/*
 * Passes a report's lines to a line file and turns that file's errors into report errors, so
 * callers handle one kind of failure.
 */
#include "reports/report_file_sink.h"

#include <cstring>

namespace {

// What `step` gives; a failure of the file comes out as the report's.
template <typename Step>
auto AsReportStep(Step step)
{
    try {
        return step();
    } catch (const LineFileError& failure) {
        throw ReportWriteError("The report file \"" + failure.Path() + "\" cannot be written. " +
                               std::strerror(failure.Error()));
    }
}

} // namespace

// The file is opened inside the wrapper, so a failure to create it is translated as well.
ReportFileSink::ReportFileSink(std::string path)
    : file_(AsReportStep([&] { return LineOutputFile(std::move(path), LineOutputFile::Mode::Create, "\n"); }))
{
}

void ReportFileSink::WriteLine(std::string_view line)
{
    AsReportStep([&] { file_.WriteLine(line); });
}

void ReportFileSink::Close()
{
    AsReportStep([&] { file_.Close(); });
}
