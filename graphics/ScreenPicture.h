#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Bitmap;

// A picture converted once to the screen's 5:6:5 pixels, rows top-down, with a table of the spans of every
// row that hold opaque pixels. The blit copies opaque spans whole and skips the clear ones, so its cost
// follows the pixels it writes, not the palette lookups of the 8-bit picture. Opaque runs separated by only
// a few clear pixels (ragged edges, holes) form one mixed span instead of many short copies: copied whole
// with the destination put back under its clear pixels when those are few, else blended through a bit mask
// eight pixels at a time. A mirrored picture is stored with its columns reversed,
// which turns a mirrored blit into a plain one.
class ScreenPicture {
  public:
    static constexpr uint32_t kAllOpaque = 0xFFFFFFFF;
    // Clear gaps shorter than this join their neighbours into a mixed span.
    static constexpr uint32_t kShortGap = 16;

    // Marks a mixed span whose few clear pixels are listed in holes_.
    static constexpr uint32_t kHolesFlag = 0x80000000;

    // Columns [begin, end) of a row: all opaque (mask kAllOpaque); mixed with few clear pixels, listed at
    // holes_[mask without kHolesFlag] (their count, then their columns from begin); or mixed with a bit mask
    // starting at masks_[mask].
    struct Span {
        uint32_t begin;
        uint32_t end;
        uint32_t mask;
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
    // Joins the opaque runs of one row (given by its palette indices) into the row's spans.
    void AddRowSpans(const std::vector<Span>& runs, const uint8_t* indices);
    // Stores the clear pixels of a mixed span, as a list when they are few, else as a mask; the span's mask.
    uint32_t AddClearPixels(const Span& span, const uint8_t* indices);
    // Copies [from, to) of a listed span whole, then restores the destination under its clear pixels.
    void CopyThroughHoles(const Span& span, uint32_t from, uint32_t to, const uint16_t* row,
                          uint16_t* dest) const;

    int width_ = 0;
    int height_ = 0;
    int key_ = -1;
    std::vector<uint16_t> pixels_;
    std::vector<uint32_t> rowFirstSpan_;
    std::vector<Span> spans_;
    // One bit per pixel of a mixed span, lowest bit first: 1 opaque, 0 clear.
    std::vector<uint8_t> masks_;
    std::vector<uint32_t> holes_;
};
