// Test seam of the ZIP layer: QuaZip's writes do not pass through the
// engine's fault injection, so this makes a step fail as if the file system
// had refused it. Counting starts when the plan is set.
#pragma once

struct ZipFaultPlan {
    int failMemberWrite = 0; // 1-based ordinal of the member write to fail; 0 = never
    bool failReadBack = false;
    bool failRename = false;
};

void SetZipFaultPlan(const ZipFaultPlan& plan);
void ClearZipFaultPlan();

namespace zip_faults {
// Called by the ZIP layer; true when this step must fail.
bool MemberWriteFails();
bool ReadBackFails();
bool RenameFails();
} // namespace zip_faults
