#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tools/disc/Canvas.h"
#include "tools/disc/Image.h"

namespace disc {

struct Fonts;

// The game's bitmap font. Its glyph cells are copied whole, background included, so every screen area where
// the game writes text is painted in exactly kFontBackground.
constexpr Rgb kFontBackground{255, 248, 228};
constexpr int kGlyphHeight = 24;
constexpr int kCaretCode = 1000;
constexpr const char* kFontBitmapName = "int/shrift2.bmp";

struct Glyph {
    int code = 0;  // code page 1251 byte as a signed char; 1000 is the caret
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

struct FontSheet {
    std::unique_ptr<Canvas> canvas;
    std::vector<Glyph> glyphs;
};

// Printable ASCII, Cyrillic А..я, Ё, ё and the caret.
std::vector<int> RequiredFontCodes();
FontSheet DrawFontSheet(const Fonts& fonts);
std::string FontXml(const std::vector<Glyph>& glyphs, const std::string& bitmapName);

}  // namespace disc
