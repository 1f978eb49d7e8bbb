/*
 * Remembers identifiers in two stores: a growing bit vector for 0 to 4194303 and a hash set for
 * the others, negative ones included. Dense alone picks the store, so marking, unmarking and
 * asking always look in the same one.
 */
#include "model/identifier_marks.h"

#include <algorithm>

namespace {

constexpr int32_t kDenseIdentifiers = int32_t{1} << 22;

} // namespace

bool IdentifierMarks::Dense(int32_t identifier)
{
    return identifier >= 0 && identifier < kDenseIdentifiers;
}

bool IdentifierMarks::Mark(int32_t identifier)
{
    if (!Dense(identifier))
        return sparse_.insert(identifier).second;
    const auto place = static_cast<size_t>(identifier);
    // At least doubling spares a resize for each rising identifier: from 8 bits, identifier 8
    // leads to 16 and identifier 100 to 101.
    if (place >= dense_.size())
        dense_.resize(std::max(place + 1, dense_.size() * 2));
    if (dense_[place])
        return false;
    dense_[place] = true;
    return true;
}

void IdentifierMarks::Unmark(int32_t identifier)
{
    if (!Dense(identifier))
        sparse_.erase(identifier);
    else if (static_cast<size_t>(identifier) < dense_.size())
        dense_[static_cast<size_t>(identifier)] = false;
}

bool IdentifierMarks::Marked(int32_t identifier) const
{
    if (!Dense(identifier))
        return sparse_.count(identifier) > 0;
    return static_cast<size_t>(identifier) < dense_.size() && dense_[static_cast<size_t>(identifier)];
}
