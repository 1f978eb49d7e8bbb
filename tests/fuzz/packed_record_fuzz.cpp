// A stored animal record from outside: the input's first byte says whether
// the data set is enciphered (bit 0), the rest is the record as it lies in
// the data file (its kind and identifier are set to those of the one animal
// of a fresh data set, whose record it replaces). The animal is read back,
// through every TDog getter too; a body that unpacks must pack again into
// exactly the bytes it was read from.
#include "tests/fuzz/fuzz_support.h"

#include "engine/isam.h"
#include "engine/variable_records.h"
#include "model/breed_file.h"
#include "model/breed_keys.h"
#include "model/dog.h"
#include "model/dog_fields.h"
#include "model/key_stream.h"
#include "model/model_error.h"
#include "model/name_keys.h"
#include "model/record_packing.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t kAnimal = 1;
constexpr std::string_view kMask = "MM/dd/yyyy";

void ReadEveryField(TDog& dog)
{
#define FUZZ_GET_Own(field)
#define FUZZ_GET_Text(field) dog.Get##field();
#define FUZZ_GET_TextList(field)                                                                                       \
    for (int32_t which = first; which < first + count; ++which)                                                        \
        dog.Get##field(which);
#define FUZZ_GET_TextListTold(field) FUZZ_GET_TextList(field)
#define FUZZ_GET_Number(field) dog.Get##field();
#define FUZZ_GET_Date(field)                                                                                           \
    dog.Get##field();                                                                                                  \
    dog.Get##field(kMask);
#define FUZZ_GET(field, kind, places, count_, first_, style)                                                           \
    {                                                                                                                  \
        [[maybe_unused]] const int32_t count = count_;                                                                 \
        [[maybe_unused]] const int32_t first = first_;                                                                 \
        FUZZ_GET_##style(field)                                                                                        \
    }
    TDOG_FIELDS(FUZZ_GET)
#undef FUZZ_GET
#undef FUZZ_GET_Date
#undef FUZZ_GET_Number
#undef FUZZ_GET_TextListTold
#undef FUZZ_GET_TextList
#undef FUZZ_GET_Text
#undef FUZZ_GET_Own
    dog.GetName();
    dog.GetRevisedDate();
    dog.GetRevisedDate(kMask);
    dog.GetAKC();
    TDog::IsValidSex(dog.GetSex());
    for (int32_t which = 0; which < 64; ++which) {
        dog.GetTitleDate(which);
        dog.GetTitleDate(which, "MM/yyyy", which % 2 == 0);
    }
    for (int32_t alias = 0; alias < dog.GetAliasCount(); ++alias)
        dog.GetAliasName(alias);
    dog.GetNameAndTitle();
    dog.GetBeforeTitles();
    dog.GetAfterTitles();
    dog.GetSubTitles();
}

// The packed body the record holds, deciphered; empty when its length does
// not fit the record.
std::vector<uint8_t> StoredBody(const std::vector<uint8_t>& record, bool enciphered)
{
    if (record.size() < kPackedBodyOffset)
        return {};
    const int32_t packed = ReadInt32(record.data(), kPackedLengthOffset);
    if (packed < 0 || packed > static_cast<int32_t>(kAnimalBodySize) ||
        static_cast<size_t>(packed) > record.size() - kPackedBodyOffset)
        return {};
    std::vector<uint8_t> body(record.begin() + kPackedBodyOffset, record.begin() + kPackedBodyOffset + packed);
    if (enciphered)
        ApplyKeyStream(BuildKeyStream(), body.data(), body.size());
    return body;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const bool enciphered = (input.Byte() & 1) != 0;
    const auto rest = input.Bytes(kRawRecordSize + 64);
    std::vector<uint8_t> record(rest.begin(), rest.end());
    record.resize(std::max(record.size(), kRecordKindOffset + 1));
    WriteInt32(record.data(), 0, 0);
    WriteInt32(record.data(), kRecordIdentifierOffset, kAnimal);
    record[kRecordKindOffset] = AnimalRecordKind;

    FuzzFolder folder;
    folder.Write("Set.cfg", kFuzzBreedSettings);
    QuietModel model(folder);
    InitIsamEngine(0, 16); // single-user: nothing to lock or wait for
    auto file = Breed_File::Init(folder.File("Set"), false, false);
    if (!file)
        std::abort();
    file->SetEncryption(enciphered);
    AnimalRecord animal{};
    WriteShortString(animal.data(), kAnimalNameOffset, "Stored Animal");
    RawRecord raw;
    ClearDataRecord(raw, AnimalRecordKind);
    int32_t identifier = 0;
    if (file->SaveData(animal, raw, identifier) != SaveDataResult::Stored || identifier != kAnimal)
        std::abort();
    int32_t reference = 0;
    file->FindKey(AnimalIdentifierIndex, reference, Number_To_KeyStr(kAnimal));
    PutVariableRecord(file->Handle(), reference, record.data(), static_cast<int32_t>(record.size()));
    if (!IsamOkFlag)
        std::abort();

    const int shown = model.Messages();
    AnimalRecord read{};
    file->ReadData(read, raw, kAnimal);
    const bool unpacked = IsamOkFlag && model.Messages() == shown;
    // The front alone, read after it, agrees with the whole record.
    AnimalFront front;
    const bool frontRead = file->ReadAnimalFront(kAnimal, front);
    if (unpacked && (!frontRead || front.name != ReadShortString(read.data(), kAnimalNameOffset) ||
                     front.sire != ReadInt32(read.data(), kAnimalSireOffset) ||
                     front.dam != ReadInt32(read.data(), kAnimalDamOffset) ||
                     front.sex != static_cast<char>(read[FieldOffset(DogField::Sex)]) ||
                     front.born != ReadInt32(read.data(), FieldOffset(DogField::BirthDate)))) {
        std::fprintf(stderr, "The record's front says otherwise than the whole record\n");
        std::abort();
    }
    if (unpacked) {
        // Unpacked: packing again must give the stored bytes.
        const std::vector<uint8_t> stored = StoredBody(record, enciphered);
        std::vector<uint8_t> packed(kAnimalBodySize);
        const int32_t length = CompressRecord(FieldFormat(RecordFormat),
                                              std::span(read.data() + kAnimalBodyOffset, kAnimalBodySize), packed);
        packed.resize(static_cast<size_t>(length));
        if (PackError != kPackOk || packed != stored) {
            std::fprintf(stderr, "A body of %zu bytes unpacked, but packs again into %d bytes that differ\n",
                         stored.size(), length);
            std::abort();
        }
    }

    TDog dog(*file);
    try {
        dog.RecallData(kAnimal);
        ReadEveryField(dog);
    } catch (const ModelError&) {
        // A failure the program would show.
    }
    return 0;
}
