// An ordered sequence that a browser pages through without ever loading it
// whole: it is asked for one neighbour at a time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// One entry: the text its list line shows (Windows-1252) and, for a
// sequence of animals that are not told apart by name, the identifier.
struct BrowseEntry {
    std::string name;
    int32_t identifier = 0;

    bool operator==(const BrowseEntry&) const = default;
};

class BrowseSequence {
public:
    virtual ~BrowseSequence() = default;

    // The number of entries.
    virtual int Count() = 0;
    // The first entry at or after the place `start` names; none when the
    // sequence ends before it.
    virtual std::optional<BrowseEntry> FirstAtOrAfter(const BrowseEntry& start) = 0;
    // The entry before `entry` (or before the place it names); none at the start.
    virtual std::optional<BrowseEntry> Before(const BrowseEntry& entry) = 0;
    // The entry after `entry`; none at the end.
    virtual std::optional<BrowseEntry> After(const BrowseEntry& entry) = 0;
};
