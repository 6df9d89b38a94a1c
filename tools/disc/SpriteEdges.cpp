/*
 * Turns smooth-edged images into ones with solid or see-through pixels and display-step colours.
 * AddGroundShadow changes its image in place and reads the partial alpha that SoftEdged removes,
 * so the shadow has to come first. SoftEdged and DitheredForDisplay return copies; blending after
 * dithering would move colours off the display steps again.
 */
#include "tools/disc/SpriteEdges.h"

#include <algorithm>
#include <cmath>

namespace disc {
namespace {

// alpha weights from: 255 gives from, 0 gives to, and the 127 rounds to nearest. Blend(200, 96,
// 128) is 37919 / 255 = 148.
uint8_t Blend(int from, int to, int alpha) {
    return static_cast<uint8_t>((from * alpha + to * (255 - alpha) + 127) / 255);
}

// Outer rim to core of the shadow.
constexpr Rgb kShadowRim{112, 118, 110};
constexpr Rgb kShadowCore{78, 84, 80};

constexpr int kThresholds[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// One channel to a display step of `step` (8 or 4) levels: the step's middle value.
uint8_t ToDisplayStep(int value, int step, int threshold) {
    const int steps = 256 / step;
    int level = value / step;
    const int rest = value % step;
    // A rest of 4 in a step of 8 moves up where threshold is 7 or less, half of the pattern's
    // cells, so 100 becomes 100 or 108.
    if (rest * 16 > (threshold * 2 + 1) * step / 2) {
        ++level;
    }
    // 255 with step 8 could reach level 32, whose middle value 260 does not fit a byte; the cap
    // gives 252.
    level = std::min(level, steps - 1);
    return static_cast<uint8_t>(level * step + step / 2);
}

}  // namespace

RgbaImage DitheredForDisplay(const RgbaImage& image) {
    RgbaImage out = image;
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            uint8_t* p = &out.rgba[(static_cast<size_t>(y) * out.width + x) * 4];
            const int threshold = kThresholds[y & 3][x & 3];
            p[0] = ToDisplayStep(p[0], 8, threshold);
            p[1] = ToDisplayStep(p[1], 4, threshold);
            p[2] = ToDisplayStep(p[2], 8, threshold);
        }
    }
    return out;
}

RgbaImage SoftEdged(const RgbaImage& image) {
    RgbaImage out = image;
    for (size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
        uint8_t* p = &out.rgba[i];
        const int alpha = p[3];
        if (alpha < kEdgeMinAlpha) {
            p[0] = p[1] = p[2] = p[3] = 0;
            continue;
        }
        p[0] = Blend(p[0], kEdgeDark.red, alpha);
        p[1] = Blend(p[1], kEdgeDark.green, alpha);
        p[2] = Blend(p[2], kEdgeDark.blue, alpha);
        p[3] = 255;
    }
    return out;
}

void AddGroundShadow(RgbaImage& image, double cx, double groundY, double rx, double ry) {
    if (rx <= 0 || ry <= 0) {
        return;
    }
    const int top = std::max(0, static_cast<int>(std::floor(groundY - ry)));
    const int bottom = std::min(image.height - 1, static_cast<int>(std::ceil(groundY + ry)));
    const int left = std::max(0, static_cast<int>(std::floor(cx - rx)));
    const int right = std::min(image.width - 1, static_cast<int>(std::ceil(cx + rx)));
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            // Measured from pixel centres and scaled by the radii, so d is 1 on the ellipse's rim.
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - groundY) / ry;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d >= 1) {
                continue;
            }
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
            // Three rings, so the shadow softens outward in steps the palette keeps.
            const double depth = d < 0.55 ? 1 : d < 0.8 ? 0.55 : 0.15;
            // The core is weighted by depth: red is 78 in the middle, 93 in the next ring and 107
            // in the outermost.
            const Rgb shade{Blend(kShadowCore.red, kShadowRim.red, static_cast<int>(depth * 255)),
                            Blend(kShadowCore.green, kShadowRim.green, static_cast<int>(depth * 255)),
                            Blend(kShadowCore.blue, kShadowRim.blue, static_cast<int>(depth * 255))};
            // Alpha 255 keeps the drawn colour, 0 takes the shade alone, and values between mix
            // the two.
            const int alpha = p[3];
            p[0] = Blend(p[0], shade.red, alpha);
            p[1] = Blend(p[1], shade.green, alpha);
            p[2] = Blend(p[2], shade.blue, alpha);
            p[3] = 255;
        }
    }
}

}  // namespace disc
