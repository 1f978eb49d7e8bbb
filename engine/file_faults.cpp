#include "engine/file_faults.h"

#include <unistd.h>

namespace {
FileFaultPlan plan;
FileOpCounts counts;
bool active = false;
} // namespace

void SetFileFaultPlan(const FileFaultPlan& newPlan)
{
    plan = newPlan;
    counts = {};
    active = true;
}

void ClearFileFaultPlan()
{
    plan = {};
    active = false;
}

FileOpCounts GetFileOpCounts()
{
    return counts;
}

namespace file_faults {

bool ReadFails()
{
    ++counts.reads;
    return active && counts.reads == plan.failRead;
}

WriteFault NextWrite()
{
    ++counts.writes;
    if (!active)
        return WriteFault::None;
    if (counts.writes == plan.exitAtWrite)
        ::_exit(kFaultExitCode);
    if (counts.writes == plan.failWrite)
        return WriteFault::Fail;
    if (counts.writes == plan.shortWrite)
        return WriteFault::Short;
    return WriteFault::None;
}

bool FlushFails()
{
    ++counts.flushes;
    return active && counts.flushes == plan.failFlush;
}

void FlushDone()
{
    if (active && counts.flushes == plan.exitAfterFlush)
        ::_exit(kFaultExitCode);
}

int32_t InjectedError()
{
    return plan.osError;
}

} // namespace file_faults
