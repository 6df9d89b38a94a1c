// The night forest: a starry sky with the moon, dark hills of pines with a castle whose torches flicker,
// fireflies, old oaks, mushrooms and lanterns, and barriers of mossy stones and stumps.
#include <cmath>

#include "tools/disc/SceneKit.h"
#include "tools/disc/Scenery.h"

namespace disc {

// Paints the night scene with cairo and gathers it into one SceneKit. NightKit stores the layer,
// decoration and plant painters as functions to be called later, while the barriers, creatures and
// boom object are built at once. The painters keep no state between calls: they draw on the
// context they are given, and later shapes cover earlier ones, so drawing order is depth order.
// Flames and fireflies take a phase or time, and equal values give equal pictures. Small painters
// such as the toadstool and the torch flame are reused by several larger ones.
std::vector<ObjectSpec> NightCreatures();
ObjectSpec NightBoom();
Score NightScore();

namespace {

// Width after which the back and medium layers repeat. Whatever may cross an edge is drawn again
// one kTile to the left and right, so that the seam does not show.
constexpr double kTile = 800;

Colour Ink() {
    return Hex(0x10121e);
}

// Painted from far to near: sky, stars, moon, clouds. The moon's opaque disc hides the stars that
// fall behind it, so the stars need no test against its place.
void PaintNightBack(cairo_t* cr) {
    PaintSky(cr, kTile, 600, {Hex(0x0e1638), Hex(0x3a4a86)});
    // The fixed seed gives the same stars on every run. Each star takes three draws in the order
    // x, y, r, so one more draw in the loop would move all the stars after it.
    Lcg random(17);
    for (int i = 0; i < 90; ++i) {
        const double x = random.Range(0, kTile), y = random.Range(6, 380), r = random.Range(0.8, 2.2);
        // A star at x = 799 with radius 2 reaches to 801; its copy at -1 paints the missing sliver
        // at the left edge of the tile.
        for (int shift = -1; shift <= 1; ++shift) {
            cairo_arc(cr, x + shift * kTile, y, r, 0, 2 * M_PI);
            // Every seventh star is yellowish: i = 0, 7 ... 84, which makes 13 of the 90.
            SetColour(cr, Hex(i % 7 == 0 ? 0xfff0b0 : 0xf0f4ff));
            cairo_fill(cr);
        }
        if (i % 11 == 0) {
            parts::Sparkle(cr, x, y, 5, Hex(0xfff8d0));
        }
    }
    // The moon stands far enough right that its copy in the next tile never scrolls into view.
    kit::Glow(cr, 600, 120, 80, Hex(0x6a7ab8), 0.5);
    cairo_arc(cr, 600, 120, 44, 0, 2 * M_PI);
    // The gradient's centre lies 12 left of and 14 above the moon's own, so the light seems to
    // come from the upper left. The far rim is about 62 away, past the radius of 60, and gets the
    // darkest stop.
    SetRadialGradient(cr, 588, 106, 60, {{0, Hex(0xfffbe8)}, {0.7, Hex(0xf4eac0)}, {1, Hex(0xd8cc98)}});
    cairo_fill_preserve(cr);
    SetColour(cr, Hex(0xb8a870));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Offsets from the moon's centre. The craters are painted after the rim's stroke, so they have
    // to stay well inside radius 44; the farthest, at (18, -16), reaches about 28.
    const struct { double x, y, r; } craters[] = {{-14, -10, 9}, {12, 8, 7}, {-6, 18, 5}, {18, -16, 4}};
    for (const auto& c : craters) {
        cairo_arc(cr, 600 + c.x, 120 + c.y, c.r, 0, 2 * M_PI);
        SetColour(cr, Hex(0xe0d4a4));
        cairo_fill(cr);
    }
    // A few thin clouds passing the moon.
    for (int shift = -1; shift <= 1; ++shift) {
        // Drawn after the moon so that the clouds pass in front of it, with copies on both sides
        // for the parts cut off at a tile edge.
        PaintCloud(cr, 200 + shift * kTile, 200, 0.5, Hex(0x5a6aa0));
        PaintCloud(cr, 690 + shift * kTile, 170, 0.4, Hex(0x5a6aa0));
    }
}

// Three triangles, each lower one wider and painted over the one above. For h = 50 the tops lie
// 50, 37.5 and 25 above baseRow and the half widths are 9, 13 and 17. The lowest edge ends 0.08 h
// above baseRow, here 4, so a caller has to pass a row somewhat below the ground line.
void PaintPineSilhouette(cairo_t* cr, double x, double baseRow, double h, const Colour& body) {
    for (int tier = 0; tier < 3; ++tier) {
        const double top = baseRow - h + tier * h * 0.25, half = h * (0.18 + tier * 0.08);
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x + half, top + h * 0.42);
        cairo_line_to(cr, x - half, top + h * 0.42);
        cairo_close_path(cr);
        FillAndOutline(cr, body, Ink(), 2);
    }
}

// Two ranges of hills, the far one first, each with its pines painted right after it so that the
// near hill covers the feet of the far trees.
void PaintNightMedium(cairo_t* cr, int height) {
    const double lift = 100;
    cairo_save(cr);
    // Everything below is shifted up by lift. Rows in the loop are therefore 100 larger than in
    // the finished picture, and the restore at the end takes the shift back for the caller.
    cairo_translate(cr, 0, -lift);
    for (int layer = 0; layer < 2; ++layer) {
        Noise1D noise(layer == 0 ? 5u : 13u, kTile, 4);
        const double base = layer == 0 ? 280 : 340, amplitude = layer == 0 ? 50 : 36;
        // Noise of 0, 0.5 and 1 puts the far hill at rows 330, 280 and 230. Adding ten tiles keeps
        // the argument above zero: x = -8 becomes 7992.
        auto row = [&](double x) { return base - amplitude * (noise.At(x + 10 * kTile) - 0.5) * 2; };
        // The lift is added to the bottom row as well; without it the shifted hill would end 100
        // above the picture's lower edge.
        cairo_move_to(cr, -8, height + lift);
        for (double x = -8; x <= kTile + 8; x += 4) {
            cairo_line_to(cr, x, row(x));
        }
        cairo_line_to(cr, kTile + 8, height + lift);
        cairo_close_path(cr);
        const Colour top = layer == 0 ? Hex(0x2a3a6a) : Hex(0x1e3a3e),
                     bottom = layer == 0 ? Hex(0x1e2a50) : Hex(0x142a2e);
        SetVerticalGradient(cr, base - amplitude, height, {{0, top}, {1, bottom}});
        cairo_fill(cr);
        const double spacing = layer == 0 ? 50 : 72;
        // The far pines stand at 10, 60 ... 760, so the step across the seam to 810 is again 50.
        // The near ones run from 30 to 750.
        for (double x = 10 + layer * 20; x < kTile; x += spacing) {
            // The sine varies the height by 12 either way: 34 to 58 for the far pines, 58 to 82
            // for the near ones.
            const double h = (layer == 0 ? 46 : 70) + 12 * std::sin(x * 0.07);
            for (int shift = -1; shift <= 1; ++shift) {
                // The row is taken at the unshifted x for all three copies, so a tree cut by the
                // tile's edge continues at the same height on the other side. The extra 10 sinks
                // the foot into the hill.
                PaintPineSilhouette(cr, x + shift * kTile, row(x) + 10, h,
                                    layer == 0 ? Hex(0x24345e) : Hex(0x1a3234));
            }
        }
    }
    cairo_restore(cr);
}

// The castle on its hill, with lit windows; its torches are the movie.
constexpr double kCastleW = 300, kCastleH = 330;

// Drawn in fixed coordinates of a 300 x 330 picture, with row 250 as the common foot of wall and
// towers. A change to that row has to be made in the tower lambda, the wall and the gate together.
void PaintCastle(cairo_t* cr) {
    const Colour stone = Hex(0x5a5a7a), dark = Hex(0x3a3a56);
    cairo_move_to(cr, 0, kCastleH);
    // The curve does not reach its control points at row 220; its crest is at 247.5 in the middle,
    // just above the foot of the walls.
    cairo_curve_to(cr, 40, 220, 260, 220, kCastleW, kCastleH);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0x1e3434), Ink(), 2);
    // The roof's tip lies 0.9 w above top. For the keep that is 60 - 57.6 = 2.4, so a wider or
    // taller keep would be cut by the picture's upper edge.
    auto tower = [&](double x, double w, double top, const Colour& roof) {
        cairo_rectangle(cr, x, top, w, 250 - top);
        SetVerticalGradient(cr, top, 250, {{0, Lighter(stone, 0.1)}, {1, dark}});
        cairo_fill_preserve(cr);
        SetColour(cr, Ink());
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_move_to(cr, x - 6, top + 2);
        cairo_line_to(cr, x + w / 2, top - w * 0.9);
        cairo_line_to(cr, x + w + 6, top + 2);
        cairo_close_path(cr);
        FillAndOutline(cr, roof, Ink(), 2.5);
        RoundedRectPath(cr, x + w / 2 - 6, top + 20, 12, 18, 6);
        FillAndOutline(cr, Hex(0xffd870), Ink(), 2);
    };
    // The wall with battlements between two towers, and the keep behind.
    tower(118, 64, 60, Hex(0x7a3a6a));
    cairo_rectangle(cr, 60, 150, 180, 100);
    SetVerticalGradient(cr, 150, 250, {{0, stone}, {1, dark}});
    cairo_fill_preserve(cr);
    SetColour(cr, Ink());
    cairo_stroke(cr);
    // Eight merlons, from x = 60 to x = 228. The last ends at 242, past the wall's end at 240, but
    // the right tower is painted later and covers it.
    for (double x = 60; x < 236; x += 24) {
        cairo_rectangle(cr, x, 138, 14, 14);
        FillAndOutline(cr, stone, Ink(), 2);
    }
    RoundedRectPath(cr, 130, 196, 40, 54, 18);
    FillAndOutline(cr, Hex(0x2a1e1e), Ink(), 2.5);
    // The side towers come after the wall to hide both its ends: they span 36 to 82 and 218 to
    // 264, the wall 60 to 240.
    tower(36, 46, 110, Hex(0x3a4a8a));
    tower(218, 46, 110, Hex(0x3a4a8a));
    for (double x : {90.0, 196.0}) {
        RoundedRectPath(cr, x, 172, 12, 16, 6);
        FillAndOutline(cr, Hex(0xffd870), Ink(), 2);
    }
    // A pennant on the keep.
    cairo_move_to(cr, 150, 4);
    cairo_line_to(cr, 150, 24);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The path stays open along the pole, whose line already closes the pennant on that side.
    cairo_move_to(cr, 150, 4);
    cairo_line_to(cr, 170, 9);
    cairo_line_to(cr, 150, 14);
    FillAndOutline(cr, Hex(0xe04a4a), Ink(), 1.5);
}

// Two torches by the gate, each flame licking up at its own pace.
void PaintTorchFlame(cairo_t* cr, double x, double y, double phase, double size) {
    const double lick = std::sin(2 * M_PI * phase), sway = std::sin(2 * M_PI * (phase * 2 + 0.3));
    kit::Glow(cr, x, y - size * 0.6, size * 1.1, Hex(0xffa040), 0.25);
    cairo_move_to(cr, x - size * 0.5, y);
    cairo_curve_to(cr, x - size * 0.6, y - size * 0.8, x + sway * size * 0.3, y - size * (1.4 + 0.2 * lick),
                   x + sway * size * 0.2, y - size * (1.6 + 0.25 * lick));
    cairo_curve_to(cr, x + size * 0.5, y - size * 0.9, x + size * 0.6, y - size * 0.3, x + size * 0.5, y);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0xffa83a), Hex(0xa0401a), 1.5);
    // The bright core ends at a fixed height of one size, below the outer tip's lowest point of
    // 1.35 sizes, so it never pokes out at the top.
    cairo_move_to(cr, x - size * 0.25, y);
    cairo_curve_to(cr, x - size * 0.3, y - size * 0.5, x + sway * size * 0.1, y - size * 0.9, x, y - size);
    cairo_curve_to(cr, x + size * 0.3, y - size * 0.5, x + size * 0.3, y - size * 0.2, x + size * 0.25, y);
    cairo_close_path(cr);
    SetColour(cr, Hex(0xfff0a0));
    cairo_fill(cr);
}

void PaintGateTorches(cairo_t* cr, double phase) {
    for (int side = 0; side < 2; ++side) {
        // The torches stand at 14 and 86, mirrored about the middle of the 100 wide picture.
        const double x = 14 + side * 72;
        cairo_rectangle(cr, x - 3, 40, 6, 16);
        FillAndOutline(cr, Hex(0x6a4a2a), Ink(), 1.5);
        // The second flame runs 0.37 of a cycle ahead, so the pair does not move in step.
        PaintTorchFlame(cr, x, 40, phase + side * 0.37, 12);
    }
}

// The lantern's flame, flickering in its glass.
void PaintLanternFlame(cairo_t* cr, double phase) {
    // The foot is at (12, 22) of the 24 x 28 picture. With size 6 the tip rises at most 11.1, to
    // about row 11, which leaves room for the glow.
    PaintTorchFlame(cr, 12, 22, phase, 6);
}

// Fireflies wandering through the picture, blinking.
void PaintFireflies(cairo_t* cr, double t, double w, double h) {
    for (int i = 0; i < 7; ++i) {
        // Each firefly runs the same cycle with a start 0.13 later than the one before; fmod
        // brings the sum back into 0 to 1.
        const double u = std::fmod(t + i * 0.13, 1.0);
        // The factors keep the centres between 0.1 and 0.9 of the width and between 0.2 and 0.8 of
        // the height, so that glows are not cut at the picture's edge when it is large enough.
        const double x = w * (0.1 + 0.8 * std::fmod(i * 0.37 + u * 0.6, 1.0));
        const double y = h * (0.2 + 0.6 * (0.5 + 0.5 * std::sin(2 * M_PI * (u + i * 0.21))));
        // Three blinks in each run of t, staggered from one firefly to the next.
        const double blink = std::sin(M_PI * std::fmod(t * 3 + i * 0.29, 1.0));
        // Below 0.25 a firefly is left out, so the glow's radius is never under 2.25. The empty
        // ending needs a frame with t above 0.97: if t is f / n, that takes n of at least 34, as
        // 33 / 34 = 0.9706.
        if (t > 0.97 || blink < 0.25) {
            continue;  // the last frame is empty, so a pause shows nothing
        }
        kit::Glow(cr, x, y, 9 * blink, Hex(0xd8ff6a), 0.3);
        cairo_arc(cr, x, y, 2.8, 0, 2 * M_PI);
        FillAndOutline(cr, Hex(0xfaffc0), Hex(0x4a6a1a), 1);
    }
}

// The trunk is measured up from h and the crown down from 0, so a lower picture shows less trunk
// under the same crown. The trunk's flat top at h - 150 has to stay hidden behind the crown: it
// lies at 130 for h = 280 and at 100 for h = 250.
void PaintOak(cairo_t* cr, double w, double h) {
    const double cx = w / 2;
    cairo_move_to(cr, cx - 22, h);
    cairo_curve_to(cr, cx - 14, h - 60, cx - 16, h - 110, cx - 30, h - 150);
    cairo_line_to(cr, cx + 24, h - 150);
    cairo_curve_to(cr, cx + 14, h - 110, cx + 14, h - 60, cx + 26, h);
    cairo_close_path(cr);
    SetVerticalGradient(cr, h - 150, h, {{0, Hex(0x6a4a3a)}, {1, Hex(0x3a2a22)}});
    cairo_fill_preserve(cr);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The hollow, where an owl might live.
    parts::Ellipse(cr, cx, h - 80, 9, 13);
    FillAndOutline(cr, Hex(0x1a1010), Ink(), 2);
    const struct {
        double x, y, r;
    } crown[] = {{-50, 80, 40}, {0, 56, 52}, {50, 82, 40}, {-24, 120, 36}, {28, 122, 36}};
    SetColour(cr, Ink());
    // All ink discs go down before any leaf disc. The leaves then cover the ink where circles
    // overlap, and a 3 wide outline remains around the whole crown; done in one loop, ink rings
    // would cut across the neighbours.
    for (const auto& c : crown) {
        cairo_arc(cr, cx + c.x, c.y, c.r + 3, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    for (const auto& c : crown) {
        cairo_arc(cr, cx + c.x, c.y, c.r, 0, 2 * M_PI);
        SetRadialGradient(cr, cx + c.x - c.r * 0.3, c.y - c.r * 0.4, c.r * 1.4,
                          {{0, Hex(0x4a8a6a)}, {1, Hex(0x1e4a3e)}});
        cairo_fill(cr);
    }
    // Moonlight on the crown's upper rims.
    for (const auto& c : crown) {
        // The angles run from -153 to -63 degrees, the upper left of each circle, as y grows
        // downwards. Radius r - 5 with a stroke of 4 keeps the light 3 inside the edge.
        cairo_arc(cr, cx + c.x, c.y, c.r - 5, -M_PI * 0.85, -M_PI * 0.35);
        SetColour(cr, Hex(0x7ab898));
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

// x is the middle, base the row of the foot and s the scale. The cap is 36 s wide and its top lies
// 35 s above base, so s = 1.2 needs 42 of free height; the stem's outline stays 2 wide at any
// scale.
void PaintToadstool(cairo_t* cr, double x, double base, double s, const Colour& cap) {
    RoundedRectPath(cr, x - 5 * s, base - 22 * s, 10 * s, 22 * s, 4 * s);
    FillAndOutline(cr, Hex(0xf4ecd8), Ink(), 2);
    cairo_move_to(cr, x - 18 * s, base - 20 * s);
    cairo_curve_to(cr, x - 16 * s, base - 40 * s, x + 16 * s, base - 40 * s, x + 18 * s, base - 20 * s);
    cairo_close_path(cr);
    parts::Shaded(cr, cap, x, base - 28 * s, 18 * s);
    for (double dx : {-8.0, 2.0, 10.0}) {
        // Spots farther from the middle sit a little higher: 1.6 s for dx = -8, 0.4 s for dx = 2.
        cairo_arc(cr, x + dx * s, base - 28 * s - std::abs(dx) * 0.2 * s, 2.6 * s, 0, 2 * M_PI);
        SetColour(cr, Hex(0xffffff));
        cairo_fill(cr);
    }
}

void PaintMushrooms(cairo_t* cr) {
    // Three caps on one foot row, painted left to right, so where neighbours overlap the right one
    // is in front. The tallest reaches up to row 20.
    PaintToadstool(cr, 30, 62, 1.2, Hex(0xe04a3a));
    PaintToadstool(cr, 62, 62, 0.8, Hex(0x8a6ad8));
    PaintToadstool(cr, 86, 62, 1.0, Hex(0xe04a3a));
}

void PaintLanternPost(cairo_t* cr) {
    parts::Limb(cr, 30, 56, 30, 196, 6, Hex(0x5a4a3a));
    // The glass is centred on (30, 40), and NightKit places the flickering flame by that point. If
    // the glass moves, the flame's offsets in kit.lights have to move with it.
    RoundedRectPath(cr, 18, 24, 24, 32, 5);
    FillAndOutline(cr, Hex(0xffe08a), Ink(), 2.5);
    cairo_move_to(cr, 30, 24);
    cairo_line_to(cr, 30, 56);
    cairo_move_to(cr, 18, 40);
    cairo_line_to(cr, 42, 40);
    SetColour(cr, Hex(0x3a3a4a));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, 14, 26);
    cairo_line_to(cr, 30, 12);
    cairo_line_to(cr, 46, 26);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0x3a3a4a), Ink(), 2);
}

// Seven fronds fan out from the bottom middle, from left to right; the sines of their angles are
// negative, which points them upwards. The first reaches 0.93 h to the left, so a box narrower
// than about 1.85 h does not hold its tip.
void PaintFern(cairo_t* cr, double w, double h) {
    for (int k = 0; k < 7; ++k) {
        const double a = M_PI * (1.1 + k * 0.13);
        const double len = h * (0.75 + 0.15 * std::sin(k * 1.7));
        const double x0 = w / 2, y0 = h;
        const double x1 = x0 + std::cos(a) * len * 1.3, y1 = y0 + std::sin(a) * len;
        cairo_move_to(cr, x0, y0);
        cairo_curve_to(cr, (x0 + x1) / 2, y1 + len * 0.1, x1, y1 + 10, x1, y1);
        SetColour(cr, Ink());
        cairo_set_line_width(cr, 9);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The path is kept and stroked again in green: 6 on top of 9 leaves 1.5 of ink on either
        // side.
        cairo_stroke_preserve(cr);
        SetColour(cr, k % 2 ? Hex(0x2f6a4a) : Hex(0x3a7a56));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
}

// Positions follow w but the caps keep their size, with scales 0.7, 0.85 and 0.7. The middle one
// is about 30 high whatever h is. Each glow goes down before its own cap.
void PaintGlowCaps(cairo_t* cr, double w, double h) {
    for (int k = 0; k < 3; ++k) {
        const double x = w * (0.25 + 0.25 * k), s = 0.7 + 0.15 * (k % 2);
        kit::Glow(cr, x, h - 24 * s, 16 * s, Hex(0x6af0e0), 0.2);
        PaintToadstool(cr, x, h, s, Hex(0x4ad8d0));
    }
}

// The random source belongs to the caller, and the number of draws taken here depends on the
// ground: a spot that is not level uses up a step but no depth. A change to the ground's shape
// therefore also moves the later details.
void PaintForestFloor(cairo_t* cr, const GroundProfile& ground, Lcg& random) {
    for (double x = random.Range(80, 200); x < ground.width - 60; x += random.Range(200, 420)) {
        if (!ground.IsLevel(static_cast<int>(x), 18)) {
            continue;
        }
        // y is 40 to 90 below the edge. The root starts at y - 30, so at least 10 of earth stay
        // above it.
        const double y = kit::EdgeRow(ground, x) + random.Range(40, 90);
        // Roots and a sleeping glow-worm in the earth.
        cairo_move_to(cr, x, y - 30);
        cairo_curve_to(cr, x - 10, y - 10, x + 12, y, x + 4, y + 20);
        SetColour(cr, Hex(0x5a3a2a));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        kit::Glow(cr, x + 20, y + 10, 6, Hex(0xd8ff6a), 0.3);
    }
}

// The outline follows the three standing segments: shoulders at 14, the crown at 4.
void PaintMossRock(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, 2, h - 2);
    cairo_curve_to(cr, 1, h * 0.5, 2, 16, 8, 14);
    cairo_line_to(cr, 26, 13);
    cairo_curve_to(cr, 30, 5, 34, 4, 40, 4);
    // The corners keep their size and the flat top between 40 and w - 40 takes up the rest, so w
    // has to be above 80.
    cairo_line_to(cr, w - 40, 4);
    cairo_curve_to(cr, w - 34, 4, w - 30, 5, w - 26, 13);
    cairo_line_to(cr, w - 8, 14);
    cairo_curve_to(cr, w - 2, 16, w - 1, h * 0.5, w - 2, h - 2);
    cairo_close_path(cr);
    parts::Shaded(cr, Hex(0x6a6a8a), w / 2, h / 2, w / 2);
    // The moss cushion bulges from row 2 to row 15.5 and covers the slopes between shoulder and
    // crown.
    cairo_move_to(cr, 30, 8);
    cairo_curve_to(cr, 40, 0, w - 40, 0, w - 30, 8);
    cairo_curve_to(cr, w - 40, 18, 40, 18, 30, 8);
    FillAndOutline(cr, Hex(0x3a8a5a), Ink(), 2);
    PaintToadstool(cr, w - 20, h - 4, 0.6, Hex(0xe04a3a));
}

void PaintStump(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, 0, h);
    cairo_curve_to(cr, 8, h - 10, 6, h - 30, 6, h * 0.5);
    cairo_line_to(cr, 6, 12);
    cairo_line_to(cr, w - 6, 12);
    cairo_line_to(cr, w - 6, h * 0.5);
    cairo_curve_to(cr, w - 6, h - 30, w - 8, h - 10, w, h);
    cairo_close_path(cr);
    SetVerticalGradient(cr, 0, h, {{0, Hex(0x7a5a44)}, {1, Hex(0x4a3428)}});
    cairo_fill_preserve(cr);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The bark lines are gathered into one path and stroked together. They begin at row 24, below
    // the cut surface, whose ellipse ends at 21.
    for (double x = 16; x < w - 10; x += 12) {
        cairo_move_to(cr, x, 24);
        cairo_line_to(cr, x + 1, h - 10);
    }
    SetColour(cr, Hex(0x3a2820));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Painted after the trunk, so the ellipse hides the trunk's straight upper edge at row 12.
    parts::Ellipse(cr, w / 2, 12, (w - 12) / 2, 9);
    FillAndOutline(cr, Hex(0xd8b888), Ink(), 3);
    parts::Ellipse(cr, w / 2, 12, (w - 12) / 4, 4.5);
    SetColour(cr, Hex(0xa8885a));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    PaintToadstool(cr, 14, h * 0.7, 0.5, Hex(0x4ad8d0));
}

// Steps rise to the right, and each is a column down to the bottom. For 90 x 90 the columns start
// at 0, 30 and 60 with tops at 60, 30 and 0.
void PaintStoneSteps(cairo_t* cr, double w, double h) {
    const double stepW = w / 3, stepH = h / 3;
    for (int i = 0; i < 3; ++i) {
        const double x = i * stepW, top = h - (i + 1) * stepH;
        // The inset of 1.5 is half the outline's width, which keeps the stroke inside the picture
        // at top and bottom.
        RoundedRectPath(cr, x + 1.5, top + 1.5, stepW - 1.5, h - top - 3, 4);
        SetVerticalGradient(cr, top, h, {{0, Hex(0x8a8aa8)}, {1, Hex(0x4a4a66)}});
        cairo_fill_preserve(cr);
        SetColour(cr, Ink());
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        RoundedRectPath(cr, x + 1.5, top + 1.5, stepW - 1.5, 8, 3);
        FillAndOutline(cr, Hex(0x3a8a5a), Ink(), 2);
        // Joints start below the moss and stop 8 above the foot. With h = 90 the lowest step gets
        // none, as 82 is not below 82, the middle one two and the highest four.
        for (double y = top + 22; y < h - 8; y += 18) {
            cairo_move_to(cr, x + 6, y);
            cairo_line_to(cr, x + stepW - 6, y);
        }
        SetColour(cr, Hex(0x3a3a52));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

std::vector<BarrierPicture> NightBarriers() {
    std::vector<BarrierPicture> barriers =
        kit::BarriersWithOwnLooks(SceneStyle::Night, {{"rock", "barrier.mossrock", PaintMossRock},
                                                      {"pillar", "barrier.stump", PaintStump},
                                                      {"stairs", "barrier.stonesteps", PaintStoneSteps}});
    // Logs on stakes with a lantern, and a shelf of bracket fungus.
    kit::PlankLook logs;
    logs.board = Hex(0x7a5a44);
    logs.line = Ink();
    logs.boardLength = 46;
    logs.boardHeight = 16;
    // The stake starts 6 below top and the lamp covers the first 10, so no gap shows between them.
    // bottom has to lie more than 6 below top.
    logs.post = [](cairo_t* cr, double x, double top, double bottom) {
        RoundedRectPath(cr, x - 5, top + 6, 10, bottom - top - 6, 4);
        FillAndOutline(cr, Hex(0x5a4030), Ink(), 2.5);
        RoundedRectPath(cr, x - 6, top, 12, 10, 3);
        FillAndOutline(cr, Hex(0xffd870), Ink(), 2);
    };
    // The curve sags three quarters of the way to bottom: for a height of 20 the shelf is 15 deep.
    logs.bracket = [](cairo_t* cr, double x, double top, double bottom) {
        cairo_move_to(cr, x - 12, top);
        cairo_curve_to(cr, x - 10, bottom, x + 10, bottom, x + 12, top);
        cairo_close_path(cr);
        FillAndOutline(cr, Hex(0xd8a860), Ink(), 2);
    };
    // The cut end of the log at its right, then a strip of moss along the upper left. On a 46 x 16
    // log the ellipse is 12 high and the moss ends at 27.6.
    logs.trim = [](cairo_t* cr, double x, double y, double w, double h) {
        parts::Ellipse(cr, x + w - 5, y + h / 2, 3.5, h / 2 - 2);
        FillAndOutline(cr, Hex(0xc8a070), Ink(), 1.5);
        cairo_move_to(cr, x + 4, y + 4);
        cairo_line_to(cr, x + w * 0.6, y + 4);
        SetColour(cr, Hex(0x3a8a5a));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    };
    // Comes last because it needs both the finished list and the complete look, with all three
    // painters set.
    kit::UsePlanks(barriers, logs, "barrier.logbridge", "barrier.fungus");
    return barriers;
}

}  // namespace

SceneKit NightKit() {
    SceneKit kit;
    kit.paintBack = PaintNightBack;
    kit.paintMedium = PaintNightMedium;
    // The castle stands lifted over the medium layer's bottom; the torches flank its gate.
    kit.landmark = {{"castle", static_cast<int>(kCastleW), static_cast<int>(kCastleH), -130, PaintCastle},
                    {"torches", 100, 60, 12, 100, static_cast<int>(kCastleH) - 250 - 4, PaintGateTorches},
                    {420, 1800}};
    kit.paintFlyers = PaintFireflies;
    // The oaks repeat their size inside the lambda because PaintOak measures from it. Both pairs
    // have to agree, or the tree is laid out for a different box than the one it gets.
    kit.decorations = {
        {"oak1", 200, 280, 14, [](cairo_t* cr) { PaintOak(cr, 200, 280); }},
        {"oak2", 180, 250, 14, [](cairo_t* cr) { PaintOak(cr, 180, 250); }},
        {"mushrooms", 110, 70, 10, [](cairo_t* cr) { PaintMushrooms(cr); }},
        {"lantern", 60, 200, 10, [](cairo_t* cr) { PaintLanternPost(cr); }},
    };
    // The lantern's glass holds the flame at (30, 40) of its 60 x 200 picture.
    kit.lights = {{"lantern", {"flame", 24, 28, 8, 30 - 12, 200 - 40 - 6, PaintLanternFlame}}};
    kit.paintBush = PaintFern;
    kit.paintTuft = PaintGlowCaps;
    kit.paintGroundDetail = PaintForestFloor;
    kit.barriers = NightBarriers();
    kit.opponents = NightCreatures();
    // BuildOpponentCatalogue compares such names with ObjectSpec::base, and a name that matches no
    // creature there adds nothing.
    kit.turned = {"spider", "owl"};
    kit.boom = NightBoom();
    // The function itself is stored, not its result, so no score is composed while the kit is put
    // together.
    kit.music = NightScore;
    return kit;
}

}  // namespace disc
