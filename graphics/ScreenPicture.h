#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Bitmap;

// A picture converted once to the screen's 5:6:5 pixels, rows top-down, with a table of the opaque spans
// of every row. The blit copies opaque spans whole and skips the clear ones, so its cost follows the pixels
// it writes, not the palette lookups of the 8-bit picture. A mirrored picture is stored with its columns
// reversed, which turns a mirrored blit into a plain one.
class ScreenPicture {
  public:
    // Columns [begin, end) of a row are opaque.
    struct Span {
        uint32_t begin;
        uint32_t end;
    };

    // With key < 0 every pixel is opaque; otherwise pixels of that palette index are clear.
    ScreenPicture(const Bitmap& bitmap, int key, bool mirrored);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Key() const { return key_; }
    const uint16_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
    const Span* SpansBegin(int y) const { return spans_.data() + rowFirstSpan_[y]; }
    const Span* SpansEnd(int y) const { return spans_.data() + rowFirstSpan_[y + 1]; }

    // Writes the opaque pixels of columns [column, column + count) of row y to dest[0, count). The caller
    // keeps both inside the picture.
    void CopyRow(int y, int column, int count, uint16_t* dest) const;

  private:
    int width_ = 0;
    int height_ = 0;
    int key_ = -1;
    std::vector<uint16_t> pixels_;
    std::vector<uint32_t> rowFirstSpan_;
    std::vector<Span> spans_;
};
