/*
 * Draws an outdoor scene with cairo, from single shapes such as clouds and trees up to a complete
 * 800 x 600 meadow. PaintMeadow works from back to front: sky, stars, sun and clouds go straight
 * onto the target, while the land and the hero are collected in a group so that a tint can be laid
 * over them alone. Scattered details use fixed seeds or seeds derived from the arguments, so equal
 * calls place them alike and movie frames stay steady. Painters may leave their last colour and
 * line width set in the context, so set both before drawing.
 */
#include "tools/disc/Scenery.h"

#include "tools/disc/HeroFigure.h"

#include <cmath>
#include <vector>

namespace disc {
namespace {

struct Circle {
    double x, y, r;
};

// Outlined union of circles: every outline first, then every fill, so the inner arcs vanish.
void PaintBlob(cairo_t* cr, const std::vector<Circle>& circles, const Colour& body, const Colour& shade,
               const Colour& outline, double outlineWidth, double shadeDrop) {
    SetColour(cr, outline);
    for (const Circle& c : circles) {
        cairo_arc(cr, c.x, c.y, c.r + outlineWidth, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_save(cr);
    for (const Circle& c : circles) {
        // Without a new sub-path cairo would join each arc to the end of the one before by a
        // straight line, and the clip would take in slivers outside the circles.
        cairo_new_sub_path(cr);
        cairo_arc(cr, c.x, c.y, c.r, 0, 2 * M_PI);
    }
    cairo_clip(cr);
    SetColour(cr, shade);
    cairo_paint(cr);
    SetColour(cr, body);
    for (const Circle& c : circles) {
        // Moving the body up and a little left inside the clip leaves the shade visible as a
        // crescent at the lower right. A shadeDrop of 6 shifts it 6 up and 1.8 left.
        cairo_arc(cr, c.x - shadeDrop * 0.3, c.y - shadeDrop, c.r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

}  // namespace

Colour InkColour() {
    return Hex(0x3b2416);
}

void PaintSky(cairo_t* cr, double width, double height, const SkyLook& look) {
    SetVerticalGradient(cr, 0, height, {{0, look.top}, {1, look.bottom}});
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_fill(cr);
}

void PaintSun(cairo_t* cr, double x, double y, double radius, const Colour& body, double glowAlpha) {
    if (glowAlpha > 0) {
        Colour glow = Lighter(body, 0.3);
        // For a radius of 40 the glow fades out at 128. The middle stop lies at 44.8, just outside
        // the disc, where a glowAlpha of 0.55 has dropped to about 0.3.
        SetRadialGradient(cr, x, y, radius * 3.2,
                          {{0, Colour{glow.red, glow.green, glow.blue, glowAlpha}},
                           {0.35, Colour{glow.red, glow.green, glow.blue, glowAlpha * 0.55}},
                           {1, Colour{glow.red, glow.green, glow.blue, 0}}});
        cairo_arc(cr, x, y, radius * 3.2, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // Rays.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    SetColour(cr, Lighter(body, 0.2));
    for (int i = 0; i < 12; ++i) {
        cairo_save(cr);
        // Twelve steps of 30 degrees close the circle. The angle is counted from the upright
        // position each time, so the inner save and restore must undo the previous turn.
        cairo_rotate(cr, i * M_PI / 6);
        cairo_move_to(cr, -radius * 0.18, radius * 1.12);
        cairo_line_to(cr, 0, radius * 1.45);
        cairo_line_to(cr, radius * 0.18, radius * 1.12);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    SetRadialGradient(cr, x - radius * 0.3, y - radius * 0.3, radius * 1.4,
                      {{0, Lighter(body, 0.35)}, {0.7, body}, {1, Darker(body, 0.12)}});
    cairo_fill_preserve(cr);
    SetColour(cr, Darker(body, 0.35));
    // The floor of 2 keeps the rim visible on small suns: a radius of 30 would give 1.8, while 40
    // gives 2.4.
    cairo_set_line_width(cr, std::max(2.0, radius * 0.06));
    cairo_stroke(cr);
}

void PaintSunFace(cairo_t* cr, double x, double y, double radius) {
    Colour ink = InkColour();
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, x + side * radius * 0.32, y - radius * 0.12);
        cairo_scale(cr, 1, 1.35);
        cairo_arc(cr, 0, 0, radius * 0.1, 0, 2 * M_PI);
        cairo_restore(cr);
        SetColour(cr, ink);
        cairo_fill(cr);
        // The offset of 0.03 radius is not multiplied by side, so the glint sits to the right in
        // both eyes, as if from one light.
        cairo_arc(cr, x + side * radius * 0.32 + radius * 0.03, y - radius * 0.18, radius * 0.035, 0,
                  2 * M_PI);
        SetColour(cr, Hex(0xffffff));
        cairo_fill(cr);
        // Rosy cheeks.
        cairo_arc(cr, x + side * radius * 0.55, y + radius * 0.18, radius * 0.14, 0, 2 * M_PI);
        SetColour(cr, Hex(0xff8a5c, 0.55));
        cairo_fill(cr);
    }
    // With y pointing down, angles from 0.2 to 0.8 pi run through the bottom of the circle, which
    // makes the arc a smile.
    cairo_arc(cr, x, y + radius * 0.1, radius * 0.38, M_PI * 0.2, M_PI * 0.8);
    SetColour(cr, ink);
    cairo_set_line_width(cr, std::max(2.0, radius * 0.08));
    cairo_stroke(cr);
}

void PaintCloud(cairo_t* cr, double x, double y, double scale, const Colour& body) {
    std::vector<Circle> circles = {{x - 42 * scale, y + 6 * scale, 24 * scale},
                                   {x - 14 * scale, y - 14 * scale, 30 * scale},
                                   {x + 22 * scale, y - 8 * scale, 26 * scale},
                                   {x + 48 * scale, y + 8 * scale, 20 * scale},
                                   {x + 4 * scale, y + 10 * scale, 26 * scale}};
    PaintBlob(cr, circles, body, Darker(Mix(body, Hex(0x9fc4ee), 0.6), 0.05), Hex(0x7f9fc8), 2.5 * scale,
              6 * scale);
}

void PaintHills(cairo_t* cr, double width, double height, const HillLook& look) {
    Noise1D noise(look.seed, width, 4);
    // The shape reaches 10 beyond the left, right and bottom edges, so the outline stroked around
    // it shows only along the crest.
    cairo_move_to(cr, -10, height + 10);
    for (double x = -10; x <= width + 10; x += 4) {
        // Adding 1000 widths keeps the noise argument positive at the left margin and for moderate
        // negative offsets.
        double n = noise.At(x + look.offset + 1000 * width);
        // A noise value of 0.3 lies on baseY. With baseY 330 and amplitude 70, a value of 1 gives
        // a crest at 251.6 and a value of 0 a dip at 363.6.
        cairo_line_to(cr, x, look.baseY - look.amplitude * (n - 0.3) * 1.6);
    }
    cairo_line_to(cr, width + 10, height + 10);
    cairo_close_path(cr);
    SetVerticalGradient(cr, look.baseY - look.amplitude, height, {{0, look.top}, {1, look.bottom}});
    cairo_fill_preserve(cr);
    SetColour(cr, look.outline);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void PaintTree(cairo_t* cr, double x, double groundY, double scale, const Colour& leaves) {
    Colour ink = InkColour();
    Colour bark = Hex(0x8a5a2b);
    double trunkW = 14 * scale, trunkH = 60 * scale;
    RoundedRectPath(cr, x - trunkW / 2, groundY - trunkH, trunkW, trunkH + 2, 3 * scale);
    cairo_save(cr);
    cairo_pattern_t* pattern = cairo_pattern_create_linear(x - trunkW / 2, 0, x + trunkW / 2, 0);
    cairo_pattern_add_color_stop_rgb(pattern, 0, bark.red * 1.2, bark.green * 1.2, bark.blue * 1.2);
    cairo_pattern_add_color_stop_rgb(pattern, 1, bark.red * 0.7, bark.green * 0.7, bark.blue * 0.7);
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
    // The path is not part of the state that cairo_restore brings back, so the preserved trunk
    // outline is still there for the stroke below.
    cairo_fill_preserve(cr);
    cairo_restore(cr);
    SetColour(cr, ink);
    cairo_set_line_width(cr, 2.5 * scale);
    cairo_stroke(cr);
    // The crown's lowest circle ends 46 * scale above the ground and the trunk is 60 * scale high,
    // so the crown, painted later, hides the trunk's top end.
    double cy = groundY - trunkH - 26 * scale;
    std::vector<Circle> crown = {{x, cy - 14 * scale, 30 * scale},
                                 {x - 24 * scale, cy + 8 * scale, 24 * scale},
                                 {x + 24 * scale, cy + 8 * scale, 24 * scale},
                                 {x, cy + 14 * scale, 26 * scale}};
    PaintBlob(cr, crown, leaves, Darker(leaves, 0.25), ink, 2.5 * scale, 7 * scale);
    // Light dots on the leaves.
    Lcg random(static_cast<uint32_t>(x * 7 + groundY));
    SetColour(cr, Lighter(leaves, 0.35));
    for (int i = 0; i < 6; ++i) {
        double dx = random.Range(-28, 20) * scale, dy = random.Range(-38, 6) * scale;
        cairo_arc(cr, x + dx, cy + dy, 3 * scale, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void PaintGround(cairo_t* cr, double width, double height, double y, uint32_t seed) {
    // Earth.
    cairo_rectangle(cr, 0, y + 16, width, height - y);
    SetVerticalGradient(cr, y + 16, height, {{0, Hex(0xb8743a)}, {1, Hex(0x8f5426)}});
    cairo_fill(cr);
    Lcg random(seed);
    for (int i = 0; i < static_cast<int>(width / 9); ++i) {
        // Pebbles start at y + 40, so even the largest, radius 5, stays clear of the grass that
        // ends at y + 30. The picture must reach more than 44 below y for this range to be in
        // order.
        double px = random.Range(0, width), py = random.Range(y + 40, height - 4);
        double r = random.Range(2, 5);
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_scale(cr, 1.4, 1);
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        cairo_restore(cr);
        SetColour(cr, Hex(0x7a4520));
        cairo_fill(cr);
    }
    // Grass with a scalloped lower edge.
    cairo_move_to(cr, -5, y);
    cairo_line_to(cr, width + 5, y);
    cairo_line_to(cr, width + 5, y + 22);
    // The scallops go from right to left because an arc from 0 to pi starts at its right end and
    // passes through the bottom. Each ends where the next begins: for a width of 800 the first
    // runs from 805 to 789.
    for (double x = width + 5; x >= -5; x -= 16) {
        cairo_arc(cr, x - 8, y + 22, 8, 0, M_PI);
    }
    cairo_close_path(cr);
    SetVerticalGradient(cr, y, y + 30, {{0, Hex(0x8fe060)}, {0.5, Hex(0x5fbf3a)}, {1, Hex(0x3f9a28)}});
    cairo_fill_preserve(cr);
    SetColour(cr, Hex(0x2f6a1c));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Blades along the top.
    cairo_move_to(cr, -5, y + 2);
    for (double x = -5; x <= width + 5; x += 8) {
        cairo_line_to(cr, x + 4, y - 6);
        cairo_line_to(cr, x + 8, y + 2);
    }
    cairo_line_to(cr, width + 5, y + 8);
    cairo_line_to(cr, -5, y + 8);
    cairo_close_path(cr);
    SetColour(cr, Hex(0x8fe060));
    cairo_fill(cr);
    // The zigzag is laid out again as an open path, so the stroke follows the blades and not the
    // sides and bottom of the filled strip.
    cairo_move_to(cr, -5, y + 2);
    for (double x = -5; x <= width + 5; x += 8) {
        cairo_line_to(cr, x + 4, y - 6);
        cairo_line_to(cr, x + 8, y + 2);
    }
    SetColour(cr, Hex(0x2f6a1c));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void PaintFlower(cairo_t* cr, double x, double y, double size, const Colour& petals) {
    Colour ink = InkColour();
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y + size * 2.2);
    SetColour(cr, Hex(0x2f7a1c));
    cairo_set_line_width(cr, std::max(1.5, size * 0.3));
    cairo_stroke(cr);
    // Petal centres lie 0.75 size from the middle and about 0.88 size apart, less than two radii,
    // so neighbours overlap. Outlining each before the next is filled makes them look stacked, and
    // the yellow centre then covers the gap between them.
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * M_PI / 5;
        cairo_arc(cr, x + std::cos(a) * size * 0.75, y + std::sin(a) * size * 0.75, size * 0.55, 0, 2 * M_PI);
        SetColour(cr, petals);
        cairo_fill_preserve(cr);
        SetColour(cr, ink);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    cairo_arc(cr, x, y, size * 0.45, 0, 2 * M_PI);
    FillAndOutline(cr, Hex(0xffd23a), ink, 1.2);
}

namespace {

void PaintStars(cairo_t* cr, double alpha) {
    Lcg random(23);
    for (int i = 0; i < 40; ++i) {
        double x = random.Range(0, 800), y = random.Range(0, 240), r = random.Range(1.5, 3.5);
        // Both thin diamonds run the same way round and share one fill, so a translucent star is
        // not brighter where they cross.
        cairo_move_to(cr, x - r * 2, y);
        cairo_line_to(cr, x, y - r * 0.4);
        cairo_line_to(cr, x + r * 2, y);
        cairo_line_to(cr, x, y + r * 0.4);
        cairo_close_path(cr);
        cairo_move_to(cr, x, y - r * 2);
        cairo_line_to(cr, x + r * 0.4, y);
        cairo_line_to(cr, x, y + r * 2);
        cairo_line_to(cr, x - r * 0.4, y);
        cairo_close_path(cr);
        SetColour(cr, Hex(0xfff8d0, alpha));
        cairo_fill(cr);
    }
}

// Clouds wrap around the picture's width as they drift.
double Drift(double x, double shift, double speed) {
    // The result lies from -100 up to 900, which lets a cloud leave the picture completely before
    // it jumps to the other side. For x 90, shift -300 and speed 1 the remainder is -110, which
    // becomes 890 and gives 790.
    double moved = std::fmod(x + shift * speed + 100, 1000.0);
    return (moved < 0 ? moved + 1000 : moved) - 100;
}

void PaintLand(cairo_t* cr) {
    PaintHills(cr, 800, 600, HillLook{Hex(0xa8dca0), Hex(0x86c486), Hex(0x5f9a6a), 330, 70, 7, 0});
    PaintHills(cr, 800, 600, HillLook{Hex(0x7fd05a), Hex(0x4ea83a), Hex(0x2f6a1c), 420, 60, 3, 200});
    PaintTree(cr, 70, 470, 1.1, Hex(0x4fb83a));
    PaintTree(cr, 735, 480, 1.2, Hex(0x5cc445));
    PaintTree(cr, 690, 440, 0.7, Hex(0x46a836));
    PaintGround(cr, 800, 600, 545, 11);
    const uint32_t petals[] = {0xff6a8a, 0xffffff, 0xb48aff, 0xff9a3a};
    Lcg random(5);
    for (int i = 0; i < 9; ++i) {
        // Five flowers go to the left edge and four to the right, leaving the middle of the meadow
        // free.
        double x = i < 5 ? random.Range(10, 130) : random.Range(670, 790);
        PaintFlower(cr, x, random.Range(505, 530), 5, Hex(petals[i % 4]));
    }
}

}  // namespace

void PaintMeadow(cairo_t* cr, const MeadowLook& look) {
    PaintSky(cr, 800, 600, look.sky);
    if (look.starAlpha > 0) {
        PaintStars(cr, look.starAlpha);
    }
    PaintSun(cr, look.sunX, look.sunY, look.sunRadius, look.sunBody, look.sunGlow);
    PaintSunFace(cr, look.sunX, look.sunY, look.sunRadius);
    const struct {
        double x, y, scale, speed;
    } clouds[] = {{90, 48, 0.75, 1.0}, {470, 40, 0.55, 0.7}, {75, 250, 0.5, 1.3}, {730, 230, 0.45, 0.9}};
    // Clouds are outside the tinted group, so they take a weaker share of the tint here: an alpha
    // of 0.5 gives a mix of 0.3. Alpha is then set to 1, because the overlapping circles of a
    // translucent cloud would show through.
    Colour cloudBody = Mix(Hex(0xffffff), look.landTint, look.landTint.alpha * 0.6);
    cloudBody.alpha = 1;
    for (const auto& cloud : clouds) {
        PaintCloud(cr, Drift(cloud.x, look.cloudShift, cloud.speed), cloud.y, cloud.scale, cloudBody);
    }
    cairo_push_group(cr);
    PaintLand(cr);
    if (look.heroScale > 0) {
        PaintHero(cr, look.heroX, 556, look.heroScale, look.heroWave);
    }
    if (look.landTint.alpha > 0) {
        // ATOP colours just what the group already holds, so the tint follows the outline of
        // hills, trees and hero and leaves the sky behind them alone.
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        SetColour(cr, look.landTint);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

}  // namespace disc
