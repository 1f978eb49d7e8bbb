// The data maintenance walks on a generated breed of 100,000 animals, each
// beside a bare walk that recalls every identifier of the same data set:
// the five duplicate searches, with a pair handler that always goes on.
// STIRPEX_BENCH_ANIMALS sets another count.
#include "app/maintenance/animal_walk.h"
#include "app/maintenance/duplicate_scanner.h"
#include "bench/bench_phase.h"
#include "bench/bench_report.h"
#include "bench/generated_breed.h"
#include "model/dog.h"

#include <string>

namespace {

constexpr char kWalk[] = "1 recall every identifier";

GeneratedBreed& Breed()
{
    static GeneratedBreed breed("maintenance");
    return breed;
}

bool GoOn(int32_t) { return true; }

void RecallEvery(benchmark::State& state)
{
    Once(state, [&] {
        TDog animal(*Breed().file);
        int32_t animals = 0;
        WalkAnimals(
            animal,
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

struct SearchPhase {
    const char* name;
    void (*run)(benchmark::State&);
};

const SearchPhase kSearches[] = {
    {"2 Compare by Name with Same Parents", Search<DuplicateSearch::NameAndParents>},
    {"3 Compare by Name", Search<DuplicateSearch::Name>},
    {"4 Compare by Registration", Search<DuplicateSearch::Registration>},
    {"5 Compare by Original Country Data", Search<DuplicateSearch::OriginCountry>},
    {"6 Compare by Dual Registration", Search<DuplicateSearch::DualRegistration>},
};

} // namespace

int main(int argc, char** argv)
{
    Breed();
    RegisterPhase(std::string(kWalk) + "/reference", RecallEvery);
    for (const SearchPhase& search : kSearches) {
        RegisterPhase(std::string(search.name) + "/ours", search.run);
        PairWithReference(search.name, kWalk);
    }
    return RunBenchmarksSideBySide(argc, argv);
}
