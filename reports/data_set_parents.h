// Parent links read from an open breed data set. A walk holds the data set's
// read lock from its beginning to its end, so the engine does not lock and
// unlock for every animal; it sees what other workstations stored before the
// walk began.
#pragma once

#include "model/breed_file.h"
#include "model/data_set_lock.h"
#include "reports/parent_source.h"

class DataSetParents : public ParentSource {
public:
    explicit DataSetParents(Breed_File& file) : file_(file), lock_(file) {}

    bool BeginWalk() override;
    void EndWalk() override;
    ParentRead Parents(int32_t identifier, ParentLinks& links) override;

private:
    Breed_File& file_;
    DataSetLock lock_;
};
