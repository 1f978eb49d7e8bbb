/*
 * Remembers which texts each identifier has taken, in an open-addressing table whose slots head
 * linked lists in entries_, with the characters stored in chunks. Keep adds to a list; Drop only
 * unlinks one and leaves its entries and text behind, until Compact copies the live ones into a
 * new table. SlotOf needs a power-of-two slot count and at least one empty slot, and Keep sees to
 * both through Rehash before it probes.
 */
#include "exchange/import/taken_incoming.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <utility>

namespace {

constexpr size_t kChunkBytes = size_t{1} << 20;

} // namespace

void FingerprintedText::Set(std::string value)
{
    text = std::move(value);
    // Holds compares fingerprints first, so a text changed without Set would no longer be found.
    fingerprint = std::hash<std::string_view>{}(text);
}

size_t TakenIncoming::SlotOf(int32_t identifier) const
{
    const size_t mask = slots_.size() - 1;
    const uint64_t spread = static_cast<uint64_t>(static_cast<uint32_t>(identifier)) * 0x9E3779B97F4A7C15ull;
    // The mask stands in for a remainder because the slot count is a power of two. A taken slot
    // sends the search to the next one, round the end if need be; it stops because at most half
    // the slots are in use.
    size_t s = static_cast<size_t>(spread >> 32) & mask;
    while (slots_[s].identifier != 0 && slots_[s].identifier != identifier)
        s = (s + 1) & mask;
    return s;
}

bool TakenIncoming::Holds(int32_t identifier, const FingerprintedText& incoming) const
{
    if (identifier == 0 || slots_.empty())
        return false;
    for (int32_t e = slots_[SlotOf(identifier)].first; e >= 0; e = entries_[static_cast<size_t>(e)].next) {
        const Entry& entry = entries_[static_cast<size_t>(e)];
        // Different texts can share a fingerprint, so the bytes have the last word.
        if (entry.fingerprint == incoming.fingerprint && entry.length == incoming.text.size() &&
            std::memcmp(entry.text, incoming.text.data(), entry.length) == 0)
            return true;
    }
    return false;
}

void TakenIncoming::Keep(int32_t identifier, const FingerprintedText& incoming)
{
    if (identifier == 0 || Holds(identifier, incoming))
        return;
    // Compacting waits until dropped entries outnumber the live ones: with 1000 live, until the
    // list holds more than 6096.
    if (entries_.size() > 2 * liveEntries_ + 4096)
        Compact();
    // Past the entries a list can number, the table starts afresh, which
    // costs the merge only reads.
    if (entries_.size() >= static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        Clear();
    // Growing comes before the slot is looked up, since Rehash replaces slots_ and would leave the
    // reference dangling. With 1024 slots, 512 of them in use, the next new text doubles the
    // table.
    if ((identifiers_ + 1) * 2 > slots_.size())
        Rehash(std::max<size_t>(1024, slots_.size() * 2));
    Slot& slot = slots_[SlotOf(identifier)];
    if (slot.identifier == 0) {
        slot.identifier = identifier;
        ++identifiers_;
    }
    AddEntry(slot, incoming.fingerprint, incoming.text);
}

void TakenIncoming::AddEntry(Slot& slot, uint64_t fingerprint, std::string_view text)
{
    // A text longer than a chunk gets one of its own size; what was free in the chunk before is
    // given up.
    if (text.size() > chunkRoom_) {
        const size_t room = std::max(kChunkBytes, text.size());
        chunks_.push_back(std::make_unique<char[]>(room));
        chunkFree_ = chunks_.back().get();
        chunkRoom_ = room;
    }
    std::memcpy(chunkFree_, text.data(), text.size());
    entries_.push_back({fingerprint, chunkFree_, text.size(), slot.first});
    chunkFree_ += text.size();
    chunkRoom_ -= text.size();
    slot.first = static_cast<int32_t>(entries_.size() - 1);
    ++liveEntries_;
}

void TakenIncoming::Drop(int32_t identifier)
{
    if (identifier == 0 || slots_.empty())
        return;
    Slot& slot = slots_[SlotOf(identifier)];
    for (int32_t e = slot.first; e >= 0; e = entries_[static_cast<size_t>(e)].next)
        --liveEntries_;
    // The identifier stays in the slot: emptying it would cut off identifiers that were placed
    // further along when they found this slot taken.
    slot.first = -1;
}

void TakenIncoming::Clear()
{
    *this = TakenIncoming();
}

void TakenIncoming::Rehash(size_t capacity)
{
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(capacity));
    identifiers_ = 0;
    for (const Slot& slot : old) {
        // Dropped identifiers fall out here, which is why the count starts again from zero.
        if (slot.first < 0)
            continue;
        slots_[SlotOf(slot.identifier)] = slot;
        ++identifiers_;
    }
}

void TakenIncoming::Compact()
{
    TakenIncoming compacted;
    compacted.slots_.assign(slots_.size(), Slot{});
    compacted.entries_.reserve(liveEntries_);
    for (const Slot& slot : slots_) {
        if (slot.first < 0)
            continue;
        Slot& to = compacted.slots_[compacted.SlotOf(slot.identifier)];
        to.identifier = slot.identifier;
        ++compacted.identifiers_;
        // Each list comes out in reverse order, which no look-up depends on.
        for (int32_t e = slot.first; e >= 0; e = entries_[static_cast<size_t>(e)].next) {
            const Entry& entry = entries_[static_cast<size_t>(e)];
            compacted.AddEntry(to, entry.fingerprint, {entry.text, entry.length});
        }
    }
    *this = std::move(compacted);
}
