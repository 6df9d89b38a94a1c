#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/Bmp.h"
#include "graphics/Bitmap.h"

// Small pictures built in memory for the graphics tests.
namespace testpic {

// Palette colour i packs to the 5:6:5 pixel value i, so a blitted pixel shows which index it came from.
inline uint32_t ColourPackingTo(uint16_t pixel) {
    const uint32_t red = (pixel >> 11) << 3;
    const uint32_t green = ((pixel >> 5) & 63) << 2;
    const uint32_t blue = (pixel & 31) << 3;
    return red | (green << 8) | (blue << 16);
}

// The index whose palette colour is pure blue in the pictures below.
constexpr uint8_t kBlueIndex = '*';

struct BmpSpec {
    int32_t width = 0;
    int32_t height = 0;
    // Rows top-down, width bytes each (palette indices).
    std::vector<std::string> rows;
    uint32_t infoBytes = 40;
    uint16_t planes = 1;
    uint16_t bitCount = 8;
    uint32_t compression = 0;
    uint32_t coloursUsed = 0;
    uint32_t imageSize = 0;
    // 0x00BBGGRR, one per palette entry written (coloursUsed, or 256 when 0).
    std::vector<uint32_t> palette;
};

// Identity palette (index i -> pixel i) with pure blue at kBlueIndex.
inline std::vector<uint32_t> IdentityPalette(int count = 256) {
    std::vector<uint32_t> palette(count);
    for (int i = 0; i < count; ++i)
        palette[i] = ColourPackingTo(static_cast<uint16_t>(i));
    if (kBlueIndex < count)
        palette[kBlueIndex] = 0x00FF0000;
    return palette;
}

inline std::vector<uint8_t> BmpFile(const BmpSpec& spec) {
    const bmp::Header header{spec.infoBytes, spec.width,       spec.height,    spec.planes,
                             spec.bitCount,  spec.compression, spec.imageSize, spec.coloursUsed};
    std::vector<uint32_t> palette = spec.palette.empty() ? IdentityPalette(256) : spec.palette;
    palette.resize(spec.coloursUsed != 0 ? spec.coloursUsed : 256, 0);
    std::string pixels;
    for (const std::string& row : spec.rows)
        pixels += row;
    return bmp::WriteFile(header, palette,
                          bmp::StoredRows(spec.width, static_cast<int>(spec.rows.size()),
                                          std::vector<uint8_t>(pixels.begin(), pixels.end())));
}

// The bytes after the file header: the info header, palette and rows.
inline std::vector<uint8_t> InfoAndPixels(const BmpSpec& spec) {
    std::vector<uint8_t> file = BmpFile(spec);
    return std::vector<uint8_t>(file.begin() + bmp::kFileHeaderBytes, file.end());
}

inline BmpSpec Picture(const std::vector<std::string>& rows) {
    BmpSpec spec;
    spec.width = rows.empty() ? 0 : static_cast<int32_t>(rows[0].size());
    spec.height = static_cast<int32_t>(rows.size());
    spec.rows = rows;
    return spec;
}

inline Bitmap MakeBitmap(const std::vector<std::string>& rows) {
    Bitmap bitmap;
    bitmap.LoadFromFileBytes(BmpFile(Picture(rows)));
    return bitmap;
}

}  // namespace testpic
