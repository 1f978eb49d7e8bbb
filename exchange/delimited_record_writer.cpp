/*
 * Writes one line for each animal that can be recalled. The constructor matches the column names
 * once, and each record then goes from the recalled animal to its parents, to the list of values,
 * to the joined line. The animals and the value list are reused from record to record.
 */
#include "exchange/delimited_record_writer.h"

#include "exchange/delimited_values.h"
#include "exchange/line_output_file.h"
#include "model/comma_text.h"

DelimitedRecordWriter::DelimitedRecordWriter(Breed_File& file, const DelimitedLayout& layout,
                                             const HeaderMasks& masks)
    : masks_(masks), delimiter_(layout.delimiter), quote_(layout.quote), animal_(file), sire_(file), dam_(file)
{
    const HeaderMatcher matcher(file, masks);
    columns_.reserve(layout.fields.size());
    for (const std::string& field : layout.fields)
        columns_.push_back(matcher.Match(field));
}

bool DelimitedRecordWriter::RecallParent(TDog& parent, int32_t identifier)
{
    if (identifier == 0) {
        // The same object held the previous animal's parent, whose data would otherwise stay in
        // it.
        parent.ClearData();
        return false;
    }
    return parent.RecallData(identifier);
}

bool DelimitedRecordWriter::WriteDelimitedRecord(int32_t identifier, std::string& line)
{
    // Leaves `line` with its former text, so the caller must look at the result before using it.
    if (!animal_.RecallData(identifier))
        return false;
    DelimitedAnimals animals{animal_, sire_, dam_};
    animals.sireKnown = RecallParent(sire_, animal_.GetSire());
    animals.damKnown = RecallParent(dam_, animal_.GetDam());
    // Without this the values of the previous animal would stand in front.
    values_.clear();
    for (const DelimitedColumn& column : columns_)
        AppendFieldValue(column, animals, masks_, values_);
    line = DelimitedText(values_, delimiter_, quote_);
    return true;
}

bool WriteDelimitedRecords(DelimitedRecordWriter& writer, LineOutputFile& output, int32_t total,
                           const DelimitedProgress& progress)
{
    std::string line;
    for (int32_t identifier = 1; identifier <= total; ++identifier) {
        if (writer.WriteDelimitedRecord(identifier, line))
            output.WriteLine(line);
        // Asked after the line is written, and for identifiers without an animal too, so a stop
        // keeps the current animal's line.
        if (!progress(identifier))
            return false;
    }
    return true;
}
