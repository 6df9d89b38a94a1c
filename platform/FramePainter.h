#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Geometry.h"

namespace platform {

// Where the game's picture lies in a window of any size: scaled by one factor to fit, centred between black
// bars, as a renderer's logical size places it.
struct FrameFit {
    static FrameFit Of(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight);

    // A window point as a picture point; points on the bars go to the picture's nearest edge.
    Point ToPicture(Point inWindow) const;
    Point ToWindow(Point inPicture) const;

    int pictureWidth = 0;
    int pictureHeight = 0;
    // The picture's place, in window pixels.
    Rect place;
};

// Rows [top, bottom) hold every difference between two frames; both 0 when there is none.
struct ChangedRows {
    int top = 0;
    int bottom = 0;
};
ChangedRows FindChangedRows(const uint16_t* before, const uint16_t* after, int width, int height);

// Where the channels of a 32-bit window pixel lie, each of 8 bits; set holds bits every pixel has (alpha).
struct PixelLayout32 {
    int redShift = 16;
    int greenShift = 8;
    int blueShift = 0;
    uint32_t set = 0;
};

// Paints 5:6:5 frames into a 32-bit window buffer, scaled into their place by taking the nearest pixel. Only
// the rows of the frame that changed need painting: the window rows they cover are found from them.
class FramePainter {
  public:
    FramePainter(const FrameFit& fit, const PixelLayout32& layout);

    const FrameFit& Fit() const { return fit_; }
    // The 32-bit window pixel of a 5:6:5 one, channels widened by repeating their top bits.
    uint32_t Widen(uint16_t pixel) const { return high_[pixel >> 8] | low_[pixel & 0xFF]; }

    // Paints frame rows [top, bottom) (frame rows are fit.pictureWidth pixels, top-down) into the window
    // (pitch in pixels); returns the window rectangle that was painted, empty when none.
    Rect PaintRows(const uint16_t* frame, int top, int bottom, uint32_t* window, size_t pitch) const;
    // Black everywhere around the picture's place.
    void PaintBars(uint32_t* window, size_t pitch, int windowWidth, int windowHeight) const;

  private:
    void PaintRow(const uint16_t* source, uint32_t* dest) const;

    FrameFit fit_;
    uint32_t black_ = 0;
    // A 5:6:5 pixel's high and low byte each decide separate bits of the window pixel.
    uint32_t high_[256] = {};
    uint32_t low_[256] = {};
    // The frame column of every window column of the place.
    std::vector<uint32_t> columns_;
};

}  // namespace platform
