// A progress window for report builders under test: it records what it was
// shown and cancels at the call it is told.
#pragma once

#include "reports/report_progress.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace reports_test {

class ScriptedProgress : public ReportProgress {
public:
    void ShowMeter(std::string_view title, std::string_view caption, int32_t total) override
    {
        shown = std::string(title) + "|" + std::string(caption) + "|" + std::to_string(total);
    }
    bool StepBy(int32_t count) override
    {
        steps += count;
        return ++calls != cancelAtCall;
    }
    std::string shown;
    int64_t steps = 0;
    int32_t calls = 0;
    int32_t cancelAtCall = -1;
};

} // namespace reports_test
