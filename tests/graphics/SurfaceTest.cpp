/*
 * Checks how colours become 5:6:5 pixels and how Surface fills, blits and presents them, clipping
 * included. Blits are tested by a table of small hand-written results, by wide rows compared with
 * PixelAt, and by random rounds against a slow model. The pictures use a palette in which index i
 * packs to pixel value i, except for pure blue at '*', so a surface pixel tells which index it
 * came from. Presenting goes one step further, from surface to screen, where a colour key set on
 * the surface keeps the old screen pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "TestPictures.h"
#include "graphics/Bitmap.h"
#include "graphics/Colour.h"
#include "graphics/Display.h"
#include "graphics/Surface.h"
#include "support/TestBackend.h"

namespace {

using testpic::ColourPackingTo;
using testpic::MakeBitmap;

// The input is 0x00BBGGRR with red in the lowest byte, while the packed pixel has red in its top
// five bits, then six of green and five of blue.
TEST(Colour, PacksRedGreenBlueAsFiveSixFive) {
    // Red 0x16 is 22, whose top five bits give 2, and 2 << 11 is 0x1000; blue 0xFF gives 31. The
    // result differs from the key 0x001F by the red bits alone.
    EXPECT_EQ(PackColour(0x00FF0016), 0x101F);  // dark blue, not the key
    EXPECT_EQ(PackColour(0x00FF0000), kTransparentPixel);
    EXPECT_EQ(PackColour(kTransparentColour), 0x001F);
    EXPECT_EQ(PackColour(0x000000FF), 0xF800);
    EXPECT_EQ(PackColour(0x0000FF00), 0x07E0);
    EXPECT_EQ(PackColour(0x00FFFFFF), 0xFFFF);
}

class SurfaceTest : public ::testing::Test {
  protected:
    static constexpr uint16_t kBackground = '.';

    void SetUp() override {
        ASSERT_TRUE(display.IsOk());
        ASSERT_TRUE(surface.IsOk());
        std::fill(surface.Pixels(), surface.Pixels() + surface.Width() * surface.Height(), kBackground);
    }

    // The surface as rows of characters: pixel values are palette indices by construction, the key shows '*'.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int y = 0; y < surface.Height(); ++y) {
            std::string row;
            for (int x = 0; x < surface.Width(); ++x) {
                // Index '*' is 42 but its colour packs to 0x001F, so that value is mapped back to
                // '*'; the other letters come out as themselves.
                const uint16_t p = surface.PixelAt(x, y);
                row += p == kTransparentPixel ? '*' : static_cast<char>(p);
            }
            rows.push_back(row);
        }
        return rows;
    }

    TestBackend backend;
    Display display{backend};
    Surface surface{display, 6, 4};
};

// Without a screen both objects can still be constructed, but they report not ok and each
// operation returns false.
TEST(SurfaceWithoutScreen, RefusesEverything) {
    TestBackend closed;
    closed.screenOpens = false;
    Display noScreen(closed);
    Surface noSurface(noScreen, 10, 10);
    EXPECT_FALSE(noScreen.IsOk());
    EXPECT_FALSE(noSurface.IsOk());
    EXPECT_FALSE(noSurface.Fill(Rect{0, 0, 1, 1}, 0));
    Bitmap picture = MakeBitmap({"A"});
    EXPECT_FALSE(noSurface.Blit(Rect{0, 0, 1, 1}, &picture, 0, 0, 0, false));
    EXPECT_FALSE(noSurface.Present(0, 0, Rect{0, 0, 1, 1}));
}

// Rectangle (-3, -2, 2, 2) shrinks to (0, 0, 2, 2), and (5, 3, 100, 100) to the one pixel (5, 3).
// An empty rectangle counts as success: Fill returns true and paints nothing.
TEST_F(SurfaceTest, FillIsClippedToTheSurfaceAndMarksTheFrame) {
    display.SetDirty(false);
    EXPECT_TRUE(surface.Fill(Rect{-3, -2, 2, 2}, ColourPackingTo('F')));
    EXPECT_TRUE(display.IsDirty());
    EXPECT_TRUE(surface.Fill(Rect{5, 3, 100, 100}, ColourPackingTo('G')));
    EXPECT_TRUE(surface.Fill(Rect{3, 0, 3, 4}, ColourPackingTo('H')));  // empty
    const std::vector<std::string> expected{"FF....", "FF....", "......", ".....G"};
    EXPECT_EQ(Rows(), expected);
}

struct BlitCase {
    const char* name;
    Rect destination;
    // Unmirrored, destination column c shows picture column sourceX + c. Mirrored, it shows
    // sourceX + width - 1 - c, with the width of the destination before clipping. Offsets outside
    // the picture are allowed and leave the pixels concerned undrawn.
    int sourceX;
    int sourceY;
    bool mirrored;
    bool transparent;  // the picture has pure blue as its transparent colour
    std::vector<std::string> expected;
};

class BlitTable : public SurfaceTest, public ::testing::WithParamInterface<BlitCase> {};

TEST_P(BlitTable, DrawsTheClippedSpan) {
    const BlitCase& c = GetParam();
    Bitmap picture = MakeBitmap({"AB*D", "EFGH", "I*KL"});
    ASSERT_TRUE(picture.IsLoaded());
    // '*' is passed as the key in each case, but it counts only once the picture has a transparent
    // colour; otherwise blue is copied like the rest.
    if (c.transparent) {
        picture.SetTransparentColour(0, 0, 255);
        ASSERT_TRUE(picture.HasTransparency());
    }
    display.SetDirty(false);
    EXPECT_TRUE(surface.Blit(c.destination, &picture, c.sourceX, c.sourceY, testpic::kBlueIndex, c.mirrored));
    // Expected even where nothing is drawn, as in "ZeroWidth" and "WhollyOutside": a blit of a
    // loaded picture succeeds and marks the display whatever clipping leaves.
    EXPECT_TRUE(display.IsDirty());
    EXPECT_EQ(Rows(), c.expected);
}

// In "MirroredOutsideRight" the destination is 4 wide, so x = 4 shows picture column 0 + 4 - 1 - 0
// = 3 and x = 5 column 2, giving "D*"; reckoning with the clipped width of 2 would give "BA".
// "ExtremeCoordinates" spans 2^32 - 1 columns, more than a 32-bit int holds, so clipping must not
// subtract in that type. The last argument makes test names from the case names, which must
// therefore be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Surface, BlitTable,
    ::testing::Values(
        BlitCase{"Plain", {1, 1, 5, 4}, 0, 0, false, false, {"......", ".AB*D.", ".EFGH.", ".I*KL."}},
        BlitCase{
            "KeyedSkipsTheIndex", {1, 1, 5, 4}, 0, 0, false, true, {"......", ".AB.D.", ".EFGH.", ".I.KL."}},
        BlitCase{"IndexWithoutTransparencyIsCopied",
                 {0, 0, 4, 1},
                 0,
                 0,
                 false,
                 false,
                 {"AB*D..", "......", "......", "......"}},
        BlitCase{"SubRectangle", {2, 0, 4, 2}, 1, 1, false, false, {"..FG..", "..*K..", "......", "......"}},
        BlitCase{"MirroredSpanIsReversed",
                 {0, 0, 2, 2},
                 1,
                 1,
                 true,
                 false,
                 {"GF....", "K*....", "......", "......"}},
        BlitCase{"MirroredKeyed", {0, 0, 4, 1}, 0, 0, true, true, {"D.BA..", "......", "......", "......"}},
        BlitCase{"OutsideLeft", {-2, 0, 2, 1}, 0, 0, false, false, {"*D....", "......", "......", "......"}},
        BlitCase{"OutsideRight", {4, 0, 8, 1}, 0, 0, false, false, {"....AB", "......", "......", "......"}},
        BlitCase{"OutsideTop", {0, -1, 4, 2}, 0, 0, false, false, {"EFGH..", "I*KL..", "......", "......"}},
        BlitCase{"OutsideBottom", {0, 3, 4, 6}, 0, 0, false, false, {"......", "......", "......", "AB*D.."}},
        BlitCase{"MirroredOutsideLeft",
                 {-1, 0, 3, 1},
                 0,
                 0,
                 true,
                 false,
                 {"*BA...", "......", "......", "......"}},
        BlitCase{"MirroredOutsideRight",
                 {4, 0, 8, 1},
                 0,
                 0,
                 true,
                 false,
                 {"....D*", "......", "......", "......"}},
        BlitCase{"SourceBeyondTheRight",
                 {0, 0, 4, 1},
                 2,
                 0,
                 false,
                 false,
                 {"*D....", "......", "......", "......"}},
        BlitCase{"SourceBeforeTheLeft",
                 {0, 0, 3, 1},
                 -1,
                 0,
                 false,
                 false,
                 {".AB...", "......", "......", "......"}},
        BlitCase{"SourceBeyondTheBottom",
                 {0, 0, 2, 3},
                 0,
                 2,
                 false,
                 false,
                 {"I*....", "......", "......", "......"}},
        BlitCase{
            "SourceAboveTheTop", {0, 0, 1, 3}, 0, -2, false, false, {"......", "......", "A.....", "......"}},
        BlitCase{"MirroredSourceBeyondTheRight",
                 {0, 0, 4, 1},
                 2,
                 0,
                 true,
                 false,
                 {"..D*..", "......", "......", "......"}},
        BlitCase{
            "WhollyOutside", {10, 10, 14, 13}, 0, 0, false, false, {"......", "......", "......", "......"}},
        BlitCase{"ZeroWidth", {2, 0, 2, 3}, 0, 0, false, false, {"......", "......", "......", "......"}},
        BlitCase{"NegativeExtent", {3, 3, 1, 1}, 0, 0, true, false, {"......", "......", "......", "......"}},
        BlitCase{"ExtremeCoordinates",
                 {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
                 INT32_MAX,
                 INT32_MAX,
                 true,
                 false,
                 {"......", "......", "......", "......"}}),
    [](const ::testing::TestParamInfo<BlitCase>& info) { return std::string(info.param.name); });

// A null pointer and a Bitmap that was never loaded both make Blit return false, unlike an empty
// rectangle.
TEST_F(SurfaceTest, BlitRefusesAMissingPicture) {
    Bitmap empty;
    EXPECT_FALSE(surface.Blit(Rect{0, 0, 2, 2}, nullptr, 0, 0, 0, false));
    EXPECT_FALSE(surface.Blit(Rect{0, 0, 2, 2}, &empty, 0, 0, 0, false));
}

// Wide rows go through the eight-at-a-time path: compare every pixel with what PixelAt says.
TEST(SurfaceWideRows, KeyedAndMirroredMatchThePicture) {
    TestBackend backend;
    Display display{backend};
    Surface surface(display, 64, 3);
    // Long clear runs, long opaque runs and alternating pixels, so groups can be wholly clear,
    // wholly opaque or mixed.
    const std::string row0 = "****************ABCDEFGHIJKLMNOP*B*D*F*H********QRSTUVWXYZabcde";
    const std::string row1 = "abcdefgh********ijklmnop*******q**rstuvwx*yz*ABCD*EFGHIJKLMNOPQR";
    const std::string row2 = std::string(61, '*') + "xyz";
    Bitmap picture = MakeBitmap({row0, row1, row2});
    ASSERT_TRUE(picture.IsLoaded());
    picture.SetTransparentColour(0, 0, 255);
    for (bool mirrored : {false, true}) {
        std::fill(surface.Pixels(), surface.Pixels() + 64 * 3, uint16_t{'.'});
        // 61 pixels are seven groups of eight and five over, so the remainder is tested too. The
        // last three surface columns must keep '.'.
        ASSERT_TRUE(surface.Blit(Rect{0, 0, 61, 3}, &picture, 2, 0, testpic::kBlueIndex, mirrored));
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 64; ++x) {
                uint16_t expected = '.';
                if (x < 61) {
                    // Mirrored, x = 0 reads column 62 and x = 60 reads column 2.
                    const int index = picture.PixelAt(mirrored ? 2 + 60 - x : 2 + x, y, false);
                    if (index != testpic::kBlueIndex)
                        expected = static_cast<uint16_t>(index);
                }
                ASSERT_EQ(surface.PixelAt(x, y), expected)
                    << "x " << x << " y " << y << " mirrored " << mirrored;
            }
        }
    }
}

// Random rectangles, offsets and mirroring against a pixel-by-pixel model of the blit with its clipping.
// The pictures stay alive across rounds, so the screen copies made by one blit are reused by the next; their
// pixels and transparent colour change on the way, and some blits pass another index than the picture's own.
struct RandomBlitCase {
    const char* name;
    int width;
    int height;
    // Longest run of one kind (clear or opaque) in a row; 1 scatters single clear pixels.
    int longestRun;
    // With scattered clear pixels: their share in percent.
    int clearPercent = 30;
    int surfaceWidth = 210;
};

// GoogleTest finds this overload through the parameter type's namespace; without it the struct
// would be printed as raw bytes.
void PrintTo(const RandomBlitCase& param, std::ostream* out) {
    *out << param.name;
}

class SurfaceRandomBlits : public ::testing::TestWithParam<RandomBlitCase> {};

// Each round gives surface and model the same random contents, applies the blit to both and
// compares the whole surface, so a write outside the clipped area shows up as well.
TEST_P(SurfaceRandomBlits, MatchAPixelByPixelModel) {
    const RandomBlitCase& param = GetParam();
    const int kSurfaceWidth = param.surfaceWidth;
    constexpr int kSurfaceHeight = 40;
    TestBackend backend;
    Display display{backend};
    Surface surface(display, kSurfaceWidth, kSurfaceHeight);
    // The seed is fixed, so a failing round comes back on the next run. Adding or moving a call of
    // next() changes the numbers after it.
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t range) {
        // Unsigned arithmetic wraps at 2^32 by definition. The shift drops the low eight bits,
        // which repeat with short periods in such a generator.
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % range);
    };
    // Gives 'A' (65) to 'h' (104), so it cannot produce '*' (42), the clear index at first.
    auto opaqueIndex = [&] { return static_cast<char>('A' + next(40)); };
    std::vector<std::string> rows(param.height, std::string(param.width, 'a'));
    for (auto& row : rows) {
        bool clear = next(2) == 0;
        for (int x = 0; x < param.width;) {
            // With longestRun 9 a run has 1 to 9 pixels, and clear and opaque runs alternate. With
            // 1, each pixel is decided on its own by clearPercent.
            const int run = param.longestRun == 1 ? 1 : 1 + next(param.longestRun);
            for (int k = 0; k < run && x < param.width; ++k, ++x) {
                const bool keyHere = param.longestRun == 1 ? next(100) < param.clearPercent : clear;
                row[x] = keyHere ? static_cast<char>(testpic::kBlueIndex) : opaqueIndex();
            }
            clear = !clear;
        }
    }
    Bitmap opaque = MakeBitmap(rows);
    ASSERT_TRUE(opaque.IsLoaded());
    // Starts with the same pixels as opaque, but only this one gets a transparent colour, so '*'
    // is drawn from one and skipped in the other.
    Bitmap keyed = opaque;
    keyed.SetTransparentColour(0, 0, 255);
    ASSERT_TRUE(keyed.HasTransparency());

    for (int round = 0; round < 600; ++round) {
        // Rounds 149, 299, 449 and 599. A converted copy kept from an earlier blit must not be
        // used after this write, or the comparison below fails.
        if (round % 150 == 149) {
            for (Bitmap* picture : {&opaque, &keyed}) {
                uint8_t* pixels = picture->MutablePixels();
                for (int k = 0; k < 200; ++k)
                    pixels[next(picture->Stride() * picture->Height())] = static_cast<uint8_t>(opaqueIndex());
            }
        }
        if (round == 300) {
            // From now on 'A' is the picture's clear index and pure blue is drawn.
            const uint32_t colour = testpic::ColourPackingTo('A');
            // 'A' is 65, or 2 * 32 + 1, so its colour has red 0, green 8 and blue 8, passed in
            // that order.
            keyed.SetTransparentColour(colour & 0xFF, (colour >> 8) & 0xFF, colour >> 16);
            ASSERT_EQ(keyed.TransparentIndex(), 'A');
        }
        // Kind 0 draws the picture without transparency, 1 the keyed one with its own clear index,
        // 2 the keyed one with a random index from opaqueIndex as key.
        const int kind = next(3);
        const Bitmap& bitmap = kind == 0 ? opaque : keyed;
        // Now and then an index other than the picture's own is passed; only that one is clear then.
        const uint8_t key = kind == 2 ? static_cast<uint8_t>(opaqueIndex()) : bitmap.TransparentIndex();
        // With random contents instead of one background colour, a pixel wrongly written or left
        // alone would hardly match by chance.
        std::vector<uint16_t> expected(kSurfaceWidth * kSurfaceHeight);
        for (size_t i = 0; i < expected.size(); ++i)
            expected[i] = static_cast<uint16_t>(next(65536));
        std::copy(expected.begin(), expected.end(), surface.Pixels());
        const int spanX = kSurfaceWidth + param.width;
        // Left runs from -30 to spanX - 31 and top from -20 to 59. Right and bottom are drawn
        // independently, so many rectangles are empty or inverted, and Blit must still return
        // true. The braces guarantee evaluation from left to right, so the order of these next()
        // calls does not depend on the compiler.
        const Rect to{next(spanX) - 30, next(80) - 20, next(spanX) - 30, next(80) - 20};
        // From -15 to width + 14, so part or all of the span can miss the picture; sourceY does
        // the same with a margin of 10.
        const int sourceX = next(param.width + 30) - 15;
        const int sourceY = next(param.height + 20) - 10;
        const bool mirrored = next(2) == 1;
        // The model walks the unclipped rectangle and drops pixels one by one, so mirroring uses
        // the full width.
        for (int r = 0; r < to.Height(); ++r) {
            for (int c = 0; c < to.Width(); ++c) {
                const int x = to.left + c;
                const int y = to.top + r;
                const int index =
                    bitmap.PixelAt(mirrored ? sourceX + to.Width() - 1 - c : sourceX + c, sourceY + r, false);
                // A negative index means the position is outside the picture. The bounds must be
                // checked before expected is indexed.
                if (x < 0 || y < 0 || x >= kSurfaceWidth || y >= kSurfaceHeight || index < 0)
                    continue;
                if (bitmap.HasTransparency() && index == key)
                    continue;
                // The palette turns the index into a pixel, so a drawn '*' is 0x001F and not 42.
                expected[y * kSurfaceWidth + x] = bitmap.Palette16()[index];
            }
        }
        ASSERT_TRUE(surface.Blit(to, &bitmap, sourceX, sourceY, key, mirrored));
        ASSERT_TRUE(std::equal(expected.begin(), expected.end(), surface.Pixels()))
            << "round " << round << " rect " << to.left << "," << to.top << "," << to.right << ","
            << to.bottom << " source " << sourceX << "," << sourceY << " mirrored " << mirrored << " kind "
            << kind;
    }
}

// Only the last case sets clearPercent and surfaceWidth: at 6 percent, about one pixel in
// seventeen is clear, so many groups of eight are wholly opaque.
INSTANTIATE_TEST_SUITE_P(Pictures, SurfaceRandomBlits,
                         ::testing::Values(RandomBlitCase{"ScatteredClearPixels", 53, 37, 1},
                                           RandomBlitCase{"ShortRuns", 97, 23, 9},
                                           RandomBlitCase{"LongRuns", 260, 31, 70},
                                           RandomBlitCase{"RareClearPixelsInWideRows", 2600, 9, 1, 6, 2200}),
                         [](const auto& info) { return std::string(info.param.name); });

class PresentTest : public ::testing::Test {
  protected:
    TestBackend backend;
    Display display{backend};
    Surface back{display, 800, 600};
};

// The surface is covered with the key except for a 10 x 5 block, so presenting may change only
// those 50 screen pixels.
TEST_F(PresentTest, PureBlueLeavesTheScreenAsItWas) {
    std::fill(display.ScreenPixels(), display.ScreenPixels() + 800 * 600, uint16_t{0x1234});
    ASSERT_TRUE(back.SetColourKey(kTransparentColour));
    ASSERT_TRUE(back.Fill(Rect{0, 0, 800, 600}, kTransparentColour));
    ASSERT_TRUE(back.Fill(Rect{100, 200, 110, 205}, 0x00FF0016));  // dark blue is not the key
    ASSERT_TRUE(back.Present(0, 0, Rect{0, 0, 800, 600}));
    EXPECT_EQ(backend.framesShown, 1);
    ASSERT_EQ(backend.frame.size(), 800u * 600u);
    EXPECT_EQ(backend.frame[0], 0x1234);
    EXPECT_EQ(backend.frame[200 * 800 + 100], 0x101F);
    // The block's last pixel: right 110 and bottom 205 are exclusive, so the row below still shows
    // the old screen.
    EXPECT_EQ(backend.frame[204 * 800 + 109], 0x101F);
    EXPECT_EQ(backend.frame[205 * 800 + 109], 0x1234);
    EXPECT_EQ(std::count(backend.frame.begin(), backend.frame.end(), 0x101F), 50);
}

// No SetColourKey here, so blue is an ordinary colour and replaces all 480,000 screen pixels.
TEST_F(PresentTest, WithoutAKeyEveryPixelIsCopied) {
    ASSERT_TRUE(back.Fill(Rect{0, 0, 800, 600}, kTransparentColour));
    ASSERT_TRUE(back.Present(0, 0, Rect{0, 0, 800, 600}));
    EXPECT_EQ(std::count(backend.frame.begin(), backend.frame.end(), kTransparentPixel), 800 * 600);
}

TEST_F(PresentTest, ClipsTheSourceAndTheScreen) {
    ASSERT_TRUE(back.Fill(Rect{0, 0, 800, 600}, 0x000000FF));
    // 20 x 20 at (790, 590): only 10 x 10 reach the screen; a source partly outside the surface is cut too.
    ASSERT_TRUE(back.Present(790, 590, Rect{0, 0, 20, 20}));
    ASSERT_TRUE(back.Present(-5, -5, Rect{-10, -10, 10, 10}));
    // Only surface columns 795 to 799 exist, so five pixels land at x 0 to 4 of the top row.
    ASSERT_TRUE(back.Present(0, 0, Rect{795, 0, 900, 1}));
    ASSERT_TRUE(back.Present(900, 900, Rect{0, 0, 800, 600}));
    const uint16_t red = 0xF800;
    // The three patches do not overlap and the frame keeps what earlier Present calls drew, so
    // their sizes add up: 10 x 10, 10 x 10 and 5 x 1.
    EXPECT_EQ(std::count(backend.frame.begin(), backend.frame.end(), red), 100 + 100 + 5);
    EXPECT_EQ(backend.frame[599 * 800 + 799], red);
    EXPECT_EQ(backend.frame[589 * 800 + 799], 0);
    // Surface (0, 0) is source offset 10 from the rectangle's left, so it lands at screen (5, 5).
    EXPECT_EQ(backend.frame[4 * 800 + 4], 0);
    EXPECT_EQ(backend.frame[5 * 800 + 5], red);
    EXPECT_EQ(backend.frame[14 * 800 + 14], red);
    EXPECT_EQ(backend.frame[15 * 800 + 15], 0);
    EXPECT_EQ(backend.frame[4], red);
    EXPECT_EQ(backend.frame[5], 0);
}

// Key and picture pixels mixed at random, in rectangles of every width around the groups the present works
// in: each screen pixel is the surface's where that is not the key, else what the screen showed.
TEST_F(PresentTest, KeyedPixelsKeepTheScreenWhereverTheyFall) {
    const uint16_t key = PackColour(kTransparentColour);
    ASSERT_TRUE(back.SetColourKey(kTransparentColour));
    uint32_t seed = 9;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int y = 0; y < 600; ++y) {
        // About one pixel in three becomes the key.
        for (int x = 0; x < 800; ++x)
            back.Pixels()[y * 800 + x] = next() % 3 == 0 ? key : static_cast<uint16_t>(next() >> 16);
    }
    struct Case {
        Rect source;
        Point at;
    };
    // The widths are 800, 1, 7, 9, 23 and 799, so all but the first are one off a multiple of
    // eight. Each rectangle fits both surface and screen, so clipping plays no part.
    const Case cases[] = {{{0, 0, 800, 600}, {0, 0}}, {{3, 5, 4, 9}, {11, 2}},
                          {{1, 7, 8, 8}, {0, 300}},   {{5, 1, 14, 40}, {787, 7}},
                          {{17, 0, 40, 3}, {5, 590}}, {{0, 100, 799, 101}, {1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.source.Width()) + " wide at " + std::to_string(c.at.x));
        // Kept apart from the screen because Present overwrites the screen in place.
        std::vector<uint16_t> before(800 * 600);
        for (uint16_t& pixel : before)
            pixel = static_cast<uint16_t>(next() >> 16);
        std::copy(before.begin(), before.end(), display.ScreenPixels());
        ASSERT_TRUE(back.Present(c.at.x, c.at.y, c.source));
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                // Goes back from screen to surface: in the fourth case screen (787, 7) is surface
                // (5, 1), the source's top left corner.
                const Point from{x - c.at.x + c.source.left, y - c.at.y + c.source.top};
                uint16_t expected = before[y * 800 + x];
                // Contains comes first, so PixelAt is asked only about points inside the source
                // rectangle.
                if (c.source.Contains(from) && back.PixelAt(from.x, from.y) != key)
                    expected = back.PixelAt(from.x, from.y);
                // ASSERT stops at the first wrong pixel instead of reporting up to 480,000 of
                // them.
                ASSERT_EQ(display.ScreenPixels()[y * 800 + x], expected) << x << "," << y;
            }
        }
    }
}

}  // namespace
