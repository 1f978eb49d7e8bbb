/*
 * Creates and closes the two files of an import run, and words the place a record came from.
 */
#include "exchange/import/import_log.h"

#include "model/folder_path.h"

// Members are built in the order they are declared: errorFile_ must precede errors_, whose
// constructor may already write the heading into it.
ImportLogFiles::ImportLogFiles(const std::string& reportName, uint64_t customization)
    : report_(reportName), errorFile_(ImportErrorListPath(), "\r\n"),
      errors_(errorFile_, customization), log_{report_, errors_}
{
}

void ImportLogFiles::Close()
{
    report_.Close();
    errorFile_.Close();
}

void WriteImportOrigin(LineSink& report, const ImportOrigin& origin)
{
    const std::string source = origin.source.empty() ? "" : " of " + std::string(FileNamePart(origin.source));
    // A line number wins when an origin holds both.
    if (origin.line > 0)
        report.WriteLine("Line " + std::to_string(origin.line) + source + ".");
    else if (origin.animal > 0)
        report.WriteLine("Animal #" + std::to_string(origin.animal) + source + ".");
}
