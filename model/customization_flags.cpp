/*
 * Checks a wanted set of bits against a given one, ignoring extra bits in the latter.
 */
#include "model/customization_flags.h"

bool FlagsContain(uint64_t mask, uint64_t flags)
{
    const auto low = [](uint64_t v) { return static_cast<uint32_t>(v); };
    const auto high = [](uint64_t v) { return static_cast<uint32_t>(v >> 32); };
    // Mask 0x100000001 against flags 0x1 fails: the low half passes, the high half does not.
    return (low(mask) & low(flags)) == low(mask) && (high(mask) & high(flags)) == high(mask);
}
