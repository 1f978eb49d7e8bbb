/*
 * Lists the descendants of one animal that are inbred on it. CollectDescendants walks the
 * offspring links depth first and returns each animal once. WriteInbredDescendants then works out
 * a share for each one of the wanted sex, and sorts and writes only after all shares are known, so
 * a cancelled or failed run writes no line.
 */
#include "reports/inbred_descendants.h"

#include "model/common_routines.h"
#include "model/dog.h"
#include "reports/fixed_point_text.h"
#include "reports/inbreeding_coefficient.h"

#include <algorithm>
#include <unordered_set>

namespace {

// The share is a fraction; it becomes a percentage only when written.
struct InbredDescendant {
    int32_t PermID = 0;
    double share = 0;
};

// The offspring of `identifier`, in the order they were first stored.
std::vector<int32_t> Offspring(TDog& animal, int32_t identifier)
{
    std::vector<int32_t> children;
    if (!animal.RecallData(identifier))
        return children;
    // The list is drawn in full before the caller uses the same record for another animal.
    for (int32_t child = animal.NextOffspring(OffspringFirst, 0); child > 0;
         child = animal.NextOffspring(OffspringNext, child))
        children.push_back(child);
    return children;
}

} // namespace

std::vector<int32_t> CollectDescendants(Breed_File& file, int32_t ancestor)
{
    // Its own stack: a line of descent may be as long as the data set.
    struct Frame {
        int32_t PermID;
        std::vector<int32_t> children;
        size_t next = 0;
    };
    TDog animal(file);
    std::vector<int32_t> collected;
    // With A the parent of B and C, and both parents of D, the walk returns D, B, C, A: D is
    // already marked when C is reached.
    std::unordered_set<int32_t> started{ancestor};
    std::vector<Frame> stack{{ancestor, Offspring(animal, ancestor)}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.children.size()) {
            collected.push_back(frame.PermID);
            stack.pop_back();
            continue;
        }
        const int32_t child = frame.children[frame.next++];
        // Adding to the stack may move its frames, so the frame reference must not be used after
        // this.
        if (started.insert(child).second)
            stack.push_back({child, Offspring(animal, child)});
    }
    return collected;
}

InbredDescendantsOutcome WriteInbredDescendants(Breed_File& file, int32_t ancestor, char sex, ReportTarget& target,
                                                ReportProgress& progress, std::string_view title)
{
    const std::vector<int32_t> descendants = CollectDescendants(file, ancestor);
    progress.ShowMeter(title, "Calculate COI's for descendants.", static_cast<int32_t>(descendants.size()));
    TDog origin(file);
    origin.RecallData(ancestor);
    TDog animal(file);
    std::vector<InbredDescendant> inbred;
    for (const int32_t identifier : descendants) {
        if (animal.RecallData(identifier) && animal.GetSex() == sex) {
            const InbreedingResult share =
                AncestorInbreedingShare(animal, origin, target.coiGenerations, target.parents);
            if (!share.Ok())
                return {share.status, 0};
            // Descendants without a share are left out of the list and of the count.
            if (share.value > 0)
                inbred.push_back({identifier, share.value});
        }
        // The meter moves for skipped animals too, since its length counts all of them.
        if (!progress.StepBy(1))
            return {InbreedingStatus::Cancelled, 0};
    }
    // Each identifier occurs once, so the tie-break fixes the order fully.
    std::sort(inbred.begin(), inbred.end(), [](const InbredDescendant& a, const InbredDescendant& b) {
        return a.share != b.share ? a.share > b.share : a.PermID < b.PermID;
    });
    for (const InbredDescendant& found : inbred) {
        animal.RecallData(found.PermID);
        // A share of 0.0625 is written as 6.2500.
        std::string line = "COI = " + FixedPointText(found.share * 100, 4, 6) + "  " + animal.GetNameAndTitle();
        line += animal.GetBirthDate() == -1 ? " - birth unknown" : "  -  born: " + animal.GetBirthDate(ShortDateMask);
        target.lines.WriteLine(line);
    }
    return {InbreedingStatus::Ok, static_cast<int32_t>(inbred.size())};
}
