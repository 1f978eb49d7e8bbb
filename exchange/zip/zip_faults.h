// Test seam of the ZIP layer: QuaZip's writes do not pass through the
// engine's fault injection, so this makes a step fail as if the file system
// had refused it. Counting starts when the plan is set.
#pragma once

#include <functional>
#include <string>

struct ZipFaultPlan {
    int failMemberWrite = 0; // 1-based ordinal of the member write to fail; 0 = never
    // Called with the written archive's path before it is read back, to damage it.
    std::function<void(const std::string&)> beforeReadBack{};
    bool failRename = false;
};

void SetZipFaultPlan(const ZipFaultPlan& plan);
void ClearZipFaultPlan();

namespace zip_faults {
// Called by the ZIP layer; true when this step must fail.
bool MemberWriteFails();
void BeforeReadBack(const std::string& path);
bool RenameFails();
} // namespace zip_faults
