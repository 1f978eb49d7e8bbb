/*
 * Holds one plan and one counter for the whole process; setting or clearing the plan restarts the
 * count.
 */
#include "exchange/zip/zip_faults.h"

namespace {

ZipFaultPlan faultPlan;
int memberWrites = 0;

} // namespace

void SetZipFaultPlan(const ZipFaultPlan& newPlan)
{
    faultPlan = newPlan;
    memberWrites = 0;
}

void ClearZipFaultPlan()
{
    SetZipFaultPlan({});
}

namespace zip_faults {

bool MemberWriteFails()
{
    // Counts up from 1, so a plan value of 0 matches no write.
    return ++memberWrites == faultPlan.failMemberWrite;
}
void BeforeReadBack(const std::string& path)
{
    if (faultPlan.beforeReadBack)
        faultPlan.beforeReadBack(path);
}
bool RenameFails()
{
    return faultPlan.failRename;
}

} // namespace zip_faults
