// Parent links kept for one run of a report that computes many coefficients:
// each animal is read from the source once per run. Nothing outlives the
// object, so a new run reads the data set afresh.
#pragma once

#include "reports/identifier_index.h"
#include "reports/parent_source.h"

#include <vector>

class RememberedParents : public ParentSource {
public:
    explicit RememberedParents(ParentSource& source) : source_(source) {}

    // A walk begins the source's walk at its first animal not yet
    // remembered, so a walk over remembered animals alone locks nothing.
    void EndWalk() override;
    ParentRead Parents(int32_t identifier, ParentLinks& links) override;

private:
    struct Remembered {
        ParentRead read;
        ParentLinks links;
    };

    ParentSource& source_;
    IdentifierIndex index_;
    std::vector<Remembered> remembered_;
    bool sourceWalking_ = false;
};
