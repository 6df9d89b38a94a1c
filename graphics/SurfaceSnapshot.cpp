/*
 * Keeps the pixels a rectangle held at construction and later recolours only those that differ
 * from it. Both public changers hand a per-pixel mix to MixChanges, which walks the copy in the
 * order the constructor filled it. The copy is not updated, so a second call mixes the already
 * mixed pixels again.
 */
#include "graphics/SurfaceSnapshot.h"

#include <algorithm>

#include "graphics/Colour.h"
#include "graphics/Surface.h"

namespace {

// Mixes two 5:6:5 pixels channel by channel: amount 0 keeps a, 256 gives b.
uint16_t Mix565(uint16_t a, uint16_t b, int amount) {
    // Division truncates toward zero: 31 to 0 at amount 128 gives 31 - 15 = 16. Amounts outside 0
    // to 256 could spill into neighbouring channels.
    auto channel = [amount](int x, int y) { return x + (y - x) * amount / 256; };
    const int red = channel(a >> 11, b >> 11);
    const int green = channel((a >> 5) & 0x3F, (b >> 5) & 0x3F);
    const int blue = channel(a & 0x1F, b & 0x1F);
    return static_cast<uint16_t>(red << 11 | green << 5 | blue);
}

}  // namespace

SurfaceSnapshot::SurfaceSnapshot(const Surface& surface, Rect area) {
    area_ = Rect{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, surface.Width()),
                 std::min(area.bottom, surface.Height())};
    // An empty area leaves before_ empty, which makes MixChanges do nothing.
    if (area_.right <= area_.left || area_.bottom <= area_.top) {
        area_ = Rect{0, 0, 0, 0};
        return;
    }
    before_.reserve(static_cast<size_t>(area_.Width()) * area_.Height());
    for (int y = area_.top; y < area_.bottom; ++y) {
        for (int x = area_.left; x < area_.right; ++x)
            before_.push_back(surface.PixelAt(x, y));
    }
}

template <typename Mix>
void SurfaceSnapshot::MixChanges(Surface& surface, Mix mix) const {
    if (before_.empty() || surface.Width() < area_.right || surface.Height() < area_.bottom)
        return;
    uint16_t* pixels = surface.Pixels();
    size_t i = 0;
    for (int y = area_.top; y < area_.bottom; ++y) {
        uint16_t* row = pixels + static_cast<size_t>(y) * surface.Width();
        for (int x = area_.left; x < area_.right; ++x, ++i) {
            // A pixel redrawn in its former colour counts as unchanged.
            if (row[x] != before_[i])
                row[x] = mix(row[x], before_[i]);
        }
    }
}

void SurfaceSnapshot::TintChanges(Surface& surface, uint32_t colour, int amount) const {
    const uint16_t tint = PackColour(colour);
    MixChanges(surface, [tint, amount](uint16_t now, uint16_t) { return Mix565(now, tint, amount); });
}

void SurfaceSnapshot::FadeChanges(Surface& surface, int amount) const {
    MixChanges(surface, [amount](uint16_t now, uint16_t before) { return Mix565(now, before, amount); });
}
