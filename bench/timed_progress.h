// Tells on stderr where the time of a benchmark run went: Laps by the steps
// the caller names, TimedProgress by the captions of an exchange core's
// first meter. Neither ever asks to stop.
#pragma once

#include "exchange/exchange_progress.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

class Laps {
public:
    // The time since the last lap (or the start) was spent on `what`.
    void Lap(const std::string& what)
    {
        const auto now = std::chrono::steady_clock::now();
        std::fprintf(stderr, "  %-40s %8.3f s\n", what.c_str(), std::chrono::duration<double>(now - start_).count());
        start_ = now;
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

class TimedProgress : public ExchangeProgress {
public:
    ~TimedProgress() override { laps_.Lap(caption_); }
    void ShowMeter1(std::string_view caption, int32_t) override
    {
        if (!caption_.empty())
            laps_.Lap(caption_);
        caption_ = caption;
    }
    void ShowMeter2(std::string_view, int32_t) override {}
    bool SetPosition1(int32_t) override { return true; }
    bool SetPosition2(int32_t) override { return true; }

private:
    Laps laps_;
    std::string caption_;
};
