// The engine's random numbers (the choice of a workstation slot) go through
// one replaceable function, so tests are repeatable.
#pragma once

#include <cstdint>

using IsamRandomFunction = int32_t (*)(int32_t low, int32_t high);

// A number from low to high inclusive.
int32_t IsamRandom(int32_t low, int32_t high);
// Seeds the real generator from the clock.
void SeedIsamRandom();
// nullptr restores the real generator.
void SetIsamRandomFunction(IsamRandomFunction function);
