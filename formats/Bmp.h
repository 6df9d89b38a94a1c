#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The 8-bit .bmp file: reading the forms common image tools write and writing the one form the game ships.
namespace bmp {

constexpr size_t kFileHeaderBytes = 14;
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint32_t kV4HeaderBytes = 108;
constexpr uint32_t kV5HeaderBytes = 124;

// Offsets inside the info header.
constexpr size_t kWidthAt = 4;
constexpr size_t kHeightAt = 8;
constexpr size_t kPlanesAt = 12;
constexpr size_t kBitCountAt = 14;
constexpr size_t kCompressionAt = 16;
constexpr size_t kImageSizeAt = 20;
constexpr size_t kColoursUsedAt = 32;

constexpr uint32_t kUncompressed = 0;
constexpr uint32_t kRle8 = 1;

// Bytes of one stored row of 8-bit pixels: width rounded up to four.
constexpr uint64_t Stride(uint64_t width) {
    return (width + 3) & ~uint64_t{3};
}

// The fields of an info header the writer fills in; the rest stay 0 (resolution: 72 dots per inch).
struct Header {
    uint32_t infoBytes = kInfoHeaderBytes;
    int32_t width = 0;
    int32_t height = 0;  // negative: rows stored top-down
    uint16_t planes = 1;
    uint16_t bitCount = 8;
    uint32_t compression = kUncompressed;
    uint32_t imageSize = 0;
    uint32_t coloursUsed = 0;
};

// What the writer takes: palette indices with rows top-down, and the palette as 0x00BBGGRR colours.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    std::vector<uint32_t> palette;
};

// A whole file: file header, info header, the palette entries (blue, green, red, 0) and then body as given.
std::vector<uint8_t> WriteFile(const Header& header, const std::vector<uint32_t>& palette,
                               const std::vector<uint8_t>& body);
// Top-down rows of width bytes turned into the stored body: bottom-up, each padded to four bytes. Pixels
// missing at the end are left 0.
std::vector<uint8_t> StoredRows(int width, int height, const std::vector<uint8_t>& topDownPixels);
// The game's form: a 40-byte header, all of the palette (colours used = its size), rows bottom-up.
std::vector<uint8_t> Write(const Picture& picture);

// A picture in the form the game keeps in memory: a block starting with the info header as stored, then
// the palette, then the rows bottom-up, uncompressed and padded. Compression is then 0, the height positive,
// and image size and colours used are filled in when they were 0.
struct Stored {
    std::vector<uint8_t> block;
    std::string error;  // why the bytes were refused; empty when block holds the picture
    bool Ok() const { return error.empty(); }
};

// From a block starting with the info header (the bytes after the file header, or a movie's picture).
// Accepts 8 bits per pixel with a 40-byte or longer header (V4, V5), uncompressed or RLE8, bottom-up or
// top-down rows; the palette follows the header directly.
Stored ReadInfoAndPixels(std::vector<uint8_t> block);
// From a whole file, which must start with "BM".
Stored ReadFile(const std::vector<uint8_t>& bytes);

}  // namespace bmp
