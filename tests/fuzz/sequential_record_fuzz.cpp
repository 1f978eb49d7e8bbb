// A record line of a sequential set from outside: the first byte chooses the
// file (.da1 to .da7) and the name case, the rest is the line, read into
// the incoming records of the import merge through maps that send one
// title nowhere and one heading elsewhere.
#include "exchange/sequential/sequential_record_reader.h"
#include "model/breed_file.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int32_t kUnmappedTitle = 5;

// An empty data set whose kennel club upper-cases registration numbers.
int32_t FillDataSet(Breed_File& file)
{
    file.SetThisKennelClub("AKC");
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzDataSet dataSet(FillDataSet);
    FuzzInput input(data, size);
    const uint8_t choice = input.Byte();
    const std::span<const uint8_t> rest = input.Rest();
    SequentialMaps maps = SequentialMaps::Identity();
    maps.titles[kUnmappedTitle] = kUnmapped;
    maps.headings[2] = 5;
    std::unique_ptr<Breed_File> file = dataSet.Open();
    {
        SequentialIncoming incoming(*file);
        ReadSequentialRecord(1 + choice % 7, std::string(rest.begin(), rest.end()), maps,
                             static_cast<TextCase>(choice / 7 % 4), incoming);
        if (incoming.animal.GetName().size() > 50 || incoming.animal.GetTitleDate(kUnmappedTitle) != 0)
            std::abort();
    }
    CloseBreedFile(file);
    return 0;
}
