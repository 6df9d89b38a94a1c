#pragma once

#include <cstdint>
#include <string>

namespace platform {
// Writes a 16-bit 5:6:5 picture (rows top-down) as an 8-bit RGB PNG, each channel widened by repeating its
// high bits. path is a path of this system. False when the file cannot be written.
bool WritePng565(const std::string& path, const uint16_t* pixels, int width, int height);
}  // namespace platform
