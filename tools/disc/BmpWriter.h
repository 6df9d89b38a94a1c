#pragma once

#include <cstdint>
#include <vector>

#include "tools/disc/Image.h"

namespace disc {

// The picture as the game's .bmp file (the BMP module's writer): all 256 palette entries, rows bottom-up.
std::vector<uint8_t> WriteBmp(const IndexedImage& image);

}  // namespace disc
