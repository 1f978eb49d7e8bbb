// The coefficient of inbreeding on two generated breeds of 100,000 animals:
// one as stirpex-generate makes it (pedigrees end at about 14 generations)
// and one of 30 generations for the deep cases.
//
// First, the 100 youngest animals of each set at N = 10 to 30, one COI per
// animal as the program computes it (InbreedingCoefficient on a TDog),
// beside the reference: the same reader reading the same distinct
// ancestors' parents once each under one read lock, without calculating.
// Cold is the first pass after the data set was opened (the engine's page
// cache empty), warm the same animals again. The literal walk, which reads
// every occurrence, runs up to N = 20 (10 animals of the deep set there).
//
// Second, the COI of every animal of the first set at N = 12 with one run's
// parent reader, against a Meuwissen-Luo computation of Wright's F for the
// whole pedigree (only the times compare), with and without reading the
// pedigree from the data set.
//
// Third, the 1,000 oldest animals with both parents of the first set, whose
// pedigrees are shallow, at N = 30, beside the reads of their ancestors.
//
// Last, a warm parent read against a look-up of the same links in an
// in-memory hash map.
//
// STIRPEX_BENCH_ANIMALS sets another count.
#include "bench/bench_phase.h"
#include "bench/bench_report.h"
#include "bench/meuwissen_luo.h"
#include "model/animal_walk.h"
#include "model/breed_file.h"
#include "model/breed_messages.h"
#include "model/common_routines.h"
#include "model/dog.h"
#include "reports/data_set_parents.h"
#include "reports/inbreeding_coefficient.h"
#include "reports/remembered_parents.h"
#include "tests/reports/literal_inbreeding/literal_inbreeding.h"
#include "tools/breed_generator.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t kGenerations[] = {10, 12, 15, 20, 25, 30};
constexpr size_t kYoungest = 100;
constexpr int32_t kLiteralUpTo = 20;
constexpr size_t kDeepLiteralAnimals = 10;
constexpr int32_t kWholeSetGenerations = 12;

void Expect(bool condition, const std::string& what)
{
    if (!condition)
        throw std::runtime_error(what);
}

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Parent links held in memory: the whole pedigree, read once, for preparing
// the phases and for the hash-map reference. It notes which animals a walk
// reads, in order.
class MemoryParents : public ParentSource {
public:
    explicit MemoryParents(const Links& links) : links_(links) {}
    ParentRead Parents(int32_t identifier, ParentLinks& links) override
    {
        read.push_back(identifier);
        const auto found = links_.find(identifier);
        if (found == links_.end())
            return ParentRead::NoSuchAnimal;
        links = found->second;
        return ParentRead::Loaded;
    }
    std::vector<int32_t> read;

private:
    const Links& links_;
};

// The ancestors whose parents the calculation for `subject` at N reads, in
// the order it reads them.
std::vector<int32_t> DistinctReads(const Links& links, int32_t subject, int32_t generations)
{
    const ParentLinks& parents = links.at(subject);
    MemoryParents memory(links);
    Expect(CalcInbreeding(memory, {parents.sire, parents.dam, {}, generations}).Ok(), "in memory");
    return memory.read;
}

// One animal's calculation at one N, as the phases need it.
struct Walk {
    std::vector<int32_t> distinct; // the ancestors the calculation reads
    int64_t occurrences = 0;       // what the literal walk records
    int32_t deepest = 0;
    int64_t literalLoads = 0; // what the literal walk reads, where it ran
};

// The per-animal times of one phase.
struct Samples {
    std::vector<double> seconds;

    double Median() const
    {
        std::vector<double> sorted = seconds;
        std::sort(sorted.begin(), sorted.end());
        return sorted.empty() ? 0 : sorted[sorted.size() / 2];
    }
    double Worst() const { return seconds.empty() ? 0 : *std::max_element(seconds.begin(), seconds.end()); }
    double Mean() const
    {
        double sum = 0;
        for (double s : seconds)
            sum += s;
        return seconds.empty() ? 0 : sum / static_cast<double>(seconds.size());
    }
};

struct BreedSet {
    std::string name;
    std::string base;
    std::unique_ptr<Breed_File> file;
    std::vector<int32_t> identifiers; // every animal, oldest first
    Links links;
    std::map<int32_t, std::vector<Walk>> walks; // by N, one per youngest animal
    std::map<std::string, Samples> samples;     // by phase and side

    // The engine's page cache holds nothing of the set afterwards.
    void Reopen()
    {
        CloseBreedFile(file);
        file = Breed_File::Init(base, false, true);
        Expect(file != nullptr, "open " + base);
    }
    std::vector<int32_t> Youngest() const
    {
        return {identifiers.end() - static_cast<std::ptrdiff_t>(std::min(kYoungest, identifiers.size())),
                identifiers.end()};
    }
};

struct Shared {
    std::filesystem::path folder;
    BreedSet sets[2];

    Shared()
    {
        folder = std::filesystem::temp_directory_path() / ("stirpex-coi-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        ProgramFolder = folder.string() + "/";
        ShippedFilesFolder = ProgramFolder;
        SetModelMessageSink([](const ModelMessage& m) { std::fprintf(stderr, "%s\n", m.text.c_str()); });
        const int32_t depths[] = {15, 30};
        const char* names[] = {"standard", "deep"};
        for (int s = 0; s < 2; ++s) {
            BreedSet& set = sets[s];
            set.name = names[s];
            set.base = (folder / set.name).string();
            const auto start = Clock::now();
            const GeneratorResult generated =
                GenerateBreedDataSet(set.base, {BenchAnimalCount(), 2026u + static_cast<uint32_t>(s), depths[s]});
            Expect(generated.error.empty(), generated.error);
            std::printf("%s set: %zu animals in %d generations, generated in %.1f s\n", set.name.c_str(),
                        generated.identifiers.size(), depths[s], SecondsSince(start));
            set.identifiers = generated.identifiers;
            set.Reopen();
            ReadPedigree(set);
            Prepare(set);
        }
    }
    ~Shared()
    {
        for (BreedSet& set : sets)
            CloseBreedFile(set.file);
        std::filesystem::remove_all(folder);
    }

    static void ReadPedigree(BreedSet& set)
    {
        DataSetParents reader(*set.file);
        Expect(reader.BeginWalk(), "read lock");
        for (const int32_t id : set.identifiers) {
            ParentLinks links;
            Expect(reader.Parents(id, links) == ParentRead::Loaded, "every generated animal loads");
            set.links[id] = links;
        }
        reader.EndWalk();
    }

    // What each youngest animal's calculation reads and what the literal
    // walk would record, from the pedigree in memory.
    static void Prepare(BreedSet& set)
    {
        for (const int32_t generations : kGenerations) {
            for (const int32_t id : set.Youngest()) {
                Walk walk;
                walk.distinct = DistinctReads(set.links, id, generations);
                CountOccurrences(set.links, set.links.at(id), generations, walk);
                set.walks[generations].push_back(walk);
            }
        }
    }

    // The literal walk's occurrences, counted level by level by animal. A
    // subject without a known sire or dam is not walked.
    static void CountOccurrences(const Links& links, const ParentLinks& subject, int32_t generations, Walk& walk)
    {
        if (subject.sire <= 0 || subject.dam <= 0)
            return;
        const int32_t lastExamined = std::max(0, generations - 3);
        for (const int32_t root : {subject.sire, subject.dam}) {
            std::unordered_map<int32_t, int64_t> level = {{root, 1}};
            walk.occurrences += 1;
            for (int32_t depth = 0; depth <= lastExamined && !level.empty(); ++depth) {
                std::unordered_map<int32_t, int64_t> next;
                for (const auto& [id, count] : level) {
                    const auto found = links.find(id);
                    if (found == links.end())
                        continue;
                    for (const int32_t parent : {found->second.sire, found->second.dam}) {
                        if (parent > 0) {
                            next[parent] += count;
                            walk.occurrences += count;
                            walk.deepest = std::max(walk.deepest, depth + 1);
                        }
                    }
                }
                level.swap(next);
            }
        }
    }
};

Shared& State()
{
    static Shared shared;
    return shared;
}

std::string PhaseName(const BreedSet& set, int32_t generations, const char* pass)
{
    return set.name + " set, N=" + std::to_string(generations) + ", " + pass;
}

// The subjects of one phase, each held by a TDog as the program holds them.
std::vector<TDog> Subjects(BreedSet& set, size_t count)
{
    std::vector<TDog> dogs;
    const std::vector<int32_t> youngest = set.Youngest();
    for (size_t i = 0; i < std::min(count, youngest.size()); ++i) {
        Expect(dogs.emplace_back(*set.file).RecallData(youngest[i]), "recall");
    }
    return dogs;
}

// Times each animal; `calculate(i, dog)` does animal i's work.
template <typename Calculate>
double TimeEach(BreedSet& set, const std::string& key, size_t count, Calculate calculate)
{
    std::vector<TDog> dogs = Subjects(set, count);
    Samples& samples = set.samples[key];
    samples.seconds.clear();
    for (size_t i = 0; i < dogs.size(); ++i) {
        const auto start = Clock::now();
        calculate(i, dogs[i]);
        samples.seconds.push_back(SecondsSince(start));
    }
    return samples.Mean();
}

// One COI as the program computes it.
void Coefficient(const TDog& dog, int32_t generations)
{
    const InbreedingResult result = InbreedingCoefficient(dog, generations);
    Expect(result.Ok(), "coefficient");
    benchmark::DoNotOptimize(result.value);
}

// The reference of one COI: the parents of its distinct ancestors, each read
// once under one read lock.
void ReadEachOnce(Breed_File& file, const std::vector<int32_t>& distinct)
{
    DataSetParents reader(file);
    Expect(reader.BeginWalk(), "read lock");
    for (const int32_t id : distinct) {
        ParentLinks links;
        benchmark::DoNotOptimize(reader.Parents(id, links));
    }
    reader.EndWalk();
}

double Ours(BreedSet& set, int32_t generations, const std::string& key)
{
    return TimeEach(set, key, kYoungest, [&](size_t, const TDog& dog) { Coefficient(dog, generations); });
}

double ParentReads(BreedSet& set, int32_t generations, const std::string& key)
{
    const std::vector<Walk>& walks = set.walks.at(generations);
    return TimeEach(set, key, kYoungest, [&](size_t i, const TDog&) { ReadEachOnce(*set.file, walks[i].distinct); });
}

double Literal(BreedSet& set, int32_t generations, const std::string& key, size_t count)
{
    std::vector<Walk>& walks = set.walks.at(generations);
    return TimeEach(set, key, count, [&](size_t i, const TDog& dog) {
        DataSetParents reader(*set.file);
        LiteralWalkCounts counts;
        const InbreedingResult result =
            LiteralInbreeding(reader, {dog.GetSire(), dog.GetDam(), {}, generations}, &counts);
        Expect(result.Ok(), "literal walk");
        Expect(counts.occurrences == walks[i].occurrences,
               "the literal walk recorded " + std::to_string(counts.occurrences) + " occurrences, not " +
                   std::to_string(walks[i].occurrences));
        walks[i].literalLoads = counts.loads;
        benchmark::DoNotOptimize(result.value);
    });
}

void RegisterYoungestPhases()
{
    for (const int s : {0, 1}) {
        for (const int32_t generations : kGenerations) {
            const auto set = [s]() -> BreedSet& { return State().sets[s]; };
            for (const char* pass : {"cold", "warm"}) {
                const bool cold = std::string(pass) == "cold";
                const std::string phase = PhaseName(State().sets[s], generations, pass);
                ItemPhase(phase + "/ours", [=] {
                    if (cold)
                        set().Reopen();
                    return Ours(set(), generations, phase + "/ours");
                });
                ItemPhase(phase + "/parent reads", [=] {
                    if (cold)
                        set().Reopen();
                    return ParentReads(set(), generations, phase + "/parent reads");
                });
            }
            if (generations <= kLiteralUpTo) {
                const size_t count = s == 1 && generations == kLiteralUpTo ? kDeepLiteralAnimals : kYoungest;
                const std::string phase = PhaseName(State().sets[s], generations, "warm");
                ItemPhase(phase + "/literal walk",
                          [=] { return Literal(set(), generations, phase + "/literal walk", count); });
            }
        }
    }
}

void RegisterWholeSetPhases()
{
    const auto set = []() -> BreedSet& { return State().sets[0]; };
    const std::string phase = "every animal of the standard set, N=" + std::to_string(kWholeSetGenerations);
    ItemPhase(phase + "/ours", [=] {
        BreedSet& s = set();
        s.Reopen();
        const auto start = Clock::now();
        DataSetParents dataSet(*s.file);
        RememberedParents run(dataSet);
        for (const int32_t id : s.identifiers) {
            const ParentLinks& subject = s.links.at(id); // as the subject's TDog holds them
            const InbreedingResult result = CalcInbreeding(run, {subject.sire, subject.dam, {}, kWholeSetGenerations});
            Expect(result.Ok(), "coefficient");
            benchmark::DoNotOptimize(result.value);
        }
        return SecondsSince(start);
    })->Unit(benchmark::kMillisecond);
    ItemPhase(phase + "/Meuwissen-Luo with its pedigree pass", [=] {
        BreedSet& s = set();
        s.Reopen();
        const auto start = Clock::now();
        Links links;
        links.reserve(s.identifiers.size());
        std::vector<int32_t> ids;
        const bool walked = WalkIdentifiers(*s.file, {.lock = WalkLock::WholeWalk},
                                            [&](int32_t id) {
                                                ParentLinks parents;
                                                if (ReadParentLinks(*s.file, id, parents) == ParentRead::Loaded) {
                                                    links[id] = parents;
                                                    ids.push_back(id);
                                                }
                                                return true;
                                            },
                                            {});
        Expect(walked, "read lock");
        benchmark::DoNotOptimize(MeuwissenLuo(Ordered(links, ids)).back());
        return SecondsSince(start);
    })->Unit(benchmark::kMillisecond);
    ItemPhase(phase + "/Meuwissen-Luo alone", [=] {
        const OrderedPedigree ordered = Ordered(set().links, set().identifiers);
        const auto start = Clock::now();
        benchmark::DoNotOptimize(MeuwissenLuo(ordered).back());
        return SecondsSince(start);
    })->Unit(benchmark::kMillisecond);
}

// The oldest animals with both parents known, whose pedigrees are a few
// generations deep, at the largest N: what a calculation costs beside its
// reads where there are few ancestors to read. Warm, each animal's reads
// done once before the timed pass.
void RegisterShallowPhases()
{
    constexpr size_t kShallowAnimals = 1000;
    constexpr int32_t kShallowGenerations = 30;
    const auto subjects = [] {
        const BreedSet& set = State().sets[0];
        std::vector<int32_t> found;
        for (const int32_t id : set.identifiers) {
            const ParentLinks& parents = set.links.at(id);
            if (parents.sire > 0 && parents.dam > 0)
                found.push_back(id);
            if (found.size() == kShallowAnimals)
                break;
        }
        return found;
    };
    const std::string phase = "standard set, the " + std::to_string(kShallowAnimals) +
                              " oldest animals with both parents, N=" + std::to_string(kShallowGenerations) + ", warm";
    ItemPhase(phase + "/ours", [=] {
        BreedSet& set = State().sets[0];
        std::vector<TDog> dogs;
        for (const int32_t id : subjects())
            Expect(dogs.emplace_back(*set.file).RecallData(id), "recall");
        double seconds = 0;
        for (int pass = 0; pass < 2; ++pass) { // the first warms the cache
            const auto start = Clock::now();
            for (const TDog& dog : dogs)
                Coefficient(dog, kShallowGenerations);
            seconds = SecondsSince(start);
        }
        return seconds / static_cast<double>(dogs.size());
    });
    ItemPhase(phase + "/parent reads", [=] {
        BreedSet& set = State().sets[0];
        std::vector<std::vector<int32_t>> reads;
        for (const int32_t id : subjects())
            reads.push_back(DistinctReads(set.links, id, kShallowGenerations));
        double seconds = 0;
        for (int pass = 0; pass < 2; ++pass) {
            const auto start = Clock::now();
            for (const std::vector<int32_t>& distinct : reads)
                ReadEachOnce(*set.file, distinct);
            seconds = SecondsSince(start);
        }
        return seconds / static_cast<double>(reads.size());
    });
}

// A warm read of each distinct ancestor of the youngest animals, against
// the same links looked up in memory.
void RegisterReadPhases()
{
    for (const int s : {0, 1}) {
        const auto set = [s]() -> BreedSet& { return State().sets[s]; };
        const std::string phase =
            "one parent read, warm, " + State().sets[s].name + " set, N=" + std::to_string(kWholeSetGenerations);
        ItemPhase(phase + "/ours", [=] {
            const std::vector<Walk>& walks = set().walks.at(kWholeSetGenerations);
            DataSetParents reader(*set().file);
            double seconds = 0;
            size_t reads = 0;
            for (int pass = 0; pass < 2; ++pass) { // the first warms the cache
                const auto start = Clock::now();
                for (const Walk& walk : walks) {
                    Expect(reader.BeginWalk(), "read lock");
                    for (const int32_t id : walk.distinct) {
                        ParentLinks links;
                        benchmark::DoNotOptimize(reader.Parents(id, links));
                    }
                    reader.EndWalk();
                    reads += pass == 1 ? walk.distinct.size() : 0;
                }
                seconds = SecondsSince(start);
            }
            return seconds / static_cast<double>(reads);
        })->Unit(benchmark::kNanosecond);
        ItemPhase(phase + "/hash map", [=] {
            const std::vector<Walk>& walks = set().walks.at(kWholeSetGenerations);
            const Links& links = set().links;
            double seconds = 0;
            size_t reads = 0;
            for (int pass = 0; pass < 2; ++pass) {
                const auto start = Clock::now();
                for (const Walk& walk : walks) {
                    for (const int32_t id : walk.distinct) {
                        const auto found = links.find(id);
                        benchmark::DoNotOptimize(found == links.end() ? 0 : found->second.sire);
                    }
                    reads += pass == 1 ? walk.distinct.size() : 0;
                }
                seconds = SecondsSince(start);
            }
            return seconds / static_cast<double>(reads);
        })->Unit(benchmark::kNanosecond);
    }
}

void PrintWalkTable()
{
    std::printf("\nPer animal (100 youngest; median / worst; cold: first pass after opening the data set)\n");
    std::printf("%-8s %3s %9s %12s %7s  %-23s %-23s %-23s %-23s\n", "set", "N", "distinct", "occurrences", "deepest",
                "ours cold", "ours warm", "parent reads cold", "parent reads warm");
    for (BreedSet& set : State().sets) {
        for (const int32_t generations : kGenerations) {
            const std::vector<Walk>& walks = set.walks.at(generations);
            std::vector<double> distinct, occurrences;
            int32_t deepest = 0;
            for (const Walk& walk : walks) {
                distinct.push_back(static_cast<double>(walk.distinct.size()));
                occurrences.push_back(static_cast<double>(walk.occurrences));
                deepest = std::max(deepest, walk.deepest);
            }
            const auto times = [&](const char* pass, const char* side) {
                const Samples& s = set.samples[PhaseName(set, generations, pass) + "/" + side];
                return DurationText(s.Median()) + " / " + DurationText(s.Worst());
            };
            std::printf("%-8s %3d %9.0f %12.0f %7d  %-23s %-23s %-23s %-23s\n", set.name.c_str(), generations,
                        Samples{distinct}.Median(), Samples{occurrences}.Median(), deepest,
                        times("cold", "ours").c_str(), times("warm", "ours").c_str(),
                        times("cold", "parent reads").c_str(), times("warm", "parent reads").c_str());
        }
    }

    std::printf("\nLiteral walk against ours, warm (sums over the same animals; the literal walk reads each\n"
                "examined occurrence, ours each distinct ancestor)\n");
    std::printf("%-8s %3s %7s %13s %13s %12s %12s %12s %12s %12s\n", "set", "N", "animals", "occ./distinct",
                "reads/dist.", "literal", "ours", "per read", "per distinct", "literal/ours");
    for (BreedSet& set : State().sets) {
        for (const int32_t generations : kGenerations) {
            const std::string warm = PhaseName(set, generations, "warm");
            const auto literal = set.samples.find(warm + "/literal walk");
            if (literal == set.samples.end())
                continue;
            const std::vector<double>& ours = set.samples[warm + "/ours"].seconds;
            const std::vector<Walk>& walks = set.walks.at(generations);
            double literalSum = 0, oursSum = 0, occurrences = 0, distinct = 0, loads = 0;
            for (size_t i = 0; i < literal->second.seconds.size(); ++i) {
                literalSum += literal->second.seconds[i];
                oursSum += ours[i];
                occurrences += static_cast<double>(walks[i].occurrences);
                distinct += static_cast<double>(walks[i].distinct.size());
                loads += static_cast<double>(walks[i].literalLoads);
            }
            const double ratio = literalSum / oursSum;
            const double aim = occurrences / distinct / 2;
            std::printf("%-8s %3d %7zu %13.1f %13.1f %12s %12s %12s %12s %8.1f (aim >= %.1f %s)\n", set.name.c_str(),
                        generations, literal->second.seconds.size(), occurrences / distinct, loads / distinct,
                        DurationText(literalSum).c_str(), DurationText(oursSum).c_str(),
                        DurationText(literalSum / loads).c_str(), DurationText(oursSum / distinct).c_str(), ratio, aim,
                        ratio >= aim ? "met" : "MISSED");
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    Expect(MeuwissenLuoGivesWrightsNumbers(), "Meuwissen-Luo gives Wright's F");
    State();
    RegisterYoungestPhases();
    RegisterWholeSetPhases();
    RegisterShallowPhases();
    RegisterReadPhases();
    const int result = RunBenchmarksSideBySide(
        argc, argv, {{"parent reads", 1.5}, {"Meuwissen-Luo with its pedigree pass", 10}, {"hash map", 50}});
    PrintWalkTable();
    return result;
}
