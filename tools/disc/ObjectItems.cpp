// Bonuses, markers and mines.
#include <cmath>

#include "tools/disc/Fonts.h"
#include "tools/disc/ObjectParts.h"

namespace disc {
namespace {

using namespace parts;

// Works in whole turns rather than radians: Wave(0.25) is 1 and Wave(0.25, 2) is 0. A whole number
// of cycles gives the same value at phase 0 and phase 1, so keep cycles whole for a loop that
// closes without a jump.
double Wave(double phase, double cycles = 1, double offset = 0) {
    return std::sin(2 * M_PI * (phase * cycles + offset));
}

// Runs from the bottom tip at cy + 0.9s up the left side to the notch at cy - 0.45s and back down
// a mirrored right side. It only lays down the path; painting it is up to the caller.
void HeartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.3, cy + s * 0.1, cx - s * 1.0, cy - s * 1.0, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 1.0, cy - s * 1.0, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

// Paints in layers: a pale full heart, the red fill clipped to the earned part, then the outline.
// Each cairo_fill consumes the path, so HeartPath is called again for every layer with the same
// centre and s.
void PaintHeart(cairo_t* cr, double w, double h, double t, bool big) {
    // Two beats per loop, each swelling or shrinking the heart by at most 7 percent. For the 44 by
    // 42 picture s is 17.64 at rest.
    double pulse = 1 + 0.07 * Wave(t, 2);
    double s = std::min(w, h) * 0.42 * pulse;
    // The small bonus is worth half a heart: only its left half is filled.
    HeartPath(cr, w / 2, h / 2 + 2, s);
    SetColour(cr, Hex(0xf8dce2));
    cairo_fill(cr);
    // A cairo clip can only be narrowed, never widened, so the save and restore pair is what lets
    // the outline below cover the whole heart again.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, big ? w : w / 2, h);
    cairo_clip(cr);
    HeartPath(cr, w / 2, h / 2 + 2, s);
    SetRadialGradient(cr, w / 2 - s * 0.35, h / 2 - s * 0.45, s * 1.5,
                      {{0, Hex(0xff8a9a)}, {0.6, Hex(0xf0304a)}, {1, Hex(0xa81830)}});
    cairo_fill(cr);
    Ellipse(cr, w / 2 - s * 0.45, h / 2 - s * 0.25, s * 0.22, s * 0.14);
    SetColour(cr, Hex(0xffffff, 0.85));
    cairo_fill(cr);
    cairo_restore(cr);
    HeartPath(cr, w / 2, h / 2 + 2, s);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The dividing line runs from notch to tip, so its -0.45 and 0.9 must stay equal to the
    // factors in HeartPath. It is stroked in the ink colour still set from the outline.
    if (!big) {
        cairo_move_to(cr, w / 2, h / 2 + 2 - s * 0.45);
        cairo_line_to(cr, w / 2, h / 2 + 2 + s * 0.9);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    Sparkle(cr, w * 0.8, h * 0.2, (big ? 5 : 4) + 2 * Wave(t, 2), Hex(0xffffff));
}

// Fakes a disc spinning about its vertical axis by squeezing its width with the cosine of the
// phase. The ribbon is drawn first and does not turn.
void PaintMedal(cairo_t* cr, double t) {
    double turn = std::cos(2 * M_PI * t);
    cairo_move_to(cr, 14, 0);
    cairo_line_to(cr, 24, 26);
    cairo_line_to(cr, 34, 0);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0x3a9cf0), Ink(), 2.5);
    cairo_move_to(cr, 20, 0);
    cairo_line_to(cr, 24, 12);
    cairo_line_to(cr, 28, 0);
    SetColour(cr, Hex(0xf04a3a));
    cairo_fill(cr);
    // The floor of 0.18 keeps the disc about 3 units wide to each side when it is edge-on at t =
    // 0.25 and 0.75, where the cosine passes through zero.
    double rx = 17 * std::max(0.18, std::abs(turn));
    Ellipse(cr, 24, 44, rx, 17);
    Shaded(cr, Hex(0xffc83a), 24, 44, 17);
    // The star is left out near the edge-on position. This also keeps the horizontal scale away
    // from zero, which cairo rejects as an invalid matrix and which would stop all further drawing
    // on the context.
    if (std::abs(turn) > 0.4) {
        cairo_save(cr);
        cairo_translate(cr, 24, 44);
        cairo_scale(cr, std::abs(turn), 1);
        for (int i = 0; i < 10; ++i) {
            // Ten corners 36 degrees apart alternate between radius 10 and 4.5, giving five
            // points. Starting at -90 degrees puts the first point at the top, because y grows
            // downwards.
            double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 == 0 ? 10 : 4.5;
            if (i == 0) {
                cairo_move_to(cr, r * std::cos(a), r * std::sin(a));
            } else {
                cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
            }
        }
        cairo_close_path(cr);
        // Cairo keeps the current path across a restore, already converted to device space.
        // Restoring before the outline is drawn therefore leaves the star squeezed but its line an
        // even 1.5 wide.
        cairo_restore(cr);
        FillAndOutline(cr, Hex(0xfff0a0), Darker(Hex(0xffc83a), 0.4), 1.5);
    }
}

// Turns like the medal, but the label is drawn inside the squeezed space, so its letters and their
// outline narrow together. The label must have at least two characters, because label[2] is read
// below.
void PaintCoin(cairo_t* cr, double w, double h, double t, const Colour& metal, const char* label,
               const Fonts& fonts) {
    double turn = std::cos(2 * M_PI * t);
    double r = std::min(w, h) / 2 - 3;
    Ellipse(cr, w / 2, h / 2, r * std::max(0.15, std::abs(turn)), r);
    Shaded(cr, metal, w / 2, h / 2, r);
    if (std::abs(turn) > 0.45) {
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        cairo_scale(cr, std::abs(turn), 1);
        TextStyle style;
        style.face = &fonts.bold;
        // In a two-character label label[2] is the terminating zero, so "50" gets 0.95 of the
        // radius: 19 * 0.95 = 18.05 in a 44 wide coin. "100" has a third character and gets 23 *
        // 0.75 = 17.25 in a 52 wide one.
        style.size = r * (label[2] ? 0.75 : 0.95);
        style.top = Hex(0xfff8d0);
        style.bottom = Darker(metal, 0.1);
        style.outline = Darker(metal, 0.55);
        style.outlineWidth = 1.5;
        DrawTextCentred(cr, style, label, 0, 0);
        cairo_restore(cr);
    }
    Sparkle(cr, w * 0.78, h * 0.22, 4 + 2 * Wave(t, 2), Hex(0xffffff));
}

void PaintClock(cairo_t* cr, double t) {
    const double cx = 26, cy = 30, r = 20;
    // The two bells, at 13 to the left and right, go first so that the clock body covers their
    // lower parts.
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, cx + side * 13, cy - 19, 7, 0, 2 * M_PI);
        Shaded(cr, Hex(0xf0503c), cx + side * 13, cy - 19, 7);
    }
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    Shaded(cr, Hex(0x3ab8f0), cx, cy, r);
    cairo_arc(cr, cx, cy, r - 5, 0, 2 * M_PI);
    FillAndOutline(cr, Hex(0xfffbf0), Ink(), 2);
    // The hour marks run from radius 12 to 14, just inside the dial's radius of 15. Each starts
    // with its own move, so all twelve gather in one path and take a single stroke.
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        cairo_move_to(cr, cx + std::cos(a) * (r - 8), cy + std::sin(a) * (r - 8));
        cairo_line_to(cr, cx + std::cos(a) * (r - 6), cy + std::sin(a) * (r - 6));
    }
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The long hand starts at twelve o'clock and makes one full turn per loop, clockwise because y
    // grows downwards. The short hand below is fixed.
    double a = -M_PI / 2 + t * 2 * M_PI;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + std::cos(a) * (r - 8), cy + std::sin(a) * (r - 8));
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + 6, cy - 4);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - 12, cy + r - 2);
    cairo_line_to(cr, cx - 16, cy + r + 6);
    cairo_move_to(cr, cx + 12, cy + r - 2);
    cairo_line_to(cr, cx + 16, cy + r + 6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void PaintSurprise(cairo_t* cr, double t, const Fonts& fonts) {
    // Taking the absolute value turns one sine cycle into two hops of up to 3 units. The box has
    // its top at 4, so it stays inside the picture at the highest point.
    double bounce = std::abs(Wave(t)) * 3;
    RoundedRectPath(cr, 4, 4 - bounce, 44, 44, 8);
    // The centre of the light stays at 26, 26 while the box hops, so the shading shifts slightly
    // over its face.
    Shaded(cr, Hex(0xb46ae8), 26, 26, 30);
    RoundedRectPath(cr, 9, 9 - bounce, 34, 34, 5);
    SetColour(cr, Hex(0xffffff, 0.25));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    TextStyle style;
    style.face = &fonts.bold;
    style.size = 34;
    style.top = Hex(0xffffff);
    style.bottom = Hex(0xffe07a);
    style.outline = Ink();
    style.outlineWidth = 2.5;
    DrawTextCentred(cr, style, "?", 26, 26 - bounce);
    Sparkle(cr, 44, 8 - bounce, 4 + 2 * Wave(t, 2), Hex(0xfff07a));
}

// Draws the pole, then a waving flag whose edge is built twice: once to fill and clip, once to
// outline. Both passes must use the same steps and the same wave, or the ink would part from the
// cloth.
void PaintMarker(cairo_t* cr, double w, double h, double t, bool finish, const std::string& label,
                 const Fonts& fonts) {
    // These two positions are repeated as the anchor x of the finish and start specs in
    // BonusSpecs, 16 and 12. Change them together, or the pole no longer stands on the anchor.
    const double pole = finish ? 16 : 12;
    RoundedRectPath(cr, pole - 5, 6, 10, h - 8, 4);
    Shaded(cr, Hex(0xd8d8e0), pole, h / 2, 20);
    Ellipse(cr, pole, h - 4, 18, 5);
    FillAndOutline(cr, Hex(0x8a8a9a), Ink(), 2.5);
    cairo_arc(cr, pole, 8, 7, 0, 2 * M_PI);
    Shaded(cr, Hex(0xffd23a), pole, 8, 7);
    const double fx = pole + 5, fy = 16, fw = w - fx - 6, fh = 52;
    // The trailing factor u holds the flag still at the pole (u = 0) and lets it swing by up to 4
    // at the free end (u = 1). Subtracting u * 0.8 delays the ripple along the cloth, so it
    // travels away from the pole.
    auto wave = [&](double u) { return 4 * std::sin(2 * M_PI * (t - u * 0.8)) * u; };
    cairo_move_to(cr, fx, fy);
    // Adding 0.05 repeatedly accumulates rounding error, so the limit is slightly above 1 to make
    // sure the far corner is reached. The way back uses a limit slightly below 0 for the same
    // reason.
    for (double u = 0; u <= 1.0001; u += 0.05) {
        cairo_line_to(cr, fx + u * fw, fy + wave(u));
    }
    for (double u = 1; u >= -0.0001; u -= 0.05) {
        cairo_line_to(cr, fx + u * fw, fy + fh + wave(u));
    }
    cairo_close_path(cr);
    cairo_save(cr);
    // The path is kept for the fill while also becoming the clip, which trims the finish flag's
    // checks to the wavy cloth.
    cairo_clip_preserve(cr);
    SetColour(cr, finish ? Hex(0xffffff) : Hex(0x4cc23a));
    cairo_fill(cr);
    if (finish) {
        // Two rows of 9 high checks form a band along the top edge, on the squares where row + col
        // is even. The band starts 4 above the edge so that no gap shows under the ripple, and
        // each check is 1 wider than its column to hide seams.
        for (int row = 0; row < 2; ++row) {
            for (int col = 0; col < 9; ++col) {
                if ((row + col) % 2 == 0) {
                    double u0 = col / 9.0;
                    cairo_rectangle(cr, fx + u0 * fw, fy + row * 9 - 4 + wave(u0), fw / 9 + 1, 9);
                }
            }
        }
        SetColour(cr, Hex(0x2a2a3a));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The fill consumed the path, so it is built again. Stroking after the restore keeps the full
    // line width; under the clip its outer half would be cut off.
    cairo_move_to(cr, fx, fy);
    for (double u = 0; u <= 1.0001; u += 0.05) {
        cairo_line_to(cr, fx + u * fw, fy + wave(u));
    }
    for (double u = 1; u >= -0.0001; u -= 0.05) {
        cairo_line_to(cr, fx + u * fw, fy + fh + wave(u));
    }
    cairo_close_path(cr);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    TextStyle style;
    style.face = &fonts.bold;
    style.size = 17;
    style.top = finish ? Hex(0xf04a3a) : Hex(0xffffff);
    style.bottom = finish ? Hex(0xc02a2a) : Hex(0xfff0b0);
    style.outline = finish ? Hex(0xffffff) : Ink();
    style.outlineWidth = 2.5;
    // The label rides on the wave at the middle of the flag. On the finish flag it sits 6 lower,
    // clear of the checks, whose band ends about 14 below the top edge.
    DrawTextCentred(cr, style, label, fx + fw / 2, fy + (finish ? 34 : 28) + wave(0.5));
}

void PaintBomb(cairo_t* cr, double t, Act act) {
    double glow = act == Act::Attack ? 1 : 0;
    cairo_arc(cr, 28, 34, 20 + glow * 2, 0, 2 * M_PI);
    Shaded(cr, glow > 0 ? Hex(0x6a3a4a) : Hex(0x3a3a4a), 28, 34, 20);
    RoundedRectPath(cr, 21, 10, 14, 8, 2);
    FillAndOutline(cr, Hex(0x8a8a9a), Ink(), 2);
    cairo_move_to(cr, 28, 10);
    cairo_curve_to(cr, 30, 2, 38, 4, 40, 0);
    SetColour(cr, Hex(0xa07a4a));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The absolute value of three cycles peaks six times per loop, so the spark at the end of the
    // fuse flickers quickly between radius 4 and 6.
    Sparkle(cr, 41, 2, 4 + 2 * std::abs(Wave(t, 3)), Hex(0xffd23a));
    Eye(cr, 22, 32, 4, 0.3, 0);
    Eye(cr, 34, 32, 4, 0.3, 0);
}

void PaintIce(cairo_t* cr, double t, Act act) {
    // At rest the brightening moves between 0 and 0.2; a strike holds it at 0.3, brighter than any
    // resting frame.
    const double shine = act == Act::Attack ? 0.3 : 0.1 * (1 + Wave(t));
    const struct {
        double x, h, lean;
    } spikes[] = {{12, 22, -0.3}, {22, 34, -0.1}, {32, 44, 0.05}, {42, 30, 0.2}, {50, 18, 0.35}};
    // Lean is a share of the height: the tallest spike moves its tip by 0.05 * 44 = 2.2, to 34.2,
    // 10. Bases are 14 wide but at most 10 apart, so later spikes overlap earlier ones and the
    // array order decides which is in front.
    for (const auto& s : spikes) {
        cairo_move_to(cr, s.x - 7, 54);
        cairo_line_to(cr, s.x + s.lean * s.h, 54 - s.h);
        cairo_line_to(cr, s.x + 7, 54);
        cairo_close_path(cr);
        Shaded(cr, Lighter(Hex(0x8fd8ff), shine), s.x, 54 - s.h / 2, s.h / 2);
        cairo_move_to(cr, s.x - 2, 50);
        cairo_line_to(cr, s.x + s.lean * s.h * 0.6, 54 - s.h * 0.6);
        SetColour(cr, Hex(0xffffff));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    Sparkle(cr, 34 + 8 * Wave(t), 12, 4 + 2 * Wave(t, 2), Hex(0xffffff));
}

// The unused Act stays in the signature so that the function can be stored directly as an
// ObjectPainter.
void PaintHat(cairo_t* cr, double t, Act) {
    double hop = std::abs(Wave(t)) * 3;
    Ellipse(cr, 28, 50, 26, 6);
    Shaded(cr, Hex(0x3a2a5a), 28, 50, 26);
    // The crown stretches instead of jumping: its top rises by hop and its height grows by the
    // same amount, so the bottom stays at 52 on the brim.
    RoundedRectPath(cr, 12, 14 - hop, 32, 38 + hop, 5);
    Shaded(cr, Hex(0x4a3a7a), 28, 30, 24);
    cairo_rectangle(cr, 12, 40, 32, 7);
    SetColour(cr, Hex(0xf04a3a));
    cairo_fill_preserve(cr);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        // Steps of 2.1 radians are about a third of a turn, which spreads the three sparkles
        // evenly around an orbit they complete once per loop.
        double a = t * 2 * M_PI + i * 2.1;
        Sparkle(cr, 28 + std::cos(a) * 18, 8 + std::sin(a) * 6 - hop, 4, Hex(0xfff07a));
    }
}

// An inside value of 0 draws drips; any other value draws the shell.
void PaintBubble(cairo_t* cr, double t, const Colour& tint, int inside) {
    double wobble = Wave(t) * 2;
    // One radius grows by what the other loses, so the bubble goes from 26 by 22 to 22 by 26 and
    // seems to keep its volume.
    Ellipse(cr, 30, 30, 24 + wobble, 24 - wobble);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    SetRadialGradient(cr, 22, 20, 36, {{0, Lighter(tint, 0.7)}, {0.7, Lighter(tint, 0.3)}, {1, tint}});
    // The path survives both the fill and the restore, so the outline below follows the same
    // ellipse without the clip cutting into it.
    cairo_fill_preserve(cr);
    cairo_restore(cr);
    SetColour(cr, Darker(tint, 0.45));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (inside == 0) {
        // Sticky goo: drips.
        for (double x : {22.0, 36.0}) {
            // The offset x / 30 puts the two drips 14 / 30, or nearly half a cycle, apart, so one
            // sinks while the other rises.
            Ellipse(cr, x, 36 + Wave(t, 1, x / 30) * 2, 5, 7);
            SetColour(cr, Darker(tint, 0.3));
            cairo_fill(cr);
        }
    } else {
        // A snail shell: the slow bubble.
        cairo_arc(cr, 30, 31, 11, 0, 2 * M_PI);
        Shaded(cr, Hex(0xe89a4a), 30, 31, 11);
        cairo_move_to(cr, 30, 31);
        // The spiral makes two turns and its radius grows to at most about 10, which keeps it
        // inside the shell's radius of 11.
        for (double a = 0; a < 4 * M_PI; a += 0.3) {
            cairo_line_to(cr, 30 + std::cos(a + t * 2) * a * 0.8, 31 + std::sin(a + t * 2) * a * 0.8);
        }
        SetColour(cr, Ink());
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
    }
    // The highlight comes last so that it lies over whatever is inside the bubble.
    Ellipse(cr, 20, 18, 6, 4);
    SetColour(cr, Hex(0xffffff, 0.9));
    cairo_fill(cr);
}

void PaintSpikeBall(cairo_t* cr, double t, Act act) {
    // A strike swells the body from 15 to 17. The spikes reach 12 further, to 29, which still fits
    // within the 30 from the centre to the edge of the picture.
    const double spin = t * M_PI / 4, r = act == Act::Attack ? 17 : 15;
    cairo_save(cr);
    cairo_translate(cr, 30, 30);
    cairo_rotate(cr, spin);
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        cairo_move_to(cr, std::cos(a - 0.2) * r, std::sin(a - 0.2) * r);
        cairo_line_to(cr, std::cos(a) * (r + 12), std::sin(a) * (r + 12));
        cairo_line_to(cr, std::cos(a + 0.2) * r, std::sin(a + 0.2) * r);
        cairo_close_path(cr);
        FillAndOutline(cr, Hex(0xc8e07a), Ink(), 2);
    }
    // The rotation ends here, so only the spikes turn while the face stays upright. The body drawn
    // next covers the bases of the spikes.
    cairo_restore(cr);
    cairo_arc(cr, 30, 30, r, 0, 2 * M_PI);
    Shaded(cr, Hex(0x8ac23a), 30, 30, r);
    Eye(cr, 25, 28, 4, 0.3, 0.2);
    Eye(cr, 35, 28, 4, 0.3, 0.2);
}

AnimSpec Idle(int frames, int rate) {
    AnimSpec a;
    a.name = "idle";
    a.frames = frames;
    a.frameRate = rate;
    return a;
}

AnimSpec Poof() {
    AnimSpec a;
    a.name = "death";
    a.frames = 6;
    a.frameRate = 12;
    a.poof = true;
    return a;
}

// The bomb going off: a fireball bigger than the Hero swells from the bomb, rises and breaks into smoke
// while sparks fly out.
constexpr int kBurstSize = 180;

// The painter for a picture of its own size, anchored at its bottom middle. It starts 22 above the
// bottom, which is where PaintBomb has the body's centre (34 in a picture 56 high), so the
// fireball grows out of the bomb.
void PaintBurst(cairo_t* cr, double t, Act) {
    // Fast at first, then slowing: at t = 0.5 the growth is already 0.75. The radius goes from 24
    // to 86 while the centre rises from 158 to 98.
    const double grow = 1 - (1 - t) * (1 - t);
    const double cx = kBurstSize / 2.0, cy = kBurstSize - 22 - 60 * grow;
    const double r = 24 + 62 * grow;
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6 + 0.3;
        const double reach = r * (1.05 + 0.25 * t);
        Sparkle(cr, cx + std::cos(a) * reach, cy + std::sin(a) * reach * 0.9, 4 + 5 * (1 - t),
                i % 2 == 0 ? Hex(0xfff07a) : Hex(0xff9a3a));
    }
    // Smoke takes over from the fire as the burst ends.
    const double smoke = std::max(0.0, t - 0.45) / 0.55;
    // The seven lobes and the core after them gather in one path without being painted, so a
    // single stroke and a single fill treat them as one cloud.
    for (int i = 0; i < 7; ++i) {
        const double a = i * 2 * M_PI / 7;
        Ellipse(cr, cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.45, r * 0.42, r * 0.38);
    }
    Ellipse(cr, cx, cy, r * 0.75, r * 0.7);
    // The outline goes under the fill, so only the cloud's outer edge stays inked.
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    const Colour grey = Hex(0x8a8090);
    SetRadialGradient(cr, cx, cy, r,
                      {{0, Mix(Hex(0xfff6c0), grey, smoke * 0.6)},
                       {0.45, Mix(Hex(0xffb42a), grey, smoke * 0.8)},
                       {1, Mix(Hex(0xe0402a), grey, smoke * 0.8)}});
    cairo_fill(cr);
}

// Bears the same name as Poof, "death", but brings its own painter and picture size, so the bomb
// explodes where the other objects shrink away.
AnimSpec Burst() {
    AnimSpec a;
    a.name = "death";
    a.frames = 9;
    a.frameRate = 12;
    a.w = kBurstSize;
    a.h = kBurstSize;
    a.paint = PaintBurst;
    return a;
}

// Has no painter of its own: it passes Act::Attack to the object's painter, which may choose a
// different look for it.
AnimSpec Flash() {
    AnimSpec a;
    a.name = "attack";
    a.frames = 4;
    a.frameRate = 10;
    a.act = Act::Attack;
    return a;
}

}  // namespace

// The painters keep a pointer to fonts, so the Fonts object must outlive the returned specs. The
// labels are copied into their painters and may go away. Fields are given by position in the order
// of ObjectSpec, and most are plain ints, so a swapped pair would compile unnoticed.
std::vector<ObjectSpec> BonusSpecs(const Fonts& fonts, const std::string& startLabel,
                                   const std::string& finishLabel) {
    const Fonts* f = &fonts;
    std::vector<ObjectSpec> specs;
    // The size 44 by 42 appears again in the painter call and the two must agree. The box leaves a
    // margin of 4 on every side.
    specs.push_back({"bonus2",
                     "Bonus2",
                     "bonus",
                     2,
                     2,
                     44,
                     42,
                     -1,
                     4,
                     4,
                     36,
                     34,
                     {Idle(8, 10), Poof()},
                     [](cairo_t* cr, double t, Act) { PaintHeart(cr, 44, 42, t, false); },
                     "bonus.small"});
    specs.push_back({"bonus4",
                     "Bonus4",
                     "bonus",
                     4,
                     2,
                     56,
                     52,
                     -1,
                     4,
                     4,
                     48,
                     44,
                     {Idle(8, 10), Poof()},
                     [](cairo_t* cr, double t, Act) { PaintHeart(cr, 56, 52, t, true); },
                     "bonus.big"});
    // The box starts at 20 so that it surrounds the disc, which spans 27 to 61, and leaves out
    // most of the ribbon.
    specs.push_back({"medal",
                     "Medal",
                     "medal",
                     0,
                     2,
                     48,
                     64,
                     -1,
                     4,
                     20,
                     40,
                     42,
                     {Idle(12, 12), Poof()},
                     [](cairo_t* cr, double t, Act) { PaintMedal(cr, t); },
                     "bonus.medal"});
    // The value 50 and the label on the coin are separate entries; change both together. The same
    // holds for the 100 coin.
    specs.push_back({"points50",
                     "Points50",
                     "points",
                     50,
                     2,
                     44,
                     44,
                     -1,
                     3,
                     3,
                     38,
                     38,
                     {Idle(12, 12), Poof()},
                     [f](cairo_t* cr, double t, Act) { PaintCoin(cr, 44, 44, t, Hex(0xd8dce8), "50", *f); },
                     "bonus.points50"});
    specs.push_back({"points100",
                     "Points100",
                     "points",
                     100,
                     2,
                     52,
                     52,
                     -1,
                     3,
                     3,
                     46,
                     46,
                     {Idle(12, 12), Poof()},
                     [f](cairo_t* cr, double t, Act) { PaintCoin(cr, 52, 52, t, Hex(0xffc83a), "100", *f); },
                     "bonus.points100"});
    specs.push_back({"time",
                     "Time",
                     "time",
                     20,
                     2,
                     52,
                     58,
                     -1,
                     4,
                     4,
                     44,
                     50,
                     {Idle(12, 6), Poof()},
                     [](cairo_t* cr, double t, Act) { PaintClock(cr, t); },
                     "bonus.time"});
    specs.push_back({"surprise",
                     "Surprise",
                     "rndbonus",
                     0,
                     2,
                     52,
                     52,
                     -1,
                     4,
                     4,
                     44,
                     44,
                     {Idle(8, 10), Poof()},
                     [f](cairo_t* cr, double t, Act) { PaintSurprise(cr, t, *f); },
                     "bonus.surprise"});
    // Anchored at x = 12, the pole of the start marker, with a box over the whole picture. Both
    // markers have only an idle animation.
    specs.push_back(
        {"start",
         "Start",
         "start",
         0,
         2,
         112,
         150,
         12,
         0,
         0,
         112,
         150,
         {Idle(12, 10)},
         [f, startLabel](cairo_t* cr, double t, Act) { PaintMarker(cr, 112, 150, t, false, startLabel, *f); },
         "bonus.start"});
    // Anchored at x = 16, the pole of the finish marker. The box spans only 4 to 34, so it
    // surrounds the pole and leaves out most of the flag.
    specs.push_back({"finish",
                     "Finish",
                     "finish",
                     0,
                     2,
                     124,
                     170,
                     16,
                     4,
                     10,
                     30,
                     156,
                     {Idle(12, 10)},
                     [f, finishLabel](cairo_t* cr, double t, Act) {
                         PaintMarker(cr, 124, 170, t, true, finishLabel, *f);
                     },
                     "bonus.finish"});
    return specs;
}

// These painters need no fonts, so the specs depend on nothing outside. Those that match
// ObjectPainter are stored directly; the two bubbles use lambdas to fix their tint and contents.
std::vector<ObjectSpec> MineSpecs() {
    std::vector<ObjectSpec> specs;
    // param: effect code x 100 + seconds. "mina" stands on the ground, "mina2" hangs where it is put.
    specs.push_back({"mine_bomb",
                     "Bomba",
                     "mina",
                     100,
                     1,
                     56,
                     56,
                     -1,
                     8,
                     14,
                     40,
                     40,
                     {Idle(8, 10), Burst()},
                     PaintBomb,
                     "mine.bomb"});
    // 410 splits into effect code 4 and 10 seconds.
    specs.push_back({"mine_ice",
                     "Led",
                     "mina",
                     410,
                     1,
                     62,
                     56,
                     -1,
                     6,
                     14,
                     50,
                     40,
                     {Idle(8, 8), Flash()},
                     PaintIce,
                     "mine.ice"});
    specs.push_back({"mine_hat",
                     "Shlyapa",
                     "mina",
                     300,
                     1,
                     56,
                     58,
                     -1,
                     4,
                     10,
                     48,
                     44,
                     {Idle(8, 8), Poof()},
                     PaintHat,
                     "mine.hat"});
    // 205 means effect code 2 for 5 seconds. The final 0 selects the drips in PaintBubble.
    specs.push_back({"mine_glue",
                     "Klei",
                     "mina2",
                     205,
                     1,
                     60,
                     60,
                     -1,
                     8,
                     8,
                     44,
                     44,
                     {Idle(8, 8), Flash()},
                     [](cairo_t* cr, double t, Act) { PaintBubble(cr, t, Hex(0xb46ae8), 0); },
                     "mine.glue"});
    // 505 means effect code 5 for 5 seconds. The final 1 selects the snail shell.
    specs.push_back({"mine_slow",
                     "Ulitka",
                     "mina2",
                     505,
                     1,
                     60,
                     60,
                     -1,
                     8,
                     8,
                     44,
                     44,
                     {Idle(8, 8), Poof()},
                     [](cairo_t* cr, double t, Act) { PaintBubble(cr, t, Hex(0x6ac2e8), 1); },
                     "mine.slow"});
    // 101 is effect code 1, the same as the bomb's 100, but with 1 second instead of 0.
    specs.push_back({"mine_spike",
                     "Kolyuchka",
                     "mina2",
                     101,
                     1,
                     60,
                     60,
                     -1,
                     10,
                     10,
                     40,
                     40,
                     {Idle(8, 8), Flash()},
                     PaintSpikeBall,
                     "mine.spike"});
    return specs;
}

}  // namespace disc
