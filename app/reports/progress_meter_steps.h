// The shared progress window as the report core's progress: the core's
// steps advance its first meter, and its Cancel stops the core's work.
#pragma once

#include "app/common/progress_meter.h"
#include "reports/report_progress.h"

class ProgressMeterSteps : public ReportProgress {
public:
    explicit ProgressMeterSteps(TProgressMeter& meter) : meter_(meter) {}

    void ShowMeter(std::string_view title, std::string_view caption, int32_t total) override;
    bool StepBy(int32_t count) override { return meter_.StepBy1(count); }

private:
    TProgressMeter& meter_;
};
