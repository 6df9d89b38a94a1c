/*
 * Draws the 800 by 600 logo picture with cairo and hands it to the disc's output. BuildLogo paints
 * the backdrop, has PaintEmblem put the badge on it, then adds the two texts and the line between
 * them. Later shapes cover earlier ones, so the order of the calls is the stacking order. The
 * emblem's parts scale with its radius, except for line widths and a few fixed pixel insets.
 */
#include <cmath>

#include "tools/disc/Art.h"
#include "tools/disc/Paint.h"

namespace disc {
namespace {

// The studio emblem: a round badge with a paper lantern glowing over a wave.
void PaintEmblem(cairo_t* cr, double cx, double cy, double r) {
    Colour ink = Hex(0x1f2a3a);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    SetRadialGradient(cr, cx, cy - r * 0.3, r * 1.3, {{0, Hex(0x3f7f9f)}, {1, Hex(0x1f4660)}});
    // Filling with preserve keeps the circle as the current path, so the stroke below outlines the
    // same shape.
    cairo_fill_preserve(cr);
    SetColour(cr, ink);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r - 12, 0, 2 * M_PI);
    SetColour(cr, Hex(0xf2c46a));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);

    cairo_save(cr);
    // The clip stays inside the gold ring: with r = 140 it ends at 124, while the ring covers 126
    // to 130.
    cairo_arc(cr, cx, cy, r - 16, 0, 2 * M_PI);
    cairo_clip(cr);
    // Glow of the lantern.
    SetRadialGradient(cr, cx, cy - r * 0.08, r * 0.8,
                      {{0, Hex(0xffe9a0, 0.85)}, {0.5, Hex(0xffd070, 0.3)}, {1, Hex(0xffd070, 0)}});
    cairo_paint(cr);
    // Waves.
    for (int band = 0; band < 2; ++band) {
        double y = cy + r * (0.42 + band * 0.2);
        cairo_move_to(cr, cx - r, y);
        // The sine runs from -3 pi to 3 pi, three whole waves across the badge. The extra 1 in the
        // limit lets the last point at cx + r through despite rounding.
        for (double x = cx - r; x <= cx + r + 1; x += 4) {
            cairo_line_to(cr, x, y + std::sin((x - cx) / r * 3 * M_PI + band) * r * 0.05);
        }
        // The outline is stroked along these straight edges too, but they lie outside the clip and
        // do not show.
        cairo_line_to(cr, cx + r, cy + r);
        cairo_line_to(cr, cx - r, cy + r);
        cairo_close_path(cr);
        SetColour(cr, band == 0 ? Hex(0x2f9fb0) : Hex(0x1f7f94));
        cairo_fill_preserve(cr);
        SetColour(cr, ink);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    cairo_restore(cr);

    // Lantern body.
    double lw = r * 0.46, lh = r * 0.56, ly = cy - r * 0.36;
    cairo_save(cr);
    cairo_translate(cr, cx, ly + lh / 2);
    cairo_scale(cr, lw / 2, lh / 2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Restoring before the stroke drops the uneven scale but keeps the path, so the outline has
    // the same width all round.
    cairo_restore(cr);
    SetRadialGradient(cr, cx - lw * 0.15, ly + lh * 0.35, lw,
                      {{0, Hex(0xfff3c0)}, {0.6, Hex(0xffb347)}, {1, Hex(0xe0702a)}});
    cairo_fill_preserve(cr);
    SetColour(cr, ink);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (double t : {-0.5, 0.0, 0.5}) {
        cairo_save(cr);
        cairo_translate(cr, cx, ly + lh / 2);
        cairo_scale(cr, lw / 2 * std::abs(std::cos(t * 1.6)) + 0.01, lh / 2);
        cairo_arc(cr, 0, 0, 1, -M_PI / 2, M_PI / 2);
        cairo_restore(cr);
        SetColour(cr, Hex(0xc0561e, 0.8));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    for (double y : {ly, ly + lh}) {
        cairo_rectangle(cr, cx - lw * 0.22, y - 6, lw * 0.44, 12);
        FillAndOutline(cr, Hex(0x5a3a24), ink, 3);
    }
    cairo_move_to(cr, cx, ly - 6);
    cairo_line_to(cr, cx, ly - r * 0.2);
    SetColour(cr, ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

}  // namespace

bool BuildLogo(Art& art) {
    Canvas canvas(800, 600);
    cairo_t* cr = canvas.Cr();
    SetRadialGradient(cr, 400, 260, 560, {{0, Hex(0xfdf6e8)}, {0.7, Hex(0xe9dcc4)}, {1, Hex(0xcdbb9c)}});
    cairo_paint(cr);
    PaintEmblem(cr, 400, 230, 140);

    TextStyle name;
    name.face = &art.fonts.bold;
    name.size = 84;
    name.top = Hex(0x2a5670);
    name.bottom = Hex(0x173448);
    name.outline = Hex(0xffffff);
    name.outlineWidth = 3;
    name.shadow = Hex(0xb8a684);
    name.shadowOffset = 4;
    DrawTextCentred(cr, name, art.texts.Get("logo.name"), 400, 455);

    TextStyle tagline;
    tagline.face = &art.fonts.bold;
    tagline.size = 30;
    tagline.top = tagline.bottom = Hex(0x8a5a2e);
    DrawTextCentred(cr, tagline, art.texts.Get("logo.tagline"), 400, 525);

    cairo_move_to(cr, 250, 497);
    cairo_line_to(cr, 550, 497);
    SetColour(cr, Hex(0xc89a5a));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return art.out.Picture("vantorel.bmp", canvas, QuantizeOptions{});
}

}  // namespace disc
