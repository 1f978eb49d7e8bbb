// Builds the tree of an empty index from the bottom up, as the re-index
// does: the items are gathered, sorted and laid out level by level, each
// level's pages filled evenly, the item between two pages going up to the
// level above. Every page holds between half the items per page and all of
// them (the root at least one), and all leaves lie at one depth, as the
// insertion one item at a time would leave them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Fileblock;

class TreeBuilder {
public:
    TreeBuilder(Fileblock& fb, int index) : fb_(fb), index_(index) {}

    // A key (at most the index's key length) and its record; no two equal
    // items (equal keys in an index without duplicates) may be added.
    void Add(std::string_view key, int32_t reference);
    // Writes the tree into the index, which must be empty, through the page
    // cache; false with the status set on failure.
    bool Build();

private:
    struct Item {
        std::string key;
        int32_t reference = 0;
        int32_t child = 0;
    };

    // A new page holding `count` items from `first`; its number, 0 on failure.
    int32_t WritePage(int32_t p0, const Item* first, size_t count);

    Fileblock& fb_;
    int index_;
    std::vector<Item> items_;
};
