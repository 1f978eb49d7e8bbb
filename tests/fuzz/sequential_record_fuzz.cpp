// A record line of a sequential set from outside: the first byte chooses the
// file (.da1 to .da7), the rest is the line, read into the incoming records
// of the import merge.
#include "exchange/sequential_record_reader.h"
#include "model/breed_file.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// An empty data set, opened once per process: reading a line changes nothing in it.
class FuzzDataSet {
public:
    FuzzDataSet() : folder_(FuzzPrivateFolder("fuzz-sequential")), file_(Breed_File::Init(folder_.Path() + "Fuzz", false, false))
    {
        if (!file_)
            std::abort();
        file_->SetThisKennelClub("AKC");
    }
    Breed_File& File() const { return *file_; }

private:
    PrivateTempFolder folder_;
    std::unique_ptr<Breed_File> file_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzDataSet dataSet;
    if (size == 0)
        return 0;
    const int number = 1 + data[0] % 7;
    SequentialMaps maps = SequentialMaps::Identity();
    maps.titles[5] = kUnmapped;
    maps.headings[2] = 5;
    SequentialIncoming incoming(dataSet.File());
    ReadSequentialRecord(number, std::string(reinterpret_cast<const char*>(data) + 1, size - 1), maps,
                         static_cast<TextCase>(data[0] % 4), incoming);
    if (incoming.animal.GetName().size() > 50 || incoming.animal.GetTitleDate(5) != 0)
        std::abort();
    return 0;
}
