#include "reports/inbreeding_calculation.h"

#include "reports/identifier_index.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// How an occurrence was reached: by a sire or a dam link, on the subject's
// sire's side or dam's side. The subject's sire counts as reached by a sire
// link, its dam by a dam link.
enum Role { SireOnSireSide, DamOnSireSide, SireOnDamSide, DamOnDamSide, kRoles };

enum class Record : uint8_t { Unread, Loaded, Missing };

struct Ancestor {
    int32_t PermID = 0;
    Record record = Record::Unread;
    bool deadEnd = false;                     // stored with sire and dam both 0
    bool founder = false;                     // a dead end examined on the sire's side
    uint32_t sire = IdentifierIndex::kAbsent; // places of the parents above 0
    uint32_t dam = IdentifierIndex::kAbsent;
    // The occurrences in each role, each weighted by 2^-depth.
    double weight[kRoles] = {};
    // The level whose tally holds this animal, and its place there.
    uint32_t tallyLevel = 0;
    uint32_t tallyPlace = 0;
};

// A distinct animal's occurrences at one depth of one side, by link. At
// depth d an animal occurs at most 2^d times.
struct Tally {
    uint32_t ancestor;
    uint64_t bySire;
    uint64_t byDam;
};

// A deep pedigree reaches a few thousand distinct ancestors: room planned
// for more would mostly stay unused.
constexpr size_t kMostPlannedAncestors = 4096;

// Appends, growing from a small first room straight to `planned` items.
template <typename Item>
void Append(std::vector<Item>& items, const Item& item, size_t planned)
{
    constexpr size_t kFirstRoom = 64;
    if (items.size() == items.capacity())
        items.reserve(items.empty() ? kFirstRoom : std::max(2 * items.size(), planned));
    items.push_back(item);
}

int32_t PowerOfTwo(int32_t exponent)
{
    return exponent < 0 ? 0 : int32_t{1} << exponent;
}

class Calculation {
public:
    Calculation(ParentSource& parents, const InbreedingQuery& query)
        : parents_(parents), query_(query), generations_(std::min(query.generations, kMostInbreedingGenerations)),
          planned_(
              std::min(kMostPlannedAncestors, size_t{1} << std::clamp(generations_ - 1, 4, kMostInbreedingGenerations)))
    {
        // A table that outgrows its small first room grows at once to what a
        // full pedigree of N generations holds. Doubled step by step, the
        // tables cost a walk a tenth of its time, and a walk over every
        // animal a third; reserved in full at the start, they cost a small
        // pedigree many times its walk.
        index_.PlanFor(planned_);
    }

    InbreedingStatus Walk(int32_t root, bool sireSide);
    InbreedingResult Sum();

private:
    uint32_t Place(int32_t identifier);
    bool Examine(uint32_t place);
    void Count(uint32_t place, uint64_t bySire, uint64_t byDam);
    bool Step(int32_t steps);
    // The part of the coefficient due to one ancestor, from one pair of roles.
    double Share(const Ancestor& ancestor, Role sireSide, Role damSide) const;

    ParentSource& parents_;
    const InbreedingQuery& query_;
    const int32_t generations_;
    const size_t planned_;
    IdentifierIndex index_;
    std::vector<Ancestor> ancestors_;
    std::vector<Tally> level_;
    std::vector<Tally> next_;
    uint32_t levelNumber_ = 0;
};

uint32_t Calculation::Place(int32_t identifier)
{
    bool added = false;
    const uint32_t place = index_.FindOrAdd(identifier, static_cast<uint32_t>(ancestors_.size()), added);
    if (added)
        Append(ancestors_, Ancestor{.PermID = identifier}, planned_);
    return place;
}

// Reads the animal's parents, once per calculation; false when the source failed.
bool Calculation::Examine(uint32_t place)
{
    if (ancestors_[place].record != Record::Unread)
        return true;
    ParentLinks links;
    const ParentRead read = parents_.Parents(ancestors_[place].PermID, links);
    if (read == ParentRead::Failed)
        return false;
    if (read == ParentRead::NoSuchAnimal) {
        ancestors_[place].record = Record::Missing;
        return true;
    }
    // Placing a parent may move the list.
    const uint32_t sire = links.sire > 0 ? Place(links.sire) : IdentifierIndex::kAbsent;
    const uint32_t dam = links.dam > 0 ? Place(links.dam) : IdentifierIndex::kAbsent;
    Ancestor& ancestor = ancestors_[place];
    ancestor.record = Record::Loaded;
    ancestor.deadEnd = links.sire == 0 && links.dam == 0;
    ancestor.sire = sire;
    ancestor.dam = dam;
    return true;
}

void Calculation::Count(uint32_t place, uint64_t bySire, uint64_t byDam)
{
    Ancestor& ancestor = ancestors_[place];
    if (ancestor.tallyLevel != levelNumber_) {
        ancestor.tallyLevel = levelNumber_;
        ancestor.tallyPlace = static_cast<uint32_t>(next_.size());
        Append(next_, Tally{place, bySire, byDam}, planned_ / 2);
        return;
    }
    Tally& tally = next_[ancestor.tallyPlace];
    tally.bySire += bySire;
    tally.byDam += byDam;
}

bool Calculation::Step(int32_t steps)
{
    return !query_.progress || steps == 0 || query_.progress->StepBy(steps);
}

InbreedingStatus Calculation::Walk(int32_t root, bool sireSide)
{
    const Role bySireLink = sireSide ? SireOnSireSide : SireOnDamSide;
    const Role byDamLink = sireSide ? DamOnSireSide : DamOnDamSide;
    const int32_t lastExamined = std::max(0, generations_ - 3);
    int32_t stepsLeft = PowerOfTwo(lastExamined + 1) - 1;

    level_.assign({{Place(root), sireSide ? 1u : 0u, sireSide ? 0u : 1u}});
    for (int32_t depth = 0; !level_.empty(); ++depth) {
        const double scale = std::ldexp(1.0, -depth);
        const bool examined = depth <= lastExamined;
        ++levelNumber_;
        next_.clear();
        for (const Tally& tally : level_) {
            ancestors_[tally.ancestor].weight[bySireLink] += static_cast<double>(tally.bySire) * scale;
            ancestors_[tally.ancestor].weight[byDamLink] += static_cast<double>(tally.byDam) * scale;
            if (!examined)
                continue;
            if (!Examine(tally.ancestor))
                return InbreedingStatus::Failed;
            Ancestor& ancestor = ancestors_[tally.ancestor];
            if (ancestor.record != Record::Loaded)
                continue;
            if (ancestor.deadEnd) {
                ancestor.founder = ancestor.founder || sireSide;
                continue;
            }
            const uint64_t occurrences = tally.bySire + tally.byDam;
            const uint32_t sire = ancestor.sire;
            const uint32_t dam = ancestor.dam;
            if (sire != IdentifierIndex::kAbsent)
                Count(sire, occurrences, 0);
            if (dam != IdentifierIndex::kAbsent)
                Count(dam, 0, occurrences);
        }
        if (examined) {
            stepsLeft -= PowerOfTwo(depth);
            if (!Step(PowerOfTwo(depth)))
                return InbreedingStatus::Cancelled;
        }
        level_.swap(next_);
    }
    // A side that ended early still fills its part of the meter.
    return Step(stepsLeft) ? InbreedingStatus::Ok : InbreedingStatus::Cancelled;
}

// Every sire-side occurrence of an animal that is no founder counts one
// generation deeper than its place. The sum over the pairs of one animal
// and one pair of roles factors into its two weighted counts.
double Calculation::Share(const Ancestor& ancestor, Role sireSide, Role damSide) const
{
    const double sireSideWeight = ancestor.weight[sireSide] * (ancestor.founder ? 1.0 : 0.5);
    return sireSideWeight * ancestor.weight[damSide] / 2;
}

InbreedingResult Calculation::Sum()
{
    InbreedingContributions found;
    double total = 0;
    const auto add = [&](const Ancestor& ancestor, double share) {
        total += share;
        if (query_.contributions && share > 0)
            found.push_back({ancestor.PermID, share});
    };
    if (query_.ancestor) {
        const uint32_t place = index_.Find(query_.ancestor->PermID);
        if (place != IdentifierIndex::kAbsent) {
            const Ancestor& ancestor = ancestors_[place];
            add(ancestor, query_.ancestor->male ? Share(ancestor, SireOnSireSide, SireOnDamSide)
                                                : Share(ancestor, DamOnSireSide, DamOnDamSide));
        }
    } else {
        for (const Ancestor& ancestor : ancestors_)
            add(ancestor,
                Share(ancestor, SireOnSireSide, SireOnDamSide) + Share(ancestor, DamOnSireSide, DamOnDamSide));
        if (!Step(256 * InbreedingBucketSteps(generations_)))
            return {InbreedingStatus::Cancelled};
    }
    if (query_.contributions) {
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.PermID < b.PermID; });
        query_.contributions->insert(query_.contributions->end(), found.begin(), found.end());
    }
    return {InbreedingStatus::Ok, total};
}

} // namespace

int32_t InbreedingBucketSteps(int32_t generations)
{
    return PowerOfTwo(std::min(generations, kMostInbreedingGenerations) - 1) / 256;
}

InbreedingResult CalcInbreeding(ParentSource& parents, const InbreedingQuery& query)
{
    if (query.sire <= 0 || query.dam <= 0)
        return {InbreedingStatus::Ok, 0};
    try {
        const ParentWalk walk(parents);
        if (!walk.Begun())
            return {InbreedingStatus::Failed};
        Calculation calculation(parents, query);
        for (const auto& [root, sireSide] : {std::pair{query.sire, true}, std::pair{query.dam, false}}) {
            const InbreedingStatus status = calculation.Walk(root, sireSide);
            if (status != InbreedingStatus::Ok)
                return {status};
        }
        return calculation.Sum();
    } catch (const std::bad_alloc&) {
        return {InbreedingStatus::Failed};
    }
}
