/*
 * Runs pending Qt events on the first call and then only when 50 ms have passed since the last
 * run; Due makes the same test without running them.
 */
#include "app/common/event_pump.h"

#include <QCoreApplication>

#include <utility>

EventPump::EventPump(Clock clock) : clock_(clock ? std::move(clock) : [] { return std::chrono::steady_clock::now(); })
{
}

bool EventPump::Due() const
{
    return !ranOnce_ || clock_() - lastRun_ >= kInterval;
}

void EventPump::Pump()
{
    const auto now = clock_();
    if (ranOnce_ && now - lastRun_ < kInterval)
        return;
    ranOnce_ = true;
    // Noted before the events run, so a Pump called from one of their handlers within the interval
    // returns at once.
    lastRun_ = now;
    QCoreApplication::processEvents();
}
