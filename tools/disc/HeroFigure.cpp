/*
 * Paints the waving boy of the menus from fixed coordinates; the raised forearm is the one part
 * that moves. PaintHero puts the origin on the ground between the feet, so heights are negative y,
 * then scales the drawing and paints from back to front. Head draws in that same space and comes
 * after the shirt, so the face lies over the collar.
 */
#include "tools/disc/HeroFigure.h"

#include <cmath>

#include "tools/disc/Paint.h"
#include "tools/disc/Scenery.h"

namespace disc {
namespace {

using Point2 = PathPoint;

const Colour kSkin = Hex(0xffd2a8);
const Colour kShirt = Hex(0xe8503a);
const Colour kTrousers = Hex(0x3a6fd0);
const Colour kHair = Hex(0x8a4a1e);

// Expects the origin at the feet, as PaintHero sets it: the face is a circle of radius 26 centred
// 140 above the ground. The ear goes first, so the face covers its inner part.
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
        EllipsePath(cr, ex, -138, 5.5, 7);
        FillAndOutline(cr, Hex(0xffffff), ink, 2);
        cairo_arc(cr, ex + 1.8, -137, 2.8, 0, 2 * M_PI);
        SetColour(cr, ink);
        cairo_fill(cr);
    }
    EllipsePath(cr, 21, -128, 4.5, 3);
    SetColour(cr, Hex(0xff8a7a, 0.7));
    cairo_fill(cr);
    // Cairo's angles grow clockwise on the screen, so this arc runs along the underside of the
    // circle and reads as a smile.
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
    CartoonStroke(cr, {{-16, -104}, {-26, -84}}, 13, kShirt, 5);
    CartoonStroke(cr, {{-26, -84}, {-24, -66}}, 10, kSkin, 5);
    cairo_arc(cr, -24, -62, 7, 0, 2 * M_PI);
    FillAndOutline(cr, kSkin, ink, 2.5);
    // Legs and shoes.
    CartoonStroke(cr, {{-8, -62}, {-12, -34}, {-12, -12}}, 16, kTrousers, 5);
    CartoonStroke(cr, {{8, -62}, {12, -34}, {14, -12}}, 16, kTrousers, 5);
    for (double fx : {-14.0, 16.0}) {
        EllipsePath(cr, fx, -7, 13, 7.5);
        // Cairo does not save the path with the state: the restore drops the gradient but leaves
        // the ellipse in place for the stroke.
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
    // The forearm is 22 long and is measured from straight up: angle 0 puts the hand at (34,
    // -140), and a positive angle swings it outward, away from the head.
    Point2 hand{elbow.x + 22 * std::sin(waveAngle), elbow.y - 22 * std::cos(waveAngle)};
    CartoonStroke(cr, {shoulder, elbow}, 13, kShirt, 5);
    CartoonStroke(cr, {elbow, hand}, 10, kSkin, 5);
    cairo_arc(cr, hand.x, hand.y, 8, 0, 2 * M_PI);
    FillAndOutline(cr, kSkin, ink, 2.5);
    cairo_restore(cr);
}

}  // namespace disc
