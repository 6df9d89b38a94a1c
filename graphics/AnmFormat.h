#pragma once

#include <cstdint>

// The .anm movie format, shared by the player and the encoder. All numbers little-endian, offsets from the
// start of the movie.
namespace anm {
constexpr int kHeaderBytes = 24;
constexpr int kPixelBytesOffset = 2;           // uint32: size of the picture's pixel area
constexpr int kFrameCountOffset = 8;           // uint16
constexpr int kPictureHeaderBytesOffset = 10;  // uint16: info header plus palette, stored at offset 24
constexpr int kFrameDataOffsetOffset = 12;     // uint32
constexpr int kFrameDataBytesOffset = 16;      // uint32
constexpr int kFrameTableOffsetOffset = 20;    // uint32
constexpr int kFrameEntryBytes = 16;           // uint32 offset into frame data, uint32 length, 8 unused

// Frame code tokens. Second byte <= 0xF0: fill {count low, count high, value}; above 0xF0: literal of
// n = second - 0xF0 pixels {first pixel, second, n - 1 more pixels}. Pixel value 1 leaves a pixel unchanged.
constexpr uint8_t kLiteralBase = 0xF0;
constexpr int kMaxFillCount = 0xF0 * 256 + 255;
constexpr int kMaxLiteral = 15;
constexpr uint8_t kUnchanged = 1;
constexpr int kFramesPerSecond = 12;
}  // namespace anm
