/*
 * Counts births per year and per parent in one pass over the animals, then writes the years in
 * ascending order. WalkAnimals hands each animal to DiversityCount::Add, which checks its year,
 * judges its parent through a cache and updates the two maps; WriteYears turns the maps into
 * lines. In each year the births equal the unknown births plus the offspring counts of its
 * parents, and the percentages rest on that. Writing starts only after the whole walk, so a
 * cancelled run writes no line.
 */
#include "reports/breeding_diversity.h"

#include "model/animal_walk.h"
#include "model/calendar_date.h"
#include "model/common_routines.h"
#include "model/data_set_lock.h"
#include "model/dog.h"
#include "reports/fixed_point_text.h"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

struct YearEntry {
    int32_t births = 0;
    int32_t unknown = 0; // births without a counted parent of the report sex
};

struct ParentEntry {
    int32_t PermID = 0;
    int32_t count = 0;
};

// Keeps a reference to the options, so these must outlive it. parent_ is a record of its own, so
// loading a parent leaves the animal being walked as it is.
class DiversityCount {
public:
    DiversityCount(Breed_File& file, const BreedingDiversityOptions& options)
        : options_(options), letter_(SexLetters[options.parent == DiversityParent::Sires ? MaleLetter : FemaleLetter]),
          parent_(file)
    {
    }

    void Add(const TDog& animal);

    std::map<int32_t, YearEntry> years;
    // By year, then by parent.
    std::map<int32_t, std::unordered_map<int32_t, int32_t>> parents;

private:
    int32_t BirthYear(const TDog& animal) const;
    // Whether the parent loads with the report sex letter (and, for domestic
    // animals only, is registered); the answer is kept per identifier.
    enum class Parent { Counted, Unknown, Skipped };
    Parent Judge(int32_t identifier);

    const BreedingDiversityOptions& options_;
    const char letter_;
    TDog parent_;
    std::unordered_map<int32_t, Parent> judged_;
};

int32_t DiversityCount::BirthYear(const TDog& animal) const
{
    const STDate born = animal.GetBirthDate();
    // 0 stands for no birth date; Add rejects it even when the range starts at 0.
    if (born == -1)
        return 0;
    int32_t day = 0;
    int32_t month = 0;
    int32_t year = 0;
    DecodeDayNumber(born, day, month, year);
    return year;
}

DiversityCount::Parent DiversityCount::Judge(int32_t identifier)
{
    // One parent turns up under many offspring, so its record is loaded once and the answer
    // reused, a failed load included.
    const auto known = judged_.find(identifier);
    if (known != judged_.end())
        return known->second;
    Parent judged = Parent::Unknown;
    if (parent_.RecallData(identifier) && parent_.GetSex() == letter_)
        judged = options_.domesticOnly && parent_.GetAKC().empty() ? Parent::Skipped : Parent::Counted;
    judged_.emplace(identifier, judged);
    return judged;
}

void DiversityCount::Add(const TDog& animal)
{
    if (options_.domesticOnly && animal.GetAKC().empty())
        return;
    const int32_t year = BirthYear(animal);
    if (year < options_.startYear || year > options_.endYear || year == 0)
        return;
    const int32_t parent = options_.parent == DiversityParent::Sires ? animal.GetSire() : animal.GetDam();
    const Parent judged = parent > 0 ? Judge(parent) : Parent::Unknown;
    // An unregistered parent takes the whole birth out before births is raised, so that birth is
    // in no total and no share.
    if (judged == Parent::Skipped)
        return;
    // The entry is created and raised at once, so each year in the map has at least one birth and
    // WriteYears can divide by it.
    YearEntry& entry = years[year];
    ++entry.births;
    if (judged == Parent::Unknown)
        ++entry.unknown;
    else
        ++parents[year][parent];
}

// A share right-aligned in 7 characters with 2 decimals.
std::string Share(double percent)
{
    std::string text = FixedPointText(percent, 2, 15);
    if (text.size() < 7)
        text.insert(0, 7 - text.size(), ' ');
    return text;
}

std::string Padded(int32_t count, size_t width)
{
    std::string text = std::to_string(count);
    if (text.size() < width)
        text.insert(0, width - text.size(), ' ');
    return text;
}

void WriteYears(Breed_File& file, const BreedingDiversityOptions& options, const DiversityCount& count, LineSink& lines)
{
    const std::string word = DiversityParentWord(options.parent);
    // The largest year total sets the column width for all years: with 120 births at most, 7 is
    // written as "[  7]".
    int32_t most = 1;
    for (const auto& [year, entry] : count.years)
        most = std::max(most, entry.births);
    const size_t width = std::to_string(most).size();
    TDog parent(file);
    // The listed parents are read under the read lock, as the walk read them.
    LockStretches stretches(file);
    for (const auto& [year, entry] : count.years) {
        lines.WriteLine("Year: " + std::to_string(year) + "   Total Births: " + std::to_string(entry.births));
        std::vector<ParentEntry> sorted;
        // A year whose births are all unknown has no entry here and gets only its Unknown line
        // below the year's heading.
        const auto found = count.parents.find(year);
        if (found != count.parents.end()) {
            for (const auto& [identifier, offspring] : found->second)
                sorted.push_back({identifier, offspring});
        }
        // Equal counts by identifier, so that the order is always the same.
        std::sort(sorted.begin(), sorted.end(), [](const ParentEntry& a, const ParentEntry& b) {
            return a.count != b.count ? a.count > b.count : a.PermID < b.PermID;
        });
        double listedShare = 0;
        int32_t listedCount = 0;
        int32_t below = 0;
        for (const ParentEntry& listed : sorted) {
            const double share = listed.count * 100.0 / entry.births;
            // A share equal to the minimum is still listed. The loop goes on after the first
            // parent under it, because below counts the rest.
            if (share < options.minimumPercent) {
                ++below;
                continue;
            }
            stretches.Step();
            parent.RecallData(listed.PermID);
            lines.WriteLine(Share(share) + "%  [" + Padded(listed.count, width) + "]  " + parent.GetNameAndTitle());
            listedShare += share;
            listedCount += listed.count;
        }
        const double unknownShare = entry.unknown * 100.0 / entry.births;
        // What is left are the offspring of the parents under the minimum. With 10 births, sires
        // of 6, 2 and 1, one unknown and a minimum of 20, the first two are listed at 60 and 20
        // percent; others is 10 - 8 - 1 = 1 and its share 100 - 80 - 10 = 10.
        const int32_t others = entry.births - listedCount - entry.unknown;
        if (options.minimumPercent > 0 && others > 0) {
            lines.WriteLine(Share(100 - listedShare - unknownShare) + "%  [" + Padded(others, width) + "]  " +
                            std::to_string(below) + " other " + word);
        }
        if (entry.unknown > 0)
            lines.WriteLine(Share(unknownShare) + "%  [" + Padded(entry.unknown, width) + "]  Unknown " + word);
        lines.WriteLine("");
    }
}

} // namespace

const char* DiversityParentWord(DiversityParent parent)
{
    return parent == DiversityParent::Sires ? "sires" : "dams";
}

bool WriteBreedingDiversityReport(Breed_File& file, const BreedingDiversityOptions& options, LineSink& lines,
                                  ReportProgress& progress, std::string_view title)
{
    const int32_t total = file.GetNumberOfIDs();
    progress.ShowMeter(title, "Build Breeding Diversity List", total);
    DiversityCount count(file, options);
    TDog animal(file);
    const bool walked = WalkAnimals(
        animal, {.lock = WalkLock::Stretches},
        [&](TDog& found) {
            count.Add(found);
            return true;
        },
        [&](int32_t) { return progress.StepBy(1); });
    if (!walked)
        return false;
    // Births with only unknown parents lead to no report, and the result is still true.
    if (!count.parents.empty())
        WriteYears(file, options, count, lines);
    return true;
}
