/*
 * Turns the exported animals into two lists, one entry per offspring and one per parent and
 * litter, sorts both and writes a line for each run of equal neighbours. The sorting has to come
 * first, because the grouping compares only adjacent entries. Lines of both kinds gather in
 * memory, parents before litters, and then go out together with their index. A parent's line names
 * its litters by the same key text under which the litter lines are indexed, so both must come
 * from the one key function.
 */
#include "exchange/alfirin/alfirin_breeding.h"

#include "exchange/alfirin/alfirin_indexed_file.h"
#include "exchange/alfirin/joined_text.h"
#include "exchange/exchange_progress.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace {

// One offspring of a litter.
struct AlfirinBreeding {
    int32_t sire;
    int32_t dam;
    STDate birthDate;
    int32_t offspring;

    auto Litter() const { return std::tie(sire, dam, birthDate); }
};

// One litter of a parent.
struct AlfirinAnimal {
    int32_t parent;
    int32_t sire;
    int32_t dam;
    STDate birthDate;

    // The parent comes first so that sorting brings all litters of one parent together, as the
    // grouping by parent needs.
    auto Order() const { return std::tie(parent, sire, dam, birthDate); }
};

// Calls `line` once per run of consecutive entries that `same` finds equal,
// with the run's first and end positions.
template <typename Entry, typename Same, typename Line>
void ForEachRun(const std::vector<Entry>& entries, Same same, Line line)
{
    // An empty list makes no call. Entries are compared with the first of their run, which equals
    // itself, so each round moves on by at least one entry.
    for (auto first = entries.begin(); first != entries.end();) {
        const auto end = std::find_if(first, entries.end(), [&](const Entry& entry) { return !same(*first, entry); });
        line(first, end);
        first = end;
    }
}

} // namespace

std::string LitterKey(int32_t sire, int32_t dam, STDate birthDate)
{
    char day[16];
    // The width only pads: sire 12, dam 34 and day 255 give "12x34b000FF", while larger values
    // keep all their digits.
    std::snprintf(day, sizeof day, "%05X", static_cast<uint32_t>(birthDate));
    return std::to_string(sire) + "x" + std::to_string(dam) + "b" + day;
}

bool WriteAlfirinBreedingRecords(const std::vector<AlfirinData>& records, const std::string& breedingPath,
                                 const std::string& breedingIndexPath, std::string_view lineEnd,
                                 ExchangeProgress& progress)
{
    progress.ShowMeter1("Build Alfirin Breeding Record Progress", static_cast<int32_t>(records.size()));
    std::vector<AlfirinBreeding> litters;
    std::vector<AlfirinAnimal> parents;
    for (size_t index = 0; index < records.size(); ++index) {
        const AlfirinData& record = records[index];
        // One unknown parent is enough to keep an animal out of both lists; it still counts on the
        // meter.
        if (record.sire != 0 && record.dam != 0) {
            litters.push_back({record.sire, record.dam, record.birthDate, record.identifier});
            parents.push_back({record.sire, record.sire, record.dam, record.birthDate});
            parents.push_back({record.dam, record.sire, record.dam, record.birthDate});
        }
        if (!progress.SetPosition1(static_cast<int32_t>(index + 1)))
            return false;
    }

    // Stable sorts: littermates stay in export order.
    std::stable_sort(parents.begin(), parents.end(), [](auto& a, auto& b) { return a.Order() < b.Order(); });
    // Each littermate added the same two parent entries: three offspring of 12 and 34 give six, of
    // which two remain.
    parents.erase(std::unique(parents.begin(), parents.end(), [](auto& a, auto& b) { return a.Order() == b.Order(); }),
                  parents.end());
    std::stable_sort(litters.begin(), litters.end(), [](auto& a, auto& b) { return a.Litter() < b.Litter(); });

    std::vector<std::pair<std::string, std::string>> lines; // key, line
    ForEachRun(
        parents, [](auto& a, auto& b) { return a.parent == b.parent; },
        [&](auto first, auto end) {
            std::vector<std::string> keys;
            // Walking the run backwards gives the descending order, which goes by number and not
            // by text: for sire 12, dam 34 comes before dam 5.
            for (auto entry = end; entry != first;) {
                --entry;
                keys.push_back(LitterKey(entry->sire, entry->dam, entry->birthDate));
            }
            lines.emplace_back(std::to_string(first->parent), std::to_string(first->parent) + "|" + Joined(keys, ','));
        });
    ForEachRun(
        litters, [](auto& a, auto& b) { return a.Litter() == b.Litter(); },
        [&](auto first, auto end) {
            std::vector<int32_t> offspring;
            for (auto entry = first; entry != end; ++entry)
                offspring.push_back(entry->offspring);
            std::string key = LitterKey(first->sire, first->dam, first->birthDate);
            std::string line = key + "|" + std::to_string(first->sire) + "|" + std::to_string(first->dam) + "|" +
                               Joined(offspring, ',');
            lines.emplace_back(std::move(key), std::move(line));
        });

    progress.ShowMeter1("Write Alfirin Breeding Record", static_cast<int32_t>(lines.size()));
    AlfirinIndexedFile files(breedingPath, breedingIndexPath, lineEnd);
    for (size_t index = 0; index < lines.size(); ++index) {
        files.WriteLine(lines[index].first, lines[index].second);
        if (!progress.SetPosition1(static_cast<int32_t>(index + 1)))
            return false;
    }
    // A stop returns before this point, so only a complete pair of files is closed here and
    // reported as true.
    files.Close();
    return true;
}
