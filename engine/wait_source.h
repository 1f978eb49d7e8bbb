// The engine's pauses go through one replaceable function, so that tests can
// run the lock-retry loops without waiting.
#pragma once

#include <cstdint>

using IsamSleepFunction = void (*)(int32_t milliseconds);

void IsamSleep(int32_t milliseconds);
// nullptr restores the real sleep.
void SetIsamSleepFunction(IsamSleepFunction function);
