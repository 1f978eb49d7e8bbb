// Lets pending window events run from inside a long loop on the user-interface
// thread, at most once per interval: a loop over many small items stays fast
// and the windows (a Cancel button above all) still answer.
#pragma once

#include <chrono>
#include <functional>

class EventPump {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    static constexpr std::chrono::milliseconds kInterval{50};

    // Tests pass a clock of their own; the default is the steady clock.
    explicit EventPump(Clock clock = {});

    // Whether Pump would run the events now: what is to be seen then (a count)
    // is updated first.
    bool Due() const;
    // Runs the pending events unless they ran less than an interval ago.
    void Pump();

private:
    Clock clock_;
    std::chrono::steady_clock::time_point lastRun_;
    bool ranOnce_ = false;
};
