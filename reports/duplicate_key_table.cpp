#include "reports/duplicate_key_table.h"

#include <functional>

namespace {

constexpr size_t kFirstSlots = 1024;

} // namespace

// Open addressing with linear probing; the table is a power of two in size
// and at most half full, so a probe ends at an empty slot. The full hash is
// kept, so a key's bytes are compared only when the hashes agree.
size_t DuplicateKeyTable::SlotOf(uint64_t hash, std::string_view key) const
{
    const size_t mask = slots_.size() - 1;
    size_t slot = static_cast<size_t>(hash) & mask;
    while (slots_[slot].identifier != 0 && (slots_[slot].hash != hash || KeyOf(slots_[slot]) != key))
        slot = (slot + 1) & mask;
    return slot;
}

int32_t& DuplicateKeyTable::FindOrAdd(std::string_view key, int32_t identifier, bool& added)
{
    if (2 * (used_ + 1) > slots_.size())
        Grow();
    const uint64_t hash = std::hash<std::string_view>{}(key);
    Slot& slot = slots_[SlotOf(hash, key)];
    added = slot.identifier == 0;
    if (added) {
        slot = {hash, keys_.size(), static_cast<uint32_t>(key.size()), identifier};
        keys_.append(key);
        ++used_;
    }
    return slot.identifier;
}

void DuplicateKeyTable::Grow()
{
    std::vector<Slot> old(slots_.empty() ? kFirstSlots : 2 * slots_.size());
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.identifier == 0)
            continue;
        // The keys in the table differ: only an empty slot ends the probe.
        size_t place = static_cast<size_t>(slot.hash) & mask;
        while (slots_[place].identifier != 0)
            place = (place + 1) & mask;
        slots_[place] = slot;
    }
}
