// The data maintenance walks on a generated breed of 100,000 animals, with
// one dam given 300 dated offspring, each beside a bare walk that recalls
// every identifier of the same data set: the five duplicate searches (with
// a pair handler that always goes on), the report of inconsistencies, the
// purge of orphans and the new pass through the set-up's rules, which is
// also set beside a walk that recalls and stores every animal unchanged
// (each walk holding the lock as the jobs do: the read lock in stretches,
// and the write lock in stretches where it stores);
// and the report for the 300-offspring dam on its own. The report, the
// purge, the pass and the walk that stores each run on a fresh copy of the
// data set, opened in save mode as the program opens it.
// STIRPEX_BENCH_ANIMALS sets another count.
#include "bench/bench_phase.h"
#include "bench/bench_report.h"
#include "bench/generated_breed.h"
#include "model/animal_walk.h"
#include "model/defaults_reapply.h"
#include "model/dog.h"
#include "model/orphan_purge.h"
#include "reports/duplicate_scanner.h"
#include "reports/inconsistency_report.h"
#include "reports/line_sink.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr bool kSaveMode = true;
constexpr int kLitters = 50;
constexpr int kLitterSize = 6;
constexpr int32_t kDaysBetweenLitters = 140;

bool GoOn(int32_t)
{
    return true;
}

struct Shared : GeneratedBreed {
    int32_t prolificDam = 0;
    int copies = 0;

    Shared() : GeneratedBreed("maintenance")
    {
        AddProlificDam();
        // The copies are taken from the files: nothing may wait in the cache.
        CloseBreedFile(CurrentBreedFile);
        CurrentBreedFile = Breed_File::Init(Base(), false, kSaveMode);
        if (!CurrentBreedFile)
            throw std::runtime_error("reopen " + Base());
        file = CurrentBreedFile.get();
    }

    std::string Base() const { return (folder / "Hound").string(); }

    // 50 litters of 6, 140 days apart, the pups of a litter by two sires in turn.
    void AddProlificDam()
    {
        TDog dog(*file);
        const auto store = [&](const std::string& name, char sex, STDate born, int32_t sire, int32_t dam) {
            dog.ClearData();
            dog.SetName(name);
            dog.SetSex(sex);
            dog.SetBirthDate(born);
            dog.SetSire(sire);
            dog.SetDam(dam);
            dog.StoreData();
            return dog.GetPermID();
        };
        const STDate start = EncodeDayNumber(1, 1, 1990, 10);
        const int32_t sires[] = {store("Benchmark Sire One", 'D', start, 0, 0),
                                 store("Benchmark Sire Two", 'D', start, 0, 0)};
        prolificDam = store("Benchmark Prolific Dam", 'B', start, 0, 0);
        for (int litter = 0; litter < kLitters; ++litter) {
            for (int pup = 0; pup < kLitterSize; ++pup) {
                store("Benchmark Pup " + std::to_string(litter) + "-" + std::to_string(pup), pup % 2 ? 'B' : 'D',
                      start + 800 + litter * kDaysBetweenLitters, sires[pup % 2], prolificDam);
            }
        }
    }

    // A copy of the data set's files as they are on disk, opened.
    std::unique_ptr<Breed_File> Copy()
    {
        const std::string copy = (folder / ("Copy" + std::to_string(++copies))).string();
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().stem() == "Hound")
                std::filesystem::copy_file(entry.path(), copy + entry.path().extension().string());
        }
        auto opened = Breed_File::Init(copy, false, kSaveMode);
        if (!opened)
            throw std::runtime_error("open " + copy);
        return opened;
    }
};

Shared& Breed()
{
    static Shared shared;
    return shared;
}

void RecallEvery(benchmark::State& state)
{
    Once(state, [&] {
        TDog animal(*Breed().file);
        int32_t animals = 0;
        WalkAnimals(
            animal, {.lock = WalkLock::Stretches},
            [&](TDog&) {
                ++animals;
                return true;
            },
            GoOn);
        state.counters["animals"] = animals;
    });
}

template <DuplicateSearch search>
void Search(benchmark::State& state)
{
    Once(state, [&] {
        state.counters["pairs"] = ScanDuplicates(
            *Breed().file, search, "NOT REG.", [](int32_t, int32_t) { return PairAnswer::Next; }, GoOn);
    });
}

void RecallAndStoreEvery(benchmark::State& state)
{
    const auto copy = Breed().Copy();
    Once(state, [&] {
        TDog animal(*copy);
        int32_t stored = 0;
        WalkAnimals(
            animal, {.lock = WalkLock::WriteStretches},
            [&](TDog& found) {
                found.StoreData();
                ++stored;
                return true;
            },
            GoOn);
        state.counters["stored"] = stored;
    });
}

void Report(benchmark::State& state)
{
    const auto copy = Breed().Copy();
    Once(state, [&] {
        MemoryLineSink report;
        CheckDataInconsistencies(*copy, report, GoOn);
        state.counters["bytes"] = static_cast<double>(report.Text().size());
    });
}

void Purge(benchmark::State& state)
{
    const auto copy = Breed().Copy();
    Once(state, [&] {
        int32_t removed = 0;
        PurgeOrphans(*copy, false, removed, GoOn);
        state.counters["removed"] = removed;
    });
}

void Reapply(benchmark::State& state)
{
    const auto copy = Breed().Copy();
    Once(state, [&] {
        state.counters["changed"] = ReapplyDefaults(*copy, TextCase::Proper, GoOn);
        state.counters["stored"] = copy->GetNumberOfNames();
    });
}

void ProlificDamAlone(benchmark::State& state)
{
    Once(state, [&] {
        MemoryLineSink report;
        InconsistencyCheck check(*Breed().file, report);
        TDog dam(*Breed().file);
        dam.RecallData(Breed().prolificDam);
        check.Check(dam);
        state.counters["bytes"] = static_cast<double>(report.Text().size());
    });
}

} // namespace

// Each phase beside the bare walk, timed again within the phase.
PHASE("1 Compare by Name with Same Parents/ours", Search<DuplicateSearch::NameAndParents>);
PHASE("1 Compare by Name with Same Parents/bare walk", RecallEvery);
PHASE("2 Compare by Name/ours", Search<DuplicateSearch::Name>);
PHASE("2 Compare by Name/bare walk", RecallEvery);
PHASE("3 Compare by Registration/ours", Search<DuplicateSearch::Registration>);
PHASE("3 Compare by Registration/bare walk", RecallEvery);
PHASE("4 Compare by Original Country Data/ours", Search<DuplicateSearch::OriginCountry>);
PHASE("4 Compare by Original Country Data/bare walk", RecallEvery);
PHASE("5 Compare by Dual Registration/ours", Search<DuplicateSearch::DualRegistration>);
PHASE("5 Compare by Dual Registration/bare walk", RecallEvery);
PHASE("6 Check for Data Inconsistency/ours", Report);
PHASE("6 Check for Data Inconsistency/bare walk", RecallEvery);
PHASE("7 Purge Orphan Entries/ours", Purge);
PHASE("7 Purge Orphan Entries/bare walk", RecallEvery);
PHASE("8 Apply New Defaults to Existing Records/ours", Reapply);
PHASE("8 Apply New Defaults to Existing Records/bare walk", RecallEvery);
PHASE("8 Apply New Defaults to Existing Records/recall and store every animal", RecallAndStoreEvery);
PHASE("9 report for the 300-offspring dam alone/ours", ProlificDamAlone);

int main(int argc, char** argv)
{
    Breed();
    std::fprintf(stderr, "save mode %s\n", kSaveMode ? "on" : "off");
    // The aims: a search within 1.5 times the walk, the report and the purge
    // within 3 times, the new pass within 1.2 times the walk that stores.
    return RunBenchmarksSideBySide(argc, argv,
                                   {{"1 Compare by Name with Same Parents/bare walk", 1.5},
                                    {"2 Compare by Name/bare walk", 1.5},
                                    {"3 Compare by Registration/bare walk", 1.5},
                                    {"4 Compare by Original Country Data/bare walk", 1.5},
                                    {"5 Compare by Dual Registration/bare walk", 1.5},
                                    {"6 Check for Data Inconsistency/bare walk", 3},
                                    {"7 Purge Orphan Entries/bare walk", 3},
                                    {"recall and store every animal", 1.2}});
}
