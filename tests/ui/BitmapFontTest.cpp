/*
 * Builds a font from a small picture and an XML glyph table, then checks measuring, drawing and
 * the blinking caret by reading single pixels of the back buffer. The glyphs differ in colour, so
 * one pixel tells which of them was drawn. The fixture writes the description before a test
 * constructs its font; the last two tests take away the description or the picture to show what
 * still works.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "platform/Cp1251.h"
#include "ui/BitmapFont.h"

namespace {

// The low byte is red and the third byte is blue, the reverse of the usual web order.
constexpr uint32_t kBlue = 0x00FF0000;
constexpr uint32_t kRed = 0x000000FF;
constexpr uint32_t kGreen = 0x0000FF00;
constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kGrey = 0x00808080;
constexpr uint32_t kBlack = 0x00000000;

// A 30-wide red "A" whose first column is pure blue, a 30-wide green "B", a 4-wide white caret and a
// 10-wide black Cyrillic capital А, each 10 high.
LibEntry FontPicture() {
    // The width is the sum of the glyphs: 30 + 30 + 4 + 10 = 74.
    return LibEntry{"font.bmp", MakeBmp(74, 10, {kBlue, kRed, kGreen, kWhite, kBlack}, [](int x, int) {
                        if (x == 0)
                            return 0;
                        if (x < 30)
                            return 1;
                        if (x < 60)
                            return 2;
                        if (x < 64)
                            return 3;
                        return 4;
                    })};
}

// Code 65 sits inside a group and 67 comes twice, to test the search and the rule for repeats.
// Code 1000 is the caret, outside the range of a byte, so text can't ask for it. Code -64 is byte
// 0xC0 read as signed: 192 - 256.
const char* const kFontXml =
    "<boot dib=\"font.bmp\">"
    "<item code=\"67\" x=\"0\" y=\"0\" w=\"5\" h=\"5\"/>"
    "<group><item code=\"65\" x=\"0\" y=\"0\" w=\"30\" h=\"10\"/></group>"
    "<item code=\"66\" x=\"30\" y=\"0\" w=\"30\" h=\"10\"/>"
    "<item code=\"1000\" x=\"60\" y=\"0\" w=\"4\" h=\"10\"/>"
    "<item code=\"-64\" x=\"64\" y=\"0\" w=\"10\" h=\"10\"/>"
    "<item code=\"67\" x=\"30\" y=\"0\" w=\"7\" h=\"8\"/>"
    "</boot>";

class BitmapFontTest : public ::testing::Test {
  protected:
    BitmapFontTest() : env({FontPicture()}) { env.WriteScrFile("shrift2.xml", kFontXml); }

    void Clear() { env.BackBuffer().Fill(Rect{0, 0, 800, 600}, kGrey); }
    uint16_t At(int x, int y) { return env.BackBuffer().PixelAt(x, y); }
    // The back buffer holds 16-bit pixels, so expected colours must go through the same conversion
    // before they are compared.
    static uint16_t Px(uint32_t colour) { return UiEnvironment::Pixel(colour); }

    UiEnvironment env;
};

TEST_F(BitmapFontTest, GlyphTableFromTheDescription) {
    BitmapFont font(env.backend, env.config);
    Rect glyph;
    ASSERT_TRUE(font.HasGlyph('A', &glyph)) << "items anywhere in the document";
    EXPECT_EQ(glyph.right, 30);
    ASSERT_TRUE(font.HasGlyph('C', &glyph));
    EXPECT_EQ(glyph.left, 30) << "a later item with the same code replaces the earlier";
    EXPECT_EQ(glyph.Width(), 7);
    EXPECT_EQ(glyph.Height(), 8);
    EXPECT_TRUE(font.HasGlyph(-64, nullptr));
    EXPECT_FALSE(font.HasGlyph('x', &glyph));
    EXPECT_EQ(font.TextWidth(platform::Utf8ToCp1251("А"), false), 10) << "byte 0xC0 is code -64";
    // A and B give 30 + 30, and the unknown x adds nothing. With the caret the next line expects 4
    // more.
    EXPECT_EQ(font.TextWidth("AxB", false), 60);
    EXPECT_EQ(font.TextWidth("AxB", true), 64);
}

TEST_F(BitmapFontTest, DrawsClosedUpWithEveryPixelCopied) {
    BitmapFont font(env.backend, env.config);
    Clear();
    // The pen goes from 100 to 130 after A, stays there for x, and reaches 160 after B, so the
    // Cyrillic glyph covers 160 to 169.
    font.DrawText(&env.BackBuffer(), 100, 200, "AxB" + platform::Utf8ToCp1251("А"), 1000, false);
    EXPECT_EQ(At(100, 200), Px(kBlue)) << "the font has no transparent colour";
    EXPECT_EQ(At(129, 209), Px(kRed));
    EXPECT_EQ(At(130, 200), Px(kGreen)) << "B follows A with no gap for the missing x";
    EXPECT_EQ(At(131, 205), Px(kGreen));
    EXPECT_EQ(At(160, 200), Px(kBlack)) << "Cyrillic capital A";
    EXPECT_EQ(At(169, 209), Px(kBlack));
    EXPECT_EQ(At(170, 200), Px(kGrey));
    EXPECT_EQ(At(100, 210), Px(kGrey));
}

TEST_F(BitmapFontTest, StopsOnlyWhenThePenHasPassedTheWidth) {
    BitmapFont font(env.backend, env.config);
    Clear();
    // Glyph 17 starts at 16 * 30 = 480, not yet past 490, so it is drawn through to 509. The width
    // limits where a glyph may start, not where it ends.
    font.DrawText(&env.BackBuffer(), 0, 0, std::string(20, 'B'), 490, false);
    EXPECT_EQ(At(480, 5), Px(kGreen)) << "the 17th glyph starts at pen 480";
    EXPECT_EQ(At(509, 5), Px(kGreen)) << "and is drawn whole";
    EXPECT_EQ(At(510, 5), Px(kGrey)) << "pen 510 is past 490";
    EXPECT_EQ(font.TextWidth(std::string(20, 'B'), false), 600);
}

TEST_F(BitmapFontTest, CaretShowsForAHundredMillisecondsInFourHundred) {
    BitmapFont font(env.backend, env.config);
    // The caret shows while the time modulo 400 is below 100: 1250 leaves 50 and shows, 1350
    // leaves 150 and hides.
    const std::vector<std::pair<uint32_t, bool>> phases = {
        {0, true}, {99, true}, {100, false}, {399, false}, {400, true}, {1250, true}, {1350, false}};
    for (const auto& [now, visible] : phases) {
        env.backend.now = now;
        Clear();
        font.DrawText(&env.BackBuffer(), 50, 50, "", 100, true);
        EXPECT_EQ(At(51, 55) == Px(kWhite), visible) << "at " << now << " ms";
    }
    env.backend.now = 0;
    Clear();
    font.DrawText(&env.BackBuffer(), 50, 50, "B", 100, true);
    // B covers 50 to 79, so the caret covers 80 to 83.
    EXPECT_EQ(At(81, 55), Px(kWhite)) << "after the text";
    Clear();
    font.DrawText(&env.BackBuffer(), 50, 50, "B", 100, false);
    EXPECT_EQ(At(81, 55), Px(kGrey));
}

TEST(BitmapFontMissing, NoDescriptionMeansAnEmptyFont) {
    UiEnvironment env({FontPicture()});
    BitmapFont font(env.backend, env.config);
    EXPECT_FALSE(font.HasGlyph('A', nullptr));
    // The caret is a glyph from the same table, so with no description it adds no width either.
    EXPECT_EQ(font.TextWidth("AB", true), 0);
    env.BackBuffer().Fill(Rect{0, 0, 800, 600}, kGrey);
    font.DrawText(&env.BackBuffer(), 0, 0, "AB", 100, true);
    EXPECT_EQ(env.BackBuffer().PixelAt(5, 5), UiEnvironment::Pixel(kGrey));
}

TEST(BitmapFontMissing, BitmapThatDoesNotLoadStillMeasures) {
    // The picture is absent but the description is there; widths come from the description alone,
    // and drawing leaves the buffer as it was.
    UiEnvironment env({});
    env.WriteScrFile("shrift2.xml", kFontXml);
    BitmapFont font(env.backend, env.config);
    EXPECT_EQ(font.TextWidth("AB", false), 60);
    env.BackBuffer().Fill(Rect{0, 0, 800, 600}, kGrey);
    font.DrawText(&env.BackBuffer(), 0, 0, "AB", 100, false);
    EXPECT_EQ(env.BackBuffer().PixelAt(5, 5), UiEnvironment::Pixel(kGrey));
}

}  // namespace
