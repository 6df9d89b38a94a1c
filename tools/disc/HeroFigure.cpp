#include "tools/disc/HeroFigure.h"

#include <cmath>

#include "tools/disc/Paint.h"
#include "tools/disc/Scenery.h"

namespace disc {
namespace {

struct Point2 {
    double x, y;
};

const Colour kSkin = Hex(0xffd2a8);
const Colour kShirt = Hex(0xe8503a);
const Colour kTrousers = Hex(0x3a6fd0);
const Colour kHair = Hex(0x8a4a1e);

// A limb drawn three times: dark outline, body colour, then a thinner highlight nudged toward the light.
void Limb(cairo_t* cr, const std::initializer_list<Point2>& points, double width, const Colour& body) {
    auto path = [&](double dx, double dy) {
        bool first = true;
        for (const Point2& p : points) {
            if (first) {
                cairo_move_to(cr, p.x + dx, p.y + dy);
                first = false;
            } else {
                cairo_line_to(cr, p.x + dx, p.y + dy);
            }
        }
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    path(0, 0);
    SetColour(cr, InkColour());
    cairo_set_line_width(cr, width + 5);
    cairo_stroke(cr);
    path(0, 0);
    SetColour(cr, body);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    path(-width * 0.18, -width * 0.12);
    SetColour(cr, Lighter(body, 0.3));
    cairo_set_line_width(cr, width * 0.3);
    cairo_stroke(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void Head(cairo_t* cr) {
    Colour ink = InkColour();
    // Ear, face, hair cap with a fringe, then the face details.
    cairo_arc(cr, -22, -138, 7, 0, 2 * M_PI);
    FillAndOutline(cr, kSkin, ink, 3);
    cairo_arc(cr, 0, -140, 26, 0, 2 * M_PI);
    FillAndOutline(cr, kSkin, ink, 3.5);
    cairo_move_to(cr, -28, -136);
    cairo_curve_to(cr, -32, -178, 30, -180, 28, -140);
    cairo_curve_to(cr, 22, -152, 10, -150, 2, -156);
    cairo_curve_to(cr, -6, -148, -18, -150, -28, -136);
    cairo_close_path(cr);
    FillAndOutline(cr, kHair, ink, 3);
    cairo_move_to(cr, -10, -166);
    cairo_curve_to(cr, -2, -170, 8, -170, 14, -164);
    SetColour(cr, Lighter(kHair, 0.35));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (double ex : {4.0, 16.0}) {
        Ellipse(cr, ex, -138, 5.5, 7);
        FillAndOutline(cr, Hex(0xffffff), ink, 2);
        cairo_arc(cr, ex + 1.8, -137, 2.8, 0, 2 * M_PI);
        SetColour(cr, ink);
        cairo_fill(cr);
    }
    Ellipse(cr, 21, -128, 4.5, 3);
    SetColour(cr, Hex(0xff8a7a, 0.7));
    cairo_fill(cr);
    cairo_arc(cr, 7, -129, 8, M_PI * 0.2, M_PI * 0.75);
    SetColour(cr, ink);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

}  // namespace

void PaintHero(cairo_t* cr, double x, double groundY, double scale, double waveAngle) {
    Colour ink = InkColour();
    cairo_save(cr);
    cairo_translate(cr, x, groundY);
    cairo_scale(cr, scale, scale);
    // Back arm hangs down.
    Limb(cr, {{-16, -104}, {-26, -84}}, 13, kShirt);
    Limb(cr, {{-26, -84}, {-24, -66}}, 10, kSkin);
    cairo_arc(cr, -24, -62, 7, 0, 2 * M_PI);
    FillAndOutline(cr, kSkin, ink, 2.5);
    // Legs and shoes.
    Limb(cr, {{-8, -62}, {-12, -34}, {-12, -12}}, 16, kTrousers);
    Limb(cr, {{8, -62}, {12, -34}, {14, -12}}, 16, kTrousers);
    for (double fx : {-14.0, 16.0}) {
        Ellipse(cr, fx, -7, 13, 7.5);
        cairo_save(cr);
        SetVerticalGradient(cr, -14, 0, {{0, Hex(0xffffff)}, {1, Hex(0xc8c8c8)}});
        cairo_fill_preserve(cr);
        cairo_restore(cr);
        SetColour(cr, ink);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // Shirt.
    RoundedRectPath(cr, -21, -114, 42, 58, 12);
    cairo_save(cr);
    SetVerticalGradient(cr, -114, -56, {{0, Lighter(kShirt, 0.15)}, {1, Darker(kShirt, 0.15)}});
    cairo_fill_preserve(cr);
    cairo_restore(cr);
    SetColour(cr, ink);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    cairo_arc(cr, 6, -88, 7, 0, 2 * M_PI);  // a round yellow badge on the shirt
    FillAndOutline(cr, Hex(0xffd23a), ink, 2);
    Head(cr);
    // Waving arm in front.
    Point2 shoulder{16, -104}, elbow{34, -118};
    Point2 hand{elbow.x + 22 * std::sin(waveAngle), elbow.y - 22 * std::cos(waveAngle)};
    Limb(cr, {shoulder, elbow}, 13, kShirt);
    Limb(cr, {elbow, hand}, 10, kSkin);
    cairo_arc(cr, hand.x, hand.y, 8, 0, 2 * M_PI);
    FillAndOutline(cr, kSkin, ink, 2.5);
    cairo_restore(cr);
}

}  // namespace disc
