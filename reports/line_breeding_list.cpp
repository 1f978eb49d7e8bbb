/*
 * Writes a text report on the distinct ancestors of one animal. BuildLineBreedingList loads the
 * ancestors, calculates the coefficient of inbreeding, and has CollectEntries merge the numbered
 * pedigree positions into one entry per animal; SortEntries orders the entries before
 * WriteStatistics and WriteEntry put them into the target's lines. Position 0 is the subject, and
 * the parents of position p stand at 2p + 1 and 2p + 2. A calculation that fails or is cancelled
 * ends the build early, and the lines written until then stay in the target.
 */
#include "reports/line_breeding_list.h"

#include "model/data_set_lock.h"
#include "model/dog.h"
#include "model/dog_ancestors.h"
#include "reports/fixed_point_text.h"
#include "reports/identifier_index.h"
#include "reports/inbreeding_coefficient.h"
#include "reports/inbreeding_text.h"
#include "reports/report_data_items.h"
#include "reports/report_subject.h"
#include "reports/selected_data.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr size_t kMostCaptionName = 217;
// Positions 1 to 62 are generations 1 to 5.
constexpr int32_t kLastOfFiveGenerations = 62;
// Below this N a block shows the path; from it on, the side summaries.
constexpr int32_t kSideSummariesFrom = 10;
// Where the coefficient's column begins, counted back from the target's line width: a width of 80
// puts it at 67.
constexpr int32_t kCoiColumnFromLineEnd = 13;
constexpr size_t kSideSummaryIndent = 10;

// One distinct ancestor. The path holds one generation character per
// position: the sire's side before the colon, the dam's side after it.
struct LineBredEntry {
    int32_t PermID = 0;
    // A fraction, not a percentage: one place as a parent gives 0.5. It is multiplied by 100 only
    // when written.
    double contribution = 0;
    std::string path;
    // Taken from the first position: within the N generations and missing
    // its sire or its dam there.
    bool missingParent = false;
};

// '1' to '9', then 'A' for generation 10 and so on.
char GenerationCharacter(int32_t generation)
{
    // 55 is 'A' - 10, so generation 10 gives 'A' and 19, the highest a report takes, gives 'J'.
    // With one character per generation, the length of a path tells how often the animal appears.
    return static_cast<char>(generation <= 9 ? '0' + generation : 55 + generation);
}

// The sire's half of generation g holds positions 2^g - 1 to 2^g - 2 + 2^(g-1).
bool OnSireSide(int32_t position, int32_t generation)
{
    // Generation 2 holds positions 3 to 6; the bound is 3 + 2 = 5, so 3 and 4 are the sire's. The
    // generation must be at least 1, or the second shift would be negative.
    return position < (int32_t{1} << generation) - 1 + (int32_t{1} << (generation - 1));
}

struct Pedigree {
    std::vector<LineBredEntry> entries; // in order of first appearance
    int32_t missingInFive = 0;
    int32_t missingInAll = 0;
};

// False when the user cancelled.
bool CollectEntries(const TDog& animal, int32_t generations, ProgressSteps* progress, Pedigree& pedigree)
{
    IdentifierIndex index;
    for (int32_t position = 1; position < animal.GetAncestorCount(); ++position) {
        const int32_t identifier = animal.AncestorAtPos(position);
        // Only 0 counts as missing. A negative identifier is neither counted nor listed, but still
        // takes its progress step below.
        if (identifier == 0) {
            ++pedigree.missingInAll;
            if (position <= kLastOfFiveGenerations)
                ++pedigree.missingInFive;
        } else if (identifier > 0) {
            const int32_t generation = GenerationAtPos(position);
            bool added = false;
            // The place offered for a new animal is the one the push_back below gives it, so the
            // index and `entries` must grow together.
            const uint32_t place = index.FindOrAdd(identifier, static_cast<uint32_t>(pedigree.entries.size()), added);
            if (added) {
                // The generation test comes first because the parents of the last generation lie
                // beyond the ancestors collected.
                const bool missingParent = generation < generations && (animal.AncestorAtPos(2 * position + 1) == 0 ||
                                                                        animal.AncestorAtPos(2 * position + 2) == 0);
                pedigree.entries.push_back({identifier, 0, ":", missingParent});
            }
            // Taken only after the push_back, which may move the entries in memory.
            LineBredEntry& entry = pedigree.entries[place];
            // Standing once in generation 3 and once in generation 4 gives 1/8 + 1/16 = 0.1875,
            // which is 18.75 %.
            entry.contribution += std::ldexp(1.0, -generation);
            // Positions rise with the generation, so the sire's side reads from far to near and
            // the dam's from near to far: positions 3, 6 and 7 build "2:", "2:2" and "32:2".
            if (OnSireSide(position, generation))
                entry.path.insert(entry.path.begin(), GenerationCharacter(generation));
            else
                entry.path += GenerationCharacter(generation);
        }
        if (progress && !progress->StepBy(1))
            return false;
    }
    return true;
}

void SortEntries(std::vector<LineBredEntry>& entries, int32_t sortType)
{
    // A path's size is the number of appearances plus one for the colon, so comparing sizes ranks
    // by frequency. An unknown sort type falls through both branches.
    if (sortType == SortByContribution)
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& a, const auto& b) { return a.contribution > b.contribution; });
    else if (sortType == SortByFrequency)
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& a, const auto& b) { return a.path.size() > b.path.size(); });
}

std::string Counted(int32_t count, const char* one, const char* more)
{
    return std::to_string(count) + (count == 1 ? one : more);
}

void WriteStatistics(ReportTarget& target, const Pedigree& pedigree, int32_t generations)
{
    const std::string across = std::to_string(generations);
    target.lines.WriteLine(std::to_string(pedigree.entries.size()) + " different animals found in " + across +
                           " generations.");
    if (pedigree.missingInFive > 0)
        target.lines.WriteLine("Data is unavailable on " + Counted(pedigree.missingInFive, " ancestor", " ancestors") +
                               " in the first 5 generations.");
    if (pedigree.missingInAll > 0) {
        // All positions, the subject included: 9 generations have 1023. With 100 missing, 923 *
        // 100 / 1023 gives 90, rounded down.
        const int64_t positions = (int64_t{1} << (generations + 1)) - 1;
        target.lines.WriteLine("Data is unavailable on " + Counted(pedigree.missingInAll, " ancestor", " ancestors") +
                               " in all " + across + " generations,");
        target.lines.WriteLine("therefore ancestry is " +
                               std::to_string((positions - pedigree.missingInAll) * 100 / positions) + "% known.");
        target.lines.WriteLine("");
        target.lines.WriteLine(std::string(8, ' ') + "* - Missing one or both parent names");
    }
    target.lines.WriteLine("");
}

// "2 g5, 1 g7": how often each generation occurs on one side of a path.
std::string SideCounts(std::string_view side, int32_t generations)
{
    std::string counts;
    for (int32_t generation = 1; generation <= generations; ++generation) {
        const auto found = std::count(side.begin(), side.end(), GenerationCharacter(generation));
        if (found == 0)
            continue;
        if (!counts.empty())
            counts += ", ";
        counts += std::to_string(found) + " g" + std::to_string(generation);
    }
    return counts;
}

const InbreedingContribution* ContributionOf(const InbreedingContributions& contributions, int32_t identifier)
{
    // A binary search, so the contributions must be in ascending order of PermID. Null tells the
    // caller that the animal has no share of its own.
    const auto found = std::lower_bound(contributions.begin(), contributions.end(), identifier,
                                        [](const InbreedingContribution& c, int32_t id) { return c.PermID < id; });
    return found != contributions.end() && found->PermID == identifier ? &*found : nullptr;
}

void WriteEntry(Breed_File& file, const LineBredEntry& entry, const LineBreedingOptions& options, int32_t generations,
                const InbreedingContributions& contributions, ReportTarget& target)
{
    TDog ancestor(file);
    ancestor.RecallData(entry.PermID);
    std::string line = FixedPointText(entry.contribution * 100, 3, 5);
    // Values below 10 line up with those from 10 to 99.
    if (line.size() > 1 && line[1] == '.')
        line.insert(line.begin(), ' ');
    line += entry.missingParent ? "% * " : "%   ";
    const size_t namePlace = line.size();
    line += ancestor.GetNameAndTitle();
    if (generations < kSideSummariesFrom)
        line += "   (" + entry.path + ")";
    if (options.fullCoiReport) {
        if (const InbreedingContribution* share = ContributionOf(contributions, entry.PermID)) {
            // Pads a short line with blanks and cuts a long one, so that the share begins at the
            // same column. The max keeps a narrow target from turning into a huge size.
            line.resize(static_cast<size_t>(std::max(0, target.lineWidth - kCoiColumnFromLineEnd)), ' ');
            line += "COI = " + FixedPointText(share->contribution * 100, 4, 6);
        }
    }
    // Added after the share, because the resize above would count these lines as part of the first
    // one and cut them.
    if (generations >= kSideSummariesFrom) {
        const size_t colon = entry.path.find(':');
        // CollectEntries starts each path with a colon, so `colon` is always found. The views
        // point into entry.path and are used up within this call.
        const std::pair<const char*, std::string_view> sides[] = {
            {"( Sire's Side: ", std::string_view(entry.path).substr(0, colon)},
            {"( Dam's Side: ", std::string_view(entry.path).substr(colon + 1)}};
        for (const auto& [caption, side] : sides) {
            // An ancestor that stands on one side only gets one summary line.
            if (side.empty())
                continue;
            line += '\n';
            line.append(kSideSummaryIndent, ' ');
            line += caption;
            line += SideCounts(side, generations);
            line += " )";
        }
    }
    if (!options.selectedData) {
        WriteNameAndSubTitles(ancestor, target, line);
        return;
    }
    target.lines.WriteLine(line);
    // The name is already on the line just written, so its item is masked out.
    WriteSelectedData(ancestor, target, options.animalMask & ~kItemName, 0, static_cast<int32_t>(namePlace));
}

} // namespace

LineBreedingOutcome BuildLineBreedingList(Breed_File& file, const AnimalNameResults& subject,
                                          const LineBreedingOptions& options, ReportTarget& target,
                                          ReportProgress* progress)
{
    // Of the range 9 to 19 only 9 is below kSideSummariesFrom, so only the shortest report shows
    // plain paths. The upper limit also keeps the cast to uint8_t and the position shifts in
    // range.
    const int32_t generations =
        std::clamp(options.generations, kFewestLineBreedingGenerations, kMostLineBreedingGenerations);
    TDog animal(file);
    // Must come before the rest, which reads the subject from `animal`. The name is asked for even
    // when the mask lacks it.
    WriteReportSubject(animal, target, options.selectedData ? options.animalMask | kItemName : 0, subject);
    LineBreedingOutcome outcome{InbreedingStatus::Ok,
                                "Line Breeding of " + animal.GetNameAndTitle().substr(0, kMostCaptionName)};
    {
        // Without the lock each read takes its own.
        DataSetLock lock(file);
        lock.Take();
        animal.FindAncestors(static_cast<uint8_t>(generations));
    }

    if (progress) {
        // The clamp keeps the shift valid for odd options; the sum is made in 64 bits and then
        // capped to what the meter takes. The last part counts the positions from 1 up, as
        // CollectEntries steps through them.
        const int64_t total = (int64_t{1} << std::clamp(options.coiGenerations, 0, kMostInbreedingGenerations)) +
                              animal.GetAncestorCount() - 1;
        progress->ShowMeter(outcome.caption, "Build Line Breeding List",
                            static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max())));
    }
    InbreedingContributions contributions;
    const InbreedingResult coi = InbreedingWithContributors(animal, options.coiGenerations, options.fullCoiReport,
                                                            contributions, progress, target.parents);
    if (!coi.Ok()) {
        outcome.status = coi.status;
        return outcome;
    }
    target.lines.WriteLine("Inbreeding Coefficient: " + InbreedingPercentText(coi.value) + " based on " +
                           std::to_string(options.coiGenerations) + " generations.");

    Pedigree pedigree;
    if (!CollectEntries(animal, generations, progress, pedigree)) {
        outcome.status = InbreedingStatus::Cancelled;
        return outcome;
    }
    SortEntries(pedigree.entries, options.sortType);
    // Counts every entry, also those the threshold below leaves out.
    WriteStatistics(target, pedigree, generations);
    const double threshold = options.minimumPercent / 100.0;
    for (const LineBredEntry& entry : pedigree.entries) {
        // Strictly above: at 25 % a parent with 0.5 is listed, but a grandparent standing at one
        // place with 0.25 is not. At 0 every entry passes.
        if (entry.contribution > threshold)
            WriteEntry(file, entry, options, generations, contributions, target);
    }
    return outcome;
}
