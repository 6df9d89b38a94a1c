/*
 * Splits UTF-8 text into characters, turns it to capitals and paints it as a row of playful
 * letters. Both the capitals and the painting build on the same splitter, so a Cyrillic letter of
 * two bytes counts as one letter. The painter measures the letters first, because the row can be
 * centred only when its full width is known, and then draws them one by one from the left.
 */
#include "tools/disc/TitleLetters.h"

#include <cctype>
#include <cmath>

#include "tools/disc/Fonts.h"
#include "tools/disc/Paint.h"
#include "tools/disc/Scenery.h"

namespace disc {
namespace {

const uint32_t kLetterColours[] = {0xff5a4a, 0xffa12e, 0xffd82e, 0x6ad13f, 0x3fb8e8,
                                   0x6a7cff, 0xc46aff, 0xff6ab4, 0xff8a3a};

}  // namespace

std::string Utf8Upper(const std::string& utf8) {
    std::string out;
    for (const std::string& c : Utf8Characters(utf8)) {
        if (c.size() == 1) {
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c[0])));
            continue;
        }
        // Cyrillic: U+0430..U+044F to U+0410..U+042F, U+0451 to U+0401.
        unsigned code = c.size() == 2 ? ((c[0] & 0x1Fu) << 6) | (c[1] & 0x3Fu) : 0;
        // For example the bytes D1 8F give 0x44F, which becomes 0x42F and is written as D0 AF. The
        // lead byte can change too, so both bytes are built anew. Anything outside these ranges is
        // copied as it is.
        if (code >= 0x430 && code <= 0x44F) {
            code -= 0x20;
        } else if (code == 0x451) {
            code = 0x401;
        } else {
            out += c;
            continue;
        }
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

std::vector<std::string> Utf8Characters(const std::string& utf8) {
    std::vector<std::string> out;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The first byte alone gives the length; the bytes after it are not checked. If the text
        // ends inside a character, substr returns just the bytes that are left and the loop ends.
        size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(utf8.substr(i, n));
        i += n;
    }
    return out;
}

void PaintTitleLetters(cairo_t* cr, const FontFace& face, const std::string& utf8, double cx, double baseline,
                       double size, const std::vector<LetterMotion>& motion) {
    std::vector<std::string> letters = Utf8Characters(utf8);
    cairo_save(cr);
    cairo_set_font_face(cr, face.Face());
    cairo_set_font_size(cr, size);
    std::vector<double> advances;
    double total = 0;
    const double spacing = size * 0.02;
    for (const std::string& letter : letters) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, letter.c_str(), &e);
        advances.push_back(e.x_advance + spacing);
        total += e.x_advance + spacing;
    }
    Colour ink = InkColour();
    double x = cx - total / 2;
    for (size_t i = 0; i < letters.size(); ++i) {
        // Letters beyond the end of the motion list stand at rest.
        LetterMotion m = i < motion.size() ? motion[i] : LetterMotion{};
        double tilt = (i % 2 == 0 ? -1 : 1) * 0.07;
        double bob = (i % 3) * size * 0.04;
        cairo_save(cr);
        // The origin moves to the middle of the letter's baseline, so tilt and squash work around
        // its foot. A squash of 0.2 makes the letter 1.1 times as wide and 0.8 times as high,
        // still standing on the line.
        cairo_translate(cr, x + advances[i] / 2, baseline - bob - m.drop);
        cairo_rotate(cr, tilt);
        cairo_scale(cr, 1 + m.squash * 0.5, 1 - m.squash);
        cairo_text_extents_t e;
        cairo_text_extents(cr, letters[i].c_str(), &e);
        double lx = -e.x_advance / 2;
        Colour body = Hex(kLetterColours[i % std::size(kLetterColours)]);
        // Deep shadow block, outline, body gradient, then a glossy highlight clipped to the letter.
        cairo_move_to(cr, lx + size * 0.05, size * 0.06);
        cairo_text_path(cr, letters[i].c_str());
        SetColour(cr, ink);
        cairo_set_line_width(cr, size * 0.16);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
        cairo_move_to(cr, lx, 0);
        cairo_text_path(cr, letters[i].c_str());
        SetColour(cr, Hex(0xffffff));
        // Strokes are centred on the outline, so each narrower layer leaves a rim of the one
        // before. At size 100 white reaches 5 pixels out and ink 2.5, and the body fill then
        // covers their inner halves.
        cairo_set_line_width(cr, size * 0.1);
        cairo_stroke_preserve(cr);
        SetColour(cr, ink);
        cairo_set_line_width(cr, size * 0.05);
        cairo_stroke_preserve(cr);
        SetVerticalGradient(cr, e.y_bearing, 0,
                            {{0, Lighter(body, 0.35)}, {0.55, body}, {1, Darker(body, 0.2)}});
        cairo_fill_preserve(cr);
        cairo_clip(cr);
        // y_bearing is negative above the baseline, so the highlight covers the top 42 percent of
        // the letter. The margin of 10 is cut off by the clip.
        cairo_rectangle(cr, lx - 10, e.y_bearing - 10, e.x_advance + 20, -e.y_bearing * 0.42 + 10);
        SetColour(cr, Hex(0xffffff, 0.35));
        cairo_fill(cr);
        cairo_restore(cr);
        x += advances[i];
    }
    cairo_restore(cr);
}

}  // namespace disc
