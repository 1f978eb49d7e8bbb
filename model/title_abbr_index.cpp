/*
 * Looks abbreviations up in a fixed open-addressing hash table. Each is packed into one 64-bit
 * number, so a probe compares integers instead of text. Titles must be added in ascending order,
 * as the first to arrive keeps the slot.
 */
#include "model/title_abbr_index.h"

#include "model/text_basics.h"

namespace {

// Callers must refuse more than 8 bytes first, or the shift would reach 64. "ch" packs to 0x4843.
uint64_t PackedUpper(std::string_view abbr)
{
    uint64_t key = 0;
    for (size_t i = 0; i < abbr.size(); ++i)
        key |= uint64_t{static_cast<unsigned char>(UpperAscii(abbr[i]))} << (8 * i);
    return key;
}

} // namespace

size_t TitleAbbrIndex::Find(uint64_t key, size_t length) const
{
    // The top 7 bits of the product give a slot from 0 to 127.
    size_t s = static_cast<size_t>(((key ^ length) * 0x9E3779B97F4A7C15ull) >> 57) & (kSlots - 1);
    // Linear probing, which ends at a match or a free slot, so the table must never fill up.
    while (slots_[s].first != 0 && (slots_[s].key != key || slots_[s].length != length))
        s = (s + 1) & (kSlots - 1);
    return s;
}

void TitleAbbrIndex::Add(std::string_view abbr, int place, int title)
{
    if (abbr.size() > kMostAbbrBytes)
        return;
    const uint64_t key = PackedUpper(abbr);
    Slot& slot = slots_[Find(key, abbr.size())];
    if (slot.first == 0) {
        slot.key = key;
        slot.length = static_cast<uint8_t>(abbr.size());
        slot.first = static_cast<uint8_t>(title);
    }
    if (place >= 0 && place < kPlaces && slot.firstOfPlace[static_cast<size_t>(place)] == 0)
        slot.firstOfPlace[static_cast<size_t>(place)] = static_cast<uint8_t>(title);
}

int TitleAbbrIndex::First(std::string_view abbr, const int* place) const
{
    if (abbr.size() > kMostAbbrBytes || (place && (*place < 0 || *place >= kPlaces)))
        return 0;
    const Slot& slot = slots_[Find(PackedUpper(abbr), abbr.size())];
    if (slot.first == 0)
        return 0;
    return place ? slot.firstOfPlace[static_cast<size_t>(*place)] : slot.first;
}
