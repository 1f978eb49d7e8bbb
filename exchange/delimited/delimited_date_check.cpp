/*
 * Counts the birth and death dates of a delimited text that do not read by the chosen format, once
 * before an import and once during it. The check beforehand takes the ticked date columns, walks
 * the text line by line and keeps the columns that mostly fail, which then go into a question.
 * During the run, failures are noted by column and line and written out at the end. Both count
 * columns from 0 and show them from 1.
 */
#include "exchange/delimited/delimited_date_check.h"

#include "exchange/delimited/delimited_import.h"
#include "exchange/delimited/delimited_layout.h"
#include "exchange/import/import_animals.h"
#include "exchange/import/imported_text_file.h"
#include "model/common_routines.h"
#include "model/date_picture.h"
#include "model/field_parsing.h"
#include "reports/line_sink.h"

#include <utility>

namespace {

constexpr size_t kMisfitSamples = 2;
constexpr size_t kReportedLines = 5;

} // namespace

// Only the short-date kinds depend on the chosen format; the long-date and digit kinds are not
// tested here.
bool ReadsByDateFormat(DelimitedColumn column)
{
    return column.field == DelimitedField::BirthShortDate || column.field == DelimitedField::DeathShortDate;
}

bool DateValueReads(std::string_view value, std::string_view dateMask)
{
    std::string date;
    ConvertDateField(value, dateMask, ShortDateMask, date);
    // A value that cannot be read comes out as the short mask with its places blanked, so anything
    // else counts as read. An empty value is for the caller to leave out first.
    return date != BlankedDateMask(ShortDateMask, SystemDateLocale);
}

// The columns are gathered in ascending order, which the walk over each line below relies on.
std::vector<MisfitDateColumn> MisfitDateColumns(std::string_view text, const DelimitedImportChoices& choices)
{
    std::vector<MisfitDateColumn> columns;
    for (size_t column = 0; column < choices.columns.size(); ++column) {
        if (choices.columns[column].ticked && ReadsByDateFormat(choices.columns[column].field)) {
            MisfitDateColumn misfit;
            misfit.column = column;
            columns.push_back(std::move(misfit));
        }
    }
    // Without a ticked date column the text is not read at all.
    if (columns.empty())
        return {};
    size_t position = 0;
    std::string_view line;
    NextTextLine(text, position, line);
    const std::vector<std::string> names = SplitDelimitedLine(line, choices.delimiter, choices.quote);
    // A header line with fewer fields than the layout leaves the name empty; the column is still
    // tested.
    for (MisfitDateColumn& misfit : columns)
        misfit.name = misfit.column < names.size() ? names[misfit.column] : std::string();
    while (NextTextLine(text, position, line)) {
        if (line.empty())
            continue;
        std::string_view rest = line;
        std::string value;
        // One pass serves both lists: the fields come off the line in order while this iterator
        // waits at the next date column. The loop ends after the last date column, so later fields
        // are not split.
        auto misfit = columns.begin();
        for (size_t column = 0; column < choices.columns.size() && misfit != columns.end(); ++column) {
            // The field is taken off even when its column is not wanted, or the next one would be
            // read from the wrong place.
            NextField(rest, choices.delimiter, choices.quote, value);
            if (column != misfit->column)
                continue;
            if (!value.empty()) {
                ++misfit->values;
                if (!DateValueReads(value, choices.dateMask)) {
                    ++misfit->unread;
                    if (misfit->samples.size() < kMisfitSamples)
                        misfit->samples.push_back(value);
                }
            }
            ++misfit;
        }
    }
    // Exactly half unread is still accepted: 3 of 6 drops the column from the list, 4 of 6 keeps
    // it. A column without values, 0 of 0, drops out too.
    std::erase_if(columns, [](const MisfitDateColumn& misfit) { return misfit.unread * 2 <= misfit.values; });
    return columns;
}

std::string MisfitDateQuestion(const std::vector<MisfitDateColumn>& misfits, std::string_view formatText)
{
    std::string text;
    for (const MisfitDateColumn& misfit : misfits) {
        text += "Column " + std::to_string(misfit.column + 1) + " (" + misfit.name +
                "): " + std::to_string(misfit.unread) + " of " + std::to_string(misfit.values) +
                " dates do not read as " + std::string(formatText) + ", for example";
        for (size_t sample = 0; sample < misfit.samples.size(); ++sample)
            text += (sample == 0 ? " \"" : " and \"") + misfit.samples[sample] + "\"";
        text += ".\n";
    }
    return text + "Dates that do not read are left blank.\nRead the file with this date format all the same?";
}

void UnreadDates::Note(size_t column, size_t line)
{
    // The first note for a column creates its entry with a count of 0. Counting goes on after the
    // list of lines is full, so the total stays exact.
    Count& count = columns_[column];
    ++count.count;
    if (count.lines.size() < kReportedLines)
        count.lines.push_back(line);
}

void UnreadDates::Report(const std::vector<std::string>& names, std::string_view formatText, LineSink& report) const
{
    // Returning here also leaves out the separator, so a run without failures adds nothing to the
    // report.
    if (columns_.empty())
        return;
    for (const auto& [column, count] : columns_) {
        std::string text = "Column " + std::to_string(column + 1) + " (" +
                           (column < names.size() ? names[column] : std::string()) +
                           "): " + std::to_string(count.count) + (count.count == 1 ? " date" : " dates") +
                           " did not read as " + std::string(formatText) + " and " +
                           (count.count == 1 ? "was" : "were") + " left blank, in line" + (count.count == 1 ? "" : "s");
        for (size_t line = 0; line < count.lines.size(); ++line)
            text += (line == 0 ? " " : ", ") + std::to_string(count.lines[line]);
        // Seven failures give five line numbers and ", ..."; five give all their numbers and a
        // full stop.
        report.WriteLine(text + (count.count > count.lines.size() ? ", ..." : "."));
    }
    WriteImportSeparator(report);
}

std::string DateFormatShown(std::string_view dateMask)
{
    std::string text;
    for (size_t pos = 0; pos < dateMask.size(); ++pos) {
        // A backslash is dropped and the character after it kept, so "dd\/mm" shows as "dd/mm" and
        // a doubled backslash as one. A backslash at the very end has nothing to escape and is
        // shown.
        if (dateMask[pos] == '\\' && pos + 1 < dateMask.size())
            ++pos;
        text += dateMask[pos];
    }
    return text;
}
