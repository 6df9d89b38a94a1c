/*
 * Repacks an indexed picture for the BMP module, each palette colour with red in the low byte: red
 * 0x99, green 0x66, blue 0x33 become 0x336699.
 */
#include "tools/disc/BmpWriter.h"

#include "formats/Bmp.h"

namespace disc {

std::vector<uint8_t> WriteBmp(const IndexedImage& image) {
    bmp::Picture picture{image.width, image.height, image.pixels, {}};
    picture.palette.reserve(image.palette.size());
    for (const Rgb& colour : image.palette) {
        picture.palette.push_back(static_cast<uint32_t>(colour.red) |
                                  (static_cast<uint32_t>(colour.green) << 8) |
                                  (static_cast<uint32_t>(colour.blue) << 16));
    }
    return bmp::Write(picture);
}

}  // namespace disc
