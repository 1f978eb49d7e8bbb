// The sections of one fileblock's data file that this workstation has read
// or written. In single-user mode nobody else can change the file. In
// network mode the cache is used only while a fileblock lock (the write
// lock, the read lock or the call's temporary read lock) is held, and it
// outlives a release as the cached index pages do: every lock reads the
// own slot, where a workstation that changed anything has said so, and
// then drops the cache (dialog_file.h). Writes go through to the file
// first and then into the cache, so it never holds what the file does not,
// but for a freed record's link that waits to be written (free_chain.h).
//
// Record 0, the data header, is never held. A full cache is dropped whole:
// walks read each section once, and what is read again is read soon.
#pragma once

#include "engine/zeroed_memory.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The cache also keeps the last blocks of sections read from the file, so
// that a walk reads each block once even when it reads elsewhere between
// two records: a section is held in the cache only when it is used, so that
// a cache filled by reads far apart holds what was asked for, not its
// neighbours; and one read from a walk's large block not even then, as a
// walk in file order comes back to none of them.
class SectionCache {
public:
    // Sections read from the file together, one after another from `first`,
    // as the file held them at `version`. A read takes 4 KB; one that goes
    // on where a block read the same way ended takes 64 KB, as a walk in
    // file order does.
    struct Block {
        static constexpr int32_t kBytes = 4096;
        static constexpr int32_t kAheadBytes = 65536;
        int32_t first = 0;
        int32_t count = 0;
        uint64_t version = 0;
        bool goesOn = false; // read where another block ended
        bool ahead = false;  // read far ahead, as a walk in file order is
        std::vector<uint8_t> bytes;
    };

    // Drops everything and sets the section length (the data file's record length).
    void Reset(int32_t sectionLength);
    void Drop();

    // The section's bytes, or nullptr; valid until the next change of the cache.
    const uint8_t* Find(int32_t number) const;
    // Holds the section as written (adding or replacing it).
    void Store(int32_t number, const uint8_t* section);
    // Holds the section as read from the file: what was read before stays valid.
    void Keep(int32_t number, const uint8_t* section);
    // Changes `length` bytes at `offset` of a section that is held.
    void Patch(int32_t number, int32_t offset, const uint8_t* bytes, int32_t length);
    // Counts every change of the cache and of the file it knows of.
    uint64_t Version() const { return version_; }

    // The block to read next, in place of the least recent one, with room
    // for `bytes` where memory allows.
    Block& NextBlock(size_t bytes);
    // The up-to-date recent block that `number` lies less than `slack`
    // sections past the end of, one that itself went on from another
    // first; nullptr when none. A walk through the file goes on there, even
    // when other reads come between its steps; after a write nothing is up
    // to date, and nothing is read ahead that the next write would waste.
    const Block* BlockGoneOnFrom(int32_t number, int32_t slack) const;
    // A recent block's copy of the section, while it is up to date, and
    // the block it lies in, which is then the one that answered last.
    const uint8_t* InRecentBlock(int32_t number, const Block*& in);
    // The same from the block that answered last, when it was read far
    // ahead: a walk in file order finds its next section there without a
    // look in the cache, which keeps nothing from such a block. While the
    // block is up to date its copy is what the file holds.
    const uint8_t* InLastAheadBlock(int32_t number) const;
    // Forgets the recent blocks.
    void ForgetBlocks();

private:
    struct Entry {
        int32_t number = 0;
        uint32_t generation = 0; // an entry of another generation is empty
        uint32_t slot = 0;
    };

    size_t Home(int32_t number) const;
    uint8_t* Slot(uint32_t slot) { return bytes_.get() + size_t{slot} * static_cast<size_t>(length_); }
    const uint8_t* Slot(uint32_t slot) const { return bytes_.get() + size_t{slot} * static_cast<size_t>(length_); }
    // Where a block holding the section has it.
    const uint8_t* SectionIn(const Block& block, int32_t number) const
    {
        return block.bytes.data() + static_cast<size_t>(number - block.first) * static_cast<size_t>(length_);
    }
    // Holds the section; a full cache starts afresh.
    void Put(int32_t number, const uint8_t* section);
    // Empties the cache, leaving the version: the file did not change.
    void Empty();

    int32_t length_ = 0;
    uint32_t capacity_ = 0; // sections
    uint32_t generation_ = 1;
    uint32_t used_ = 0; // slots taken in this generation
    uint64_t version_ = 0;
    std::vector<Entry> table_;
    ZeroedBytes bytes_; // room for the whole cache, taken at its first use
    std::array<Block, 16> blocks_;
    size_t nextBlock_ = 0;
    size_t lastAnswered_ = 0;
};
