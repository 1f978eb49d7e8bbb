// The progress of a long calculation of the report core, as the core sees a
// progress window: a meter that advances by steps and a Cancel button. The
// window side adapts the shared progress window to it.
#pragma once

#include <cstdint>

class ProgressSteps {
public:
    virtual ~ProgressSteps() = default;
    // Advances the meter by `count` steps (0 leaves it where it is) and lets
    // window events run; false once the user has cancelled.
    virtual bool StepBy(int32_t count) = 0;
};
