// The creatures of the opponent catalogues, each posed by a few angles per frame.
#include <cmath>

#include "tools/disc/ObjectParts.h"

namespace disc {

namespace parts {

// The one outline colour shared by the painters here, so changing it restyles every creature's
// contours, pupils and dark strokes together.
Colour Ink() {
    return Hex(0x2e1c12);
}

// Adds the oval to the current path and leaves painting to the caller. The scale is undone before
// anyone strokes, so the outline keeps an even width instead of being stretched with the oval;
// cairo keeps the path across the restore. Both radii must be non-zero, since a zero scale puts
// the context into an error state.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Without a fresh sub-path, cairo would draw a line from any current point to the start of the
    // arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Paints and consumes the current path, so the caller must build the shape first. The centre and
// radius only place the gradient: for the beetle's shell, with x 50 and r 32, the highlight sits
// 11.2 left of and 14.4 above the centre and fades out over 48.
void Shaded(cairo_t* cr, const Colour& body, double cx, double cy, double r) {
    cairo_save(cr);
    cairo_clip_preserve(cr);
    SetRadialGradient(cr, cx - r * 0.35, cy - r * 0.45, r * 1.5,
                      {{0, Lighter(body, 0.35)}, {0.6, body}, {1, Darker(body, 0.3)}});
    cairo_fill_preserve(cr);
    // The restore drops the clip before the outline is stroked; with the clip still on, the outer
    // half of the 3-wide line would be cut away.
    cairo_restore(cr);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// The look values run from -1 to 1 and shift the pupil by up to 0.4 of the radius. The pupil is
// 0.5 wide, so at full sideways look it reaches 0.9 r and stays inside the white.
void Eye(cairo_t* cr, double x, double y, double r, double lookX, double lookY) {
    Ellipse(cr, x, y, r, r * 1.15);
    FillAndOutline(cr, Hex(0xffffff), Ink(), 2.2);
    Ellipse(cr, x + lookX * r * 0.4, y + lookY * r * 0.4, r * 0.5, r * 0.6);
    SetColour(cr, Ink());
    cairo_fill(cr);
    // The glint takes the same look offset as the pupil, so it travels with it, a little up and to
    // the right of its centre.
    cairo_arc(cr, x + lookX * r * 0.4 + r * 0.18, y + lookY * r * 0.4 - r * 0.22, r * 0.18, 0, 2 * M_PI);
    SetColour(cr, Hex(0xffffff));
    cairo_fill(cr);
}

// Strokes the same line three times, widest first: the ink pass is 5 wider than the colour pass,
// which leaves a 2.5 rim on each side, and the thin light pass is shifted up and left as a
// highlight.
void Limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Colour& colour) {
    // The round cap is not put back, so later strokes on this context keep it until the cap is set
    // again or an outer restore undoes it.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, width + 5);
    cairo_stroke(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    SetColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_move_to(cr, x0 - width * 0.15, y0 - width * 0.2);
    cairo_line_to(cr, x1 - width * 0.15, y1 - width * 0.2);
    SetColour(cr, Lighter(colour, 0.35));
    cairo_set_line_width(cr, width * 0.3);
    cairo_stroke(cr);
}

// Both control points of each curve lie on the same spot near the centre, which pulls the four
// sides inwards and leaves four sharp points at distance r.
void Sparkle(cairo_t* cr, double x, double y, double r, const Colour& colour) {
    cairo_move_to(cr, x, y - r);
    cairo_curve_to(cr, x + r * 0.15, y - r * 0.15, x + r * 0.15, y - r * 0.15, x + r, y);
    cairo_curve_to(cr, x + r * 0.15, y + r * 0.15, x + r * 0.15, y + r * 0.15, x, y + r);
    cairo_curve_to(cr, x - r * 0.15, y + r * 0.15, x - r * 0.15, y + r * 0.15, x - r, y);
    cairo_curve_to(cr, x - r * 0.15, y - r * 0.15, x - r * 0.15, y - r * 0.15, x, y - r);
    cairo_close_path(cr);
    FillAndOutline(cr, colour, Ink(), 1.8);
}

}  // namespace parts

namespace {

using namespace parts;

// A running beetle: round shell, six legs swinging in pairs, feelers.
void PaintBeetle(cairo_t* cr, double t, Act act) {
    // The "walk" clip is also built with Act::Attack, so this faster gait serves walking as well
    // as attacking.
    const double speed = act == Act::Attack ? 2 : 1;
    // In the fast gait the absolute value keeps the bob from going negative, so the body only hops
    // up from 42 and never dips below it.
    const double bob = act == Act::Attack ? 2 * std::abs(Wave(t, 2)) : Wave(t) * 1.2;
    const double base = 70, cy = 42 - bob;
    Colour leg = Hex(0x3a2a4a);
    for (int i = 0; i < 3; ++i) {
        double swing = Wave(t, speed, i * 0.33) * (act == Act::Attack ? 10 : 3);
        double hx = 30 + i * 18;
        // The hip follows the bobbing body while the foot keeps its height of 66, so the feet stay
        // on the ground. The legs are painted before the shell, which then covers the hips.
        Limb(cr, hx, cy + 8, hx + swing - 6, base - 4, 5, leg);
    }
    Ellipse(cr, 50, cy, 32, 22);
    Shaded(cr, Hex(0x3ab85a), 50, cy, 32);
    cairo_move_to(cr, 50, cy - 21);
    cairo_line_to(cr, 50, cy + 21);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (double sx : {38.0, 62.0}) {
        cairo_arc(cr, sx, cy - 4, 4.5, 0, 2 * M_PI);
        SetColour(cr, Hex(0xffe04a));
        cairo_fill(cr);
    }
    // Head with feelers, facing right.
    double hx = 82, hy = cy + 4;
    for (int side = -1; side <= 1; side += 2) {
        double sway = Wave(t, 2, side * 0.2) * 3;
        cairo_move_to(cr, hx + 2, hy - 10);
        // The root is fixed to the head and only the outer half sways. The knob below repeats the
        // end point's formula, so change both together or the knob comes off its feeler.
        cairo_curve_to(cr, hx + 6, hy - 22, hx + 10 + side * 3, hy - 28 + sway, hx + 14 + side * 4,
                       hy - 30 + sway);
        SetColour(cr, Ink());
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_arc(cr, hx + 14 + side * 4, hy - 30 + sway, 3.5, 0, 2 * M_PI);
        FillAndOutline(cr, Hex(0xff6a3a), Ink(), 1.5);
    }
    cairo_arc(cr, hx, hy, 14, 0, 2 * M_PI);
    Shaded(cr, Hex(0x4a3a6a), hx, hy, 14);
    Eye(cr, hx + 4, hy - 3, 5.5, 0.6, 0);
    // Cairo's y axis points down, so an arc from 0.2 to just under pi runs along the bottom of the
    // circle and reads as a smile.
    cairo_arc(cr, hx + 6, hy + 6, 4, 0.2, M_PI - 0.2);
    SetColour(cr, Hex(0xffffff));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// A stocky bull that lowers its horns to butt.
void PaintBull(cairo_t* cr, double t, Act act) {
    // Half a sine wave starts and ends at 0 and peaks in the middle, so the clip joins the resting
    // pose at both ends. At t = 0.5 the head is 14 further right and 8.4 lower, at (114, 52.4).
    const double lunge = act == Act::Attack ? std::sin(M_PI * t) * 14 : 0;
    const double breathe = act == Act::Idle ? Wave(t) * 1.5 : 0;
    Colour hide = Hex(0x9a5a3a), legC = Hex(0x7a4428);
    for (double lx : {30.0, 46.0, 74.0, 90.0}) {
        double swing = act == Act::Attack ? Wave(t, 2, lx / 40) * 3 : 0;
        Limb(cr, lx, 60, lx + swing, 88, 9, legC);
        RoundedRectPath(cr, lx + swing - 6, 84, 13, 8, 3);
        FillAndOutline(cr, Hex(0x3a2a2a), Ink(), 2);
    }
    // Tail.
    cairo_move_to(cr, 18, 46);
    cairo_curve_to(cr, 6, 48, 6 + Wave(t) * 4, 62, 4 + Wave(t) * 5, 70);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The centre rises by as much as the vertical radius grows, so the belly stays at 76 while the
    // back lifts by twice the breath: at 1.5 the top goes from 24 to 21.
    Ellipse(cr, 60, 50 - breathe, 44, 26 + breathe);
    Shaded(cr, hide, 60, 50, 44);
    Ellipse(cr, 48, 46, 12, 9);
    SetColour(cr, Hex(0xf4e4d0));
    cairo_fill(cr);
    double hx = 100 + lunge, hy = 44 + lunge * 0.6;
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, hx - 6, hy - 14);
        cairo_curve_to(cr, hx - 10 + side * 2, hy - 30, hx + side * 6, hy - 34, hx + 8, hy - 38 + side * 3);
        SetColour(cr, Ink());
        cairo_set_line_width(cr, 7);
        // The path is kept for a second, narrower stroke; 7 under 4 leaves a dark rim of 1.5 on
        // each side of the horn.
        cairo_stroke_preserve(cr);
        SetColour(cr, Hex(0xfff4d8));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    Ellipse(cr, hx, hy, 18, 20);
    Shaded(cr, Darker(hide, 0.1), hx, hy, 20);
    Ellipse(cr, hx + 6, hy + 12, 12, 8);
    FillAndOutline(cr, Hex(0xf0a8a0), Ink(), 2.5);
    // Both nostrils go into one path, and cairo joins them with a straight line. That line has no
    // area and does not show when filled, but it would show if this path were stroked.
    cairo_arc(cr, hx + 3, hy + 12, 1.8, 0, 2 * M_PI);
    cairo_arc(cr, hx + 10, hy + 12, 1.8, 0, 2 * M_PI);
    SetColour(cr, Ink());
    cairo_fill(cr);
    Eye(cr, hx + 4, hy - 6, 5, 0.6, act == Act::Attack ? 0.4 : 0);
    // Angry brow when it butts.
    if (act == Act::Attack) {
        cairo_move_to(cr, hx - 2, hy - 15);
        cairo_line_to(cr, hx + 10, hy - 10);
        SetColour(cr, Ink());
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

// A pear-shaped blob hanging from a vine; it drops down on its stalk to strike.
void PaintPear(cairo_t* cr, double t, Act act) {
    const double drop = act == Act::Attack ? std::sin(M_PI * t) * 26 : 0;
    const double sway = act == Act::Idle ? Wave(t) * 5 : 0;
    const double cx = 40 + sway, bottom = 120;
    cairo_move_to(cr, 40, 0);
    // The vine stays fixed at (40, 0) while its lower end follows the sway and the drop. It is
    // painted before the body, which hides the end: at full drop the vine reaches 56 and the body
    // starts at 52.8.
    cairo_curve_to(cr, 40, 20, cx, 30, cx, 56 - 26 + drop);
    SetColour(cr, Hex(0x3a7a2a));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    Ellipse(cr, 48, 18, 12, 6);
    FillAndOutline(cr, Hex(0x6ac23a), Ink(), 2);
    // The top moves much further than the bottom, so the body squashes as it strikes. At rest it
    // spans 32 to 112.8; at the full drop of 26 it spans 52.8 to 118, so the height shrinks from
    // 80.8 to 65.2.
    const double top = 32 + drop * 0.8, bodyBottom = bottom - 2 - (26 - drop) * 0.2;
    cairo_move_to(cr, cx, top);
    cairo_curve_to(cr, cx + 14, top, cx + 12, top + 26, cx + 26, bodyBottom - 26);
    cairo_curve_to(cr, cx + 38, bodyBottom - 6, cx + 16, bodyBottom, cx, bodyBottom);
    cairo_curve_to(cr, cx - 16, bodyBottom, cx - 38, bodyBottom - 6, cx - 26, bodyBottom - 26);
    cairo_curve_to(cr, cx - 12, top + 26, cx - 14, top, cx, top);
    cairo_close_path(cr);
    Shaded(cr, Hex(0xc8d83a), cx, bodyBottom - 30, 34);
    // The face is measured from the bottom of the body, the wide part, so it moves only slightly
    // while the neck is pressed down.
    Eye(cr, cx - 9, bodyBottom - 34, 6, 0.3, 0.3);
    Eye(cr, cx + 9, bodyBottom - 34, 6, 0.3, 0.3);
    if (act == Act::Attack) {
        Ellipse(cr, cx, bodyBottom - 16, 8, 6);
        FillAndOutline(cr, Hex(0x8a2a2a), Ink(), 2.5);
    } else {
        cairo_arc(cr, cx, bodyBottom - 22, 7, 0.3, M_PI - 0.3);
        SetColour(cr, Ink());
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    cairo_arc(cr, cx - 16, bodyBottom - 22, 4, 0, 2 * M_PI);
    cairo_arc(cr, cx + 16, bodyBottom - 22, 4, 0, 2 * M_PI);
    SetColour(cr, Hex(0xff8a6a, 0.8));
    cairo_fill(cr);
}

// A round bird flapping its wings, beak to the right.
void PaintBird(cairo_t* cr, double t, Act act) {
    // The wings never fold flat: from a little below level to high up.
    const double flap = 0.35 + 0.65 * Wave(t, act == Act::Attack ? 2 : 1);
    // A larger flap raises the wings and also increases y, so the body sinks a little as the wings
    // go up.
    const double cy = 46 + flap * 3;
    Colour feathers = Hex(0x3a9cf0);
    // Far wing, a darker twin of the near one, raised a little higher.
    PaintWing(cr, 50, cy - 6, -0.5 - 1.0 * flap, 24, Darker(feathers, 0.25));
    // Tail.
    cairo_move_to(cr, 22, cy);
    cairo_line_to(cr, 6, cy - 10);
    cairo_line_to(cr, 8, cy + 4);
    cairo_line_to(cr, 4, cy + 14);
    cairo_line_to(cr, 24, cy + 8);
    cairo_close_path(cr);
    FillAndOutline(cr, Darker(feathers, 0.15), Ink(), 2.5);
    Ellipse(cr, 48, cy, 28, 22);
    Shaded(cr, feathers, 48, cy, 28);
    Ellipse(cr, 54, cy + 8, 15, 11);
    SetColour(cr, Hex(0xfff0c8));
    cairo_fill(cr);
    cairo_move_to(cr, 72, cy - 6);
    cairo_line_to(cr, 90, cy - 1);
    cairo_line_to(cr, 72, cy + 4);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0xffb43a), Ink(), 2.5);
    Eye(cr, 64, cy - 9, 6, 0.5, 0);
    // The near wing comes after the body so that it overlaps it, while the far wing was painted
    // first. Its smaller factors keep it lower: at flap 1 it gets -1.2 where the far wing gets
    // -1.5.
    PaintWing(cr, 42, cy - 2, -0.3 - 0.9 * flap, 26, Lighter(feathers, 0.15));
    for (double fx : {40.0, 56.0}) {
        Limb(cr, fx, cy + 20, fx - 2, cy + 28, 3, Hex(0xffb43a));
    }
}

// A potted plant with a blowpipe mouth; it puffs seeds.
void PaintShooter(cairo_t* cr, double t, Act act) {
    const double puff = act == Act::Attack ? std::sin(M_PI * t) : 0;
    const double recoil = act == Act::Special ? std::sin(M_PI * t) * 5 : 0;
    const double sway = act == Act::Idle ? Wave(t) * 2.5 : 0;
    RoundedRectPath(cr, 20, 84, 44, 24, 5);
    Shaded(cr, Hex(0xd06a3a), 42, 94, 24);
    RoundedRectPath(cr, 16, 78, 52, 10, 4);
    Shaded(cr, Hex(0xe8824a), 42, 82, 26);
    // The upper end of the stem uses the same sway and recoil as the head below, so the two stay
    // joined. It ends at 52, inside the head circle, which is painted later and covers it.
    Limb(cr, 42, 80, 40 + sway - recoil, 52, 7, Hex(0x4fae48));
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 41, 68);
        cairo_curve_to(cr, 41 + side * 10, 58, 41 + side * 22, 62, 41 + side * 24, 70);
        cairo_curve_to(cr, 41 + side * 14, 74, 41 + side * 6, 72, 41, 68);
        cairo_close_path(cr);
        FillAndOutline(cr, Hex(0x6ac23a), Ink(), 2.5);
    }
    const double hx = 40 + sway - recoil, hy = 38;
    const double tube = 12 + puff * 6;
    // The pipe's right end is always hx + 30 + tube, exactly where the mouth ellipse is centred:
    // 82 at rest and 88 at full puff. It also grows equally up and down around hy + 1, the mouth's
    // own height.
    RoundedRectPath(cr, hx + 10, hy - 6 - puff * 2, 20 + tube, 14 + puff * 4, 6);
    Shaded(cr, Hex(0x5cb845), hx + 24, hy, 16);
    Ellipse(cr, hx + 30 + tube, hy + 1, 3 + puff * 2, 6 + puff * 2);
    FillAndOutline(cr, Hex(0x2a4a1a), Ink(), 2);
    cairo_arc(cr, hx, hy, 20 + puff * 2, 0, 2 * M_PI);
    Shaded(cr, Hex(0x6ac23a), hx, hy, 20);
    Eye(cr, hx + 4, hy - 8, 6, 0.6, 0);
    // Leafy crest.
    for (int i = -1; i <= 1; ++i) {
        Ellipse(cr, hx - 4 + i * 8, hy - 22, 4, 9);
        FillAndOutline(cr, Hex(0x8ee05a), Ink(), 2);
    }
    cairo_arc(cr, hx - 8, hy + 6, 4, 0, 2 * M_PI);
    SetColour(cr, Hex(0xff8a6a, 0.8));
    cairo_fill(cr);
}

// The shooter's seed, drawn where its box says (see the description file).
void PaintSeed(cairo_t* cr, double t, Act) {
    // The point (41, 41) is the middle of the box in SeedSpec, which starts at 30 and is 22 wide
    // and high. Move the box and this centre together, or the picture and the contact area drift
    // apart.
    cairo_save(cr);
    cairo_translate(cr, 41, 41);
    // Two full turns over t from 0 to 1, so the seed ends at the angle it started with and the
    // clip can repeat without a jump.
    cairo_rotate(cr, t * 4 * M_PI);
    Ellipse(cr, 0, 0, 10, 8);
    Shaded(cr, Hex(0x8a5a2a), 0, 0, 10);
    cairo_move_to(cr, -6, 0);
    cairo_line_to(cr, 6, 0);
    SetColour(cr, Hex(0xd8a060));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    for (int i = 1; i <= 2; ++i) {
        // The trail is drawn after the restore, so it does not spin with the seed. The dots sit at
        // x 29 and 17 with radii 2.5 and 1.5; the radius formula allows at most three dots before
        // it turns negative.
        cairo_arc(cr, 41 - 12 * i, 41 + Wave(t, 2, i * 0.3) * 2, 3.5 - i, 0, 2 * M_PI);
        SetColour(cr, Hex(0xffffff, 0.9));
        cairo_fill(cr);
    }
}

// The big horned monster; "attackdead" is a leap with a ground slam.
void PaintMonster(cairo_t* cr, double t, Act act) {
    const double step = act == Act::Attack ? Wave(t, 2) : 0;
    const double leap = act == Act::Special ? std::sin(M_PI * t) * 28 : 0;
    const double squash = act == Act::Idle ? Wave(t) * 2 : 0;
    // The body rises by the whole leap but the feet by only 0.3 of it, which stretches the legs:
    // at the peak the body is 28 higher and the feet 8.4.
    const double by = 78 - leap;
    Colour fur = Hex(0x8a5ad0);
    for (int side = -1; side <= 1; side += 2) {
        // The step is multiplied by the side, so the feet move apart and together as mirror images
        // instead of both going the same way.
        double fx = 75 + side * 26 + side * step * 8;
        Limb(cr, 75 + side * 20, by + 30, fx, 134 - leap * 0.3, 16, Darker(fur, 0.15));
        Ellipse(cr, fx + 4, 134 - leap * 0.3, 15, 6);
        FillAndOutline(cr, Hex(0x5a3a8a), Ink(), 2.5);
    }
    Ellipse(cr, 75, by, 48, 46 - squash);
    Shaded(cr, fur, 75, by, 48);
    Ellipse(cr, 78, by + 14, 28, 22);
    SetColour(cr, Hex(0xd8c0f4));
    cairo_fill(cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 75 + side * 24, by - 38);
        cairo_curve_to(cr, 75 + side * 32, by - 56, 75 + side * 40, by - 60, 75 + side * 46, by - 62);
        cairo_curve_to(cr, 75 + side * 40, by - 50, 75 + side * 36, by - 42, 75 + side * 34, by - 32);
        cairo_close_path(cr);
        FillAndOutline(cr, Hex(0xfff0c8), Ink(), 2.5);
        // In the leap both hands go up to 8 above the shoulders. In the attack the side factor
        // makes one arm rise while the other falls.
        double arm = act == Act::Special ? -30 : step * side * 10;
        Limb(cr, 75 + side * 40, by, 75 + side * 56, by + 22 + arm, 11, fur);
    }
    Eye(cr, 62, by - 16, 9, 0.5, act == Act::Special ? 0.5 : 0);
    Eye(cr, 90, by - 16, 9, 0.5, act == Act::Special ? 0.5 : 0);
    if (act == Act::Idle) {
        cairo_arc(cr, 78, by + 6, 14, 0.3, M_PI - 0.3);
        SetColour(cr, Ink());
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    } else {
        Ellipse(cr, 78, by + 10, 16, 10 + std::abs(step) * 3);
        FillAndOutline(cr, Hex(0x6a1a2a), Ink(), 3);
        for (double tx : {68.0, 88.0}) {
            cairo_move_to(cr, tx - 4, by + 1);
            cairo_line_to(cr, tx, by + 8);
            cairo_line_to(cr, tx + 4, by + 1);
            // The tooth is left open at the top: cairo closes a path by itself when filling but
            // not when stroking, so no ink line is drawn across the gum.
            FillAndOutline(cr, Hex(0xffffff), Ink(), 1.5);
        }
    }
}

// A big sprung trap lying on the ground; "death" is the snap.
void PaintTrap(cairo_t* cr, double t, Act act) {
    // The jaws are fully closed at t = 0.3125 and open again at 0.625. The cap at 1 holds the sine
    // at its end from there on, so the jaws stay open instead of swinging past.
    const double close = act == Act::Special ? std::sin(M_PI * std::min(1.0, t * 1.6)) : 0;
    const double cx = 70, hinge = 64;
    Colour steel = Hex(0xa8b0c0);
    RoundedRectPath(cr, 20, hinge - 4, 100, 10, 4);
    Shaded(cr, Hex(0x6a7080), cx, hinge, 50);
    for (int side = -1; side <= 1; side += 2) {
        double angle = 0.12 + close * 1.2;
        cairo_save(cr);
        cairo_translate(cr, cx, hinge);
        // The mirroring lets both jaws share one set of coordinates. It must come before the
        // rotation, so that the same negative angle lifts the left jaw as well as the right one.
        cairo_scale(cr, side, 1);
        cairo_rotate(cr, -angle);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, -8);
        cairo_curve_to(cr, 20, -10, 46, -8, 56, 0);
        cairo_close_path(cr);
        // Points already added keep their place after the restore. Shaded needs plain picture
        // coordinates for its gradient, so the transform has to be gone by then, and each tooth
        // sets it up again.
        cairo_restore(cr);
        Shaded(cr, steel, cx + side * 28, hinge - 10, 30);
        for (int k = 0; k < 4; ++k) {
            cairo_save(cr);
            cairo_translate(cr, cx, hinge);
            cairo_scale(cr, side, 1);
            cairo_rotate(cr, -angle);
            double tx = 12 + k * 11;
            cairo_move_to(cr, tx - 4, -8);
            cairo_line_to(cr, tx, -18);
            cairo_line_to(cr, tx + 4, -8);
            cairo_close_path(cr);
            cairo_restore(cr);
            FillAndOutline(cr, Hex(0xf4f8ff), Ink(), 2);
        }
    }
    cairo_arc(cr, cx, hinge, 9, 0, 2 * M_PI);
    Shaded(cr, Hex(0xffb43a), cx, hinge, 9);
    if (act == Act::Idle) {
        Sparkle(cr, 34 + t * 60, hinge - 22 - std::sin(t * M_PI) * 8, 5 + 2 * Wave(t, 2), Hex(0xffffff));
    }
}

// A huge carnivorous flower; it swallows (start), chews (loop) and spits out (end).
void PaintMaw(cairo_t* cr, double t, Act act) {
    // The value for an act without a mouth movement of its own; the resting pose swings around the
    // same 0.35.
    double open = 0.35;
    switch (act) {
        case Act::Idle:
            open = 0.35 + 0.1 * Wave(t);
            break;
        case Act::Special:
            // Opens from 0.35 to 1 in the first half and closes to 0 in the second. Both branches
            // meet at 1 for t = 0.5, and the start matches the idle mouth, so the gulp begins
            // without a jump.
            open = t < 0.5 ? 0.35 + t * 1.3 : 1.0 - (t - 0.5) * 2;
            break;
        case Act::Loop:
            open = 0.08 + 0.08 * std::abs(Wave(t, 2));
            break;
        case Act::End:
            // Starts and ends nearly shut at 0.05, close to the chewing mouth, and gapes to 1.05
            // in the middle.
            open = std::sin(M_PI * t) * 1.0 + 0.05;
            break;
        case Act::Attack:
            break;
    }
    const double cx = 75, cy = 70;
    Limb(cr, cx, 150, cx - 4, cy + 30, 14, Hex(0x3f8a3a));
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx, 140);
        cairo_curve_to(cr, cx + side * 20, 120, cx + side * 50, 118, cx + side * 62, 130);
        cairo_curve_to(cr, cx + side * 40, 146, cx + side * 16, 146, cx, 140);
        cairo_close_path(cr);
        Shaded(cr, Hex(0x5cb845), cx + side * 30, 132, 30);
    }
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4 + t * 0.3;
        Ellipse(cr, cx + std::cos(a) * 46, cy + std::sin(a) * 40, 16, 16);
        Shaded(cr, Hex(0xff6fa0), cx + std::cos(a) * 46, cy + std::sin(a) * 40, 16);
    }
    // Lips, throat, teeth and eyes all follow this one number. It runs from 10 for a shut mouth to
    // 40 at open = 1.
    const double jaw = 10 + open * 30;
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx - 38, cy);
        // With both control points at 1.4 jaw, the curve itself reaches three quarters of that,
        // 1.05 jaw. The eyes use the same 1.05 to sit just above the upper lip.
        cairo_curve_to(cr, cx - 36, cy + side * jaw * 1.4, cx + 36, cy + side * jaw * 1.4, cx + 38, cy);
        cairo_close_path(cr);
        Shaded(cr, Hex(0xd83a5a), cx, cy + side * jaw * 0.5, 40);
    }
    Ellipse(cr, cx, cy, 34, jaw * 0.9);
    FillAndOutline(cr, Hex(0x5a0a1a), Ink(), 2.5);
    for (int k = -3; k <= 3; ++k) {
        double x = cx + k * 9;
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, x - 4, cy - side * jaw * 0.9);
            // Tips point 8 towards the middle from the throat's edge. At the smallest jaw of 10
            // the edge is at 9, so the tips stop 1 short of the centre line; a smaller jaw would
            // make upper and lower teeth cross.
            cairo_line_to(cr, x, cy - side * (jaw * 0.9 - 8));
            cairo_line_to(cr, x + 4, cy - side * jaw * 0.9);
            FillAndOutline(cr, Hex(0xffffff), Ink(), 1.5);
        }
    }
    Eye(cr, cx - 16, cy - jaw * 1.05 - 12, 7, 0, 0.3);
    Eye(cr, cx + 16, cy - jaw * 1.05 - 12, 7, 0, 0.3);
}

// Fields not set here keep the defaults of AnimSpec; Death and WithStop fill in one more on top.
AnimSpec Anim(const char* name, int frames, int rate, Act act, int moveX = 0) {
    AnimSpec a;
    a.name = name;
    a.frames = frames;
    a.frameRate = rate;
    a.act = act;
    a.moveX = moveX;
    return a;
}

// The painters get Act::Idle, so the creature keeps its resting pose while dying, and the poof
// flag marks the clip. The trap does not use this helper: its "death" is a real movement.
AnimSpec Death(int frames = 6) {
    AnimSpec a = Anim("death", frames, 12, Act::Idle);
    a.poof = true;
    return a;
}

// What the creature's kill earns, what its touch costs and how long it rests after a first touch.
// A special attacker ("attackdead") also names what that attack costs.
ObjectSpec Fighting(ObjectSpec spec, int points, int damage, int cooldown = 0, int specialDamage = 0) {
    // This replaces any settings the spec already had, so extra ones must be added after the call.
    spec.settings = {{"points", points}, {"damage", damage}};
    if (cooldown != 0)
        spec.settings.emplace_back("cooldown", cooldown);
    // Zero means the setting is left out, as with the cooldown. The monster's 400, 2, 0, 4 thus
    // gives points, damage, special and specialdamage, but no cooldown entry.
    if (specialDamage != 0) {
        spec.settings.emplace_back("special", 1);
        spec.settings.emplace_back("specialdamage", specialDamage);
    }
    return spec;
}

// Works on its own copy of the clip. The callers here pass the middle of the clip, 4 of 8 frames
// or 5 of 10, so adjust it when the frame count changes.
AnimSpec WithStop(AnimSpec a, int nStop) {
    a.nStopFrame = nStop;
    return a;
}

}  // namespace

Shadow WalkerShadow(const std::string& base) {
    static const struct {
        const char* base;
        Shadow shadow;
    } kShadows[] = {{"begun", {52, 67, 42}},
                    {"bik", {62, 91, 52}},
                    {"super", {78, 139, 52}},
                    {"krysa", {52, 66, 38}},
                    {"pingvin", {52, 67, 30}},
                    // The later scenes' walkers and the ones standing their ground.
                    {"crab", {52, 68, 40}},
                    {"walrus", {65, 92, 52}},
                    {"lobster", {70, 142, 50}},
                    {"spider", {52, 68, 42}},
                    {"hedgehog", {56, 94, 44}},
                    {"stumpy", {75, 144, 48}},
                    {"gummybear", {52, 70, 28}},
                    {"cupcake", {64, 94, 36}},
                    {"gingerman", {75, 146, 44}}};
    // The name must match exactly, including case. A name not listed, such as the flying "ptica",
    // gets a default Shadow rather than an error.
    for (const auto& entry : kShadows) {
        if (base == entry.base) {
            return entry.shadow;
        }
    }
    return {};
}

// Builds the list afresh on each call. The specs are filled by position, so a value added or
// dropped in the middle shifts the meaning of those after it.
std::vector<ObjectSpec> EnemySpecs() {
    std::vector<ObjectSpec> specs;
    auto add = [&](ObjectSpec s) { specs.push_back(std::move(s)); };
    // Forward movement is a negative MoveX: the pictures face right as stored.
    add(Fighting({"begun",
                  "Begun",
                  "moving",
                  260,
                  2,
                  104,
                  72,
                  -1,
                  16,
                  14,
                  84,
                  56,
                  {Anim("idle", 8, 10, Act::Idle), WithStop(Anim("attack", 8, 14, Act::Attack, -7), 4),
                   Anim("walk", 8, 12, Act::Attack, -4), Death()},
                  PaintBeetle,
                  "enemy.begun"},
                 100, 1));
    // The box starts at 20 and is 72 high, so it ends at 92, exactly where PaintBull puts the
    // bottom of the hooves.
    add(Fighting({"bik",
                  "Bik",
                  "nomoving",
                  0,
                  2,
                  140,
                  96,
                  62,
                  14,
                  20,
                  104,
                  72,
                  {Anim("idle", 8, 8, Act::Idle), Anim("attack", 8, 12, Act::Attack), Death()},
                  PaintBull,
                  "enemy.bik"},
                 200, 1, 3));
    add(Fighting({"gruasha",
                  "Gruasha",
                  "suspended",
                  0,
                  2,
                  84,
                  124,
                  -1,
                  10,
                  30,
                  64,
                  92,
                  {Anim("idle", 8, 8, Act::Idle), Anim("attack", 8, 12, Act::Attack), Death()},
                  PaintPear,
                  "enemy.gruasha"},
                 100, 1, 3));
    add(Fighting({"ptica",
                  "Ptica",
                  "fly",
                  160,
                  2,
                  96,
                  80,
                  -1,
                  18,
                  16,
                  68,
                  54,
                  {Anim("idle", 8, 12, Act::Idle, -5), Anim("attack", 8, 16, Act::Attack, -8), Death()},
                  PaintBird,
                  "enemy.ptica"},
                 150, 1, 7));
    // The box ends at 14 + 94 = 108, the bottom of the pot in PaintShooter. The "wait" clip uses
    // Act::Special, which that painter turns into the recoil.
    ObjectSpec shooter{"strelok",
                       "Strelok",
                       "shoot",
                       380,
                       2,
                       96,
                       110,
                       42,
                       14,
                       14,
                       62,
                       94,
                       {Anim("idle", 8, 8, Act::Idle), WithStop(Anim("attack", 8, 12, Act::Attack), 4),
                        Anim("wait", 6, 10, Act::Special), Death()},
                       PaintShooter,
                       "enemy.strelok"};
    add(Fighting(shooter, 200, 1));
    // Here "super" is the object's own name and its behaviour is "moving"; the flower further down
    // is the one with the behaviour "super". The leap costs 4 where a touch costs 2.
    add(Fighting({"super",
                  "Super",
                  "moving",
                  300,
                  220,
                  150,
                  150,
                  -1,
                  22,
                  14,
                  106,
                  134,
                  {Anim("idle", 8, 8, Act::Idle), WithStop(Anim("attack", 8, 10, Act::Attack, -5), 4),
                   WithStop(Anim("attackdead", 10, 12, Act::Special, -6), 5), Death(8)},
                  PaintMonster,
                  "enemy.super"},
                 400, 2, 0, 4));
    // Added without Fighting, so it carries no points or damage settings from here. Its box ends
    // at 36 + 34 = 70, the lower edge of the base plate.
    add({"kapkan",
         "Kapkan",
         "catcher",
         0,
         1,
         140,
         72,
         -1,
         24,
         36,
         92,
         34,
         {Anim("idle", 8, 8, Act::Idle), Anim("death", 10, 10, Act::Special)},
         PaintTrap,
         "enemy.kapkan"});
    // Also added without Fighting. PaintMaw chooses the mouth movement by act, so each of the four
    // clips needs its own act to look different.
    add({"zhor",
         "Zhor",
         "super",
         40,
         1,
         150,
         152,
         -1,
         30,
         20,
         90,
         100,
         {Anim("idle", 8, 8, Act::Idle), Anim("start", 8, 10, Act::Special), Anim("loop", 8, 10, Act::Loop),
          Anim("end", 8, 10, Act::End)},
         PaintMaw,
         "enemy.zhor"});
    return specs;
}

// The seed the shooter puffs: its box gives the launch offset from the shooter and the contact box.
ObjectSpec SeedSpec() {
    return {
        "seed",    "Seed", "boom", 0, 2, 60, 82, 20, 30, 30, 22, 22, {Anim("boom", 24, 12, Act::Idle, -14)},
        PaintSeed, ""};
}

}  // namespace disc
