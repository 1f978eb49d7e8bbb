/*
 * Walks the ancestors of a sire and then of a dam, notes each occurrence with its depth, and adds
 * a power of one half for each pair of occurrences of one animal on both sides. The sire's side
 * must be walked first with its flag set, because that walk also fills the set of founders the
 * sums consult. The sums change the recorded entries, so one calculation object serves a single
 * run. LiteralInbreeding guards the subject, holds the ParentWalk around the run and turns a lack
 * of memory into a failed status.
 */
#include "tests/reports/literal_inbreeding/literal_inbreeding.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <set>

namespace {

using OccurrenceList = std::vector<Occurrence>;
using BucketTable = std::array<OccurrenceList, 256>;

// A negative exponent gives 0, which happens for a founder when few generations are asked for:
// with 1 generation and depth 1 the exponent is -1.
int32_t PowerOfTwo(int32_t exponent)
{
    return exponent < 0 ? 0 : int32_t{1} << exponent;
}

class LiteralCalculation {
public:
    LiteralCalculation(ParentSource& parents, const InbreedingQuery& query)
        : parents_(parents), query_(query), generations_(std::min(query.generations, kMostInbreedingGenerations))
    {
    }

    InbreedingResult Run(LiteralWalkCounts& counts);

private:
    void Record(BucketTable& table, int32_t PermID, uint8_t depth);
    void CollectAncestors(int32_t animal, uint8_t depth);
    double SumCommonAncestors(OccurrenceList& sireSide, OccurrenceList& damSide);
    double SingleAncestorShare(const ShareAncestor& ancestor);

    ParentSource& parents_;
    const InbreedingQuery& query_;
    const int32_t generations_;
    std::unique_ptr<BucketTable> a_ = std::make_unique<BucketTable>();
    std::unique_ptr<BucketTable> b_ = std::make_unique<BucketTable>();
    std::unique_ptr<BucketTable> c_ = std::make_unique<BucketTable>();
    std::unique_ptr<BucketTable> d_ = std::make_unique<BucketTable>();
    std::set<int32_t> founders_;
    bool sireSide_ = true;
    bool failed_ = false;
    bool cancelled_ = false;
    LiteralWalkCounts counts_;
};

void LiteralCalculation::Record(BucketTable& table, int32_t PermID, uint8_t depth)
{
    // The identifier must be positive, as a negative one would give a negative bucket; the callers
    // check this before they record.
    table[static_cast<size_t>(PermIDBucket(PermID))].push_back({PermID, depth});
    ++counts_.occurrences;
    counts_.deepest = std::max<int32_t>(counts_.deepest, depth);
}

// `depth` is the depth this animal's parents receive.
void LiteralCalculation::CollectAncestors(int32_t animal, uint8_t depth)
{
    // Once either flag is set, the calls still pending in the recursion return here without
    // reading more animals.
    if (failed_ || cancelled_)
        return;
    ParentLinks links;
    ++counts_.loads;
    const ParentRead read = parents_.Parents(animal, links);
    // An animal that is not loaded ends its line; only a read that failed ends the whole
    // calculation.
    if (read != ParentRead::Loaded) {
        failed_ = read == ParentRead::Failed;
        return;
    }
    if (links.sire == 0 && links.dam == 0) {
        if (sireSide_)
            founders_.insert(animal);
        // A founder steps the meter for the whole subtree it lacks, itself included: at depth 1 of
        // 15 generations that is 2^13 - 1 = 8191, as many steps as a full subtree would take.
        if (query_.progress)
            query_.progress->StepBy(std::max(0, PowerOfTwo(generations_ - depth - 1) - 1));
        return;
    }
    if (query_.progress && !query_.progress->StepBy(1)) {
        cancelled_ = true;
        return;
    }
    if (links.sire > 0) {
        Record(sireSide_ ? *a_ : *c_, links.sire, depth);
        // With 15 generations the last parents are recorded at depth 13 and are not loaded
        // themselves.
        if (depth < generations_ - 2)
            CollectAncestors(links.sire, static_cast<uint8_t>(depth + 1));
    }
    if (links.dam > 0) {
        Record(sireSide_ ? *b_ : *d_, links.dam, depth);
        if (depth < generations_ - 2)
            CollectAncestors(links.dam, static_cast<uint8_t>(depth + 1));
    }
}

double LiteralCalculation::SumCommonAncestors(OccurrenceList& sireSide, OccurrenceList& damSide)
{
    if (sireSide.empty() || damSide.empty())
        return 0;
    const auto ascending = [](const Occurrence& x, const Occurrence& y) { return ComparePermID(x, y) < 0; };
    std::sort(sireSide.begin(), sireSide.end(), ascending);
    std::sort(damSide.begin(), damSide.end(), ascending);
    double result = 0;
    size_t start = 0;
    for (Occurrence& e : sireSide) {
        // An animal with known parents gets half the share, because its parents are paired as well
        // and bring the rest. Take one at depths 1 and 2 whose parents are founders: it gives 1/32
        // instead of 1/16, and its parents, at depths 2 and 3, give 1/64 each, again 1/16 in all.
        if (!founders_.count(e.PermID))
            ++e.depth;
        double pairSum = 0;
        for (size_t j = start; j < damSide.size(); ++j) {
            const Occurrence& f = damSide[j];
            if (f.PermID < e.PermID) {
                // Start stays at or before the first equal entry, so the next sire-side occurrence
                // of the same animal meets all its dam-side occurrences again.
                start = j;
                continue;
            }
            if (f.PermID > e.PermID)
                break;
            pairSum += 1.0 / static_cast<double>(uint64_t{2} << (e.depth + f.depth));
        }
        result += pairSum;
        if (query_.contributions && pairSum > 0) {
            InbreedingContributions& list = *query_.contributions;
            // An animal with several sire-side occurrences comes here once for each, and its
            // shares add up in one entry.
            const auto entry = std::find_if(list.begin(), list.end(),
                                            [&](const InbreedingContribution& c) { return c.PermID == e.PermID; });
            if (entry != list.end())
                entry->contribution += pairSum;
            else
                list.push_back({e.PermID, pairSum});
        }
    }
    return result;
}

double LiteralCalculation::SingleAncestorShare(const ShareAncestor& ancestor)
{
    if (ancestor.PermID <= 0)
        return 0;
    const size_t bucket = static_cast<size_t>(PermIDBucket(ancestor.PermID));
    OccurrenceList& sireSide = ancestor.male ? (*a_)[bucket] : (*b_)[bucket];
    OccurrenceList& damSide = ancestor.male ? (*c_)[bucket] : (*d_)[bucket];
    // The other animals of the bucket get identifier 0, which no recorded dam-side entry has, so
    // they pair with nothing.
    for (Occurrence& e : sireSide) {
        if (e.PermID != ancestor.PermID)
            e.PermID = 0;
    }
    return SumCommonAncestors(sireSide, damSide);
}

InbreedingResult LiteralCalculation::Run(LiteralWalkCounts& counts)
{
    Record(*a_, query_.sire, 0);
    sireSide_ = true;
    CollectAncestors(query_.sire, 1);
    // The subject's own parents are recorded at depth 0, so a sire who is also an ancestor of the
    // dam is paired too.
    Record(*d_, query_.dam, 0);
    sireSide_ = false;
    CollectAncestors(query_.dam, 1);
    // Copied before the early returns, so the counts are also filled for a walk that failed or was
    // cancelled.
    counts = counts_;
    if (failed_)
        return {InbreedingStatus::Failed};
    if (cancelled_)
        return {InbreedingStatus::Cancelled};
    if (query_.ancestor)
        return {InbreedingStatus::Ok, SingleAncestorShare(*query_.ancestor)};
    double result = 0;
    for (size_t i = 0; i < 256; ++i) {
        result += SumCommonAncestors((*a_)[i], (*c_)[i]);
        result += SumCommonAncestors((*b_)[i], (*d_)[i]);
        // A cancel here drops the sum so far, but contributions already merged stay in the
        // caller's list.
        if (query_.progress && !query_.progress->StepBy(InbreedingBucketSteps(generations_)))
            return {InbreedingStatus::Cancelled};
    }
    return {InbreedingStatus::Ok, result};
}

} // namespace

int32_t ComparePermID(const Occurrence& first, const Occurrence& second)
{
    return first.PermID - second.PermID;
}

int32_t PermIDBucket(int32_t PermID)
{
    return PermID % 256;
}

InbreedingResult LiteralInbreeding(ParentSource& parents, const InbreedingQuery& query, LiteralWalkCounts* counts)
{
    LiteralWalkCounts recorded;
    // Without both parents the result stays at Ok and 0, and no animal is read.
    InbreedingResult result{InbreedingStatus::Ok, 0};
    if (query.sire > 0 && query.dam > 0) {
        try {
            const ParentWalk walk(parents);
            if (!walk.Begun())
                return {InbreedingStatus::Failed};
            result = LiteralCalculation(parents, query).Run(recorded);
        } catch (const std::bad_alloc&) {
            return {InbreedingStatus::Failed};
        }
    }
    if (counts)
        *counts = recorded;
    return result;
}
