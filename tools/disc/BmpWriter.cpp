/*
 * Turns a palette picture into a complete .bmp file in memory. The buffer is sized and zeroed
 * once, then headers, palette and rows are written at fixed offsets, so fields and padding that
 * are not written stay zero.
 */
#include "tools/disc/BmpWriter.h"

#include <algorithm>

namespace disc {
namespace {

constexpr uint32_t kFileHeaderBytes = 14;
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint32_t kPaletteBytes = 256 * 4;

void PutU16(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    out[at] = static_cast<uint8_t>(value);
    out[at + 1] = static_cast<uint8_t>(value >> 8);
}

// Writes the low byte first whatever the host's byte order: 2835 (0x0B13) becomes 13 0B 00 00. The
// caller must have sized the buffer.
void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out[at + i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

}  // namespace

std::vector<uint8_t> WriteBmp(const IndexedImage& image) {
    const uint32_t width = static_cast<uint32_t>(std::max(image.width, 0));
    const uint32_t height = static_cast<uint32_t>(std::max(image.height, 0));
    // Rounds a row up to whole 32-bit units: width 5 gives 40 bits, then 64, so 8 bytes.
    const uint32_t stride = ((width * 8 + 31) & ~31u) / 8;
    const uint32_t pixelOffset = kFileHeaderBytes + kInfoHeaderBytes + kPaletteBytes;
    const uint32_t imageBytes = stride * height;
    std::vector<uint8_t> out(pixelOffset + imageBytes, 0);

    out[0] = 'B';
    out[1] = 'M';
    PutU32(out, 2, static_cast<uint32_t>(out.size()));
    PutU32(out, 10, pixelOffset);

    const size_t info = kFileHeaderBytes;
    PutU32(out, info, kInfoHeaderBytes);
    PutU32(out, info + 4, width);
    PutU32(out, info + 8, height);
    PutU16(out, info + 12, 1);
    PutU16(out, info + 14, 8);
    PutU32(out, info + 20, imageBytes);
    PutU32(out, info + 24, 2835);  // 72 dots per inch
    PutU32(out, info + 28, 2835);
    PutU32(out, info + 32, 256);

    for (size_t i = 0; i < image.palette.size(); ++i) {
        size_t at = info + kInfoHeaderBytes + 4 * i;
        out[at] = image.palette[i].blue;
        out[at + 1] = image.palette[i].green;
        out[at + 2] = image.palette[i].red;
    }
    // With too few pixels the file keeps its full size and all pixels stay index 0.
    if (image.pixels.size() < static_cast<size_t>(width) * height) {
        return out;
    }
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* row = image.pixels.data() + static_cast<size_t>(y) * width;
        // Row 0 goes last, as a positive height means bottom-up.
        std::copy(row, row + width, out.begin() + pixelOffset + static_cast<size_t>(height - 1 - y) * stride);
    }
    return out;
}

}  // namespace disc
