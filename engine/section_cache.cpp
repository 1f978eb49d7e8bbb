/*
 * Keeps file sections in memory in two ways: a hash table of single sections, and a ring of blocks
 * as they were read from the file. Two counters decide what is still good. A new generation
 * empties the table without touching its entries, and a new version makes every recent block
 * stale. Writes and drops raise the version, while Keep and a full table leave it, as the file has
 * not changed. Reset must set the section length before anything can be held.
 */
#include "engine/section_cache.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// At most 8 MB of sections; the table, open addressing with linear probing,
// has twice as many entries as the cache has room for.
constexpr size_t kCacheBytes = size_t{8} << 20;
// For sections of 100 bytes this limit applies; for 1000 bytes the 8 MB give 8388 sections, and
// Put then makes a table of 32768 entries.
constexpr uint32_t kMostSections = 65536;

} // namespace

void SectionCache::Reset(int32_t sectionLength)
{
    length_ = sectionLength;
    capacity_ =
        sectionLength > 0 ? static_cast<uint32_t>(std::min<size_t>(kMostSections, kCacheBytes / sectionLength)) : 0;
    // With no table, the next Put allocates one for the new length. This also brings back a cache
    // that ran out of memory.
    table_.clear();
    bytes_ = {};
    Drop();
}

void SectionCache::Drop()
{
    ++version_;
    Empty();
}

void SectionCache::Empty()
{
    used_ = 0;
    if (++generation_ == 0) {
        // After 2^32 drops an old entry could look current: start afresh.
        std::fill(table_.begin(), table_.end(), Entry{});
        generation_ = 1;
    }
}

size_t SectionCache::Home(int32_t number) const
{
    // The mask needs a table size that is a power of two, which Put provides.
    return (static_cast<uint32_t>(number) * 0x9E3779B1u) & (table_.size() - 1);
}

const uint8_t* SectionCache::Find(int32_t number) const
{
    // Also covers a table not yet allocated, whose size of 0 would make the mask useless.
    if (used_ == 0)
        return nullptr;
    // The probe ends because at most half of the entries are current, and single entries are never
    // removed, so no gap cuts a chain.
    for (size_t s = Home(number);; s = (s + 1) & (table_.size() - 1)) {
        const Entry& entry = table_[s];
        if (entry.generation != generation_)
            return nullptr;
        if (entry.number == number)
            return Slot(entry.slot);
    }
}

void SectionCache::Store(int32_t number, const uint8_t* section)
{
    // Recent blocks may hold the old bytes of this section, so they all become stale.
    ++version_;
    Put(number, section);
}

void SectionCache::Keep(int32_t number, const uint8_t* section)
{
    Put(number, section);
}

void SectionCache::Put(int32_t number, const uint8_t* section)
{
    if (capacity_ == 0 || number < 1)
        return;
    try {
        if (table_.empty()) {
            size_t size = 16;
            while (size < size_t{2} * capacity_)
                size *= 2;
            table_.assign(size, Entry{});
            bytes_ = ZeroedBytes(capacity_, static_cast<size_t>(length_));
        }
        size_t s = Home(number);
        for (; table_[s].generation == generation_; s = (s + 1) & (table_.size() - 1)) {
            if (table_[s].number == number) {
                std::memcpy(Slot(table_[s].slot), section, static_cast<size_t>(length_));
                return;
            }
        }
        // Emptying makes every entry free, so the probe position is taken again from the home
        // entry.
        if (used_ == capacity_) {
            Empty();
            s = Home(number);
        }
        table_[s] = Entry{number, generation_, used_};
        std::memcpy(Slot(used_), section, static_cast<size_t>(length_));
        ++used_;
    } catch (const std::bad_alloc&) {
        // Without memory the sections are read from the file each time.
        capacity_ = 0;
        table_.clear();
        bytes_ = {};
        Empty();
    }
}

void SectionCache::Patch(int32_t number, int32_t offset, const uint8_t* bytes, int32_t length)
{
    // Raised even when the section is not held, since a recent block may contain it.
    ++version_;
    if (used_ == 0 || offset < 0 || offset + length > length_)
        return;
    for (size_t s = Home(number);; s = (s + 1) & (table_.size() - 1)) {
        Entry& entry = table_[s];
        if (entry.generation != generation_)
            return;
        if (entry.number == number) {
            std::memcpy(Slot(entry.slot) + offset, bytes, static_cast<size_t>(length));
            return;
        }
    }
}

SectionCache::Block& SectionCache::NextBlock(size_t bytes)
{
    Block& block = blocks_[nextBlock_];
    nextBlock_ = (nextBlock_ + 1) % blocks_.size();
    // Until the caller has filled the block and set its count, it answers for no section. The ring
    // may hand out the very block BlockGoneOnFrom returned, so that one's flags must be read
    // before.
    block.count = 0;
    try {
        if (block.bytes.size() < bytes)
            block.bytes.resize(bytes);
    } catch (const std::bad_alloc&) {
        // The read takes what the block has room for.
    }
    return block;
}

namespace {

bool Holds(const SectionCache::Block& block, int32_t number, uint64_t version)
{
    return block.count > 0 && block.version == version && number >= block.first && number - block.first < block.count;
}

} // namespace

const uint8_t* SectionCache::InRecentBlock(int32_t number, const Block*& in)
{
    for (size_t b = 0; b < blocks_.size(); ++b) {
        const Block& block = blocks_[b];
        if (Holds(block, number, version_)) {
            lastAnswered_ = b;
            in = &block;
            return SectionIn(block, number);
        }
    }
    return nullptr;
}

const uint8_t* SectionCache::InLastAheadBlock(int32_t number) const
{
    // The block may have been refilled since it answered; Holds checks its present range and
    // version.
    const Block& block = blocks_[lastAnswered_];
    return block.ahead && Holds(block, number, version_) ? SectionIn(block, number) : nullptr;
}

const SectionCache::Block* SectionCache::BlockGoneOnFrom(int32_t number, int32_t slack) const
{
    const Block* found = nullptr;
    for (const Block& block : blocks_) {
        // A block with first 1 and count 40 ends before 41, so a slack of 40 accepts numbers 41 to
        // 80.
        const int32_t past = block.first + block.count;
        if (block.count > 0 && block.version == version_ && number >= past && number - past < slack &&
            (!found || block.goesOn))
            found = &block;
    }
    return found;
}

void SectionCache::ForgetBlocks()
{
    for (Block& block : blocks_)
        block.count = 0;
}
