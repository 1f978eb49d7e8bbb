/*
 * Counts the reads, writes and flushes of the file primitives, compares each count with one shared
 * plan to decide whether that operation fails, and tells a watcher what goes out. Counting goes on
 * without a plan.
 */
#include "engine/file_faults.h"

#include <unistd.h>

namespace {
FileFaultPlan plan;
FileOpCounts counts;
bool active = false;
FileEventWatcher watcher = nullptr;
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

void SetFileEventWatcher(FileEventWatcher newWatcher)
{
    watcher = newWatcher;
}

namespace file_faults {

bool ReadFails()
{
    ++counts.reads;
    // The count is raised first and so starts at 1, which is why a plan value of 0 never matches.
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

void FlushDone(const std::string& name)
{
    if (watcher)
        watcher(FileEvent::Flush, name, 0, 0);
    // Compares the number FlushFails gave this flush; the watcher has already seen it when the
    // process ends.
    if (active && counts.flushes == plan.exitAfterFlush)
        ::_exit(kFaultExitCode);
}

void WriteGoesOut(const std::string& name, int64_t position, int64_t length)
{
    if (watcher)
        watcher(FileEvent::Write, name, position, length);
}

int32_t InjectedError()
{
    return plan.osError;
}

} // namespace file_faults
