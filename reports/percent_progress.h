// A meter in percent under a long pass of the report core, with Cancel: the
// window side shows the percent and lets window events run.
#pragma once

#include <cstdint>

class PercentProgress {
public:
    virtual ~PercentProgress() = default;
    // The pass is at `percent` (0 to 100); false once the user has cancelled.
    virtual bool At(int32_t percent) = 0;
};
