/*
 * Tests how a 16-bit frame reaches a 32-bit window: colours are widened, the picture is scaled by
 * one factor and centred between bars, and painting can be limited to a range of rows.
 * FrameFit::Of works out the place first, and FramePainter then uses it with a pixel layout.
 * PaintedWindow joins a numbered frame, a painter and a sentinel-filled buffer, so a test can tell
 * painted pixels from untouched ones. FindChangedRows is tested by itself on two frames.
 */
#include "platform/FramePainter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using platform::FindChangedRows;
using platform::FrameFit;
using platform::FramePainter;
using platform::PixelLayout32;

namespace {

// With the default layout widened colours stay within 0xFFFFFF, so a painted pixel can't equal
// this value, whose top byte is 0x12.
constexpr uint32_t kSentinel = 0x12345678;

// The widening as written out channel by channel.
uint32_t Widened(uint16_t pixel, const PixelLayout32& layout) {
    const uint32_t r = pixel >> 11;
    const uint32_t g = (pixel >> 5) & 63;
    const uint32_t b = pixel & 31;
    // The high bits are repeated below each channel so that full brightness is reached: five-bit
    // 31 gives 248 | 7 = 255, and six-bit 63 gives 252 | 3 = 255. Shifts alone would stop at 248
    // and 252.
    return (r << 3 | r >> 2) << layout.redShift | (g << 2 | g >> 4) << layout.greenShift |
           (b << 3 | b >> 2) << layout.blueShift | layout.set;
}

// A frame whose every pixel differs from its neighbours'.
std::vector<uint16_t> NumberedFrame(int width, int height) {
    std::vector<uint16_t> frame(static_cast<size_t>(width) * height);
    // The product is taken before the shift, then cut to 16 bits: pixel 0 is 0 and pixel 1 is
    // 28403.
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = static_cast<uint16_t>(i * 2654435761u >> 7);
    return frame;
}

TEST(FramePainterTest, WidensEveryPixelExactlyInAnyByteOrder) {
    const PixelLayout32 layouts[] = {{16, 8, 0, 0}, {0, 8, 16, 0xFF000000}, {24, 16, 8, 0xFF}};
    for (const PixelLayout32& layout : layouts) {
        SCOPED_TRACE(layout.redShift);
        const FramePainter painter(FrameFit::Of(800, 600, 800, 600), layout);
        // The counter is wider than a pixel: a uint16_t would wrap to 0 after 65535 and the loop
        // would not end.
        for (uint32_t pixel = 0; pixel < 65536; ++pixel) {
            const uint16_t p = static_cast<uint16_t>(pixel);
            ASSERT_EQ(painter.Widen(p), Widened(p, layout)) << pixel;
        }
    }
    const FramePainter painter(FrameFit::Of(800, 600, 800, 600), PixelLayout32{});
    EXPECT_EQ(painter.Widen(0xF800), 0xFF0000u);
    EXPECT_EQ(painter.Widen(0x07E0), 0x00FF00u);
    EXPECT_EQ(painter.Widen(0x001F), 0x0000FFu);
    EXPECT_EQ(painter.Widen(0xFFFF), 0xFFFFFFu);
}

TEST(FramePainterTest, FitScalesByOneFactorBetweenBars) {
    struct Case {
        int windowWidth;
        int windowHeight;
        Rect place;
    };
    // The smaller ratio decides: for 1280x720 that is 720 / 600 = 1.2, so the picture is 960 wide
    // and starts at (1280 - 960) / 2 = 160. Right and bottom lie one past the last pixel.
    const Case cases[] = {
        {800, 600, {0, 0, 800, 600}},      // the game's own size
        {1280, 720, {160, 0, 1120, 720}},  // wider: bars at the sides
        {1000, 500, {167, 0, 833, 500}},   // 666 pixels of picture, rounded down
        {800, 1000, {0, 200, 800, 800}},   // taller: bars above and below
        {1600, 1200, {0, 0, 1600, 1200}},  // twice the size
        {1, 1, {0, 0, 1, 1}},              // never an empty place
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight));
        const Rect place = FrameFit::Of(800, 600, c.windowWidth, c.windowHeight).place;
        EXPECT_EQ(place.left, c.place.left);
        EXPECT_EQ(place.top, c.place.top);
        EXPECT_EQ(place.right, c.place.right);
        EXPECT_EQ(place.bottom, c.place.bottom);
    }
}

TEST(FramePainterTest, FitMapsPointsBothWaysAndBarsToTheNearestEdge) {
    const FrameFit fit = FrameFit::Of(800, 600, 1280, 720);
    struct Case {
        Point window;
        Point picture;
    };
    // The factor is 1.2 and the picture starts at x = 160, so (256, 72) gives (96 / 1.2, 72 / 1.2)
    // = (80, 60). A point on a bar is held to the picture: x = 1270 counts as 1119, and 959 / 1.2
    // rounds down to 799.
    const Case toPicture[] = {
        {{640, 360}, {400, 300}},  {{160, 0}, {0, 0}}, {{256, 72}, {80, 60}},
        {{1270, 700}, {799, 583}}, {{5, 5}, {0, 4}},   {{-50, 9999}, {0, 599}},
    };
    for (const Case& c : toPicture) {
        const Point p = fit.ToPicture(c.window);
        EXPECT_EQ(p.x, c.picture.x) << c.window.x << "," << c.window.y;
        EXPECT_EQ(p.y, c.picture.y) << c.window.x << "," << c.window.y;
    }
    // Every picture point comes back from the window point it is shown at.
    for (const Point p : {Point{0, 0}, Point{799, 599}, Point{401, 123}, Point{37, 590}}) {
        // Rounding down in ToWindow would fail here: 401 * 1.2 = 481.2, and 481 comes back as 400,
        // while 482 gives 401.
        const Point back = fit.ToPicture(fit.ToWindow(p));
        EXPECT_EQ(back.x, p.x);
        EXPECT_EQ(back.y, p.y);
    }
}

// Paints a small frame into a window buffer of its own and checks every pixel against the nearest one.
class PaintedWindow {
  public:
    PaintedWindow(int frameWidth, int frameHeight, int width, int height)
        : width(width),
          height(height),
          frame(NumberedFrame(frameWidth, frameHeight)),
          painter(FrameFit::Of(frameWidth, frameHeight, width, height), PixelLayout32{}),
          pixels(static_cast<size_t>(width) * height, kSentinel) {}

    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    uint32_t Expected(int x, int y) const {
        const FrameFit& fit = painter.Fit();
        // Valid just inside the place, where the offsets are not negative and the division rounds
        // down. With 6 frame rows on 15 window rows, window row 7 shows frame row 7 * 6 / 15 = 2.
        const int column = (x - fit.place.left) * fit.pictureWidth / fit.place.Width();
        const int row = (y - fit.place.top) * fit.pictureHeight / fit.place.Height();
        return painter.Widen(frame[static_cast<size_t>(row) * fit.pictureWidth + column]);
    }
    Rect Paint(int top, int bottom) {
        return painter.PaintRows(frame.data(), top, bottom, pixels.data(), static_cast<size_t>(width));
    }

    int width;
    int height;
    std::vector<uint16_t> frame;
    FramePainter painter;
    std::vector<uint32_t> pixels;
};

TEST(FramePainterTest, PaintsEveryWindowPixelFromTheNearestFramePixel) {
    struct Case {
        int frameWidth, frameHeight, width, height;
    };
    const Case cases[] = {{8, 6, 8, 6}, {8, 6, 13, 9}, {8, 6, 21, 6}, {8, 6, 5, 4}, {3, 2, 16, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        PaintedWindow window(c.frameWidth, c.frameHeight, c.width, c.height);
        const Rect painted = window.Paint(0, c.frameHeight);
        const Rect& place = window.painter.Fit().place;
        EXPECT_EQ(painted.top, place.top);
        EXPECT_EQ(painted.bottom, place.bottom);
        // Without this the bars would still hold the sentinel and fail the check for 0 below.
        window.painter.PaintBars(window.pixels.data(), static_cast<size_t>(c.width), c.width, c.height);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const bool inPlace = place.Contains(Point{x, y});
                ASSERT_EQ(window.At(x, y), inPlace ? window.Expected(x, y) : 0u) << x << "," << y;
            }
        }
    }
}

TEST(FramePainterTest, PaintsOnlyTheWindowRowsOfTheChangedFrameRows) {
    // Six frame rows on fifteen window rows: frame row r covers window rows ceil(2.5 r) to ceil(2.5 (r + 1)).
    struct Case {
        int top, bottom, firstWindowRow, windowRowsEnd;
    };
    // Ranges past the frame are cut to its rows, so 4..9 counts as 4..6, and nothing is left of
    // -3..0.
    const Case cases[] = {{0, 1, 0, 3},   {1, 2, 3, 5},  {2, 4, 5, 10}, {5, 6, 13, 15},
                          {4, 9, 10, 15}, {-3, 0, 0, 0}, {3, 3, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.top) + ".." + std::to_string(c.bottom));
        PaintedWindow window(8, 6, 20, 15);
        const Rect painted = window.Paint(c.top, c.bottom);
        if (c.firstWindowRow == c.windowRowsEnd) {
            EXPECT_TRUE(painted.IsEmpty());
        } else {
            EXPECT_EQ(painted.top, c.firstWindowRow);
            EXPECT_EQ(painted.bottom, c.windowRowsEnd);
        }
        for (int y = 0; y < window.height; ++y) {
            // The picture fills this window without bars, so a row is painted across its full
            // width or not at all. In the empty cases no row is inside, so the whole buffer must
            // be untouched.
            const bool inside = y >= c.firstWindowRow && y < c.windowRowsEnd;
            for (int x = 0; x < window.width; ++x)
                ASSERT_EQ(window.At(x, y), inside ? window.Expected(x, y) : kSentinel) << x << "," << y;
        }
    }
}

TEST(FramePainterTest, ChangedRowsSpanFromTheFirstToTheLastDifference) {
    constexpr int kWidth = 5;
    constexpr int kHeight = 7;
    struct Case {
        std::vector<Point> changed;
        int top, bottom;
    };
    // The bottom is exclusive, and equal rows between two differences are included: rows 1 and 5
    // give 1..6. The points (4, 0) and (4, 6) catch a search that misses the last pixel of a row.
    const Case cases[] = {
        {{}, 0, 0},       {{{2, 3}}, 3, 4},         {{{4, 0}}, 0, 1},
        {{{0, 6}}, 6, 7}, {{{1, 1}, {3, 5}}, 1, 6}, {{{0, 0}, {4, 6}}, 0, 7},
    };
    const std::vector<uint16_t> before = NumberedFrame(kWidth, kHeight);
    for (const Case& c : cases) {
        std::vector<uint16_t> after = before;
        for (const Point p : c.changed)
            after[static_cast<size_t>(p.y) * kWidth + p.x] ^= 1;
        const platform::ChangedRows rows = FindChangedRows(before.data(), after.data(), kWidth, kHeight);
        EXPECT_EQ(rows.top, c.top) << c.changed.size();
        EXPECT_EQ(rows.bottom, c.bottom) << c.changed.size();
    }
}

}  // namespace
