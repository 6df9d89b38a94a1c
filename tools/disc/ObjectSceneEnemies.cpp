// The creatures only the town or only the winter offers, new looks on the shared behaviours, and the
// drawing pieces they share with the others (wings, the waves that time them, the two birds).
#include <cmath>

#include "tools/disc/ObjectParts.h"

namespace disc {

namespace parts {

// Paints two birds, a rat, a penguin, a spider and a pine cone as vector pictures and packs them
// as object specs for scenes 2 and 3. SceneEnemySpecs fetches the shared enemies, and Relooked
// copies one and swaps in a painter from here, so the settings and the animation list come from
// the model. A painter turns the phase and the act into offsets, through Wave or a half sine, then
// draws from back to front so that later shapes cover the joints of earlier ones. Wave counts in
// full turns, so a whole number of cycles ends where it began and loops without a jump.
double Wave(double phase, double cycles, double offset) {
    return std::sin(2 * M_PI * (phase * cycles + offset));
}

// The wing is laid out along +x and turned by pi minus the angle, so its tip points along (-cos
// angle, sin angle) with y running down. At angle 0 it points straight back to the left, and the
// negative angles the birds pass lift it. The path keeps its place after the restore, so the
// outline is stroked with the caller's own matrix.
void PaintWing(cairo_t* cr, double sx, double sy, double angle, double length, const Colour& colour) {
    cairo_save(cr);
    cairo_translate(cr, sx, sy);
    cairo_rotate(cr, M_PI - angle);
    cairo_move_to(cr, 0, -5);
    cairo_curve_to(cr, length * 0.4, -9, length * 0.8, -8, length, -2);
    cairo_line_to(cr, length * 0.78, 1);
    cairo_line_to(cr, length * 0.9, 5);
    cairo_curve_to(cr, length * 0.6, 9, length * 0.3, 8, 0, 5);
    cairo_close_path(cr);
    cairo_restore(cr);
    FillAndOutline(cr, colour, Ink(), 2.5);
}

// Fills the current path with the pigeon's shining neck colours and outlines it; the path is consumed.
void SetLinearNeck(cairo_t* cr, double cy) {
    // The clip limits only the gradient. The path is not part of the saved state, so it survives
    // the restore and can be stroked at full width, outside the clip as well.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    SetVerticalGradient(cr, cy - 18, cy + 6, {{0, Hex(0x5aa88a)}, {0.5, Hex(0x8a6ab8)}, {1, Hex(0x7a8298)}});
    cairo_fill_preserve(cr);
    cairo_restore(cr);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// A pigeon flying right: grey with a shining green-violet neck, dark wing bars, pink feet.
void PaintPigeon(cairo_t* cr, double t, Act act) {
    // The flap runs from -0.3 to 1, because 0.35 plus or minus 0.65 favours the raised wing, and a
    // strike beats twice per animation. The body follows it: cy goes from 45.1 to 49, lowest when
    // the wings are highest.
    const double flap = 0.35 + 0.65 * Wave(t, act == Act::Attack ? 2 : 1);
    const double cy = 46 + flap * 3;
    const Colour grey = Hex(0x9aa4b8), dark = Hex(0x5a6274);
    // The far wing comes first so that the body hides its shoulder; the near wing is painted after
    // the head for the opposite reason.
    PaintWing(cr, 50, cy - 6, -0.5 - 1.0 * flap, 26, Darker(grey, 0.25));
    // Fanned tail with a dark tip.
    cairo_move_to(cr, 26, cy - 2);
    cairo_line_to(cr, 4, cy - 6);
    cairo_line_to(cr, 4, cy + 8);
    cairo_line_to(cr, 26, cy + 8);
    cairo_close_path(cr);
    FillAndOutline(cr, grey, Ink(), 2.5);
    cairo_rectangle(cr, 4, cy - 5, 6, 12);
    SetColour(cr, dark);
    cairo_fill(cr);
    Ellipse(cr, 46, cy + 2, 26, 17);
    Shaded(cr, grey, 46, cy, 26);
    // Neck and head, the neck shining.
    Ellipse(cr, 66, cy - 6, 11, 12);
    SetLinearNeck(cr, cy);
    Ellipse(cr, 72, cy - 16, 10, 9);
    Shaded(cr, Lighter(grey, 0.1), 72, cy - 16, 10);
    cairo_move_to(cr, 80, cy - 19);
    cairo_line_to(cr, 90, cy - 15);
    cairo_line_to(cr, 80, cy - 13);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0x4a4048), Ink(), 2);
    Ellipse(cr, 80, cy - 19, 2.5, 1.8);
    SetColour(cr, Hex(0xf4f0f4));
    cairo_fill(cr);
    cairo_arc(cr, 75, cy - 18, 3.6, 0, 2 * M_PI);
    FillAndOutline(cr, Hex(0xff8a2a), Ink(), 1.5);
    cairo_arc(cr, 75.6, cy - 18.4, 1.6, 0, 2 * M_PI);
    SetColour(cr, Ink());
    cairo_fill(cr);
    // Near wing with two dark bars.
    PaintWing(cr, 42, cy - 2, -0.3 - 0.9 * flap, 28, Lighter(grey, 0.12));
    for (double fx : {38.0, 52.0}) {
        Limb(cr, fx, cy + 18, fx - 3, cy + 26, 3, Hex(0xe8808a));
    }
}

// A plump bullfinch flying right: red breast, black cap and wings with a white bar, grey back.
void PaintBullfinch(cairo_t* cr, double t, Act act) {
    // Same beat and body movement as the pigeon, so both birds fit the same animation timing.
    const double flap = 0.35 + 0.65 * Wave(t, act == Act::Attack ? 2 : 1);
    const double cy = 46 + flap * 3;
    const Colour back = Hex(0x7a8494), wing = Hex(0x2e3038), breast = Hex(0xe8402e);
    PaintWing(cr, 50, cy - 8, -0.5 - 1.0 * flap, 24, Darker(wing, 0.1));
    cairo_move_to(cr, 22, cy - 2);
    cairo_line_to(cr, 6, cy - 8);
    cairo_line_to(cr, 8, cy + 10);
    cairo_line_to(cr, 24, cy + 6);
    cairo_close_path(cr);
    FillAndOutline(cr, wing, Ink(), 2.5);
    Ellipse(cr, 48, cy, 27, 23);
    Shaded(cr, back, 48, cy, 27);
    // The red breast fills the lower front of the body.
    cairo_save(cr);
    // The breast and the cap are ellipses larger than the part that should show; clipping to the
    // body's own ellipse cuts them flush with its edge.
    Ellipse(cr, 48, cy, 27, 23);
    cairo_clip(cr);
    Ellipse(cr, 60, cy + 10, 24, 20);
    SetRadialGradient(cr, 58, cy + 4, 26, {{0, Lighter(breast, 0.25)}, {1, Darker(breast, 0.2)}});
    cairo_fill(cr);
    Ellipse(cr, 66, cy - 14, 16, 12);
    SetColour(cr, Hex(0x24242c));
    cairo_fill(cr);
    cairo_restore(cr);
    // The clipped fills have covered the inner half of the outline Shaded drew, so the body's edge
    // is stroked again.
    Ellipse(cr, 48, cy, 27, 23);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Short thick beak and a bright eye.
    cairo_move_to(cr, 73, cy - 8);
    cairo_curve_to(cr, 80, cy - 8, 84, cy - 4, 84, cy - 2);
    cairo_line_to(cr, 73, cy + 1);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0x3a3a44), Ink(), 2);
    Eye(cr, 63, cy - 8, 5.5, 0.5, 0);
    PaintWing(cr, 40, cy - 2, -0.3 - 0.9 * flap, 26, wing);
    // The white bar is laid out in the wing's coordinates, so origin and angle must stay equal to
    // those passed to PaintWing just above, or the bar slides off the beating wing.
    cairo_save(cr);
    cairo_translate(cr, 40, cy - 2);
    cairo_rotate(cr, M_PI - (-0.3 - 0.9 * flap));
    cairo_move_to(cr, 6, 0);
    cairo_line_to(cr, 22, -1);
    cairo_restore(cr);
    SetColour(cr, Hex(0xf4f4f8));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (double fx : {42.0, 56.0}) {
        Limb(cr, fx, cy + 21, fx - 2, cy + 28, 3, Hex(0x6a5a5a));
    }
}

}  // namespace parts

namespace {

using namespace parts;

// A grey rat scurrying right on four quick legs, its long pink tail behind.
void PaintRat(cairo_t* cr, double t, Act act) {
    const bool running = act == Act::Attack;
    // Running, the absolute value makes the body hop up four times per animation, by up to 2
    // pixels; at rest it drifts one pixel either way.
    const double bob = running ? 2 * std::abs(Wave(t, 2)) : Wave(t) * 1;
    const double cy = 44 - bob;
    const Colour fur = Hex(0x8a8a98), pink = Hex(0xf0a0b0);
    cairo_move_to(cr, 24, cy + 6);
    cairo_curve_to(cr, 10, cy + 14, 4, cy + 2 + Wave(t, 1) * 5, 2, cy - 10 + Wave(t, 1, 0.25) * 6);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 6);
    // The tail is one path stroked twice, wide in ink and then narrow in pink, which leaves a dark
    // rim of 1.5 pixels on both sides.
    cairo_stroke_preserve(cr);
    SetColour(cr, pink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        // The offset of half a cycle per leg puts neighbouring legs in opposite swing. The feet
        // stay at a fixed height, so the bobbing body stretches the legs instead of lifting the
        // rat off the ground.
        double swing = Wave(t, running ? 2 : 1, i * 0.5) * (running ? 9 : 2);
        double hx = 32 + i * 14;
        Limb(cr, hx, cy + 10, hx + swing, 64, 5, Darker(fur, 0.2));
        Ellipse(cr, hx + swing + 2, 65, 4.5, 2.5);
        FillAndOutline(cr, pink, Ink(), 1.5);
    }
    Ellipse(cr, 50, cy, 28, 17);
    Shaded(cr, fur, 50, cy, 28);
    Ellipse(cr, 52, cy + 8, 16, 7);
    SetColour(cr, Hex(0xd8d4dc));
    cairo_fill(cr);
    // Head: a pointed snout with a pink nose, a round ear, whiskers.
    const double hx = 80, hy = cy - 2;
    cairo_arc(cr, hx - 6, hy - 12, 8, 0, 2 * M_PI);
    FillAndOutline(cr, fur, Ink(), 2.5);
    cairo_arc(cr, hx - 6, hy - 12, 4.5, 0, 2 * M_PI);
    SetColour(cr, pink);
    cairo_fill(cr);
    cairo_move_to(cr, hx - 14, hy - 8);
    cairo_curve_to(cr, hx - 4, hy - 14, hx + 12, hy - 4, hx + 18, hy + 2);
    cairo_curve_to(cr, hx + 10, hy + 8, hx - 6, hy + 10, hx - 14, hy + 6);
    cairo_close_path(cr);
    Shaded(cr, Lighter(fur, 0.08), hx, hy, 16);
    cairo_arc(cr, hx + 18, hy + 1, 3.2, 0, 2 * M_PI);
    FillAndOutline(cr, Hex(0xe8607a), Ink(), 1.5);
    Eye(cr, hx + 2, hy - 4, 4.5, 0.6, act == Act::Attack ? 0.3 : 0);
    for (int k = -1; k <= 1; ++k) {
        cairo_move_to(cr, hx + 12, hy + 3);
        cairo_line_to(cr, hx + 24, hy + 1 + k * 4);
    }
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// A penguin: it waddles when it walks and slides on its belly when it strikes.
void PaintPenguin(cairo_t* cr, double t, Act act) {
    const bool sliding = act == Act::Attack;
    // The waddle is an angle in radians: 0.04 at one sway per animation when idle, 0.14 at two
    // sways in the other upright acts.
    const double waddle = sliding ? 0 : Wave(t, act == Act::Idle ? 1 : 2) * (act == Act::Idle ? 0.04 : 0.14);
    cairo_save(cr);
    if (sliding) {
        // Lying forward on the snow, flippers back.
        cairo_translate(cr, 50, 48 - std::abs(Wave(t, 2)) * 1.5);
        // A turn of just under 90 degrees sends the body's top to the right and its front to the
        // ground, with the head tilted slightly up. The shapes below are therefore drawn in the
        // same body coordinates for both poses.
        cairo_rotate(cr, M_PI / 2 - 0.12);
        cairo_scale(cr, 1, 0.9);
    } else {
        // The pivot is at the feet, and the body's middle is then moved 30 above it, so the
        // penguin rocks on its feet and not about its belly.
        cairo_translate(cr, 52, 68);
        cairo_rotate(cr, waddle);
        cairo_translate(cr, 0, -30);
    }
    const Colour black = Hex(0x2a3040), white = Hex(0xfafcff), orange = Hex(0xffa02a);
    if (!sliding) {
        for (int side = -1; side <= 1; side += 2) {
            // The offsets -0.25 and 0.25 are half a cycle apart, and the negative half is cut to
            // zero, so one foot rises while the other stays down.
            double lift = std::max(0.0, Wave(t, 2, side * 0.25)) * (act == Act::Idle ? 0 : 3);
            Ellipse(cr, side * 8 + 4, 28 - lift, 8, 3.5);
            FillAndOutline(cr, orange, Ink(), 2);
        }
    }
    Ellipse(cr, 0, 0, 20, 27);
    Shaded(cr, black, 0, 0, 27);
    Ellipse(cr, 5, 4, 13, 20);
    SetRadialGradient(cr, 2, -2, 24, {{0, white}, {1, Hex(0xd8e0ec)}});
    cairo_fill(cr);
    const double flipper = sliding ? 0.9 : 0.25 + Wave(t, 2) * 0.2;
    cairo_save(cr);
    cairo_translate(cr, -4, -6);
    cairo_rotate(cr, flipper);
    Ellipse(cr, 0, 14, 5, 14);
    cairo_restore(cr);
    FillAndOutline(cr, Darker(black, 0.1), Ink(), 2.5);
    // Sliding, it raises its head to look where it goes: eye and beak turn with the body's top.
    if (sliding) {
        // In body coordinates up is the direction of travel here, so the look and the beak point
        // to negative y and end up facing right.
        Eye(cr, 2, -16, 4.5, 0, -0.6);
        cairo_move_to(cr, -3, -24);
        cairo_line_to(cr, 1, -36);
        cairo_line_to(cr, 5, -23);
    } else {
        Eye(cr, 8, -15, 4.5, 0.6, 0);
        cairo_move_to(cr, 12, -10);
        cairo_line_to(cr, 24, -7);
        cairo_line_to(cr, 12, -4);
    }
    // Both branches leave three beak points as an open path, which is closed and painted here.
    cairo_close_path(cr);
    FillAndOutline(cr, orange, Ink(), 2);
    cairo_arc(cr, 4, -5, 3, 0, 2 * M_PI);
    SetColour(cr, Hex(0xff9aa8, 0.8));
    cairo_fill(cr);
    cairo_restore(cr);
}

// A striped spider hanging by its thread; it drops down the thread to bite.
void PaintSpider(cairo_t* cr, double t, Act act) {
    // The half sine starts at 0, peaks at 26 halfway and returns to 0, so a strike joins the
    // resting pose at both ends. With the factor 0.8 the body sinks by up to 20.8 pixels.
    const double drop = act == Act::Attack ? std::sin(M_PI * t) * 26 : 0;
    const double sway = act == Act::Idle ? Wave(t) * 4 : 0;
    const double cx = 40 + sway, cy = 70 + drop * 0.8;
    cairo_move_to(cr, 40, 4);
    cairo_line_to(cr, cx, cy - 20);
    SetColour(cr, Hex(0xf4f4f8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const Colour body = Hex(0x5a3a7a);
    // Four bent legs a side, each from the body out to a raised knee and down to its foot.
    for (int side = -1; side <= 1; side += 2) {
        for (int k = 0; k < 4; ++k) {
            // Each leg lags the one before it by a quarter cycle, and the knee and the foot take
            // the wiggle with opposite signs, so the leg flexes instead of shifting as a whole.
            double wiggle = Wave(t, 2, k * 0.25 + side * 0.1) * (act == Act::Attack ? 4 : 1.5);
            double rootY = cy - 2 + k * 5;
            double kx = cx + side * (22 + k * 2), ky = rootY - 10 + k * 2 + wiggle;
            double fx = cx + side * (30 + k), fy = rootY + 12 + k * 2 - wiggle;
            cairo_move_to(cr, cx + side * 8, rootY);
            cairo_line_to(cr, kx, ky);
            cairo_line_to(cr, fx, fy);
            SetColour(cr, Ink());
            cairo_set_line_width(cr, 5);
            cairo_stroke_preserve(cr);
            SetColour(cr, Lighter(body, 0.15));
            cairo_set_line_width(cr, 2.2);
            cairo_stroke(cr);
        }
    }
    Ellipse(cr, cx, cy + 10, 18, 20);
    Shaded(cr, body, cx, cy + 10, 20);
    for (int k = 0; k < 3; ++k) {
        Ellipse(cr, cx, cy + 4 + k * 9, 10 - k * 2, 2);
        SetColour(cr, Hex(0xffc83a));
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, cy - 10, 12, 0, 2 * M_PI);
    Shaded(cr, Lighter(body, 0.1), cx, cy - 10, 12);
    Eye(cr, cx - 5, cy - 11, 4.5, 0, 0.4);
    Eye(cr, cx + 5, cy - 11, 4.5, 0, 0.4);
    if (act == Act::Attack) {
        Ellipse(cr, cx, cy - 2, 4, 3);
        FillAndOutline(cr, Hex(0x8a2a2a), Ink(), 1.5);
    } else {
        cairo_arc(cr, cx, cy - 5, 4, 0.4, M_PI - 0.4);
        SetColour(cr, Ink());
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// A pine cone with a snow cap and a face, hanging from a fir twig; it drops on its stalk to strike.
void PaintPineCone(cairo_t* cr, double t, Act act) {
    const double drop = act == Act::Attack ? std::sin(M_PI * t) * 26 : 0;
    const double sway = act == Act::Idle ? Wave(t) * 5 : 0;
    // The top follows the drop by 0.8 and the bottom by only 0.2. At rest the cone spans 34 to
    // 108.8, at the lowest point 54.8 to 114, so it shortens from 74.8 to 59.2 as it falls.
    const double cx = 40 + sway, top = 34 + drop * 0.8, bottom = 114 - (26 - drop) * 0.2;
    cairo_move_to(cr, 40, 6);
    cairo_curve_to(cr, 40, 18, cx, 24, cx, top + 2);
    SetColour(cr, Ink());
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    SetColour(cr, Hex(0x7a4a26));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The outline is needed twice, once to fill and once to clip the scales, and Shaded consumes
    // the path.
    auto conePath = [&] {
        cairo_move_to(cr, cx, top);
        cairo_curve_to(cr, cx + 30, top + 6, cx + 30, bottom - 30, cx, bottom);
        cairo_curve_to(cr, cx - 30, bottom - 30, cx - 30, top + 6, cx, top);
        cairo_close_path(cr);
    };
    conePath();
    Shaded(cr, Hex(0xa8683a), cx, (top + bottom) / 2, 30);
    // Overlapping scales in rows.
    cairo_save(cr);
    conePath();
    cairo_clip(cr);
    const double rowH = (bottom - top) / 6;
    for (int row = 1; row < 6; ++row) {
        double y = top + row * rowH;
        for (int k = -3; k <= 3; ++k) {
            // Odd rows shift by 4.5, half the spacing of 9, so each scale sits over a gap in the
            // row above.
            double x = cx + k * 9 + (row % 2) * 4.5;
            cairo_arc(cr, x, y, 6, 0.1, M_PI - 0.1);
            SetColour(cr, Hex(0x6a3a1a));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
    // Snow cap.
    cairo_move_to(cr, cx - 18, top + 14);
    cairo_curve_to(cr, cx - 12, top - 4, cx + 12, top - 4, cx + 18, top + 14);
    cairo_curve_to(cr, cx + 10, top + 20, cx + 6, top + 12, cx, top + 18);
    cairo_curve_to(cr, cx - 6, top + 12, cx - 10, top + 20, cx - 18, top + 14);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0xf8fbff), Ink(), 2.2);
    const double face = top + (bottom - top) * 0.52;
    Eye(cr, cx - 8, face - 4, 5.5, 0.2, 0.3);
    Eye(cr, cx + 8, face - 4, 5.5, 0.2, 0.3);
    if (act == Act::Attack) {
        Ellipse(cr, cx, face + 10, 6, 5);
        FillAndOutline(cr, Hex(0x8a2a2a), Ink(), 2);
    } else {
        cairo_arc(cr, cx, face + 6, 6, 0.3, M_PI - 0.3);
        SetColour(cr, Ink());
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
}

// Looks up the model by its base name and returns a copy with a new base, painter and title id.
// The root name, size, anchor, box, settings and animations stay the model's, and an animation
// with a painter of its own keeps it. If no base matches, the result is a default spec with an
// empty base.
ObjectSpec Relooked(const std::vector<ObjectSpec>& shared, const std::string& model, const char* base,
                    ObjectPainter paint) {
    for (const ObjectSpec& spec : shared) {
        if (spec.base == model) {
            ObjectSpec look = spec;
            look.base = base;
            look.paint = std::move(paint);
            look.titleId = std::string("enemy.") + base;
            return look;
        }
    }
    return {};
}

}  // namespace

// The model names must match bases in EnemySpecs, since Relooked does not report a miss. Scenes
// other than 2 and 3 get an empty list.
std::vector<ObjectSpec> SceneEnemySpecs(int scene) {
    const std::vector<ObjectSpec> shared = EnemySpecs();
    switch (scene) {
        case 2:
            return {Relooked(shared, "begun", "krysa", PaintRat),
                    Relooked(shared, "gruasha", "pauk", PaintSpider),
                    Relooked(shared, "ptica", "golub", PaintPigeon)};
        case 3:
            return {Relooked(shared, "begun", "pingvin", PaintPenguin),
                    Relooked(shared, "gruasha", "shishka", PaintPineCone),
                    Relooked(shared, "ptica", "snegir", PaintBullfinch)};
        default:
            return {};
    }
}

}  // namespace disc
