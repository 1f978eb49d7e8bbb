// An in-memory pedigree as a source of parent links, for the calculations of
// the report core: animals by identifier, each read counted, and a read
// that fails on demand.
#pragma once

#include "reports/parent_source.h"
#include "reports/progress_steps.h"

#include <cstdint>
#include <map>

namespace reports_test {

class MemoryPedigree : public ParentSource {
public:
    // Parents 0 are unknown; a parent that was never added dangles.
    void Add(int32_t identifier, int32_t sire = 0, int32_t dam = 0) { links_[identifier] = {sire, dam}; }
    void FailAt(int32_t identifier) { failAt_ = identifier; }

    bool BeginWalk() override
    {
        ++walks;
        return true;
    }
    ParentRead Parents(int32_t identifier, ParentLinks& links) override
    {
        ++reads[identifier];
        if (identifier == failAt_)
            return ParentRead::Failed;
        const auto found = links_.find(identifier);
        if (found == links_.end())
            return ParentRead::NoSuchAnimal;
        links = found->second;
        return ParentRead::Loaded;
    }

    int walks = 0;
    std::map<int32_t, int> reads;

private:
    std::map<int32_t, ParentLinks> links_;
    int32_t failAt_ = 0;
};

// Counts the steps and the calls; answers Cancel from the given call on.
class CountingProgress : public ProgressSteps {
public:
    explicit CountingProgress(int64_t cancelAtCall = 0) : cancelAtCall_(cancelAtCall) {}

    bool StepBy(int32_t count) override
    {
        steps += count;
        ++calls;
        return cancelAtCall_ == 0 || calls < cancelAtCall_;
    }

    int64_t steps = 0;
    int64_t calls = 0;

private:
    int64_t cancelAtCall_;
};

} // namespace reports_test
