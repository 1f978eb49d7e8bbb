#include "bench/meuwissen_luo.h"

#include <algorithm>
#include <cmath>

OrderedPedigree Ordered(const Links& links, const std::vector<int32_t>& identifiers)
{
    OrderedPedigree ordered;
    std::unordered_map<int32_t, int32_t> position;
    position.reserve(links.size());
    // Depth first, parents before the animal; a parent met while it is
    // being placed (a loop) counts as unknown.
    std::vector<std::pair<int32_t, bool>> stack;
    const auto place = [&](int32_t id) {
        const auto parentAt = [&](int32_t parent) {
            const auto found = position.find(parent);
            return found == position.end() || found->second < 0 ? 0 : found->second;
        };
        const ParentLinks& p = links.at(id);
        ordered.sire.push_back(parentAt(p.sire));
        ordered.dam.push_back(parentAt(p.dam));
        position[id] = static_cast<int32_t>(ordered.sire.size() - 1);
    };
    for (const int32_t root : identifiers) {
        stack.push_back({root, false});
        while (!stack.empty()) {
            const auto [id, expanded] = stack.back();
            stack.pop_back();
            if (expanded) {
                place(id);
                continue;
            }
            if (position.count(id) || !links.count(id))
                continue;
            position[id] = -1; // being placed
            stack.push_back({id, true});
            for (const int32_t parent : {links.at(id).sire, links.at(id).dam}) {
                if (parent > 0 && !position.count(parent) && links.count(parent))
                    stack.push_back({parent, false});
            }
        }
    }
    return ordered;
}

// Wright's F of every animal by Meuwissen and Luo (1992): for each animal a
// list of its ancestors, youngest first, carrying each one's share L of
// the animal's genes; F is the sum of L^2 times the ancestor's Mendelian
// sampling variance D, less 1. Full siblings in a row share one result.
std::vector<double> MeuwissenLuo(const OrderedPedigree& pedigree)
{
    const size_t n = pedigree.sire.size();
    std::vector<double> f(n, 0.0), l(n, 0.0), d(n, 0.0);
    std::vector<size_t> point(n, 0); // the next older ancestor in the list; 0 ends it
    f[0] = -1;
    const auto insert = [&](size_t& k, size_t ancestor, double r) {
        while (point[k] > ancestor)
            k = point[k];
        l[ancestor] += r;
        if (ancestor != point[k]) {
            point[ancestor] = point[k];
            point[k] = ancestor;
        }
    };
    for (size_t i = 1; i < n; ++i) {
        const size_t s = static_cast<size_t>(pedigree.sire[i]);
        const size_t m = static_cast<size_t>(pedigree.dam[i]);
        d[i] = 0.5 - 0.25 * (f[s] + f[m]);
        if (s == 0 || m == 0) {
            f[i] = 0;
            continue;
        }
        if (pedigree.sire[i] == pedigree.sire[i - 1] && pedigree.dam[i] == pedigree.dam[i - 1]) {
            f[i] = f[i - 1];
            continue;
        }
        double fi = -1;
        l[i] = 1;
        for (size_t j = i; j != 0;) {
            size_t k = j;
            const double r = 0.5 * l[j];
            const size_t later = static_cast<size_t>(std::max(pedigree.sire[j], pedigree.dam[j]));
            const size_t earlier = static_cast<size_t>(std::min(pedigree.sire[j], pedigree.dam[j]));
            if (later > 0)
                insert(k, later, r);
            if (earlier > 0)
                insert(k, earlier, r);
            fi += l[j] * l[j] * d[j];
            l[j] = 0;
            const size_t next = point[j];
            point[j] = 0;
            j = next;
        }
        f[i] = fi;
    }
    return f;
}

// The youngest animal's F on pedigrees whose F is known: full siblings,
// half siblings, half siblings on a sire with only a sire, and a second
// generation of full siblings.
bool MeuwissenLuoGivesWrightsNumbers()
{
    const std::pair<Links, double> known[] = {
        {{{1, {0, 0}}, {2, {0, 0}}, {3, {1, 2}}, {4, {1, 2}}, {5, {3, 4}}}, 0.25},
        {{{1, {0, 0}}, {2, {0, 0}}, {6, {0, 0}}, {3, {1, 2}}, {4, {1, 6}}, {7, {3, 4}}}, 0.125},
        {{{1, {0, 0}}, {2, {1, 0}}, {3, {0, 0}}, {4, {0, 0}}, {5, {2, 3}}, {6, {2, 4}}, {7, {5, 6}}}, 0.125},
        {{{1, {0, 0}}, {2, {0, 0}}, {3, {1, 2}}, {4, {1, 2}}, {5, {3, 4}}, {6, {3, 4}}, {7, {5, 6}}}, 0.375},
    };
    for (const auto& [links, f] : known) {
        std::vector<int32_t> ids;
        for (const auto& animal : links)
            ids.push_back(animal.first);
        std::sort(ids.begin(), ids.end());
        if (std::abs(MeuwissenLuo(Ordered(links, ids)).back() - f) > 1e-12)
            return false;
    }
    return true;
}
