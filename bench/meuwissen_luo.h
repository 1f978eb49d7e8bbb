// The reference of the coefficient-of-inbreeding benchmark: Wright's F of
// every animal of a pedigree by the method of Meuwissen and Luo (1992).
#pragma once

#include "model/parent_links.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

using Links = std::unordered_map<int32_t, ParentLinks>;

// Positions in which every parent comes before its offspring (1-based, 0 an
// unknown or missing parent): Meuwissen and Luo's order.
struct OrderedPedigree {
    std::vector<int32_t> sire{0};
    std::vector<int32_t> dam{0};
};

// `identifiers` are the animals of `links` in the order to place them.
OrderedPedigree Ordered(const Links& links, const std::vector<int32_t>& identifiers);

// F by position; [0] is the unknown parent's -1.
std::vector<double> MeuwissenLuo(const OrderedPedigree& pedigree);

// Checks the computation on pedigrees whose F is known.
bool MeuwissenLuoGivesWrightsNumbers();
