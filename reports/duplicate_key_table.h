// The first animal met with each duplicate key, in one flat table over one
// buffer of the keys: a duplicate search adds a key for nearly every animal
// it walks, and a node and a string of their own for each would cost about
// half as much again as the walk's reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class DuplicateKeyTable {
public:
    // The identifier held for `key`; a new key gets `identifier` (above 0)
    // and `added` is set. The reference holds until the next call.
    int32_t& FindOrAdd(std::string_view key, int32_t identifier, bool& added);

private:
    struct Slot {
        uint64_t hash = 0;
        size_t offset = 0; // of the key in keys_
        uint32_t length = 0;
        int32_t identifier = 0; // 0: empty
    };

    size_t SlotOf(uint64_t hash, std::string_view key) const;
    std::string_view KeyOf(const Slot& slot) const { return std::string_view(keys_).substr(slot.offset, slot.length); }
    void Grow();

    std::vector<Slot> slots_;
    size_t used_ = 0;
    std::string keys_;
};
