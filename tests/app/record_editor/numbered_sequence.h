// A sequence of the entries 1..count named "Dog 0000001" and so on, so that
// the names sort as the numbers do. It is made up on demand, so it can be as
// long as a test likes, and it counts the entries it is asked for.
#pragma once

#include "app/record_editor/browse_sequence.h"

#include <cstdio>

class NumberedSequence : public BrowseSequence {
public:
    explicit NumberedSequence(int count) : count_(count) {}

    int Count() override { return count_; }
    std::optional<BrowseEntry> FirstAtOrAfter(const BrowseEntry& start) override
    {
        return Entry(FirstNotBefore(start.name));
    }
    std::optional<BrowseEntry> Before(const BrowseEntry& entry) override
    {
        return Entry(FirstNotBefore(entry.name) - 1);
    }
    std::optional<BrowseEntry> After(const BrowseEntry& entry) override { return Entry(FirstAfter(entry.name)); }

    // The calls that asked for an entry.
    int Requests() const { return requests_; }

    static BrowseEntry At(int n)
    {
        char name[16];
        std::snprintf(name, sizeof name, "Dog %07d", n);
        return {name, n};
    }

private:
    std::optional<BrowseEntry> Entry(int n)
    {
        ++requests_;
        if (n < 1 || n > count_)
            return std::nullopt;
        return At(n);
    }
    // Binary searches over the names: the first entry whose name is not
    // before `name` (count + 1 when there is none), the first after it.
    int FirstNotBefore(const std::string& name) const
    {
        return Search([&](int n) { return At(n).name >= name; });
    }
    int FirstAfter(const std::string& name) const
    {
        return Search([&](int n) { return At(n).name > name; });
    }
    template <typename Predicate>
    int Search(Predicate holds) const
    {
        int low = 1;
        int high = count_ + 1;
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (holds(middle)) {
                high = middle;
            } else {
                low = middle + 1;
            }
        }
        return low;
    }

    int count_;
    int requests_ = 0;
};
