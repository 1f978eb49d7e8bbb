/*
 * Forwards the exchange code's captions, totals and positions to the two meters of a
 * TProgressMeter, converting Windows-1252 captions to Qt text.
 */
#include "app/exchange/meter_progress.h"

#include "app/common/progress_meter.h"
#include "reports/qt_text.h"

void MeterProgress::ShowMeter1(std::string_view caption, int32_t total) {
  meter_.ShowMeter1(FromCp1252(caption));
  meter_.SetMax1(total);
}

void MeterProgress::ShowMeter2(std::string_view caption, int32_t total) {
  meter_.ShowMeter2(FromCp1252(caption));
  meter_.SetMax2(total);
}

// The meter's own answer goes back to the caller unchanged.
bool MeterProgress::SetPosition1(int32_t position) { return meter_.SetPosition1(position); }

bool MeterProgress::SetPosition2(int32_t position) { return meter_.SetPosition2(position); }
