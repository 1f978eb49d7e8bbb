// Where a walk over ancestors gets each animal's sire and dam: the open data
// set in the program, an in-memory pedigree in tests.
#pragma once

#include "model/parent_links.h"

#include <cstdint>

class ParentSource {
public:
    virtual ~ParentSource() = default;
    // Brackets one calculation's walk, so that a data set is locked once for
    // all its reads; false when the walk cannot start (the user was told).
    virtual bool BeginWalk() { return true; }
    virtual void EndWalk() {}
    // `links` is set only when the animal is Loaded.
    virtual ParentRead Parents(int32_t identifier, ParentLinks& links) = 0;
};

// Ends the walk it began, on every path.
class ParentWalk {
public:
    explicit ParentWalk(ParentSource& source) : source_(source), begun_(source.BeginWalk()) {}
    ~ParentWalk()
    {
        if (begun_)
            source_.EndWalk();
    }
    ParentWalk(const ParentWalk&) = delete;
    ParentWalk& operator=(const ParentWalk&) = delete;

    bool Begun() const { return begun_; }

private:
    ParentSource& source_;
    bool begun_;
};
