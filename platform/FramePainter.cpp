/*
 * Scales a 5:6:5 picture into a window of 32-bit pixels. A FrameFit is worked out first from the
 * two sizes; a FramePainter copies it and builds lookup tables from it, so a new window size needs
 * a new painter. FindChangedRows narrows a redraw to a range of frame rows, which PaintRows turns
 * into window rows. Painting and ToPicture round down alike, so a pointer position maps to the
 * picture pixel painted under it.
 */
#include "platform/FramePainter.h"

#include <algorithm>
#include <cstring>

namespace platform {

FrameFit FrameFit::Of(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight) {
    FrameFit fit;
    fit.pictureWidth = std::max(pictureWidth, 1);
    fit.pictureHeight = std::max(pictureHeight, 1);
    const int64_t pw = fit.pictureWidth;
    const int64_t ph = fit.pictureHeight;
    const int64_t w = std::max(windowWidth, 1);
    const int64_t h = std::max(windowHeight, 1);
    // Compares the two shapes by cross multiplying, without rounding. An 800x600 picture in a
    // 1920x1080 window gives 1152000 > 864000, so the height is filled: width 800 * 1080 / 600 =
    // 1440, left 240. The lower limit of 1 keeps ToPicture from dividing by zero.
    if (w * ph > h * pw) {
        // A wider window: bars at the sides.
        const int64_t width = std::max<int64_t>(pw * h / ph, 1);
        const int64_t left = (w - width) / 2;
        fit.place =
            Rect{static_cast<int32_t>(left), 0, static_cast<int32_t>(left + width), static_cast<int32_t>(h)};
    } else {
        const int64_t height = std::max<int64_t>(ph * w / pw, 1);
        const int64_t top = (h - height) / 2;
        fit.place =
            Rect{0, static_cast<int32_t>(top), static_cast<int32_t>(w), static_cast<int32_t>(top + height)};
    }
    return fit;
}

Point FrameFit::ToPicture(Point inWindow) const {
    // The right edge lies outside the place, hence the - 1: with a place from 240 to 1680, window
    // x 1700 becomes 1679, and 1439 * 800 / 1440 gives 799, the last column.
    const int64_t x = std::clamp<int64_t>(inWindow.x, place.left, place.right - 1) - place.left;
    const int64_t y = std::clamp<int64_t>(inWindow.y, place.top, place.bottom - 1) - place.top;
    return Point{static_cast<int32_t>(x * pictureWidth / place.Width()),
                 static_cast<int32_t>(y * pictureHeight / place.Height())};
}

// The first window pixel that shows the picture point, so that mapping it back gives the same point.
Point FrameFit::ToWindow(Point inPicture) const {
    const int64_t x = std::clamp(inPicture.x, 0, pictureWidth - 1);
    const int64_t y = std::clamp(inPicture.y, 0, pictureHeight - 1);
    // Rounds up because ToPicture rounds down. With 800 columns on 1440, x 1 gives 2239 / 800 = 2,
    // which maps back to 1; rounded down it would be 1, which maps back to 0. In a place smaller
    // than the picture the last column can round to Width(), so it is limited below, and some
    // points then share a pixel.
    const int64_t column = (x * place.Width() + pictureWidth - 1) / pictureWidth;
    const int64_t row = (y * place.Height() + pictureHeight - 1) / pictureHeight;
    return Point{static_cast<int32_t>(place.left + std::min<int64_t>(column, place.Width() - 1)),
                 static_cast<int32_t>(place.top + std::min<int64_t>(row, place.Height() - 1))};
}

ChangedRows FindChangedRows(const uint16_t* before, const uint16_t* after, int width, int height) {
    const size_t rowBytes = static_cast<size_t>(std::max(width, 0)) * sizeof(uint16_t);
    auto rowDiffers = [&](int y) {
        const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width);
        return std::memcmp(before + at, after + at, rowBytes) != 0;
    };
    ChangedRows rows{0, std::max(height, 0)};
    // Only the ends are trimmed, so equal rows between two changes stay inside: differences in
    // rows 3 and 7 give [3, 8).
    while (rows.top < rows.bottom && !rowDiffers(rows.top))
        ++rows.top;
    if (rows.top == rows.bottom)
        return ChangedRows{};
    while (rows.bottom > rows.top && !rowDiffers(rows.bottom - 1))
        --rows.bottom;
    return rows;
}

namespace {

// Spreads 0..31 over 0..255: 31 gives 248 | 7 = 255, where the shift alone would stop at 248.
uint32_t Widen5(uint32_t value) {
    return value << 3 | value >> 2;
}

}  // namespace

FramePainter::FramePainter(const FrameFit& fit, const PixelLayout32& layout) : fit_(fit), black_(layout.set) {
    for (uint32_t byte = 0; byte < 256; ++byte) {
        // High byte: red and the top three bits of green; low byte: the bottom three of green and blue. Green
        // widened is g << 2 | g >> 4, and the two bytes' parts of it fall on separate bits.
        const uint32_t greenHigh = byte & 7;
        const uint32_t greenLow = byte >> 5;
        // For green 63 this entry holds 7 << 5 | 3 = 227 and the low one 28, together 255.
        high_[byte] = Widen5(byte >> 3) << layout.redShift |
                      (greenHigh << 5 | greenHigh >> 1) << layout.greenShift | layout.set;
        low_[byte] = greenLow << 2 << layout.greenShift | Widen5(byte & 31) << layout.blueShift | layout.set;
    }
    columns_.resize(static_cast<size_t>(fit_.place.Width()));
    for (size_t x = 0; x < columns_.size(); ++x)
        columns_[x] = static_cast<uint32_t>(x * fit_.pictureWidth / columns_.size());
}

void FramePainter::PaintRow(const uint16_t* source, uint32_t* dest) const {
    const size_t width = columns_.size();
    // At equal widths every entry of columns_ is its own index, so the lookup can be left out.
    if (width == static_cast<size_t>(fit_.pictureWidth)) {
        for (size_t x = 0; x < width; ++x)
            dest[x] = Widen(source[x]);
        return;
    }
    const uint32_t* column = columns_.data();
    for (size_t x = 0; x < width; ++x)
        dest[x] = Widen(source[column[x]]);
}

Rect FramePainter::PaintRows(const uint16_t* frame, int top, int bottom, uint32_t* window,
                             size_t pitch) const {
    top = std::max(top, 0);
    bottom = std::min(bottom, fit_.pictureHeight);
    if (top >= bottom)
        return Rect{};
    // Window row j of the place shows frame row j * pictureHeight / placeHeight.
    const int64_t ph = fit_.pictureHeight;
    const int64_t height = fit_.place.Height();
    // Both ends round up, so neighbouring ranges meet without a gap. With 600 rows on 1080, frame
    // row 10 gives 18 and 20, window rows 18 and 19. On 300 rows, frame row 1 gives 1 and 1: it is
    // shown nowhere.
    const int64_t first = (top * height + ph - 1) / ph;
    const int64_t end = (bottom * height + ph - 1) / ph;
    if (first >= end)
        return Rect{};
    const size_t width = columns_.size();
    int64_t painted = -1;
    uint32_t* previous = nullptr;
    for (int64_t j = first; j < end; ++j) {
        const int64_t row = j * ph / height;
        // No window size is passed in, so the buffer must hold the whole place.
        uint32_t* dest = window + static_cast<size_t>(fit_.place.top + j) * pitch + fit_.place.left;
        // A frame row shown on several window rows is painted once and copied.
        if (row == painted) {
            std::memcpy(dest, previous, width * sizeof(uint32_t));
        } else {
            PaintRow(frame + static_cast<size_t>(row) * fit_.pictureWidth, dest);
            painted = row;
        }
        previous = dest;
    }
    return Rect{fit_.place.left, static_cast<int32_t>(fit_.place.top + first), fit_.place.right,
                static_cast<int32_t>(fit_.place.top + end)};
}

void FramePainter::PaintBars(uint32_t* window, size_t pitch, int windowWidth, int windowHeight) const {
    const Rect& p = fit_.place;
    for (int y = 0; y < windowHeight; ++y) {
        uint32_t* row = window + static_cast<size_t>(y) * pitch;
        if (y < p.top || y >= p.bottom) {
            std::fill(row, row + windowWidth, black_);
            continue;
        }
        std::fill(row, row + std::min(p.left, windowWidth), black_);
        std::fill(row + std::min(p.right, windowWidth), row + windowWidth, black_);
    }
}

}  // namespace platform
