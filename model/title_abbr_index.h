// The titles of a breed by abbreviation, letter case ignored: the first
// title with an abbreviation, of any place and of each place. Title
// stripping asks this for every word of every name an import reads, which a
// scan of the 63 titles made a good part of the import.
//
// Derived from the titles alone: whoever changes an abbreviation or a place
// builds it again, and two indexes of equal titles are equal.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

class TitleAbbrIndex {
public:
    // From the titles in their order (title 1 first), each with its `abbr`
    // and `place`; an abbreviation longer than kMostAbbrBytes is never found.
    template <typename Titles>
    void Build(const Titles& titles)
    {
        Clear();
        for (size_t i = 0; i < titles.size(); ++i)
            Add(titles[i].abbr, titles[i].place, static_cast<int>(i) + 1);
    }

    // The first title with `abbr` (of `place`, when given); 0 for none.
    int First(std::string_view abbr, const int* place) const;

    bool operator==(const TitleAbbrIndex&) const = default;

    static constexpr size_t kMostAbbrBytes = 8;

private:
    static constexpr int kPlaces = 4;
    static constexpr size_t kSlots = 128; // more than twice the titles

    struct Slot {
        uint64_t key = 0; // the upper-cased bytes, the first in the lowest byte
        uint8_t length = 0;
        uint8_t first = 0; // 0: the slot is free
        std::array<uint8_t, kPlaces> firstOfPlace{};

        bool operator==(const Slot&) const = default;
    };

    void Clear() { slots_.fill(Slot{}); }
    void Add(std::string_view abbr, int place, int title);
    // The slot of `abbr`, or the free one where it would go.
    size_t Find(uint64_t key, size_t length) const;

    std::array<Slot, kSlots> slots_{};
};
