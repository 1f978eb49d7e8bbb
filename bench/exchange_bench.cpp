// The exchange core on a generated breed, each phase beside the reference
// named in its issue (SQLite 3 doing the same work, or a reference of our
// own), on the same animals in the same run. Each phase lives in a file of
// its own (exchange_bench_*.cpp); STIRPEX_BENCH_ANIMALS sets another count.
#include "bench/exchange_bench.h"

#include "bench/bench_phase.h"
#include "bench/bench_report.h"
#include "model/animal_walk.h"
#include "model/dog.h"

GeneratedBreed& ExchangeBenchBreed()
{
    static GeneratedBreed breed("exchange");
    return breed;
}

void RecallEveryAnimal(benchmark::State& state)
{
    Breed_File& file = *ExchangeBenchBreed().file;
    Once(state, [&] {
        TDog dog(file);
        WalkAnimals(dog, {.lock = WalkLock::Stretches},
                    [](TDog& animal) {
                        benchmark::DoNotOptimize(animal.GetPermID());
                        return true;
                    },
                    {});
    });
}

int main(int argc, char** argv)
{
    ExchangeBenchBreed();
    return RunBenchmarksSideBySide(argc, argv,
                                   {{"recall by identifier", 6.0},
                                    {"recall by identifier, data set locked", 2.0},
                                    {"zip -q", 1.3},
                                    {"plain copy", 1.5},
                                    {"unzip -q", 1.5},
                                    {"recall pass", 2.0},
                                    {"database order", 1.2},
                                    {"loose export and zip -P", 1.2},
                                    {"9 data-set import into an empty data set, answered Yes/sqlite", 2.0},
                                    {"10 viewer copy/sqlite", 2.0},
                                    {"7 delimited import, every column, into an empty data set/sqlite", 1.5},
                                    {"8 stud-book import into an empty data set/sqlite", 1.5},
                                    {"5 sequential import into an empty data set/sqlite", 2.0},
                                    {"6 sequential import again, nothing new/sqlite", 1.0}});
}
