/*
 * Sends each pause through a function pointer that starts out as the real thread sleep; zero and
 * negative times return without calling it.
 */
#include "engine/wait_source.h"

#include <chrono>
#include <thread>

namespace {
void RealSleep(int32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
IsamSleepFunction sleepFunction = RealSleep;
} // namespace

void IsamSleep(int32_t milliseconds)
{
    if (milliseconds > 0)
        sleepFunction(milliseconds);
}

void SetIsamSleepFunction(IsamSleepFunction function)
{
    sleepFunction = function ? function : RealSleep;
}
