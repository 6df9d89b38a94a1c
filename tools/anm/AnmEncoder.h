#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace anm {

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
