// The night forest's creatures: a spider, a hedgehog, a bat, an owl, a puffball and its spore, a walking
// stump, a web, a hollow tree and a ghost that only frightens.
#include <cmath>

#include "tools/disc/SceneKit.h"

namespace disc {
namespace {

using namespace parts;

// A sine over the phase, between -1 and 1. A whole number of cycles gives the same value at phase
// 0 and 1, so a movement built on it loops without a jump. Wave(0.125, 2) is already at its peak
// of 1.
double Wave(double phase, double cycles = 1, double offset = 0) {
    return std::sin(2 * M_PI * (phase * cycles + offset));
}

// Attack is the walk here. The legs are drawn before the body so that it covers their inner ends.
void PaintSpider(cairo_t* cr, double t, Act act) {
    const bool walking = act == Act::Attack;
    // The absolute value turns two cycles into four upward bounces of 1.5 pixels; at rest the body
    // drifts one pixel either way.
    const double bob = walking ? 1.5 * std::abs(Wave(t, 2)) : Wave(t);
    const double cx = 52, cy = 38 - bob;
    const Colour body = Hex(0x4a3a6a), leg = Hex(0x3a2a52);
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 4; ++i) {
            // Neighbouring legs are a quarter cycle apart and the two sides half a cycle, so the
            // feet never swing as one.
            const double swing =
                Wave(t, walking ? 2 : 1, i * 0.25 + (side > 0 ? 0.5 : 0)) * (walking ? 5 : 1.5);
            const double kx = cx + side * (22 + i * 5), ky = cy - 10 + i * 3;
            Limb(cr, cx + side * 8, cy + 4, kx, ky, 3, leg);
            // The feet stay at height 68 while the knees follow the body, so the bob bends the
            // legs instead of lifting the spider.
            Limb(cr, kx, ky, kx + side * (6 + i * 2) + swing, 68, 3, leg);
        }
    }
    Ellipse(cr, cx - 6, cy + 2, 20, 17);
    Shaded(cr, body, cx - 6, cy + 2, 20);
    cairo_arc(cr, cx + 14, cy + 6, 12, 0, 2 * M_PI);
    Shaded(cr, Lighter(body, 0.1), cx + 14, cy + 6, 12);
    for (double dx : {-12.0, -4.0}) {
        cairo_arc(cr, cx + dx, cy - 4, 2.5, 0, 2 * M_PI);
        SetColour(cr, Hex(0xe8d050));
        cairo_fill(cr);
    }
    Eye(cr, cx + 12, cy + 2, 4.5, 0.6, 0);
    Eye(cr, cx + 21, cy + 3, 4, 0.6, 0);
    cairo_arc(cr, cx + 18, cy + 11, 3.5, 0.2, M_PI - 0.2);
    SetColour(cr, Hex(0xffffff));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void PaintHedgehog(cairo_t* cr, double t, Act act) {
    // Half a sine: 0 at both ends and 12 at t = 0.5, so the attack starts and finishes in the
    // resting pose. Body and feet take 0.4 of it, 4.8 pixels, while the head adds another 0.6 and
    // travels the full 12, stretching forward.
    const double lunge = act == Act::Attack ? std::sin(M_PI * t) * 12 : 0;
    const double breathe = act == Act::Idle ? Wave(t) * 1.5 : 0;
    const double cx = 62 + lunge * 0.4, cy = 64;
    // Spines first, a fan of dark triangles over the back.
    for (int k = 0; k < 14; ++k) {
        // The angles run from 1.02 pi to 1.93 pi. With y pointing down that is the upper half of
        // the circle, from left to right. Odd spines reach 56 and even ones 50, plus the
        // breathing.
        const double a = M_PI * (1.02 + k * 0.07);
        const double r0 = 34, r1 = 50 + (k % 2) * 6 + breathe;
        cairo_move_to(cr, cx - 6 + std::cos(a - 0.08) * r0, cy + std::sin(a - 0.08) * r0 * 0.8);
        cairo_line_to(cr, cx - 6 + std::cos(a) * r1, cy + std::sin(a) * r1 * 0.8);
        cairo_line_to(cr, cx - 6 + std::cos(a + 0.08) * r0, cy + std::sin(a + 0.08) * r0 * 0.8);
        cairo_close_path(cr);
        FillAndOutline(cr, k % 2 ? Hex(0x6a5040) : Hex(0x8a6a50), Ink(), 1.8);
    }
    Ellipse(cr, cx - 6, cy + 4, 38, 26);
    Shaded(cr, Hex(0x7a5a44), cx - 6, cy + 4, 38);
    for (double fx : {34.0, 70.0}) {
        Ellipse(cr, fx + lunge * 0.4, 90, 9, 5);
        FillAndOutline(cr, Hex(0x5a4030), Ink(), 2);
    }
    const double hx = cx + 30 + lunge * 0.6, hy = cy + 10;
    cairo_move_to(cr, hx - 14, hy - 16);
    cairo_curve_to(cr, hx + 6, hy - 16, hx + 20, hy - 4, hx + 28, hy + 2);
    cairo_curve_to(cr, hx + 16, hy + 12, hx - 4, hy + 16, hx - 14, hy + 12);
    cairo_close_path(cr);
    Shaded(cr, Hex(0xe8c8a0), hx, hy, 20);
    cairo_arc(cr, hx + 28, hy + 2, 4, 0, 2 * M_PI);
    SetColour(cr, Ink());
    cairo_fill(cr);
    Eye(cr, hx + 4, hy - 5, 4.5, 0.6, act == Act::Attack ? 0.3 : 0);
}

// A bat hanging upside down from a branch; it drops with its wings spread.
void PaintBat(cairo_t* cr, double t, Act act) {
    // The drop and the wing spread follow the same half sine, so the wings are widest at the
    // lowest point and the bat is back at its branch when the act ends.
    const double drop = act == Act::Attack ? std::sin(M_PI * t) * 24 : 0;
    const double open = act == Act::Attack ? std::sin(M_PI * t) : 0.1 + 0.05 * Wave(t);
    const double sway = act == Act::Idle ? Wave(t) * 0.08 : 0;
    const Colour fur = Hex(0x5a4a7a), wing = Hex(0x3a2e5a);
    cairo_move_to(cr, 4, 8);
    cairo_curve_to(cr, 30, 2, 54, 12, 80, 6);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    SetColour(cr, Hex(0x5a3a2a));
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
    cairo_save(cr);
    // The origin moves to the grip on the branch before the rotation, so the idle sway swings the
    // whole bat from its feet like a pendulum. The branch is already drawn and stays still.
    cairo_translate(cr, 42, 10);
    cairo_rotate(cr, sway);
    // The legs are drawn before the 1.4 scale that the body gets, so the drop is multiplied by 1.4
    // here. At a drop of 24 both the leg ends and the body move 33.6 pixels and stay joined.
    Limb(cr, -4, 0, -4, 24 + drop * 1.4, 2.5, fur);
    Limb(cr, 4, 0, 4, 24 + drop * 1.4, 2.5, fur);
    const double by = 46 + drop;
    cairo_scale(cr, 1.4, 1.4);
    // This shift comes after the scale and is enlarged too: 14 units lift the body 19.6 pixels.
    cairo_translate(cr, 0, -14);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, side * 6, by - 14);
        // The side factor mirrors one outline into both wings. As open goes from 0 to 1, the lower
        // outer corner moves from 10 to 24 units off the middle line.
        cairo_curve_to(cr, side * (12 + open * 12), by - 18 - open * 6, side * (16 + open * 13), by + 6,
                       side * (10 + open * 14), by + 22);
        cairo_curve_to(cr, side * (6 + open * 9), by + 16, side * (4 + open * 5), by + 24, side * 4, by + 18);
        cairo_close_path(cr);
        FillAndOutline(cr, wing, Ink(), 2.2);
    }
    Ellipse(cr, 0, by, 12, 17);
    Shaded(cr, fur, 0, by, 14);
    // Upside down: the ears hang at the bottom, the eyes look out under them.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, side * 3, by + 14);
        cairo_line_to(cr, side * 9, by + 28);
        cairo_line_to(cr, side * 10, by + 12);
        FillAndOutline(cr, fur, Ink(), 2);
    }
    Eye(cr, -5, by + 6, 4, 0, -0.4);
    Eye(cr, 5, by + 6, 4, 0, -0.4);
    cairo_restore(cr);
}

void PaintOwl(cairo_t* cr, double t, Act act) {
    // The range is -0.4 to 1, so the wing rises further than it sinks. The attack beats twice in
    // the time of one idle beat.
    const double flap = 0.3 + 0.7 * Wave(t, act == Act::Attack ? 2 : 1);
    // A larger y is lower, so the body sinks as the wings go up and rises as they come down.
    const double cy = 44 + flap * 3;
    const Colour feathers = Hex(0x9a7a5a), belly = Hex(0xe8d4b0);
    // Only the lift changes the shape, with the wing's root fixed to the body: the tip is 26
    // pixels above cy at lift 1 and 16 below it at lift -0.4.
    auto wing = [&](double lift, const Colour& c) {
        cairo_move_to(cr, 40, cy - 4);
        cairo_curve_to(cr, 30, cy - 20 * lift - 6, 14, cy - 30 * lift - 4, 2, cy - 30 * lift + 4);
        cairo_curve_to(cr, 12, cy - 16 * lift + 8, 22, cy + 4, 40, cy + 8);
        cairo_close_path(cr);
        FillAndOutline(cr, c, Ink(), 2.5);
    };
    // The far wing goes down before the body and sits 9 pixels higher at the tip, so it shows
    // behind the near one, which is painted last over the body.
    wing(flap + 0.3, Darker(feathers, 0.2));
    Ellipse(cr, 50, cy, 24, 26);
    Shaded(cr, feathers, 50, cy, 26);
    Ellipse(cr, 54, cy + 8, 14, 15);
    SetColour(cr, belly);
    cairo_fill(cr);
    for (int k = 0; k < 3; ++k) {
        cairo_arc(cr, 50 + k * 6, cy + 4 + (k % 2) * 6, 3, 0.2, M_PI - 0.2);
    }
    SetColour(cr, Hex(0xb09a7a));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The big face: two round eyes in pale discs, tufted ears.
    for (int side = -1; side <= 1; side += 2) {
        // The face is centred on 56, not on the body's 50, which turns the owl to the right.
        cairo_move_to(cr, 56 + side * 10, cy - 20);
        cairo_line_to(cr, 56 + side * 16, cy - 34);
        cairo_line_to(cr, 56 + side * 2, cy - 24);
        FillAndOutline(cr, Darker(feathers, 0.1), Ink(), 2);
        cairo_arc(cr, 56 + side * 9, cy - 10, 9, 0, 2 * M_PI);
        FillAndOutline(cr, Hex(0xf4e8cc), Ink(), 2);
        Eye(cr, 57 + side * 9, cy - 10, 5.5, 0.4, act == Act::Attack ? 0.4 : 0);
    }
    cairo_move_to(cr, 53, cy - 4);
    cairo_line_to(cr, 59, cy - 4);
    cairo_line_to(cr, 56, cy + 3);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0xffb43a), Ink(), 1.5);
    wing(flap, feathers);
    for (double fx : {46.0, 58.0}) {
        Limb(cr, fx, cy + 24, fx, cy + 32, 3, Hex(0xffb43a));
    }
}

// A puffball mushroom that blows spores at the Hero.
void PaintPuffball(cairo_t* cr, double t, Act act) {
    // Puff, squash and sway each belong to one act and are 0 in the others, so the formulas below
    // can simply add them up. The first two return to 0 at the end of their act.
    const double puff = act == Act::Attack ? std::sin(M_PI * t) : 0;
    const double squash = act == Act::Special ? std::sin(M_PI * t) * 4 : 0;
    const double sway = act == Act::Idle ? Wave(t) * 1.5 : 0;
    RoundedRectPath(cr, 30, 70, 24, 38, 8);
    Shaded(cr, Hex(0xf0e4c8), 42, 88, 18);
    // The cap is painted after the stem and overlaps it: the stem starts at 70 and the resting cap
    // reaches down to 80. That keeps the joint hidden while the cap sways or sinks by up to 4.
    const double cx = 42 + sway, cy = 54 + squash;
    Ellipse(cr, cx, cy, 34 + puff * 3, 26 - puff * 2 - squash * 0.5);
    Shaded(cr, Hex(0xa86ad8), cx, cy, 34);
    for (double dx : {-18.0, -4.0, 12.0, 22.0}) {
        // Spots further from the middle sit lower to follow the cap's curve: 4.5 pixels at -18,
        // but 1 at -4.
        cairo_arc(cr, cx + dx, cy - 12 + std::abs(dx) * 0.25, 3.5, 0, 2 * M_PI);
        SetColour(cr, Hex(0xe8d0ff));
        cairo_fill(cr);
    }
    Eye(cr, cx + 2, cy + 2, 6, 0.6, 0);
    Eye(cr, cx + 18, cy + 2, 5, 0.6, 0);
    // The mouth swells from 4 by 3 to 7 by 6 at the height of the puff.
    Ellipse(cr, cx + 30, cy + 10, 4 + puff * 3, 3 + puff * 3);
    FillAndOutline(cr, Hex(0x4a2a5a), Ink(), 2);
}

void PaintSpore(cairo_t* cr, double t, Act) {
    for (int k = 0; k < 3; ++k) {
        // Three dots a third of a turn apart circle twice per run. Whole turns bring the last
        // frame back to the first. The act is ignored, so the spore looks the same in each.
        const double a = 2 * M_PI * (t * 2 + k / 3.0);
        kit::Glow(cr, 41 + std::cos(a) * 6, 41 + std::sin(a) * 6, 7, Hex(0xd8b0ff), 0.3);
        cairo_arc(cr, 41 + std::cos(a) * 6, 41 + std::sin(a) * 6, 4.5, 0, 2 * M_PI);
        FillAndOutline(cr, Hex(0xe8c8ff), Ink(), 1.5);
    }
}

// A big walking stump on root legs; "attackdead" is a stamp that shakes the ground.
void PaintStumpy(cairo_t* cr, double t, Act act) {
    const double step = act == Act::Attack ? Wave(t, 2) : 0;
    const double leap = act == Act::Special ? std::sin(M_PI * t) * 26 : 0;
    const double squash = act == Act::Idle ? Wave(t) * 2 : 0;
    // The trunk, face and arms hang on this height, so a leap carries them together.
    const double by = 70 - leap;
    const Colour bark = Hex(0x7a5a40);
    for (int side = -1; side <= 1; side += 2) {
        // The side factor is on the step as well, so the feet move apart and together: 39 and 111
        // at step 1, 55 and 95 at step -1.
        const double fx = 75 + side * 28 + side * step * 8;
        // The feet rise only 0.3 of the leap. At its top the hips are 26 pixels up and the feet
        // 7.8, which stretches the legs.
        Limb(cr, 75 + side * 18, by + 50, fx, 140 - leap * 0.3, 14, Darker(bark, 0.15));
        Limb(cr, fx, 140 - leap * 0.3, fx + side * 12, 144 - leap * 0.3, 8, Darker(bark, 0.15));
    }
    // The squash moves the top down and shortens the height by the same amount, so the bottom edge
    // stays at by + 56 and the trunk doesn't slide on its legs.
    RoundedRectPath(cr, 30, by - 44 + squash, 90, 100 - squash, 14);
    cairo_save(cr);
    // The clip keeps the bark lines inside the rounded corners, and the preserved path is what the
    // gradient then fills.
    cairo_clip_preserve(cr);
    SetVerticalGradient(cr, by - 44, by + 56, {{0, Lighter(bark, 0.1)}, {1, Darker(bark, 0.25)}});
    cairo_fill(cr);
    for (double x = 40; x < 120; x += 14) {
        cairo_move_to(cr, x, by - 30);
        cairo_line_to(cr, x + 2, by + 56);
    }
    SetColour(cr, Darker(bark, 0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The fill used up the path, so it is built again. Outlining after the restore lets the full
    // line width show, where the clip would have cut off its outer half.
    RoundedRectPath(cr, 30, by - 44 + squash, 90, 100 - squash, 14);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Ellipse(cr, 75, by - 44 + squash, 45, 10);
    FillAndOutline(cr, Hex(0xd8b888), Ink(), 3);
    // Leafy twigs on its head and branch arms.
    for (int side = -1; side <= 1; side += 2) {
        // The leap throws both arms up by 28. In the walk the side factor moves them in opposite
        // directions, and at rest both are level.
        const double arm = act == Act::Special ? -28 : step * side * 10;
        Limb(cr, 75 + side * 44, by, 75 + side * 64, by - 16 + arm, 8, bark);
        Ellipse(cr, 75 + side * 66, by - 20 + arm, 9, 6);
        FillAndOutline(cr, Hex(0x4a8a4a), Ink(), 2);
    }
    Ellipse(cr, 96, by - 58 + squash, 10, 6);
    FillAndOutline(cr, Hex(0x5aa04a), Ink(), 2);
    Eye(cr, 64, by - 16, 9, 0.5, act == Act::Special ? 0.5 : 0);
    Eye(cr, 90, by - 16, 9, 0.5, act == Act::Special ? 0.5 : 0);
    // Only the idle stump smiles. The open mouth pulses between 9 and 12 in the walk and stays at
    // 9 in the leap, where step is 0.
    if (act == Act::Idle) {
        cairo_arc(cr, 78, by + 8, 12, 0.3, M_PI - 0.3);
        SetColour(cr, Ink());
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    } else {
        Ellipse(cr, 78, by + 12, 14, 9 + std::abs(step) * 3);
        FillAndOutline(cr, Hex(0x3a1a1a), Ink(), 3);
    }
}

// A friendly little ghost floating in the air; touched, it puffs up with a big "boo" that only frightens.
void PaintGhost(cairo_t* cr, double t, Act act) {
    const double boo = act == Act::Special ? std::sin(M_PI * t) : 0;
    const double bob = Wave(t) * 3;
    // The fright grows the ghost by a quarter and lifts it 6 pixels at its peak; the gentle bob
    // goes on in every act.
    const double cx = 60, top = 36 + bob - boo * 6, s = 1 + boo * 0.25;
    cairo_save(cr);
    // The origin is moved into the body before scaling, so the ghost swells around itself and
    // doesn't drift across the picture.
    cairo_translate(cr, cx, top + 30);
    cairo_scale(cr, s, s);
    cairo_move_to(cr, -26, 0);
    cairo_curve_to(cr, -26, -36, 26, -36, 26, 0);
    cairo_line_to(cr, 26, 26);
    for (int k = 0; k < 4; ++k) {
        // Four scallops of 13 units lead from x = 26 back to -26. Their ends stay at height 26 and
        // only the curves between them move, a quarter cycle apart, so the ripple runs along the
        // hem without tearing it.
        const double x0 = 26 - k * 13, wave = Wave(t, 2, k * 0.25) * 3;
        cairo_curve_to(cr, x0 - 3, 34 + wave, x0 - 10, 34 + wave, x0 - 13, 26);
    }
    cairo_close_path(cr);
    SetRadialGradient(cr, -8, -14, 50, {{0, Hex(0xffffff)}, {0.7, Hex(0xe4ecff)}, {1, Hex(0xb8c4e8)}});
    cairo_fill_preserve(cr);
    SetColour(cr, Hex(0x3a4a7a));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int side = -1; side <= 1; side += 2) {
        const double arm = boo * 14;
        cairo_move_to(cr, side * 22, 4);
        cairo_curve_to(cr, side * 32, 0 - arm, side * 36, -6 - arm, side * 34, -10 - arm);
        cairo_curve_to(cr, side * 30, -4 - arm, side * 26, 0, side * 24, 12);
        FillAndOutline(cr, Hex(0xeef2ff), Hex(0x3a4a7a), 2.5);
    }
    Ellipse(cr, -9, -8, 5, 6 + boo * 2);
    Ellipse(cr, 9, -8, 5, 6 + boo * 2);
    SetColour(cr, Hex(0x2a3050));
    cairo_fill(cr);
    // The mouth opens from a 5 by 3 oval to a 10 by 10 circle, before the scale above enlarges it
    // further.
    Ellipse(cr, 0, 6, 5 + boo * 5, 3 + boo * 7);
    FillAndOutline(cr, Hex(0x4a3a6a), Hex(0x3a4a7a), 2);
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, side * 15, 2, 3.5, 0, 2 * M_PI);
        SetColour(cr, Hex(0xffb8d0));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// A spider's web strung low between two twigs; "death" is it wrapping round whoever walks in.
void PaintWeb(cairo_t* cr, double t, Act act) {
    // The factor 1.6 ends the wrapping early: it is tightest at t = 0.3125 and open again from t =
    // 0.625. The limit of 1 holds it there; without it the sine would go negative and blow the web
    // up beyond its resting size.
    const double wrap = act == Act::Special ? std::sin(M_PI * std::min(1.0, t * 1.6)) : 0;
    const double cx = 70, cy = 44 - wrap * 4, rx = 44 - wrap * 22, ry = 24 - wrap * 6;
    for (int side = -1; side <= 1; side += 2) {
        Limb(cr, cx + side * 52, 70, cx + side * 48, 14, 4, Hex(0x6a4a3a));
    }
    const Colour silk = Hex(0xe8ecff);
    for (int k = 0; k < 8; ++k) {
        const double a = k * M_PI / 4;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a) * rx, cy + std::sin(a) * ry);
    }
    for (int ring = 1; ring <= 3; ++ring) {
        const double f = ring / 3.0;
        // Nine points for eight corners: the last repeats the first and closes the ring.
        for (int k = 0; k <= 8; ++k) {
            const double a = k * M_PI / 4;
            const double x = cx + std::cos(a) * rx * f, y = cy + std::sin(a) * ry * f;
            k == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
        }
    }
    // Strands from the rim to the twigs.
    cairo_move_to(cr, cx - rx, cy);
    // The outer ends are fixed near the twigs while the rim ends follow rx and ry, so the strands
    // stretch as the web pulls in. The factor 0.7 further down is about the cosine of 45 degrees,
    // which meets the ends of the diagonal spokes.
    cairo_line_to(cr, cx - 48, 20);
    cairo_move_to(cr, cx + rx, cy);
    cairo_line_to(cr, cx + 48, 20);
    cairo_move_to(cr, cx - rx * 0.7, cy + ry * 0.7);
    cairo_line_to(cr, cx - 50, 64);
    cairo_move_to(cr, cx + rx * 0.7, cy + ry * 0.7);
    cairo_line_to(cr, cx + 50, 64);
    SetColour(cr, Hex(0x3a4a6a));
    cairo_set_line_width(cr, 3.5);
    // Spokes, rings and strands have gathered in one path, stroked twice. The thin pale line over
    // the wide dark one leaves about a pixel of dark on each side.
    cairo_stroke_preserve(cr);
    SetColour(cr, silk);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    if (act == Act::Idle) {
        Sparkle(cr, cx - 20 + t * 40, cy - 10 + std::sin(t * M_PI) * 6, 3.5 + 1.5 * Wave(t, 2),
                Hex(0xffffff));
    }
}

// A hollow old tree: its knot-hole mouth takes the Hero in (start), holds him (loop), lets him out (end).
void PaintHollowTree(cairo_t* cr, double t, Act act) {
    double open = 0.3;
    switch (act) {
        case Act::Idle:
            open = 0.3 + 0.08 * Wave(t);
            break;
        case Act::Special:
            // The two halves meet at 1.0: the mouth opens from 0.3 until t = 0.5, then closes to
            // 0.05. Loop goes on from 0.06, and End starts and finishes at 0.05, so the acts join
            // without a visible jump.
            open = t < 0.5 ? 0.3 + t * 1.4 : 1.0 - (t - 0.5) * 1.9;
            break;
        case Act::Loop:
            open = 0.06 + 0.06 * std::abs(Wave(t, 2));
            break;
        case Act::End:
            open = std::sin(M_PI * t) + 0.05;
            break;
        // Attack keeps the starting value of 0.3.
        case Act::Attack:
            break;
    }
    const double cx = 75;
    cairo_move_to(cr, cx - 54, 152);
    cairo_curve_to(cr, cx - 36, 130, cx - 34, 80, cx - 40, 30);
    cairo_line_to(cr, cx + 40, 30);
    cairo_curve_to(cr, cx + 34, 80, cx + 36, 130, cx + 54, 152);
    cairo_close_path(cr);
    SetVerticalGradient(cr, 30, 152, {{0, Hex(0x7a5a48)}, {1, Hex(0x4a3428)}});
    cairo_fill_preserve(cr);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int side = -1; side <= 1; side += 2) {
        Limb(cr, cx + side * 34, 40, cx + side * 62, 12 + Wave(t, 1, side * 0.2) * 3, 9, Hex(0x6a4a3a));
        Ellipse(cr, cx + side * 64, 10, 14, 9);
        FillAndOutline(cr, Hex(0x3a7a56), Ink(), 2);
    }
    Ellipse(cr, cx, 30, 44, 16);
    FillAndOutline(cr, Hex(0x3a7a56), Ink(), 2.5);
    // The mouth's half height runs from about 9 when shut to 34 when wide open.
    const double jaw = 8 + open * 26;
    Ellipse(cr, cx, 104, 24, jaw);
    FillAndOutline(cr, Hex(0x1a0e0e), Ink(), 3);
    // Eyes and brows move up by 0.3 of the jaw to make room. At a jaw of 34 the mouth's top is at
    // 70 and the eyes are centred on 59.8.
    Eye(cr, cx - 14, 70 - jaw * 0.3, 7, 0, 0.3);
    Eye(cr, cx + 14, 70 - jaw * 0.3, 7, 0, 0.3);
    cairo_move_to(cr, cx - 22, 58 - jaw * 0.3);
    cairo_line_to(cr, cx - 6, 62 - jaw * 0.3);
    cairo_move_to(cr, cx + 22, 58 - jaw * 0.3);
    cairo_line_to(cr, cx + 6, 62 - jaw * 0.3);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

}  // namespace

std::vector<ObjectSpec> NightCreatures() {
    using kit::Behaviour;
    using kit::Creature;
    std::vector<ObjectSpec> specs = {
        Creature(Behaviour::Walker, "spider", 104, 72, {16, 14, 76, 54}, PaintSpider),
        Creature(Behaviour::Butter, "hedgehog", 140, 96, {14, 22, 110, 70}, PaintHedgehog),
        Creature(Behaviour::Hanger, "bat", 84, 124, {16, 30, 52, 90}, PaintBat),
        Creature(Behaviour::Flyer, "owl", 96, 80, {18, 14, 66, 56}, PaintOwl),
        Creature(Behaviour::Shooter, "puffball", 96, 110, {10, 24, 70, 84}, PaintPuffball),
        Creature(Behaviour::Bully, "stumpy", 150, 150, {22, 14, 106, 134}, PaintStumpy),
        Creature(Behaviour::Catcher, "web", 140, 72, {24, 24, 92, 44}, PaintWeb),
        Creature(Behaviour::Swallower, "hollowtree", 150, 152, {30, 20, 90, 100}, PaintHollowTree),
    };
    // These two go by position in the list above: 1 is the hedgehog and 4 the puffball. An entry
    // put in before them would shift the values to the wrong creature. 62 and 42 are the x
    // positions their painters centre on at rest.
    specs[1].keyX = 62;
    specs[4].keyX = 42;
    specs.push_back(Creature(Behaviour::Frightener, "ghost", 120, 110, {26, 28, 68, 72}, PaintGhost));
    return specs;
}

// PaintSpore's dots circle 6 pixels from (41, 41) with a radius of 4.5, so they reach 10.5 pixels
// from that centre.
ObjectSpec NightBoom() {
    return kit::Projectile("spore", PaintSpore);
}

}  // namespace disc
