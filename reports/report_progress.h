// The progress window of a report's build as the report core sees it: one
// meter under a title, with its caption and total, that advances by steps
// and has a Cancel button. The window side adapts the shared progress
// window to it.
#pragma once

#include "reports/progress_steps.h"

#include <cstdint>
#include <string_view>

class ReportProgress : public ProgressSteps {
public:
    // Shows the meter at 0 of `total` steps, with Cancel.
    virtual void ShowMeter(std::string_view title, std::string_view caption, int32_t total) = 0;
};
