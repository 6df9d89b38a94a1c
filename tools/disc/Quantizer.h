#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/disc/Image.h"

namespace disc {

struct QuantizeOptions {
    // Palette index 1 is never used by a pixel (it means "unchanged" in movie frame code).
    bool reserveIndex1 = true;
    // 0 (none) to 1 (full); full removes banding in big gradients.
    float dithering = 1.0f;
    // Colours that must appear exactly in the palette (a background that has to match another picture).
    std::vector<Rgb> fixedColours;
};

// Turns drawn RGBA pictures into the game's 8-bit pictures. Alpha is thresholded at 128; every see-through
// pixel becomes palette index 0, pure blue. An opaque pixel or palette colour that is exactly pure blue is
// nudged to (0, 0, 254) so it stays visible.
class Quantizer {
  public:
    explicit Quantizer(QuantizeOptions options) : options_(std::move(options)) {}

    std::optional<IndexedImage> Quantize(const RgbaImage& image);
    // One palette for all frames (built over every frame); position-stable ordered dithering so that what
    // does not move between frames stays byte-identical. Frames are made opaque.
    std::optional<std::vector<IndexedImage>> QuantizeFrames(const std::vector<RgbaImage>& frames);

    const std::string& Error() const { return error_; }

  private:
    QuantizeOptions options_;
    std::string error_;
};

}  // namespace disc
