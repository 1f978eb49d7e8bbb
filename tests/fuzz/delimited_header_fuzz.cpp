// A header line from outside, as the single-animal delimited export meets
// it in an existing target or a header template: the first line cut off,
// the delimiter chosen from it, the names split and looked up, then one
// animal's line written under them.
#include "exchange/delimited/delimited_headers.h"
#include "exchange/delimited/delimited_layout.h"
#include "exchange/delimited/delimited_record_writer.h"
#include "exchange/delimited/header_line_file.h"
#include "model/breed_file.h"
#include "model/dog.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// A daughter with every kind of field filled, her titled sire, and a dam
// whose record is gone; the daughter is the one written.
int32_t FillDataSet(Breed_File& file)
{
    file.SetBreedFullName("Fuzz Hound");
    file.SetThisKennelClub("AKC");
    file.SetDualReg(true);
    file.SetMedHeading(2, "Hips");
    file.SetUserTitleAbbr(1, "CH");
    file.SetUserTitleAbbr(2, "FC");
    file.SetUserTitlePlace(2, 1);
    TDog sire(file);
    sire.SetName("Sire \"Quoted\", One");
    sire.SetTitleDate(1, 11203);
    sire.SetTitleDate(0, 11005);
    sire.StoreData();
    TDog dam(file);
    dam.SetName("Gone Dam");
    dam.StoreData();
    const int32_t damId = dam.GetPermID();
    dam.DeleteData();
    TDog animal(file);
    animal.SetName("Fuzz;Lady\tTab");
    animal.SetSire(sire.GetPermID());
    animal.SetDam(damId);
    animal.SetSex('B');
    animal.SetBirthDate(143000);
    animal.SetTitleDate(1, 1);
    animal.SetTitleDate(2, 12104);
    animal.SetBreeder(2, "Ann|Smith");
    animal.SetClearance(2, "OFA-G");
    animal.StoreData();
    return animal.GetPermID();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzDataSet dataSet(FillDataSet);
    const std::optional<std::string> header = FirstLineOf({reinterpret_cast<const char*>(data), size});
    if (!header)
        return 0;
    const DelimitedLayout layout = LayoutOfHeader(*header);
    std::unique_ptr<Breed_File> file = dataSet.Open();
    std::string line;
    {
        DelimitedRecordWriter writer(*file, layout, CurrentHeaderMasks());
        if (!writer.WriteDelimitedRecord(dataSet.Animal(), line))
            std::abort();
    }
    CloseBreedFile(file);
    // One value per column: a line of no columns is empty, of one empty column two quotes.
    if (layout.fields.empty() != line.empty())
        std::abort();
    return 0;
}
