#pragma once

#include <cstdint>

// Colours between parts are 0x00BBGGRR; surface pixels are 5:6:5.
constexpr uint16_t PackRgb565(uint32_t red, uint32_t green, uint32_t blue) {
    return static_cast<uint16_t>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
}
constexpr uint16_t PackColour(uint32_t colour) {
    return PackRgb565(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}
constexpr uint32_t kTransparentColour = 0x00FF0000;  // pure blue
constexpr uint16_t kTransparentPixel = 0x001F;
