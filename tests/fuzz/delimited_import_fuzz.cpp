// A delimited file from outside, as the delimited import reads it: the first
// byte chooses the name case, the date format and which columns are ticked;
// the rest is the file. Its text goes through the encoding test, the header
// and sample lines through the delimiter guess and the splitting, and every
// data line through the reader into the incoming records, each column facing
// the program field of its row as the dialog first shows them.
#include "exchange/delimited/delimited_file_text.h"
#include "exchange/delimited/delimited_import.h"
#include "exchange/delimited/delimited_import_fields.h"
#include "exchange/delimited/delimited_layout.h"
#include "exchange/import/imported_text_file.h"
#include "model/breed_file.h"
#include "model/text_encoding.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Titles before and after the name, headings, and dual registration, so
// that every kind of program field is offered.
int32_t FillDataSet(Breed_File& file)
{
    file.SetThisKennelClub("AKC");
    file.SetDualReg(true);
    file.SetUserTitleAbbr(1, "CH");
    file.SetUserTitlePlace(1, PlaceBefore);
    file.SetUserTitleAbbr(2, "CD");
    file.SetUserTitleAbbr(63, "GCH");
    file.SetUserTitlePlace(63, PlaceBefore);
    file.SetMedHeading(1, "Hips");
    file.SetMedHeading(6, "Eyes");
    return 0;
}

void CheckRecord(const TDog& dog)
{
    if (dog.GetName().size() > 50)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzDataSet dataSet(FillDataSet);
    FuzzInput input(data, size);
    const uint8_t choice = input.Byte();
    const std::span<const uint8_t> rest = input.Rest();
    std::string text;
    try {
        text = ImportedTextToCp1252(std::string_view(reinterpret_cast<const char*>(rest.data()), rest.size()));
    } catch (const ImportTextLineError&) {
        return 0;
    }
    std::unique_ptr<Breed_File> file = dataSet.Open();
    {
        const DelimitedFileStart start = HeaderAndSample(text);
        DelimitedImportChoices choices;
        choices.delimiter = DelimiterOfLine(start.sample);
        choices.nameCase = static_cast<TextCase>(choice % 4);
        choices.dateMask = DateFormatMask(choice / 4 % kDelimitedDateFormats, "/-. "[choice / 24 % 4]);
        const std::vector<DelimitedColumn> fields = ImportFieldColumns(*file);
        const std::vector<std::string> names = SplitDelimitedLine(start.header, choices.delimiter, choices.quote);
        SplitDelimitedLine(start.sample, choices.delimiter, choices.quote, choices.nameCase);
        for (size_t column = 0; column < names.size(); ++column) {
            const bool ticked = choice >= 128 || column % 2 == 0;
            choices.columns.push_back({column < fields.size() ? fields[column] : DelimitedColumn{}, ticked});
        }
        IncomingRecords incoming(*file);
        size_t position = 0;
        std::string_view line;
        NextTextLine(text, position, line);
        while (NextTextLine(text, position, line)) {
            ReadDelimitedLine(line, choices, incoming);
            CheckRecord(incoming.animal);
            CheckRecord(incoming.sire);
            CheckRecord(incoming.dam);
        }
    }
    CloseBreedFile(file);
    return 0;
}
