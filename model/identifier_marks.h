// Marks on animals by identifier, for a walk that meets much of a data set:
// a bit for each identifier up to a bound that no real data set reaches, so
// that a damaged record's identifier cannot make it large; any other
// identifier is kept in a hash set.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

class IdentifierMarks {
public:
    // Marks `identifier`; false when it was marked already.
    bool Mark(int32_t identifier);
    void Unmark(int32_t identifier);
    bool Marked(int32_t identifier) const;

private:
    static bool Dense(int32_t identifier);

    std::vector<bool> dense_;
    std::unordered_set<int32_t> sparse_;
};
