// Reads and writes of the records (sections) of a fileblock's data file,
// through its section cache (section_cache.h). A read that the cache cannot
// answer takes the 4 KB block around the record in one read, or 64 KB from
// the record when it goes on where two blocks read one after the other
// ended: the sections of one variable-length record lie next to each other,
// and so do the records that a walk reads one after the other. The last
// blocks read serve later reads while nothing is written to the data file;
// where the cache is not in force, only the reads of one reader.
#pragma once

#include <cstdint>

struct Fileblock;

// True while nobody else can change the data file: the cache may keep what
// is read and written.
bool SectionCacheInForce(const Fileblock& fb);

class SectionReader {
public:
    explicit SectionReader(Fileblock& fb);
    SectionReader(const SectionReader&) = delete;
    SectionReader& operator=(const SectionReader&) = delete;

    // The record length's bytes of record `number`.
    bool Read(int32_t number, uint8_t* out);
    // Where the record length's bytes of record `number` are held, read into
    // `room` when nothing holds them; nullptr on failure. Valid until the
    // next read or write of the data file.
    const uint8_t* Bytes(int32_t number, uint8_t* room);
    // `length` bytes from `offset` of record `number`.
    bool ReadPart(int32_t number, int32_t offset, int32_t length, uint8_t* out);

private:
    // Where the record's bytes are held (cache or a recent block); nullptr
    // when neither holds it. A section found in a block joins the cache,
    // but for one of a walk's large blocks.
    const uint8_t* Held(int32_t number);
    // Reads the block around `number`.
    bool LoadBlock(int32_t number);
    // Where `length` bytes from `offset` of record `number` are held, read
    // into `room` when nothing holds them; nullptr on failure.
    const uint8_t* Part(int32_t number, int32_t offset, int32_t length, uint8_t* room);

    Fileblock& fb_;
};

// Writes `length` bytes at `offset` of record `number`, then tells the cache.
bool WriteSectionBytes(Fileblock& fb, int32_t number, int32_t offset, int32_t length, const void* bytes);
// Writes the `count` whole records from `first` on, held one after another
// at `sections`, in one write; then tells the cache.
bool WriteSections(Fileblock& fb, int32_t first, int32_t count, const uint8_t* sections);
