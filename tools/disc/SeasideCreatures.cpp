// The seaside's creatures, each posed by a few angles per frame: a crab, a walrus, a jellyfish, a gull, an
// octopus and its ink bubble, a lobster, a giant clam and a pelican.
#include <cmath>

#include "tools/disc/SceneKit.h"

namespace disc {
namespace {

using namespace parts;

// Poses and paints the seaside's animals with Cairo, then hands them out as a list of specs and
// one projectile. Each painter gets a phase t and an act, derives a few offsets from them and
// builds its shapes round these, later shapes covering earlier ones. Steady motion comes from
// Wave, whose offset is in turns: Wave(0.25) is 1, and an offset of 0.5 is exactly opposite. The
// painters pass it whole numbers of cycles, so the pose at t = 1 meets the one at t = 0. Lunges
// and leaps use sin(pi * t) instead, which starts and ends at rest.
double Wave(double phase, double cycles = 1, double offset = 0) {
    return std::sin(2 * M_PI * (phase * cycles + offset));
}

// A claw of two pincers hinged at (x, y), pointing along the angle, open by `open` (0..1).
void PaintClaw(cairo_t* cr, double x, double y, double angle, double size, double open, const Colour& shell) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    for (int jaw = -1; jaw <= 1; jaw += 2) {
        // Each pincer turns inside its own save and restore, so the second starts from the claw's
        // angle and not from the first one's turn. Cairo stores path points already transformed,
        // so the shape stays turned after the restore.
        cairo_save(cr);
        // Even a shut claw shows its two halves: open = 0 leaves each pincer 0.12 radians off the
        // axis, while open = 1 gives 0.57, an angle of 1.14 between them.
        cairo_rotate(cr, jaw * (0.12 + open * 0.45));
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, size * 0.3, jaw * size * 0.5, size * 0.9, jaw * size * 0.45, size,
                       jaw * size * 0.05);
        cairo_curve_to(cr, size * 0.7, jaw * size * 0.15, size * 0.3, jaw * size * 0.1, 0, 0);
        cairo_close_path(cr);
        cairo_restore(cr);
        Shaded(cr, shell, x, y, size);
    }
    cairo_restore(cr);
}

// Attack is the walk; the other acts share the resting pose. While walking, the body rises from
// its base row by up to 1.5, four times a cycle; at rest it drifts 1 above and below. Body, eyes,
// mouth and claws hang on cx and cy, but the feet stay on row 68, so the legs bend as the body
// bobs.
void PaintCrab(cairo_t* cr, double t, Act act) {
    const bool walking = act == Act::Attack;
    const double bob = walking ? 1.5 * std::abs(Wave(t, 2)) : Wave(t) * 1.0;
    const double cx = 52, cy = 42 - bob;
    const Colour shell = Hex(0xf0583a), leg = Hex(0xd8482e);
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 3; ++i) {
            // Neighbouring legs are 0.3 of a turn apart, and the right side is half a turn from
            // the left, so matching legs swing opposite ways. The foot moves sideways by the full
            // swing, the knee up and down by 0.3 of it.
            const double swing =
                Wave(t, walking ? 2 : 1, i * 0.3 + (side > 0 ? 0.5 : 0)) * (walking ? 5 : 1.5);
            const double hx = cx + side * (12 + i * 7);
            // The upper leg ends where the lower one begins, so the two knee expressions must stay
            // equal or the joint comes apart. For the last leg on the right, hx is 78, the knee is
            // at 94 and the foot at 98 plus the swing.
            Limb(cr, hx, cy + 8, hx + side * (12 + i * 2), cy + 14 + swing * 0.3, 3.5, leg);
            Limb(cr, hx + side * (12 + i * 2), cy + 14 + swing * 0.3, hx + side * (16 + i * 2) + swing, 68, 3,
                 leg);
        }
    }
    Ellipse(cr, cx, cy, 30, 18);
    Shaded(cr, shell, cx, cy, 30);
    for (double dx : {-10.0, 0.0, 10.0}) {
        cairo_arc(cr, cx + dx, cy - 6 + std::abs(dx) * 0.2, 2.2, 0, 2 * M_PI);
        SetColour(cr, Hex(0xffa080));
        cairo_fill(cr);
    }
    // Eyes on stalks.
    for (int side = -1; side <= 1; side += 2) {
        Limb(cr, cx + side * 7, cy - 14, cx + side * 9, cy - 24, 3, leg);
        Eye(cr, cx + side * 9, cy - 27, 5, 0.5, 0);
    }
    // Rows grow downward, so the angles from 0.3 to pi - 0.3 run through the lower half of the
    // circle and the arc reads as a smile.
    cairo_arc(cr, cx + 2, cy + 4, 6, 0.3, M_PI - 0.3);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    const double snap = act == Act::Attack ? std::abs(Wave(t, 2)) : 0.4 + 0.2 * Wave(t);
    for (int side = -1; side <= 1; side += 2) {
        Limb(cr, cx + side * 26, cy - 2, cx + side * 36, cy - 14, 5, leg);
        // The left angle mirrors the right one: pi + 0.6 flips the cosine of -0.6 and keeps its
        // negative sine, so both claws point up and outward.
        PaintClaw(cr, cx + side * 36, cy - 14, side > 0 ? -0.6 : M_PI + 0.6, 16, snap, shell);
    }
}

void PaintWalrus(cairo_t* cr, double t, Act act) {
    // The lunge moves the head alone: muzzle, tusks, eyes and brow are placed from hx and hy,
    // while the body stays put. At t = 0.5 the head's centre has gone from (100, 40) to (114,
    // 45.6), and by t = 1 it is back.
    const double lunge = act == Act::Attack ? std::sin(M_PI * t) * 14 : 0;
    const double breathe = act == Act::Idle ? Wave(t) * 1.5 : 0;
    const Colour hide = Hex(0xa0785a);
    // Tail flippers, body, front flippers.
    cairo_move_to(cr, 20, 84);
    cairo_line_to(cr, 4, 76);
    cairo_line_to(cr, 8, 92);
    cairo_close_path(cr);
    FillAndOutline(cr, Darker(hide, 0.15), Ink(), 2.5);
    cairo_move_to(cr, 14, 92);
    // Breathing lifts the points of the back but not the ends on row 92, so the body swells
    // without leaving the ground.
    cairo_curve_to(cr, 10, 60, 40, 30 - breathe, 80, 32 - breathe);
    cairo_curve_to(cr, 110, 34, 118, 60, 116, 92);
    cairo_close_path(cr);
    Shaded(cr, hide, 70, 60, 56);
    for (double fx : {64.0, 98.0}) {
        Ellipse(cr, fx, 90, 14, 5);
        FillAndOutline(cr, Darker(hide, 0.2), Ink(), 2.5);
    }
    const double hx = 100 + lunge, hy = 40 + lunge * 0.4;
    cairo_arc(cr, hx, hy, 20, 0, 2 * M_PI);
    Shaded(cr, Lighter(hide, 0.05), hx, hy, 20);
    // Tusks, then the whiskered muzzle over their roots.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, hx + 4 + side * 5, hy + 8);
        cairo_curve_to(cr, hx + 5 + side * 6, hy + 20, hx + 8 + side * 4, hy + 28, hx + 12 + side * 2,
                       hy + 34);
        cairo_line_to(cr, hx + 9 + side * 7, hy + 12);
        cairo_close_path(cr);
        FillAndOutline(cr, Hex(0xfff8e8), Ink(), 2);
    }
    for (int side = -1; side <= 1; side += 2) {
        Ellipse(cr, hx + 6 + side * 6, hy + 8, 8, 6);
        FillAndOutline(cr, Hex(0xd8b090), Ink(), 2);
    }
    cairo_arc(cr, hx + 7, hy + 2, 3.5, 0, 2 * M_PI);
    SetColour(cr, Ink());
    cairo_fill(cr);
    Eye(cr, hx - 2, hy - 8, 4.5, 0.6, act == Act::Attack ? 0.3 : 0);
    Eye(cr, hx + 10, hy - 8, 4.5, 0.6, act == Act::Attack ? 0.3 : 0);
    if (act == Act::Attack) {
        cairo_move_to(cr, hx - 8, hy - 16);
        cairo_line_to(cr, hx + 2, hy - 13);
        SetColour(cr, Ink());
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

// A see-through looking jellyfish, hanging high; it drops with its tentacles trailing.
void PaintJelly(cairo_t* cr, double t, Act act) {
    const double drop = act == Act::Attack ? std::sin(M_PI * t) * 24 : 0;
    const double pulse = act == Act::Idle ? Wave(t) : Wave(t, 2);
    const double cx = 42, top = 30 + drop;
    const Colour bell = Hex(0xc88af0);
    for (int k = 0; k < 5; ++k) {
        const double x = cx - 20 + k * 10;
        cairo_move_to(cr, x, top + 30);
        for (int s = 1; s <= 6; ++s) {
            // Points below the root take back 0.3 of the drop, so the tentacles lag behind the
            // falling bell. At the full drop of 24 the first point is still 7.5 - 7.2 = 0.3 below
            // its root; a larger share would fold it upward. The phase grows with s, which sends a
            // ripple along the tentacle, and 0.2 per k spreads the five over a whole turn.
            cairo_line_to(cr, x + Wave(t, 1, k * 0.2 + s * 0.12) * 4, top + 30 + s * 7.5 - drop * 0.3);
        }
        SetColour(cr, Ink());
        cairo_set_line_width(cr, 4.5);
        // The path is kept so that the narrower pink stroke follows the same line, leaving (4.5 -
        // 2.2) / 2 = 1.15 of ink as an outline on either side.
        cairo_stroke_preserve(cr);
        SetColour(cr, Hex(0xf0a0d8));
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
    // Width and height pulse against each other, as if the bell kept its bulk: a pulse of 1 gives
    // radii of 27 and 29, a pulse of -1 gives 33 and 23.
    const double rx = 30 - pulse * 3, ry = 26 + pulse * 3;
    cairo_move_to(cr, cx - rx, top + 30);
    cairo_curve_to(cr, cx - rx, top + 30 - ry * 1.3, cx + rx, top + 30 - ry * 1.3, cx + rx, top + 30);
    // The rim runs from right to left because the dome's curve ended on the right. Five scallops
    // of 0.4 rx make up the full width of 2 rx, and the last ends at cx - rx, where the path
    // began.
    for (int k = 4; k >= 0; --k) {
        const double x0 = cx - rx + k * rx * 0.4;
        cairo_curve_to(cr, x0 + rx * 0.3, top + 36, x0 + rx * 0.1, top + 36, x0, top + 30);
    }
    cairo_close_path(cr);
    Shaded(cr, bell, cx, top + 14, 30);
    Ellipse(cr, cx - 10, top + 6, 7, 4);
    SetColour(cr, Hex(0xf4e8ff));
    cairo_fill(cr);
    Eye(cr, cx - 8, top + 18, 5, 0, 0.4);
    Eye(cr, cx + 8, top + 18, 5, 0, 0.4);
    if (act == Act::Attack) {
        Ellipse(cr, cx, top + 27, 5, 3.5);
        FillAndOutline(cr, Hex(0x8a2a5a), Ink(), 2);
    } else {
        cairo_arc(cr, cx, top + 24, 4, 0.3, M_PI - 0.3);
        SetColour(cr, Ink());
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

void PaintGull(cairo_t* cr, double t, Act act) {
    // flap runs from -0.4 to 1, so the wings rise further than they sink. The body rides against
    // them: cy is 49 with the wings fully up and 44.8 with them down.
    const double flap = 0.3 + 0.7 * Wave(t, act == Act::Attack ? 2 : 1);
    const double cy = 46 + flap * 3;
    const Colour wing = Hex(0xc8ccd8), white = Hex(0xfafafa);
    // A lift of 1 puts the wing tip 26 above the shoulder at (sx, sy), and -0.4 puts it 16 below.
    // The tip stays 40 to the left either way, and the dark stroke is tied to the same point so
    // that it follows the beat.
    auto paintWing = [&](double sx, double sy, double lift, const Colour& c) {
        cairo_move_to(cr, sx - 6, sy);
        cairo_curve_to(cr, sx - 12, sy - 14 * lift, sx - 26, sy - 26 * lift, sx - 40, sy - 30 * lift + 4);
        cairo_line_to(cr, sx - 34, sy - 22 * lift + 6);
        cairo_curve_to(cr, sx - 22, sy - 10 * lift + 6, sx - 8, sy + 2, sx + 8, sy + 2);
        cairo_close_path(cr);
        FillAndOutline(cr, c, Ink(), 2.5);
        cairo_move_to(cr, sx - 40, sy - 30 * lift + 4);
        cairo_line_to(cr, sx - 33, sy - 24 * lift + 4);
        SetColour(cr, Hex(0x2a2a34));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    };
    // The far wing goes in before the body and the near one after the head, which gives the bird
    // its depth. The extra 0.3 of lift and the darker colour keep the two wings apart.
    paintWing(56, cy - 6, flap + 0.3, Darker(wing, 0.15));
    cairo_move_to(cr, 18, cy);
    cairo_line_to(cr, 4, cy - 6);
    cairo_line_to(cr, 6, cy + 8);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0x3a3a44), Ink(), 2);
    Ellipse(cr, 46, cy, 28, 16);
    Shaded(cr, white, 46, cy, 28);
    cairo_arc(cr, 72, cy - 10, 12, 0, 2 * M_PI);
    Shaded(cr, white, 72, cy - 10, 12);
    cairo_move_to(cr, 82, cy - 12);
    cairo_line_to(cr, 94, cy - 8);
    cairo_line_to(cr, 82, cy - 4);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0xffc03a), Ink(), 2);
    cairo_arc(cr, 91, cy - 7.5, 1.6, 0, 2 * M_PI);
    SetColour(cr, Hex(0xe03a2a));
    cairo_fill(cr);
    Eye(cr, 75, cy - 14, 4.5, 0.5, act == Act::Attack ? 0.4 : 0);
    paintWing(48, cy - 2, flap, wing);
    for (double fx : {40.0, 52.0}) {
        Limb(cr, fx, cy + 14, fx - 3, cy + 22, 3, Hex(0xffa03a));
    }
}

void PaintOctopus(cairo_t* cr, double t, Act act) {
    // Each movement belongs to one act and is zero in the others. The recoil is part of cx and so
    // carries the arms along; the sway is added to the head's shapes alone, so the arms do not
    // slide with it.
    const double puff = act == Act::Attack ? std::sin(M_PI * t) : 0;
    const double recoil = act == Act::Special ? std::sin(M_PI * t) * 4 : 0;
    const double sway = act == Act::Idle ? Wave(t) * 2 : 0;
    const Colour skin = Hex(0xe8607a);
    const double cx = 42 - recoil, cy = 48;
    // Eight curling arms standing on the sand.
    for (int k = 0; k < 6; ++k) {
        // Roots are 8 apart and feet 14 apart, so the arms fan out from 40 wide under the head to
        // 70 at the ground. The first three curl to the left, the rest to the right.
        const double x0 = cx - 20 + k * 8, x1 = cx - 34 + k * 14 + Wave(t, 1, k * 0.17) * 3;
        cairo_move_to(cr, x0, cy + 20);
        cairo_curve_to(cr, x0, cy + 40, x1, cy + 44, x1, 104);
        cairo_curve_to(cr, x1 + (k < 3 ? -8 : 8), 108, x1 + (k < 3 ? -10 : 10), 98, x1 + (k < 3 ? -5 : 5),
                       96);
        SetColour(cr, Ink());
        cairo_set_line_width(cr, 10);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
        SetColour(cr, Darker(skin, 0.1));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    // The head, and the pursed mouth that blows the bubbles.
    Ellipse(cr, cx + sway, cy, 28, 30 + puff * 2);
    Shaded(cr, skin, cx + sway, cy, 30);
    for (double dx : {-12.0, 4.0, 14.0}) {
        cairo_arc(cr, cx + sway + dx, cy - 16 + std::abs(dx) * 0.3, 3, 0, 2 * M_PI);
        SetColour(cr, Lighter(skin, 0.3));
        cairo_fill(cr);
    }
    Eye(cr, cx + sway + 4, cy - 2, 7, 0.6, 0);
    Eye(cr, cx + sway + 18, cy - 2, 6, 0.6, 0);
    // The tube grows from 8 to 14 with the puff. Its box starts at 22 and is tube + 6 wide, so it
    // ends at 28 + tube, exactly where the dark opening is centred. The box also rises by 2 while
    // gaining 4 in height, which keeps its middle on cy + 13, the opening's row.
    const double tube = 8 + puff * 6;
    RoundedRectPath(cr, cx + sway + 22, cy + 8 - puff * 2, tube + 6, 10 + puff * 4, 5);
    Shaded(cr, Darker(skin, 0.1), cx + sway + 26, cy + 12, 10);
    Ellipse(cr, cx + sway + 28 + tube, cy + 13, 2.5 + puff * 1.5, 4 + puff * 2);
    FillAndOutline(cr, Hex(0x5a1a2a), Ink(), 1.5);
}

// The octopus's ink bubble, drawn where its box says.
void PaintInkBubble(cairo_t* cr, double t, Act) {
    // One radius gains what the other loses, between 9.5 and 12.5, so the bubble quivers without
    // seeming to grow. The act is unnamed because the bubble looks the same in any of them.
    const double wobble = Wave(t, 3) * 1.5;
    Ellipse(cr, 41, 41, 11 + wobble, 11 - wobble);
    SetRadialGradient(cr, 37, 37, 14, {{0, Hex(0x9a7ad8)}, {0.7, Hex(0x4a3a8a)}, {1, Hex(0x2a2050)}});
    cairo_fill_preserve(cr);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    Ellipse(cr, 37, 36, 3.5, 2.5);
    SetColour(cr, Hex(0xffffff));
    cairo_fill(cr);
    for (int i = 1; i <= 2; ++i) {
        // Two droplets trail to the left, at x = 28 and x = 15, with radii 3 and 2, each bobbing
        // at its own phase.
        cairo_arc(cr, 41 - 13 * i, 41 + Wave(t, 2, i * 0.3) * 2, 4 - i, 0, 2 * M_PI);
        FillAndOutline(cr, Hex(0xd8f4ff), Ink(), 1.2);
    }
}

// The big lobster; "attackdead" is a leap with both claws slammed down.
void PaintLobster(cairo_t* cr, double t, Act act) {
    const double step = act == Act::Attack ? Wave(t, 2) : 0;
    const double leap = act == Act::Special ? std::sin(M_PI * t) * 26 : 0;
    const double squash = act == Act::Idle ? Wave(t) * 2 : 0;
    const Colour shell = Hex(0xd8382a), dark = Hex(0xa82a22);
    // Nearly everything is placed from by, which goes from 86 to 60 at the top of the leap. The
    // feet below rise by just 0.3 of the leap, so the legs stretch from 36 rows to about 54 and
    // seem to trail.
    const double by = 86 - leap;
    for (int i = 0; i < 4; ++i) {
        const double lx = 40 + i * 20, swing = Wave(t, 2, i * 0.25) * (act == Act::Attack ? 6 : 1);
        Limb(cr, lx, by + 20, lx - 6 + swing, 142 - leap * 0.3, 6, dark);
    }
    // Tail fan to the left, segmented body.
    for (int k = 0; k < 3; ++k) {
        // The tail pieces shrink as they go left, each overlapping the one before. The body comes
        // afterwards and starts at x = 34, so it hides the joint with the first piece, which
        // reaches x = 46.
        Ellipse(cr, 30 - k * 10, by + 8 - k * 2, 16 - k * 2, 13 - k * 2);
        Shaded(cr, shell, 30 - k * 10, by + 8, 16);
    }
    Ellipse(cr, 78, by, 44, 30 - squash);
    Shaded(cr, shell, 78, by, 44);
    for (double x : {56.0, 72.0, 88.0}) {
        cairo_move_to(cr, x, by - 26);
        cairo_curve_to(cr, x - 4, by - 8, x - 4, by + 8, x, by + 26);
    }
    SetColour(cr, dark);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Feelers, eyes, and the great claws raised over its head.
    for (int side = 0; side < 2; ++side) {
        cairo_move_to(cr, 112, by - 16);
        cairo_curve_to(cr, 126, by - 40, 120 + side * 14, by - 60, 140 + side * 6,
                       by - 78 + Wave(t, 1, side * 0.3) * 4);
        SetColour(cr, Ink());
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    Eye(cr, 104, by - 20, 8, 0.6, act == Act::Special ? 0.5 : 0);
    Eye(cr, 120, by - 16, 7, 0.6, act == Act::Special ? 0.5 : 0);
    // In the leap the claws are held up until t = 0.6 and then switch straight to the low pose,
    // with no frames between, which makes the slam. The upper claw's hinge drops by 20 rows and
    // its angle goes from -0.86 to -0.06.
    const double raise = act == Act::Special ? (t < 0.6 ? -18 : 22) : step * 8;
    const double snap = act == Act::Idle ? 0.3 + 0.15 * Wave(t) : std::abs(Wave(t, 2));
    // Each arm ends on the hinge passed to its claw, so a change to one of the two expressions has
    // to be made in the other.
    Limb(cr, 100, by + 6, 124, by - 12 + raise * 0.5, 8, dark);
    PaintClaw(cr, 124, by - 12 + raise * 0.5, -0.5 + raise * 0.02, 30, snap, shell);
    Limb(cr, 84, by + 12, 110, by + 22 + raise * 0.4, 8, dark);
    PaintClaw(cr, 110, by + 22 + raise * 0.4, 0.2 + raise * 0.02, 26, snap, shell);
    cairo_arc(cr, 116, by + 2, 7, 0.2, M_PI - 0.2);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// A giant clam lying open on the sand; "death" is it snapping shut round its catch.
void PaintClam(cairo_t* cr, double t, Act act) {
    // The lid shuts and opens again within one act: close peaks at t = 0.3125 and is back to 0 at
    // t = 0.625. The min holds the sine's argument at pi from there on; without it the value would
    // turn negative and swing the lid past its open angle.
    const double close = act == Act::Special ? std::sin(M_PI * std::min(1.0, t * 1.6)) : 0;
    const double cx = 70, hinge = 62;
    const Colour shell = Hex(0x8ac8e0);
    // The lower shell, a ridged bowl.
    cairo_move_to(cr, 14, hinge);
    cairo_curve_to(cr, 20, 74, 120, 74, 126, hinge);
    cairo_close_path(cr);
    Shaded(cr, shell, cx, hinge + 4, 56);
    // The pearl in the middle glints.
    if (close < 0.7) {
        cairo_arc(cr, cx, hinge - 6, 8, 0, 2 * M_PI);
        SetRadialGradient(cr, cx - 3, hinge - 9, 10, {{0, Hex(0xffffff)}, {1, Hex(0xe0d8f0)}});
        cairo_fill_preserve(cr);
        SetColour(cr, Ink());
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // The upper shell, hinged at its back, opens up to the left.
    const double angle = 0.95 - close * 0.95;
    auto lid = [&] {
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, -20, -34, -92, -34, -112, 0);
        // Six steps lead back to the hinge, dipping by 5 on the odd ones; the sixth lands on (0,
        // 0) and closes the toothed edge.
        for (int k = 1; k <= 6; ++k) {
            cairo_line_to(cr, -112 + k * 112 / 6.0, k % 2 == 1 ? 5 : 0);
        }
        cairo_close_path(cr);
    };
    cairo_save(cr);
    cairo_translate(cr, 126, hinge);
    cairo_rotate(cr, angle);
    lid();
    cairo_restore(cr);
    Shaded(cr, Lighter(shell, 0.1), cx, hinge - 30, 56);
    cairo_save(cr);
    cairo_translate(cr, 126, hinge);
    cairo_rotate(cr, angle);
    for (int k = 1; k < 6; ++k) {
        cairo_move_to(cr, -8, -3);
        // The ribs fan out from near the hinge and end on a sine arch at most 22 high, which keeps
        // them inside the lid's edge, about 25 high in the middle.
        cairo_line_to(cr, -112 + k * 112 / 6.0, -2 - 20 * std::sin(M_PI * k / 6.0));
    }
    cairo_restore(cr);
    SetColour(cr, Darker(shell, 0.3));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    if (act == Act::Idle) {
        Sparkle(cr, cx - 4 + t * 20, hinge - 18 - std::sin(t * M_PI) * 6, 4 + 2 * Wave(t, 2), Hex(0xffffff));
    }
}

// A pelican that scoops the Hero into its pouch (start), holds him (loop) and lets him out (end).
void PaintPelican(cairo_t* cr, double t, Act act) {
    // These values stand for Attack, whose case changes nothing.
    double open = 0.2;
    double bulge = 0;
    switch (act) {
        case Act::Idle:
            open = 0.15 + 0.1 * Wave(t);
            break;
        case Act::Special:
            // Both halves give 1.0 at t = 0.5, so the beak opens and closes without a jump. The
            // pouch fills in the second half and reaches 1, the value from which Loop starts and
            // from which End empties it; a change to one act's end needs the next one's start
            // changed too.
            open = t < 0.5 ? 0.2 + t * 1.6 : 1.0 - (t - 0.5) * 1.8;
            bulge = t < 0.5 ? 0 : (t - 0.5) * 2;
            break;
        case Act::Loop:
            open = 0.05;
            bulge = 1 + 0.1 * Wave(t, 2);
            break;
        case Act::End:
            open = std::sin(M_PI * t);
            bulge = 1 - t;
            break;
        case Act::Attack:
            break;
    }
    const Colour feathers = Hex(0xf4f0ea), beak = Hex(0xffb43a);
    for (double lx : {58.0, 78.0}) {
        Limb(cr, lx, 118, lx - 2, 146, 6, Hex(0xff9a3a));
        Ellipse(cr, lx + 4, 148, 10, 4);
        FillAndOutline(cr, Hex(0xff9a3a), Ink(), 2);
    }
    Ellipse(cr, 66, 100, 40, 30);
    Shaded(cr, feathers, 66, 100, 40);
    cairo_move_to(cr, 40, 96);
    cairo_curve_to(cr, 50, 80, 80, 82, 92, 100);
    cairo_curve_to(cr, 76, 110, 54, 108, 40, 96);
    FillAndOutline(cr, Hex(0xd8d4e0), Ink(), 2.5);
    Limb(cr, 86, 80, 90, 46, 12, feathers);
    const double hx = 92, hy = 40;
    cairo_arc(cr, hx, hy, 16, 0, 2 * M_PI);
    Shaded(cr, feathers, hx, hy, 16);
    // The pouch under the lower bill swells with what it holds.
    const double jaw = open * 34;
    cairo_move_to(cr, hx + 8, hy + 6);
    cairo_curve_to(cr, hx + 20, hy + 20 + jaw + bulge * 26, hx + 46, hy + 18 + jaw + bulge * 20, hx + 56,
                   hy + 6 + jaw * 0.6);
    cairo_line_to(cr, hx + 8, hy + 4);
    cairo_close_path(cr);
    Shaded(cr, Hex(0xffd08a), hx + 30, hy + 18, 26);
    cairo_save(cr);
    cairo_translate(cr, hx + 6, hy + 2);
    cairo_rotate(cr, -open * 0.5);
    cairo_move_to(cr, 0, -6);
    cairo_curve_to(cr, 20, -8, 40, -6, 52, 0);
    cairo_line_to(cr, 48, 4);
    cairo_line_to(cr, 0, 4);
    cairo_close_path(cr);
    cairo_restore(cr);
    FillAndOutline(cr, beak, Ink(), 2.5);
    Eye(cr, hx + 2, hy - 6, 5.5, 0.5, 0);
}

}  // namespace

std::vector<ObjectSpec> SeasideCreatures() {
    using kit::Behaviour;
    using kit::Creature;
    std::vector<ObjectSpec> specs = {
        Creature(Behaviour::Walker, "crab", 104, 72, {14, 12, 78, 56}, PaintCrab),
        Creature(Behaviour::Butter, "walrus", 140, 96, {14, 22, 110, 72}, PaintWalrus),
        Creature(Behaviour::Hanger, "jelly", 84, 124, {12, 28, 60, 92}, PaintJelly),
        Creature(Behaviour::Flyer, "gull", 96, 80, {18, 20, 70, 48}, PaintGull),
        Creature(Behaviour::Shooter, "octopus", 96, 110, {12, 16, 62, 92}, PaintOctopus),
        Creature(Behaviour::Bully, "lobster", 150, 150, {20, 40, 110, 108}, PaintLobster),
        Creature(Behaviour::Catcher, "clam", 140, 72, {24, 36, 92, 34}, PaintClam),
        Creature(Behaviour::Swallower, "pelican", 150, 152, {30, 20, 90, 100}, PaintPelican),
    };
    // These settings go by position in the list above, 1 for the walrus and 4 for the octopus, so
    // inserting or reordering creatures means renumbering them. The 42 equals the resting cx in
    // PaintOctopus.
    specs[1].keyX = 62;
    specs[4].keyX = 42;
    return specs;
}

ObjectSpec SeasideBoom() {
    return kit::Projectile("inkbubble", PaintInkBubble);
}

}  // namespace disc
