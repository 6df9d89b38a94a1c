#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/disc/Image.h"

namespace disc {

// The pictures an artist puts in place of drawn ones: for a disc picture BMP/<path>.bmp or BMP/<path>.anm,
// the file <folder>/<path>.png or <folder>/<path>.svg. A PNG must have the drawn size; an SVG is rendered to
// it (fitted, keeping its proportions). See-through pixels are those with alpha below 128 or of exactly the
// key colour, pure blue. A movie's replacement is a strip of its frames side by side, left to right.
class ArtFolder {
  public:
    explicit ArtFolder(std::string folder) : folder_(std::move(folder)) {}

    struct Found {
        bool replaced = false;
        std::string error;  // a replacement is there but cannot be used
    };
    // Replaces image when the folder has a picture for name (a path under BMP/).
    Found Picture(const std::string& name, RgbaImage& image) const;
    // Fills replacement with as many frames of the drawn size when the folder has a strip for name.
    Found Frames(const std::string& name, const std::vector<RgbaImage>& drawn,
                 std::vector<RgbaImage>& replacement) const;

  private:
    // The replacement at the given size, read from whichever file the folder has.
    std::optional<RgbaImage> Read(const std::string& name, int width, int height, std::string& error) const;

    std::string folder_;
};

// Writes the frames as the strip a replacement would be: the template an artist starts from.
bool SaveStrip(const std::vector<RgbaImage>& frames, const std::string& path);

}  // namespace disc
