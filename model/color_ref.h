// A colour as settings files and the stored program settings keep it: a
// Windows colour reference, 0x00BBGGRR (red in the lowest byte). The top
// byte is ignored when read and 0 when written.
#pragma once

#include <cstdint>

struct RgbColor {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
};

constexpr RgbColor RgbFromColorRef(int32_t colorRef)
{
    const auto bits = static_cast<uint32_t>(colorRef);
    return {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits >> 16)};
}

constexpr int32_t ColorRefFromRgb(RgbColor color)
{
    return static_cast<int32_t>(color.red | (uint32_t{color.green} << 8) | (uint32_t{color.blue} << 16));
}
