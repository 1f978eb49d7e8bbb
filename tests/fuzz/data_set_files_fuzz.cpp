// A breed data set from outside: the input holds the bytes of its ".DAT",
// ".IX" and ".DIA" files, each led by its length (a file the input does not
// reach is missing). They are opened as the program opens a data set, with
// save mode on (the journal repair and the rebuild included); then every
// record is read by number, every index is walked to its end, and every
// animal is recalled with its aliases, titles and ancestors. Opening may
// fail or rebuild; the set is closed at the end.
#include "tests/fuzz/fuzz_support.h"

#include "engine/isam.h"
#include "engine/key_encoding.h"
#include "model/breed_file.h"
#include "model/breed_keys.h"
#include "model/dog.h"
#include "model/model_error.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

namespace {

// Bounds that only a damaged set reaches; walks stop there.
constexpr int kMostAnimals = 400;
constexpr int64_t kMostKeySteps = 20000;

int64_t FileSize(const FuzzFolder& folder, const char* name)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(folder.File(name), error);
    return error ? 0 : static_cast<int64_t>(size);
}

void ReadEveryRecord(Breed_File& file, const FuzzFolder& folder, const QuietModel& model)
{
    if (!file.Handle())
        return;
    const int64_t last = std::min<int64_t>(FileRecordCount(file.Handle()), FileSize(folder, "Set.DAT") / 256 + 2);
    std::vector<uint8_t> buffer;
    for (int32_t number = 1; number < last && !model.ProgramEnded(); ++number) {
        int32_t length = file.GetRecLen(number);
        if (!IsamOkFlag || length <= 0)
            continue;
        buffer.assign(static_cast<size_t>(length), 0);
        file.GetRecord(number, buffer.data(), length);
    }
}

// Walks every index; the identifiers the identifier index lists are kept.
std::set<int32_t> WalkEveryIndex(Breed_File& file, const QuietModel& model)
{
    std::set<int32_t> identifiers;
    for (int index = 1; index <= kBreedIndexes && !model.ProgramEnded(); ++index) {
        int32_t reference = 0;
        std::string key;
        for (int64_t step = 0; step < kMostKeySteps && !model.ProgramEnded(); ++step) {
            file.NextKey(index, reference, key);
            if (!IsamOkFlag)
                break;
            if (index == AnimalIdentifierIndex && identifiers.size() < kMostAnimals)
                identifiers.insert(KeyToLongint(key));
        }
    }
    return identifiers;
}

void RecallAnimal(Breed_File& file, int32_t identifier)
{
    TDog dog(file);
    try {
        AnimalFront front;
        file.ReadAnimalFront(identifier, front);
        dog.RecallData(identifier);
        dog.GetNameAndTitle();
        for (int32_t place = 0; place < 4; ++place)
            dog.GetTitleString(place);
        for (int32_t alias = 0; alias < dog.GetAliasCount(); ++alias)
            file.Get_Animal_PermID(dog.GetAliasName(alias));
        file.Get_Animal_PermID(dog.GetName());
        file.GetCompleteName(1, dog.GetName());
        file.GetCompleteName(2, dog.GetName());
        dog.FindAncestors(4);
        if (const int32_t child = dog.NextOffspring(OffspringFirst, 0); child > 0)
            file.ReadAnimalFrontAt(dog.LastOffspringRecord(), child, front);
    } catch (const ModelError&) {
        // A failure the program would show; the walk goes on.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzFolder folder;
    FuzzInput input(data, size);
    for (const char* name : {"Set.DAT", "Set.IX", "Set.DIA"}) {
        const auto part = input.Part();
        if (part)
            folder.Write(name, *part);
    }
    folder.Write("Set.cfg", kFuzzBreedSettings);

    QuietModel model(folder);
    // Region locks as the program takes them; fewer page buffers than the
    // program's 200 make the cache write pages back more often.
    InitIsamEngine(2, 16);
    std::unique_ptr<Breed_File> file;
    try {
        file = Breed_File::Init(folder.File("Set"), false, true);
    } catch (const ModelError&) {
        return 0; // a header of another version, or a failure the program shows
    }
    if (!file)
        return 0;
    ReadEveryRecord(*file, folder, model);
    // The identifiers the index lists, and those handed out, as the
    // program's walks over a data set take them.
    std::set<int32_t> identifiers = WalkEveryIndex(*file, model);
    const int32_t handedOut = file->GetNumberOfIDs();
    for (int32_t identifier = 0; identifier <= handedOut && identifiers.size() < 2 * kMostAnimals; ++identifier)
        identifiers.insert(identifier);
    identifiers.insert(handedOut + 1);
    for (const int32_t identifier : identifiers) {
        if (model.ProgramEnded())
            break;
        RecallAnimal(*file, identifier);
    }
    file->GetNumberOfNames();
    CloseBreedFile(file);
    return 0;
}
