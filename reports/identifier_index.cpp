#include "reports/identifier_index.h"

#include <algorithm>
#include <bit>

namespace {

constexpr size_t kFirstSize = 256;

} // namespace

// Open addressing with linear probing; the table is a power of two in size
// and at most half full, so a probe ends at an empty slot. The slot comes
// from the high bits of a multiplicative hash, which all bits of the
// identifier reach.
size_t IdentifierIndex::SlotOf(int32_t identifier) const
{
    const size_t mask = slots_.size() - 1;
    size_t slot = static_cast<size_t>((static_cast<uint64_t>(identifier) * 0x9E3779B97F4A7C15u) >> shift_);
    while (slots_[slot].identifier != 0 && slots_[slot].identifier != identifier)
        slot = (slot + 1) & mask;
    return slot;
}

uint32_t IdentifierIndex::Find(int32_t identifier) const
{
    if (slots_.empty() || identifier <= 0)
        return kAbsent;
    const Slot& slot = slots_[SlotOf(identifier)];
    return slot.identifier == identifier ? slot.place : kAbsent;
}

uint32_t IdentifierIndex::FindOrAdd(int32_t identifier, uint32_t place, bool& added)
{
    if (2 * (used_ + 1) > slots_.size())
        Grow();
    Slot& slot = slots_[SlotOf(identifier)];
    added = slot.identifier == 0;
    if (added) {
        slot = {identifier, place};
        ++used_;
    }
    return slot.place;
}

void IdentifierIndex::PlanFor(size_t identifiers)
{
    planned_ = std::bit_ceil(2 * identifiers);
}

void IdentifierIndex::Grow()
{
    std::vector<Slot> old(slots_.empty() ? kFirstSize : std::max(2 * slots_.size(), planned_));
    old.swap(slots_);
    shift_ = 64 - std::countr_zero(slots_.size());
    for (const Slot& slot : old) {
        if (slot.identifier != 0)
            slots_[SlotOf(slot.identifier)] = slot;
    }
}
