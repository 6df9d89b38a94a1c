#pragma once

#include <cstdint>
#include <vector>

#include "tools/disc/Image.h"

namespace disc {

// The bytes of an 8-bit .bmp file: file header, BITMAPINFOHEADER, 256 palette entries (blue, green, red, 0),
// then the rows bottom-up, each padded to four bytes.
std::vector<uint8_t> WriteBmp(const IndexedImage& image);

}  // namespace disc
