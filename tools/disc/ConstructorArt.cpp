// The constructor's screens: the main interface bars and buttons with the slider knob, the catalogue picker
// and the saved-games lists. The scripts MainInt.scr, select.scr, load.scr and save.scr place these.
#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/disc/FontArt.h"
#include "tools/disc/LevelArt.h"
#include "tools/disc/LevelKit.h"
#include "tools/disc/ObjectParts.h"
#include "tools/disc/Widgets.h"

namespace disc {
namespace {

using parts::Ink;

// The order is the column order of every button sheet: the sheet builders use the column number as
// the index here, so reordering these moves the pictures within the files.
const ButtonState kStates[] = {ButtonState::Up, ButtonState::Down, ButtonState::Hover};

// Main interface layout in screen pixels (the screen covers the whole display).
constexpr int kTopH = 78;
// The bar covers screen rows 536 to 599, since 536 + 64 = 600.
constexpr int kBottomY = 536;
constexpr int kBottomH = 64;
// A screen row like kBottomY. Inside the bar's own picture the knob starts at 564 - 536 = 28 and
// ends at 58, within the bar's 64 rows.
constexpr int kKnobY = 564;
constexpr int kKnobW = 36;
constexpr int kKnobH = 30;
// Left edge of the knob at the start of its travel. At the far end it is at 114 + 249 = 363, which
// puts the knob's right edge at 399.
constexpr int kKnobLeft = 114;
constexpr int kKnobTravel = 249;

// Light dithering keeps the gradients smooth. Pictures whose pixels must agree exactly with a
// neighbour or with the font set it to 0 instead.
QuantizeOptions Soft() {
    QuantizeOptions options;
    options.dithering = 0.4f;
    return options;
}

// The face is held by pointer, so the fonts must outlive the returned style.
TextStyle Caption(const Fonts& fonts, double size) {
    TextStyle style;
    style.face = &fonts.bold;
    style.size = size;
    style.top = Hex(0xffffff);
    style.bottom = Hex(0xfff0c0);
    style.outline = Ink();
    style.outlineWidth = 2.5;
    return style;
}

// ---- pictograms ------------------------------------------------------------------------------------------

using Pictogram = std::function<void(cairo_t*, double cx, double cy, double s)>;

// All pictograms share one contract: (cx, cy) is the middle and s is roughly half the size, while
// line widths are in pixels and do not scale. This one is 2 s wide and 1.4 s high, so s = 20 gives
// a 40 x 28 scene.
void PictScene(cairo_t* cr, double cx, double cy, double s) {
    RoundedRectPath(cr, cx - s, cy - s * 0.7, 2 * s, 1.4 * s, 4);
    cairo_save(cr);
    // Clipping while keeping the path lets the next fill paint the sky with it. The hills are
    // circles centred below the scene, and the clip cuts off what hangs out.
    cairo_clip_preserve(cr);
    SetVerticalGradient(cr, cy - s, cy + s, {{0, Hex(0x6ab8ff)}, {1, Hex(0xd8f0ff)}});
    cairo_fill(cr);
    cairo_arc(cr, cx - s * 0.2, cy + s * 1.1, s * 0.9, 0, 2 * M_PI);
    SetColour(cr, Hex(0x6ac23a));
    cairo_fill(cr);
    cairo_arc(cr, cx + s * 0.9, cy + s * 1.2, s * 0.8, 0, 2 * M_PI);
    SetColour(cr, Hex(0x4fa030));
    cairo_fill(cr);
    cairo_arc(cr, cx + s * 0.5, cy - s * 0.3, s * 0.2, 0, 2 * M_PI);
    SetColour(cr, Hex(0xffd23a));
    cairo_fill(cr);
    // The clip must go before the outline is drawn, or the outer half of the 2.5 pixel line would
    // be cut away. The path is built again because the fills used it up.
    cairo_restore(cr);
    RoundedRectPath(cr, cx - s, cy - s * 0.7, 2 * s, 1.4 * s, 4);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void PictCrate(cairo_t* cr, double cx, double cy, double s) {
    cairo_rectangle(cr, cx - s * 0.75, cy - s * 0.75, s * 1.5, s * 1.5);
    FillAndOutline(cr, Hex(0xe8a050), Ink(), 2.5);
    // Both diagonals are collected as separate lines in one path and stroked together.
    cairo_move_to(cr, cx - s * 0.75, cy + s * 0.75);
    cairo_line_to(cr, cx + s * 0.75, cy - s * 0.75);
    cairo_move_to(cr, cx - s * 0.75, cy - s * 0.75);
    cairo_line_to(cr, cx + s * 0.75, cy + s * 0.75);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// Starts at the bottom point, goes up round the left lobe to the notch at cy - 0.4 s, and returns
// by the mirrored control points of the right lobe. Changing one curve alone makes the heart
// lopsided.
void PictHeart(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy + s * 0.8);
    cairo_curve_to(cr, cx - s * 1.2, cy, cx - s * 0.9, cy - s * 0.95, cx, cy - s * 0.4);
    cairo_curve_to(cr, cx + s * 0.9, cy - s * 0.95, cx + s * 1.2, cy, cx, cy + s * 0.8);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0xf0304a), Ink(), 2.5);
    parts::Sparkle(cr, cx + s * 0.8, cy - s * 0.7, s * 0.35, Hex(0xfff07a));
}

void PictBeetle(cairo_t* cr, double cx, double cy, double s) {
    parts::Ellipse(cr, cx - s * 0.15, cy + s * 0.1, s * 0.85, s * 0.6);
    FillAndOutline(cr, Hex(0x3ab85a), Ink(), 2.5);
    // Painted after the body, so the head overlaps it on the right and the beetle faces that way.
    cairo_arc(cr, cx + s * 0.7, cy + s * 0.15, s * 0.38, 0, 2 * M_PI);
    FillAndOutline(cr, Hex(0x4a3a6a), Ink(), 2.5);
    parts::Eye(cr, cx + s * 0.8, cy + s * 0.05, s * 0.17, 0.6, 0);
}

void PictBomb(cairo_t* cr, double cx, double cy, double s) {
    cairo_arc(cr, cx, cy + s * 0.15, s * 0.75, 0, 2 * M_PI);
    FillAndOutline(cr, Hex(0x3a3a4a), Ink(), 2.5);
    // The fuse begins just inside the ball: (0.3 s, -0.5 s) is about 0.72 s from the ball's
    // centre, whose radius is 0.75 s, so no gap shows between them. The spark sits on the fuse's
    // far end.
    cairo_move_to(cr, cx + s * 0.3, cy - s * 0.5);
    cairo_curve_to(cr, cx + s * 0.5, cy - s * 0.9, cx + s * 0.8, cy - s * 0.8, cx + s * 0.9, cy - s);
    SetColour(cr, Hex(0xa07a4a));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    parts::Sparkle(cr, cx + s * 0.9, cy - s, s * 0.3, Hex(0xffd23a));
}

void PictFolder(cairo_t* cr, double cx, double cy, double s, bool save) {
    cairo_move_to(cr, cx - s, cy - s * 0.55);
    cairo_line_to(cr, cx - s * 0.35, cy - s * 0.55);
    cairo_line_to(cr, cx - s * 0.2, cy - s * 0.35);
    cairo_line_to(cr, cx + s, cy - s * 0.35);
    cairo_line_to(cr, cx + s, cy + s * 0.7);
    cairo_line_to(cr, cx - s, cy + s * 0.7);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0xffd05a), Ink(), 2.5);
    // An arrow out of the folder for loading, into it for saving.
    double from = save ? -s * 0.95 : s * 0.35, to = save ? s * 0.35 : -s * 0.95;
    // The shaft runs from cy + from to cy + to. Saving goes from -0.95 s down to 0.35 s, and
    // loading takes the same line upwards.
    cairo_move_to(cr, cx, cy + from);
    cairo_line_to(cr, cx, cy + to);
    // The arrowhead's arms start 0.35 s back along the shaft, on the side the arrow came from. For
    // saving that is at cy, for loading at cy - 0.6 s.
    cairo_move_to(cr, cx - s * 0.35, cy + to + (save ? -s * 0.35 : s * 0.35));
    cairo_line_to(cr, cx, cy + to);
    cairo_line_to(cr, cx + s * 0.35, cy + to + (save ? -s * 0.35 : s * 0.35));
    // One path is stroked twice, wide in ink and then narrow in colour, which leaves an ink edge
    // of (6.5 - 3.5) / 2 = 1.5 pixels on each side. The first stroke has to preserve the path for
    // the second.
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 6.5);
    cairo_stroke_preserve(cr);
    SetColour(cr, save ? Hex(0x4cc23a) : Hex(0x3a9cf0));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
}

void PictBin(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.6, cy - s * 0.45);
    cairo_line_to(cr, cx - s * 0.45, cy + s * 0.8);
    cairo_line_to(cr, cx + s * 0.45, cy + s * 0.8);
    cairo_line_to(cr, cx + s * 0.6, cy - s * 0.45);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0xd8dce8), Ink(), 2.5);
    // The ribs lean inwards with the bin's sides: each foot is at 0.8 of the offset of its top.
    for (double dx : {-0.2, 0.0, 0.2}) {
        cairo_move_to(cr, cx + dx * s, cy - s * 0.25);
        cairo_line_to(cr, cx + dx * s * 0.8, cy + s * 0.6);
    }
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The lid goes on last. It spans cy - 0.7 s to cy - 0.45 s, so its lower edge meets the rim of
    // the bin.
    RoundedRectPath(cr, cx - s * 0.75, cy - s * 0.7, s * 1.5, s * 0.25, 2);
    FillAndOutline(cr, Hex(0xb8bcc8), Ink(), 2.5);
}

// The triangle reaches 0.5 s to the left but 0.7 s to the right, because most of its area lies
// near the flat side and equal reaches would look off centre.
void PictPlay(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.5, cy - s * 0.7);
    cairo_line_to(cr, cx + s * 0.7, cy);
    cairo_line_to(cr, cx - s * 0.5, cy + s * 0.7);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0xffffff), Ink(), 3);
}

void PictDoor(cairo_t* cr, double cx, double cy, double s) {
    RoundedRectPath(cr, cx - s * 0.5, cy - s * 0.8, s, s * 1.6, 3);
    FillAndOutline(cr, Hex(0x9a5a2a), Ink(), 2.5);
    cairo_arc(cr, cx + s * 0.25, cy, s * 0.1, 0, 2 * M_PI);
    SetColour(cr, Hex(0xffd23a));
    cairo_fill(cr);
}

// A curved arrow over the top that comes down on the left (undo) or on the right (redo).
void PictTurn(cairo_t* cr, double cx, double cy, double s, bool forward) {
    const double r = s * 0.62;
    const double ay = cy + s * 0.2;
    // An arc is joined by a line to any point left over in the path, so the path is emptied first.
    // With y pointing down, the angles from pi to 2 pi run over the top from left to right.
    cairo_new_path(cr);
    cairo_arc(cr, cx, ay, r, M_PI * 1.0, M_PI * 2.0);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 8);
    cairo_stroke_preserve(cr);
    SetColour(cr, Hex(0xffffff));
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
    // The arc is the same for both directions; only the end that gets the arrowhead differs. The
    // head is painted over the arc and starts 0.05 s above its end, which hides the cut stroke.
    const double tipX = forward ? cx + r : cx - r;
    cairo_move_to(cr, tipX - s * 0.36, ay - s * 0.05);
    cairo_line_to(cr, tipX + s * 0.36, ay - s * 0.05);
    cairo_line_to(cr, tipX, ay + s * 0.5);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0xffffff), Ink(), 2.5);
}

// Play from the view: the play triangle beside a map pin.
void PictPlayHere(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.15, cy - s * 0.7);
    cairo_line_to(cr, cx + s * 0.85, cy);
    cairo_line_to(cr, cx - s * 0.15, cy + s * 0.7);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0xffffff), Ink(), 2.5);
    // The arc covers 1.4 pi, or 252 degrees, over the top of the pin. The line to the point below
    // and the closing line form its two sloping sides.
    cairo_arc(cr, cx - s * 0.55, cy - s * 0.25, s * 0.32, M_PI * 0.8, M_PI * 2.2);
    cairo_line_to(cr, cx - s * 0.55, cy + s * 0.55);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0xffd23a), Ink(), 2.5);
}

// Can this level be finished? A finish flag with a question mark on its cloth.
void PictCheck(cairo_t* cr, double cx, double cy, double s) {
    const double poleX = cx - s * 0.6;
    // The pole is stroked first so that the cloth, filled afterwards, covers the half of the pole
    // it hangs from.
    cairo_move_to(cr, poleX, cy + s * 0.95);
    cairo_line_to(cr, poleX, cy - s * 0.9);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_move_to(cr, poleX, cy - s * 0.9);
    cairo_curve_to(cr, cx, cy - s * 1.1, cx + s * 0.4, cy - s * 0.6, cx + s * 0.95, cy - s * 0.8);
    cairo_line_to(cr, cx + s * 0.95, cy + s * 0.2);
    cairo_curve_to(cr, cx + s * 0.4, cy + s * 0.4, cx, cy - s * 0.1, poleX, cy + s * 0.1);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0xffffff), Ink(), 2.5);
    // The question mark: a hook drawn as a thick inked stroke, then its dot.
    const double qx = cx + s * 0.2;
    const double qy = cy - s * 0.45;
    const double r = s * 0.22;
    cairo_new_path(cr);
    cairo_arc(cr, qx, qy, r, M_PI * 1.1, M_PI * 2.3);
    cairo_line_to(cr, qx, qy + r * 1.5);
    // Round ends suit the open hook. The cap is set back to butt after the stroke because the same
    // cairo context goes on to draw the other buttons of the sheet.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    SetColour(cr, Hex(0x3a9cf0));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // The dot's radius is a fixed 2.6 pixels, like the stroke widths, while its distance from the
    // hook scales with the pictogram.
    cairo_arc(cr, qx, qy + r * 2.45, 2.6, 0, 2 * M_PI);
    FillAndOutline(cr, Hex(0x3a9cf0), Ink(), 1.5);
}

// One sheet row: three states of a button with a pictogram and an optional caption under it.
struct IconButton {
    const char* textId;  // may be empty
    uint32_t colour;
    Pictogram pictogram;
};

// Paints the button body without a caption, then places the pictogram by one of three layouts:
// alone in the middle, beside the caption on wide buttons, or above it. The caption comes from the
// text table by its id, so textId must point to a string, even if an empty one.
void PaintIconButton(cairo_t* cr, const Fonts& fonts, const TextTable& texts, double x, double y, double w,
                     double h, const IconButton& button, ButtonState state) {
    ButtonLook look;
    look.body = Hex(button.colour);
    look.radius = 12;
    PaintButton(cr, fonts, x, y, w, h, "", look, state);
    // A pressed button's contents sit 4 pixels lower than in the other states. The face is 8
    // pixels shorter than the cell: at h = 64 it is 56 high, and the contents start at y + 1 or y
    // + 5.
    const double top = state == ButtonState::Down ? y + 5 : y + 1;
    const double face = h - 8;
    const bool captioned = button.textId[0] != '\0';
    if (!captioned) {
        // For a 56 x 56 button the face is 48, so the pictogram is centred 24 below top with s =
        // 14.4.
        button.pictogram(cr, x + w / 2, top + face / 2, face * 0.3);
        return;
    }
    // A 108 x 50 button counts as wide because 108 is more than 80. An 86 x 64 one does not, as
    // its limit is 102.4.
    if (w > 1.6 * h) {
        // Wide button: pictogram on the left, caption beside it.
        button.pictogram(cr, x + 20, top + face / 2, face * 0.26);
        // The caption is centred between x + 38, clear of the pictogram, and x + w - 4. For w =
        // 108 that middle is x + 71.
        DrawTextCentred(cr, Caption(fonts, 15.5), texts.Get(button.textId), x + 38 + (w - 42) / 2,
                        top + face / 2);
        return;
    }
    // The pictogram moves up and shrinks to leave the lower part of the face to the caption, whose
    // middle is at 80 percent of the face height.
    button.pictogram(cr, x + w / 2, top + face * 0.38, face * 0.24);
    DrawTextCentred(cr, Caption(fonts, 12.5), texts.Get(button.textId), x + w / 2, top + face * 0.8);
}

// The sheet has one column for each state and one row for each button. Five rows of 76 x 64 give
// 228 x 320, where the pressed picture of the last button starts at (76, 256). Whoever cuts the
// sheet depends on the order of the rows.
bool BuildIconSheet(Art& art, const std::string& name, int w, int h, const std::vector<IconButton>& rows) {
    Canvas sheet(3 * w, static_cast<int>(rows.size()) * h);
    for (size_t row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < 3; ++column) {
            PaintIconButton(sheet.Cr(), art.fonts, art.texts, column * w, row * h, w, h, rows[row],
                            kStates[column]);
        }
    }
    return art.out.Picture(name, sheet, Soft());
}

// Caption-only buttons, one row each.
bool BuildTextSheet(Art& art, const std::string& name, int w, int h,
                    const std::vector<std::pair<const char*, uint32_t>>& rows, double size) {
    // Uses the same grid as the icon sheets, but PaintButton draws the caption itself. The look is
    // made once per row since the three states share colour, radius and text size.
    Canvas sheet(3 * w, static_cast<int>(rows.size()) * h);
    for (size_t row = 0; row < rows.size(); ++row) {
        ButtonLook look;
        look.body = Hex(rows[row].second);
        look.captionSize = size;
        look.radius = 14;
        for (int column = 0; column < 3; ++column) {
            PaintButton(sheet.Cr(), art.fonts, column * w, row * h, w, h, art.texts.Get(rows[row].first),
                        look, kStates[column]);
        }
    }
    return art.out.Picture(name, sheet, Soft());
}

// ---- main interface ----------------------------------------------------------------------------------

void PaintShelf(cairo_t* cr, double x, double y, double w, double h) {
    RoundedRectPath(cr, x, y, w, h, 14);
    SetVerticalGradient(cr, y, y + h, {{0, Hex(0xc88a4a)}, {1, Hex(0x9a6030)}});
    cairo_fill_preserve(cr);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    RoundedRectPath(cr, x + 5, y + 5, w - 10, h - 10, 10);
    SetColour(cr, Hex(0xe8b070));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The bottom bar: its groove is level from end to end so that the knob, cut from the same rows, fits
// anywhere along it.
void PaintBottomBar(cairo_t* cr) {
    // The rectangle starts 3 rows down and so ends 3 rows below the bar's height.
    // BuildMainInterface crops the bar to kBottomH rows, so that overhang does not reach the file.
    cairo_rectangle(cr, 0, 3, 800, kBottomH);
    SetVerticalGradient(cr, 3, kBottomH, {{0, Hex(0xc88a4a)}, {1, Hex(0x9a6030)}});
    cairo_fill(cr);
    cairo_move_to(cr, 0, 2);
    cairo_line_to(cr, 800, 2);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, 6);
    cairo_line_to(cr, 800, 6);
    SetColour(cr, Hex(0xe8b070));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // In the bar's own rows the groove runs from 36 to 50, with its middle at 43, the same as the
    // knob's (28 to 58). Sideways it spans 106 to 407, which is 8 pixels beyond the knob at both
    // ends of its travel.
    const double gy = kKnobY - kBottomY + 8, gh = 14;
    RoundedRectPath(cr, kKnobLeft - 8, gy, kKnobTravel + kKnobW + 16, gh, 7);
    SetVerticalGradient(cr, gy, gy + gh, {{0, Hex(0x3a2414)}, {1, Hex(0x6a4428)}});
    cairo_fill_preserve(cr);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void PaintKnob(cairo_t* cr, double x, double y) {
    // The body is inset within the 36 x 30 cell, so a rim and the rounded corners show what was
    // painted before. The caller must therefore lay down the bar first.
    RoundedRectPath(cr, x + 2, y + 1.5, kKnobW - 4, kKnobH - 3, 9);
    SetVerticalGradient(cr, y, y + kKnobH, {{0, Hex(0xffe07a)}, {1, Hex(0xff9a2a)}});
    cairo_fill_preserve(cr);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Three grip lines at 12, 18 and 24 pixels from the knob's left edge, which keeps them
    // symmetrical about its middle.
    for (double dx : {-6.0, 0.0, 6.0}) {
        cairo_move_to(cr, x + kKnobW / 2.0 + dx, y + 8);
        cairo_line_to(cr, x + kKnobW / 2.0 + dx, y + kKnobH - 8);
    }
    SetColour(cr, Hex(0xa05a1a));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The short note shown after a save.
bool BuildSavedNote(Art& art) {
    Canvas note(220, 56);
    cairo_t* cr = note.Cr();
    // The 2 pixel margin leaves room for the outer half of the 3 pixel outline, which would
    // otherwise be cut off at the edge of the canvas.
    RoundedRectPath(cr, 2, 2, 216, 52, 20);
    SetVerticalGradient(cr, 2, 54, {{0, Hex(0x7ada5a)}, {1, Hex(0x3aa02a)}});
    cairo_fill_preserve(cr);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    DrawTextCentred(cr, Caption(art.fonts, 24), art.texts.Get("mi.saved"), 110, 28);
    return art.out.Picture("int/mi_saved.bmp", note, Soft());
}

// The pin that marks where the level check got stuck: a red drop pointing down at the spot.
bool BuildStuckMarker(Art& art) {
    Canvas pin(40, 56);
    cairo_t* cr = pin.Cr();
    // The outline starts at the point (20, 53), climbs to the left side of the head, goes over the
    // top in a half circle of radius 17 and returns by mirrored curves. The spot being marked is
    // thus at the middle of the width, 3 pixels above the lower edge.
    cairo_move_to(cr, 20, 53);
    cairo_curve_to(cr, 8, 36, 3, 28, 3, 20);
    cairo_arc(cr, 20, 20, 17, M_PI, 2 * M_PI);
    cairo_curve_to(cr, 37, 28, 32, 36, 20, 53);
    cairo_close_path(cr);
    SetVerticalGradient(cr, 2, 54, {{0, Hex(0xff7a5a)}, {1, Hex(0xd0202a)}});
    cairo_fill_preserve(cr);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_arc(cr, 20, 20, 7, 0, 2 * M_PI);
    SetColour(cr, Hex(0xffffff));
    cairo_fill(cr);
    return art.out.Picture("int/mi_stuck.bmp", pin, Soft());
}

// Writes the top shelves, then the bottom bar with its knob, then the button sheets and the two
// small overlays. The steps are chained so that the first failure ends the work and the later
// pictures are not attempted.
bool BuildMainInterface(Art& art) {
    Canvas top(800, kTopH);
    // The shelves cover columns 4 to 416, 606 to 796 and 420 to 604. The middle one is drawn last,
    // but since none of them overlap the order does not show.
    PaintShelf(top.Cr(), 4, 4, 412, kTopH - 8);
    PaintShelf(top.Cr(), 606, 4, 190, kTopH - 8);
    PaintShelf(top.Cr(), 420, 4, 184, kTopH - 8);
    if (!art.out.Picture("int/mi_top.bmp", top, Soft())) {
        return false;
    }
    // The bar and the knob share one palette: the knob is drawn opaque over the groove.
    Canvas both(800, kBottomH + kKnobH);
    PaintBottomBar(both.Cr());
    cairo_save(both.Cr());
    // The clip is set before the translation, so it is in canvas coordinates and confines the
    // second copy of the bar to the knob's cell below the first.
    cairo_rectangle(both.Cr(), 0, kBottomH, kKnobW, kKnobH);
    cairo_clip(both.Cr());
    // Shifts the bar so that its point (114, 28), where the knob starts, lands on the cell's
    // corner (0, 64). The vertical shift is 64 - 28 = 36, which puts the groove at rows 72 to 86
    // of the canvas.
    cairo_translate(both.Cr(), -kKnobLeft, kBottomH - (kKnobY - kBottomY));
    PaintBottomBar(both.Cr());
    cairo_restore(both.Cr());
    PaintKnob(both.Cr(), 0, kBottomH);
    QuantizeOptions options = Soft();
    // Without dithering, equal colours get equal palette entries. A dither pattern could differ
    // between the bar and the knob's rim and make the knob's cell show as a box while it slides.
    options.dithering = 0;
    // Bar and knob are reduced to 256 colours as one picture and cut apart afterwards, which is
    // what gives the two files the same palette. Reducing them separately would break that.
    std::optional<IndexedImage> image = QuantizeWhole(art, "int/mi_bottom.bmp", both.ToRgba(), options);
    if (!image || !art.out.Indexed("int/mi_bottom.bmp", Crop(*image, 0, 0, 800, kBottomH)) ||
        !art.out.Indexed("int/b_dvigun.bmp", Crop(*image, 0, kBottomH, kKnobW, kKnobH))) {
        return false;
    }
    // The catalogue buttons are narrower than load and save, to leave the middle shelf room for three.
    return BuildIconSheet(art, "int/mi_btn_cat.bmp", 76, 64,
                          {{"mi.scene", 0x3a9cf0, PictScene},
                           {"mi.barrier", 0xff9a2a, PictCrate},
                           {"mi.bonus", 0xf06a8a, PictHeart},
                           {"mi.enemy", 0x4cc23a, PictBeetle},
                           {"mi.mine", 0xb46ae8, PictBomb}}) &&
           BuildIconSheet(
               art, "int/mi_btn_file.bmp", 86, 64,
               {{"mi.load", 0x2ab8b0,
                 [](cairo_t* cr, double x, double y, double s) { PictFolder(cr, x, y, s, false); }},
                {"mi.save", 0x2ab8b0,
                 [](cairo_t* cr, double x, double y, double s) { PictFolder(cr, x, y, s, true); }}}) &&
           BuildIconSheet(art, "int/mi_btn_nav.bmp", 44, 44,
                          {{"", 0xff9a2a,
                            [](cairo_t* cr, double x, double y, double s) {
                                // Points left: the tip is 0.6 s from the middle and the flat side
                                // 0.4 s. The first row of this sheet is the left arrow and the
                                // second the right one.
                                cairo_move_to(cr, x + s * 0.4, y - s * 0.8);
                                cairo_line_to(cr, x - s * 0.6, y);
                                cairo_line_to(cr, x + s * 0.4, y + s * 0.8);
                                cairo_close_path(cr);
                                FillAndOutline(cr, Hex(0xffffff), Ink(), 2.5);
                            }},
                           {"", 0xff9a2a,
                            [](cairo_t* cr, double x, double y, double s) {
                                cairo_move_to(cr, x - s * 0.4, y - s * 0.8);
                                cairo_line_to(cr, x + s * 0.6, y);
                                cairo_line_to(cr, x - s * 0.4, y + s * 0.8);
                                cairo_close_path(cr);
                                FillAndOutline(cr, Hex(0xffffff), Ink(), 2.5);
                            }}}) &&
           BuildIconSheet(art, "int/mi_btn_edit.bmp", 56, 56,
                          {{"", 0xffc83a,
                            [](cairo_t* cr, double x, double y, double s) { PictTurn(cr, x, y, s, false); }},
                           {"", 0xffc83a,
                            [](cairo_t* cr, double x, double y, double s) { PictTurn(cr, x, y, s, true); }},
                           {"", 0x4cc23a, PictPlayHere},
                           {"", 0x3a9cf0, PictCheck}}) &&
           BuildSavedNote(art) && BuildStuckMarker(art) &&
           BuildIconSheet(art, "int/mi_btn_act.bmp", 108, 50,
                          {{"mi.delete", 0xf0503c, PictBin},
                           {"mi.play", 0x4cc23a, PictPlay},
                           {"mi.exit", 0x8a7ab0, PictDoor}});
}

// ---- catalogue picker --------------------------------------------------------------------------------

constexpr int kSelectW = 710;
constexpr int kSelectH = 480;

// Writes the picker's panel, the plain and the picked frame for an icon, the two arrows and the
// text buttons, and stops at the first that fails.
bool BuildSelect(Art& art) {
    Canvas panel(kSelectW, kSelectH);
    PaintPanel(panel.Cr(), 0, 0, kSelectW, kSelectH, 26);
    if (!art.out.Picture("int/f_sel.bmp", panel, Soft())) {
        return false;
    }
    // Frame around an unpicked icon: drawn opaque, so its inside is part of it, and its corners carry the
    // panel's cream rather than see-through blue.
    Canvas frame(214, 166);
    // The cream has to cover the full rectangle first: the rounded shape painted next leaves the
    // corners alone, and they would otherwise stay transparent.
    cairo_rectangle(frame.Cr(), 0, 0, 214, 166);
    SetColour(frame.Cr(), PanelCream());
    cairo_fill(frame.Cr());
    RoundedRectPath(frame.Cr(), 0, 0, 214, 166, 14);
    SetColour(frame.Cr(), Hex(0xfff4dc));
    cairo_fill(frame.Cr());
    // The recess leaves 7 pixels at the left and right (214 - 200 = 14) and 8 above and below (166
    // - 150 = 16).
    PaintRecess(frame.Cr(), 7, 8, 200, 150, 10, Hex(0xfff8ea));
    if (!art.out.Picture("int/f_sel_ramka.bmp", frame, Soft())) {
        return false;
    }
    // The picked frame: a glowing golden rim with a warm inside; pure blue around it is see-through.
    Canvas marker(228, 182);
    cairo_t* cr = marker.Cr();
    // This picture is 14 wider and 16 higher than the unpicked frame, which is exactly twice that
    // frame's margins of 7 and 8.
    RoundedRectPath(cr, 2, 2, 224, 178, 20);
    SetVerticalGradient(cr, 0, 182, {{0, Hex(0xffe46a)}, {1, Hex(0xffa82a)}});
    cairo_fill_preserve(cr);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The inside is 204 x 154, a little larger than the 200 x 150 recess of the unpicked frame, so
    // the golden rim can surround the icon without covering it.
    RoundedRectPath(cr, 12, 14, 204, 154, 12);
    SetColour(cr, Hex(0xfffbe0));
    cairo_fill_preserve(cr);
    SetColour(cr, Hex(0xc87a1a));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (double x : {10.0, 218.0}) {
        for (double y : {10.0, 172.0}) {
            parts::Sparkle(cr, x, y, 8, Hex(0xffffff));
        }
    }
    if (!art.out.Picture("int/f_sel_sel.bmp", marker, Soft())) {
        return false;
    }
    return BuildIconSheet(art, "int/f_sel_nav.bmp", 64, 56,
                          {{"", 0xff9a2a,
                            [](cairo_t* c, double x, double y, double s) {
                                // Left arrow first, then the right one, in the same row order as
                                // the navigation sheet of the main interface.
                                cairo_move_to(c, x + s * 0.4, y - s * 0.8);
                                cairo_line_to(c, x - s * 0.6, y);
                                cairo_line_to(c, x + s * 0.4, y + s * 0.8);
                                cairo_close_path(c);
                                FillAndOutline(c, Hex(0xffffff), Ink(), 2.5);
                            }},
                           {"", 0xff9a2a,
                            [](cairo_t* c, double x, double y, double s) {
                                cairo_move_to(c, x - s * 0.4, y - s * 0.8);
                                cairo_line_to(c, x + s * 0.6, y);
                                cairo_line_to(c, x - s * 0.4, y + s * 0.8);
                                cairo_close_path(c);
                                FillAndOutline(c, Hex(0xffffff), Ink(), 2.5);
                            }}}) &&
           BuildTextSheet(art, "int/f_sel_btn.bmp", 150, 56,
                          {{"select.mirror", 0x2ab8b0}, {"select.cancel", 0xf0503c}, {"select.ok", 0x4cc23a}},
                          22);
}

// ---- saved games ---------------------------------------------------------------------------------------

constexpr int kGamesX = 60;
// With kGamesX this is the panel's screen corner. Subtracting the two turns screen positions into
// positions in the picture, so the areas below can be given in screen pixels.
constexpr int kGamesY = 20;
constexpr int kGamesW = 680;
constexpr int kGamesH = 520;

// Cairo takes colour parts from 0 to 1, hence the division. The edges must be on whole pixels, as
// they are for both text areas, or they would blend with what lies around them.
void FillFontBackground(cairo_t* cr, double x, double y, double w, double h) {
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source_rgb(cr, kFontBackground.red / 255.0, kFontBackground.green / 255.0,
                         kFontBackground.blue / 255.0);
    cairo_fill(cr);
}

// The game writes the typed name at screen (160, 96) and nine rows at (125, 156 + 30 k), 24 pixels high;
// those areas are flat in the font's own background colour.
struct TextArea {
    int x, y, w, h;  // screen pixels
};
// Begins 8 pixels left of and 6 above the place where the name is written.
constexpr TextArea kNameArea{152, 90, 502, 36};
// Nine rows reach from 156 to 156 + 8 * 30 + 24 = 420. The area covers 148 to 432, which leaves 8
// pixels above and 12 below, and it starts 8 pixels left of the text.
constexpr TextArea kListArea{117, 148, 488, 284};

// Draws the panel with its ribbon, label and two recesses, reduces it to a palette, and then
// writes the font's background into both text areas pixel by pixel. The load and save screens
// differ in the title and the file name.
bool BuildGamesPicture(Art& art, const std::string& name, const char* titleId) {
    Canvas canvas(kGamesW, kGamesH);
    cairo_t* cr = canvas.Cr();
    PaintPanel(cr, 0, 0, kGamesW, kGamesH, 26);
    PaintRibbon(cr, art.fonts, kGamesW / 2.0, 30, 330, art.texts.Get(titleId));
    TextStyle label = Caption(art.fonts, 20);
    // Equal top and bottom colours and no outline turn the caption style into plain brown
    // lettering, readable on the cream panel.
    label.top = label.bottom = Hex(0x5a3418);
    label.outlineWidth = 0;
    // The label is centred on the name area: 90 - 20 + 18 = 88 in the picture's own rows.
    DrawTextLeft(cr, label, art.texts.Get("games.name"), 24, kNameArea.y - kGamesY + kNameArea.h / 2.0);
    for (const TextArea& area : {kNameArea, kListArea}) {
        // For the name area this gives (92, 70). The recess is 4 pixels larger on every side, so
        // its border stays visible around the flat fill.
        double x = area.x - kGamesX, y = area.y - kGamesY;
        PaintRecess(cr, x - 4, y - 4, area.w + 8, area.h + 8, 8, PanelCream());
        FillFontBackground(cr, x, y, area.w, area.h);
    }
    QuantizeOptions options;
    // Dithering would speckle the flat areas, and listing the font's background as a fixed colour
    // is meant to give it an exact palette entry for the lookup below.
    options.dithering = 0;
    options.fixedColours = {kFontBackground};
    std::optional<IndexedImage> image = QuantizeWhole(art, name, canvas.ToRgba(), options);
    if (!image) {
        return false;
    }
    // Make the text areas exact whatever the quantizer did at their edges.
    const int index = PaletteIndexOf(*image, kFontBackground);
    // A negative index means the palette has no entry for the font's background, and then no flat
    // text area can be made, so the picture is given up.
    if (index < 0) {
        return false;
    }
    for (const TextArea& area : {kNameArea, kListArea}) {
        for (int y = area.y - kGamesY; y < area.y - kGamesY + area.h; ++y) {
            for (int x = area.x - kGamesX; x < area.x - kGamesX + area.w; ++x) {
                // Rows are kGamesW pixels long without padding, so (x, y) is at y * 680 + x. For
                // the name area the loops cover columns 92 to 593 and rows 70 to 105.
                image->pixels[static_cast<size_t>(y) * kGamesW + x] = static_cast<uint8_t>(index);
            }
        }
    }
    return art.out.Indexed(name, *image);
}

// The level check's marks beside a saved game's name: a tick for a level that can be finished, a question
// mark for one not known to be; pure blue around them is see-through.
constexpr int kMarkSize = 24;

// x is the left edge of the mark's cell. The circle has radius 10 in a 24 pixel cell, which leaves
// 2 pixels around it for the outline.
void PaintMarkBadge(cairo_t* cr, double x, uint32_t colour) {
    cairo_arc(cr, x + kMarkSize / 2.0, kMarkSize / 2.0, kMarkSize / 2.0 - 2, 0, 2 * M_PI);
    FillAndOutline(cr, Hex(colour), Ink(), 2);
}

// Strokes the path the caller has just built and uses it up, so the caller must finish one mark
// before starting the next. Round caps and joins soften the thin white lines.
void StrokeMark(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, Hex(0xffffff));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

bool BuildCheckMarks(Art& art) {
    // The two cells lie side by side: the tick at the left, the question mark at the right.
    Canvas sheet(2 * kMarkSize, kMarkSize);
    cairo_t* cr = sheet.Cr();
    PaintMarkBadge(cr, 0, 0x4cc23a);
    cairo_move_to(cr, 6.5, 12.5);
    cairo_line_to(cr, 10.5, 16.5);
    cairo_line_to(cr, 17.5, 8);
    StrokeMark(cr);
    PaintMarkBadge(cr, kMarkSize, 0xffa82a);
    // The middle of the second cell: 24 * 1.5 = 36.
    const double cx = kMarkSize * 1.5;
    cairo_new_path(cr);
    // The hook goes from the left over the top to the lower right, and the line after it leads
    // back to the middle as the stem. The dot is added as a filled circle, since StrokeMark has
    // already consumed the hook's path.
    cairo_arc(cr, cx, 9.5, 3.6, M_PI * 1.1, M_PI * 2.3);
    cairo_line_to(cr, cx, 14);
    StrokeMark(cr);
    cairo_arc(cr, cx, 18, 1.8, 0, 2 * M_PI);
    SetColour(cr, Hex(0xffffff));
    cairo_fill(cr);
    return art.out.Picture("int/games_marks.bmp", sheet, Soft());
}

// The load picture, the check marks and the save picture come first, then the button sheets. As in
// the other groups, a failure skips all that follows.
bool BuildGames(Art& art) {
    return BuildGamesPicture(art, "int/games_load.bmp", "games.load") && BuildCheckMarks(art) &&
           BuildGamesPicture(art, "int/games_save.bmp", "games.save") &&
           BuildIconSheet(art, "int/games_nav.bmp", 56, 56,
                          {{"", 0xff9a2a,
                            [](cairo_t* c, double x, double y, double s) {
                                // The up arrow, followed by the down arrow in the second row. They
                                // are the picker's arrows turned a quarter: the tip is 0.6 s from
                                // the middle and the flat side 0.4 s.
                                cairo_move_to(c, x - s * 0.8, y + s * 0.4);
                                cairo_line_to(c, x, y - s * 0.6);
                                cairo_line_to(c, x + s * 0.8, y + s * 0.4);
                                cairo_close_path(c);
                                FillAndOutline(c, Hex(0xffffff), Ink(), 2.5);
                            }},
                           {"", 0xff9a2a,
                            [](cairo_t* c, double x, double y, double s) {
                                cairo_move_to(c, x - s * 0.8, y - s * 0.4);
                                cairo_line_to(c, x, y + s * 0.6);
                                cairo_line_to(c, x + s * 0.8, y - s * 0.4);
                                cairo_close_path(c);
                                FillAndOutline(c, Hex(0xffffff), Ink(), 2.5);
                            }}}) &&
           BuildIconSheet(
               art, "int/games_prev.bmp", 56, 56,
               {{"", 0xffc83a,
                 [](cairo_t* c, double x, double y, double s) { PictTurn(c, x, y, s, false); }}}) &&
           BuildTextSheet(
               art, "int/games_btn.bmp", 200, 60,
               {{"select.cancel", 0xf0503c}, {"games.do_load", 0x3a9cf0}, {"games.do_save", 0x4cc23a}}, 24);
}

}  // namespace

// Runs the three groups in order and stops at the first that answers false, so an error text set
// by that group is not replaced by a later one.
bool BuildConstructorScreens(Art& art) {
    return BuildMainInterface(art) && BuildSelect(art) && BuildGames(art);
}

}  // namespace disc
