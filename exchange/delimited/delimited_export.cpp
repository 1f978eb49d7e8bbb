/*
 * Writes delimited files in two ways: the whole data set in one run with a progress meter, or a
 * single animal into a file that may already hold others. For the single animal, the target is
 * looked up first, which yields the header text in force and the way to save; the write then takes
 * a layout and that way. Both build their lines with a DelimitedRecordWriter and put the header
 * line first in a file they create.
 */
#include "exchange/delimited/delimited_export.h"

#include "exchange/delimited/header_line_file.h"
#include "exchange/exchange_progress.h"
#include "model/breed_file.h"
#include "model/line_output_file.h"

#include <filesystem>

namespace {

// An empty path is no file, and the error code form does not throw: a path that cannot be examined
// counts as absent.
bool Exists(const std::string& path)
{
    std::error_code ignored;
    return !path.empty() && std::filesystem::exists(path, ignored);
}

} // namespace

bool WriteDelimitedDataSetFile(Breed_File& file, const std::string& target, const DelimitedLayout& layout,
                               const HeaderMasks& masks, ExchangeProgress& progress)
{
    const int32_t total = file.GetNumberOfIDs();
    progress.ShowMeter1("Write Delimited File Progress", total);
    // A target that cannot be opened is left alone; once it is written, a
    // failure removes it with what it holds.
    LineOutputFile output(target, LineOutputFile::Mode::Create);
    // Stays false when the progress stops the run, and that alone decides the removal after the
    // try block.
    bool completed = false;
    try {
        output.WriteLine(HeaderLine(layout));
        DelimitedRecordWriter writer(file, layout, masks);
        completed = WriteDelimitedRecords(file, writer, output, progress);
        // Closed inside the try block, so that a failure on closing is handled like a failed
        // write.
        output.Close();
    } catch (...) {
        RemoveOutputFile(target);
        throw;
    }
    if (!completed)
        RemoveOutputFile(target);
    return completed;
}

std::string SettingFileName(std::string_view setting)
{
    return setting == "(none)" ? std::string() : std::string(setting);
}

DelimitedAnimalTarget FindDelimitedAnimalTarget(const std::string& target, const std::string& headerFile)
{
    // With neither file present this stands as it is: no header text, and a target to be created.
    DelimitedAnimalTarget found{target, {}, DelimitedSaveType::Overwrite};
    // The target's own first line wins over the template, because appended lines must follow the
    // columns already there.
    if (Exists(target)) {
        found.headerText = ReadHeaderLine(target);
        found.saveType = DelimitedSaveType::Append;
    } else if (Exists(headerFile)) {
        found.headerText = ReadHeaderLine(headerFile);
    }
    return found;
}

void WriteDelimitedAnimalFile(Breed_File& file, int32_t identifier, const std::string& target,
                              const DelimitedLayout& layout, DelimitedSaveType saveType, const HeaderMasks& masks)
{
    // The line is made before the file is touched, so that a failing record leaves the target as it was.
    std::string line;
    bool hasLine = false;
    if (saveType != DelimitedSaveType::HeaderOnly) {
        DelimitedRecordWriter writer(file, layout, masks);
        hasLine = writer.WriteDelimitedRecord(identifier, line);
    }
    // Append to a target that does not exist becomes a creation, so the new file still gets its
    // header line. An existing one gets no second header, so the layout must match its first line.
    // Header Line Only creates afresh, even over an existing file.
    const bool append = saveType == DelimitedSaveType::Append && Exists(target);
    LineOutputFile output(target, append ? LineOutputFile::Mode::Append : LineOutputFile::Mode::Create);
    if (!append)
        output.WriteLine(HeaderLine(layout));
    // No line is in hand for Header Line Only, or when the writer had no record to give for the
    // identifier.
    if (hasLine)
        output.WriteLine(line);
    output.Close();
}

void WriteHeaderTemplate(const std::string& path, const DelimitedLayout& layout)
{
    LineOutputFile output(path, LineOutputFile::Mode::Create);
    output.WriteLine(HeaderLine(layout));
    output.Close();
}
