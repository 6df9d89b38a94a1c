// The smaller screens opened from the main menu: sound settings, score table and about.
#include <cmath>

#include "tools/disc/Art.h"
#include "tools/disc/FontArt.h"
#include "tools/disc/Paint.h"
#include "tools/disc/Scenery.h"
#include "tools/disc/TitleLetters.h"
#include "tools/disc/Widgets.h"

namespace disc {
namespace {

// The order here is the column order of the button sheets. BuildButtonSheet uses a literal 3 for
// its loop and its canvas width, so another state has to be added there too.
const ButtonState kStates[] = {ButtonState::Up, ButtonState::Down, ButtonState::Hover};

// The style keeps a pointer to the bold face, so the fonts must outlive it. Callers change the
// returned copy for titles and headings.
TextStyle LabelStyle(const Fonts& fonts, double size) {
    TextStyle style;
    style.face = &fonts.bold;
    style.size = size;
    style.top = Hex(0x5a3418);
    style.bottom = Hex(0x3a2010);
    return style;
}

// A sheet of buttons: one row per entry, columns up, down and hover.
struct SheetRow {
    // The first character is read to choose the kind of button, so this must not be null.
    const char* textId;  // empty for a symbol button (a plain one with ButtonSymbol::None)
    ButtonSymbol symbol;
    uint32_t colour;
};

// Each state is painted into its own w x h cell, with the rows in the order given. Two rows of 64
// x 56 make a sheet of 192 x 112, the second row starting at y 56. The result is whatever writing
// the picture returns.
bool BuildButtonSheet(Art& art, const std::string& file, int w, int h, const std::vector<SheetRow>& rows,
                      double captionSize) {
    Canvas sheet(3 * w, static_cast<int>(rows.size()) * h);
    for (size_t row = 0; row < rows.size(); ++row) {
        ButtonLook look;
        look.body = Hex(rows[row].colour);
        look.captionSize = captionSize;
        // Buttons lower than 48 get a third of their height as corner radius; from 48 up it stays
        // at 16.
        look.radius = std::min(16.0, h / 3.0);
        for (int column = 0; column < 3; ++column) {
            double x = column * w, y = row * h;
            if (rows[row].textId[0] != '\0') {
                PaintButton(sheet.Cr(), art.fonts, x, y, w, h, art.texts.Get(rows[row].textId), look,
                            kStates[column]);
            } else {
                PaintSymbolButton(sheet.Cr(), x, y, w, h, rows[row].symbol, look, kStates[column]);
            }
        }
    }
    QuantizeOptions options;
    options.dithering = 0.5f;
    return art.out.Picture(file, sheet, options);
}

// Speaker with sound waves, beside the volume labels.
void PaintSpeaker(cairo_t* cr, double x, double cy) {
    Colour ink = InkColour();
    cairo_move_to(cr, x, cy - 6);
    cairo_line_to(cr, x + 8, cy - 6);
    cairo_line_to(cr, x + 18, cy - 14);
    cairo_line_to(cr, x + 18, cy + 14);
    cairo_line_to(cr, x + 8, cy + 6);
    cairo_line_to(cr, x, cy + 6);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0xff9a2a), ink, 2.5);
    for (int i = 1; i <= 2; ++i) {
        // Both waves are centred on the mouth of the cone and open 45 degrees to either side. The
        // outer one has radius 14 and ends at x + 32, short of the label that BuildSoundPicture
        // starts at x + 40.
        cairo_arc(cr, x + 18, cy, 7.0 * i, -M_PI / 4, M_PI / 4);
        SetColour(cr, ink);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
}

// A pair of beamed musical notes.
void PaintNotes(cairo_t* cr, double x, double y, const Colour& colour) {
    Colour ink = InkColour();
    // The whole figure is drawn in ink first and in colour second. Finishing the ink before any
    // colour keeps the outline of a stem from cutting across a coloured head. On the stems, widths
    // of 8 and 3.5 leave a rim of 2.25 on each side.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, x + 10, y + 22);
        cairo_line_to(cr, x + 10, y - 8);
        cairo_line_to(cr, x + 40, y - 16);
        cairo_line_to(cr, x + 40, y + 14);
        SetColour(cr, pass == 0 ? ink : colour);
        cairo_set_line_width(cr, pass == 0 ? 8 : 3.5);
        cairo_stroke(cr);
        for (double hx : {x + 3.0, x + 33.0}) {
            // The right head sits 8 higher than the left, matching the rise of the beam, so both
            // stems are equally long.
            double hy = hx < x + 20 ? y + 24 : y + 16;
            cairo_save(cr);
            cairo_translate(cr, hx, hy);
            cairo_rotate(cr, -0.4);
            cairo_scale(cr, 9, 6.5);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            // Restoring before the stroke keeps the pen round. Under the 9 by 6.5 scale the
            // outline would be hugely thick and uneven.
            cairo_restore(cr);
            SetColour(cr, pass == 0 ? ink : colour);
            if (pass == 0) {
                cairo_set_line_width(cr, 5);
                cairo_stroke_preserve(cr);
            }
            cairo_fill(cr);
        }
    }
}

// A snail: the slow end of the game speed row.
void PaintSnail(cairo_t* cr, double x, double cy) {
    Colour ink = InkColour();
    cairo_move_to(cr, x, cy + 10);
    cairo_curve_to(cr, x + 6, cy + 2, x + 30, cy + 4, x + 38, cy + 10);
    cairo_line_to(cr, x + 38, cy + 14);
    cairo_line_to(cr, x, cy + 14);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0xf2c46a), ink, 2.5);
    // The feelers start inside the body and lean left, so the snail faces left. The shell is
    // painted after them and covers part of the back.
    for (double dx : {4.0, 10.0}) {
        cairo_move_to(cr, x + dx, cy + 8);
        cairo_line_to(cr, x + dx - 4, cy - 6);
        SetColour(cr, ink);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    cairo_arc(cr, x + 24, cy, 12, 0, 2 * M_PI);
    FillAndOutline(cr, Hex(0xd9743a), ink, 2.5);
    // Starting at 0.5 instead of 0 leaves a gap in the inner ring, so it reads as a coil and not
    // as a second disc.
    cairo_arc(cr, x + 24, cy, 6, 0.5, 2 * M_PI);
    SetColour(cr, ink);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// A red heart centred on (cx, cy), s half its width.
void PaintHeart(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy + s * 0.9);
    // The two curves mirror each other, from the lower tip to the notch and back. A curve stays
    // inside its control points, so the lobes reach about 0.87 s to each side, some 11 pixels for
    // an s of 13.
    cairo_curve_to(cr, cx - s * 1.3, cy + s * 0.1, cx - s * 1.0, cy - s * 1.0, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 1.0, cy - s * 1.0, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0xf0503c), InkColour(), 2.5);
}

// Settings: the game draws the volume bars at (110, 82) and (110, 196), up to 495 x 26 each, the lit speed
// stones over the painted ones and the check mark in the box of the no-damage row.
constexpr int kSoundW = 720;
constexpr int kSoundH = 540;
constexpr double kSpeedLabelY = 300;
// The lit stones are laid over the painted ones, so a change to the row, spacing or radius has to
// be matched where the game places them. Six stones have five gaps: the centres run from 140 to
// 580.
constexpr double kStoneY = 352;
constexpr double kStoneFirstX = 140;
constexpr double kStoneSpacing = 88;
constexpr double kStoneRadius = 20;
constexpr double kNoDamageY = 442;

void PaintStone(cairo_t* cr, double cx, double cy, const Colour& fill) {
    cairo_arc(cr, cx, cy, kStoneRadius, 0, 2 * M_PI);
    FillAndOutline(cr, fill, InkColour(), 3);
}

void PaintSpeedRow(Art& art, cairo_t* cr) {
    TextStyle label = LabelStyle(art.fonts, 24);
    PaintSnail(cr, 108, kSpeedLabelY);
    DrawTextLeft(cr, label, art.texts.Get("settings.speed"), 156, kSpeedLabelY);
    // The groove reaches 34 beyond the first and last stone centres, from 106 to 614. Stones with
    // their outline take 21.5 of that, which leaves 12.5 free at each end.
    PaintRecess(cr, kStoneFirstX - 34, kStoneY - 28, 5 * kStoneSpacing + 68, 56, 26, Hex(0x6a4a30));
    TextStyle step = LabelStyle(art.fonts, 17);
    for (int i = 0; i < 6; ++i) {
        const double cx = kStoneFirstX + i * kStoneSpacing;
        PaintStone(cr, cx, kStoneY, Hex(0xcdb79a));
        // The six steps read 50 % to 100 %. At 42 below the stone centres they stand under the
        // groove, which ends 28 below.
        DrawTextCentred(cr, step, std::to_string(50 + 10 * i) + " %", cx, kStoneY + 42);
    }
}

void PaintNoDamageRow(Art& art, cairo_t* cr) {
    TextStyle label = LabelStyle(art.fonts, 24);
    // The box is painted empty, from 132 to 176 across and 420 to 464 down, because the tick is a
    // separate picture from BuildCheckMark.
    CartoonRoundedRect(cr, 132, kNoDamageY - 22, 44, 44, 9, Hex(0xfffaf0), InkColour(), 3);
    PaintHeart(cr, 194, kNoDamageY, 13);
    DrawTextLeft(cr, label, art.texts.Get("settings.nodamage"), 222, kNoDamageY);
}

bool BuildSoundPicture(Art& art) {
    Canvas canvas(kSoundW, kSoundH);
    cairo_t* cr = canvas.Cr();
    PaintPanel(cr, 0, 0, kSoundW, kSoundH, 28);
    // No ribbon here: the first volume label sits right under the heading.
    TextStyle title = LabelStyle(art.fonts, 30);
    title.top = Hex(0xffc04a);
    title.bottom = Hex(0xff8a1a);
    title.outline = InkColour();
    title.outlineWidth = 3;
    DrawTextCentred(cr, title, art.texts.Get("sound.title"), kSoundW / 2.0, 32);
    TextStyle label = LabelStyle(art.fonts, 24);
    const struct {
        const char* textId;
        double barY;
    } rows[] = {{"sound.menu", 82}, {"sound.game", 196}};
    for (const auto& row : rows) {
        PaintSpeaker(cr, 112, row.barY - 22);
        DrawTextLeft(cr, label, art.texts.Get(row.textId), 152, row.barY - 22);
        // The recess leaves a border of 4 around the bar that the game draws: it starts at 106 for
        // a bar at 110, and 503 x 34 is 495 x 26 plus 4 on every side.
        PaintRecess(cr, 106, row.barY - 4, 503, 34, 10, Hex(0x6a4a30));
    }
    // The game's own row under a line across the panel.
    cairo_move_to(cr, 40, 250.5);
    cairo_line_to(cr, kSoundW - 40, 250.5);
    SetColour(cr, Hex(0x9a5a26, 0.6));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The heading's colours and outline are kept for the second heading; just the size changes,
    // after the first has been drawn.
    title.size = 26;
    DrawTextCentred(cr, title, art.texts.Get("settings.game"), kSoundW / 2.0, 268);
    PaintSpeedRow(art, cr);
    PaintNoDamageRow(art, cr);
    PaintNotes(cr, 560, 420, Hex(0x3a9cf0));
    return art.out.Picture("int/sound.bmp", canvas, QuantizeOptions{});
}

// A lit speed stone, drawn by the game over each painted stone up to the chosen speed.
bool BuildSpeedStone(Art& art) {
    // Twice the radius plus 4 gives 44. The outline reaches 21.5 from the centre at 22, so it fits
    // with half a pixel to spare. To cover the painted stone at (140, 352) the picture's corner
    // belongs at (118, 330).
    const int size = 2 * static_cast<int>(kStoneRadius) + 4;
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double c = size / 2.0;
    cairo_arc(cr, c, c, kStoneRadius, 0, 2 * M_PI);
    SetRadialGradient(cr, c - 6, c - 6, kStoneRadius * 1.4,
                      {{0, Hex(0xfff6a0)}, {0.5, Hex(0xffc83a)}, {1, Hex(0xf08a1a)}});
    cairo_fill_preserve(cr);
    SetColour(cr, InkColour());
    // This is the same outline width as in PaintStone, so the lit stone covers the painted one
    // right to its rim.
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return art.out.Picture("int/speed_on.bmp", canvas, QuantizeOptions{});
}

// The tick the game draws in the no-damage box when the choice is on.
bool BuildCheckMark(Art& art) {
    Canvas canvas(48, 48);
    cairo_t* cr = canvas.Cr();
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, 10, 25);
        cairo_line_to(cr, 20, 36);
        cairo_line_to(cr, 39, 11);
        SetColour(cr, pass == 0 ? InkColour() : Hex(0x3cc23a));
        // The narrower green line over the wide ink line leaves a rim of 2.5. Round caps at width
        // 11 reach 5.5 past the end points, at most to x 44.5, so the tick stays inside the 48
        // pixels.
        cairo_set_line_width(cr, pass == 0 ? 11 : 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    return art.out.Picture("int/check.bmp", canvas, QuantizeOptions{});
}

// The volume bar: the game shows its left part, as wide as the volume.
bool BuildVolumeBar(Art& art) {
    const int w = 500, h = 26;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.Cr();
    // The extra 20 push the right-hand corners off the canvas. The left end is rounded and the
    // right end runs straight to the edge, which suits a bar that is cut off at the current
    // volume.
    RoundedRectPath(cr, 0, 0, w + 20, h, 9);
    // The gradient spans the full bar, so each position keeps its colour however much is shown:
    // green at the left, yellow around 275 and orange near the end.
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgb(pattern, 0, 0.25, 0.78, 0.25);
    cairo_pattern_add_color_stop_rgb(pattern, 0.55, 0.95, 0.88, 0.2);
    cairo_pattern_add_color_stop_rgb(pattern, 1, 1.0, 0.55, 0.15);
    cairo_set_source(cr, pattern);
    // The context holds its own reference to the pattern, so it can be released before the fill.
    cairo_pattern_destroy(pattern);
    cairo_fill(cr);
    // Gloss and notches.
    RoundedRectPath(cr, 4, 3, w + 20, 8, 4);
    SetColour(cr, Hex(0xffffff, 0.45));
    cairo_fill(cr);
    for (int x = 25; x < w; x += 25) {
        // The half pixel puts a line of width 1 exactly on one pixel column. Notches stand at 25,
        // 50 and so on up to 475, gathered in one path and stroked together.
        cairo_move_to(cr, x + 0.5, 14);
        cairo_line_to(cr, x + 0.5, h - 3);
    }
    SetColour(cr, Hex(0x000000, 0.15));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Set in by 1, the outline of width 2 lies fully inside the top, left and bottom edges instead
    // of losing its outer half.
    RoundedRectPath(cr, 1, 1, w + 20, h - 2, 9);
    SetColour(cr, InkColour());
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return art.out.Picture("int/dvig_sound.bmp", canvas, QuantizeOptions{});
}

// Score table: rows of text at y 79 + 28 r on the font's own background colour.
constexpr int kResultsW = 760;
constexpr int kResultsH = 500;
// With rows of 28 from y 79, the eleventh runs from 359 to 387 and still ends above the table's
// bottom at 392.
constexpr double kTableLeft = 40, kTableTop = 74, kTableRight = 712, kTableBottom = 392;

bool BuildResultsPicture(Art& art) {
    Canvas canvas(kResultsW, kResultsH);
    cairo_t* cr = canvas.Cr();
    PaintPanel(cr, 0, 0, kResultsW, kResultsH, 28);
    // A title line rather than a ribbon: the column headings need the room under it.
    TextStyle title = LabelStyle(art.fonts, 32);
    title.top = Hex(0xffc04a);
    title.bottom = Hex(0xff8a1a);
    title.outline = InkColour();
    title.outlineWidth = 3;
    DrawTextCentred(cr, title, art.texts.Get("results.title"), kResultsW / 2.0, 30);
    TextStyle heading = LabelStyle(art.fonts, 17);
    // Equal top and bottom colours turn the text gradient into a flat colour.
    heading.top = heading.bottom = Hex(0x9a5a26);
    const struct {
        const char* textId;
        double x;
    } columns[] = {
        {"results.place", 48}, {"results.name", 83}, {"results.scene", 305}, {"results.score", 590}};
    for (const auto& column : columns) {
        DrawTextLeft(cr, heading, art.texts.Get(column.textId), column.x, 58);
    }
    // Frame around the table; its inside is left flat.
    RoundedRectPath(cr, kTableLeft - 4, kTableTop - 4, kTableRight - kTableLeft + 8,
                    kTableBottom - kTableTop + 8, 10);
    SetColour(cr, Hex(0x9a5a26));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_rectangle(cr, kTableLeft, kTableTop, kTableRight - kTableLeft, kTableBottom - kTableTop);
    cairo_set_source_rgb(cr, kFontBackground.red / 255.0, kFontBackground.green / 255.0,
                         kFontBackground.blue / 255.0);
    cairo_fill(cr);
    QuantizeOptions options;
    // The table's inside must keep the font background exactly, because text drawn later brings
    // that colour with it and would otherwise show as boxes. Hence no dithering, which would
    // speckle the area, and a fixed palette entry for the colour.
    options.dithering = 0;
    options.fixedColours = {kFontBackground};
    return art.out.Picture("int/results.bmp", canvas, options);
}

// About: the game's name, what it is, version and licence.
constexpr int kAboutW = 600;
constexpr int kAboutH = 440;

bool BuildAboutPicture(Art& art) {
    Canvas canvas(kAboutW, kAboutH);
    cairo_t* cr = canvas.Cr();
    PaintPanel(cr, 0, 0, kAboutW, kAboutH, 28);
    // A little sunny window at the top.
    cairo_save(cr);
    RoundedRectPath(cr, 30, 30, kAboutW - 60, 150, 18);
    cairo_clip(cr);
    // The scene painters count from the canvas corner, not from the window, so the sky is 180 high
    // to reach the window's lower edge and its first 30 rows are clipped away.
    PaintSky(cr, kAboutW, 180, SkyLook{Hex(0x4f9fe8), Hex(0xcdefff)});
    PaintSun(cr, 500, 78, 30, Hex(0xffd23a), 0.5);
    PaintSunFace(cr, 500, 78, 30);
    PaintCloud(cr, 100, 70, 0.5, Hex(0xffffff));
    // A height of 200 carries the hills 20 below the window, which keeps their lower outline out
    // of sight.
    PaintHills(cr, kAboutW, 200, HillLook{Hex(0x7fd05a), Hex(0x4ea83a), Hex(0x2f6a1c), 168, 20, 5, 0});
    cairo_restore(cr);
    // The clip used up the first path, so the window's shape is built again. Stroking after the
    // restore matters: under the clip just the inner half of the frame would appear, and the title
    // letters could be cut off too.
    RoundedRectPath(cr, 30, 30, kAboutW - 60, 150, 18);
    SetColour(cr, InkColour());
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    PaintTitleLetters(cr, art.fonts.bold, Utf8Upper(art.texts.Get("title.name")), kAboutW / 2.0, 142, 62);

    TextStyle body = LabelStyle(art.fonts, 23);
    DrawTextBlock(cr, body, art.texts.Get("about.what"), kAboutW / 2.0, 224, 520, 30);
    TextStyle small = LabelStyle(art.fonts, 21);
    small.top = small.bottom = Hex(0x8a4a1e);
    DrawTextCentred(cr, small, art.texts.Get("about.version"), kAboutW / 2.0, 284);
    DrawTextCentred(cr, small, art.texts.Get("about.licence"), kAboutW / 2.0, 316);
    return art.out.Picture("int/about.bmp", canvas, QuantizeOptions{});
}

}  // namespace

// The pictures are written one after another and the first failure stops the rest, leaving those
// already written in place. In the button sheet minus is the upper row and plus the lower.
bool BuildSoundScreen(Art& art) {
    return BuildSoundPicture(art) && BuildVolumeBar(art) && BuildSpeedStone(art) && BuildCheckMark(art) &&
           BuildButtonSheet(art, "int/sound_btn.bmp", 64, 56,
                            {{"", ButtonSymbol::Minus, 0x3a9cf0}, {"", ButtonSymbol::Plus, 0x4cc23a}}, 24) &&
           BuildButtonSheet(art, "int/sound_close.bmp", 170, 58,
                            {{"common.close", ButtonSymbol::None, 0xff9a2a}}, 25);
}

bool BuildResultsScreen(Art& art) {
    return BuildResultsPicture(art) &&
           BuildButtonSheet(art, "int/results_btn.bmp", 72, 58,
                            {{"", ButtonSymbol::Left, 0x3a9cf0},
                             {"", ButtonSymbol::Right, 0x3a9cf0},
                             {"", ButtonSymbol::Cross, 0xf0503c}},
                            24) &&
           BuildButtonSheet(art, "int/results_close.bmp", 170, 58,
                            {{"common.close", ButtonSymbol::None, 0xff9a2a}}, 25);
}

bool BuildAboutScreen(Art& art) {
    return BuildAboutPicture(art) && BuildButtonSheet(art, "int/about_btn.bmp", 170, 58,
                                                      {{"common.close", ButtonSymbol::None, 0xff9a2a}}, 25);
}

}  // namespace disc
