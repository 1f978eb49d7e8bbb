// For each stored animal, the incoming data it took during an import run
// since its own data last changed: texts kept by the animal's identifier.
// The merge looks here for every parent of every row, so it is one flat
// table probed by identifier, with each text's fingerprint beside it and
// the texts in large chunks: a look-up reads one slot, and the text only
// when the fingerprint agrees.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A text the table keeps, with its fingerprint, worked out once.
struct FingerprintedText {
    std::string text;
    uint64_t fingerprint = 0;

    void Set(std::string value);
};

class TakenIncoming {
public:
    // Identifiers are positive: 0 holds nothing and keeps nothing.
    bool Holds(int32_t identifier, const FingerprintedText& incoming) const;
    void Keep(int32_t identifier, const FingerprintedText& incoming);
    void Drop(int32_t identifier);
    void Clear();

private:
    struct Slot {
        int32_t identifier = 0; // 0: empty
        int32_t first = -1;     // its first entry; -1: none (dropped)
    };
    struct Entry {
        uint64_t fingerprint;
        const char* text; // in one of the chunks
        size_t length;
        int32_t next; // -1 ends the animal's list
    };

    // The slot of `identifier`, or the empty slot where it would go.
    size_t SlotOf(int32_t identifier) const;
    // Spreads the identifiers that have entries over `capacity` slots.
    void Rehash(size_t capacity);
    // Gives back the room of the dropped entries.
    void Compact();
    // Adds an entry to `slot`'s list, its text copied into the chunks.
    void AddEntry(Slot& slot, uint64_t fingerprint, std::string_view text);

    std::vector<Slot> slots_;
    size_t identifiers_ = 0; // slots in use
    size_t liveEntries_ = 0;
    std::vector<Entry> entries_;
    // The texts, in chunks that never move, so that a growing table
    // copies no text.
    std::vector<std::unique_ptr<char[]>> chunks_;
    char* chunkFree_ = nullptr; // the free end of the last chunk
    size_t chunkRoom_ = 0;
};
