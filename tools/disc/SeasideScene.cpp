// The seaside: a sunny sky, the sea with islands and a lighthouse on its cape, palms and huts on the sand,
// and barriers of chests, barrels, rocks, piles and a sand castle.
#include <cmath>

#include "tools/disc/SceneKit.h"
#include "tools/disc/Scenery.h"

namespace disc {

// Paints the seaside's backdrop, decorations and barriers and gathers them into one SceneKit.
// Backdrop painters work on a tile 800 wide whose left and right edges must join; the sand's
// decorations each draw in a small picture of their own, and barrier painters scale to the width
// and height they are given. SeasideKit ties it together, storing painters as functions to be
// called later and adding the creatures, the projectile and the music declared here. Many painters
// clip a shape to decorate its inside and then trace it again for the outline, since filling or
// clipping uses up the path.
std::vector<ObjectSpec> SeasideCreatures();
ObjectSpec SeasideBoom();
Score SeasideScore();

namespace {

// Width after which the backdrop repeats. Whatever crosses x = 0 or x = 800 has to appear at both
// edges, or a seam shows.
constexpr double kTile = 800;
constexpr double kHorizon = 196;  // picture row of the sea's far edge in the medium layer

Colour Ink() {
    return InkColour();
}

// ---- sky and sea ------------------------------------------------------------------------------------------

void PaintSeasideBack(cairo_t* cr) {
    PaintSky(cr, kTile, 600, {Hex(0x2f8fe8), Hex(0xd8f6ff)});
    PaintSun(cr, 610, 118, 44, Hex(0xffd84a), 0.35);
    const struct {
        double x, y, scale;
    } clouds[] = {{110, 80, 0.9}, {350, 150, 0.55}, {520, 60, 0.7}, {720, 210, 0.5}, {250, 250, 0.4}};
    for (const auto& c : clouds) {
        // Painting a cloud one tile to either side as well lets the part cut off at one edge come
        // in at the other.
        for (int shift = -1; shift <= 1; ++shift) {
            PaintCloud(cr, c.x + shift * kTile, c.y, c.scale, Hex(0xffffff));
        }
    }
}

// The foot lies 2 rows under the horizon so that no gap shows along the line. h sets the curve's
// control points and not the peak, which reaches roughly three quarters of it: h = 34 rises about
// 26 rows.
void PaintIsland(cairo_t* cr, double x, double w, double h) {
    cairo_move_to(cr, x - w / 2, kHorizon + 2);
    cairo_curve_to(cr, x - w * 0.3, kHorizon - h, x + w * 0.2, kHorizon - h * 1.1, x + w / 2, kHorizon + 2);
    cairo_close_path(cr);
    SetVerticalGradient(cr, kHorizon - h, kHorizon, {{0, Hex(0x8ab8a0)}, {1, Hex(0x6a9a8a)}});
    cairo_fill_preserve(cr);
    SetColour(cr, Hex(0x4a7a7a));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// y is the row of the hull's top edge, and s scales hull and sail but not the line widths, so
// small boats keep outlines as strong as large ones.
void PaintSailboat(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x - 18 * s, y);
    cairo_line_to(cr, x + 18 * s, y);
    cairo_line_to(cr, x + 12 * s, y + 7 * s);
    cairo_line_to(cr, x - 12 * s, y + 7 * s);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0xc0583a), Hex(0x3a3040), 1.5);
    cairo_move_to(cr, x, y - 2);
    cairo_line_to(cr, x, y - 30 * s);
    cairo_line_to(cr, x + 16 * s, y - 4);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0xfff8ec), Hex(0x3a3040), 1.5);
}

// Rows of little wave crests, closer together toward the horizon.
void PaintWaves(cairo_t* cr, double top, double bottom) {
    for (int row = 0; row < 9; ++row) {
        const double t = row / 8.0;
        // Squaring t crowds the rows near the horizon and spreads them toward the viewer. If the
        // span were 320, the first two rows would be 5 apart and the last two 75; size, spacing
        // and line width grow with t as well.
        const double y = top + 10 + (bottom - top - 10) * t * t;
        const double size = 3 + 9 * t;
        const double spacing = 40 + 40 * t;  // 800 divides by every spacing used, so the rows repeat
        // Rounding the number of crests to a whole one makes them fit the tile exactly. In the
        // second row the spacing of 45 gives 17.8, rounded to 18, and so a step of 44.4.
        const double step = kTile / std::round(kTile / spacing);
        // The start shifts by 37 per row, so that crests do not line up in columns, and always
        // falls left of the picture. The loop also runs past the right edge, so a crest cut by one
        // edge is completed at the other. For the last row, 296 modulo 80 is 56, and the start is
        // -24.
        for (double x = std::fmod(row * 37.0, step) - step; x < kTile + step; x += step) {
            cairo_move_to(cr, x - size * 1.6, y);
            cairo_curve_to(cr, x - size * 0.8, y - size, x + size * 0.8, y - size, x + size * 1.6, y);
            SetColour(cr, Hex(0xeaffff));
            cairo_set_line_width(cr, 1 + t * 2.2);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    }
}

// The cape with the lighthouse, drawn where it would stand in the medium picture.
constexpr double kCapeLeft = 530, kCapeTop = 20;

void PaintCape(cairo_t* cr) {
    // Lets the rest be written in the medium picture's coordinates. The lamp room's centre at
    // (680, 59), for instance, lands on (150, 39), the spot SeasideKit uses to place the beam.
    cairo_translate(cr, -kCapeLeft, -kCapeTop);
    const Colour rock = Hex(0xa89a8a), rockLine = Hex(0x5a4a48);
    // The rock reaches down to row 470, which becomes 450 after the shift. That is below the
    // picture's 440 rows, so the outline along its foot is cut off and the cape seems to go on
    // downward.
    cairo_move_to(cr, 540, 470);
    cairo_curve_to(cr, 560, 300, 600, 210, 640, 196);
    cairo_line_to(cr, 700, 190);
    cairo_curve_to(cr, 740, 196, 770, 260, 788, 470);
    cairo_close_path(cr);
    SetVerticalGradient(cr, 190, 400, {{0, Lighter(rock, 0.2)}, {1, Darker(rock, 0.25)}});
    cairo_fill_preserve(cr);
    SetColour(cr, rockLine);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Grass on the cape's top.
    cairo_move_to(cr, 630, 200);
    cairo_curve_to(cr, 660, 186, 700, 184, 730, 200);
    cairo_curve_to(cr, 700, 206, 660, 206, 630, 200);
    FillAndOutline(cr, Hex(0x6ab84a), Hex(0x3a6a30), 2);
    // The tower: white with red bands, narrowing upward.
    const double cx = 680, base = 194, top = 76;
    // Gives a point on the tower's left (-1) or right (1) side at row y. The half width grows
    // evenly from 15 at the top to 22 at the base, being 18.5 halfway, so the wall stays straight.
    auto edge = [&](double y, double side) { return cx + side * (15 + 7 * (y - top) / (base - top)); };
    cairo_move_to(cr, edge(base, -1), base);
    cairo_line_to(cr, edge(top, -1), top);
    cairo_line_to(cr, edge(top, 1), top);
    cairo_line_to(cr, edge(base, 1), base);
    cairo_close_path(cr);
    cairo_save(cr);
    // The bands and the shading are plain rectangles wider than the tower; the clip trims them to
    // its slanted sides. Keeping the path lets the white fill reuse it.
    cairo_clip_preserve(cr);
    SetColour(cr, Hex(0xfaf6f0));
    cairo_fill(cr);
    for (int band = 0; band < 3; ++band) {
        cairo_rectangle(cr, cx - 30, top + 14 + band * 36, 60, 16);
    }
    SetColour(cr, Hex(0xe0483a));
    cairo_fill(cr);
    cairo_rectangle(cr, cx + 4, top, 30, base - top);
    SetColour(cr, Hex(0x000000, 0.12));
    cairo_fill(cr);
    cairo_restore(cr);
    // The tower is traced again after the restore, so the outline is drawn at full width; inside
    // the clip its outer half would be lost.
    cairo_move_to(cr, edge(base, -1), base);
    cairo_line_to(cr, edge(top, -1), top);
    cairo_line_to(cr, edge(top, 1), top);
    cairo_line_to(cr, edge(base, 1), base);
    SetColour(cr, Hex(0x4a3a3a));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    RoundedRectPath(cr, cx - 5, base - 26, 10, 22, 4);
    FillAndOutline(cr, Hex(0x6a4a3a), Hex(0x4a3a3a), 1.5);
    // Gallery, lamp room and cap.
    cairo_rectangle(cr, cx - 22, top - 6, 44, 7);
    FillAndOutline(cr, Hex(0x3a3a4a), Hex(0x2a2a34), 1.5);
    cairo_rectangle(cr, cx - 11, top - 28, 22, 22);
    FillAndOutline(cr, Hex(0xfff2a0), Hex(0x4a3a3a), 2);
    cairo_move_to(cr, cx - 16, top - 28);
    cairo_line_to(cr, cx, top - 44);
    cairo_line_to(cr, cx + 16, top - 28);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0xe0483a), Hex(0x4a3a3a), 2);
}

void PaintSeasideMedium(cairo_t* cr, int height) {
    // The sea fills everything under the horizon; it is level, so it repeats by itself.
    cairo_rectangle(cr, 0, kHorizon, kTile, height - kHorizon);
    SetVerticalGradient(cr, kHorizon, height, {{0, Hex(0x3a8ad0)}, {0.5, Hex(0x2ab0c8)}, {1, Hex(0x5ad8d0)}});
    cairo_fill(cr);
    cairo_move_to(cr, 0, kHorizon);
    cairo_line_to(cr, kTile, kHorizon);
    SetColour(cr, Hex(0x2a6aa8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The islands follow the horizon line and cover it at their feet. At their present places, 15
    // to 165 and 315 to 405, the shifted copies fall outside the tile, but they let an island be
    // moved across an edge without a seam.
    for (int shift = -1; shift <= 1; ++shift) {
        PaintIsland(cr, 90 + shift * kTile, 150, 34);
        PaintIsland(cr, 360 + shift * kTile, 90, 20);
    }
    PaintWaves(cr, kHorizon, height - 60);
    // The boats come after the waves so that no crest runs across a hull. The nearer boat sits
    // lower on the water and is drawn larger, 1.1 against 0.8.
    for (int shift = -1; shift <= 1; ++shift) {
        PaintSailboat(cr, 230 + shift * kTile, kHorizon + 18, 0.8);
        PaintSailboat(cr, 470 + shift * kTile, kHorizon + 46, 1.1);
    }
}

// The lamp turning: its beam sweeps round, long when it points across the picture, gone behind the tower.
void PaintBeam(cairo_t* cr, double phase) {
    const double cx = 120, cy = 40;
    // The cosine shows the turning beam from the side: it points right by 118 at phase 0, vanishes
    // at 0.25 and points left at 0.5. From cx = 120 the tips reach x = 238 and x = 2, just inside
    // the picture's 240.
    const double reach = 118 * std::cos(2 * M_PI * phase);
    // Near the quarter turns the beam would be a sliver narrower than the lamp's own glow, so it
    // is left out.
    if (std::abs(reach) > 8) {
        cairo_move_to(cr, cx, cy - 4);
        cairo_line_to(cr, cx + reach, cy - 18);
        cairo_line_to(cr, cx + reach, cy + 18);
        cairo_line_to(cr, cx, cy + 4);
        cairo_close_path(cr);
        SetColour(cr, Hex(0xfff6c0));
        cairo_fill_preserve(cr);
        SetColour(cr, Hex(0xf0d070));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // The glow is widest, 11 against 9, just when the beam is gone, as if the lamp looked straight
    // out of the picture.
    cairo_arc(cr, cx, cy, 9 + 2 * std::abs(std::sin(2 * M_PI * phase)), 0, 2 * M_PI);
    FillAndOutline(cr, Hex(0xfffbe0), Hex(0xf0c040), 2);
}

// Gulls gliding past with their wings bent.
void PaintGulls(cairo_t* cr, double t, double w, double h) {
    const double starts[] = {0, 0.1, 0.22};
    for (int i = 0; i < 3; ++i) {
        // Each gull has its own progress u, and outside 0 to 1 it is not drawn. A crossing lasts 1
        // / 1.35 = 0.74 of the cycle, so even the last one, starting at 0.22, is over by 0.96 and
        // no gull is cut off when t wraps.
        const double u = (t - starts[i]) * 1.35;
        if (u < 0 || u > 1) {
            continue;
        }
        // A crossing starts 40 to the left of the picture and ends 40 to the right. A wing reaches
        // 24 at most, so gulls enter and leave unseen.
        const double x = -40 + u * (w + 80), y = h * (0.3 + 0.16 * i) + 10 * std::sin(u * 7 + i);
        // Six beats per cycle; the shift by i keeps the three from flapping in step.
        const double flap = std::sin(t * 2 * M_PI * 6 + i * 1.7);
        const double s = 1 - 0.15 * i;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, s, s);
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, side * 6, -8 - flap * 6, side * 14, -10 - flap * 8, side * 24, -4 - flap * 10);
            cairo_curve_to(cr, side * 16, -2 - flap * 4, side * 8, 2, 0, 3);
            cairo_close_path(cr);
            FillAndOutline(cr, Hex(0xf4f6fa), Ink(), 1.8);
            cairo_move_to(cr, side * 24, -4 - flap * 10);
            cairo_line_to(cr, side * 19, -4 - flap * 7);
            SetColour(cr, Hex(0x3a3a48));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
        parts::Ellipse(cr, 2, 1, 9, 4.5);
        FillAndOutline(cr, Hex(0xffffff), Ink(), 1.8);
        cairo_move_to(cr, 10, 0);
        cairo_line_to(cr, 16, 1);
        cairo_line_to(cr, 10, 3);
        FillAndOutline(cr, Hex(0xffb43a), Ink(), 1.2);
        cairo_restore(cr);
    }
}

// ---- on the sand ------------------------------------------------------------------------------------------

void PaintFrond(cairo_t* cr, double x, double y, double angle, double length, const Colour& leaf) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, length * 0.3, -length * 0.22, length * 0.7, -length * 0.18, length, length * 0.12);
    // The lower edge in little saw teeth: the leaflets.
    for (int k = 9; k >= 1; --k) {
        // The teeth run back from the tip to the root, two points each: one hanging down, one
        // drawn back to the leaf's middle. For length 100 and u = 0.5 these are (47, 2.5) and (43,
        // -11.5). The sine makes the teeth shorter toward both ends.
        const double u = k / 10.0;
        const double bx = length * u, by = -length * 0.16 * std::sin(M_PI * u) + length * 0.1 * u * u;
        cairo_line_to(cr, bx - length * 0.03, by + length * 0.13 * std::sin(M_PI * u) + 3);
        cairo_line_to(cr, bx - length * 0.07, by + 2);
    }
    cairo_close_path(cr);
    // The turn is undone before painting; the path keeps its place because its points were
    // transformed as they were added.
    cairo_restore(cr);
    SetColour(cr, leaf);
    cairo_fill_preserve(cr);
    SetColour(cr, Hex(0x1e4a1e));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void PaintPalm(cairo_t* cr, double baseX, double baseRow, double h, double lean) {
    const double topX = baseX + lean, topY = baseRow - h;
    // The trunk in rings, bending toward the top.
    const int rings = 9;
    for (int i = 0; i < rings; ++i) {
        const double u0 = i / double(rings), u1 = (i + 1) / double(rings);
        // The sideways shift grows with the square of the height, so the trunk leaves the ground
        // upright and bends further up: with a lean of 26 it has moved 6.5 at half height.
        auto at = [&](double u) { return PathPoint{baseX + lean * u * u, baseRow - h * u}; };
        const PathPoint a = at(u0), b = at(u1);
        const double w0 = 11 - 4 * u0, w1 = 11 - 4 * u1;
        cairo_move_to(cr, a.x - w0, a.y);
        // A ring flares by 2 on each side at its top and stops 2 rows short of the next one. The
        // two outlines, each 2 wide, reach 1 row into that gap from either side and close it.
        cairo_line_to(cr, b.x - w1 - 2, b.y + 2);
        cairo_line_to(cr, b.x + w1 + 2, b.y + 2);
        cairo_line_to(cr, a.x + w0, a.y);
        cairo_close_path(cr);
        SetVerticalGradient(cr, b.y, a.y, {{0, Hex(0xc89a5a)}, {1, Hex(0x9a6a3a)}});
        cairo_fill_preserve(cr);
        SetColour(cr, Hex(0x4a2e16));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    const Colour leaves[] = {Hex(0x3a9a3a), Hex(0x4ab444), Hex(0x5ac850)};
    const double angles[] = {-2.7, -0.45, -2.2, -0.9, 0.25, 2.9 - 2 * M_PI, -1.6};
    for (int i = 0; i < 7; ++i) {
        // Length and colour both go by i % 3, so fronds next to each other in the list differ: for
        // h = 200 they are 100, 110 and 120 long. The order of the angles is the order of overlap,
        // with the nearly upright frond on top.
        PaintFrond(cr, topX, topY, angles[i], h * (0.5 + 0.05 * (i % 3)), leaves[i % 3]);
    }
    // The nuts come last so that they sit over the roots of the fronds.
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, topX - 7 + i * 7, topY + 8 + (i % 2) * 4, 6, 0, 2 * M_PI);
        parts::Shaded(cr, Hex(0x7a5230), topX - 7 + i * 7, topY + 8, 6);
    }
}

void PaintUmbrella(cairo_t* cr) {
    const double cx = 70, top = 40;
    // A towel on the sand under it.
    cairo_move_to(cr, 14, 162);
    cairo_line_to(cr, 34, 148);
    cairo_line_to(cr, 128, 148);
    cairo_line_to(cr, 120, 162);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0x4ab8e8), Ink(), 2.5);
    for (double x = 42; x < 120; x += 20) {
        cairo_move_to(cr, x, 149);
        cairo_line_to(cr, x - 8, 161);
    }
    SetColour(cr, Hex(0xffffff));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The pole goes in before the canopy, which then hides its upper end.
    parts::Limb(cr, cx + 2, top, cx - 4, 164, 4, Hex(0xe8e4dc));
    // The canopy: a dome with a scalloped rim, in red and white panels from its tip.
    auto canopy = [&] {
        cairo_move_to(cr, cx - 64, top + 16);
        cairo_curve_to(cr, cx - 56, top - 18, cx - 20, top - 24, cx, top - 24);
        cairo_curve_to(cr, cx + 20, top - 24, cx + 56, top - 18, cx + 64, top + 16);
        // Six scallops of 128 / 6 = 21.3 lead back from the right rim to cx - 64, where the dome
        // began.
        for (int k = 5; k >= 0; --k) {
            const double x0 = cx - 64 + k * 128 / 6.0;
            cairo_curve_to(cr, x0 + 16, top + 6, x0 + 5, top + 6, x0, top + 16);
        }
        cairo_close_path(cr);
    };
    canopy();
    cairo_save(cr);
    cairo_clip(cr);
    SetColour(cr, Hex(0xf04a4a));
    cairo_paint(cr);
    // On the red ground, white wedges fill every second panel, starting with the second from the
    // left. They begin above the tip and end below the rim, and the clip gives them the canopy's
    // shape.
    for (int k = 0; k < 6; k += 2) {
        cairo_move_to(cr, cx, top - 26);
        cairo_line_to(cr, cx - 64 + k * 128 / 6.0 + 128 / 6.0, top + 20);
        cairo_line_to(cr, cx - 64 + (k + 1) * 128 / 6.0 + 128 / 6.0, top + 20);
        cairo_close_path(cr);
    }
    SetColour(cr, Hex(0xfff8f0));
    cairo_fill(cr);
    cairo_rectangle(cr, cx + 10, top - 30, 60, 50);
    SetColour(cr, Hex(0x000000, 0.12));
    cairo_fill(cr);
    cairo_restore(cr);
    // The clip used up the first outline, so the canopy is traced a second time for its ink line.
    canopy();
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_arc(cr, cx, top - 24, 4, 0, 2 * M_PI);
    FillAndOutline(cr, Hex(0xffd23a), Ink(), 1.5);
}

void PaintHut(cairo_t* cr) {
    const double w = 200, h = 200;
    cairo_rectangle(cr, 30, 70, 140, h - 74);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    SetColour(cr, Hex(0xffffff));
    cairo_fill(cr);
    // Stripes 14 wide at every 28 fit the wall of 140 exactly five times, so it begins with blue
    // at the left and ends with white at the right.
    for (double x = 30; x < 170; x += 28) {
        cairo_rectangle(cr, x, 70, 14, h - 74);
    }
    SetColour(cr, Hex(0x3a8ad8));
    cairo_fill(cr);
    // A shadow under the eaves. The roof, drawn later, comes down to row 76, which leaves the
    // shadow visible from there to row 82.
    cairo_rectangle(cr, 30, 70, 140, 12);
    SetColour(cr, Hex(0x000000, 0.15));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_rectangle(cr, 30, 70, 140, h - 74);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    RoundedRectPath(cr, 80, 120, 40, h - 124, 8);
    FillAndOutline(cr, Hex(0xf4c06a), Ink(), 3);
    cairo_arc(cr, 112, 160, 3, 0, 2 * M_PI);
    SetColour(cr, Ink());
    cairo_fill(cr);
    cairo_move_to(cr, 14, 76);
    cairo_line_to(cr, w / 2, 22);
    cairo_line_to(cr, w - 14, 76);
    cairo_close_path(cr);
    SetVerticalGradient(cr, 22, 76, {{0, Hex(0xff8a5a)}, {1, Hex(0xd0503a)}});
    cairo_fill_preserve(cr);
    SetColour(cr, Ink());
    cairo_stroke(cr);
    // A lifebuoy hangs beside the door.
    cairo_arc(cr, 54, 112, 14, 0, 2 * M_PI);
    // The inner circle runs the other way round, so under Cairo's default winding rule it cuts a
    // hole; in the same direction as the outer one it would be filled too.
    cairo_arc_negative(cr, 54, 112, 7, 2 * M_PI, 0);
    FillAndOutline(cr, Hex(0xf04a3a), Ink(), 2);
    for (int k = 0; k < 4; ++k) {
        // Four white bands sit on the diagonals, from radius 8 to 13, which keeps them inside the
        // ring between 7 and 14.
        const double a = k * M_PI / 2 + M_PI / 4;
        cairo_move_to(cr, 54 + 8 * std::cos(a), 112 + 8 * std::sin(a));
        cairo_line_to(cr, 54 + 13 * std::cos(a), 112 + 13 * std::sin(a));
    }
    SetColour(cr, Hex(0xffffff));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

void PaintRowboat(cairo_t* cr) {
    cairo_move_to(cr, 6, 44);
    cairo_line_to(cr, 184, 44);
    cairo_curve_to(cr, 170, 90, 140, 100, 100, 100);
    cairo_line_to(cr, 60, 100);
    cairo_curve_to(cr, 30, 100, 14, 80, 6, 44);
    cairo_close_path(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    SetVerticalGradient(cr, 44, 100, {{0, Hex(0x4aa0e0)}, {1, Hex(0x2a6aa8)}});
    cairo_fill(cr);
    // A white strip along the top edge, drawn as a plain rectangle and trimmed to the hull by the
    // clip.
    cairo_rectangle(cr, 0, 44, 190, 12);
    SetColour(cr, Hex(0xffffff));
    cairo_fill(cr);
    cairo_restore(cr);
    // The same hull as above, traced again for the outline; the two copies must stay alike or the
    // colour and the line part.
    cairo_move_to(cr, 6, 44);
    cairo_line_to(cr, 184, 44);
    cairo_curve_to(cr, 170, 90, 140, 100, 100, 100);
    cairo_line_to(cr, 60, 100);
    cairo_curve_to(cr, 30, 100, 14, 80, 6, 44);
    cairo_close_path(cr);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // An oar leaning over the side.
    parts::Limb(cr, 40, 14, 150, 60, 4, Hex(0xd8a060));
    parts::Ellipse(cr, 36, 12, 12, 5);
    FillAndOutline(cr, Hex(0xd8a060), Ink(), 2);
}

void PaintBeachRocks(cairo_t* cr, double w, double h) {
    const struct {
        // Positions and radii are fractions of the picture. In each stone y and ry add up to 1.02,
        // so it ends a little below the bottom edge and looks bedded in the ground.
        double x, y, rx, ry;
    } stones[] = {{0.3, 0.7, 0.26, 0.32}, {0.62, 0.62, 0.3, 0.4}, {0.85, 0.8, 0.16, 0.22}};
    for (const auto& s : stones) {
        parts::Ellipse(cr, s.x * w, s.y * h, s.rx * w, s.ry * h);
        parts::Shaded(cr, Hex(0x9a9aa8), s.x * w, s.y * h, s.rx * w);
    }
    // Seaweed over them.
    for (int i = 0; i < 4; ++i) {
        const double x = w * (0.2 + 0.2 * i);
        cairo_move_to(cr, x - 4, h);
        cairo_curve_to(cr, x - 10, h * 0.6, x + 8, h * 0.5, x + 2 - 4 * (i % 2), h * 0.2);
        cairo_curve_to(cr, x + 10, h * 0.5, x - 2, h * 0.6, x + 5, h);
        cairo_close_path(cr);
        FillAndOutline(cr, Hex(0x4a9a4a), Hex(0x1e4a2a), 2);
    }
}

void PaintShell(cairo_t* cr, double x, double y, double r, const Colour& colour) {
    cairo_move_to(cr, x, y + r * 0.4);
    // Cairo joins the current point to the start of an arc, so the path runs from the hinge below
    // up to the left, over the top and back. This gives a fan with no extra lines.
    cairo_arc(cr, x, y, r, M_PI * 1.05, M_PI * 1.95);
    cairo_close_path(cr);
    FillAndOutline(cr, colour, Ink(), 1.6);
    for (int k = -2; k <= 2; ++k) {
        cairo_move_to(cr, x, y + r * 0.3);
        // The outer ribs are shorter to stay within the round edge: the middle one ends 0.8 r
        // above the centre, the outermost ones 0.5 r above and 0.76 r to the side.
        cairo_line_to(cr, x + k * r * 0.38, y - r * 0.8 + std::abs(k) * r * 0.15);
    }
    SetColour(cr, Darker(colour, 0.3));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void PaintStarfish(cairo_t* cr, double x, double y, double r, double turn) {
    for (int k = 0; k < 10; ++k) {
        // Ten corners, 36 degrees apart, alternate between the full radius and 0.45 of it, making
        // five arms. With turn = 0 the first arm points straight up; turn is in radians.
        const double a = turn + k * M_PI / 5 - M_PI / 2;
        const double rr = k % 2 == 0 ? r : r * 0.45;
        k == 0 ? cairo_move_to(cr, x + rr * std::cos(a), y + rr * std::sin(a))
               : cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
    }
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0xff8a4a), Ink(), 1.6);
    cairo_arc(cr, x, y, r * 0.18, 0, 2 * M_PI);
    SetColour(cr, Hex(0xffc080));
    cairo_fill(cr);
}

void PaintShore(cairo_t* cr, double w, double h) {
    // Dune grass with a shell and a starfish in front.
    for (int k = 0; k < 6; ++k) {
        // The lean goes from -10 at the left blade to 10 at the right, so the tuft spreads out
        // like a fan.
        const double x = w * (0.2 + 0.12 * k), lean = (k - 2.5) * 4;
        cairo_move_to(cr, x - 3, h);
        cairo_curve_to(cr, x - 2, h * 0.6, x + lean, h * 0.3, x + lean * 1.6, h * 0.06 + (k % 2) * 8);
        cairo_curve_to(cr, x + lean, h * 0.4, x + 2, h * 0.6, x + 3, h);
        cairo_close_path(cr);
        FillAndOutline(cr, Hex(0x9ab850), Hex(0x3a4a1a), 1.6);
    }
    PaintShell(cr, w * 0.22, h - 8, 9, Hex(0xffd8c8));
    PaintStarfish(cr, w * 0.72, h - 10, 10, 0.3);
}

// Shells and starfish half in the sand, and a dark wet line under the dry top.
void PaintSandDetail(cairo_t* cr, const GroundProfile& ground, Lcg& random) {
    // Finds are strewn at random gaps of 140 to 300, ending 40 short of the ground's right end.
    // Each draw advances the generator, so adding or removing one changes everything placed after
    // it.
    for (double x = random.Range(60, 200); x < ground.width - 40; x += random.Range(140, 300)) {
        // Spots that are not level are passed over and not moved, so sloping or broken ground
        // simply has a wider gap.
        if (!ground.IsLevel(static_cast<int>(x), 14)) {
            continue;
        }
        // The depth is measured from the ground's edge at this x, which puts the find 30 to 60
        // rows below the surface line.
        const double y = kit::EdgeRow(ground, x) + random.Range(30, 60);
        if (random.Unit() < 0.5) {
            PaintStarfish(cr, x, y, random.Range(7, 10), random.Range(0, 1));
        } else {
            const Colour shells[] = {Hex(0xffe0d0), Hex(0xf8c8e0), Hex(0xfff0c0)};
            PaintShell(cr, x, y, random.Range(6, 9), shells[random.Next() % 3]);
        }
    }
}

// ---- barriers
// ----------------------------------------------------------------------------------------------

void PaintChest(cairo_t* cr, double w, double h) {
    const double lid = h * 0.38;
    RoundedRectPath(cr, 3, 3, w - 6, lid, 8);
    CartoonRoundedRect(cr, 3, 3, w - 6, lid, 8, Hex(0xb0703a), Ink(), 3);
    // The body starts at row lid while the lid reaches down to lid + 3, so the body covers the
    // lid's lower edge and no gap shows.
    CartoonRoundedRect(cr, 3, lid, w - 6, h - lid - 3, 3, Hex(0x9a5a2a), Ink(), 3);
    for (double x : {w * 0.18, w * 0.82}) {
        cairo_rectangle(cr, x - 4, 4, 8, h - 8);
        FillAndOutline(cr, Hex(0xf0c040), Ink(), 2);
    }
    // The lock spans the joint, from 6 rows above to 10 below, and is drawn after both parts and
    // the bands.
    RoundedRectPath(cr, w / 2 - 7, lid - 6, 14, 16, 3);
    FillAndOutline(cr, Hex(0xffd84a), Ink(), 2);
    cairo_arc(cr, w / 2, lid + 2, 2, 0, 2 * M_PI);
    SetColour(cr, Ink());
    cairo_fill(cr);
}

void PaintBarrel(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, 6, 4);
    // The control points lie at the picture's very edge, but the curve goes just three quarters of
    // the way: the side bulges from x = 6 to 1.5. The hoops end at 2.5, about where the side is at
    // their heights.
    cairo_curve_to(cr, 0, h * 0.4, 0, h * 0.6, 6, h - 3);
    cairo_line_to(cr, w - 6, h - 3);
    cairo_curve_to(cr, w, h * 0.6, w, h * 0.4, w - 6, 4);
    cairo_close_path(cr);
    parts::Shaded(cr, Hex(0xc08048), w / 2, h / 2, w / 2);
    for (double y : {h * 0.28, h * 0.72}) {
        cairo_move_to(cr, 2.5, y);
        cairo_line_to(cr, w - 2.5, y);
    }
    SetColour(cr, Hex(0x5a5a6a));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_move_to(cr, 6, 4);
    cairo_line_to(cr, w - 6, 4);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// The outline follows the three standing segments: shoulders at 14, the crown at 4.
void PaintSeaRock(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, 2, h - 2);
    cairo_curve_to(cr, 1, h * 0.5, 2, 16, 8, 14);
    cairo_line_to(cr, 26, 13);
    cairo_curve_to(cr, 30, 5, 34, 4, 40, 4);
    // The crown runs from 40 to w - 40, so w must be above 80, or this edge would run backward and
    // the outline cross itself.
    cairo_line_to(cr, w - 40, 4);
    cairo_curve_to(cr, w - 34, 4, w - 30, 5, w - 26, 13);
    cairo_line_to(cr, w - 8, 14);
    cairo_curve_to(cr, w - 2, 16, w - 1, h * 0.5, w - 2, h - 2);
    cairo_close_path(cr);
    parts::Shaded(cr, Hex(0x8a96a8), w / 2, h / 2, w / 2);
    // Weed hanging down its side and a starfish clinging on.
    for (double x : {12.0, 20.0, w - 16}) {
        cairo_move_to(cr, x - 4, 15);
        cairo_curve_to(cr, x - 6, 30, x + 4, 36, x, 50);
        cairo_curve_to(cr, x + 6, 36, x + 2, 28, x + 4, 15);
        cairo_close_path(cr);
        FillAndOutline(cr, Hex(0x4aa04a), Hex(0x1e4a2a), 1.5);
    }
    PaintStarfish(cr, w * 0.62, h * 0.58, 11, 0.2);
    for (double x : {w * 0.3, w * 0.4}) {
        cairo_arc(cr, x, h * 0.72, 3, M_PI, 2 * M_PI);
        FillAndOutline(cr, Hex(0xeae4d8), Ink(), 1.2);
    }
}

void PaintPile(cairo_t* cr, double w, double h) {
    RoundedRectPath(cr, 7, 4, w - 14, h - 6, 6);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    SetVerticalGradient(cr, 0, h, {{0, Hex(0xa07a52)}, {1, Hex(0x6a4a30)}});
    cairo_fill(cr);
    for (double x = 16; x < w - 10; x += 10) {
        cairo_move_to(cr, x, 10);
        cairo_line_to(cr, x + 1, h - 6);
    }
    SetColour(cr, Hex(0x5a3a22));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The wet, weedy foot.
    cairo_rectangle(cr, 0, h * 0.72, w, h);
    SetColour(cr, Hex(0x3a6a4a));
    cairo_fill(cr);
    cairo_restore(cr);
    RoundedRectPath(cr, 7, 4, w - 14, h - 6, 6);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // A coil of rope round its neck.
    for (int k = 0; k < 3; ++k) {
        // Each turn is 8 high and starts 7 below the last, so they overlap by a row. They stand
        // out 3 beyond the wood on both sides, which is why they are drawn after the clip is
        // lifted.
        RoundedRectPath(cr, 4, 22 + k * 7, w - 8, 8, 4);
        FillAndOutline(cr, Hex(0xe8d0a0), Ink(), 2);
    }
    for (double x : {18.0, 30.0, 44.0}) {
        cairo_arc(cr, x, h * 0.66, 3.5, 0, 2 * M_PI);
        FillAndOutline(cr, Hex(0xf0ece0), Ink(), 1.5);
    }
}

// Three tiers of a sand castle standing on the stairs' segments.
void PaintSandCastle(cairo_t* cr, double w, double h) {
    const double stepW = w / 3, stepH = h / 3;
    const Colour sand = Hex(0xf0c878);
    for (int i = 0; i < 3; ++i) {
        // The steps climb to the right, and each is a full column down to the base: with h = 90
        // the tops are at rows 60, 30 and 0. The wall is set in by 1.5, so its outline of 3 stays
        // inside the step.
        const double x = i * stepW, top = h - (i + 1) * stepH;
        cairo_rectangle(cr, x + 1.5, top + 1.5, stepW - 1.5, h - top - 3);
        SetVerticalGradient(cr, top, h, {{0, Lighter(sand, 0.2)}, {1, Darker(sand, 0.18)}});
        cairo_fill_preserve(cr);
        SetColour(cr, Hex(0x7a5a2a));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // Battlements cut into the wall's face below the top, and a gate on the lowest.
        for (double bx = x + 8; bx + 8 < x + stepW; bx += 14) {
            cairo_rectangle(cr, bx, top + 8, 7, 8);
        }
        SetColour(cr, Darker(sand, 0.3));
        cairo_fill(cr);
        if (i == 0) {
            cairo_arc(cr, x + stepW / 2, h - 16, 9, M_PI, 2 * M_PI);
            cairo_line_to(cr, x + stepW / 2 + 9, h - 3);
            cairo_line_to(cr, x + stepW / 2 - 9, h - 3);
            cairo_close_path(cr);
            FillAndOutline(cr, Hex(0x8a5a2a), Hex(0x7a5a2a), 2);
        }
    }
    PaintShell(cr, stepW * 1.5, h - stepH - 16, 6, Hex(0xffd8e0));
    PaintStarfish(cr, stepW * 2.5, h - 24, 8, 0.5);
}

std::vector<BarrierPicture> SeasideBarriers() {
    // Each entry pairs a barrier's general name with a seaside name and the painter that gives it
    // its look.
    std::vector<BarrierPicture> barriers =
        kit::BarriersWithOwnLooks(SceneStyle::Seaside, {{"crate", "barrier.chest", PaintChest},
                                                        {"box", "barrier.barrel", PaintBarrel},
                                                        {"rock", "barrier.searock", PaintSeaRock},
                                                        {"pillar", "barrier.pile", PaintPile},
                                                        {"stairs", "barrier.sandcastle", PaintSandCastle}});
    kit::PlankLook boards;
    boards.board = Hex(0xb8a890);
    boards.line = Ink();
    boards.boardLength = 30;
    boards.boardHeight = 16;
    boards.post = [](cairo_t* cr, double x, double top, double bottom) {
        RoundedRectPath(cr, x - 5, top, 10, bottom - top, 3);
        FillAndOutline(cr, Hex(0x8a7a68), Ink(), 2.5);
        // The red ball is centred 6 below the top with radius 6, so it ends level with the post's
        // top and does not stick out above it.
        cairo_arc(cr, x, top + 6, 6, 0, 2 * M_PI);
        FillAndOutline(cr, Hex(0xf04a3a), Ink(), 1.5);
    };
    boards.bracket = [](cairo_t* cr, double x, double top, double bottom) {
        // The bracket begins 2 rows above the given top, and the extra 2 in its height keep its
        // foot at the given bottom.
        RoundedRectPath(cr, x - 4, top - 2, 8, bottom - top + 2, 3);
        FillAndOutline(cr, Hex(0x8a7a68), Ink(), 2);
        for (double y = top + 4; y < bottom - 3; y += 6) {
            cairo_arc(cr, x + (int(y) % 2 ? 3 : -3), y, 2, 0, 2 * M_PI);
            FillAndOutline(cr, Hex(0xf0ece0), Ink(), 1);
        }
    };
    boards.trim = [](cairo_t* cr, double x, double y, double w, double h) {
        cairo_move_to(cr, x + 4, y + h * 0.5);
        cairo_line_to(cr, x + w - 4, y + h * 0.55);
        SetColour(cr, Hex(0x9a8a74));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    };
    // The planks need the finished list, so this call stays after the barriers are built and
    // before they are returned.
    kit::UsePlanks(barriers, boards, "barrier.pier", "barrier.driftwood");
    return barriers;
}

}  // namespace

SceneKit SeasideKit() {
    SceneKit kit;
    kit.paintBack = PaintSeasideBack;
    kit.paintMedium = PaintSeasideMedium;
    // The lamp stands at (150, 39) of the cape's 260 x 440 picture.
    kit.landmark = {{"cape", 260, 440, 0, PaintCape},
                    {"beam", 240, 80, 16, 150 - 120, 440 - 39 - 40, PaintBeam},
                    {560, 1900}};
    kit.paintFlyers = PaintGulls;
    kit.decorations = {
        {"palm1", 200, 280, 14, [](cairo_t* cr) { PaintPalm(cr, 90, 276, 200, 26); }},
        {"palm2", 180, 240, 14, [](cairo_t* cr) { PaintPalm(cr, 96, 236, 160, -22); }},
        {"umbrella", 140, 170, 10, PaintUmbrella},
        {"hut", 200, 200, 10, PaintHut},
        {"boat", 190, 104, 12, PaintRowboat},
    };
    kit.paintBush = PaintBeachRocks;
    kit.paintTuft = PaintShore;
    kit.paintGroundDetail = PaintSandDetail;
    kit.barriers = SeasideBarriers();
    kit.opponents = SeasideCreatures();
    // These repeat names given in SeasideCreatures, so a creature renamed there has to be renamed
    // here.
    kit.turned = {"crab", "gull"};
    kit.boom = SeasideBoom();
    // The function itself is stored here and not called, unlike the barriers, opponents and
    // projectile above, which are built at once.
    kit.music = SeasideScore;
    return kit;
}

}  // namespace disc
