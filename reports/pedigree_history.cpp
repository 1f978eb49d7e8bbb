/*
 * Keeps a list of shown animals, the current one first: Shown inserts or swaps an entry to the
 * front, and Take hands an older one out.
 */
#include "reports/pedigree_history.h"

#include <algorithm>
#include <utility>

void PedigreeHistory::Shown(const std::string& plainName, const AnimalNameResults& subject)
{
    const auto listed = std::find_if(entries_.begin(), entries_.end(),
                                     [&](const PedigreeHistoryEntry& entry) { return entry.name == plainName; });
    if (listed == entries_.end()) {
        entries_.insert(entries_.begin(), {plainName, subject});
        return;
    }
    listed->shown = subject;
    // A swap, not a rotation: showing C in A, B, C gives C, B, A.
    std::iter_swap(entries_.begin(), listed);
}

std::optional<PedigreeHistoryEntry> PedigreeHistory::Take(size_t index)
{
    if (index == 0 || index >= entries_.size())
        return std::nullopt;
    PedigreeHistoryEntry entry = std::move(entries_[index]);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    return entry;
}
