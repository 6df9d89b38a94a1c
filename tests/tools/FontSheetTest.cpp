/*
 * Draws the font sheet and checks what a reader of it depends on: one box for each required
 * character code, boxes that stay on the canvas and do not overlap, and a background colour that
 * survives quantizing. The XML test uses two hand-made glyphs, so it needs neither fonts nor a
 * canvas.
 */
#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "tools/disc/FontArt.h"
#include "tools/disc/Fonts.h"
#include "tools/disc/Quantizer.h"

namespace disc {
namespace {

TEST(FontSheet, CoversEveryRequiredCodeInsideTheSheet) {
    Fonts fonts;
    ASSERT_TRUE(fonts.IsOk());
    FontSheet sheet = DrawFontSheet(fonts);
    std::map<int, Glyph> byCode;
    for (const Glyph& g : sheet.glyphs) {
        // emplace keeps the first entry and returns false for a repeated code, so a duplicate is
        // reported and does not overwrite.
        EXPECT_TRUE(byCode.emplace(g.code, g).second) << "code " << g.code << " twice";
        EXPECT_GE(g.x, 0);
        EXPECT_GE(g.y, 0);
        EXPECT_GT(g.w, 0);
        EXPECT_LE(g.x + g.w, sheet.canvas->Width());
        EXPECT_LE(g.y + g.h, sheet.canvas->Height());
        EXPECT_GE(g.h, 22);
        EXPECT_LE(g.h, 24);
    }
    std::vector<int> required;
    for (int c = 32; c <= 126; ++c) {
        required.push_back(c);
    }
    for (int c = -64; c <= -1; ++c) {  // А (0xC0) .. я (0xFF) as signed bytes
        required.push_back(c);
    }
    // These lie outside the unbroken range above: Ё is byte 0xA8, 168 - 256 = -88, and ё is 0xB8,
    // 184 - 256 = -72.
    required.insert(required.end(), {-88, -72, 1000});  // Ё, ё, caret
    for (int code : required) {
        EXPECT_TRUE(byCode.count(code)) << "no glyph for " << code;
    }
    // Cells do not overlap: glyphs in one row follow each other.
    for (const Glyph& a : sheet.glyphs) {
        for (const Glyph& b : sheet.glyphs) {
            if (&a != &b && a.y == b.y) {
                // Touching is allowed, as right edges are exclusive: a box at x 0 with width 10
                // may be followed by one at x 10.
                EXPECT_TRUE(a.x + a.w <= b.x || b.x + b.w <= a.x) << a.code << " and " << b.code;
            }
        }
    }
    // Proportional: a wide letter is wider than a narrow one.
    EXPECT_GT(byCode['W'].w, byCode['i'].w);
}

TEST(FontSheet, BackgroundSurvivesQuantizingExactly) {
    Fonts fonts;
    FontSheet sheet = DrawFontSheet(fonts);
    QuantizeOptions options;
    // Dithering could carry colour error from nearby letters into background pixels and move them
    // to another palette entry.
    options.dithering = 0;
    options.fixedColours = {kFontBackground};
    Quantizer quantizer(options);
    auto image = quantizer.Quantize(sheet.canvas->ToRgba());
    ASSERT_TRUE(image);
    // A space has no ink, so every pixel of its box must come back as the background.
    const Glyph* space = nullptr;
    for (const Glyph& g : sheet.glyphs) {
        if (g.code == ' ') {
            space = &g;
        }
    }
    ASSERT_NE(space, nullptr);
    for (int y = space->y; y < space->y + space->h; ++y) {
        for (int x = space->x; x < space->x + space->w; ++x) {
            EXPECT_EQ(image->palette[image->pixels[y * image->width + x]], kFontBackground);
        }
    }
}

TEST(FontSheet, XmlNamesTheBitmapAndEveryGlyph) {
    std::string xml = FontXml({{-64, 1, 2, 3, 24}, {1000, 4, 0, 2, 24}}, "int/shrift2.bmp");
    EXPECT_NE(xml.find("<boot dib=\"int/shrift2.bmp\">"), std::string::npos);
    EXPECT_NE(xml.find("<item code=\"-64\" x=\"1\" y=\"2\" w=\"3\" h=\"24\"/>"), std::string::npos);
    EXPECT_NE(xml.find("<item code=\"1000\""), std::string::npos);
}

}  // namespace
}  // namespace disc
