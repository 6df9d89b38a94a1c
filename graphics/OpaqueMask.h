#pragma once

#include <cstdint>
#include <vector>

class Bitmap;

// One bit per pixel of a picture, rows top-down, set where the pixel is not the given palette index;
// columns reversed when mirrored. Contact tests AND 64 pixels of two pictures at a time.
class OpaqueMask {
  public:
    OpaqueMask(const Bitmap& bitmap, uint8_t clearIndex, bool mirrored);

    // Whether columns [column, column + count) of row y here and [otherColumn, ...) of otherRow in other
    // have an opaque pixel in common. The caller keeps both spans inside their pictures.
    bool RowsMeet(int y, int column, const OpaqueMask& other, int otherY, int otherColumn, int count) const;

  private:
    // 64 bits of row y from column on; bits past the row's end are 0.
    uint64_t Bits64(int y, int column) const;

    int width_ = 0;
    int wordsPerRow_ = 0;
    std::vector<uint64_t> bits_;
};
