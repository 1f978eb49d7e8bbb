// Which kennel a name belongs to: the first node of the kennel tree, in tree
// order, whose text occurs in the name (letter case counts). A name is
// compared only with the texts that can begin at each of its places, found
// by their first two bytes, not with every node of the tree.
#pragma once

#include "reports/kennel_tree.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

class KennelMatcher {
public:
    // `nodes` must outlive the matcher.
    explicit KennelMatcher(const KennelNodes& nodes);

    // The index of the first node whose text occurs in `name`; the number
    // of nodes when none does. A node with empty text matches nothing.
    size_t FirstIn(std::string_view name) const;

private:
    const KennelNodes& nodes_;
    // The nodes of texts of one byte, by that byte, in tree order.
    std::array<std::vector<uint32_t>, 256> single_;
    // The nodes of longer texts, by their first two bytes: those of lead k
    // are leads_[starts_[k]] to leads_[starts_[k + 1]], in tree order.
    std::vector<uint32_t> starts_;
    std::vector<uint32_t> leads_;
};
