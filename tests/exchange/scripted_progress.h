// Progress for the exchange cores' tests: it records the meters shown and
// answers "stop" from the first position given under a chosen caption.
#pragma once

#include "exchange/exchange_progress.h"

#include <string>
#include <vector>

class ScriptedProgress : public ExchangeProgress {
public:
    explicit ScriptedProgress(std::string stopUnder = {}) : stopUnder_(std::move(stopUnder)) {}

    void ShowMeter1(std::string_view caption, int32_t total) override
    {
        caption1_ = caption;
        meters.push_back(caption1_ + " / " + std::to_string(total));
    }
    void ShowMeter2(std::string_view caption, int32_t total) override
    {
        meters.push_back(std::string(caption) + " / " + std::to_string(total));
    }
    bool SetPosition1(int32_t position) override
    {
        positions1.push_back(position);
        return caption1_ != stopUnder_;
    }
    bool SetPosition2(int32_t position) override
    {
        positions2.push_back(position);
        return true;
    }

    std::vector<std::string> meters; // "caption / total", in the order shown
    std::vector<int32_t> positions1;
    std::vector<int32_t> positions2;

private:
    std::string stopUnder_;
    std::string caption1_;
};
