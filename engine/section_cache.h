// The sections of one fileblock's data file that this workstation has read
// or written, kept while nobody else can change the file: always in
// single-user mode, in network mode only while a fileblock lock (the
// write lock, the read lock or the call's temporary read lock) is held.
// Every release of the lock drops it. Writes go through to the file first
// and then into the cache, so it never holds what the file does not, but
// for a freed record's link that waits to be written (free_chain.h).
//
// Record 0, the data header, is never held. A full cache is dropped whole:
// walks read each section once, and what is read again is read soon.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class SectionCache {
public:
    // Drops everything and sets the section length (the data file's record length).
    void Reset(int32_t sectionLength);
    void Drop();

    // The section's bytes, or nullptr; valid until the next change of the cache.
    const uint8_t* Find(int32_t number) const;
    // Holds the section (adding or replacing it).
    void Store(int32_t number, const uint8_t* section);
    // Changes `length` bytes at `offset` of a section that is held.
    void Patch(int32_t number, int32_t offset, const uint8_t* bytes, int32_t length);
    // The file changed without the cache being told what: a copy of its
    // bytes taken before now is out of date.
    void Changed() { ++version_; }
    // Counts every change of the cache and of the file it knows of.
    uint64_t Version() const { return version_; }

private:
    struct Entry {
        int32_t number = 0;
        uint32_t generation = 0; // an entry of another generation is empty
        uint32_t slot = 0;
    };

    size_t Home(int32_t number) const;
    uint8_t* Slot(uint32_t slot) { return bytes_.data() + size_t{slot} * static_cast<size_t>(length_); }
    const uint8_t* Slot(uint32_t slot) const { return bytes_.data() + size_t{slot} * static_cast<size_t>(length_); }

    int32_t length_ = 0;
    uint32_t capacity_ = 0; // sections
    uint32_t generation_ = 1;
    uint32_t used_ = 0; // slots taken in this generation
    uint64_t version_ = 0;
    std::vector<Entry> table_;
    std::vector<uint8_t> bytes_;
};
