// Props of the level scenes, drawn at the origin of their own picture.
#include "tools/disc/SceneProps.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "tools/disc/Canvas.h"
#include "tools/disc/LevelKit.h"
#include "tools/disc/ObjectParts.h"
#include "tools/disc/Scenery.h"

namespace disc {

// Draws the scenery of the levels with cairo as stacks of filled and outlined shapes: y grows
// downward and later shapes cover earlier ones, so the order of the statements is the depth order.
// Some painters fill a picture of a given size, others stand on baseRow around cx. Randomness
// comes from the caller's generator or from a seed made of the size, so equal inputs give equal
// pictures. The painters that take a phase draw one moment of a loop, and MovieFrames runs such a
// painter once per frame on a new canvas.
void PaintHouse(cairo_t* cr, double w, double h, const Colour& wall, const Colour& roof, Lcg& random) {
    Colour ink = InkColour();
    // The sum for top reduces to roofH + 10, the same row as wallTop. With w 200 the roof is 84
    // high, the walls start at 94 and the ridge lies at 94 - 84 + 12 = 22. The eaves reach 10
    // beyond both walls, from 0 to w + 20, so the picture must be at least 20 wider than w.
    double roofH = w * 0.42, x = 10, top = h - (h - roofH - 10);
    double wallTop = roofH + 10;
    // Chimney behind the roof.
    cairo_rectangle(cr, x + w * 0.68, 14, 18, roofH);
    FillAndOutline(cr, Hex(0xb0584a), ink, 3);
    cairo_rectangle(cr, x, wallTop, w, h - wallTop);
    SetVerticalGradient(cr, wallTop, h, {{0, Lighter(wall, 0.15)}, {1, Darker(wall, 0.1)}});
    cairo_fill_preserve(cr);
    SetColour(cr, ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, x - 10, wallTop + 4);
    cairo_line_to(cr, x + w / 2, top - roofH + 12);
    cairo_line_to(cr, x + w + 10, wallTop + 4);
    cairo_close_path(cr);
    SetVerticalGradient(cr, 10, wallTop, {{0, Lighter(roof, 0.2)}, {1, Darker(roof, 0.15)}});
    cairo_fill_preserve(cr);
    // No line width is set here: cairo keeps the 3 from the wall's stroke until another call
    // changes it.
    SetColour(cr, ink);
    cairo_stroke(cr);
    // Roof tiles.
    for (double ry = 28; ry < wallTop; ry += 12) {
        double half = (ry - 12) / roofH * (w / 2 + 10);
        cairo_move_to(cr, x + w / 2 - half + 4, ry);
        cairo_line_to(cr, x + w / 2 + half - 4, ry);
    }
    // The rows are separate pieces of one path, so a single stroke draws them all.
    SetColour(cr, Darker(roof, 0.3));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Door and windows.
    double doorW = 30, doorX = x + (random.Unit() < 0.5 ? w * 0.2 : w * 0.62);
    // The door runs to h + 6, below the foot of the wall, which keeps most of its lower rounding
    // out of the picture when that ends at h.
    RoundedRectPath(cr, doorX, h - 54, doorW, 60, 12);
    FillAndOutline(cr, Hex(0x8a4f2a), ink, 3);
    cairo_arc(cr, doorX + doorW - 8, h - 26, 2.5, 0, 2 * M_PI);
    SetColour(cr, Hex(0xffd23a));
    cairo_fill(cr);
    // Only rows whose panes end above h - 60 are drawn. With w 200 and h 250 the first row at 110
    // fits, as 144 is under 190, but the next at 160 would end at 194. Its columns stand at 24,
    // 72, 120 and 168, the last ending at 198, under the limit of 202.
    for (double wy = wallTop + 16; wy + 34 < h - 60; wy += 50) {
        for (double wx = x + 14; wx + 30 < x + w - 8; wx += 48) {
            // The sill hangs 6 below the panes, so a row can pass the loop's test and still reach
            // into the last 60 above the ground. Such a window is left out only where its columns
            // overlap the door.
            if (wy + 40 > h - 60 && wx + 30 > doorX && wx < doorX + doorW) {
                continue;
            }
            cairo_rectangle(cr, wx, wy, 30, 34);
            FillAndOutline(cr, Hex(0xbfe6ff), ink, 3);
            cairo_move_to(cr, wx + 15, wy);
            cairo_line_to(cr, wx + 15, wy + 34);
            cairo_move_to(cr, wx, wy + 17);
            cairo_line_to(cr, wx + 30, wy + 17);
            // Only the width is set for the glazing bars; their colour is the source left current
            // after FillAndOutline.
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            cairo_rectangle(cr, wx - 3, wy + 34, 36, 6);
            FillAndOutline(cr, Hex(0xffffff), ink, 2);
        }
    }
}

// Stacks three tiers from the top down, each wider than the last and overlapping its lower edge.
// With h 200 and the tree's top at 0, they span 0 to 84, 52 to 136 and 104 to 188, with half
// widths of 40, 58 and 76. The tree is therefore about 0.76 h wide, and its trunk ends 4 below
// baseRow.
void PaintFir(cairo_t* cr, double cx, double baseRow, double h) {
    Colour ink = Hex(0x1f3a34);
    cairo_rectangle(cr, cx - 8, baseRow - h * 0.18, 16, h * 0.18 + 4);
    FillAndOutline(cr, Hex(0x7a4a2a), ink, 3);
    for (int tier = 0; tier < 3; ++tier) {
        double tierTop = baseRow - h + tier * h * 0.26, tierBottom = tierTop + h * 0.42;
        double half = h * (0.2 + tier * 0.09);
        cairo_move_to(cr, cx, tierTop);
        cairo_curve_to(cr, cx + half * 0.4, tierTop + h * 0.2, cx + half * 0.8, tierBottom - 10, cx + half,
                       tierBottom);
        cairo_curve_to(cr, cx + half * 0.4, tierBottom - 8, cx - half * 0.4, tierBottom - 8, cx - half,
                       tierBottom);
        cairo_curve_to(cr, cx - half * 0.8, tierBottom - 10, cx - half * 0.4, tierTop + h * 0.2, cx, tierTop);
        cairo_close_path(cr);
        FillAndOutline(cr, Hex(0x3f8a5a), ink, 3);
        // A cap of snow on the upper part of the tier, hanging in little lobes.
        const double capBottom = tierTop + (tierBottom - tierTop) * 0.5;
        const double capHalf = half * 0.55;
        cairo_move_to(cr, cx, tierTop + 1);
        cairo_curve_to(cr, cx + capHalf * 0.4, tierTop + 8, cx + capHalf * 0.8, capBottom - 12, cx + capHalf,
                       capBottom - 4);
        // The lobes run from right to left because the path arrives from the cap's right edge;
        // each curve begins where the last one ended. Counting upward would make the outline cross
        // itself.
        for (int lobe = 2; lobe >= -2; --lobe) {
            double lx = cx + lobe * capHalf / 2.5;
            cairo_curve_to(cr, lx + capHalf * 0.15, capBottom + 6, lx - capHalf * 0.25, capBottom + 6,
                           lx - capHalf * 0.4, capBottom - 2);
        }
        cairo_curve_to(cr, cx - capHalf * 0.8, capBottom - 12, cx - capHalf * 0.4, tierTop + 8, cx,
                       tierTop + 1);
        cairo_close_path(cr);
        FillAndOutline(cr, Hex(0xf4faff), Hex(0x7a9ac8), 2);
    }
}

// Builds the figure upward from baseRow, so its size is fixed: the hat's top is about 145 above
// the ground and the arms reach 50 to the left and 48 to the right of cx.
void PaintSnowman(cairo_t* cr, double cx, double baseRow) {
    Colour line = Hex(0x6a8ab8), ink = InkColour();
    const double radii[] = {34, 25, 18};
    double y = baseRow;
    for (double r : radii) {
        // Moving up by the radius before drawing and by only 0.55 of it afterwards makes each ball
        // sink into the one below. The centres come out at 34, 77.7 and 109.45 above baseRow.
        y -= r;
        cairo_arc(cr, cx, y, r, 0, 2 * M_PI);
        SetRadialGradient(cr, cx - r * 0.4, y - r * 0.4, r * 1.6, {{0, Hex(0xffffff)}, {1, Hex(0xc8dcf4)}});
        cairo_fill_preserve(cr);
        SetColour(cr, line);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        y -= r * 0.55;
    }
    // Undoes the last step of the loop to get back to the centre of the head. The 18 is the last
    // entry of radii and has to change with it, or the face, hat and scarf slide off the head.
    double headY = y + 18 * 0.55;
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, cx + side * 6, headY - 4, 2.8, 0, 2 * M_PI);
        SetColour(cr, ink);
        cairo_fill(cr);
    }
    cairo_move_to(cr, cx, headY + 1);
    cairo_line_to(cr, cx + 20, headY + 5);
    cairo_line_to(cr, cx, headY + 7);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0xff8a2a), ink, 2);
    // Bucket hat and a scarf.
    cairo_move_to(cr, cx - 15, headY - 14);
    cairo_line_to(cr, cx - 11, headY - 36);
    cairo_line_to(cr, cx + 11, headY - 36);
    cairo_line_to(cr, cx + 15, headY - 14);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0xd04a3a), ink, 3);
    RoundedRectPath(cr, cx - 20, headY + 14, 40, 9, 4);
    FillAndOutline(cr, Hex(0x3a9cf0), ink, 2.5);
    // Stick arms.
    cairo_move_to(cr, cx - 22, baseRow - 82);
    cairo_line_to(cr, cx - 50, baseRow - 104);
    cairo_move_to(cr, cx + 22, baseRow - 82);
    cairo_line_to(cr, cx + 48, baseRow - 96);
    SetColour(cr, Hex(0x6a3a1a));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// Stacks post, foot, lantern and cap with fixed offsets from baseRow, the tip of the cap being 192
// above it. Neighbouring parts share the rows at 150 and 180, so moving one alone opens a gap.
void PaintLamp(cairo_t* cr, double cx, double baseRow) {
    Colour ink = InkColour();
    cairo_rectangle(cr, cx - 4, baseRow - 150, 8, 150);
    FillAndOutline(cr, Hex(0x4a5a6a), ink, 2.5);
    cairo_rectangle(cr, cx - 9, baseRow - 14, 18, 14);
    FillAndOutline(cr, Hex(0x4a5a6a), ink, 2.5);
    cairo_move_to(cr, cx - 16, baseRow - 150);
    cairo_line_to(cr, cx - 10, baseRow - 180);
    cairo_line_to(cr, cx + 10, baseRow - 180);
    cairo_line_to(cr, cx + 16, baseRow - 150);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0xfff0a0), ink, 3);
    cairo_move_to(cr, cx - 18, baseRow - 180);
    cairo_line_to(cr, cx, baseRow - 192);
    cairo_line_to(cr, cx + 18, baseRow - 180);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0x4a5a6a), ink, 2.5);
}

void PaintSignpost(cairo_t* cr, double cx, double baseRow) {
    Colour ink = InkColour(), wood = Hex(0xc8884a);
    cairo_rectangle(cr, cx - 5, baseRow - 110, 10, 112);
    FillAndOutline(cr, Darker(wood, 0.15), ink, 3);
    for (int i = 0; i < 2; ++i) {
        // The first board points right and the second, 34 lower, points left. Multiplying each x
        // offset by dir mirrors the same five corners, so both boards share one outline: 30 behind
        // the post and 44 in front of it.
        double y = baseRow - 104 + i * 34, dir = i == 0 ? 1 : -1;
        cairo_move_to(cr, cx - dir * 30, y);
        cairo_line_to(cr, cx + dir * 30, y);
        cairo_line_to(cr, cx + dir * 44, y + 12);
        cairo_line_to(cr, cx + dir * 30, y + 24);
        cairo_line_to(cr, cx - dir * 30, y + 24);
        cairo_close_path(cr);
        SetVerticalGradient(cr, y, y + 24, {{0, Lighter(wood, 0.2)}, {1, wood}});
        cairo_fill_preserve(cr);
        SetColour(cr, ink);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        for (double dx : {-20.0, 20.0}) {
            cairo_arc(cr, cx + dx, y + 12, 2, 0, 2 * M_PI);
            SetColour(cr, ink);
            cairo_fill(cr);
        }
    }
}

// Takes no centre: the bench fills its picture from the left edge to w. The iron legs come first
// so that the seat covers their tops.
void PaintBench(cairo_t* cr, double w, double baseRow) {
    Colour ink = InkColour(), wood = Hex(0x5aa04a), iron = Hex(0x4a5a6a);
    // The right leg starts at w - 24 because it is 8 wide, which leaves 16 outside each leg.
    for (double x : {16.0, w - 24}) {
        cairo_rectangle(cr, x, baseRow - 34, 8, 36);
        FillAndOutline(cr, iron, ink, 2.5);
    }
    for (int i = 0; i < 2; ++i) {
        RoundedRectPath(cr, 6, baseRow - 62 + i * 12, w - 12, 9, 3);
        FillAndOutline(cr, wood, ink, 2.5);
    }
    RoundedRectPath(cr, 4, baseRow - 38, w - 8, 10, 3);
    FillAndOutline(cr, Lighter(wood, 0.15), ink, 2.5);
}

void PaintCabin(cairo_t* cr, double w, double h) {
    Colour ink = InkColour(), log = Hex(0xa86a3a);
    const double wallTop = h * 0.42;
    // Courses of logs 14 high are laid until the ground is reached. The last one may run past h by
    // up to 12, so the wall never stops short of it.
    for (double y = wallTop; y < h - 2; y += 14) {
        RoundedRectPath(cr, 14, y, w - 28, 14, 7);
        SetVerticalGradient(cr, y, y + 14, {{0, Lighter(log, 0.2)}, {1, Darker(log, 0.15)}});
        cairo_fill_preserve(cr);
        SetColour(cr, ink);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    // Drawn before the roof, which hides the chimney's lower end.
    cairo_rectangle(cr, w * 0.62, wallTop * 0.35, 18, wallTop * 0.5);
    FillAndOutline(cr, Hex(0x9a5a4a), ink, 3);
    cairo_move_to(cr, 2, wallTop + 6);
    cairo_line_to(cr, w / 2, 18);
    cairo_line_to(cr, w - 2, wallTop + 6);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0x7a4a3a), ink, 3);
    // Snow on the roof, thick and rounded at the eaves.
    cairo_move_to(cr, 0, wallTop + 4);
    cairo_line_to(cr, w / 2, 12);
    cairo_line_to(cr, w, wallTop + 4);
    cairo_curve_to(cr, w - 10, wallTop + 16, w - 30, wallTop + 4, w * 0.7, wallTop - 2);
    cairo_line_to(cr, w / 2, 30);
    cairo_line_to(cr, w * 0.3, wallTop - 2);
    cairo_curve_to(cr, 30, wallTop + 4, 10, wallTop + 16, 0, wallTop + 4);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0xf6fbff), Hex(0x7a9ac8), 2.5);
    RoundedRectPath(cr, w * 0.2, h - 58, 32, 56, 8);
    FillAndOutline(cr, Hex(0x6a3a1a), ink, 3);
    cairo_rectangle(cr, w * 0.56, wallTop + 22, 36, 30);
    FillAndOutline(cr, Hex(0xffe08a), ink, 3);
    // The bars cross at 18 and 15, half of the 36 by 30 window, and must follow its size.
    cairo_move_to(cr, w * 0.56 + 18, wallTop + 22);
    cairo_line_to(cr, w * 0.56 + 18, wallTop + 52);
    cairo_move_to(cr, w * 0.56, wallTop + 37);
    cairo_line_to(cr, w * 0.56 + 36, wallTop + 37);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void PaintBush(cairo_t* cr, double w, double h, const Colour& leaves, bool snowy) {
    Colour ink = InkColour();
    const double cx = w / 2;
    // The dx are shares of the width, but dy and r are shares of the height, so the blobs stay
    // round at any proportion. A bush that is narrow for its height is cut at the sides: with w
    // 130 and h 80 the outer blobs reach 39 + 19.2 + 3 = 61.2 of the 65 available.
    const struct {
        double dx, dy, r;
    } blobs[] = {
        {-0.3, 0.62, 0.24}, {0, 0.45, 0.3}, {0.3, 0.6, 0.24}, {-0.12, 0.75, 0.25}, {0.15, 0.78, 0.25}};
    SetColour(cr, ink);
    // All the ink discs, 3 larger than the leaves, are painted before any leaves. The second pass
    // then covers the ink between the blobs, leaving one outline around the whole bush.
    for (const auto& b : blobs) {
        cairo_arc(cr, cx + b.dx * w, b.dy * h, b.r * h + 3, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    for (const auto& b : blobs) {
        cairo_arc(cr, cx + b.dx * w, b.dy * h, b.r * h, 0, 2 * M_PI);
        SetRadialGradient(cr, cx + b.dx * w - b.r * h * 0.3, b.dy * h - b.r * h * 0.4, b.r * h * 1.4,
                          {{0, Lighter(leaves, 0.3)}, {1, Darker(leaves, 0.2)}});
        cairo_fill(cr);
    }
    if (snowy) {
        for (const auto& b : blobs) {
            // With y downward, the angles from 1.05 to 1.95 pi run over the top of the circle, and
            // closing the path cuts it off flat, giving a cap on each blob.
            cairo_arc(cr, cx + b.dx * w, b.dy * h - b.r * h * 0.35, b.r * h * 0.8, M_PI * 1.05, M_PI * 1.95);
            cairo_close_path(cr);
            SetColour(cr, Hex(0xffffff));
            cairo_fill(cr);
        }
        // A snowy bush carries no berries.
        return;
    }
    // Seeding from the size gives bushes of equal size the same berries; 120 by 80 gives seed
    // 1640.
    Lcg random(static_cast<uint32_t>(w * 13 + h));
    for (int i = 0; i < 6; ++i) {
        cairo_arc(cr, cx + random.Range(-0.35, 0.35) * w, random.Range(0.35, 0.8) * h, 3.5, 0, 2 * M_PI);
        FillAndOutline(cr, Hex(0xff5a6a), ink, 1.5);
    }
}

void PaintFence(cairo_t* cr, double w, double h) {
    Colour ink = InkColour(), wood = Hex(0xf4ead8);
    for (double y : {h * 0.35, h * 0.7}) {
        RoundedRectPath(cr, 2, y, w - 4, 10, 3);
        FillAndOutline(cr, Darker(wood, 0.1), ink, 2.5);
    }
    // A picket is drawn only if it ends before w, so some widths leave a bare stretch of rail on
    // the right. With w 104 four pickets fit, the last ending at 100; with w 100 there are three,
    // ending at 74.
    for (double x = 6; x + 16 < w; x += 26) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x, 12);
        cairo_line_to(cr, x + 8, 3);
        cairo_line_to(cr, x + 16, 12);
        cairo_line_to(cr, x + 16, h);
        cairo_close_path(cr);
        FillAndOutline(cr, wood, ink, 2.5);
    }
}

void PaintTuft(cairo_t* cr, double w, double h, SceneStyle style) {
    Colour ink = InkColour();
    // Winter gets a mound of snow instead of leaves and returns before the random generator and
    // the flowers are reached.
    if (style == SceneStyle::Winter) {
        cairo_move_to(cr, 0, h);
        cairo_curve_to(cr, w * 0.1, h * 0.3, w * 0.45, h * 0.1, w * 0.6, h * 0.35);
        cairo_curve_to(cr, w * 0.75, h * 0.2, w * 0.95, h * 0.4, w, h);
        cairo_close_path(cr);
        SetVerticalGradient(cr, 0, h, {{0, Hex(0xffffff)}, {1, Hex(0xc8dcf4)}});
        cairo_fill_preserve(cr);
        SetColour(cr, Hex(0x7a9ac8));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        return;
    }
    Colour blade = style == SceneStyle::Town ? Hex(0x4fae48) : Hex(0x5cc23a);
    Lcg random(static_cast<uint32_t>(w + 3 * h));
    // Broad pointed leaves fanning out from one root, the outer ones first so the middle ones overlap them.
    const int leaves = 7;
    // Must hold each index below leaves exactly once. The random tip heights are drawn in this
    // order as well, so reordering changes the shape of the tuft and not just the overlap.
    const int order[leaves] = {0, 6, 1, 5, 2, 4, 3};
    for (int k : order) {
        // Maps the index to -1 for the leftmost leaf, 0 for the middle one and 1 for the
        // rightmost. The tips of the outer leaves sit at about 0.48 h, that of the middle one at
        // 0.08 h, each lowered by a random amount of up to 6.
        double spread = (k - (leaves - 1) / 2.0) / ((leaves - 1) / 2.0);
        double base = w / 2 + spread * w * 0.22, tipX = w / 2 + spread * w * 0.48;
        double tipY = h * (0.08 + 0.4 * std::abs(spread)) + random.Range(0, 6);
        double half = 5.5;
        cairo_move_to(cr, base - half, h);
        cairo_curve_to(cr, base - half, h * 0.6, tipX - spread * 6 - 2, tipY + 14, tipX, tipY);
        cairo_curve_to(cr, tipX - spread * 6 + 4, tipY + 16, base + half, h * 0.6, base + half, h);
        cairo_close_path(cr);
        SetVerticalGradient(cr, tipY, h, {{0, Lighter(blade, 0.3)}, {1, Darker(blade, 0.2)}});
        cairo_fill_preserve(cr);
        SetColour(cr, ink);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    if (style == SceneStyle::Meadow) {
        PaintFlower(cr, w * 0.35, h * 0.3, 5, Hex(0xffe04a));
        PaintFlower(cr, w * 0.7, h * 0.2, 5, Hex(0xff6fa0));
    }
}

// ---- scene movies --------------------------------------------------------------------------------------

void PaintWindmill(cairo_t* cr, double phase, bool snowy) {
    Colour ink = InkColour();
    const double w = 170, h = 250, cx = w / 2, hubY = 78;
    cairo_move_to(cr, cx - 34, h);
    cairo_line_to(cr, cx - 22, hubY + 10);
    cairo_line_to(cr, cx + 22, hubY + 10);
    cairo_line_to(cr, cx + 34, h);
    cairo_close_path(cr);
    SetVerticalGradient(cr, hubY, h, {{0, Hex(0xf4e4c8)}, {1, Hex(0xd8bc94)}});
    cairo_fill_preserve(cr);
    SetColour(cr, ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    RoundedRectPath(cr, cx - 10, h - 40, 20, 42, 9);
    FillAndOutline(cr, Hex(0x8a4f2a), ink, 2.5);
    cairo_arc(cr, cx, hubY + 60, 8, 0, 2 * M_PI);
    FillAndOutline(cr, Hex(0xbfe6ff), ink, 2.5);
    cairo_move_to(cr, cx - 30, hubY + 14);
    cairo_line_to(cr, cx, hubY - 22);
    cairo_line_to(cr, cx + 30, hubY + 14);
    cairo_close_path(cr);
    FillAndOutline(cr, snowy ? Hex(0xffffff) : Hex(0xd05a3a), snowy ? Hex(0x6a8ab8) : ink, 3);
    // Four sails; a quarter turn brings the picture back to its start.
    for (int i = 0; i < 4; ++i) {
        // Each sail is drawn pointing up from the hub in its own rotated coordinates; without the
        // save and restore the shifts and turns would add up from sail to sail.
        cairo_save(cr);
        cairo_translate(cr, cx, hubY);
        cairo_rotate(cr, phase * M_PI / 2 + i * M_PI / 2);
        cairo_rectangle(cr, -3, -74, 6, 74);
        FillAndOutline(cr, Hex(0x8a5a2b), ink, 2);
        // The cloth lies on one side of the spar only. All four sails still match after a quarter
        // turn, which the loop depends on.
        cairo_rectangle(cr, 3, -72, 18, 54);
        FillAndOutline(cr, Hex(0xfff8ec), ink, 2.5);
        for (double y = -62; y < -20; y += 12) {
            cairo_move_to(cr, 3, y);
            cairo_line_to(cr, 21, y);
        }
        SetColour(cr, Hex(0xc8b090));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // Comes last to cover the joint where the four spars meet.
    cairo_arc(cr, cx, hubY, 7, 0, 2 * M_PI);
    FillAndOutline(cr, Hex(0xffd23a), ink, 2.5);
}

void PaintChapel(cairo_t* cr, double phase) {
    Colour ink = InkColour();
    const double w = 170, h = 250, cx = w / 2;
    const Colour logs = Hex(0xa8703e), snow = Hex(0xffffff), snowLine = Hex(0x6a8ab8);
    // The log hall with its snowy gable roof.
    cairo_rectangle(cr, cx - 46, 150, 92, h - 150);
    SetVerticalGradient(cr, 150, h, {{0, Lighter(logs, 0.1)}, {1, Darker(logs, 0.15)}});
    cairo_fill_preserve(cr);
    SetColour(cr, ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (double y = 162; y < h; y += 12) {
        cairo_move_to(cr, cx - 45, y);
        cairo_line_to(cr, cx + 45, y);
    }
    SetColour(cr, Darker(logs, 0.3));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    RoundedRectPath(cr, cx - 12, h - 44, 24, 46, 11);
    FillAndOutline(cr, Hex(0x6a3e22), ink, 2.5);
    for (int side = -1; side <= 1; side += 2) {
        RoundedRectPath(cr, cx + side * 30 - 8, 172, 16, 22, 7);
        FillAndOutline(cr, Hex(0xffd86a), ink, 2.2);
    }
    cairo_move_to(cr, cx - 60, 156);
    cairo_line_to(cr, cx, 112);
    cairo_line_to(cr, cx + 60, 156);
    cairo_close_path(cr);
    FillAndOutline(cr, Hex(0x6a4a3a), ink, 3);
    // The snow repeats the roof's triangle 2 higher, and its curved lower edge lets the roof show
    // beneath. The belfry, drawn next, covers the ridge of both.
    cairo_move_to(cr, cx - 60, 154);
    cairo_line_to(cr, cx, 110);
    cairo_line_to(cr, cx + 60, 154);
    cairo_curve_to(cr, cx + 44, 150, cx + 30, 134, cx + 14, 132);
    cairo_curve_to(cr, cx + 6, 140, cx - 6, 140, cx - 14, 132);
    cairo_curve_to(cr, cx - 30, 134, cx - 44, 150, cx - 60, 154);
    cairo_close_path(cr);
    FillAndOutline(cr, snow, snowLine, 2.2);
    // The belfry, open on the front, with its bell swinging.
    cairo_rectangle(cr, cx - 20, 58, 40, 62);
    FillAndOutline(cr, logs, ink, 3);
    RoundedRectPath(cr, cx - 13, 66, 26, 34, 10);
    FillAndOutline(cr, Hex(0x3a2a2a), ink, 2);
    cairo_save(cr);
    cairo_translate(cr, cx, 70);
    // The bell turns about the point at its top, by at most 0.35 radians, about 20 degrees. It
    // hangs straight at phase 0 and 0.5 and is furthest out at 0.25 and 0.75, so phase 1 would
    // match phase 0.
    cairo_rotate(cr, 0.35 * std::sin(2 * M_PI * phase));
    cairo_move_to(cr, -9, 22);
    cairo_curve_to(cr, -9, 8, -6, 2, 0, 2);
    cairo_curve_to(cr, 6, 2, 9, 8, 9, 22);
    cairo_close_path(cr);
    SetVerticalGradient(cr, 2, 22, {{0, Hex(0xffe27a)}, {1, Hex(0xd8a030)}});
    cairo_fill_preserve(cr);
    SetColour(cr, ink);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_arc(cr, 0, 24, 2.6, 0, 2 * M_PI);
    FillAndOutline(cr, Hex(0xb07a20), ink, 1.5);
    cairo_restore(cr);
    // An onion dome under snow, a cross on top.
    cairo_move_to(cr, cx - 22, 60);
    cairo_curve_to(cr, cx - 30, 40, cx - 8, 30, cx, 14);
    cairo_curve_to(cr, cx + 8, 30, cx + 30, 40, cx + 22, 60);
    cairo_close_path(cr);
    // The clip is lifted before the outline is stroked, otherwise the outer half of the line would
    // be cut away. The path itself survives, because cairo_restore does not bring back or drop the
    // current path.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    SetRadialGradient(cr, cx - 8, 36, 30, {{0, Hex(0x7ad0f0)}, {1, Hex(0x2a7ab0)}});
    cairo_fill_preserve(cr);
    cairo_restore(cr);
    SetColour(cr, ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - 12, 30);
    cairo_curve_to(cr, cx - 6, 20, cx - 2, 16, cx, 14);
    cairo_curve_to(cr, cx + 2, 16, cx + 6, 20, cx + 12, 30);
    cairo_curve_to(cr, cx + 4, 27, cx - 4, 27, cx - 12, 30);
    cairo_close_path(cr);
    FillAndOutline(cr, snow, snowLine, 1.8);
    cairo_move_to(cr, cx, 14);
    cairo_line_to(cr, cx, -0.5 + 2);
    cairo_move_to(cr, cx - 6, 7);
    cairo_line_to(cr, cx + 6, 7);
    SetColour(cr, ink);
    cairo_set_line_width(cr, 4.5);
    // The same path is stroked twice: wide in ink, then narrow in gold, leaving a dark rim of 1.25
    // on either side.
    cairo_stroke_preserve(cr);
    SetColour(cr, Hex(0xffd23a));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void PaintFlag(cairo_t* cr, double phase) {
    Colour ink = InkColour();
    cairo_rectangle(cr, 8, 10, 6, 140);
    FillAndOutline(cr, Hex(0x8a8a9a), ink, 2);
    cairo_arc(cr, 11, 9, 6, 0, 2 * M_PI);
    FillAndOutline(cr, Hex(0xffd23a), ink, 2);
    const double fx = 14, fy = 18, fw = 80, fh = 50;
    // The factor u holds the cloth still at the pole and lets it move by up to 5 at the free end.
    // Subtracting u from the phase makes the wave travel outward, and a whole phase is one full
    // period, so the loop closes. At phase 0 the free end is offset by 5 * sin(-1.8 pi), about
    // 2.9.
    auto wave = [&](double u) { return 5 * std::sin(2 * M_PI * (phase - u * 0.9)) * u; };
    for (int stripe = 0; stripe < 2; ++stripe) {
        double y0 = fy + stripe * fh / 2, y1 = y0 + fh / 2;
        cairo_move_to(cr, fx, y0);
        // The small excess over 1 absorbs the rounding of repeated 0.05 steps; without it the last
        // point, the flag's corner, could be missed. The way back uses the same margin below 0.
        for (double u = 0; u <= 1.0001; u += 0.05) {
            cairo_line_to(cr, fx + u * fw, y0 + wave(u));
        }
        for (double u = 1; u >= -0.0001; u -= 0.05) {
            cairo_line_to(cr, fx + u * fw, y1 + wave(u));
        }
        cairo_close_path(cr);
        SetColour(cr, stripe == 0 ? Hex(0xffffff) : Hex(0x3a9cf0));
        cairo_fill(cr);
    }
    // The outline goes around both stripes as one shape, so no ink line appears between them. It
    // uses the same wave and steps as the fills to stay on their edges.
    cairo_move_to(cr, fx, fy);
    for (double u = 0; u <= 1.0001; u += 0.05) {
        cairo_line_to(cr, fx + u * fw, fy + wave(u));
    }
    for (double u = 1; u >= -0.0001; u -= 0.05) {
        cairo_line_to(cr, fx + u * fw, fy + fh + wave(u));
    }
    cairo_close_path(cr);
    SetColour(cr, ink);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// Small flyers crossing the picture once per pass; the last frame is empty, so a pause shows nothing.
void PaintFlyers(cairo_t* cr, double t, double w, double h, SceneStyle style) {
    Colour ink = InkColour();
    const double starts[] = {0, 0.12, 0.2};
    for (int i = 0; i < 3; ++i) {
        // Each flyer needs 1 / 1.35, about 0.74, of the pass to cross. The third starts at 0.2 and
        // is gone by about 0.94, after which nothing is drawn.
        double u = (t - starts[i]) * 1.35;
        if (u < 0 || u > 1) {
            continue;
        }
        // The path begins 40 left of the picture and ends 40 right of it, so flyers do not pop up
        // or vanish in view. Each keeps to its own height and sways by 14 around it.
        double x = -40 + u * (w + 80), y = h * (0.35 + 0.12 * i) + 14 * std::sin(u * 9 + i);
        if (style == SceneStyle::Meadow) {
            const double flap = std::sin(t * 2 * M_PI * 9 + i * 1.3);
            // Butterfly: two pairs of wings that close and open.
            Colour wing = i % 2 == 0 ? Hex(0xffb43a) : Hex(0xff6fa0);
            // The absolute value closes the wings twice per sine period, giving 18 beats in a
            // pass, and the 0.35 keeps them from folding to nothing.
            double open = 0.35 + 0.65 * std::abs(flap);
            for (int side = -1; side <= 1; side += 2) {
                cairo_save(cr);
                cairo_translate(cr, x, y);
                // Scaling after the move to the body squeezes both wings toward it, and only
                // sideways.
                cairo_scale(cr, open, 1);
                cairo_arc(cr, side * 9, -6, 9, 0, 2 * M_PI);
                FillAndOutline(cr, wing, ink, 2);
                cairo_arc(cr, side * 7, 6, 6, 0, 2 * M_PI);
                FillAndOutline(cr, Lighter(wing, 0.3), ink, 2);
                cairo_restore(cr);
            }
            cairo_move_to(cr, x, y - 10);
            cairo_line_to(cr, x, y + 10);
            SetColour(cr, ink);
            cairo_set_line_width(cr, 3.5);
            cairo_stroke(cr);
            continue;
        }
        // Pigeons over the town, bullfinches over the snow: the catalogue's birds, far away.
        cairo_save(cr);
        // This shift comes before the scaling, so it counts in pixels of the movie, not of the
        // bird's own picture.
        cairo_translate(cr, x - 20, y - 17);
        cairo_scale(cr, 0.42, 0.42);
        const double wingPhase = std::fmod(t * 9 + i * 0.3, 1.0);
        if (style == SceneStyle::Town) {
            parts::PaintPigeon(cr, wingPhase, Act::Idle);
        } else {
            parts::PaintBullfinch(cr, wingPhase, Act::Idle);
        }
        cairo_restore(cr);
    }
}

std::vector<RgbaImage> MovieFrames(int w, int h, int count,
                                   const std::function<void(cairo_t*, double)>& paint) {
    std::vector<RgbaImage> frames;
    for (int f = 0; f < count; ++f) {
        // A new canvas for each frame, so nothing of the previous one shows through.
        Canvas canvas(w, h);
        // The phase stops one step short of 1, since phase 1 would repeat the first frame and make
        // the loop stutter. With 8 frames the last is 0.875. A count of 0 or less gives an empty
        // list.
        paint(canvas.Cr(), f / static_cast<double>(count));
        frames.push_back(canvas.ToRgba());
    }
    return frames;
}

}  // namespace disc
