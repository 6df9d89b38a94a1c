#include "platform/PngReader.h"

#include <png.h>

namespace platform {
namespace {
constexpr png_uint_32 kLargestSide = 512;
}

std::vector<uint32_t> ReadPngArgb(const std::string& nativePath) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, nativePath.c_str()) == 0)
        return {};
    if (image.width == 0 || image.width != image.height || image.width > kLargestSide) {
        png_image_free(&image);
        return {};
    }
    // BGRA bytes are 0xAARRGGBB words on a little-endian machine; the format follows the byte order.
    const uint32_t probe = 1;
    const bool littleEndian = *reinterpret_cast<const uint8_t*>(&probe) == 1;
    image.format = littleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    std::vector<uint32_t> pixels(static_cast<size_t>(image.width) * image.height);
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return {};
    }
    return pixels;
}

}  // namespace platform
