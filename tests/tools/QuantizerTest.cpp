/*
 * Feeds made-up RGBA pictures to the Quantizer and checks the palettes and indices that come back.
 * The helpers build the input: a blank picture, single pixels, and a sweep with too many colours
 * for one palette. The tests pin down the rules for index 0 and pure blue, the reserved index 1,
 * fixed colours, movie frames with a common palette, and input that gives no result. Each test
 * makes its own Quantizer, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tools/disc/Quantizer.h"

namespace disc {
namespace {

// All bytes start at zero, alpha included, so a pixel that a test never sets is fully transparent.
RgbaImage MakeImage(int w, int h) {
    RgbaImage image;
    image.width = w;
    image.height = h;
    image.rgba.assign(4u * w * h, 0);
    return image;
}

// Four bytes a pixel, row after row: in a picture 16 wide, pixel (8, 1) starts at byte 4 * (16 +
// 8) = 96. Nothing checks the position, so callers must stay inside the picture.
void Put(RgbaImage& image, int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    uint8_t* p = image.rgba.data() + 4 * (static_cast<size_t>(y) * image.width + x);
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

// Far more colours than a palette holds: a hue and brightness sweep.
RgbaImage Rainbow(int w, int h) {
    RgbaImage image = MakeImage(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Red follows the column, green the row, and blue wraps at 256: x + y = 40 gives 280,
            // stored as 24. At 128 by 96 no two pixels share both red and green, which makes 12288
            // different colours. Full alpha keeps them all opaque.
            Put(image, x, y, static_cast<uint8_t>(x * 255 / w), static_cast<uint8_t>(y * 255 / h),
                static_cast<uint8_t>((x + y) * 7), 255);
        }
    }
    return image;
}

TEST(Quantizer, NoPixelUsesIndexOneWhenReserved) {
    Quantizer quantizer(QuantizeOptions{});
    auto image = quantizer.Quantize(Rainbow(128, 96));
    ASSERT_TRUE(image) << quantizer.Error();
    EXPECT_EQ(std::count(image->pixels.begin(), image->pixels.end(), 1), 0);
    std::set<uint8_t> used(image->pixels.begin(), image->pixels.end());
    EXPECT_GT(used.size(), 200u);  // the palette is really used, not collapsed
}

TEST(Quantizer, SeeThroughPixelsShareThePureBlueEntry) {
    RgbaImage source = Rainbow(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // A chessboard of 8 by 8 squares: (0, 0) is see-through, (8, 0) gives the odd sum 1
            // and stays opaque, and (8, 8) gives 2 and is see-through again.
            if ((x / 8 + y / 8) % 2 == 0) {
                // Assorted colours with low alpha, as anti-aliased edges leave them.
                Put(source, x, y, static_cast<uint8_t>(x * 4), 200, static_cast<uint8_t>(y * 4),
                    static_cast<uint8_t>((x + y) % 128));
            }
        }
    }
    Quantizer quantizer(QuantizeOptions{});
    auto image = quantizer.Quantize(source);
    ASSERT_TRUE(image) << quantizer.Error();
    // Fatal, because the checks of index 0 below make sense only when the picture has a
    // see-through entry.
    ASSERT_TRUE(image->hasTransparency);
    EXPECT_EQ(image->palette[0], kPureBlue);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            bool seeThrough = (x / 8 + y / 8) % 2 == 0;
            // Tests both directions: a see-through pixel must have index 0, and an opaque one must
            // not.
            EXPECT_EQ(image->pixels[y * 64 + x] == 0, seeThrough) << x << "," << y;
        }
    }
    // Unused entries are checked as well. A second pure blue entry would look see-through to a
    // reader that goes by colour.
    for (int i = 1; i < 256; ++i) {
        EXPECT_NE(image->palette[i], kPureBlue) << "entry " << i;
    }
}

TEST(Quantizer, OpaquePureBlueIsNudgedAndStaysVisible) {
    RgbaImage source = MakeImage(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The left half is opaque pure blue and the upper right is yellow. The lower right
            // keeps its zero alpha, so the picture needs the see-through entry while it also holds
            // real blue.
            if (x < 8) {
                Put(source, x, y, 0, 0, 255, 255);
            } else if (y < 8) {
                Put(source, x, y, 250, 240, 10, 255);
            }  // else fully transparent
        }
    }
    Quantizer quantizer(QuantizeOptions{});
    auto image = quantizer.Quantize(source);
    ASSERT_TRUE(image) << quantizer.Error();
    uint8_t blue = image->pixels[0];
    EXPECT_NE(blue, 0);
    // Blue moves by a single step, 255 to 254, just enough to differ from the see-through colour.
    EXPECT_EQ(image->palette[blue], (Rgb{0, 0, 254}));
    EXPECT_EQ(image->pixels[15 * 16 + 15], 0);
}

TEST(Quantizer, PictureWithoutSeeThroughPixelsHasNoBlueEntry) {
    Quantizer quantizer(QuantizeOptions{});
    auto image = quantizer.Quantize(Rainbow(32, 32));
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->hasTransparency);
    // Counts the whole palette, so even an entry no pixel uses may not be pure blue.
    EXPECT_EQ(std::count(image->palette.begin(), image->palette.end(), kPureBlue), 0);
}

TEST(Quantizer, FixedColourIsKeptExactly) {
    const Rgb cream{255, 248, 228};
    RgbaImage source = Rainbow(64, 64);
    // The cream band covers rows 20 to 39; the check below reads row 30, in its middle.
    for (int y = 20; y < 40; ++y) {
        for (int x = 0; x < 64; ++x) {
            Put(source, x, y, cream.red, cream.green, cream.blue, 255);
        }
    }
    QuantizeOptions options;
    // Without dithering, no error from the sweep can spill into the band and disturb the exact
    // match.
    options.dithering = 0;
    options.fixedColours = {cream};
    Quantizer quantizer(options);
    auto image = quantizer.Quantize(source);
    ASSERT_TRUE(image);
    for (int x = 0; x < 64; ++x) {
        EXPECT_EQ(image->palette[image->pixels[30 * 64 + x]], cream) << x;
    }
}

TEST(Quantizer, MovieFramesShareOnePaletteAndKeepStillPartsIdentical) {
    std::vector<RgbaImage> frames;
    for (int f = 0; f < 4; ++f) {
        RgbaImage frame = Rainbow(80, 60);
        for (int y = 10; y < 20; ++y) {
            // The block moves by its own width: columns 0 to 9 in frame 0, 30 to 39 in frame 3.
            for (int x = f * 10; x < f * 10 + 10; ++x) {
                Put(frame, x, y, 255, 255, 255, 255);  // a moving white block
            }
        }
        frames.push_back(frame);
    }
    Quantizer quantizer(QuantizeOptions{});
    auto movie = quantizer.QuantizeFrames(frames);
    ASSERT_TRUE(movie) << quantizer.Error();
    ASSERT_EQ(movie->size(), 4u);
    for (const IndexedImage& frame : *movie) {
        // Equal palettes make an index mean the same colour in every frame, which gives the index
        // comparison below its meaning.
        EXPECT_EQ(frame.palette, movie->front().palette);
        EXPECT_EQ(std::count(frame.pixels.begin(), frame.pixels.end(), 1), 0);
    }
    // Rows the block never crosses are byte-identical in every frame.
    for (int y = 30; y < 60; ++y) {
        for (int x = 0; x < 80; ++x) {
            EXPECT_EQ((*movie)[3].pixels[y * 80 + x], (*movie)[0].pixels[y * 80 + x]);
        }
    }
}

TEST(Quantizer, RefusesEmptyOrMismatchedInput) {
    Quantizer quantizer(QuantizeOptions{});
    EXPECT_FALSE(quantizer.Quantize(MakeImage(0, 0)));
    RgbaImage broken = MakeImage(4, 4);
    // A 4 by 4 picture needs 64 bytes; with 10, reading by width and height would run past the
    // end.
    broken.rgba.resize(10);
    EXPECT_FALSE(quantizer.Quantize(broken));
    // Both pictures are sound alone, but their widths, 4 and 5, differ, and the frames of one
    // movie must match.
    EXPECT_FALSE(quantizer.QuantizeFrames({MakeImage(4, 4), MakeImage(5, 4)}));
    EXPECT_FALSE(quantizer.QuantizeFrames({}));
}

}  // namespace
}  // namespace disc
