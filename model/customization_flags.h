// The customization code: a 64-bit set of switches entered in the program
// options. Every test of it goes through FlagsContain.
#pragma once

#include <cstdint>

// True when every bit of `mask` is set in `flags`. Each 32-bit half is tested
// on its own and both must pass; a zero mask gives true.
bool FlagsContain(uint64_t mask, uint64_t flags);
