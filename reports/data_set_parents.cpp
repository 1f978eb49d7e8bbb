/*
 * Passes a walk's begin and end to the lock and lookups to ReadParentLinks.
 */
#include "reports/data_set_parents.h"

bool DataSetParents::BeginWalk()
{
    return lock_.Take();
}

void DataSetParents::EndWalk()
{
    lock_.Release();
}

ParentRead DataSetParents::Parents(int32_t identifier, ParentLinks& links)
{
    return ReadParentLinks(file_, identifier, links);
}
