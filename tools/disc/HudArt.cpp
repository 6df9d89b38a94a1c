// Pictures drawn over a run: hearts, the digit strip, mine timers and the progress track.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "tools/disc/LevelArt.h"
#include "tools/disc/LevelKit.h"
#include "tools/disc/ObjectParts.h"

namespace disc {
namespace {

using parts::Ink;

// Each cell ends one column before the next begins: "0" covers columns 0 to 30, column 31 stays
// unused, and "1" starts at 32. Keep these numbers in step with the columns the game reads, since
// BuildDigits places the glyphs by them alone.
struct DigitCell {
    const char* text;
    int x;
    int w;
};

// The game copies each glyph from exactly these columns of "cifri.bmp", all rows 0 to 30.
constexpr std::array<DigitCell, 11> kDigits = {{{"0", 0, 31},
                                                {"1", 32, 16},
                                                {"2", 49, 28},
                                                {"3", 78, 28},
                                                {"4", 107, 27},
                                                {"5", 135, 27},
                                                {"6", 163, 31},
                                                {"7", 195, 28},
                                                {"8", 224, 29},
                                                {"9", 254, 31},
                                                {":", 286, 14}}};
// This is where the colon's cell ends, 286 + 14, so a change to the last cell has to be repeated
// here.
constexpr int kDigitsW = 300;
constexpr int kDigitsH = 31;

// Shared by the pictures below. Dithering is held low because strong dithering would speckle flat
// fills and thin outlines once the colours are reduced.
QuantizeOptions Crisp() {
    QuantizeOptions options;
    options.dithering = 0.2f;
    return options;
}

// Traces from the bottom tip up the left lobe to the notch, then mirrors that curve down the right
// side. With cy = 20 and s = 16 the tip lies at y = 34.4 and the notch at 12.8. It only adds a
// path, and cairo_fill and cairo_clip use the path up, so BuildHeart calls it again before each
// layer.
void HeartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.3, cy + s * 0.1, cx - s * 1.0, cy - s * 1.0, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 1.0, cy - s * 1.0, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

// A heart cut into four quarters around its middle, filled from the top-left lobe down the left side and
// round to the top-right: the first quarter lost is a whole lobe, a dark hollow beside the cut lines, so
// three quarters never reads as a full heart, and one quarter is still a lobe, not a sliver at the tip.
// With no quarter filled it is the empty outline that keeps a lost heart's place.
bool BuildHeart(Art& art, const std::string& name, int quarters) {
    const int w = 42, h = 38;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.Cr();
    const double cx = w / 2.0, cy = h / 2.0 + 1, s = 16;
    HeartPath(cr, cx, cy, s);
    SetColour(cr, quarters == 0 ? Hex(0xe8e2ec) : Hex(0x5e5470));
    cairo_fill(cr);
    // Top-left, bottom-left, bottom-right, top-right.
    // Cut through the middle, the lobes above hold as much as the point below.
    const double cut = cy;
    const struct {
        double x, y;
        bool top;
    } corners[4] = {{0, 0, true}, {0, cut, false}, {cx, cut, false}, {cx, 0, true}};
    cairo_save(cr);
    for (int q = 0; q < quarters; ++q)
        cairo_rectangle(cr, corners[q].x, corners[q].y, cx, corners[q].top ? cut : h - cut);
    cairo_clip(cr);
    HeartPath(cr, cx, cy, s);
    SetRadialGradient(cr, cx - 6, cy - 8, 26, {{0, Hex(0xff8a9a)}, {0.6, Hex(0xf0304a)}, {1, Hex(0xb01830)}});
    cairo_fill(cr);
    parts::Ellipse(cr, cx - 7, cy - 5, 4, 2.6);
    SetColour(cr, Hex(0xffffff, 0.9));
    cairo_fill(cr);
    cairo_restore(cr);
    if (quarters > 0 && quarters < 4) {
        cairo_save(cr);
        HeartPath(cr, cx, cy, s);
        cairo_clip(cr);
        cairo_move_to(cr, cx, 0);
        cairo_line_to(cr, cx, h);
        cairo_move_to(cr, 0, cut);
        cairo_line_to(cr, w, cut);
        SetColour(cr, Ink());
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    HeartPath(cr, cx, cy, s);
    SetColour(cr, quarters == 0 ? Hex(0x6a5a78) : Ink());
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return art.out.Picture(name, canvas, Crisp());
}

bool BuildDigits(Art& art) {
    Canvas canvas(kDigitsW, kDigitsH);
    cairo_t* cr = canvas.Cr();
    TextStyle style;
    style.face = &art.fonts.bold;
    style.size = 30;
    style.top = Hex(0xfff6b0);
    style.bottom = Hex(0xffb42a);
    style.outline = Ink();
    style.outlineWidth = 2.5;
    for (const DigitCell& cell : kDigits) {
        // A cairo clip can only shrink, so it is saved and restored for each cell; otherwise the
        // second cell's clip would meet the first one's in an empty area and no further glyph
        // would show. For "1" the clip keeps columns 33 to 46 of the cell's 32 to 47, and a glyph
        // that is too wide loses its edges.
        cairo_save(cr);
        // One column stays clear at each side so neighbouring glyphs never touch.
        cairo_rectangle(cr, cell.x + 1, 0, cell.w - 2, kDigitsH);
        cairo_clip(cr);
        DrawTextCentred(cr, style, cell.text, cell.x + cell.w / 2.0, kDigitsH / 2.0);
        cairo_restore(cr);
    }
    return art.out.Picture("cifri.bmp", canvas, Crisp());
}

// A green upward arrow under a red ring with a slash. Like the two painters after it, it uses
// fixed coordinates meant for the 44 by 44 canvas made in BuildMineTimers.
void PaintNoJump(cairo_t* cr) {
    cairo_move_to(cr, 22, 6);
    cairo_line_to(cr, 34, 20);
    cairo_line_to(cr, 27, 20);
    cairo_line_to(cr, 27, 34);
    cairo_line_to(cr, 17, 34);
    cairo_line_to(cr, 17, 20);
    cairo_line_to(cr, 10, 20);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0x6ac23a), Ink(), 2.5);
    cairo_arc(cr, 22, 22, 18, 0, 2 * M_PI);
    cairo_move_to(cr, 9, 35);
    cairo_line_to(cr, 35, 9);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 7);
    // The path is kept so the same ring and slash can be stroked twice: ink at width 7, then red
    // at width 4, which leaves an ink rim of 1.5 on each side.
    cairo_stroke_preserve(cr);
    SetColour(cr, Hex(0xf0403a));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// A snowflake of three lines through the centre, 60 degrees apart, the first one vertical. Each
// line is stroked wide in ink and then narrower in pale blue over it.
void PaintFreeze(cairo_t* cr) {
    for (int i = 0; i < 3; ++i) {
        double a = i * M_PI / 3 + M_PI / 2;
        for (int pass = 0; pass < 2; ++pass) {
            cairo_move_to(cr, 22 - 18 * std::cos(a), 22 - 18 * std::sin(a));
            cairo_line_to(cr, 22 + 18 * std::cos(a), 22 + 18 * std::sin(a));
            for (int end = -1; end <= 1; end += 2) {
                double ex = 22 + end * 12 * std::cos(a), ey = 22 + end * 12 * std::sin(a);
                for (int side = -1; side <= 1; side += 2) {
                    // The half turn for the negative end makes the twigs point outward at both
                    // ends. For the vertical line that end's twigs start at (22, 10) and finish
                    // near y = 5.4; without the turn they would point back to the centre.
                    double b = a + side * 0.7 + (end < 0 ? M_PI : 0);
                    cairo_move_to(cr, ex, ey);
                    cairo_line_to(cr, ex + 6 * std::cos(b), ey + 6 * std::sin(b));
                }
            }
            SetColour(cr, pass == 0 ? Ink() : Hex(0x9fe0ff));
            cairo_set_line_width(cr, pass == 0 ? 6.5 : 3.5);
            cairo_stroke(cr);
        }
    }
}

// A snail, painted back to front: the body, the shell over it, the spiral on the shell, then the
// two eye stalks.
void PaintSlow(cairo_t* cr) {
    cairo_move_to(cr, 4, 38);
    cairo_curve_to(cr, 6, 30, 30, 30, 40, 34);
    cairo_curve_to(cr, 42, 38, 36, 40, 30, 40);
    cairo_line_to(cr, 4, 40);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0xc8e07a), Ink(), 2.5);
    cairo_arc(cr, 20, 24, 13, 0, 2 * M_PI);
    parts::Shaded(cr, Hex(0xe89a4a), 20, 24, 13);
    cairo_move_to(cr, 20, 24);
    // The radius grows with the angle, 0.85 per radian, for almost two full turns. The last step,
    // near a = 12.3, gives a radius of about 10.5, which stays inside the shell's 13.
    for (double a = 0; a < 4 * M_PI; a += 0.3) {
        cairo_line_to(cr, 20 + std::cos(a) * a * 0.85, 24 + std::sin(a) * a * 0.85);
    }
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (double x : {36.0, 40.0}) {
        cairo_move_to(cr, x - 2, 33);
        cairo_line_to(cr, x, 24);
        SetColour(cr, Ink());
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_arc(cr, x, 23, 2.2, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

bool BuildMineTimers(Art& art) {
    // The position in this table sets the file number, so the first painter makes mine_ico1.bmp;
    // reordering the entries would swap the pictures.
    void (*painters[])(cairo_t*) = {PaintNoJump, PaintFreeze, PaintSlow};
    for (int i = 0; i < 3; ++i) {
        Canvas icon(44, 44);
        painters[i](icon.Cr());
        if (!art.out.Picture("mines/mine_ico" + std::to_string(i + 1) + ".bmp", icon, Crisp())) {
            return false;
        }
    }
    // The slot is larger than the 52 by 7 bar below: centred, the bar leaves 6 columns at each
    // side and 4 rows above and below.
    Canvas slot(64, 15);
    RoundedRectPath(slot.Cr(), 1.5, 1.5, 61, 12, 6);
    FillAndOutline(slot.Cr(), Hex(0x4a3a5a), Ink(), 2.5);
    if (!art.out.Picture("mines/ico_bar_fon.bmp", slot, Crisp())) {
        return false;
    }
    // Drawn opaque, so every pixel is part of the bar.
    Canvas bar(52, 7);
    // The rectangle lies on whole pixels and matches the canvas exactly, so no edge pixel is left
    // partly covered.
    cairo_rectangle(bar.Cr(), 0, 0, 52, 7);
    SetVerticalGradient(bar.Cr(), 0, 7, {{0, Hex(0xfff07a)}, {0.5, Hex(0xffb42a)}, {1, Hex(0xe07a1a)}});
    cairo_fill(bar.Cr());
    return art.out.Picture("mines/ico_bar.bmp", bar, Crisp());
}

// The run's track: a little road from a green flag to a chequered one; the marker rides on it.
bool BuildProgress(Art& art) {
    const int w = 104, h = 40;
    Canvas track(w, h);
    cairo_t* cr = track.Cr();
    RoundedRectPath(cr, 2, 28, w - 4, 10, 5);
    FillAndOutline(cr, Hex(0xe8d8b8), Ink(), 2.5);
    // Nine dashes of length 4, starting at x = 12, 22 and so on up to 92, gathered into one path
    // and stroked together.
    for (double x = 12; x < w - 10; x += 10) {
        cairo_move_to(cr, x, 33);
        cairo_line_to(cr, x + 4, 33);
    }
    SetColour(cr, Hex(0xb09a78));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int side = 0; side < 2; ++side) {
        // The poles stand at x = 6 and x = 96. The left flag extends right to 22 and the right one
        // left to 80, so both stay on the canvas.
        double px = side == 0 ? 6 : w - 8;
        cairo_move_to(cr, px, 30);
        cairo_line_to(cr, px, 6);
        SetColour(cr, Ink());
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_rectangle(cr, side == 0 ? px : px - 16, 6, 16, 11);
        FillAndOutline(cr, side == 0 ? Hex(0x4cc23a) : Hex(0xffffff), Ink(), 2);
        if (side == 1) {
            // Four ink squares alternate between the upper and lower half of the white flag: the
            // first starts at y = 6, the second at 11.5. The white squares are simply the fill
            // showing through.
            for (int k = 0; k < 4; ++k) {
                cairo_rectangle(cr, px - 16 + k * 4, 6 + (k % 2) * 5.5, 4, 5.5);
            }
            SetColour(cr, Ink());
            cairo_fill(cr);
        }
    }
    if (!art.out.Picture("int/trace.bmp", track, Crisp())) {
        return false;
    }
    Canvas marker(12, 12);
    // The radius plus half the outline is 4.6 + 1 = 5.6, which just fits the 12-pixel canvas
    // around its centre at 6.
    cairo_arc(marker.Cr(), 6, 6, 4.6, 0, 2 * M_PI);
    SetRadialGradient(marker.Cr(), 4.5, 4.5, 7, {{0, Hex(0xffe07a)}, {1, Hex(0xff7a2a)}});
    cairo_fill_preserve(marker.Cr());
    SetColour(marker.Cr(), Ink());
    cairo_set_line_width(marker.Cr(), 2);
    cairo_stroke(marker.Cr());
    return art.out.Picture("int/trace_dvigun.bmp", marker, Crisp());
}

}  // namespace

// The HUD's medal: a small gold star medal on its ribbon, shown next to the count of medals collected.
bool BuildMedalIcon(Art& art) {
    Canvas icon(30, 36);
    cairo_t* cr = icon.Cr();
    // The ribbon comes first because its point at y = 17 has to disappear behind the disc, whose
    // top edge is at y = 12.
    cairo_move_to(cr, 8, 1);
    cairo_line_to(cr, 15, 17);
    cairo_line_to(cr, 22, 1);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0x3a9cf0), Ink(), 2);
    cairo_arc(cr, 15, 23, 11, 0, 2 * M_PI);
    parts::Shaded(cr, Hex(0xffc83a), 15, 23, 11);
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart alternate between radius 7 for the tips and 3 for the
        // notches. Since y grows downward, -90 degrees points up: the first tip is at (15, 16),
        // the next notch near (16.8, 20.6).
        const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 == 0 ? 7 : 3;
        if (i == 0)
            cairo_move_to(cr, 15 + r * std::cos(a), 23 + r * std::sin(a));
        else
            cairo_line_to(cr, 15 + r * std::cos(a), 23 + r * std::sin(a));
    }
    cairo_close_path(cr);
    SetColour(cr, Hex(0xfff6b0));
    cairo_fill(cr);
    return art.out.Picture("int/medal_ico.bmp", icon, Crisp());
}

// The sign before points rising where they were earned, in the digits' colours.
bool BuildPlusSign(Art& art) {
    Canvas plus(24, 24);
    cairo_t* cr = plus.Cr();
    cairo_rectangle(cr, 9, 3, 6, 18);
    cairo_rectangle(cr, 3, 9, 18, 6);
    // The two colours repeat style.top and style.bottom of BuildDigits by value, so a change there
    // must be copied here.
    SetVerticalGradient(cr, 3, 21, {{0, Hex(0xfff6b0)}, {1, Hex(0xffb42a)}});
    cairo_fill_preserve(cr);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    return art.out.Picture("int/plus.bmp", plus, Crisp());
}

// A sticky violet puddle with bubbles, as under the glue mine, that holds a Hero's feet.
bool BuildGlue(Art& art) {
    // Wider than his shadow, so it shows round it.
    const int w = 108, h = 22;
    Canvas glue(w, h);
    cairo_t* cr = glue.Cr();
    cairo_move_to(cr, 4, h - 6);
    cairo_curve_to(cr, 8, 3, 34, 5, w / 2.0, 7);
    cairo_curve_to(cr, 74, 4, 100, 3, w - 4, h - 6);
    cairo_curve_to(cr, w - 10, h - 1, 12, h - 1, 4, h - 6);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0xb46ae8), Ink(), 2.5);
    for (const auto& [x, y, r] : {std::array<double, 3>{20, 11, 3.5}, {48, 9, 2.5}, {84, 11, 4}}) {
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        SetColour(cr, Hex(0xe6c8ff));
        cairo_fill(cr);
    }
    for (double x : {30.0, 72.0}) {
        cairo_move_to(cr, x, h - 6);
        cairo_curve_to(cr, x - 2, h - 2, x + 2, h - 1, x, h - 1);
        SetColour(cr, Hex(0x8a4ac0));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    return art.out.Picture("int/glue.bmp", glue, Crisp());
}

bool BuildHud(Art& art) {
    // Full, three quarters, half, one quarter, empty.
    for (int i = 0; i <= 4; ++i) {
        // The file number counts the quarters lost, so gals0.bmp is the full heart and gals4.bmp
        // the empty one.
        if (!BuildHeart(art, "gals" + std::to_string(i) + ".bmp", 4 - i)) {
            return false;
        }
    }
    // The chain stops at the first builder that fails; pictures written before it are not removed
    // here.
    return BuildMedalIcon(art) && BuildPlusSign(art) && BuildGlue(art) && BuildDigits(art) &&
           BuildMineTimers(art) && BuildProgress(art);
}

}  // namespace disc
