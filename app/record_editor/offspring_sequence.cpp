/*
 * Walks an animal's children by identifier: NextOffspring gives the neighbour in the wanted
 * direction, or 0 when there is none, and Child turns that into an entry. Names play no part in
 * the stepping, so children of the same name stay apart.
 */
#include "app/record_editor/offspring_sequence.h"

int OffspringSequence::Count()
{
    int count = 0;
    for (int32_t child = parent_.NextOffspring(OffspringFirst, 0); child != 0;
         child = parent_.NextOffspring(OffspringNext, child)) {
        ++count;
    }
    return count;
}

std::optional<BrowseEntry> OffspringSequence::FirstAtOrAfter(const BrowseEntry& start)
{
    return Child(parent_.NextOffspring(OffspringFirst, start.identifier));
}

std::optional<BrowseEntry> OffspringSequence::Before(const BrowseEntry& entry)
{
    return Child(parent_.NextOffspring(OffspringPrevious, entry.identifier));
}

std::optional<BrowseEntry> OffspringSequence::After(const BrowseEntry& entry)
{
    return Child(parent_.NextOffspring(OffspringNext, entry.identifier));
}

std::optional<BrowseEntry> OffspringSequence::Child(int32_t identifier)
{
    if (identifier == 0)
        return std::nullopt;
    // child_ is reused, so each call replaces the child loaded before.
    child_.RecallData(identifier);
    return BrowseEntry{child_.GetName(), identifier};
}
