/*
 * Prepares the shared progress window for a run: texts, maximum and Cancel button, then position
 * zero.
 */
#include "app/reports/progress_meter_steps.h"

#include "reports/qt_text.h"

void ProgressMeterSteps::ShowMeter(std::string_view title, std::string_view caption, int32_t total)
{
    meter_.SetTitle(FromCp1252(title));
    meter_.ShowMeter1(FromCp1252(caption));
    meter_.SetMax1(total);
    meter_.ShowCancel(true);
    meter_.SetPosition1(0);
}
