#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace disc {

struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

constexpr Rgb kPureBlue{0, 0, 255};

// Straight (not premultiplied) RGBA bytes, rows top-down.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// An 8-bit picture: palette indices, rows top-down, and its 256-entry palette.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    std::array<Rgb, 256> palette{};
    bool hasTransparency = false;  // palette index 0 is pure blue and marks see-through pixels
};

}  // namespace disc
