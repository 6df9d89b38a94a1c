/*
 * Draws the HUD onto an 800 by 600 test screen and compares single pixels with the places where
 * hearts, digits, medals, mine timers, the progress track and the loading panel belong. The test
 * pictures are filled with letters, so a pixel tells which picture or glyph was drawn there, and 0
 * means nothing was. Pictures go onto the disc first, then HudImages is built from its config and
 * Hud from the images. Tests that loop over cases on one screen clear it before each drawing.
 */
#include "world/Hud.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/AnimFixtures.h"
#include "world/HudImages.h"

namespace {

using fixtures::Filled;

// The pictures and the expected positions are both computed from these sizes, so they change
// together.
constexpr int kIconW = 8;
constexpr int kIconH = 6;
constexpr int kBackgroundW = 30;
constexpr int kMedalW = 12;
constexpr int kMedalH = 35;
constexpr int kBarW = 20;
// Full blue in 5-6-5 pixels: what the key colour looks like when a picture is copied without
// transparency.
constexpr uint16_t kBlue = 0x001F;

// Glyph g of the digit picture is filled with index 'a' + g; the columns between glyphs are see-through.
char GlyphIndex(int glyph) {
    return static_cast<char>('a' + glyph);
}

// Builds 31 equal rows, the height of the digits, and takes each glyph's place from Hud's own
// tables. The 300 columns must reach past the last glyph, or the writes would leave the row.
std::vector<std::string> DigitPicture() {
    std::string row(300, '*');
    for (int g = 0; g <= Hud::kDigitColon; ++g) {
        for (int c = 0; c < Hud::GlyphWidth(g); ++c)
            row[Hud::GlyphSourceX(g) + c] = GlyphIndex(g);
    }
    return std::vector<std::string>(31, row);
}

// Holds the disc, the screen and the objects under test. hud is declared after images, so it is
// destroyed before the images it was built from.
class HudTest : public testing::Test {
  protected:
    void SetUp() override {
        disc.AddBitmap("gals0.bmp", Filled(kIconW, kIconH, 'F'));
        disc.AddBitmap("gals1.bmp", Filled(kIconW, kIconH, 'T'));
        disc.AddBitmap("gals2.bmp", Filled(kIconW, kIconH, 'H'));
        disc.AddBitmap("gals3.bmp", Filled(kIconW, kIconH, 'Q'));
        disc.AddBitmap("gals4.bmp", Filled(kIconW, kIconH, 'E'));
        disc.AddBitmap("int\\medal_ico.bmp", Filled(kMedalW, kMedalH, 'M'));
        disc.AddBitmap("cifri.bmp", DigitPicture());
        disc.AddBitmap("mines\\mine_ico1.bmp", Filled(10, 10, 'I'));
        disc.AddBitmap("mines\\mine_ico2.bmp", Filled(10, 10, 'J'));
        disc.AddBitmap("mines\\mine_ico3.bmp", Filled(10, 10, 'K'));
        disc.AddBitmap("mines\\ico_bar_fon.bmp", Filled(kBackgroundW, 8, 'B'));
        // The bar's last column is the key colour: the bar is drawn opaque, so it shows as blue.
        std::vector<std::string> bar = Filled(kBarW, 4, 'R');
        for (std::string& row : bar)
            row.back() = '*';
        disc.AddBitmap("mines\\ico_bar.bmp", bar);
        disc.AddBitmap("int\\trace.bmp", Filled(100, 10, 'P'));
        disc.AddBitmap("int\\trace_dvigun.bmp", Filled(4, 4, 'm'));
        // If this fails, SetUp ends and gtest skips the test body, so hud is not used while it is
        // null.
        ASSERT_TRUE(disc.Open());
        images = std::make_unique<HudImages>(disc.GetConfig());
        hud = std::make_unique<Hud>(*images);
    }

    // The glyphs drawn from x = 10 on row top, each where the previous one ended.
    void ExpectGlyphs(const std::vector<int>& glyphs, int top) const {
        int x = 10;
        for (int g : glyphs) {
            SCOPED_TRACE("glyph " + std::to_string(g) + " at x " + std::to_string(x));
            // Each glyph is checked at its top left and bottom right pixel, 30 rows apart, so a
            // wrong digit or a gap shows up as another letter or 0.
            EXPECT_EQ(screen.At(x, top), GlyphIndex(g));
            EXPECT_EQ(screen.At(x + Hud::GlyphWidth(g) - 1, top + 30), GlyphIndex(g));
            x += Hud::GlyphWidth(g);
        }
        EXPECT_EQ(screen.At(x, top), 0) << "nothing after the last glyph";
    }

    fixtures::DataDisc disc;
    fixtures::Screen screen;
    std::unique_ptr<HudImages> images;
    std::unique_ptr<Hud> hud;
};

TEST_F(HudTest, HeartsLineUpFromTheTopRightWithThePartialOneLeftmost) {
    struct Case {
        int energy;
        int slots;
        std::vector<char> icons;  // from the right edge leftwards
    };
    // One heart is worth 4 energy: 13 gives three full ones and a quarter, 14 a half, 15 three
    // quarters. Slots set a least number of hearts, not a limit: 9 with 5 slots gives two full,
    // one quarter and two empty, while 16 with 3 slots still shows four.
    const Case cases[] = {
        {12, 0, {'F', 'F', 'F'}},
        {13, 0, {'F', 'F', 'F', 'Q'}},
        {14, 0, {'F', 'F', 'F', 'H'}},
        {15, 0, {'F', 'F', 'F', 'T'}},
        {3, 0, {'T'}},
        {0, 0, {}},
        {20, 0, {'F', 'F', 'F', 'F', 'F'}},
        // Lost hearts keep their places as empty outlines, left of the part-filled one.
        {11, 3, {'F', 'F', 'T'}},
        {7, 3, {'F', 'T', 'E'}},
        {4, 3, {'F', 'E', 'E'}},
        {0, 3, {'E', 'E', 'E'}},
        {9, 5, {'F', 'F', 'Q', 'E', 'E'}},
        {16, 3, {'F', 'F', 'F', 'F'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("energy " + std::to_string(c.energy) + ", slots " + std::to_string(c.slots));
        screen.surface.Fill(Rect{0, 0, 800, 600}, 0);
        HudState state;
        state.energy = c.energy;
        state.heartSlots = c.slots;
        hud->DrawHud(screen.surface, state);
        for (size_t i = 0; i < c.icons.size(); ++i) {
            const int left = 800 - kIconW * static_cast<int>(i + 1);
            EXPECT_EQ(screen.At(left, 10), c.icons[i]);
            EXPECT_EQ(screen.At(left + kIconW - 1, 10 + kIconH - 1), c.icons[i]);
        }
        // The first column left of the hearts: 767 for four of them, 799 for none.
        const int beyond = 800 - kIconW * static_cast<int>(c.icons.size()) - 1;
        EXPECT_EQ(screen.At(beyond, 10), 0);
        EXPECT_EQ(screen.At(799, 9), 0);
        EXPECT_EQ(screen.At(799, 10 + kIconH), 0);
    }
}

TEST_F(HudTest, ScoreAndTimeDigits) {
    struct Case {
        int score;
        int seconds;
        std::vector<int> scoreGlyphs;
        std::vector<int> timeGlyphs;
    };
    const int colon = Hud::kDigitColon;
    // The time is shown as two digits each for minutes and seconds, so 75 is 01:15. The minutes
    // stop at 99: 6000 seconds, or 100:00, is expected as 99:00. The largest 32-bit int gives a
    // score of ten digits.
    const Case cases[] = {
        {105, 0, {1, 0, 5}, {0, 0, colon, 0, 0}},
        {0, 3599, {0}, {5, 9, colon, 5, 9}},
        {98, 6000, {9, 8}, {9, 9, colon, 0, 0}},
        {2147483647, 75, {2, 1, 4, 7, 4, 8, 3, 6, 4, 7}, {0, 1, colon, 1, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("score " + std::to_string(c.score) + ", seconds " + std::to_string(c.seconds));
        screen.surface.Fill(Rect{0, 0, 800, 600}, 0);
        HudState state;
        state.score = c.score;
        state.seconds = c.seconds;
        hud->DrawHud(screen.surface, state);
        ExpectGlyphs(c.scoreGlyphs, 10);
        ExpectGlyphs(c.timeGlyphs, 560);
        EXPECT_EQ(screen.At(10, 9), 0);
        EXPECT_EQ(screen.At(10, 41), 0);
    }
}

// Under the score: the medal icon, then the count in digits centred on the icon's height.
TEST_F(HudTest, MedalsAreCountedUnderTheScore) {
    for (int medals : {0, 7, 12}) {
        SCOPED_TRACE("medals " + std::to_string(medals));
        screen.surface.Fill(Rect{0, 0, 800, 600}, 0);
        HudState state;
        state.medals = medals;
        hud->DrawHud(screen.surface, state);
        EXPECT_EQ(screen.At(10, 48), 'M');
        EXPECT_EQ(screen.At(10 + kMedalW - 1, 48 + kMedalH - 1), 'M');
        const int digitsLeft = 10 + kMedalW + 4;
        // 48 + (35 - 31) / 2 = 50, so row 49 just above the digits must stay empty.
        const int digitsTop = 48 + (kMedalH - 31) / 2;
        int x = digitsLeft;
        for (char c : std::to_string(medals)) {
            EXPECT_EQ(screen.At(x, digitsTop), GlyphIndex(c - '0'));
            EXPECT_EQ(screen.At(x, digitsTop + 30), GlyphIndex(c - '0'));
            x += Hud::GlyphWidth(c - '0');
        }
        EXPECT_EQ(screen.At(x, digitsTop), 0);
        EXPECT_EQ(screen.At(digitsLeft, digitsTop - 1), 0) << "the count starts on the icon's middle";
    }
}

// Glyph 1 is 16 wide and glyph 0 is 31: 10 + 16 = 26 and 26 + 31 = 57. The columns are written
// out, so a wrong width in Hud fails here, while expectations that ask GlyphWidth would move along
// with it.
TEST_F(HudTest, ScoreOneHundredAndFiveStartsItsGlyphsAtTenTwentySixAndFiftySeven) {
    HudState state;
    state.score = 105;
    hud->DrawHud(screen.surface, state);
    EXPECT_EQ(screen.At(10, 10), GlyphIndex(1));
    EXPECT_EQ(screen.At(25, 10), GlyphIndex(1));
    EXPECT_EQ(screen.At(26, 10), GlyphIndex(0));
    EXPECT_EQ(screen.At(57, 10), GlyphIndex(5));
}

TEST_F(HudTest, RunningMinesTakeRoomFromTheRightAndShowTheirTimeLeft) {
    HudState state;
    state.timers = {10, 0, 5};
    state.timerStarts = {10, 7, 10};
    hud->DrawHud(screen.surface, state);

    const int slot0 = 790 - kBackgroundW;         // 760
    const int slot2 = slot0 - 10 - kBackgroundW;  // 720: slot 1 takes no room
    const int iconTop = 530 + (55 - 10) / 2;      // 552
    EXPECT_EQ(screen.At(slot0, 585), 'B');
    EXPECT_EQ(screen.At(slot0 + kBackgroundW - 1, 585), 'B');
    EXPECT_EQ(screen.At(slot0 + kBackgroundW, 585), 0);
    EXPECT_EQ(screen.At(slot0 + 10, iconTop), 'I');
    EXPECT_EQ(screen.At(slot0 + 9, iconTop), 0);
    EXPECT_EQ(screen.At(slot0 + 10, iconTop - 1), 0);
    EXPECT_EQ(screen.At(slot2, 585), 'B');
    EXPECT_EQ(screen.At(slot2 + 10, iconTop), 'K');
    EXPECT_EQ(screen.At(slot2 - 1, 585), 0);

    // A full timer puts the bar a whole bar width left of left + 6; half a timer half of it. Slot 2's
    // background, drawn later, covers the start of slot 0's bar.
    const int fullBar = slot0 + 6 - kBarW;
    EXPECT_EQ(screen.At(slot2 + kBackgroundW - 1, 589), 'B');
    EXPECT_EQ(screen.At(slot2 + kBackgroundW, 589), 'R');
    // Column 765 lies over slot 0's background, so a bar drawn with transparency would show 'B'
    // here.
    EXPECT_EQ(screen.At(fullBar + kBarW - 1, 589), kBlue) << "the bar is drawn opaque";
    const int halfBar = slot2 + 6 - kBarW / 2;
    EXPECT_EQ(screen.At(halfBar - 1, 589), 0);
    EXPECT_EQ(screen.At(halfBar, 589), 'R');
    EXPECT_EQ(screen.At(halfBar, 588), 0);
}

TEST_F(HudTest, ProgressMarkerFollowsTheHeroAcrossTheLevel) {
    struct Case {
        int scrollX;
        int heroX;
        int levelWidth;
        int markerX;
    };
    // The hero's place in the level is scrollX + heroX, scaled to 87 pixels and rounded down. 400
    // of 2400 gives 14, so the marker is at 168; 2000 + 400 is the far end, 154 + 87 = 241.
    const Case cases[] = {
        {0, 400, 2400, 154 + 400 * 87 / 2400},
        {2000, 400, 2400, 154 + 87},
        {1600, 400, 2400, 154 + 2000 * 87 / 2400},
        {0, 0, 2400, 154},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("marker " + std::to_string(c.markerX));
        screen.surface.Fill(Rect{0, 0, 800, 600}, 0);
        hud->DrawProgress(screen.surface, c.scrollX, c.heroX, c.levelWidth);
        EXPECT_EQ(screen.At(150, 560), 'P');
        EXPECT_EQ(screen.At(149, 560), 0);
        EXPECT_EQ(screen.At(c.markerX, 587), 'm');
        EXPECT_EQ(screen.At(c.markerX + 3, 590), 'm');
        EXPECT_EQ(screen.At(c.markerX - 1, 587), 0);
    }
}

// No share can be worked out from a width of 0, so the marker is left out. Row 588 lies within the
// marker's rows 587 to 590 and is searched across the whole screen.
TEST_F(HudTest, ALevelWithoutWidthDrawsTheTrackButNoMarker) {
    hud->DrawProgress(screen.surface, 0, 400, 0);
    EXPECT_EQ(screen.At(150, 560), 'P');
    for (int x = 0; x < 800; ++x)
        ASSERT_NE(screen.At(x, 588), 'm') << x;
}

// A long load: the track in the middle of the screen on a dark panel, the marker as far along as the load,
// and the share in per cent centred under it.
TEST_F(HudTest, LoadingShowsTheShareDoneOnTheTrack) {
    struct Case {
        long done;
        long total;
        std::vector<int> digits;
    };
    // The share is held between 0 and 100: 30 of 10 gives 100, -4 of 10 gives 0, and a total of 0
    // counts as finished.
    const Case cases[] = {
        {0, 10, {0}},        {5, 10, {5, 0}},   {10, 10, {1, 0, 0}},
        {30, 10, {1, 0, 0}}, {3, 0, {1, 0, 0}}, {-4, 10, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.done) + " of " + std::to_string(c.total));
        screen.surface.Fill(Rect{0, 0, 800, 600}, 0);
        hud->DrawLoading(screen.surface, c.done, c.total);
        // The number of digits stands for the share, which works for 0, 50 and 100; a case such as
        // 25 per cent would need its own value.
        const int percent = c.digits.size() == 3 ? 100 : c.digits.size() == 2 ? 50 : 0;
        // The 220x110 panel is centred, the 100-wide track 10 below its top.
        EXPECT_EQ(screen.At(289, 300), 0);
        EXPECT_EQ(screen.At(290, 245), screen.At(509, 354));
        EXPECT_NE(screen.At(290, 245), 0);
        EXPECT_EQ(screen.At(350, 255), 'P');
        EXPECT_EQ(screen.At(449, 264), 'P');
        // The marker starts 4 columns right of the track's left edge and 27 rows below its top,
        // the same offsets as in DrawProgress. At 50 per cent it is at 354 + 43 = 397.
        const int markerX = 354 + percent * 87 / 100;
        EXPECT_EQ(screen.At(markerX, 282), 'm');
        EXPECT_NE(screen.At(markerX - 1, 282), 'm');
        int width = 0;
        for (int g : c.digits)
            width += Hud::GlyphWidth(g);
        int x = (800 - width) / 2;
        for (int g : c.digits) {
            EXPECT_EQ(screen.At(x, 314), GlyphIndex(g));
            x += Hud::GlyphWidth(g);
        }
    }
}

}  // namespace
