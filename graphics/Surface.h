#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Geometry.h"

class Bitmap;
class Display;
class ScreenPicture;

// The part of a blit left after clipping: destination start and extent, the source column read for the first
// destination column and the top source row (counted from the top of the picture).
struct BlitPlan {
    int destX;
    int destY;
    int width;
    int height;
    int sourceColumn;
    int sourceRow;
};

// An off-screen 16-bit 5:6:5 surface (the back buffer). Every fill and blit is clipped to the surface and
// to the source picture, so no caller can write or read outside them.
class Surface {
  public:
    Surface(Display& display, int width, int height);

    bool IsOk() const { return ok_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    uint16_t* Pixels() { return pixels_.data(); }
    const uint16_t* Pixels() const { return pixels_.data(); }
    // 0 outside the surface.
    uint16_t PixelAt(int x, int y) const {
        if (!ok_ || x < 0 || y < 0 || x >= width_ || y >= height_)
            return 0;
        return pixels_[static_cast<size_t>(y) * width_ + x];
    }
    Display& GetDisplay() { return display_; }

    bool Fill(const Rect& rect, uint32_t colour);
    bool SetColourKey(uint32_t colour);
    // colour value of the key, or -1 for none.
    int64_t ColourKey() const { return colourKey_; }
    bool Blit(Rect destination, const Bitmap* bitmap, int sourceX, int sourceY, uint8_t transparentIndex,
              bool mirrored);
    // Copies a rectangle of this surface to the screen at (x, y), skipping key-coloured pixels, and shows it.
    bool Present(int x, int y, const Rect& source);

  private:
    void BlitConverted(const BlitPlan& plan, const ScreenPicture& picture, bool mirrored);
    void BlitIndexed(const BlitPlan& plan, const Bitmap& picture, uint8_t transparentIndex, bool mirrored);

    Display& display_;
    int width_;
    int height_;
    int64_t colourKey_ = -1;
    std::vector<uint16_t> pixels_;
    bool ok_ = false;
};
