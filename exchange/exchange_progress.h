// What a long exchange run tells the progress window: two meters, each with
// a caption and a total, and whether the user asked to stop. The cores drive
// it; the dialogs hand it the shared progress window, tests a script.
#pragma once

#include <cstdint>
#include <string_view>

class ExchangeProgress {
public:
    virtual ~ExchangeProgress() = default;

    // Captions are Windows-1252 text; a total of 0 means none.
    virtual void ShowMeter1(std::string_view caption, int32_t total) = 0;
    virtual void ShowMeter2(std::string_view caption, int32_t total) = 0;
    // Each returns false once the user asked to stop.
    virtual bool SetPosition1(int32_t position) = 0;
    virtual bool SetPosition2(int32_t position) = 0;
};
