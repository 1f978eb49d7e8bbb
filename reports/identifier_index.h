// A map from animal identifiers (above 0) to the places of their entries in
// a caller's list, in one flat table: a walk over ancestors looks up every
// distinct animal without allocating per animal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class IdentifierIndex {
public:
    static constexpr uint32_t kAbsent = UINT32_MAX;

    // The place of `identifier`, or kAbsent.
    uint32_t Find(int32_t identifier) const;
    // The place of `identifier`; a new one gets `place` and `added` is set.
    uint32_t FindOrAdd(int32_t identifier, uint32_t place, bool& added);
    // The table starts small, and its first growth makes room for
    // `identifiers` at once: a caller that may need thousands asks it.
    void PlanFor(size_t identifiers);

private:
    struct Slot {
        int32_t identifier = 0; // 0: empty
        uint32_t place = 0;
    };

    size_t SlotOf(int32_t identifier) const;
    void Grow();

    std::vector<Slot> slots_;
    size_t used_ = 0;
    size_t planned_ = 0; // slots
    int shift_ = 64;
};
