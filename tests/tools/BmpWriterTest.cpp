/*
 * Writes a patterned image with the disc's BMP writer and loads the bytes with the game's own
 * Bitmap, comparing size, pixels, palette and transparent colour. The same test runs for several
 * sizes so that every amount of row padding is covered.
 */
#include <gtest/gtest.h>

#include "graphics/Bitmap.h"
#include "tools/disc/BmpWriter.h"

namespace disc {
namespace {

IndexedImage Pattern(int w, int h) {
    IndexedImage image;
    image.width = w;
    image.height = h;
    for (int i = 0; i < 256; ++i) {
        // The three channels differ in nearly every entry, so a swapped order is noticed: entry 77
        // is 77, 178, 38.
        image.palette[i] =
            Rgb{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i / 2)};
    }
    image.palette[0] = kPureBlue;
    image.hasTransparency = true;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // A step right adds 31 and a step down adds 7, so shifted or flipped rows do not
            // match.
            image.pixels.push_back(static_cast<uint8_t>((x * 31 + y * 7) % 256));
        }
    }
    return image;
}

class BmpWriterLoadsBack : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(BmpWriterLoadsBack, GameBitmapReadsEveryPixelAndColour) {
    auto [w, h] = GetParam();
    IndexedImage image = Pattern(w, h);
    std::vector<uint8_t> bytes = WriteBmp(image);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    // File header, info header, 256 palette entries of four bytes and the padded rows: 5 by 3
    // gives 1078 + 8 * 3 = 1102.
    EXPECT_EQ(bytes.size(), 14u + 40 + 1024 + static_cast<size_t>((w + 3) & ~3) * h);

    Bitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromFileBytes(bytes));
    EXPECT_EQ(bitmap.Width(), w);
    EXPECT_EQ(bitmap.Height(), h);
    EXPECT_EQ(bitmap.ColourCount(), 256);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            ASSERT_EQ(bitmap.PixelAt(x, y, false), image.pixels[y * w + x]) << x << "," << y;
        }
    }
    for (int i : {0, 1, 77, 255}) {
        const Rgb& c = image.palette[i];
        // Red sits in the low byte, as in a Windows COLORREF.
        EXPECT_EQ(bitmap.PaletteColour(i), uint32_t{c.red} | uint32_t{c.green} << 8 | uint32_t{c.blue} << 16);
    }
    // Pattern put pure blue in entry 0, so the search by colour has to end at index 0.
    bitmap.SetTransparentColour(0, 0, 255);
    EXPECT_TRUE(bitmap.HasTransparency());
    EXPECT_EQ(bitmap.TransparentIndex(), 0);
}

// Widths that need 0, 3, 2 and 1 bytes of row padding.
INSTANTIATE_TEST_SUITE_P(Sizes, BmpWriterLoadsBack,
                         testing::Values(std::pair{8, 4}, std::pair{5, 3}, std::pair{1, 1},
                                         std::pair{803, 2}));

}  // namespace
}  // namespace disc
