// The sweet land: a pink sky with a rainbow and candy-floss clouds, frosted hills with lollipop trees and a
// gingerbread house, sweets standing on chocolate cake, and barriers of chocolate, sugar and cake.
#include <cmath>

#include "tools/disc/SceneKit.h"
#include "tools/disc/Scenery.h"

namespace disc {

// Paints the sweet scene with cairo and gathers its painters, pictures and settings into the one
// SceneKit that SweetKit returns. The two background layers wrap around a tile of fixed width, the
// house has fixed coordinates, and most other painters scale to the w and h they are given.
// Painters share no data of their own, only the cairo context: a fill or stroke uses up the path,
// while pen width, dash and clip stay set until changed or restored, so the order of calls inside
// a painter matters. SweetBarriers builds the barrier list first and then lets the plank look work
// on it.
std::vector<ObjectSpec> SweetCreatures();
ObjectSpec SweetBoom();
Score SweetScore();

namespace {

// Width in pixels after which both background layers repeat. Whatever may cross an edge is drawn
// again one tile to the left and right, and regular spacings have to divide 800 to meet at the
// seam.
constexpr double kTile = 800;

Colour Ink() {
    return Hex(0x4a2030);
}

void PaintSweetBack(cairo_t* cr) {
    PaintSky(cr, kTile, 600, {Hex(0x8ac8ff), Hex(0xffd8ee)});
    // A rainbow; it stands right of the back layer's reach, so it is seen once.
    const uint32_t bands[] = {0xff6a8a, 0xffa84a, 0xffe05a, 0x7ad86a, 0x6ab0f0, 0xa87ae8};
    // Radii shrink by 14 from 250 to 180 and the pen is 14 wide, so neighbouring bands touch
    // without a gap. With y growing downwards, the angles from pi to 2 pi give the upper half
    // circle. The outer band covers x 263 to 777, inside the tile, so it needs no shifted copies.
    for (int i = 0; i < 6; ++i) {
        cairo_arc(cr, 520, 430, 250 - i * 14, M_PI, 2 * M_PI);
        SetColour(cr, Hex(bands[i]));
        cairo_set_line_width(cr, 14);
        cairo_stroke(cr);
    }
    PaintSun(cr, 700, 90, 36, Hex(0xffe05a), 0.3);
    PaintSunFace(cr, 700, 90, 36);
    const struct {
        double x, y, scale;
        uint32_t colour;
    } clouds[] = {{110, 90, 0.8, 0xffd0ec},
                  {330, 150, 0.55, 0xffffff},
                  {540, 60, 0.6, 0xffe0f4},
                  {250, 250, 0.45, 0xffd0ec},
                  {610, 230, 0.5, 0xffffff}};
    for (const auto& c : clouds) {
        // Three copies, one tile apart, let a cloud cut off at one edge continue at the opposite
        // one.
        for (int shift = -1; shift <= 1; ++shift) {
            PaintCloud(cr, c.x + shift * kTile, c.y, c.scale, Hex(c.colour));
        }
    }
}

// The tree stands with its foot at (x, baseRow), and h is the distance up to the centre of the
// candy, so the candy rises another 0.32 h above that.
void PaintLollipopTree(cairo_t* cr, double x, double baseRow, double h, const Colour& candy) {
    parts::Limb(cr, x, baseRow, x, baseRow - h, 3, Hex(0xfff8f0));
    cairo_arc(cr, x, baseRow - h, h * 0.32, 0, 2 * M_PI);
    FillAndOutline(cr, candy, Ink(), 2);
    cairo_move_to(cr, x, baseRow - h);
    // Two full turns, with the radius growing in step with the angle from 0 towards 0.3 h. That
    // stays inside the candy's 0.32 h: for h = 40 the spiral ends just under 12 in a disc of 12.8.
    for (double a = 0; a < 4 * M_PI; a += 0.3) {
        const double r = h * 0.3 * a / (4 * M_PI);
        cairo_line_to(cr, x + r * std::cos(a), baseRow - h + r * std::sin(a));
    }
    SetColour(cr, Hex(0xffffff));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void PaintSweetMedium(cairo_t* cr, int height) {
    // Everything below is drawn 100 pixels higher than its numbers say. The hill shapes therefore
    // close at height + lift, which lands on the picture's bottom row after the shift; closing at
    // height would leave a strip of 100 rows unpainted.
    const double lift = 100;
    cairo_save(cr);
    cairo_translate(cr, 0, -lift);
    // The far hills come first, so the nearer layer covers their lower parts and the feet of their
    // trees where the two overlap.
    for (int layer = 0; layer < 2; ++layer) {
        Noise1D noise(layer == 0 ? 21u : 29u, kTile, 3);
        const double base = layer == 0 ? 270 : 335, amplitude = layer == 0 ? 48 : 34;
        // A noise value of 0.5 gives the base row and higher values lift the hill: in the far
        // layer 0 gives row 318 and 1 gives row 222. Adding ten whole tiles keeps the argument
        // positive for the x values just left of zero without moving the pattern against the tile.
        auto row = [&](double x) { return base - amplitude * (noise.At(x + 10 * kTile) - 0.5) * 2; };
        const Colour hill = layer == 0 ? Hex(0xf0b8e0) : Hex(0xa8e8c8);
        const Colour icing = layer == 0 ? Hex(0xfff4fa) : Hex(0xfff0c8);
        cairo_move_to(cr, -8, height + lift);
        for (double x = -8; x <= kTile + 8; x += 4) {
            cairo_line_to(cr, x, row(x));
        }
        cairo_line_to(cr, kTile + 8, height + lift);
        cairo_close_path(cr);
        SetVerticalGradient(cr, base - amplitude, height, {{0, hill}, {1, Darker(hill, 0.15)}});
        cairo_fill(cr);
        // Icing over the hill tops with drips, every 20 pixels so the picture repeats.
        cairo_move_to(cr, -8, row(-8) - 2);
        // The icing is one closed band: this pass runs left to right 2 pixels above the hill line,
        // the next runs back right to left below it. Both reach 8 pixels past the tile, which
        // keeps the outline's end caps out of the picture.
        for (double x = -8; x <= kTile + 8; x += 4) {
            cairo_line_to(cr, x, row(x) - 2);
        }
        for (double x = kTile + 8; x >= -8; x -= 4) {
            // A drip is half a sine wave, 12 pixels wide and up to 14 deep, starting at each
            // multiple of 40. At x = 4 and x = 8 it hangs about 12 pixels, at x = 12 it is back to
            // 0. Adding 800 keeps fmod from turning negative at x = -8, and 800 being 20 times 40
            // makes the drips meet at the seam.
            const double drip =
                std::fmod(x + 800, 40) < 12 ? 14 * std::sin(M_PI * std::fmod(x + 800, 40) / 12) : 0;
            cairo_line_to(cr, x, row(x) + 8 + drip);
        }
        cairo_close_path(cr);
        FillAndOutline(cr, icing, Darker(hill, 0.35), 2);
        const uint32_t candies[] = {0xff5a8a, 0x6ab0f0, 0xffc040, 0x9a6ae8};
        for (double x = 30 + layer * 40; x < kTile; x += layer == 0 ? 110 : 150) {
            for (int shift = -1; shift <= 1; ++shift) {
                // The row comes from the unshifted x, so the copies beyond the edges stand at the
                // same height as the tree they continue. The 6 extra pixels sink the foot into the
                // icing.
                PaintLollipopTree(cr, x + shift * kTile, row(x) + 6, layer == 0 ? 40 : 56,
                                  Hex(candies[static_cast<int>(x) % 4]));
            }
        }
    }
    cairo_restore(cr);
}

// The gingerbread house with icing on its roof; a big swirl lollipop beside it turns (the movie).
constexpr double kHouseW = 240, kHouseH = 230;

// Painted from back to front: walls, roof over the top edge of the walls, icing over the roof,
// then sweets, door, windows and mints. The coordinates are fixed for a picture of kHouseW by
// kHouseH, so changing those constants does not scale the house.
void PaintGingerHouse(cairo_t* cr) {
    const Colour ginger = Hex(0xc8844a), icing = Hex(0xfffaf4);
    cairo_rectangle(cr, 40, 110, 160, 116);
    SetVerticalGradient(cr, 110, 226, {{0, Lighter(ginger, 0.1)}, {1, Darker(ginger, 0.15)}});
    cairo_fill_preserve(cr);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, 24, 118);
    cairo_line_to(cr, 120, 36);
    cairo_line_to(cr, 216, 118);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0x9a5a30), Ink(), 3);
    // Icing along the eaves, in drips.
    cairo_move_to(cr, 24, 118);
    cairo_line_to(cr, 120, 36);
    cairo_line_to(cr, 216, 118);
    // The drips go from right to left, each curve starting where the last one ended. The final one
    // has x = 40 and ends at 28, and closing the path leads back to the corner at 24.
    for (double x = 216; x > 24; x -= 16) {
        cairo_curve_to(cr, x - 2, 132, x - 10, 132, x - 12, 120);
    }
    cairo_close_path(cr);
    cairo_move_to(cr, 36, 108);
    cairo_line_to(cr, 120, 36);
    cairo_line_to(cr, 204, 108);
    cairo_line_to(cr, 120, 50);
    cairo_close_path(cr);
    FillAndOutline(cr, icing, Ink(), 2);
    const uint32_t drops[] = {0xff5a8a, 0x6ab0f0, 0x7ad86a, 0xffc040};
    for (int k = 0; k < 8; ++k) {
        // The rows climb 110, 96, 82, 68 for the first four sweets and come down in the mirrored
        // order for the other four, which follows both slopes of the roof.
        cairo_arc(cr, 50 + k * 20, 110 - (k < 4 ? k : 7 - k) * 14, 4, 0, 2 * M_PI);
        FillAndOutline(cr, Hex(drops[k % 4]), Ink(), 1.5);
    }
    RoundedRectPath(cr, 100, 162, 40, 64, 18);
    FillAndOutline(cr, Hex(0x7a3a20), Ink(), 3);
    for (double x : {56.0, 154.0}) {
        cairo_rectangle(cr, x, 144, 30, 30);
        FillAndOutline(cr, Hex(0xfff0a0), Ink(), 3);
        cairo_move_to(cr, x + 15, 144);
        cairo_line_to(cr, x + 15, 174);
        cairo_move_to(cr, x, 159);
        cairo_line_to(cr, x + 30, 159);
        SetColour(cr, icing);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    for (double x = 48; x < 196; x += 24) {
        cairo_arc(cr, x, 216, 5, 0, 2 * M_PI);
        FillAndOutline(cr, Hex(0xffffff), Ink(), 1.5);
        cairo_move_to(cr, x - 3, 214);
        cairo_line_to(cr, x + 3, 218);
        SetColour(cr, Hex(0xe83a4a));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // The lollipop's stick; its candy is the movie.
    parts::Limb(cr, 222, 226, 222, 80, 4, Hex(0xfff8f0));
}

// The candy is centred at (30, 30) for a picture of 60 by 60. One unit of phase is a full turn, so
// phase 1 looks the same as phase 0 and the movie can loop.
void PaintSwirl(cairo_t* cr, double phase) {
    const double cx = 30, cy = 30, r = 26;
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    FillAndOutline(cr, Hex(0xff6aa0), Ink(), 2.5);
    for (int arm = 0; arm < 3; ++arm) {
        cairo_move_to(cr, cx, cy);
        for (double a = 0; a < 2.2 * M_PI; a += 0.2) {
            const double rr = r * 0.95 * a / (2.2 * M_PI);
            // The arms lie a third of a turn apart, and phase turns all of them together while the
            // radius depends on a alone, so the spiral rotates without changing its shape.
            const double turn = a + 2 * M_PI * (phase + arm / 3.0);
            cairo_line_to(cr, cx + rr * std::cos(turn), cy + rr * std::sin(turn));
        }
        SetColour(cr, arm == 0 ? Hex(0xffffff) : arm == 1 ? Hex(0xffe05a) : Hex(0x8ad0ff));
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // The rim is stroked a second time because the round ends of the arms, 5 pixels wide, reach
    // over the first outline.
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// Balloons drifting by on their strings.
void PaintBalloons(cairo_t* cr, double t, double w, double h) {
    const double starts[] = {0, 0.15, 0.25};
    const uint32_t colours[] = {0xff5a8a, 0x6ab0f0, 0xffc040};
    for (int i = 0; i < 3; ++i) {
        // A crossing takes 1 / 1.35, about 0.74 of the time scale. The last balloon starts at 0.25
        // and is therefore gone by about 0.99, so the movie can start again at t = 1 without a
        // balloon vanishing in mid-air.
        const double u = (t - starts[i]) * 1.35;
        if (u < 0 || u > 1) {
            continue;
        }
        // The balloon runs from 30 pixels left of the picture to 30 right of it. Its half width is
        // 12, so it is fully outside at both ends.
        const double x = -30 + u * (w + 60), y = h * (0.35 + 0.15 * i) - 18 * u + 6 * std::sin(u * 8 + i);
        cairo_move_to(cr, x, y + 16);
        cairo_curve_to(cr, x - 6, y + 26, x + 6, y + 34, x - 2, y + 44);
        SetColour(cr, Ink());
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        parts::Ellipse(cr, x, y, 12, 15);
        parts::Shaded(cr, Hex(colours[i]), x, y, 14);
        cairo_move_to(cr, x - 3, y + 17);
        cairo_line_to(cr, x + 3, y + 17);
        cairo_line_to(cr, x, y + 14);
        cairo_close_path(cr);
        FillAndOutline(cr, Hex(colours[i]), Ink(), 1.2);
    }
}

// Reuses the swirl at double size with a fixed phase, so it stands still.
void PaintBigLollipop(cairo_t* cr, double w, double h) {
    parts::Limb(cr, w / 2, h, w / 2, h * 0.45, 5, Hex(0xfff8f0));
    cairo_save(cr);
    // Scaling by 2 moves the swirl's centre from 30 to 60, hence the 60 taken off to centre it on
    // the stick. For h = 250 the candy is centred at row 68.5 with radius 52 and ends at 120.5,
    // covering the stick's top at 112.5 by 8 pixels.
    cairo_translate(cr, w / 2 - 60, h * 0.45 - 104);
    cairo_scale(cr, 2, 2);
    PaintSwirl(cr, 0.1);
    cairo_restore(cr);
    cairo_move_to(cr, w / 2 - 10, h * 0.5);
    cairo_line_to(cr, w / 2 + 10, h * 0.52);
    cairo_line_to(cr, w / 2 - 10, h * 0.56);
    cairo_line_to(cr, w / 2 + 10, h * 0.58);
    SetColour(cr, Hex(0x6ab0f0));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void PaintCandyCane(cairo_t* cr, double w, double h) {
    // Each stroke uses up the path, so the same line is laid down again for the outline, the white
    // body and the red stripes.
    auto path = [&] {
        cairo_move_to(cr, w * 0.6, h);
        cairo_line_to(cr, w * 0.6, h * 0.3);
        // Going in the negative direction from 0 to pi leads over the top, since y grows
        // downwards, and makes the hook. The positive direction would bend it below the stick's
        // end.
        cairo_arc_negative(cr, w * 0.4, h * 0.3, w * 0.2, 0, M_PI);
    };
    path();
    SetColour(cr, Ink());
    // The 20 pixel dark line under the 14 pixel white one leaves an edge of 3 pixels on each side.
    cairo_set_line_width(cr, 20);
    cairo_stroke(cr);
    path();
    SetColour(cr, Hex(0xffffff));
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    path();
    const double dash[] = {10, 10};
    cairo_set_dash(cr, dash, 2, 0);
    SetColour(cr, Hex(0xe83a4a));
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    // The dash pattern belongs to the context, so it is cleared here; otherwise later strokes on
    // the same context would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void PaintCupcake(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w * 0.15, h * 0.5);
    cairo_line_to(cr, w * 0.85, h * 0.5);
    cairo_line_to(cr, w * 0.75, h - 2);
    cairo_line_to(cr, w * 0.25, h - 2);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0x6ab0f0), Ink(), 3);
    for (double x = 0.3; x < 0.8; x += 0.1) {
        cairo_move_to(cr, w * x, h * 0.52);
        cairo_line_to(cr, w * (x - 0.02), h - 4);
    }
    SetColour(cr, Hex(0x4a88c8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The frosting goes from the lowest and widest layer up, each covering part of the one below.
    // At a height of 130 the centres are 15.6 rows apart and each layer is 26 high, so no gap
    // shows.
    for (int k = 0; k < 3; ++k) {
        parts::Ellipse(cr, w / 2, h * (0.45 - k * 0.12), w * (0.38 - k * 0.08), h * 0.1);
        parts::Shaded(cr, Hex(0xffb8d8), w / 2, h * (0.45 - k * 0.12), w * 0.38);
    }
    cairo_arc(cr, w / 2, h * 0.13, w * 0.09, 0, 2 * M_PI);
    parts::Shaded(cr, Hex(0xe83a4a), w / 2, h * 0.13, w * 0.09);
}

void PaintIceCream(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w * 0.3, h * 0.42);
    cairo_line_to(cr, w * 0.7, h * 0.42);
    cairo_line_to(cr, w * 0.5, h - 2);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0xe8b060), Ink(), 3);
    for (int k = 0; k < 2; ++k) {
        // The lower scoop is drawn first and hides the cone's rim. At 90 by 170 the scoops are
        // centred at rows 57.8 and 30.6 with radius 21.6, so they overlap.
        cairo_arc(cr, w / 2, h * (0.34 - k * 0.16), w * 0.24, 0, 2 * M_PI);
        parts::Shaded(cr, k == 0 ? Hex(0xfff0d8) : Hex(0xffa8c8), w / 2, h * (0.34 - k * 0.16), w * 0.24);
    }
    cairo_arc(cr, w / 2 + 4, h * 0.08, 5, 0, 2 * M_PI);
    FillAndOutline(cr, Hex(0xe83a4a), Ink(), 1.5);
}

void PaintGumdrops(cairo_t* cr, double w, double h) {
    const uint32_t colours[] = {0x7ad86a, 0xff5a8a, 0xffc040, 0x9a6ae8, 0x6ab0f0};
    for (int k = 0; k < 5; ++k) {
        // Places follow the width but sizes follow the height, so a narrow, tall picture pushes
        // the gumdrops into each other. Odd ones are larger, 0.38 h against 0.3 h.
        const double x = w * (0.15 + 0.17 * k), r = h * (0.3 + 0.08 * (k % 2));
        cairo_move_to(cr, x - r, h - 2);
        cairo_curve_to(cr, x - r, h - r * 2.2, x + r, h - r * 2.2, x + r, h - 2);
        cairo_close_path(cr);
        parts::Shaded(cr, Hex(colours[k]), x, h - r, r);
        for (int s = 0; s < 3; ++s) {
            cairo_arc(cr, x - r * 0.4 + s * r * 0.4, h - r * (1.1 + 0.2 * (s % 2)), 1.6, 0, 2 * M_PI);
            SetColour(cr, Hex(0xffffff));
            cairo_fill(cr);
        }
    }
}

void PaintCandyCorn(cairo_t* cr, double w, double h) {
    for (int k = 0; k < 3; ++k) {
        const double x = w * (0.25 + 0.25 * k), top = h * (0.15 + 0.15 * (k % 2));
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x + 12, h - 2);
        cairo_line_to(cr, x - 12, h - 2);
        cairo_close_path(cr);
        cairo_save(cr);
        // The clip cuts the straight colour bands to the triangle, and the path is kept for the
        // cream fill right after. The orange band covers 30 to 70 percent of the height and the
        // yellow one the rest; the latter's rectangle is too tall on purpose of the clip, which
        // trims it.
        cairo_clip_preserve(cr);
        SetColour(cr, Hex(0xfff8f0));
        cairo_fill(cr);
        cairo_rectangle(cr, x - 14, top + (h - top) * 0.3, 28, (h - top) * 0.4);
        SetColour(cr, Hex(0xffa040));
        cairo_fill(cr);
        cairo_rectangle(cr, x - 14, top + (h - top) * 0.7, 28, h);
        SetColour(cr, Hex(0xffe05a));
        cairo_fill(cr);
        cairo_restore(cr);
        // The fills used up the path, and restoring the context brings back the clip but not the
        // path, so the triangle is built again. Stroked after the restore, the outline keeps its
        // full width.
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x + 12, h - 2);
        cairo_line_to(cr, x - 12, h - 2);
        cairo_close_path(cr);
        SetColour(cr, Ink());
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// Sprinkles baked into the chocolate cake under the frosting.
void PaintSprinkles(cairo_t* cr, const GroundProfile& ground, Lcg& random) {
    const uint32_t colours[] = {0xff5a8a, 0x6ab0f0, 0xffe05a, 0x7ad86a, 0xffffff};
    for (int i = 0; i < ground.width / 10; ++i) {
        const double x = random.Range(0, ground.width);
        const double y = kit::EdgeRow(ground, x) + random.Range(36, 200);
        // Sprinkles too near the strip's bottom or on ground that is not level are dropped; the 4
        // matches half a sprinkle's length. The clamp keeps 8 columns on either side inside the
        // profile and needs a ground at least 17 wide, as its lower bound must not exceed the
        // upper one.
        if (y > kGroundStripHeight - 4 ||
            !ground.IsLevel(std::clamp(static_cast<int>(x), 8, ground.width - 9), 8)) {
            continue;
        }
        const double a = random.Range(0, M_PI);
        cairo_move_to(cr, x - 4 * std::cos(a), y - 4 * std::sin(a));
        cairo_line_to(cr, x + 4 * std::cos(a), y + 4 * std::sin(a));
        SetColour(cr, Hex(colours[random.Next() % 5]));
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

// ---- barriers
// ----------------------------------------------------------------------------------------------

void PaintChocolate(cairo_t* cr, double w, double h) {
    RoundedRectPath(cr, 3, 3, w - 6, h - 6, 5);
    FillAndOutline(cr, Hex(0x7a4a2a), Ink(), 3);
    const int cells = w > 50 ? 3 : 2;
    // The cell size comes from the width alone and serves for both directions, so the grid suits a
    // square picture. A width of 50 gives 2 cells of 20 and a width of 70 gives 3 of 20, each
    // holding a 16 pixel piece.
    const double cw = (w - 10) / cells;
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j < cells; ++j) {
            CartoonRoundedRect(cr, 5 + i * cw + 2, 5 + j * cw + 2, cw - 4, cw - 4, 3, Hex(0x9a5a32),
                               Hex(0x5a3018), 1.5);
        }
    }
}

void PaintSugarCube(cairo_t* cr, double w, double h) {
    RoundedRectPath(cr, 3, 3, w - 6, h - 6, 6);
    SetVerticalGradient(cr, 0, h, {{0, Hex(0xffffff)}, {1, Hex(0xe0e4f4)}});
    cairo_fill_preserve(cr);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // A fixed seed gives the cube the same grains each time it is painted.
    Lcg random(7);
    for (int i = 0; i < 14; ++i) {
        cairo_arc(cr, random.Range(8, w - 8), random.Range(8, h - 8), 1.2, 0, 2 * M_PI);
        SetColour(cr, Hex(0xc8cce0));
        cairo_fill(cr);
    }
}

// The outline follows the three standing segments: shoulders at 14, the crown at 4.
void PaintPudding(cairo_t* cr, double w, double h) {
    // The right half mirrors the left, x against w - x, and only the flat parts stretch with the
    // width. Below a width of 80 the crown's two ends, at 40 and w - 40, would cross.
    cairo_move_to(cr, 2, h - 2);
    cairo_curve_to(cr, 1, h * 0.5, 2, 16, 8, 14);
    cairo_line_to(cr, 26, 13);
    cairo_curve_to(cr, 30, 5, 34, 4, 40, 4);
    cairo_line_to(cr, w - 40, 4);
    cairo_curve_to(cr, w - 34, 4, w - 30, 5, w - 26, 13);
    cairo_line_to(cr, w - 8, 14);
    cairo_curve_to(cr, w - 2, 16, w - 1, h * 0.5, w - 2, h - 2);
    cairo_close_path(cr);
    parts::Shaded(cr, Hex(0xffc860), w / 2, h / 2, w / 2);
    // Caramel on top, running down.
    cairo_move_to(cr, 28, 10);
    cairo_curve_to(cr, 34, 3, w - 34, 3, w - 28, 10);
    for (double x = w - 28; x > 28; x -= 18) {
        cairo_curve_to(cr, x - 3, 26, x - 12, 26, x - 14, 12);
    }
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0x9a5224), Ink(), 2);
    // Centre 7 and radius 5 put the cherry's top at row 2, which leaves room for its outline
    // inside the picture.
    cairo_arc(cr, w / 2, 2 + 5, 5, 0, 2 * M_PI);
    FillAndOutline(cr, Hex(0xe83a4a), Ink(), 1.5);
}

void PaintCaneColumn(cairo_t* cr, double w, double h) {
    RoundedRectPath(cr, 8, 4, w - 16, h - 6, 8);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    SetColour(cr, Hex(0xffffff));
    cairo_fill(cr);
    // The stripes fall by 0.6 w from left to right, so they have to begin above the picture for
    // the upper right corner to get its share. Each is 11 high in steps of 24; they are collected
    // in one path and filled together, and the clip trims what sticks out.
    for (double y = -w; y < h + w; y += 24) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y + w * 0.6);
        cairo_line_to(cr, w, y + w * 0.6 + 11);
        cairo_line_to(cr, 0, y + 11);
        cairo_close_path(cr);
    }
    SetColour(cr, Hex(0xe83a4a));
    cairo_fill(cr);
    cairo_rectangle(cr, w / 2 + 6, 0, w, h);
    SetColour(cr, Hex(0x000000, 0.12));
    cairo_fill(cr);
    cairo_restore(cr);
    RoundedRectPath(cr, 8, 4, w - 16, h - 6, 8);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void PaintCakeTiers(cairo_t* cr, double w, double h) {
    const double stepW = w / 3, stepH = h / 3;
    const uint32_t creams[] = {0xffb8d8, 0xfff0d8, 0xb8e8ff};
    for (int i = 0; i < 3; ++i) {
        // The steps rise to the right and each column reaches down to the floor. For h = 90 their
        // tops are at rows 60, 30 and 0.
        const double x = i * stepW, top = h - (i + 1) * stepH;
        cairo_rectangle(cr, x + 1.5, top + 1.5, stepW - 1.5, h - top - 3);
        SetVerticalGradient(cr, top, h, {{0, Hex(0xc8844a)}, {1, Hex(0x8a5228)}});
        cairo_fill_preserve(cr);
        SetColour(cr, Ink());
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_move_to(cr, x + 1.5, top + 1.5);
        cairo_line_to(cr, x + stepW, top + 1.5);
        for (double dx = stepW; dx > 2; dx -= 12) {
            cairo_curve_to(cr, x + dx - 2, top + 16, x + dx - 8, top + 16, x + dx - 10, top + 8);
        }
        cairo_close_path(cr);
        FillAndOutline(cr, Hex(creams[i]), Ink(), 2);
        // The cream lines start 26 below the step's top, clear of the icing, whose curves have
        // their control points at 16.
        for (double y = top + 26; y < h - 6; y += 16) {
            cairo_move_to(cr, x + 6, y);
            cairo_line_to(cr, x + stepW - 6, y);
        }
        SetColour(cr, Hex(0xfff0d8));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
}

std::vector<BarrierPicture> SweetBarriers() {
    std::vector<BarrierPicture> barriers =
        kit::BarriersWithOwnLooks(SceneStyle::Sweet, {{"crate", "barrier.chocolate", PaintChocolate},
                                                      {"box", "barrier.sugarcube", PaintSugarCube},
                                                      {"rock", "barrier.pudding", PaintPudding},
                                                      {"pillar", "barrier.canecolumn", PaintCaneColumn},
                                                      {"stairs", "barrier.caketiers", PaintCakeTiers}});
    // Wafers on candy-cane posts, and a biscuit shelf on sweets.
    kit::PlankLook wafers;
    wafers.board = Hex(0xf0c070);
    wafers.line = Ink();
    wafers.boardLength = 34;
    wafers.boardHeight = 16;
    // The stripes are 8 apart and rise by 3 to the right, and they keep 4 pixels away from both
    // ends so they stay off the post's rounded outline.
    wafers.post = [](cairo_t* cr, double x, double top, double bottom) {
        RoundedRectPath(cr, x - 5, top, 10, bottom - top, 4);
        FillAndOutline(cr, Hex(0xffffff), Ink(), 2.5);
        for (double y = top + 4; y < bottom - 4; y += 8) {
            cairo_move_to(cr, x - 4, y + 3);
            cairo_line_to(cr, x + 4, y);
        }
        SetColour(cr, Hex(0xe83a4a));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    };
    wafers.bracket = [](cairo_t* cr, double x, double top, double bottom) {
        // The sweet sits midway between top and bottom, and its radius is capped at 9 or half the
        // gap, so it never sticks out of a low gap.
        cairo_arc(cr, x, (top + bottom) / 2, std::min(9.0, (bottom - top) / 2), 0, 2 * M_PI);
        parts::Shaded(cr, Hex(0x7ad86a), x, (top + bottom) / 2, 9);
    };
    wafers.trim = [](cairo_t* cr, double x, double y, double w, double h) {
        // Grooves every 6 pixels, stopping 3 short of the right edge: a board 34 wide gets five,
        // at 6, 12, 18, 24 and 30.
        for (double gx = x + 6; gx < x + w - 3; gx += 6) {
            cairo_move_to(cr, gx, y + 3);
            cairo_line_to(cr, gx, y + h - 3);
        }
        SetColour(cr, Hex(0xc89040));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    };
    // Works on the finished list, so it has to come after the barriers with their own pictures are
    // built.
    kit::UsePlanks(barriers, wafers, "barrier.wafer", "barrier.biscuit");
    return barriers;
}

}  // namespace

// Each decoration states its size twice, in its entry and in the call inside its lambda, and both
// must change together. The swirl's offsets put its centre on the stick: 222 - 30 = 192 is its
// left edge, and 230 - 80 - 30 = 120 is how far its lower edge lies above the bottom of the
// house's picture.
SceneKit SweetKit() {
    SceneKit kit;
    kit.paintBack = PaintSweetBack;
    kit.paintMedium = PaintSweetMedium;
    // The lollipop's candy turns on its stick at (222, 80) of the house's picture.
    kit.landmark = {
        {"gingerhouse", static_cast<int>(kHouseW), static_cast<int>(kHouseH), -170, PaintGingerHouse},
        {"swirl", 60, 60, 12, 222 - 30, static_cast<int>(kHouseH) - 80 - 30, PaintSwirl},
        {480, 1850}};
    kit.paintFlyers = PaintBalloons;
    kit.decorations = {
        {"lollipop", 130, 250, 10, [](cairo_t* cr) { PaintBigLollipop(cr, 130, 250); }},
        {"cane", 90, 180, 10, [](cairo_t* cr) { PaintCandyCane(cr, 90, 180); }},
        {"cupcake", 120, 130, 10, [](cairo_t* cr) { PaintCupcake(cr, 120, 130); }},
        {"icecream", 90, 170, 10, [](cairo_t* cr) { PaintIceCream(cr, 90, 170); }},
    };
    kit.paintBush = PaintGumdrops;
    kit.paintTuft = PaintCandyCorn;
    kit.paintGroundDetail = PaintSprinkles;
    kit.barriers = SweetBarriers();
    kit.opponents = SweetCreatures();
    kit.turned = {"gummybear", "candybird"};
    kit.boom = SweetBoom();
    // The function itself is handed over, not its result, unlike the creatures and the boom, which
    // are built right here.
    kit.music = SweetScore;
    return kit;
}

}  // namespace disc
