/*
 * Builds the export line of each animal and writes the lines in identifier order. The constructor
 * resolves the column names once and notes whether titles or parent values are needed at all, so
 * that WriteDelimitedRecord can skip that work. The two dogs and the value list are reused from
 * one record to the next, so a writer handles one animal at a time.
 */
#include "exchange/delimited/delimited_record_writer.h"

#include "exchange/exchange_progress.h"
#include "model/animal_walk.h"
#include "model/comma_text.h"
#include "model/line_output_file.h"

namespace {

// Enough for the popular sires and the dams of recent litters; beyond it
// the kept values are dropped and gathered afresh.
constexpr size_t kKeptParents = 16384;

} // namespace

DelimitedRecordWriter::DelimitedRecordWriter(Breed_File& file, const DelimitedLayout& layout, const HeaderMasks& masks)
    : masks_(masks), delimiter_(layout.delimiter), quote_(layout.quote), animal_(file), parent_(file)
{
    const HeaderMatcher matcher(file, masks);
    columns_.reserve(layout.fields.size());
    for (const std::string& field : layout.fields) {
        // A name that matches nothing still gets an entry, so columns_ keeps the number and order
        // of the layout's fields.
        columns_.push_back(matcher.Match(field));
        const DelimitedField kind = columns_.back().field;
        titleColumns_ |= kind == DelimitedField::BeforeTitles || kind == DelimitedField::AfterTitles ||
                         kind == DelimitedField::UnderTitles;
        // Negative for a column that is not a parent's. One set of bits serves sire and dam alike,
        // so an animal's kept values do not depend on which parent it is.
        const int place = ParentColumn(kind);
        if (place >= 0)
            parentColumns_ |= 1u << place;
    }
}

const ParentValues& DelimitedRecordWriter::Parent(int32_t identifier)
{
    if (parentColumns_ == 0)
        identifier = 0; // nothing of a parent is written: one empty entry serves
    const auto kept = parents_.find(identifier);
    if (kept != parents_.end())
        return kept->second;
    // Identifier 0 means no parent and is not recalled. parent_ may then still hold an earlier
    // animal, so known has to tell ParentColumnValues whether to use it. A parent that was not
    // found is kept too, and not looked for again.
    bool known = false;
    if (identifier != 0)
        known = parent_.RecallData(identifier);
    return parents_[identifier] = ParentColumnValues(parent_, known, parentColumns_, masks_);
}

bool DelimitedRecordWriter::WriteDelimitedRecord(int32_t identifier, std::string& line)
{
    if (!animal_.RecallData(identifier))
        return false;
    // Has to follow the recall and come before the values are gathered.
    if (titleColumns_)
        animal_.TitleRules();
    // Room for both parents first: entries stay in place while others are added.
    if (parents_.size() + 2 > kKeptParents)
        parents_.clear();
    DelimitedAnimals animals{animal_, Parent(animal_.GetSire()), Parent(animal_.GetDam())};
    values_.clear();
    for (const DelimitedColumn& column : columns_)
        AppendFieldValue(column, animals, masks_, values_);
    line = DelimitedText(values_, delimiter_, quote_);
    return true;
}

bool WriteDelimitedRecords(Breed_File& file, DelimitedRecordWriter& writer, LineOutputFile& output,
                           ExchangeProgress& progress)
{
    std::string line;
    return WalkIdentifiers(
        file, {.lock = WalkLock::Stretches},
        [&](int32_t identifier) {
            if (writer.WriteDelimitedRecord(identifier, line))
                output.WriteLine(line);
            // An identifier without a named animal writes no line but must not end the walk; only
            // the progress callback stops it.
            return true;
        },
        [&](int32_t identifier) { return progress.SetPosition1(identifier); });
}
