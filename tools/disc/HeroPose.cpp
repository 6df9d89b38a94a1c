/*
 * Turns a pose, given as joint angles, into a cartoon figure painted with cairo. The figure's
 * origin lies on the ground line, heights are negative y, and the front is toward positive x;
 * callers that want it looking left mirror the context first. Limbs are first placed as chains of
 * points from hip and shoulder, and then painted from back to front so that nearer parts cover
 * farther ones. The same leg placement also yields the hip height at which the lower foot rests on
 * the ground, so pictures and standing heights agree. Poses can also be blended to make in-between
 * frames.
 */
#include "tools/disc/HeroPose.h"

#include <algorithm>
#include <cmath>

#include "tools/disc/Scenery.h"

namespace disc {
namespace {

using P2 = PathPoint;

// Angles are measured from straight down and grow toward the front, because y increases downward:
// angle 0 adds only to y, and a quarter turn of length 10 from (0, 0) ends at (10, 0). Every limb
// and hem below relies on this convention.
P2 Along(P2 from, double angle, double length) {
    return {from.x + length * std::sin(angle), from.y + length * std::cos(angle)};
}

// Matches the shoe drawn in PaintShoe: its ellipse reaches 1.5 + 5.2 = 6.7 below the ankle, and
// half of the 2.4 outline brings that to 7.9. Change the two together, or standing figures will
// float or sink.
constexpr double kFootLift = 8;       // the ankle's height above the sole
constexpr double kTuckedThigh = 1.1;  // a thigh raised this far forward of the torso is tucked

void Dot(cairo_t* cr, P2 c, double r, const Colour& fill) {
    cairo_arc(cr, c.x, c.y, r, 0, 2 * M_PI);
    FillAndOutline(cr, fill, InkColour(), 2.2);
}

struct Leg {
    P2 hip, knee, ankle;
    double footAngle;
};

// The knee is subtracted, so a positive value folds the shin backward: hip 0.5 with knee 0.8 gives
// a shin angle of -0.3.
Leg PlaceLeg(const FigureLook& look, P2 hip, double hipAngle, double knee, double toe) {
    Leg leg;
    leg.hip = hip;
    leg.knee = Along(hip, hipAngle, look.thigh);
    double shinAngle = hipAngle - knee;
    leg.ankle = Along(leg.knee, shinAngle, look.shin);
    // The foot follows the shin only in part and within limits, so a strongly folded leg does not
    // twist the ankle too far. The toe is added after the clamp and can therefore go beyond those
    // limits. For a shin at -0.3 the foot sits at -0.24 plus the toe.
    leg.footAngle = std::clamp(shinAngle * 0.8, -0.9, 1.2) + toe;
    return leg;
}

void PaintShoe(cairo_t* cr, const FigureLook& look, const Leg& leg, bool far) {
    cairo_save(cr);
    cairo_translate(cr, leg.ankle.x, leg.ankle.y);
    // The shoe is modelled flat, pointing to the front. Cairo turns positive angles from x toward
    // the downward y, the opposite sense to Along, hence the minus: a positive footAngle lifts the
    // toe.
    cairo_rotate(cr, -leg.footAngle);
    Colour shoe = far ? Darker(look.shoes, 0.18) : look.shoes;
    EllipsePath(cr, 4, 1.5, 9.5, 5.2);
    // Saving the context does not save the path, so the outline kept by the preserving fill
    // survives the restore and can be stroked, while the gradient source is dropped. The same
    // pattern recurs in the larger shapes below.
    cairo_save(cr);
    SetVerticalGradient(cr, -4, 7, {{0, Lighter(shoe, 0.2)}, {1, Darker(shoe, 0.2)}});
    cairo_fill_preserve(cr);
    cairo_restore(cr);
    SetColour(cr, InkColour());
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    // The sole.
    cairo_move_to(cr, -4.5, 5);
    cairo_line_to(cr, 12, 5);
    SetColour(cr, Darker(shoe, 0.45));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A figure in a dress has bare legs with socks, so look.legs counts only for the others. The far
// limb is darkened to set it apart from the near one where they cross.
void PaintLeg(cairo_t* cr, const FigureLook& look, const Leg& leg, bool far) {
    Colour legs = far ? Darker(look.legs, 0.16) : look.legs;
    if (look.dress) {
        CartoonStroke(cr, {leg.hip, leg.knee, leg.ankle}, 9.5, far ? Darker(look.skin, 0.12) : look.skin,
                      4.5);
        // The sock begins 35% of the way from the ankle to the knee. Taking the point on the shin
        // itself keeps the sock aligned however the knee is bent.
        P2 sockTop = {leg.ankle.x + (leg.knee.x - leg.ankle.x) * 0.35,
                      leg.ankle.y + (leg.knee.y - leg.ankle.y) * 0.35};
        CartoonStroke(cr, {sockTop, leg.ankle}, 10, far ? Darker(look.socks, 0.14) : look.socks, 4.5);
    } else {
        CartoonStroke(cr, {leg.hip, leg.knee, leg.ankle}, 13, legs, 4.5);
    }
    // The shoe comes last so that it covers the open end of the leg or sock at the ankle.
    PaintShoe(cr, look, leg, far);
}

struct Arm {
    P2 shoulder, elbow, hand;
};

// The elbow is added where PlaceLeg subtracts the knee, so a positive bend brings the forearm
// forward. A raised arm at 3.0 with an elbow of -0.3 has its forearm at 2.7, still nearly straight
// up.
Arm PlaceArm(const FigureLook& look, P2 shoulder, double angle, double elbow) {
    Arm arm;
    arm.shoulder = shoulder;
    arm.elbow = Along(shoulder, angle, look.upperArm);
    arm.hand = Along(arm.elbow, angle + elbow, look.forearm);
    return arm;
}

void PaintArm(cairo_t* cr, const FigureLook& look, const Arm& arm, bool far) {
    Colour sleeve = far ? Darker(look.top, 0.16) : look.top;
    Colour skin = far ? Darker(look.skin, 0.12) : look.skin;
    // A child's sleeve stops three quarters of the way down the upper arm. The grown-up's runs a
    // tenth past the elbow along the line of the upper arm, so it overlaps the start of the
    // forearm.
    P2 cuff = {arm.shoulder.x + (arm.elbow.x - arm.shoulder.x) * (look.grownUp ? 1.1 : 0.75),
               arm.shoulder.y + (arm.elbow.y - arm.shoulder.y) * (look.grownUp ? 1.1 : 0.75)};
    // The forearm goes first so that the sleeve covers its upper end, and the hand goes last to
    // cover the wrist.
    CartoonStroke(cr, {arm.elbow, arm.hand}, 8, skin, 4.5);
    if (look.grownUp) {
        CartoonStroke(cr, {arm.shoulder, arm.elbow, cuff}, 11, sleeve, 4.5);
    } else {
        CartoonStroke(cr, {arm.shoulder, cuff}, 11.5, sleeve, 4.5);
    }
    Dot(cr, arm.hand, 5.6, skin);
}

// The skirt's hem, in the torso's frame: each edge hangs along a thigh with some flare, pulled toward
// where down is in the world (lean and spin turn the torso away from it), so the skirt swings with the legs
// and the motion and opens over thighs raised in a tuck.
struct Hem {
    double back, front;  // angles from the torso's down, positive toward the front
};

// Brings an angle into the range from -pi to pi. Without this, a somersault near its end would
// still count as almost a full turn: -6.0 becomes about 0.28, which the clamp in SkirtHem leaves
// alone, whereas -6.0 itself would be pinned to the limit.
double Wrapped(double angle) {
    return std::remainder(angle, 2 * M_PI);
}

Hem SkirtHem(const Pose& pose) {
    const double lean = pose.lean + pose.spin;
    const double thighBack = std::min(pose.hip[0], pose.hip[1]) - pose.lean;
    const double thighFront = std::max(pose.hip[0], pose.hip[1]) - pose.lean;
    // The world's down seen from the torso, kept within reach of the waist.
    const double hang = std::clamp(Wrapped(-lean), -0.6, 0.6);
    Hem hem;
    // Only a thigh behind the torso pulls the back edge and only one ahead of it pulls the front
    // edge; 0.42 is the flare left when neither does. Upright with thighs at -0.3 and 0.4, the
    // edges hang at -0.66 and 0.74. With both thighs at 1.5 the back stays at -0.42 while the
    // front opens to 1.62.
    hem.back = std::min(thighBack, 0.0) * 0.8 + hang * 0.4 - 0.42;
    hem.front = std::max(thighFront, 0.0) * 0.8 + hang * 0.4 + 0.42;
    // The limits keep the two edges on opposite sides of the torso's axis, at least 0.4 apart, so
    // the skirt cannot close up or cross itself. The front may open wider than the back to make
    // room for a tuck.
    hem.back = std::clamp(hem.back, -1.5, -0.2);
    hem.front = std::clamp(hem.front, 0.2, 1.9);
    return hem;
}

// Expects the context already moved and turned by PaintTorso, with the hip at the origin. w is the
// bodice's width and t the torso's length; the edges start one unit inside the bodice so the skirt
// joins it without a step.
void PaintSkirt(cairo_t* cr, const FigureLook& look, const Hem& hem, double w, double t) {
    const double waist = -t * 0.45, length = 26;
    const P2 backWaist{-w / 2 + 1, waist}, frontWaist{w / 2 - 1, waist};
    // The corners hang 20 units from points just above the hip line, while the middle of the hem
    // reaches 24, which gives the lower edge its curve even when both edges hang evenly.
    const P2 backHem = Along({-w / 2 + 1, -4}, hem.back, length - 6);
    const P2 frontHem = Along({w / 2 - 1, -4}, hem.front, length - 6);
    // The hem bows away from the waist between its corners.
    const double midAngle = (hem.back + hem.front) / 2;
    const P2 bow = Along({0, -2}, midAngle, length - 2);
    cairo_move_to(cr, backWaist.x, backWaist.y);
    cairo_curve_to(cr, backWaist.x - 1, -4, backHem.x + 2 * std::cos(hem.back), backHem.y - 6, backHem.x,
                   backHem.y);
    cairo_curve_to(cr, bow.x - w * 0.4, bow.y + 3, bow.x + w * 0.4, bow.y + 3, frontHem.x, frontHem.y);
    cairo_curve_to(cr, frontHem.x, frontHem.y - 6, frontWaist.x + 1, -4, frontWaist.x, frontWaist.y);
    cairo_close_path(cr);
    cairo_save(cr);
    SetVerticalGradient(cr, waist, bow.y, {{0, look.top}, {1, Darker(look.top, 0.2)}});
    cairo_fill_preserve(cr);
    cairo_restore(cr);
    SetColour(cr, InkColour());
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Folds from the waist toward the hem.
    SetColour(cr, Darker(look.top, 0.28));
    cairo_set_line_width(cr, 1.6);
    for (double k : {0.25, 0.5, 0.75}) {
        // Each fold takes a direction between the two edges in proportion to its place across the
        // waist, so the folds fan out with the skirt. With edges at -0.66 and 0.74 the middle fold
        // hangs at 0.04, almost straight down.
        const double angle = hem.back + (hem.front - hem.back) * k;
        const P2 from{-w / 2 + w * k, waist + 6};
        const P2 to = Along({-w / 2 + w * k, -3}, angle, length - 8);
        cairo_move_to(cr, from.x, from.y);
        cairo_line_to(cr, to.x, to.y);
    }
    cairo_stroke(cr);
}

// Chooses between a dress, a coat and a plain top, with the dress winning if both flags are set.
// The hem is used only for the dress; the coat keeps a fixed outline however the legs move.
void PaintTorso(cairo_t* cr, const FigureLook& look, P2 hip, double lean, const Hem& hem) {
    cairo_save(cr);
    cairo_translate(cr, hip.x, hip.y);
    // Turning (0, -t) by the lean gives the same point that PaintFigure computes for the shoulder,
    // so the arms and head stay attached. Any change to how the lean is applied has to be made in
    // both places.
    cairo_rotate(cr, lean);
    const double t = look.torso;
    const double w = look.grownUp ? 27 : 25;
    if (look.dress || look.grownUp) {
        // Bodice, then a skirt or coat flaring from the waist.
        RoundedRectPath(cr, -w / 2, -t - 5, w, t + 4, 9);
        cairo_save(cr);
        SetVerticalGradient(cr, -t - 5, 0, {{0, Lighter(look.top, 0.15)}, {1, Darker(look.top, 0.1)}});
        cairo_fill_preserve(cr);
        cairo_restore(cr);
        SetColour(cr, InkColour());
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        if (look.dress) {
            PaintSkirt(cr, look, hem, w, t);
            // A white collar.
            cairo_move_to(cr, -5, -t - 4);
            cairo_curve_to(cr, -2, -t + 4, 8, -t + 4, 11, -t - 3);
            cairo_close_path(cr);
            FillAndOutline(cr, Hex(0xffffff), InkColour(), 2);
            cairo_arc(cr, 5, -t * 0.62, 5.5, 0, 2 * M_PI);
            FillAndOutline(cr, look.badge, InkColour(), 1.8);
            // The dress paints its own badge and leaves early, so this restore has to balance the
            // save at the top; otherwise the head and near arm would be drawn in the torso's
            // frame.
            cairo_restore(cr);
            return;
        }
        // The coat's length follows the thigh: the rescuer's 29 gives a hem 35 below the hip, a
        // little past the knee of a straight leg.
        const double hemRow = look.thigh + 6;
        const double flare = 6;
        cairo_move_to(cr, -w / 2 + 1, -t * 0.45);
        cairo_curve_to(cr, -w / 2 - flare * 0.3, -4, -w / 2 - flare, hemRow - 6, -w / 2 - flare, hemRow);
        cairo_curve_to(cr, -w / 4, hemRow + 4, w / 4, hemRow + 4, w / 2 + flare, hemRow);
        cairo_curve_to(cr, w / 2 + flare, hemRow - 6, w / 2 + flare * 0.3, -4, w / 2 - 1, -t * 0.45);
        cairo_close_path(cr);
        cairo_save(cr);
        SetVerticalGradient(cr, -t * 0.45, hemRow, {{0, look.top}, {1, Darker(look.top, 0.2)}});
        cairo_fill_preserve(cr);
        cairo_restore(cr);
        SetColour(cr, InkColour());
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // Folds or the coat's front edge.
        SetColour(cr, Darker(look.top, 0.28));
        cairo_set_line_width(cr, 1.6);
        static const double kFolds[] = {-6.0, 2.0, 9.0};
        for (double fx : kFolds) {
            if (fx != 2.0) {
                continue;
            }
            cairo_move_to(cr, fx * 0.6, -t * 0.3);
            cairo_line_to(cr, fx * 1.3, hemRow - 1);
        }
        cairo_stroke(cr);
    } else {
        // The top reaches 6 units below the hip, so it overlaps the upper ends of the legs, which
        // are already painted, and leaves room for the belt line at 2.
        RoundedRectPath(cr, -w / 2, -t - 5, w, t + 11, 10);
        cairo_save(cr);
        SetVerticalGradient(cr, -t - 5, 6, {{0, Lighter(look.top, 0.15)}, {1, Darker(look.top, 0.15)}});
        cairo_fill_preserve(cr);
        cairo_restore(cr);
        SetColour(cr, InkColour());
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // A belt line over the trousers.
        cairo_move_to(cr, -w / 2 + 2, 2);
        cairo_line_to(cr, w / 2 - 2, 2);
        SetColour(cr, Darker(look.top, 0.35));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // A badge on the chest.
    cairo_arc(cr, 5, -t * 0.62, look.grownUp ? 5 : 5.5, 0, 2 * M_PI);
    FillAndOutline(cr, look.badge, InkColour(), 1.8);
    cairo_restore(cr);
}

void PaintEye(cairo_t* cr, double x, double y, Face face, double r) {
    Colour ink = InkColour();
    if (face == Face::Closed) {
        // With y pointing down, an arc from 0.1 to 0.9 of pi is the lower part of the circle, so
        // the closed lid sags in the middle.
        cairo_arc(cr, x, y, r * 0.8, M_PI * 0.1, M_PI * 0.9);
        SetColour(cr, ink);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
        return;
    }
    EllipsePath(cr, x, y, r * 0.8, r);
    FillAndOutline(cr, Hex(0xffffff), ink, 1.8);
    if (face == Face::Dizzy) {
        // A spiral of a dazed eye.
        cairo_move_to(cr, x, y);
        for (int i = 1; i <= 14; ++i) {
            // The spiral ends at 14 * 0.055 = 0.77 of r, just inside the eye's narrower half-width
            // of 0.8 r, so it does not spill over the rim. Changing the step count calls for
            // changing the growth as well.
            double a = i * 0.75, rr = r * 0.055 * i;
            cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
        }
        SetColour(cr, ink);
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
        return;
    }
    // The pupil sits toward the front, so the figure looks where it is going. Every expression
    // other than the closed and dizzy ones shares this eye.
    cairo_arc(cr, x + r * 0.3, y + 0.5, r * 0.45, 0, 2 * M_PI);
    SetColour(cr, ink);
    cairo_fill(cr);
    cairo_arc(cr, x + r * 0.45, y - r * 0.25, r * 0.17, 0, 2 * M_PI);
    SetColour(cr, Hex(0xffffff));
    cairo_fill(cr);
}

void PaintMouth(cairo_t* cr, double x, double y, Face face) {
    Colour ink = InkColour();
    // This pen serves the mouths that are plain strokes; the filled ones pass their own outline to
    // FillAndOutline.
    SetColour(cr, ink);
    cairo_set_line_width(cr, 2.2);
    switch (face) {
        case Face::Grin:
            cairo_move_to(cr, x - 7, y - 2);
            cairo_curve_to(cr, x - 5, y + 7, x + 5, y + 7, x + 6, y - 3);
            cairo_close_path(cr);
            FillAndOutline(cr, Hex(0xb8323a), ink, 2);
            break;
        case Face::Oh:
            EllipsePath(cr, x, y + 1, 3.5, 4.5);
            FillAndOutline(cr, Hex(0x8a2230), ink, 2);
            break;
        case Face::Grit:
            cairo_move_to(cr, x - 6, y + 1);
            cairo_line_to(cr, x + 5, y - 1);
            cairo_stroke(cr);
            break;
        case Face::Dizzy:
            cairo_move_to(cr, x - 6, y + 2);
            cairo_curve_to(cr, x - 3, y - 2, x, y + 4, x + 5, y);
            cairo_stroke(cr);
            break;
        // Smile lands here, and so does Closed, whose only difference is in the eyes. The arc is
        // the bottom of a circle centred above the mouth, so its ends turn up.
        default:
            cairo_arc(cr, x - 1, y - 4, 7, M_PI * 0.2, M_PI * 0.8);
            cairo_stroke(cr);
            break;
    }
}

// Draws in the head's frame, with all positions in multiples of the radius r so that the hair
// scales with the head. A grown-up gets only the fringe at the back, whatever the ponytail flag
// says.
void PaintHair(cairo_t* cr, const FigureLook& look, double r) {
    Colour ink = InkColour();
    if (look.grownUp) {
        // A grey fringe round the back and a bald crown with a shine.
        cairo_move_to(cr, -r * 1.02, -r * 0.05);
        cairo_curve_to(cr, -r * 1.2, -r * 0.7, -r * 0.6, -r * 0.9, -r * 0.25, -r * 0.55);
        cairo_curve_to(cr, -r * 0.4, -r * 0.1, -r * 0.5, r * 0.3, -r * 0.8, r * 0.55);
        cairo_close_path(cr);
        FillAndOutline(cr, look.hair, ink, 2.4);
        return;
    }
    if (look.ponytail) {
        // The tail hangs from a ribbon at the back of the head.
        cairo_move_to(cr, -r * 0.8, -r * 0.55);
        cairo_curve_to(cr, -r * 1.9, -r * 0.5, -r * 1.9, r * 0.9, -r * 1.35, r * 1.4);
        cairo_curve_to(cr, -r * 1.25, r * 0.8, -r * 1.1, r * 0.1, -r * 0.7, -r * 0.1);
        cairo_close_path(cr);
        FillAndOutline(cr, look.hair, ink, 2.4);
        EllipsePath(cr, -r * 0.95, -r * 0.55, r * 0.28, r * 0.38);
        FillAndOutline(cr, look.ribbon, ink, 2);
        EllipsePath(cr, -r * 1.3, -r * 0.8, r * 0.3, r * 0.22);
        FillAndOutline(cr, look.ribbon, ink, 2);
    }
    // A cap of hair over the back and top with a fringe above the eyes.
    cairo_move_to(cr, -r * 1.05, r * 0.35);
    cairo_curve_to(cr, -r * 1.35, -r * 0.9, -r * 0.3, -r * 1.45, r * 0.55, -r * 1.05);
    cairo_curve_to(cr, r * 0.95, -r * 0.85, r * 1.1, -r * 0.55, r * 1.05, -r * 0.3);
    cairo_curve_to(cr, r * 0.7, -r * 0.55, r * 0.4, -r * 0.45, r * 0.2, -r * 0.75);
    cairo_curve_to(cr, r * 0.05, -r * 0.4, -r * 0.3, -r * 0.45, -r * 0.45, -r * 0.2);
    cairo_curve_to(cr, -r * 0.55, r * 0.1, -r * 0.7, r * 0.3, -r * 1.05, r * 0.35);
    cairo_close_path(cr);
    FillAndOutline(cr, look.hair, ink, 2.4);
    cairo_move_to(cr, -r * 0.55, -r * 0.85);
    cairo_curve_to(cr, -r * 0.2, -r * 1.1, r * 0.2, -r * 1.1, r * 0.45, -r * 0.95);
    // A lighter streak along the crown, stroked over the filled cap.
    SetColour(cr, Lighter(look.hair, 0.35));
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    if (!look.ponytail) {
        // The boy's tuft on the crown.
        cairo_move_to(cr, -r * 0.1, -r * 1.08);
        cairo_curve_to(cr, -r * 0.05, -r * 1.5, r * 0.25, -r * 1.55, r * 0.4, -r * 1.45);
        cairo_curve_to(cr, r * 0.2, -r * 1.35, r * 0.2, -r * 1.2, r * 0.25, -r * 1.02);
        cairo_close_path(cr);
        FillAndOutline(cr, look.hair, ink, 2.2);
    }
}

// The tilt turns the head about its own centre. The order in which the parts are laid down decides
// what shows, and hair length changes that order.
void PaintHead(cairo_t* cr, const FigureLook& look, P2 centre, double tilt, Face face) {
    const double r = look.headRadius;
    Colour ink = InkColour();
    cairo_save(cr);
    cairo_translate(cr, centre.x, centre.y);
    cairo_rotate(cr, tilt);
    if (look.ponytail) {
        // The whole hair shape is painted here, and the face circle then covers the front of it.
        // That is why the fringe has to be drawn again further down for this figure, while short
        // hair is painted once, after the face.
        PaintHair(cr, look, r);  // the tail lies behind the face
    }
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_save(cr);
    SetVerticalGradient(cr, -r, r, {{0, Lighter(look.skin, 0.08)}, {1, Darker(look.skin, 0.06)}});
    cairo_fill_preserve(cr);
    cairo_restore(cr);
    SetColour(cr, ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The nose.
    cairo_arc(cr, r * 0.98, r * 0.02, r * 0.2, 0, 2 * M_PI);
    FillAndOutline(cr, look.skin, ink, 2);
    if (!look.ponytail) {
        PaintHair(cr, look, r);
    } else {
        // The girl's fringe over the face.
        cairo_move_to(cr, -r * 1.05, r * 0.35);
        cairo_curve_to(cr, -r * 1.35, -r * 0.9, -r * 0.3, -r * 1.45, r * 0.55, -r * 1.05);
        cairo_curve_to(cr, r * 1.0, -r * 0.85, r * 1.1, -r * 0.5, r * 1.0, -r * 0.25);
        cairo_curve_to(cr, r * 0.6, -r * 0.5, r * 0.3, -r * 0.5, r * 0.1, -r * 0.7);
        cairo_curve_to(cr, -r * 0.1, -r * 0.35, -r * 0.35, -r * 0.3, -r * 0.5, -r * 0.1);
        cairo_curve_to(cr, -r * 0.6, r * 0.2, -r * 0.8, r * 0.4, -r * 1.05, r * 0.35);
        cairo_close_path(cr);
        FillAndOutline(cr, look.hair, ink, 2.4);
    }
    // Ear, eyes, cheek and mouth.
    EllipsePath(cr, -r * 0.28, r * 0.12, r * 0.2, r * 0.26);
    FillAndOutline(cr, Darker(look.skin, 0.05), ink, 2);
    PaintEye(cr, r * 0.5, -r * 0.2, face, r * 0.33);
    if (look.grownUp) {
        // Spectacles: a ring slightly larger than the eye, 0.36 r against 0.33 r, with a side
        // piece running back toward the ear.
        cairo_arc(cr, r * 0.52, -r * 0.2, r * 0.36, 0, 2 * M_PI);
        SetColour(cr, ink);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
        cairo_move_to(cr, r * 0.16, -r * 0.25);
        cairo_line_to(cr, -r * 0.2, -r * 0.1);
        cairo_stroke(cr);
        // A white moustache.
        EllipsePath(cr, r * 0.72, r * 0.35, r * 0.32, r * 0.16);
        FillAndOutline(cr, look.hair, ink, 1.8);
    }
    if (look.ponytail) {
        // Lashes.
        cairo_move_to(cr, r * 0.66, -r * 0.5);
        cairo_line_to(cr, r * 0.78, -r * 0.62);
        cairo_move_to(cr, r * 0.5, -r * 0.55);
        cairo_line_to(cr, r * 0.56, -r * 0.7);
        SetColour(cr, ink);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    EllipsePath(cr, r * 0.55, r * 0.32, r * 0.2, r * 0.12);
    SetColour(cr, Hex(0xff8a7a, 0.75));
    cairo_fill(cr);
    PaintMouth(cr, r * 0.62, r * 0.58, face);
    cairo_restore(cr);
}

// The phase counts turns, so 0 and 1 give the same picture and a loop closes without a jump. The
// stars sit a third of a turn apart on a flattened ring above the head: with r = 17.5 and phase 0
// the first lies 22.75 in front of the head's centre and about 21.9 above it.
void PaintStars(cairo_t* cr, P2 head, double r, double phase) {
    for (int i = 0; i < 3; ++i) {
        double a = phase * 2 * M_PI + i * 2 * M_PI / 3;
        double sx = head.x + std::cos(a) * r * 1.3, sy = head.y - r * 1.25 + std::sin(a) * r * 0.35;
        cairo_save(cr);
        cairo_translate(cr, sx, sy);
        cairo_rotate(cr, a);
        // With an empty path the first line_to acts as a move_to. A leftover point would add a
        // stray edge to the star.
        cairo_new_path(cr);
        for (int k = 0; k < 10; ++k) {
            // Ten points a tenth of a turn apart, alternating between the outer and inner radius,
            // make five tips, the first pointing up.
            double rr = k % 2 == 0 ? 5.5 : 2.4, aa = k * M_PI / 5;
            cairo_line_to(cr, rr * std::sin(aa), -rr * std::cos(aa));
        }
        cairo_close_path(cr);
        FillAndOutline(cr, Hex(0xffe04a), InkColour(), 1.6);
        cairo_restore(cr);
    }
}

// Each spot's second number is its head start in the cycle and also picks its shape: the values
// between 0.3 and 0.7 are hearts. The phase should not be negative, since fmod would then give a
// negative t.
void PaintSparkles(cairo_t* cr, double phase) {
    static const double kSpots[][2] = {{-26, 0.0}, {22, 0.35}, {-8, 0.6}, {30, 0.8}, {8, 0.15}, {-30, 0.5}};
    for (const auto& spot : kSpots) {
        double t = std::fmod(phase + spot[1], 1.0);
        // A sparkle climbs from 10 to 120 above the ground while its size grows from 1 to 6 at
        // mid-flight and shrinks again, which softens the jump back to the start. At phase 0.5 the
        // spot with 0.8 has t = 0.3 and a height of 43.
        double y = -10 - t * 110, x = spot[0] + 6 * std::sin(t * 9);
        double r = 5 * std::sin(M_PI * t) + 1;
        bool heart = spot[1] > 0.3 && spot[1] < 0.7;
        if (heart) {
            cairo_move_to(cr, x, y + r);
            cairo_curve_to(cr, x - r * 2, y - r * 0.4, x - r * 0.8, y - r * 1.8, x, y - r * 0.6);
            cairo_curve_to(cr, x + r * 0.8, y - r * 1.8, x + r * 2, y - r * 0.4, x, y + r);
            FillAndOutline(cr, Hex(0xff5a7a), InkColour(), 1.5);
        } else {
            cairo_move_to(cr, x, y - r * 1.6);
            // Both control points lie at the centre, which pulls the sides inward and leaves four
            // thin tips.
            cairo_curve_to(cr, x, y, x, y, x + r * 1.6, y);
            cairo_curve_to(cr, x, y, x, y, x, y + r * 1.6);
            cairo_curve_to(cr, x, y, x, y, x - r * 1.6, y);
            cairo_curve_to(cr, x, y, x, y, x, y - r * 1.6);
            FillAndOutline(cr, Hex(0xfff07a), Hex(0xe0a020), 1.2);
        }
    }
}

// Paints speed lines trailing behind the hand and a burst just ahead of it, both growing with
// strength. At strength 1 the lines start 32 units behind the hand and the burst's long points
// reach 12 against 4 for the short ones.
void PaintSwoosh(cairo_t* cr, P2 hand, double strength) {
    if (strength <= 0) {
        return;
    }
    for (int i = 0; i < 3; ++i) {
        double dy = (i - 1) * 6;
        cairo_move_to(cr, hand.x - 10 - 22 * strength, hand.y + dy * 1.3);
        cairo_line_to(cr, hand.x - 8, hand.y + dy);
        SetColour(cr, Hex(0xffffff));
        cairo_set_line_width(cr, 3.5 - i % 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    for (int k = 0; k < 8; ++k) {
        double a = k * M_PI / 4, rr = k % 2 == 0 ? 9 * strength + 3 : 4;
        cairo_line_to(cr, hand.x + 9 + rr * std::cos(a), hand.y + rr * std::sin(a));
    }
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0xfff07a), Hex(0xe08a20), 1.5);
}

// A crescent in front of the figure from chest height down to the ground: the reach of the strike, so
// that it meets low opponents as well as tall ones.
void PaintSweep(cairo_t* cr, double strength) {
    if (strength <= 0) {
        return;
    }
    // The outer arc ends at -62 + 66 * sin(1.2), about half a unit above the ground, and reaches
    // 76 in front of the anchor, inside the 80 that a frame offers on that side. WriteCharacter
    // measures the box of "udar" from the drawn pixels, so altering these numbers also alters whom
    // the strike meets.
    constexpr double kCentreX = 10, kCentreY = -62, kOuter = 66;
    constexpr double kFrom = -0.9, kTo = 1.2;
    const double inner = kOuter - 16 * strength;
    cairo_new_path(cr);
    cairo_arc(cr, kCentreX, kCentreY, kOuter, kFrom, kTo);
    // The inner arc runs the opposite way so that the outline closes into a crescent. Its centre
    // lies 8 further back, so at full strength, with a radius of 50, the band is 24 thick at the
    // front and thins toward the ends.
    cairo_arc_negative(cr, kCentreX - 8, kCentreY, inner, kTo - 0.1, kFrom + 0.1);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0xfff6c8), Hex(0xf0a030), 1.5);
}

}  // namespace

Pose Lerp(const Pose& a, const Pose& b, double t) {
    auto mix = [t](double x, double y) { return x + (y - x) * t; };
    // Fields that are not mixed below, such as the face and the star and sparkle phases, switch
    // over at the midpoint. Those phases use negative values for "off", so blending them would
    // yield phases that belong to neither pose.
    Pose p = t < 0.5 ? a : b;
    // Both poses need a real height here. A height of 0 asks PaintFigure to work it out, but
    // mixing 0 with 60 halfway gives 30, which is then taken literally. Nothing clamps t, so
    // values outside 0 to 1 extrapolate.
    p.hipHeight = mix(a.hipHeight, b.hipHeight);
    p.hipX = mix(a.hipX, b.hipX);
    p.lean = mix(a.lean, b.lean);
    for (int i = 0; i < 2; ++i) {
        p.hip[i] = mix(a.hip[i], b.hip[i]);
        p.knee[i] = mix(a.knee[i], b.knee[i]);
        p.toe[i] = mix(a.toe[i], b.toe[i]);
        p.shoulder[i] = mix(a.shoulder[i], b.shoulder[i]);
        p.elbow[i] = mix(a.elbow[i], b.elbow[i]);
    }
    p.headTilt = mix(a.headTilt, b.headTilt);
    p.spin = mix(a.spin, b.spin);
    p.spinPivot = mix(a.spinPivot, b.spinPivot);
    p.swoosh = mix(a.swoosh, b.swoosh);
    p.sweep = mix(a.sweep, b.sweep);
    return p;
}

// Places both legs from a hip at the origin and takes the lower ankle, so that foot touches the
// ground and the other hangs free. Straight legs of 29 and 28 give 29 + 28 + 8 = 65. The toe does
// not matter, because it turns the foot without moving the ankle.
double StandingHipHeight(const FigureLook& look, const Pose& pose) {
    double lowest = 0;
    for (int i = 0; i < 2; ++i) {
        Leg leg = PlaceLeg(look, {0, 0}, pose.hip[i], pose.knee[i], pose.toe[i]);
        lowest = std::max(lowest, leg.ankle.y);
    }
    return lowest + kFootLift;
}

// Index 0 of the paired joints is the far side and index 1 the near side. All joints are placed
// before anything is painted, because the painting order depends on where the near hand and thigh
// end up.
void PaintFigure(cairo_t* cr, const FigureLook& look, const Pose& pose) {
    const double hipHeight = pose.hipHeight > 0 ? pose.hipHeight : StandingHipHeight(look, pose);
    cairo_save(cr);
    if (pose.spin != 0) {
        // Shifts the origin to the pivot, turns, and shifts back, so the body spins about a point
        // spinPivot above the ground instead of about its feet.
        cairo_translate(cr, 0, -pose.spinPivot);
        cairo_rotate(cr, pose.spin);
        cairo_translate(cr, 0, pose.spinPivot);
    }
    P2 hip{pose.hipX, -hipHeight};
    // For the rescuer standing upright the hip is at -65, the shoulder at -107, the neck at -112
    // and the head's centre at -126.
    P2 shoulder = {hip.x + look.torso * std::sin(pose.lean), hip.y - look.torso * std::cos(pose.lean)};
    P2 neck = {shoulder.x + 5 * std::sin(pose.lean), shoulder.y - 5 * std::cos(pose.lean)};
    // The lean and part of the tilt decide where the head sits, but PaintHead turns it by the tilt
    // alone, so leaning forward moves the face without turning it.
    double headAngle = pose.lean + pose.headTilt * 0.6;
    P2 head = {neck.x + (look.headRadius - 3) * std::sin(headAngle),
               neck.y - (look.headRadius - 3) * std::cos(headAngle)};
    Arm far = PlaceArm(look, {shoulder.x - 3, shoulder.y + 3}, pose.shoulder[0], pose.elbow[0]);
    Arm near = PlaceArm(look, {shoulder.x + 1, shoulder.y + 3}, pose.shoulder[1], pose.elbow[1]);
    Leg farLeg = PlaceLeg(look, {hip.x - 3, hip.y}, pose.hip[0], pose.knee[0], pose.toe[0]);
    Leg nearLeg = PlaceLeg(look, {hip.x + 3, hip.y}, pose.hip[1], pose.knee[1], pose.toe[1]);

    // A thigh raised forward in a tuck lies in front of a skirt; an arm raised overhead goes behind the
    // head rather than across the face.
    const bool nearLegInFront = look.dress && pose.hip[1] - pose.lean > kTuckedThigh;
    // All three conditions must hold: the hand is above the neck, the elbow is fairly straight,
    // and the hand would land on the head or within 2 units of it. An arm raised clear of the head
    // or sharply bent stays in front.
    const bool nearArmBehindHead =
        near.hand.y < neck.y && std::abs(pose.elbow[1]) < 1.0 &&
        std::hypot(near.hand.x - head.x, near.hand.y - head.y) < look.headRadius + 2;
    // From here on order is depth: the far limbs, the near leg, the torso over the tops of the
    // legs, the head, then the near arm. The two flags each move one near limb to another place,
    // and each limb is still painted exactly once.
    PaintArm(cr, look, far, true);
    PaintLeg(cr, look, farLeg, true);
    if (!nearLegInFront) {
        PaintLeg(cr, look, nearLeg, false);
    }
    if (nearArmBehindHead) {
        PaintArm(cr, look, near, false);
    }
    PaintTorso(cr, look, hip, pose.lean, SkirtHem(pose));
    if (nearLegInFront) {
        PaintLeg(cr, look, nearLeg, false);
    }
    PaintHead(cr, look, head, pose.headTilt, pose.face);
    if (!nearArmBehindHead) {
        PaintArm(cr, look, near, false);
    }
    // The strike's effects come after the body so that nothing covers them, and the swoosh follows
    // the near hand, so a punching pose has to use index 1.
    PaintSwoosh(cr, near.hand, pose.swoosh);
    PaintSweep(cr, pose.sweep);
    if (pose.stars >= 0) {
        PaintStars(cr, head, look.headRadius, pose.stars);
    }
    cairo_restore(cr);
    // Sparkles are painted after the restore, so they rise straight up from the ground even when
    // the figure is spinning, whereas the stars turn with the head.
    if (pose.sparkles >= 0) {
        PaintSparkles(cr, pose.sparkles);
    }
}

}  // namespace disc
