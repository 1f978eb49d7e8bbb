#include "reports/data_set_parents.h"

// A caller that holds the write lock reads under it: taking the read lock
// would give the write lock up.
bool DataSetParents::BeginWalk()
{
    locked_ = false;
    if (file_.IsLocked())
        return true;
    locked_ = file_.ReadLock();
    return locked_;
}

void DataSetParents::EndWalk()
{
    if (locked_)
        file_.Unlock();
    locked_ = false;
}

ParentRead DataSetParents::Parents(int32_t identifier, ParentLinks& links)
{
    return ReadParentLinks(file_, identifier, links);
}
