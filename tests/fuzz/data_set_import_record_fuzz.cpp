// An animal of a data set to be imported, from outside: the input's first
// byte shifts the title and heading maps, the rest is the animal's record as
// it lies in the source's data file (kind and identifier set to those of
// the one animal of a fresh source, whose record it replaces). The animal is
// read and copied into the incoming record of the open data set as the
// data-set import does; every mapped title date and clearance must arrive
// where the maps say.
#include "tests/fuzz/fuzz_support.h"

#include "engine/isam.h"
#include "engine/variable_records.h"
#include "exchange/data_set_import/data_set_import.h"
#include "model/breed_keys.h"
#include "model/dog.h"
#include "model/model_error.h"
#include "model/name_keys.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int32_t kAnimal = 1;

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Source title t goes to (t + shift) mod 64, heading h to (h + shift) mod 7;
// 0 drops it.
DataSetImportMaps ShiftedMaps(int shift)
{
    DataSetImportMaps maps;
    for (int title = 1; title <= kBreedTitles; ++title)
        maps.titles[static_cast<size_t>(title)] = (title + shift) % (kBreedTitles + 1);
    for (int heading = 1; heading <= kMedicalHeadings; ++heading)
        maps.headings[static_cast<size_t>(heading)] = (heading + shift) % (kMedicalHeadings + 1);
    return maps;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const DataSetImportMaps maps = ShiftedMaps(input.Byte());
    const auto rest = input.Bytes(kRawRecordSize + 64);
    std::vector<uint8_t> record(rest.begin(), rest.end());
    record.resize(std::max(record.size(), kRecordKindOffset + 1));
    WriteInt32(record.data(), 0, 0);
    WriteInt32(record.data(), kRecordIdentifierOffset, kAnimal);
    record[kRecordKindOffset] = AnimalRecordKind;

    FuzzFolder folder;
    folder.Write("Source.cfg", kFuzzBreedSettings);
    folder.Write("Target.cfg", kFuzzBreedSettings);
    QuietModel model(folder);
    InitIsamEngine(0, 16); // single-user: nothing to lock or wait for
    auto source = Breed_File::Init(folder.File("Source"), false, false);
    auto target = Breed_File::Init(folder.File("Target"), false, false);
    if (!source || !target)
        std::abort();
    AnimalRecord animal{};
    WriteShortString(animal.data(), kAnimalNameOffset, "Source Animal");
    RawRecord raw;
    ClearDataRecord(raw, AnimalRecordKind);
    int32_t identifier = 0;
    if (source->SaveData(animal, raw, identifier) != SaveDataResult::Stored || identifier != kAnimal)
        std::abort();
    int32_t reference = 0;
    source->FindKey(AnimalIdentifierIndex, reference, Number_To_KeyStr(kAnimal));
    PutVariableRecord(source->Handle(), reference, record.data(), static_cast<int32_t>(record.size()));
    if (!IsamOkFlag)
        std::abort();

    TDog reader(*source);
    TDog incoming(*target);
    try {
        if (!reader.RecallData(kAnimal))
            return 0;
        CopyIncomingAnimal(reader, incoming, maps);
    } catch (const ModelError&) {
        return 0; // a failure the program would show
    }
    for (int title = 1; title <= kBreedTitles; ++title) {
        const int slot = maps.titles[static_cast<size_t>(title)];
        if (slot != 0 && incoming.GetTitleDate(slot) != reader.GetTitleDate(title))
            Fail("A title date did not arrive where the map says");
    }
    for (int heading = 1; heading <= kMedicalHeadings; ++heading) {
        const int slot = maps.headings[static_cast<size_t>(heading)];
        if (slot != 0 && incoming.GetClearance(slot) != reader.GetClearance(heading))
            Fail("A clearance did not arrive where the map says");
    }
    if (!incoming.GetPhotoName().empty())
        Fail("The photo name was copied");
    return 0;
}
