// Reads and writes of the records (sections) of a fileblock's data file,
// through its section cache (section_cache.h). A read that the cache cannot
// answer takes the 4 KB block around the record in one read: the sections
// of one variable-length record lie next to each other, and so do the
// records that a walk reads one after the other. A reader keeps its block
// only while nothing is written to the data file.
#pragma once

#include <cstdint>

struct Fileblock;

constexpr int32_t kSectionBlockBytes = 4096;

// True while nobody else can change the data file: the cache may keep what
// is read and written.
bool SectionCacheInForce(const Fileblock& fb);

class SectionReader {
public:
    explicit SectionReader(Fileblock& fb) : fb_(fb) {}
    SectionReader(const SectionReader&) = delete;
    SectionReader& operator=(const SectionReader&) = delete;

    // The record length's bytes of record `number`.
    bool Read(int32_t number, uint8_t* out);
    // `length` bytes from `offset` of record `number`.
    bool ReadPart(int32_t number, int32_t offset, int32_t length, uint8_t* out);

private:
    // Where the record's bytes are held (cache or block); nullptr when
    // neither holds it.
    const uint8_t* Held(int32_t number) const;
    // Reads the block around `number` into this reader (and the cache).
    bool LoadBlock(int32_t number);

    Fileblock& fb_;
    int32_t first_ = 0;
    int32_t count_ = 0;
    uint64_t version_ = 0;
    uint8_t block_[kSectionBlockBytes];
};

// Writes `length` bytes at `offset` of record `number`, then tells the cache.
bool WriteSectionBytes(Fileblock& fb, int32_t number, int32_t offset, int32_t length, const void* bytes);
// Writes the `count` whole records from `first` on, held one after another
// at `sections`, in one write; then tells the cache.
bool WriteSections(Fileblock& fb, int32_t first, int32_t count, const uint8_t* sections);
