// The import merge of every animal of the breed into the breed itself, as an
// import's reader runs it (save mode off, the data set locked for the run):
// each animal, its sire and its dam are read back from the data set as the
// incoming records, so every merge finds its three animals by name, compares
// them and changes nothing. Beside it one sequential pass of recalls by
// identifier over the same set, as the program reads it anywhere, and the
// same pass under the lock the merges hold. Only the merges are timed, not
// the reading of the incoming records; every side starts on the data set
// freshly opened.
#include "bench/bench_phase.h"
#include "bench/exchange_bench.h"
#include "exchange/import/import_animals.h"
#include "model/animal_walk.h"
#include "model/breed_file.h"
#include "model/dog.h"

#include <chrono>
#include <stdexcept>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// The breed reopened with save mode off, as during an import, and locked
// when asked, as an import's reader locks it; opened as before afterwards.
class ImportingBreed {
public:
    ImportingBreed(GeneratedBreed& breed, bool locked) : breed_(breed)
    {
        Reopen(false);
        if (locked && !breed_.file->Lock())
            throw std::runtime_error("lock");
        locked_ = locked;
    }
    ~ImportingBreed()
    {
        if (locked_)
            breed_.file->Unlock();
        Reopen(true);
    }
    Breed_File& File() { return *breed_.file; }

private:
    void Reopen(bool saveMode)
    {
        const std::string name = breed_.file->GetBreedFileName();
        CloseBreedFile(CurrentBreedFile);
        CurrentBreedFile = Breed_File::Init(name, false, saveMode);
        if (!CurrentBreedFile)
            throw std::runtime_error("reopen " + name);
        breed_.file = CurrentBreedFile.get();
    }

    GeneratedBreed& breed_;
    bool locked_ = false;
};

double MeanRecall(bool locked)
{
    ImportingBreed importing(ExchangeBenchBreed(), locked);
    Breed_File& file = importing.File();
    const int32_t total = file.GetNumberOfIDs();
    TDog dog(file);
    const auto start = Clock::now();
    WalkAnimals(dog, {.last = total}, [](TDog&) { return true; }, {});
    return Seconds(Clock::now() - start) / total;
}

double MeanMerge()
{
    ImportingBreed importing(ExchangeBenchBreed(), true);
    Breed_File& file = importing.File();
    MemoryLineSink report;
    MemoryLineSink errorLines;
    ImportErrorList errors(errorLines, 0);
    ImportLog log{report, errors};
    MergedParents parents;
    Clock::duration merging{};
    int32_t merged = 0;
    TDog animal(file);
    TDog sire(file);
    TDog dam(file);
    WalkAnimals(animal, {},
                [&](TDog& incoming) {
                    sire.RecallData(incoming.GetSire());
                    dam.RecallData(incoming.GetDam());
                    const auto start = Clock::now();
                    ImportAnimalWithParents(incoming, sire, dam, log, true, {}, parents);
                    merging += Clock::now() - start;
                    ++merged;
                    return true;
                },
                {});
    if (!report.Text().empty())
        throw std::runtime_error("the merge into itself reported:\n" + report.Text().substr(0, 2000));
    return Seconds(merging) / merged;
}

const std::string kPhase = "3 import merge, every animal into itself";
[[maybe_unused]] const auto* const kRecall =
    ItemPhase(kPhase + "/recall by identifier", [] { return MeanRecall(false); });
[[maybe_unused]] const auto* const kLockedRecall =
    ItemPhase(kPhase + "/recall by identifier, data set locked", [] { return MeanRecall(true); });
[[maybe_unused]] const auto* const kMerge = ItemPhase(kPhase + "/ours", MeanMerge);

} // namespace
