// Replaces a program-wide value for as long as the object lives, then puts
// the previous one back. Tests answer dialogs and stand in for the system
// this way.
#pragma once

#include <utility>

template <typename Value>
class ScopedOverride {
public:
    ScopedOverride(Value& slot, Value value) : slot_(slot), previous_(std::exchange(slot, std::move(value))) {}
    ~ScopedOverride() { slot_ = std::move(previous_); }
    ScopedOverride(const ScopedOverride&) = delete;
    ScopedOverride& operator=(const ScopedOverride&) = delete;

private:
    Value& slot_;
    Value previous_;
};
