#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

inline void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Identity palette (index i -> pixel i) with pure blue at kBlueIndex.
inline std::vector<uint32_t> IdentityPalette(int count = 256) {
    std::vector<uint32_t> palette(count);
    for (int i = 0; i < count; ++i)
        palette[i] = ColourPackingTo(static_cast<uint16_t>(i));
    if (kBlueIndex < count)
        palette[kBlueIndex] = 0x00FF0000;
    return palette;
}

// The info header, palette and bottom-up rows padded to four bytes.
inline std::vector<uint8_t> InfoAndPixels(const BmpSpec& spec) {
    std::vector<uint8_t> out;
    Put32(out, spec.infoBytes);
    Put32(out, static_cast<uint32_t>(spec.width));
    Put32(out, static_cast<uint32_t>(spec.height));
    Put16(out, spec.planes);
    Put16(out, spec.bitCount);
    Put32(out, spec.compression);
    Put32(out, spec.imageSize);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, spec.coloursUsed);
    Put32(out, 0);
    while (out.size() < spec.infoBytes)
        out.push_back(0);
    const size_t colours = spec.coloursUsed != 0 ? spec.coloursUsed : 256;
    std::vector<uint32_t> palette = spec.palette.empty() ? IdentityPalette(256) : spec.palette;
    palette.resize(colours, 0);
    for (uint32_t colour : palette) {
        out.push_back(static_cast<uint8_t>(colour >> 16));
        out.push_back(static_cast<uint8_t>(colour >> 8));
        out.push_back(static_cast<uint8_t>(colour));
        out.push_back(0);
    }
    const size_t stride = (static_cast<size_t>(spec.width) + 3) & ~size_t{3};
    for (auto row = spec.rows.rbegin(); row != spec.rows.rend(); ++row) {
        std::string padded = *row;
        padded.resize(stride, 0);
        out.insert(out.end(), padded.begin(), padded.end());
    }
    return out;
}

inline std::vector<uint8_t> BmpFile(const BmpSpec& spec) {
    const std::vector<uint8_t> body = InfoAndPixels(spec);
    std::vector<uint8_t> out{'B', 'M'};
    Put32(out, static_cast<uint32_t>(body.size() + 14));
    Put32(out, 0);
    Put32(out, 14 + spec.infoBytes + 4 * (spec.coloursUsed != 0 ? spec.coloursUsed : 256));
    out.insert(out.end(), body.begin(), body.end());
    return out;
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
