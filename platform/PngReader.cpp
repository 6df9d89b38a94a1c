/*
 * Decodes PNG files into 32-bit ARGB words with libpng's simplified interface. Both public
 * functions go through ReadPng, which reads the header, checks the size and then decodes; a
 * failure at any of these steps gives a picture with no pixels.
 */
#include "platform/PngReader.h"

#include <png.h>

namespace platform {
namespace {
constexpr int kLargestSide = 512;

// The size is checked against the bounds before any pixel memory is taken.
PngPicture ReadPng(const std::string& nativePath, int largestWidth, int largestHeight, bool square) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, nativePath.c_str()) == 0)
        return {};
    const bool fits = image.width > 0 && image.height > 0 &&
                      image.width <= static_cast<png_uint_32>(largestWidth) &&
                      image.height <= static_cast<png_uint_32>(largestHeight);
    if (!fits || (square && image.width != image.height)) {
        png_image_free(&image);
        return {};
    }
    // BGRA bytes are 0xAARRGGBB words on a little-endian machine; the format follows the byte order.
    const uint32_t probe = 1;
    const bool littleEndian = *reinterpret_cast<const uint8_t*>(&probe) == 1;
    image.format = littleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    PngPicture picture;
    // One word per pixel without padding, which matches the row stride of 0 passed below: libpng
    // then takes rows as tightly packed.
    picture.pixels.resize(static_cast<size_t>(image.width) * image.height);
    if (png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return {};
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    return picture;
}

}  // namespace

std::vector<uint32_t> ReadPngArgb(const std::string& nativePath) {
    return ReadPng(nativePath, kLargestSide, kLargestSide, true).pixels;
}

PngPicture ReadPngWithin(const std::string& nativePath, int largestWidth, int largestHeight) {
    // Must come before ReadPng, which casts the bounds to unsigned: a bound of -1 would turn into
    // a huge one and let nearly any size through.
    if (largestWidth <= 0 || largestHeight <= 0)
        return {};
    return ReadPng(nativePath, largestWidth, largestHeight, false);
}

}  // namespace platform
