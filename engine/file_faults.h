// Fault injection for the file primitives, used by tests to make the k-th
// read, write or flush fail, a write come up short, or the process die at a
// write, counting from the moment the plan is set.
#pragma once

#include <cstdint>
#include <string>

struct FileFaultPlan {
    int64_t failRead = 0; // 1-based ordinal of the read to fail; 0 = never
    int64_t failWrite = 0;
    int64_t failFlush = 0;
    int64_t shortWrite = 0;     // the write stores half its bytes
    int64_t exitAtWrite = 0;    // _exit(kFaultExitCode) before that write reaches the file
    int64_t exitAfterFlush = 0; // _exit(kFaultExitCode) right after that flush
    int32_t osError = 1117;     // Windows error reported by the injected failure
};

constexpr int kFaultExitCode = 86;

struct FileOpCounts {
    int64_t reads = 0;
    int64_t writes = 0;
    int64_t flushes = 0;
};

void SetFileFaultPlan(const FileFaultPlan& plan); // also resets the counts
void ClearFileFaultPlan();
FileOpCounts GetFileOpCounts();

// A watcher sees every write (length 0: a truncation) just before it reaches
// the file, and every completed flush (position and length 0), in order.
enum class FileEvent { Write, Flush };
using FileEventWatcher = void (*)(FileEvent event, const std::string& name, int64_t position, int64_t length);
void SetFileEventWatcher(FileEventWatcher watcher); // nullptr: none

namespace file_faults {
// Called by the primitives; true when this operation must fail.
bool ReadFails();
enum class WriteFault { None, Fail, Short };
WriteFault NextWrite();
bool FlushFails();
// Called when a flush has completed.
void FlushDone(const std::string& name);
// Called right before a write reaches the file.
void WriteGoesOut(const std::string& name, int64_t position, int64_t length);
int32_t InjectedError();
} // namespace file_faults
