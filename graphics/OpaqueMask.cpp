/*
 * Packs the opaque pixels of a bitmap into 64-bit words and compares rows of two such masks.
 * RowsMeet steps through the columns and lets Bits64 line up both sides, whatever column each
 * starts at.
 */
#include "graphics/OpaqueMask.h"

#include <algorithm>

#include "graphics/Bitmap.h"

// A width of 100 needs two words, so each row gets three.
OpaqueMask::OpaqueMask(const Bitmap& bitmap, uint8_t clearIndex, bool mirrored)
    : width_(bitmap.Width()), wordsPerRow_((bitmap.Width() + 63) / 64 + 1) {
    if (!bitmap.IsLoaded())
        return;
    // One spare word per row, so a read of 64 bits never needs a bound check.
    bits_.assign(static_cast<size_t>(wordsPerRow_) * bitmap.Height(), 0);
    for (int y = 0; y < bitmap.Height(); ++y) {
        const uint8_t* row = bitmap.Row(y);
        uint64_t* words = bits_.data() + static_cast<size_t>(y) * wordsPerRow_;
        for (int x = 0; x < width_; ++x) {
            if (row[mirrored ? width_ - 1 - x : x] != clearIndex)
                words[x / 64] |= uint64_t{1} << (x % 64);
        }
    }
}

uint64_t OpaqueMask::Bits64(int y, int column) const {
    const uint64_t* words = bits_.data() + static_cast<size_t>(y) * wordsPerRow_ + column / 64;
    const int shift = column % 64;
    // Shift 0 is handled apart because shifting a 64-bit value by 64 is undefined.
    return shift == 0 ? words[0] : (words[0] >> shift) | (words[1] << (64 - shift));
}

bool OpaqueMask::RowsMeet(int y, int column, const OpaqueMask& other, int otherY, int otherColumn,
                          int count) const {
    for (int done = 0; done < count; done += 64) {
        uint64_t both = Bits64(y, column + done) & other.Bits64(otherY, otherColumn + done);
        // With a count of 100 the second round has 36 columns left, and only the low 36 bits may
        // count.
        const int left = count - done;
        if (left < 64)
            both &= (uint64_t{1} << left) - 1;
        if (both != 0)
            return true;
    }
    return false;
}
