#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The .anm movie: a 24-byte header, the picture's info header and palette, a table of frames and their code.
// All numbers little-endian, offsets from the start of the movie. Reading the header and the frame code,
// and writing whole movies, live side by side here; the player (graphics/AnmMovie) and the disc tools use
// both.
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

// No movie of the game comes near this; a damaged header must not make a reader allocate gigabytes.
constexpr uint64_t kMaxPixelBytes = 64u << 20;

struct Header {
    uint32_t pixelBytes = 0;
    uint16_t frameCount = 0;
    uint16_t pictureHeaderBytes = 0;
    uint32_t frameDataOffset = 0;
    uint32_t frameDataBytes = 0;
    uint32_t frameTableOffset = 0;
};

// From the first kHeaderBytes bytes of a movie.
Header ReadHeader(const uint8_t* bytes);
// Everything the header names lies inside a movie of movieBytes bytes, and the pixel area is not absurd.
bool HeaderFits(const Header& header, uint64_t movieBytes);
// The picture's own size, from its info header (at least 40 bytes), is the pixel area the movie declares.
bool PictureMatchesPixelArea(const uint8_t* infoHeader, uint32_t pixelBytes);
// Decodes one frame's code into a pixel area; writes stop at the end of the area.
void ApplyFrameCode(const uint8_t* code, size_t length, uint8_t* pixels, size_t pixelBytes);
// A whole movie from the picture's info header and palette, the size of its pixel area and each frame's code.
std::vector<uint8_t> Assemble(const std::vector<uint8_t>& pictureHeader, uint32_t pixelBytes,
                              const std::vector<std::vector<uint8_t>>& codes);

// One palette entry of a movie picture.
struct PaletteColour {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
};

using Palette = std::array<PaletteColour, 256>;

// Builds an .anm movie from 8-bit frames that share one palette. The first frame codes every pixel; each
// later frame codes only its changes against the one before. Palette index 1 is the "unchanged" marker of the
// frame code, so no frame may use it.
class AnmEncoder {
  public:
    AnmEncoder(int width, int height, const Palette& palette);

    // Pixels are width * height palette indices, rows top-down. False (and nothing added) when the size is
    // wrong or a pixel uses index 1.
    bool AddFrame(const std::vector<uint8_t>& topDownPixels);
    int FrameCount() const { return static_cast<int>(frames_.size()); }
    const std::string& Error() const { return error_; }

    // The whole movie file.
    std::vector<uint8_t> Finish() const;

    // Size of the picture's pixel area: bottom-up rows padded to four bytes.
    size_t PixelBytes() const { return static_cast<size_t>(stride_) * height_; }

    // Frame code that turns `previous` into `current` (both PixelBytes() long, stored order). With no
    // previous frame every pixel is coded.
    static std::vector<uint8_t> EncodeFrame(const uint8_t* previous, const uint8_t* current, size_t count);

  private:
    std::vector<uint8_t> ToStoredOrder(const std::vector<uint8_t>& topDownPixels) const;

    int width_;
    int height_;
    int stride_;
    Palette palette_;
    std::vector<std::vector<uint8_t>> frames_;  // stored order
    std::string error_;
};

}  // namespace anm
