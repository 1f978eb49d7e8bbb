// The shared progress window as the exchange cores see it.
#pragma once

#include "exchange/exchange_progress.h"

class TProgressMeter;

class MeterProgress : public ExchangeProgress {
 public:
  explicit MeterProgress(TProgressMeter& meter) : meter_(meter) {}

  void ShowMeter1(std::string_view caption, int32_t total) override;
  void ShowMeter2(std::string_view caption, int32_t total) override;
  bool SetPosition1(int32_t position) override;
  bool SetPosition2(int32_t position) override;

 private:
  TProgressMeter& meter_;
};
