// The reports about one subject animal on the generated breed of 100,000
// animals, each beside a reference pass over the same data set: one TDog
// recall by identifier of every animal, under the read lock in the same
// stretches as the reports hold it.
//
// Descendant list: the founder with the most descendants, "first only" on,
// the traditional layout, built into a report file as the program builds it
// (each descendant recalled by name, its children by identifier, its titles
// built, the listing copied from its scratch file after the summary).
//
// Top producers: the sires with at least one champion (title 1) among their
// offspring, with those offspring listed, traditional.
//
// Database search: the names containing "STAR" (in about one name of
// fifteen), "Animal Name and Search Data", in name order (each name of the
// index looked up, then its animal recalled) and in identifier order.
//
// The whole-set reports, each through its builder into a report file: the
// statistics; breeding diversity of the sires over all years; the kennel
// counts with every generated kennel prefix as a top-level node.
//
// STIRPEX_BENCH_ANIMALS sets another count.
#include "bench/bench_phase.h"
#include "bench/bench_report.h"
#include "bench/generated_breed.h"
#include "model/common_routines.h"
#include "model/data_set_lock.h"
#include "model/dog.h"
#include "model/parent_links.h"
#include "reports/breeding_diversity.h"
#include "reports/data_set_statistics.h"
#include "reports/database_search.h"
#include "reports/descendant_list.h"
#include "reports/kennel_tree.h"
#include "reports/report_file_target.h"
#include "reports/search_kinds.h"
#include "reports/top_producers.h"
#include "tools/synthetic_names.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int32_t kReportLineWidth = 91;
constexpr int32_t kCoiGenerations = 12;
constexpr int32_t kChampion = 1;

void Expect(bool condition, const std::string& what)
{
    if (!condition)
        throw std::runtime_error(what);
}

// A meter nobody sees.
class NoProgress : public ReportProgress {
public:
    void ShowMeter(std::string_view, std::string_view, int32_t) override {}
    bool StepBy(int32_t) override { return true; }
};

struct Shared : GeneratedBreed {
    int32_t founder = 0;
    int32_t founderDescendants = 0;
    std::string reportFile;

    Shared() : GeneratedBreed("report")
    {
        TempFolder = folder.string() + "/";
        PrinterCharsPerLine = kReportLineWidth;
        reportFile = (folder / "descendants.txt").string();
        FindFounderWithMostDescendants();
    }

    // Over the links in memory: each founder's distinct descendants.
    void FindFounderWithMostDescendants()
    {
        std::unordered_map<int32_t, std::vector<int32_t>> children;
        std::vector<int32_t> founders;
        for (const int32_t id : identifiers) {
            ParentLinks links;
            Expect(ReadParentLinks(*file, id, links) == ParentRead::Loaded, "every animal loads");
            if (links.sire > 0)
                children[links.sire].push_back(id);
            if (links.dam > 0)
                children[links.dam].push_back(id);
            if (links.sire == 0 && links.dam == 0)
                founders.push_back(id);
        }
        std::unordered_map<int32_t, int32_t> seenBy;
        for (const int32_t candidate : founders) {
            int32_t count = 0;
            std::vector<int32_t> pending{candidate};
            while (!pending.empty()) {
                const int32_t animal = pending.back();
                pending.pop_back();
                for (const int32_t child : children[animal]) {
                    if (seenBy[child] == candidate)
                        continue;
                    seenBy[child] = candidate;
                    ++count;
                    pending.push_back(child);
                }
            }
            if (count > founderDescendants) {
                founderDescendants = count;
                founder = candidate;
            }
        }
        std::fprintf(stderr, "founder %d of %zu has %d descendants\n", founder, founders.size(), founderDescendants);
    }
};

Shared& State()
{
    static Shared shared;
    return shared;
}

void RecallEveryAnimal(benchmark::State& state)
{
    Once(state, [] {
        Shared& s = State();
        TDog dog(*s.file);
        LockStretches stretches(*s.file);
        for (const int32_t id : s.identifiers) {
            Expect(dog.RecallData(id), "recall");
            stretches.Step();
        }
    });
}

void DescendantListOurs(benchmark::State& state)
{
    Once(state, [] {
        Shared& s = State();
        TDog founder(*s.file);
        Expect(founder.RecallData(s.founder), "the founder");
        const AnimalNameResults subject{founder.GetName(), s.founder};
        ReportFileTarget report(*s.file, s.reportFile, kReportLineWidth, kCoiGenerations);
        const DescendantListOutcome outcome =
            BuildDescendantList(*s.file, subject, {.firstTimeOnly = true}, report.Target(), nullptr);
        report.Close();
        Expect(!outcome.cancelled && outcome.loopAnimals.empty(), "a whole list");
    });
}

void TopSiresOurs(benchmark::State& state)
{
    Once(state, [] {
        Shared& s = State();
        ReportFileTarget report(*s.file, s.reportFile, kReportLineWidth, kCoiGenerations);
        const TopProducerOptions options{
            .sex = SexLetters[MaleLetter], .restriction = {.titles = {kChampion}}, .includeOffspring = true};
        Expect(BuildTopProducingList(*s.file, options, report.Target(), nullptr), "a whole list");
        report.Close();
    });
}

void SearchNames(int32_t sort)
{
    Shared& s = State();
    ReportFileTarget report(*s.file, s.reportFile, kReportLineWidth, kCoiGenerations);
    DatabaseSearchOptions options;
    options.criterion.SearchType = SearchName;
    options.criterion.SearchText = "STAR";
    options.sort = sort;
    options.outputMask = SearchKindLayoutOf(SearchName, false).outputMask;
    Expect(SearchDataSet(*s.file, options, report.Target(), nullptr), "a whole search");
    report.Close();
}

void SearchAlphabeticalOurs(benchmark::State& state)
{
    Once(state, [] { SearchNames(SortAlphabetical); });
}

void SearchDatabaseOrderOurs(benchmark::State& state)
{
    Once(state, [] { SearchNames(SortDatabaseOrder); });
}

void StatisticsOurs(benchmark::State& state)
{
    Once(state, [] {
        Shared& s = State();
        ReportFileTarget report(*s.file, s.reportFile, kReportLineWidth, kCoiGenerations);
        Expect(WriteDataSetStatistics(*s.file, true, report.Target().lines, nullptr), "the statistics");
        report.Close();
    });
}

void BreedingDiversityOurs(benchmark::State& state)
{
    Once(state, [] {
        Shared& s = State();
        ReportFileTarget report(*s.file, s.reportFile, kReportLineWidth, kCoiGenerations);
        NoProgress progress;
        Expect(WriteBreedingDiversityReport(*s.file, {.startYear = 1, .endYear = 9999}, report.Target().lines, progress,
                                            "bench"),
               "breeding diversity");
        report.Close();
    });
}

void KennelCountsOurs(benchmark::State& state)
{
    Shared& s = State();
    KennelNodes kennels;
    for (uint32_t kennel = 0; kennel < static_cast<uint32_t>(s.identifiers.size() / 25) && kennel < kKennelsPerSeed;
         ++kennel)
        kennels.push_back({KennelPrefix(2026, kennel), 0});
    Once(state, [&] { Expect(!TopKennelCounts(*s.file, kennels).empty(), "kennel counts"); });
}

PHASE("1 descendant list of the founder with the most descendants, first only/ours", DescendantListOurs);
PHASE("1 descendant list of the founder with the most descendants, first only/recall every animal", RecallEveryAnimal);

PHASE("2 top-producing sires, one title, offspring listed/ours", TopSiresOurs);
PHASE("2 top-producing sires, one title, offspring listed/recall every animal", RecallEveryAnimal);
PHASE("3 search of names containing STAR, alphabetical/ours", SearchAlphabeticalOurs);
PHASE("3 search of names containing STAR, alphabetical/recall every animal", RecallEveryAnimal);
PHASE("4 search of names containing STAR, database order/ours", SearchDatabaseOrderOurs);
PHASE("4 search of names containing STAR, database order/recall every animal", RecallEveryAnimal);
PHASE("5 statistics/ours", StatisticsOurs);
PHASE("5 statistics/recall every animal", RecallEveryAnimal);
PHASE("6 breeding diversity, sires, all years/ours", BreedingDiversityOurs);
PHASE("6 breeding diversity, sires, all years/recall every animal", RecallEveryAnimal);
PHASE("7 kennel counts, generated prefixes as kennels/ours", KennelCountsOurs);
PHASE("7 kennel counts, generated prefixes as kennels/recall every animal", RecallEveryAnimal);

} // namespace

int main(int argc, char** argv)
{
    State();
    return RunBenchmarksSideBySide(argc, argv, {{"recall every animal", 5.0}});
}
