#include "exchange/zip/zip_faults.h"

namespace {

ZipFaultPlan plan;
int memberWrites = 0;

} // namespace

void SetZipFaultPlan(const ZipFaultPlan& newPlan)
{
    plan = newPlan;
    memberWrites = 0;
}

void ClearZipFaultPlan()
{
    SetZipFaultPlan({});
}

namespace zip_faults {

bool MemberWriteFails()
{
    return ++memberWrites == plan.failMemberWrite;
}
bool ReadBackFails()
{
    return plan.failReadBack;
}
bool RenameFails()
{
    return plan.failRename;
}

} // namespace zip_faults
