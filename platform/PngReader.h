#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A square PNG of at most 512 pixels a side as 0xAARRGGBB pixels, rows top-down; empty when the file is
// missing, damaged, not square or too large.
std::vector<uint32_t> ReadPngArgb(const std::string& nativePath);

// A PNG of any shape within the given bounds, as 0xAARRGGBB pixels, rows top-down; no pixels when the file
// is missing, damaged or larger than the bounds.
struct PngPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};
PngPicture ReadPngWithin(const std::string& nativePath, int largestWidth, int largestHeight);

}  // namespace platform
