// The sweet land's creatures: a gummy bear, a cupcake that chomps, a bonbon on a licorice string, a winged
// candy, a gumball machine and its gumball, a gingerbread giant, a snapping candy box and a big doughnut.
#include <cmath>

#include "tools/disc/SceneKit.h"

namespace disc {
namespace {

using namespace parts;

double Wave(double phase, double cycles = 1, double offset = 0) {
    return std::sin(2 * M_PI * (phase * cycles + offset));
}

// Like the other painters here, it keeps nothing between calls: the picture follows from t and act
// alone. Parts are painted back to front, feet, body, arms, ears, head and face, so moving a block
// changes what covers what.
void PaintGummyBear(cairo_t* cr, double t, Act act) {
    // The bear has no separate strike: its Attack act is drawn as the walk, and other acts get the
    // small idle motion.
    const bool walking = act == Act::Attack;
    // The absolute value turns two cycles into four hops of up to 2 pixels, never below the rest
    // height. Standing, the body drifts 1 pixel either way.
    const double bob = walking ? 2 * std::abs(Wave(t, 2)) : Wave(t);
    const Colour gum = Hex(0xf0503a);
    const double cx = 52, cy = 44 - bob;
    for (int side = -1; side <= 1; side += 2) {
        // The half-turn offset sends the feet in opposite directions, 8 pixels when walking and 1
        // when standing. Their height is a fixed 64, so they stay on the ground while the body
        // bobs.
        const double swing = Wave(t, walking ? 2 : 1, side > 0 ? 0.5 : 0) * (walking ? 8 : 1);
        Ellipse(cr, cx + side * 14 + swing, 64, 10, 7);
        Shaded(cr, Darker(gum, 0.1), cx + side * 14, 64, 10);
    }
    Ellipse(cr, cx, cy + 6, 22, 20);
    Shaded(cr, gum, cx, cy + 6, 22);
    Ellipse(cr, cx + 2, cy + 10, 11, 10);
    SetColour(cr, Lighter(gum, 0.3));
    cairo_fill(cr);
    for (int side = -1; side <= 1; side += 2) {
        // Multiplying by side lifts one arm while the other drops, by up to 4 pixels.
        Ellipse(cr, cx + side * 22, cy + 2 - (walking ? side * Wave(t, 2) * 4 : 0), 7, 10);
        Shaded(cr, gum, cx + side * 22, cy + 2, 8);
    }
    // The head hangs on cx and cy, and ears, muzzle, nose and eyes hang on hx and hy, so the bob
    // carries them all together.
    const double hx = cx + 6, hy = cy - 20;
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, hx + side * 12, hy - 12, 6, 0, 2 * M_PI);
        Shaded(cr, gum, hx + side * 12, hy - 12, 6);
    }
    cairo_arc(cr, hx, hy, 16, 0, 2 * M_PI);
    Shaded(cr, gum, hx, hy, 16);
    Ellipse(cr, hx + 6, hy + 5, 7, 5);
    SetColour(cr, Lighter(gum, 0.35));
    cairo_fill(cr);
    cairo_arc(cr, hx + 8, hy + 2, 2.5, 0, 2 * M_PI);
    SetColour(cr, Ink());
    cairo_fill(cr);
    Eye(cr, hx - 3, hy - 4, 4.5, 0.6, 0);
    Eye(cr, hx + 9, hy - 5, 4, 0.6, 0);
    Ellipse(cr, hx - 8, hy - 9, 3, 2);
    SetColour(cr, Hex(0xffffff));
    cairo_fill(cr);
}

void PaintCupcakeMonster(cairo_t* cr, double t, Act act) {
    // How far the lid is open. An attack goes from 0 to 1 and back four times as t runs from 0 to
    // 1; at rest it breathes between 0.1 and 0.2.
    const double chomp = act == Act::Attack ? std::abs(Wave(t, 2)) : 0.15 + 0.05 * Wave(t);
    // Half a sine: 0 at the start, 10 pixels at t = 0.5 and 0 again at the end, so the lunge
    // returns to the rest position.
    const double lean = act == Act::Attack ? std::sin(M_PI * t) * 10 : 0;
    const double cx = 64 + lean;
    cairo_move_to(cr, cx - 40, 56);
    cairo_line_to(cr, cx + 40, 56);
    cairo_line_to(cr, cx + 32, 94);
    cairo_line_to(cr, cx - 32, 94);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0x9a6ae8), Ink(), 3);
    for (double x = -28; x <= 28; x += 10) {
        cairo_move_to(cr, cx + x, 58);
        // The lower end is pulled in to 85 percent, so the pleats follow the cup's taper. The loop
        // only collects lines; the one stroke after it draws them all.
        cairo_line_to(cr, cx + x * 0.85, 92);
    }
    SetColour(cr, Hex(0x7a4ac8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The frosting lid lifts with the bite, teeth underneath.
    const double lid = 56 - chomp * 22;
    // The teeth stand still on the cup's rim and are painted before the frosting. At chomp 1 lid
    // is 34 and clears their tips at 48; at chomp 0 it is 56 and the frosting covers them.
    for (double x = -30; x <= 30; x += 10) {
        cairo_move_to(cr, cx + x - 4, 56);
        cairo_line_to(cr, cx + x, 48);
        cairo_line_to(cr, cx + x + 4, 56);
        FillAndOutline(cr, Hex(0xffffff), Ink(), 1.5);
    }
    cairo_move_to(cr, cx - 44, lid + 2);
    cairo_curve_to(cr, cx - 44, lid - 36, cx + 44, lid - 36, cx + 44, lid + 2);
    // Scallops along the lower edge, from right to left: 88 pixels at 11 each make eight, ending
    // where the outline began.
    for (double x = cx + 44; x > cx - 44; x -= 11) {
        cairo_curve_to(cr, x - 2, lid + 10, x - 9, lid + 10, x - 11, lid + 2);
    }
    cairo_close_path(cr);
    Shaded(cr, Hex(0xffb0d0), cx, lid - 14, 44);
    // Eyes, cherry and sprinkles are placed from lid, so they ride up and down with the bite.
    Eye(cr, cx - 4, lid - 16, 7, 0.6, act == Act::Attack ? 0.4 : 0);
    Eye(cr, cx + 14, lid - 16, 6, 0.6, act == Act::Attack ? 0.4 : 0);
    cairo_arc(cr, cx + 4, lid - 36, 7, 0, 2 * M_PI);
    Shaded(cr, Hex(0xe83a4a), cx + 4, lid - 36, 7);
    const uint32_t sprinkles[] = {0x6ab0f0, 0xffe05a, 0x7ad86a};
    for (int k = 0; k < 6; ++k) {
        const double x = cx - 28 + k * 11, y = lid - 4 - (k % 2) * 8;
        cairo_move_to(cr, x - 2, y);
        cairo_line_to(cr, x + 2, y - 3);
        SetColour(cr, Hex(sprinkles[k % 3]));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

// A round bonbon hanging on a licorice string; it drops to strike.
void PaintBonbon(cairo_t* cr, double t, Act act) {
    // Falls 26 pixels by t = 0.5 and is back at 0 at the end. Swaying is kept to Idle, so a strike
    // goes straight down.
    const double drop = act == Act::Attack ? std::sin(M_PI * t) * 26 : 0;
    const double sway = act == Act::Idle ? Wave(t) * 4 : 0;
    const double cx = 42 + sway, cy = 66 + drop;
    // The string's upper end is fixed at x = 42, while its lower end follows the sweet: cy - 22 is
    // the top of a ball of radius 22.
    cairo_move_to(cr, 42, 0);
    cairo_curve_to(cr, 42, 20, cx, 30, cx, cy - 22);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 7);
    // The path is kept and stroked again at width 4 over width 7, which leaves an ink border of
    // 1.5 pixels on both sides.
    cairo_stroke_preserve(cr);
    SetColour(cr, Hex(0x3a1a2a));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Twisted wrapper ends either side.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx + side * 18, cy);
        cairo_line_to(cr, cx + side * 36, cy - 12);
        cairo_line_to(cr, cx + side * 32, cy);
        cairo_line_to(cr, cx + side * 36, cy + 12);
        cairo_close_path(cr);
        FillAndOutline(cr, Hex(0xffd84a), Ink(), 2);
    }
    cairo_arc(cr, cx, cy, 22, 0, 2 * M_PI);
    Shaded(cr, Hex(0x6ab0f0), cx, cy, 22);
    for (int k = 0; k < 3; ++k) {
        cairo_arc(cr, cx, cy, 22, -M_PI / 2 + k * 0.9, -M_PI / 2 + k * 0.9 + 0.4);
        SetColour(cr, Hex(0xffffff));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    Eye(cr, cx - 7, cy - 2, 5, 0, 0.4);
    Eye(cr, cx + 7, cy - 2, 5, 0, 0.4);
    // Angles grow clockwise on screen because y points down. From 0.3 to pi - 0.3 the arc passes
    // the bottom and smiles; from pi + 0.3 to -0.3 cairo adds a full turn to the end angle, so it
    // passes the top and frowns.
    cairo_arc(cr, cx, cy + 8, 5, act == Act::Attack ? M_PI + 0.3 : 0.3,
              act == Act::Attack ? -0.3 : M_PI - 0.3);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// A wrapped sweet flying on little wings.
void PaintCandyBird(cairo_t* cr, double t, Act act) {
    // Runs from -0.4 to 1, so the wings swing from below their root to high above it; an attack
    // beats twice as often.
    const double flap = 0.3 + 0.7 * Wave(t, act == Act::Attack ? 2 : 1);
    // y grows downward, so the body sinks 3 pixels when the wings are fully up and rises as they
    // come down.
    const double cy = 42 + flap * 3, cx = 50;
    auto wing = [&](double lift, const Colour& colour) {
        cairo_move_to(cr, cx - 8, cy - 10);
        cairo_curve_to(cr, cx - 22, cy - 34 * lift - 12, cx + 4, cy - 44 * lift - 10, cx + 10, cy - 10);
        cairo_close_path(cr);
        FillAndOutline(cr, colour, Ink(), 2);
    };
    // The far wing goes before the body and a little higher, the near one after the eyes. That
    // order alone puts the body between them.
    wing(flap + 0.25, Hex(0xc8e0ff));
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx + side * 20, cy);
        cairo_line_to(cr, cx + side * 40, cy - 12 + Wave(t, 2) * 2);
        cairo_line_to(cr, cx + side * 36, cy);
        cairo_line_to(cr, cx + side * 40, cy + 12 - Wave(t, 2) * 2);
        cairo_close_path(cr);
        FillAndOutline(cr, Hex(0xff8ac0), Ink(), 2);
    }
    Ellipse(cr, cx, cy, 24, 18);
    Shaded(cr, Hex(0xff5a8a), cx, cy, 24);
    for (double x = -14; x <= 14; x += 9) {
        cairo_move_to(cr, cx + x - 3, cy - 16);
        cairo_line_to(cr, cx + x + 5, cy + 16);
    }
    SetColour(cr, Hex(0xffd0e0));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Eye(cr, cx + 8, cy - 4, 5, 0.6, act == Act::Attack ? 0.4 : 0);
    Eye(cr, cx + 18, cy - 3, 4.5, 0.6, act == Act::Attack ? 0.4 : 0);
    wing(flap, Hex(0xf4faff));
}

void PaintGumballMachine(cairo_t* cr, double t, Act act) {
    const double puff = act == Act::Attack ? std::sin(M_PI * t) : 0;
    // Three quick shakes of 2 pixels for Special. Of puff, shake and sway at most one is active,
    // since each belongs to a different act.
    const double shake = act == Act::Special ? Wave(t, 3) * 2 : 0;
    const double sway = act == Act::Idle ? Wave(t) * 1 : 0;
    const double cx = 42 + shake + sway;
    RoundedRectPath(cr, cx - 22, 74, 44, 34, 6);
    Shaded(cr, Hex(0xe83a4a), cx, 90, 26);
    cairo_arc(cr, cx, 92, 6, 0, 2 * M_PI);
    FillAndOutline(cr, Hex(0xffd84a), Ink(), 2);
    // The glass ball full of gumballs, and the chute it fires from.
    cairo_arc(cr, cx, 46, 30, 0, 2 * M_PI);
    SetRadialGradient(cr, cx - 10, 36, 40, {{0, Hex(0xffffff)}, {1, Hex(0xd8ecff)}});
    cairo_fill(cr);
    const uint32_t balls[] = {0xff5a8a, 0x6ab0f0, 0xffe05a, 0x7ad86a, 0x9a6ae8};
    // Made anew with the same seed on each call, so the balls lie in the same places in every
    // frame instead of jumping about.
    Lcg random(3);
    for (int k = 0; k < 11; ++k) {
        // A spread of 20 plus the radius of 7 reaches 27 pixels sideways, inside the glass of
        // radius 30; the factor 0.8 below flattens the heap.
        const double a = random.Range(0, 2 * M_PI), r = random.Range(0, 20);
        cairo_arc(cr, cx + r * std::cos(a), 50 + r * std::sin(a) * 0.8, 7, 0, 2 * M_PI);
        FillAndOutline(cr, Hex(balls[k % 5]), Ink(), 1.5);
    }
    // The rim is drawn a second time, after the balls, so its line lies over them.
    cairo_arc(cr, cx, 46, 30, 0, 2 * M_PI);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Ellipse(cr, cx - 12, 32, 6, 4);
    SetColour(cr, Hex(0xffffff));
    cairo_fill(cr);
    Eye(cr, cx - 4, 70, 5, 0.6, 0);
    Eye(cr, cx + 10, 70, 5, 0.6, 0);
    const double tube = 6 + puff * 6;
    // The chute grows from 14 by 12 to 20 by 16 pixels. Raising its top by 2 while the height
    // gains 4 keeps its middle at y = 90.
    RoundedRectPath(cr, cx + 20, 84 - puff * 2, tube + 8, 12 + puff * 4, 4);
    Shaded(cr, Hex(0xb82a3a), cx + 26, 90, 10);
    cairo_arc(cr, cx + 22, 16, 5, 0, 2 * M_PI);
    RoundedRectPath(cr, cx - 6, 12, 12, 6, 3);
    FillAndOutline(cr, Hex(0xe83a4a), Ink(), 2);
}

// The act is unnamed because the projectile looks alike in each of them; only the two crumbs to
// its left move with t.
void PaintGumball(cairo_t* cr, double t, Act) {
    cairo_arc(cr, 41, 41, 10, 0, 2 * M_PI);
    Shaded(cr, Hex(0x7ad86a), 41, 41, 10);
    cairo_arc(cr, 38, 37, 3, 0, 2 * M_PI);
    SetColour(cr, Hex(0xffffff));
    cairo_fill(cr);
    for (int i = 1; i <= 2; ++i) {
        // The crumbs sit at x = 29 and 17 with radii 2.5 and 1.5, and the offset makes them bob
        // out of step.
        cairo_arc(cr, 41 - 12 * i, 41 + Wave(t, 2, i * 0.3) * 2, 3.5 - i, 0, 2 * M_PI);
        FillAndOutline(cr, Hex(0xffd0e8), Ink(), 1);
    }
}

// The gingerbread giant; "attackdead" is a jump with a cookie-crumbling stamp.
void PaintGingerGiant(cairo_t* cr, double t, Act act) {
    const double step = act == Act::Attack ? Wave(t, 2) : 0;
    const double leap = act == Act::Special ? std::sin(M_PI * t) * 28 : 0;
    const double squash = act == Act::Idle ? Wave(t) * 1.5 : 0;
    const Colour ginger = Hex(0xc8844a);
    // The body's reference height: limbs, buttons and head are placed from it, so one leap value
    // lifts the whole figure.
    const double by = 84 - leap;
    auto icingLine = [&](double x0, double y0, double x1, double y1) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        SetColour(cr, Hex(0xffffff));
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    };
    for (int side = -1; side <= 1; side += 2) {
        // side appears twice, so both feet spread and close together: at step 1 they stand at 41
        // and 109 instead of 49 and 101.
        const double fx = 75 + side * 26 + side * step * 8;
        // The foot takes just 0.3 of the leap. At the top the hip is 28 pixels higher and the foot
        // 8.4, which stretches the legs.
        Limb(cr, 75 + side * 16, by + 20, fx, 136 - leap * 0.3, 22, ginger);
        icingLine(fx - 8, 132 - leap * 0.3, fx + 8, 132 - leap * 0.3);
        // While stepping, side raises one arm as the other falls; in the leap both go up by 30,
        // since a smaller y is higher.
        const double arm = act == Act::Special ? -30 : step * side * 10;
        Limb(cr, 75 + side * 28, by - 12, 75 + side * 58, by + 4 + arm, 20, ginger);
        icingLine(75 + side * 54, by - 2 + arm, 75 + side * 54, by + 10 + arm);
    }
    // squash lowers the top and shortens the height by the same amount, so the body's lower edge
    // stays at by + 34.
    RoundedRectPath(cr, 46, by - 30 + squash, 58, 64 - squash, 22);
    Shaded(cr, ginger, 75, by, 40);
    for (double y : {by - 12, by + 4, by + 20}) {
        cairo_arc(cr, 75, y, 5, 0, 2 * M_PI);
        FillAndOutline(cr, Hex(0xe83a4a), Ink(), 1.5);
    }
    const double hy = by - 56;
    cairo_arc(cr, 75, hy, 28, 0, 2 * M_PI);
    Shaded(cr, ginger, 75, hy, 28);
    Eye(cr, 66, hy - 4, 7, 0.5, act == Act::Special ? 0.5 : 0);
    Eye(cr, 86, hy - 4, 7, 0.5, act == Act::Special ? 0.5 : 0);
    if (act == Act::Idle) {
        cairo_arc(cr, 76, hy + 8, 10, 0.3, M_PI - 0.3);
        SetColour(cr, Hex(0xffffff));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    } else {
        Ellipse(cr, 76, hy + 12, 10, 6 + std::abs(step) * 3);
        FillAndOutline(cr, Hex(0x5a2a1a), Ink(), 2.5);
    }
    for (int side = -1; side <= 1; side += 2) {
        icingLine(75 + side * 20, hy - 16, 75 + side * 14, hy - 20);
    }
}

// A candy box lying open with a sweet inside; its lid snaps shut on whoever reaches in.
void PaintCandyBox(cairo_t* cr, double t, Act act) {
    // The lid is shut at t = 0.3125 and open again at 0.625. min then holds the sine at its end;
    // without it the value would turn negative and swing the lid past its open angle.
    const double close = act == Act::Special ? std::sin(M_PI * std::min(1.0, t * 1.6)) : 0;
    const double hinge = 62, left = 20, right = 120;
    RoundedRectPath(cr, left, hinge - 14, right - left, 26, 5);
    Shaded(cr, Hex(0xff6aa0), 70, hinge, 50);
    // The sweet is left out while the lid is more than about half down, roughly from t = 0.13 to
    // 0.5 of a snap.
    if (close < 0.6) {
        cairo_arc(cr, 70, hinge - 16, 9, 0, 2 * M_PI);
        Shaded(cr, Hex(0x7a4a2a), 70, hinge - 16, 9);
        cairo_arc(cr, 70, hinge - 20, 4, M_PI, 2 * M_PI);
        SetColour(cr, Hex(0xffffff));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // Opened only so far that the lid stays inside the picture.
    const double angle = 0.45 - close * 0.45;
    cairo_save(cr);
    // The origin moves to the hinge at the right end, so the lid can be drawn towards negative x
    // and turned about that point. A positive angle raises its far left end; 0 lays it flat.
    cairo_translate(cr, right, hinge - 14);
    cairo_rotate(cr, angle);
    RoundedRectPath(cr, -(right - left) - 4, -14, right - left + 8, 16, 5);
    // Restoring drops the rotation but not the path, which cairo keeps outside its saved state.
    // The lid therefore stays tilted while Shaded gets its centre in picture coordinates.
    cairo_restore(cr);
    Shaded(cr, Hex(0xff8ab8), 70, hinge - 30, 50);
    cairo_save(cr);
    cairo_translate(cr, right, hinge - 14);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, -(right - left) / 2 - 8, -4);
    cairo_line_to(cr, -(right - left) / 2 + 8, -4);
    // Restored before the stroke for the same reason: the clasp keeps its tilt and the pen works
    // in the picture's own scale.
    cairo_restore(cr);
    SetColour(cr, Hex(0xffe05a));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    if (act == Act::Idle) {
        Sparkle(cr, 50 + t * 40, hinge - 30 - std::sin(t * M_PI) * 8, 4 + 2 * Wave(t, 2), Hex(0xffffff));
    }
}

// A big doughnut with a mouth: it gulps the Hero (start), chews (loop) and lets him out (end).
void PaintDoughnut(cairo_t* cr, double t, Act act) {
    double open = 0.3;
    switch (act) {
        case Act::Idle:
            open = 0.3 + 0.08 * Wave(t);
            break;
        case Act::Special:
            // Opens from 0.3 to 1 by t = 0.5, then closes to 0.05 at t = 1. That is close to the
            // 0.06 at which Loop begins, so the gulp runs into the chewing without a visible jump.
            open = t < 0.5 ? 0.3 + t * 1.4 : 1.0 - (t - 0.5) * 1.9;
            break;
        case Act::Loop:
            open = 0.06 + 0.06 * std::abs(Wave(t, 2));
            break;
        case Act::End:
            // Starts and ends at 0.05, nearly shut like the chewing before it, and gapes to 1.05
            // half way.
            open = std::sin(M_PI * t) + 0.05;
            break;
        case Act::Attack:
            break;
    }
    const double cx = 75, cy = 84;
    cairo_arc(cr, cx, cy, 62, 0, 2 * M_PI);
    Shaded(cr, Hex(0xe0a060), cx, cy, 62);
    cairo_move_to(cr, cx + 58, cy);
    for (int k = 0; k <= 24; ++k) {
        const double a = 2 * M_PI * k / 24;
        // Even points lie at radius 56 and odd ones at 61, which gives the icing its ragged edge.
        // Point 24 is even and falls on point 0, so the seam closes cleanly.
        const double r = 56 + (k % 2) * 5;
        cairo_line_to(cr, cx + r * std::cos(a), cy - 6 + r * 0.92 * std::sin(a));
    }
    cairo_close_path(cr);
    Shaded(cr, Hex(0xff8ac0), cx, cy - 10, 56);
    const uint32_t sprinkles[] = {0x6ab0f0, 0xffe05a, 0x7ad86a, 0xffffff};
    for (int k = 0; k < 14; ++k) {
        // Radii of 40, 45 and 50 keep the sprinkles on the icing and outside the mouth's half
        // width of 20. They depend on k alone, so they do not flicker between frames.
        const double a = 2 * M_PI * k / 14 + 0.2, r = 40 + (k % 3) * 5;
        const double x = cx + r * std::cos(a), y = cy - 6 + r * 0.9 * std::sin(a);
        cairo_move_to(cr, x - 3, y);
        cairo_line_to(cr, x + 3, y - 2);
        SetColour(cr, Hex(sprinkles[k % 4]));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // The hole is its mouth.
    const double jaw = 10 + open * 20;
    // Only the height follows jaw: 11 pixels at open 0.05, 30 at open 1. The width stays at 20.
    Ellipse(cr, cx, cy + 4, 20, jaw);
    FillAndOutline(cr, Hex(0x6a1a2a), Ink(), 3);
    for (int side = -1; side <= 1; side += 2) {
        // The teeth start at the mouth's upper edge, cy + 4 - jaw, and so move with it as it
        // opens.
        cairo_move_to(cr, cx + side * 8 - 4, cy + 4 - jaw);
        cairo_line_to(cr, cx + side * 8, cy + 12 - jaw);
        cairo_line_to(cr, cx + side * 8 + 4, cy + 4 - jaw);
        FillAndOutline(cr, Hex(0xffffff), Ink(), 1.5);
    }
    Eye(cr, cx - 18, cy - 38, 8, 0, 0.3);
    Eye(cr, cx + 18, cy - 38, 8, 0, 0.3);
}

}  // namespace

std::vector<ObjectSpec> SweetCreatures() {
    using kit::Behaviour;
    using kit::Creature;
    // The names are spelled as in the actor column of kActorSounds. FindActorSound returns nullptr
    // for a name without a row there, so a renamed creature needs its rows renamed too.
    std::vector<ObjectSpec> specs = {
        Creature(Behaviour::Walker, "gummybear", 104, 72, {20, 8, 66, 62}, PaintGummyBear),
        Creature(Behaviour::Butter, "cupcake", 140, 96, {20, 16, 100, 78}, PaintCupcakeMonster),
        Creature(Behaviour::Hanger, "bonbon", 84, 124, {8, 34, 68, 84}, PaintBonbon),
        Creature(Behaviour::Flyer, "candybird", 96, 80, {12, 16, 76, 46}, PaintCandyBird),
        Creature(Behaviour::Shooter, "gumball", 96, 110, {14, 12, 60, 96}, PaintGumballMachine),
        Creature(Behaviour::Bully, "gingerman", 150, 150, {22, 14, 106, 134}, PaintGingerGiant),
        Creature(Behaviour::Catcher, "candybox", 140, 72, {24, 36, 92, 34}, PaintCandyBox),
        Creature(Behaviour::Swallower, "doughnut", 150, 152, {30, 20, 90, 100}, PaintDoughnut),
    };
    // Set by position: 1 is the cupcake and 4 the gumball machine. Inserting or reordering entries
    // above must be followed here, or the value lands on another creature.
    specs[1].keyX = 62;
    // The same x on which PaintGumballMachine centres the machine when it neither shakes nor
    // sways.
    specs[4].keyX = 42;
    return specs;
}

// The names cross over: PaintGumball draws the projectile "gumdrop", while the creature called
// "gumball" is the machine. The sound table lists "gumdrop" with its "boom" action.
ObjectSpec SweetBoom() {
    return kit::Projectile("gumdrop", PaintGumball);
}

}  // namespace disc
