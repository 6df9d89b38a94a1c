/*
 * Paints the panels, recesses, ribbons and buttons of the game's screens with cairo. Each piece is
 * layered from back to front, so later shapes hide the parts of earlier ones that should not show.
 * Both kinds of button share one body painter, which returns the top of the face; the caption or
 * symbol is centred from that value and so moves down with a pressed button. Shadows inside a
 * shape are made by clipping to the shape and filling the gap between a large rectangle and a
 * shifted copy of the shape.
 */
#include "tools/disc/Widgets.h"

#include <cmath>

#include "tools/disc/Fonts.h"
#include "tools/disc/Scenery.h"

namespace disc {
namespace {

constexpr double kLip = 6;    // height of the raised edge under an up button
constexpr double kPress = 4;  // how far a pressed button moves down

Colour FaceColour(const ButtonLook& look, ButtonState state) {
    switch (state) {
        case ButtonState::Down:
            return Darker(look.body, 0.18);
        case ButtonState::Hover:
            return Lighter(look.body, 0.22);
        case ButtonState::Up:
            break;
    }
    return look.body;
}

// Paints the frame and lip of a button and returns the face rectangle's top.
double PaintButtonBody(cairo_t* cr, double x, double y, double w, double h, const ButtonLook& look,
                       ButtonState state) {
    Colour ink = InkColour();
    Colour face = FaceColour(look, state);
    // The face gives up the lip's height and 2 pixels more. In a button 64 high it is 56 high and
    // starts 1 below the top, or 5 below it when pressed.
    double faceH = h - kLip - 2;
    double top = state == ButtonState::Down ? y + 1 + kPress : y + 1;
    // The lip is the face's shape moved 6 pixels down; the face painted over it leaves just the
    // lower edge in view. A pressed button has no lip, as it has sunk onto it. The lip takes its
    // shade from the plain body colour, so hovering does not change it.
    if (state != ButtonState::Down) {
        RoundedRectPath(cr, x + 1.5, y + 1 + kLip, w - 3, faceH, look.radius);
        FillAndOutline(cr, Darker(look.body, 0.45), ink, 3);
    }
    CartoonRoundedRect(cr, x + 1.5, top, w - 3, faceH, look.radius, face, ink, 3);
    if (state == ButtonState::Hover) {
        RoundedRectPath(cr, x + 5, top + 3.5, w - 10, faceH - 7, look.radius - 3);
        SetColour(cr, Hex(0xfff27a));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    if (state == ButtonState::Down) {
        // Inner shadow along the top edge of a pushed button.
        cairo_save(cr);
        RoundedRectPath(cr, x + 1.5, top, w - 3, faceH, look.radius);
        cairo_clip(cr);
        // Under the even-odd rule the area inside both shapes stays empty, so colour falls only
        // between the rectangle and the shifted outline. The clip cuts that down to a strip 4
        // pixels high along the top of the face. The fill rule and the clip would disturb later
        // drawing, hence the save and restore around them.
        RoundedRectPath(cr, x - 2, top + 4, w + 4, faceH + 6, look.radius);
        cairo_rectangle(cr, x - 10, top - 10, w + 20, faceH + 20);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        SetColour(cr, Darker(face, 0.35));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    return top;
}

}  // namespace

Colour PanelCream() {
    return Hex(0xfff4d8);
}

// The wood is filled over the whole shape and the cream is laid on top, which leaves the band as a
// frame 14 pixels wide. The corner radius shrinks with each inner outline: a radius of 22 becomes
// 18 for the light edge and 15 for the cream.
void PaintPanel(cairo_t* cr, double x, double y, double w, double h, double radius) {
    Colour ink = InkColour();
    RoundedRectPath(cr, x + 2, y + 2, w - 4, h - 4, radius);
    SetVerticalGradient(cr, y, y + h, {{0, Hex(0xf0a354)}, {1, Hex(0xc0702e)}});
    cairo_fill_preserve(cr);
    SetColour(cr, ink);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Light edge on the band.
    RoundedRectPath(cr, x + 6, y + 6, w - 12, h - 12, radius - 4);
    SetColour(cr, Hex(0xffcf8a));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const double band = 14;
    RoundedRectPath(cr, x + band, y + band, w - 2 * band, h - 2 * band, radius - band / 2);
    SetVerticalGradient(cr, y + band, y + h - band, {{0, Hex(0xfffaea)}, {1, Hex(0xffe9bd)}});
    cairo_fill_preserve(cr);
    SetColour(cr, Hex(0x9a5a26));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Little nail heads in the band corners.
    for (double cx : {x + band / 2 + 2, x + w - band / 2 - 2}) {
        for (double cy : {y + band / 2 + 2, y + h - band / 2 - 2}) {
            // The centres lie 9 pixels in from the panel's edges, within the 14 pixels of the
            // band.
            cairo_arc(cr, cx, cy, 3, 0, 2 * M_PI);
            FillAndOutline(cr, Hex(0xffe2a8), Hex(0x7a4520), 1.2);
        }
    }
}

void PaintRecess(cairo_t* cr, double x, double y, double w, double h, double radius, const Colour& inside) {
    RoundedRectPath(cr, x, y, w, h, radius);
    SetColour(cr, inside);
    cairo_fill(cr);
    cairo_save(cr);
    RoundedRectPath(cr, x, y, w, h, radius);
    cairo_clip(cr);
    // Shadow cast by the upper rim.
    RoundedRectPath(cr, x - 4, y + 4, w + 8, h + 4, radius);
    cairo_rectangle(cr, x - 20, y - 20, w + 40, h + 40);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    SetColour(cr, Darker(inside, 0.35));
    cairo_fill(cr);
    cairo_restore(cr);
    // The frame is drawn just outside the slot, so it takes nothing from the inside. Together with
    // the light rim, the painting reaches almost 3 pixels beyond the rectangle at the sides and 4
    // below it.
    RoundedRectPath(cr, x - 1.5, y - 1.5, w + 3, h + 3, radius + 1.5);
    SetColour(cr, Hex(0x7a4a24));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Light rim below.
    cairo_move_to(cr, x + radius, y + h + 3);
    cairo_line_to(cr, x + w - radius, y + h + 3);
    SetColour(cr, Hex(0xffffff, 0.8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void PaintRibbon(cairo_t* cr, const Fonts& fonts, double cx, double cy, double w, const std::string& text) {
    Colour ink = InkColour();
    const double h = 52;
    double x = cx - w / 2, y = cy - h / 2;
    // Folded tails.
    for (int side = -1; side <= 1; side += 2) {
        // Each tail sticks out 26 pixels, so the whole ribbon is 52 wider than w. The inner end
        // lies 10 pixels under the ribbon, which is painted later and hides the seam.
        double ex = side < 0 ? x - 26 : x + w + 26;
        double ix = side < 0 ? x + 10 : x + w - 10;
        cairo_move_to(cr, ix, y + 12);
        cairo_line_to(cr, ex, y + 12);
        // Multiplying by side pulls the notch 12 pixels inwards on both tails.
        cairo_line_to(cr, ex + side * -12, y + 12 + h / 2);
        cairo_line_to(cr, ex, y + 12 + h);
        cairo_line_to(cr, ix, y + 12 + h);
        cairo_close_path(cr);
        FillAndOutline(cr, Hex(0xc23b2c), ink, 3);
    }
    RoundedRectPath(cr, x, y, w, h, 10);
    // The path is not part of the saved state, so the outline made above is still there to fill.
    cairo_save(cr);
    SetVerticalGradient(cr, y, y + h, {{0, Hex(0xff6f55)}, {1, Hex(0xd9402e)}});
    cairo_fill_preserve(cr);
    SetColour(cr, ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_move_to(cr, x + 10, y + 7);
    cairo_line_to(cr, x + w - 10, y + 7);
    SetColour(cr, Hex(0xffa08a));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    TextStyle style;
    style.face = &fonts.bold;
    style.size = 32;
    style.top = Hex(0xffffff);
    style.bottom = Hex(0xffe9a8);
    style.outline = ink;
    style.outlineWidth = 3;
    DrawTextCentred(cr, style, text, cx, cy + 1);
}

void PaintButton(cairo_t* cr, const Fonts& fonts, double x, double y, double w, double h,
                 const std::string& caption, const ButtonLook& look, ButtonState state) {
    double top = PaintButtonBody(cr, x, y, w, h, look, state);
    double faceH = h - kLip - 2;
    TextStyle style;
    style.face = &fonts.bold;
    style.size = look.captionSize;
    style.top = state == ButtonState::Hover ? Hex(0xfffbd0) : Hex(0xffffff);
    style.bottom = state == ButtonState::Down ? Hex(0xe8e0d0) : Hex(0xfff0c0);
    style.outline = InkColour();
    style.outlineWidth = 3;
    // Centring on the face instead of the whole button keeps the caption clear of the lip. With y
    // 0 and h 64 the middle is at 29, and at 33 when pressed.
    DrawTextCentred(cr, style, caption, x + w / 2, top + faceH / 2);
}

void PaintSymbolButton(cairo_t* cr, double x, double y, double w, double h, ButtonSymbol symbol,
                       const ButtonLook& look, ButtonState state) {
    double top = PaintButtonBody(cr, x, y, w, h, look, state);
    double faceH = h - kLip - 2;
    double cx = x + w / 2, cy = top + faceH / 2;
    // The smaller side sets the size, so the symbol fits wide and narrow buttons alike. A button
    // of 40 by 40 has a face 32 high and gives an s of 8.32.
    double s = std::min(w, faceH) * 0.26;
    cairo_new_path(cr);
    switch (symbol) {
        case ButtonSymbol::Minus:
            cairo_move_to(cr, cx - s, cy);
            cairo_line_to(cr, cx + s, cy);
            break;
        case ButtonSymbol::Plus:
            cairo_move_to(cr, cx - s, cy);
            cairo_line_to(cr, cx + s, cy);
            cairo_move_to(cr, cx, cy - s);
            cairo_line_to(cr, cx, cy + s);
            break;
        case ButtonSymbol::Cross:
            cairo_move_to(cr, cx - s * 0.8, cy - s * 0.8);
            cairo_line_to(cr, cx + s * 0.8, cy + s * 0.8);
            cairo_move_to(cr, cx + s * 0.8, cy - s * 0.8);
            cairo_line_to(cr, cx - s * 0.8, cy + s * 0.8);
            break;
        case ButtonSymbol::Left:
            cairo_move_to(cr, cx + s * 0.5, cy - s);
            cairo_line_to(cr, cx - s * 0.6, cy);
            cairo_line_to(cr, cx + s * 0.5, cy + s);
            break;
        case ButtonSymbol::Right:
            cairo_move_to(cr, cx - s * 0.5, cy - s);
            cairo_line_to(cr, cx + s * 0.6, cy);
            cairo_line_to(cr, cx - s * 0.5, cy + s);
            break;
        case ButtonSymbol::None:
            // Without a symbol the bare button body is the whole picture.
            return;
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, InkColour());
    // The wide ink stroke goes first and the light one over the same path, which leaves 3 pixels
    // of ink on each side. Both bars of a plus or cross are in one path, so no ink line crosses
    // the middle.
    cairo_set_line_width(cr, s * 0.55 + 6);
    cairo_stroke_preserve(cr);
    SetColour(cr, state == ButtonState::Hover ? Hex(0xfffbd0) : Hex(0xffffff));
    cairo_set_line_width(cr, s * 0.55);
    cairo_stroke(cr);
}

}  // namespace disc
