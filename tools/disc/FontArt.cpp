/*
 * Draws the game's bitmap font and the XML that tells where each glyph lies. The list of codes is
 * measured on a tiny canvas, laid out in rows, and then painted into a sheet of the height this
 * gave. The same glyph records drive both the painting and the XML, so picture and coordinates
 * agree. Measuring and painting must use the same face and size, or the cells won't fit their
 * letters.
 */
#include "tools/disc/FontArt.h"

#include <cmath>

#include "tools/disc/Art.h"
#include "tools/disc/Paint.h"

namespace disc {
namespace {

constexpr int kSheetWidth = 512;
constexpr double kFontSize = 20;
const Colour kText = Hex(0x3a2616);

// The character a code stands for, as UTF-8.
std::string Utf8ForCode(int code) {
    // Codes arrive as signed chars, so the mask restores the byte: -1 becomes 0xFF, then U+044F,
    // written as D1 8F. The caret must not get here, because 1000 would be masked to 0xE8 and come
    // out as a letter.
    unsigned byte = static_cast<unsigned>(code) & 0xFF;
    unsigned unicode = byte;
    if (byte >= 0xC0) {
        unicode = 0x410 + (byte - 0xC0);
    } else if (byte == 0xA8) {
        unicode = 0x401;
    } else if (byte == 0xB8) {
        unicode = 0x451;
    }
    std::string out;
    if (unicode < 0x80) {
        out += static_cast<char>(unicode);
    } else {
        // Two bytes are enough, since the highest character here is U+0451.
        out += static_cast<char>(0xC0 | (unicode >> 6));
        out += static_cast<char>(0x80 | (unicode & 0x3F));
    }
    return out;
}

// The font must already be set on cr. The advance is used because a space has no ink to measure;
// it is rounded and given one spare pixel, so 9.4 becomes 10.
int GlyphWidth(cairo_t* cr, int code) {
    if (code == kCaretCode) {
        return 4;
    }
    cairo_text_extents_t e;
    cairo_text_extents(cr, Utf8ForCode(code).c_str(), &e);
    return std::max(2, static_cast<int>(std::lround(e.x_advance)) + 1);
}

}  // namespace

// Gives 162 codes: 95 ASCII, 64 letters, two more letters and the caret. Upper bytes are stored as
// negative numbers, such as -64 for 0xC0, and 1000 can't collide with any of them.
std::vector<int> RequiredFontCodes() {
    std::vector<int> codes;
    for (int c = 32; c <= 126; ++c) {
        codes.push_back(c);
    }
    for (int byte = 0xC0; byte <= 0xFF; ++byte) {
        codes.push_back(static_cast<signed char>(byte));
    }
    codes.push_back(static_cast<signed char>(0xA8));
    codes.push_back(static_cast<signed char>(0xB8));
    codes.push_back(kCaretCode);
    return codes;
}

FontSheet DrawFontSheet(const Fonts& fonts) {
    std::vector<int> codes = RequiredFontCodes();
    // Measure first, to know the sheet's height.
    Canvas probe(1, 1);
    cairo_set_font_face(probe.Cr(), fonts.bold.Face());
    cairo_set_font_size(probe.Cr(), kFontSize);
    FontSheet sheet;
    int x = 0, y = 0;
    for (int code : codes) {
        int w = GlyphWidth(probe.Cr(), code);
        // A glyph that ends exactly at 512 still fits; one 10 wide at x 505 would reach 515 and
        // opens a new row.
        if (x + w > kSheetWidth) {
            x = 0;
            y += kGlyphHeight;
        }
        sheet.glyphs.push_back(Glyph{code, x, y, w, kGlyphHeight});
        x += w;
    }
    sheet.canvas = std::make_unique<Canvas>(kSheetWidth, y + kGlyphHeight);
    cairo_t* cr = sheet.canvas->Cr();
    cairo_set_source_rgb(cr, kFontBackground.red / 255.0, kFontBackground.green / 255.0,
                         kFontBackground.blue / 255.0);
    cairo_paint(cr);
    cairo_set_font_face(cr, fonts.bold.Face());
    cairo_set_font_size(cr, kFontSize);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    // Centres the line in the 24 pixel cell on a whole pixel: ascent 18 and descent 5 give 18.5,
    // rounded to 19.
    const double baseline = std::round((kGlyphHeight - (font.ascent + font.descent)) / 2 + font.ascent);
    SetColour(cr, kText);
    for (const Glyph& glyph : sheet.glyphs) {
        // The clip keeps overhanging strokes out of the next cell. It can only shrink, so without
        // the restore the following glyphs would vanish.
        cairo_save(cr);
        cairo_rectangle(cr, glyph.x, glyph.y, glyph.w, glyph.h);
        cairo_clip(cr);
        if (glyph.code == kCaretCode) {
            // A bar 2 wide in the 4 wide cell, with a free pixel on each side.
            cairo_rectangle(cr, glyph.x + 1, glyph.y + 2, 2, glyph.h - 4);
            cairo_fill(cr);
        } else {
            cairo_move_to(cr, glyph.x, glyph.y + baseline);
            cairo_show_text(cr, Utf8ForCode(glyph.code).c_str());
        }
        cairo_restore(cr);
    }
    return sheet;
}

std::string FontXml(const std::vector<Glyph>& glyphs, const std::string& bitmapName) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<boot dib=\"" + bitmapName + "\">\n";
    for (const Glyph& g : glyphs) {
        xml += "  <item code=\"" + std::to_string(g.code) + "\" x=\"" + std::to_string(g.x) + "\" y=\"" +
               std::to_string(g.y) + "\" w=\"" + std::to_string(g.w) + "\" h=\"" + std::to_string(g.h) +
               "\"/>\n";
    }
    xml += "</boot>\n";
    return xml;
}

bool BuildFont(Art& art) {
    FontSheet sheet = DrawFontSheet(art.fonts);
    QuantizeOptions options;
    options.dithering = 0;
    // Reserves the background in the palette, so quantizing can't shift it away from the colour
    // painted under the game's text.
    options.fixedColours = {kFontBackground};
    return art.out.Picture(kFontBitmapName, *sheet.canvas, options) &&
           art.out.ScriptFile("shrift2.xml", FontXml(sheet.glyphs, kFontBitmapName));
}

}  // namespace disc
