/*
 * Makes small 16-bit 5-6-5 pictures of a level and keeps each as a PNG beside its saved game.
 * Shrinking averages square blocks of source pixels, writing goes through a temporary file, and
 * reading packs 32-bit pixels back to 16 bits. Writing takes any non-empty size, but reading
 * accepts only kWidth by kHeight, so the shrink scale has to produce that size.
 */
#include "resources/LevelPicture.h"

#include "platform/Files.h"
#include "platform/PngReader.h"
#include "platform/PngWriter.h"

namespace {

struct Channels {
    uint32_t red = 0;
    uint32_t green = 0;
    uint32_t blue = 0;

    void Add(uint16_t pixel) {
        red += (pixel >> 11) & 0x1F;
        green += (pixel >> 5) & 0x3F;
        blue += pixel & 0x1F;
    }
    // Division truncates, so red 31 and 0 average to 15. A mean cannot exceed its channel's
    // maximum, so no field spills into the next.
    uint16_t Average(uint32_t count) const {
        return static_cast<uint16_t>((red / count) << 11 | (green / count) << 5 | (blue / count));
    }
};

// Drops alpha and the low bits of each channel: 0xFFFF8040 gives 31, 32 and 8, packed as 0xFC08.
uint16_t Pack565(uint32_t argb) {
    const uint32_t red = (argb >> 16) & 0xFF, green = (argb >> 8) & 0xFF, blue = argb & 0xFF;
    return static_cast<uint16_t>((red >> 3) << 11 | (green >> 2) << 5 | (blue >> 3));
}

}  // namespace

std::string LevelPicturePath(const std::string& savedGamePath) {
    return savedGamePath + ".png";
}

LevelPicture ShrinkPicture(const uint16_t* pixels, int width, int height, int scale) {
    LevelPicture picture;
    if (pixels == nullptr || scale <= 0 || width < scale || height < scale)
        return picture;
    // Source pixels that do not fill a whole block are left out: at scale 4, a width of 805 gives
    // 201 columns and ignores the last pixel. The check above ensures at least one block each way.
    picture.width = width / scale;
    picture.height = height / scale;
    picture.pixels.reserve(static_cast<size_t>(picture.width) * picture.height);
    const auto count = static_cast<uint32_t>(scale * scale);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            Channels sum;
            for (int row = 0; row < scale; ++row) {
                const uint16_t* from = pixels + static_cast<size_t>(y * scale + row) * width + x * scale;
                for (int column = 0; column < scale; ++column)
                    sum.Add(from[column]);
            }
            picture.pixels.push_back(sum.Average(count));
        }
    }
    return picture;
}

bool WriteLevelPicture(const std::string& savedGamePath, const LevelPicture& picture) {
    if (picture.IsEmpty())
        return false;
    const std::string path = LevelPicturePath(savedGamePath);
    // Written under another name first, so a failed write leaves an earlier picture untouched.
    const std::string fresh = path + ".new";
    if (!platform::WritePng565(platform::NativePath(fresh), picture.pixels.data(), picture.width,
                               picture.height)) {
        platform::RemoveFile(fresh);
        return false;
    }
    return platform::RenameFile(fresh, path);
}

LevelPicture ReadLevelPicture(const std::string& savedGamePath) {
    const platform::PngPicture png = platform::ReadPngWithin(
        platform::NativePath(LevelPicturePath(savedGamePath)), LevelPicture::kWidth, LevelPicture::kHeight);
    LevelPicture picture;
    // A picture of another size is treated as absent rather than scaled.
    if (png.width != LevelPicture::kWidth || png.height != LevelPicture::kHeight)
        return picture;
    picture.width = png.width;
    picture.height = png.height;
    picture.pixels.reserve(png.pixels.size());
    for (const uint32_t argb : png.pixels)
        picture.pixels.push_back(Pack565(argb));
    return picture;
}
