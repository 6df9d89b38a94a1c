#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A square PNG of at most 512 pixels a side as 0xAARRGGBB pixels, rows top-down; empty when the file is
// missing, damaged, not square or too large.
std::vector<uint32_t> ReadPngArgb(const std::string& nativePath);

}  // namespace platform
