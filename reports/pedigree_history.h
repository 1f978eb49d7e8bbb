// The pedigree window's history: the animals shown during one use of the
// window, the one shown now first, each name once. An entry keeps the
// subject as it was shown, typed sire and dam included, so that a planned
// litter comes back with its own parents.
#pragma once

#include "reports/animal_name_results.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct PedigreeHistoryEntry {
    std::string name{}; // the plain name
    AnimalNameResults shown{};
};

class PedigreeHistory {
public:
    // A name not listed goes on top; a listed one changes places with the
    // top entry and keeps the subject as shown now.
    void Shown(const std::string& plainName, const AnimalNameResults& subject);

    // Takes entry `index` out of the list; nothing for the top entry or an
    // index past the end.
    std::optional<PedigreeHistoryEntry> Take(size_t index);

    const std::vector<PedigreeHistoryEntry>& Entries() const { return entries_; }
    void Clear() { entries_.clear(); }

private:
    std::vector<PedigreeHistoryEntry> entries_{};
};
