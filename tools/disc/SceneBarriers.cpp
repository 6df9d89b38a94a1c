// Barriers of each scene: solid blocks and walk-on planks, with their description files and catalogue.
#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/disc/LevelKit.h"
#include "tools/disc/SceneParts.h"
#include "tools/disc/Scenery.h"

namespace disc {
namespace {

// Draws the barriers for a scene style with cairo and writes, for each one, a full-size picture,
// an icon and an XML description, then one catalogue that lists them. A fixed table pairs sizes,
// standing lines and a paint function; SceneBarrierPictures binds a style and its colours into
// those functions, and BuildBarrierCatalogue runs each bound painter twice, once at full size and
// once scaled for the icon. The standing lines are written to the XML as plain numbers, so the
// painted shapes and the table have to agree. The first failed write ends the build.
struct BarrierLook {
    Colour main, dark, light, line;
};

// Meadow, Seaside and Sweet have no colours of their own and fall out of the switch to the shared
// brown set at the end. Listing them instead of using a default lets a compiler warn when a new
// style is added without a decision here.
BarrierLook LookOf(SceneStyle style) {
    switch (style) {
        case SceneStyle::Town:
            return {Hex(0xd0704a), Hex(0x9a4a30), Hex(0xf0a07a), InkColour()};
        case SceneStyle::Winter:
            return {Hex(0xa8d8f4), Hex(0x6aa0d0), Hex(0xeaf8ff), Hex(0x2e4a72)};
        case SceneStyle::Night:
            return {Hex(0x8a6446), Hex(0x5a3e2a), Hex(0xb8906a), Hex(0x1a1420)};
        case SceneStyle::Meadow:
        case SceneStyle::Seaside:
        case SceneStyle::Sweet:
            break;
    }
    return {Hex(0xd8954a), Hex(0xa0622a), Hex(0xf4c27a), InkColour()};
}

// One row of the barrier table. The paint function receives the row itself, so one painter can
// serve several sizes, as the crate and the box do. The drawing does not produce the bounds:
// changing a shape or a size means changing its bounds by hand as well.
struct BarrierSpec {
    const char* what;
    const char* textId;
    int w, h;
    int type;                         // 1 solid, 2 walk-on
    std::vector<GroundBound> bounds;  // picture coordinates: x, y from the top, length
    std::function<void(cairo_t*, const BarrierSpec&, SceneStyle, const BarrierLook&)> paint;
};

// Chooses between three drawings: bricks for Town, an ice block for Winter, and a framed wooden
// box for the remaining styles. They share the inset e of 2, which leaves room for the outer half
// of the 3 wide outline (1.5) inside the canvas and puts the top edge just above the standing line
// at y 3.
void PaintCrate(cairo_t* cr, const BarrierSpec& b, SceneStyle style, const BarrierLook& look) {
    const double w = b.w, h = b.h, e = 2;
    if (style == SceneStyle::Town) {
        // A block of bricks.
        RoundedRectPath(cr, e, e, w - 2 * e, h - 2 * e, 4);
        FillAndOutline(cr, Hex(0xe8dcc8), look.line, 3);
        const double rowH = (h - 2 * e) / 4;
        for (int r = 0; r < 4; ++r) {
            // Odd rows start half a brick to the left, so the joints are staggered. The max and
            // min below cut the overhanging bricks at the block's edges. For w 64 a brick pitch is
            // 28: even rows give bricks at 4 to 29 and 32 to 57, odd rows give 4 to 15, 18 to 43
            // and 46 to 60.
            double shift = (r % 2) * 0.5;
            for (double c = -shift; c < 2; c += 1) {
                double x0 = std::max(e + 2, e + 2 + c * (w - 4 - 2 * e) / 2);
                double x1 = std::min(w - e - 2, e + 2 + (c + 1) * (w - 4 - 2 * e) / 2 - 3);
                // Drops slivers left by the cutting, whose rounded corners would not fit. At
                // widths 44 and 64 the narrowest piece is 6 and 11 wide, so this matters only for
                // smaller blocks.
                if (x1 - x0 < 4) {
                    continue;
                }
                RoundedRectPath(cr, x0, e + 2 + r * rowH, x1 - x0, rowH - 3, 3);
                SetVerticalGradient(cr, e + r * rowH, e + (r + 1) * rowH, {{0, look.light}, {1, look.main}});
                cairo_fill_preserve(cr);
                SetColour(cr, look.dark);
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
            }
        }
        return;
    }
    if (style == SceneStyle::Winter) {
        RoundedRectPath(cr, e, e, w - 2 * e, h - 2 * e, 8);
        SetVerticalGradient(cr, 0, h, {{0, look.light}, {1, look.main}});
        cairo_fill_preserve(cr);
        SetColour(cr, look.line);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_move_to(cr, w * 0.2, h * 0.25);
        cairo_line_to(cr, w * 0.45, h * 0.2);
        cairo_move_to(cr, w * 0.22, h * 0.4);
        cairo_line_to(cr, w * 0.32, h * 0.36);
        SetColour(cr, Hex(0xffffff));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        cairo_move_to(cr, w * 0.6, h * 0.55);
        cairo_line_to(cr, w * 0.75, h * 0.7);
        cairo_line_to(cr, w * 0.7, h * 0.85);
        SetColour(cr, look.dark);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        return;
    }
    cairo_rectangle(cr, e, e, w - 2 * e, h - 2 * e);
    SetVerticalGradient(cr, 0, h, {{0, look.light}, {1, look.main}});
    cairo_fill_preserve(cr);
    SetColour(cr, look.line);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The frame takes 13 percent of the width but at least 7, so it stays visible on small boxes:
    // 64 gives 8.32, while 44 would give 5.72 and is raised to 7.
    const double rim = std::max(7.0, w * 0.13);
    cairo_rectangle(cr, e + rim, e + rim, w - 2 * e - 2 * rim, h - 2 * e - 2 * rim);
    SetColour(cr, look.main);
    cairo_fill_preserve(cr);
    SetColour(cr, look.line);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_move_to(cr, e + rim, h - e - rim);
    cairo_line_to(cr, w - e - rim, e + rim);
    SetColour(cr, look.line);
    // The brace is stroked twice along the same diagonal. This wider pass in the line colour shows
    // 1.5 on each side of the lighter pass that follows, which makes its outline. The path has to
    // be built again in between because cairo_stroke clears it.
    cairo_set_line_width(cr, rim * 0.9 + 3);
    cairo_stroke(cr);
    cairo_move_to(cr, e + rim, h - e - rim);
    cairo_line_to(cr, w - e - rim, e + rim);
    SetColour(cr, look.light);
    cairo_set_line_width(cr, rim * 0.9);
    cairo_stroke(cr);
    for (double x : {e + rim / 2, w - e - rim / 2}) {
        for (double y : {e + rim / 2, h - e - rim / 2}) {
            cairo_arc(cr, x, y, 1.8, 0, 2 * M_PI);
            SetColour(cr, look.line);
            cairo_fill(cr);
        }
    }
}

// The shoulders and crown use fixed offsets from the left and right edges, so a wider rock only
// gets a longer flat crown, and a width under 80 would make the crown's ends cross. At w 110 the
// crown is flat from 40 to 70, and the standing segments are 6 to 28, 30 to 80 and 82 to 104.
void PaintRock(cairo_t* cr, const BarrierSpec& b, SceneStyle style, const BarrierLook& look) {
    const double w = b.w, h = b.h;
    Colour stone = style == SceneStyle::Winter ? Hex(0xf4faff) : Hex(0xa8a8b4);
    Colour line = style == SceneStyle::Winter ? look.line : InkColour();
    // The outline follows the three standing segments: shoulders at 14, the crown at 4.
    cairo_move_to(cr, 2, h - 2);
    cairo_curve_to(cr, 1, h * 0.5, 2, 16, 8, 14);
    cairo_line_to(cr, 26, 13);
    cairo_curve_to(cr, 30, 5, 34, 4, 40, 4);
    cairo_line_to(cr, w - 40, 4);
    cairo_curve_to(cr, w - 34, 4, w - 30, 5, w - 26, 13);
    cairo_line_to(cr, w - 8, 14);
    cairo_curve_to(cr, w - 2, 16, w - 1, h * 0.5, w - 2, h - 2);
    cairo_close_path(cr);
    cairo_save(cr);
    // The clip keeps the wide shading stroke from spilling outside the stone. The preserve calls
    // keep the outline as the current path, and cairo_restore removes the clip but not the path,
    // so the final stroke after it can draw the outline at its full width.
    cairo_clip_preserve(cr);
    SetVerticalGradient(cr, 0, h, {{0, Lighter(stone, 0.25)}, {1, Darker(stone, 0.15)}});
    cairo_fill_preserve(cr);
    cairo_translate(cr, 6, 8);
    SetColour(cr, Darker(stone, 0.2));
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    cairo_restore(cr);
    SetColour(cr, line);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (style == SceneStyle::Meadow) {
        cairo_move_to(cr, 30, 8);
        cairo_curve_to(cr, 40, 0, w - 40, 0, w - 30, 8);
        cairo_curve_to(cr, w - 40, 16, 40, 16, 30, 8);
        FillAndOutline(cr, Hex(0x6ac23a), InkColour(), 2);
    }
    cairo_move_to(cr, w * 0.3, h * 0.55);
    cairo_line_to(cr, w * 0.4, h * 0.62);
    cairo_line_to(cr, w * 0.38, h * 0.75);
    SetColour(cr, Darker(stone, 0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Meadow gets a tree stump and returns early; the other styles get a column with a cap and a base.
// Both shapes reach up to about y 3, close to the single standing line at y 4, so that line suits
// either drawing.
void PaintPillar(cairo_t* cr, const BarrierSpec& b, SceneStyle style, const BarrierLook& look) {
    const double w = b.w, h = b.h;
    if (style == SceneStyle::Meadow) {
        // A tall stump with its rings on top.
        cairo_rectangle(cr, 3, 14, w - 6, h - 16);
        SetColour(cr, Hex(0x9a5a2a));
        cairo_fill_preserve(cr);
        SetColour(cr, InkColour());
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        for (double x = 12; x < w - 8; x += 12) {
            cairo_move_to(cr, x, 24);
            cairo_line_to(cr, x + 2, h - 6);
        }
        SetColour(cr, Hex(0x6a3a1a));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // A unit circle is scaled into an ellipse, and the scale is undone before stroking. The
        // path survives the restore, while the pen goes back to its normal shape; stroking under
        // the scale would make the outline thicker sideways than vertically. The two inner rings
        // below use the same order.
        cairo_save(cr);
        cairo_translate(cr, w / 2, 14);
        cairo_scale(cr, (w - 6) / 2, 11);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        FillAndOutline(cr, Hex(0xf0c888), InkColour(), 3);
        for (double r : {0.6, 0.3}) {
            cairo_save(cr);
            cairo_translate(cr, w / 2, 14);
            cairo_scale(cr, (w - 6) / 2 * r, 11 * r);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            SetColour(cr, Hex(0xc08a50));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
        return;
    }
    Colour body = style == SceneStyle::Town ? Hex(0xe8dcc8) : look.light;
    cairo_rectangle(cr, 6, 12, w - 12, h - 14);
    SetVerticalGradient(cr, 0, h, {{0, Lighter(body, 0.2)}, {1, Darker(body, 0.12)}});
    cairo_fill_preserve(cr);
    SetColour(cr, look.line);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The grooves run from 20 to h - 16, which keeps them between the cap, ending at 14, and the
    // base, starting at h - 14. At w 62 they fall at x 16, 28 and 40.
    for (double x = 16; x < w - 12; x += 12) {
        cairo_move_to(cr, x, 20);
        cairo_line_to(cr, x, h - 16);
    }
    SetColour(cr, Darker(body, 0.2));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The cap and the base are the same slab drawn at two heights, after the body so that they
    // cover its ends. The first value is written 2.0 because a braced list in a range for needs
    // elements of one type, and h is a double.
    for (double y : {2.0, h - 14}) {
        RoundedRectPath(cr, 2, y, w - 4, 12, 3);
        FillAndOutline(cr, style == SceneStyle::Town ? look.main : Hex(0xffffff), look.line, 3);
    }
}

// Builds three columns that rise to the right, each reaching down to the bottom of the picture. At
// 144 x 96 a step is 48 wide and 32 high, so the tops lie at 64, 32 and 0; the table's standing
// lines at 66, 34 and 2 sit 2 below them. A different size or step count needs new bounds too.
void PaintStairs(cairo_t* cr, const BarrierSpec& b, SceneStyle style, const BarrierLook& look) {
    const double w = b.w, h = b.h, stepW = w / 3, stepH = h / 3;
    Colour stone = style == SceneStyle::Town     ? Hex(0xc8bca8)
                   : style == SceneStyle::Winter ? look.main
                                                 : Hex(0xb8b0a0);
    for (int i = 0; i < 3; ++i) {
        double x = i * stepW, top = h - (i + 1) * stepH;
        cairo_rectangle(cr, x + 1.5, top + 1.5, stepW - 1.5, h - top - 3);
        SetVerticalGradient(cr, top, h, {{0, Lighter(stone, 0.2)}, {1, Darker(stone, 0.15)}});
        cairo_fill_preserve(cr);
        SetColour(cr, look.line);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        RoundedRectPath(cr, x + 1.5, top + 1.5, stepW - 1.5, 9, 3);
        Colour cap = style == SceneStyle::Winter   ? Hex(0xffffff)
                     : style == SceneStyle::Meadow ? Hex(0x6ac23a)
                                                   : look.main;
        FillAndOutline(cr, cap, look.line, 2.5);
    }
}

// Takes the height of the boards from the first bound, so the walking line and the drawing move
// together; the list must therefore not be empty. With posts it draws a rope bridge, without them
// a ledge on brackets. The rope comes first so that the boards lie over the lower ends of the
// posts.
void PaintPlank(cairo_t* cr, const BarrierSpec& b, SceneStyle style, const BarrierLook& look, bool posts) {
    const double w = b.w, plankTop = b.bounds[0].y, plankH = 16;
    Colour wood = style == SceneStyle::Winter ? Hex(0xc89a6a)
                  : style == SceneStyle::Town ? Hex(0xb07848)
                                              : Hex(0xd09a5a);
    if (posts) {
        // Rope hanging between end posts.
        for (double x : {6.0, w - 14}) {
            cairo_rectangle(cr, x, 2, 8, plankTop + plankH - 2);
            FillAndOutline(cr, Darker(wood, 0.2), InkColour(), 2.5);
        }
        cairo_move_to(cr, 10, 6);
        cairo_curve_to(cr, w * 0.3, plankTop - 9, w * 0.7, plankTop - 9, w - 10, 6);
        SetColour(cr, Hex(0xe8d0a0));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    for (double x = 2; x < w - 2; x += 32) {
        // Boards are 30 wide with a gap of 2, and the last one is cut to stay 2 short of the right
        // edge. At w 288 nine boards start at 2, 34 and so on up to 258, the last being 28 wide.
        double pw = std::min(30.0, w - 2 - x);
        RoundedRectPath(cr, x, plankTop, pw, plankH, 4);
        SetVerticalGradient(cr, plankTop, plankTop + plankH,
                            {{0, Lighter(wood, 0.2)}, {1, Darker(wood, 0.1)}});
        cairo_fill_preserve(cr);
        SetColour(cr, InkColour());
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        // Both nail heads go into one path. Cairo links the second arc to the first with a
        // straight line, which encloses no area and so does not show when filled; stroking this
        // path would reveal it.
        cairo_arc(cr, x + 5, plankTop + plankH / 2, 1.6, 0, 2 * M_PI);
        cairo_arc(cr, x + pw - 5, plankTop + plankH / 2, 1.6, 0, 2 * M_PI);
        SetColour(cr, InkColour());
        cairo_fill(cr);
    }
    if (style == SceneStyle::Winter) {
        cairo_move_to(cr, 4, plankTop + 2);
        // The sine makes the snow's upper edge ripple between 1 and 5 above the boards. The loop
        // can stop short of w - 4 because it moves in steps of 12, so the point added after it
        // carries the shape to the right end before closing.
        for (double x = 4; x <= w - 4; x += 12) {
            cairo_line_to(cr, x, plankTop - 3 - 2 * std::sin(x * 0.3));
        }
        cairo_line_to(cr, w - 4, plankTop + 3);
        cairo_close_path(cr);
        FillAndOutline(cr, Hex(0xffffff), look.line, 2);
        for (double x = 14; x < w - 8; x += 34) {
            cairo_move_to(cr, x - 3, plankTop + plankH);
            cairo_line_to(cr, x, plankTop + plankH + 9);
            cairo_line_to(cr, x + 3, plankTop + plankH);
            FillAndOutline(cr, Hex(0xdff2ff), look.line, 1.5);
        }
    }
    // Support brackets under a short ledge.
    if (!posts) {
        for (double x : {14.0, w - 26}) {
            cairo_move_to(cr, x, plankTop + plankH);
            cairo_line_to(cr, x + 12, plankTop + plankH);
            // The tip follows the picture height, so a taller ledge gets longer brackets: at h 40
            // with the boards ending at 22, they reach down to 38.
            cairo_line_to(cr, x + 6, b.h - 2);
            cairo_close_path(cr);
            FillAndOutline(cr, Darker(wood, 0.25), InkColour(), 2.5);
        }
    }
}

// The numbers after the text id are width, height, type and bounds, in field order. The bounds are
// tuned to the painters, for instance the three rock segments to its shoulders and crown. The
// bridge and the ledge share PaintPlank, and their lambdas only fix its posts argument, which the
// common paint signature has no place for.
std::vector<BarrierSpec> Specs() {
    return {
        {"crate", "barrier.crate", 64, 64, 1, {{3, 3, 58}}, PaintCrate},
        {"box", "barrier.box", 44, 44, 1, {{3, 3, 38}}, PaintCrate},
        {"rock", "barrier.rock", 110, 66, 1, {{6, 14, 22}, {30, 4, 50}, {82, 14, 22}}, PaintRock},
        {"pillar", "barrier.pillar", 62, 120, 1, {{4, 4, 54}}, PaintPillar},
        {"stairs", "barrier.stairs", 144, 96, 1, {{2, 66, 46}, {48, 34, 48}, {96, 2, 46}}, PaintStairs},
        {"bridge",
         "barrier.bridge",
         288,
         36,
         2,
         {{0, 18, 288}},
         [](cairo_t* cr, const BarrierSpec& b, SceneStyle s, const BarrierLook& l) {
             PaintPlank(cr, b, s, l, true);
         }},
        {"ledge",
         "barrier.ledge",
         128,
         40,
         2,
         {{0, 6, 128}},
         [](cairo_t* cr, const BarrierSpec& b, SceneStyle s, const BarrierLook& l) {
             PaintPlank(cr, b, s, l, false);
         }},
    };
}

}  // namespace

// Turns the table into pictures whose paint function needs nothing but a cairo context, so the
// catalogue code does not have to know about styles.
std::vector<BarrierPicture> SceneBarrierPictures(SceneStyle style) {
    const BarrierLook look = LookOf(style);
    std::vector<BarrierPicture> pictures;
    for (const BarrierSpec& spec : Specs()) {
        BarrierPicture picture{spec.what, spec.textId, spec.w, spec.h, spec.type, spec.bounds, nullptr};
        // The captures are copies on purpose: the table is a temporary that ends with the loop and
        // look is a local, while the paint function is called after this function has returned.
        // References would dangle.
        picture.paint = [spec, style, look](cairo_t* cr) { spec.paint(cr, spec, style, look); };
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

bool BuildSceneBarriers(Art& art, int sceneId, const std::string& prefix, SceneStyle style) {
    return BuildBarrierCatalogue(art, sceneId, prefix, SceneBarrierPictures(style));
}

// Works for any list of pictures, not just the scene's own. File names are built from prefix and
// what, so that pair must be unique or a later barrier overwrites an earlier one; sceneId only
// names the catalogue. On false, files already written stay in place, and the catalogue is not
// written because it comes last.
bool BuildBarrierCatalogue(Art& art, int sceneId, const std::string& prefix,
                           const std::vector<BarrierPicture>& barriers) {
    XmlElement catalogue("boot");
    for (const BarrierPicture& spec : barriers) {
        Canvas canvas(spec.w, spec.h);
        spec.paint(canvas.Cr());
        const std::string base = "barriers/" + prefix + "_" + spec.what;
        QuantizeOptions options;
        options.dithering = 0.4f;
        if (!WriteSpritePicture(art, base + ".bmp", canvas.ToRgba(), options)) {
            return false;
        }
        // The catalogue cell is 200 x 150: small barriers are shown enlarged, long ones reduced.
        const double scale = std::min({2.0, 176.0 / spec.w, 128.0 / spec.h});
        Canvas small(static_cast<int>(std::ceil(spec.w * scale)),
                     static_cast<int>(std::ceil(spec.h * scale)));
        cairo_scale(small.Cr(), scale, scale);
        // Painting again under the scale, rather than resizing the finished bitmap, keeps the
        // icon's edges and outlines sharp. It relies on the painter drawing relative to the
        // current transform and not resetting it.
        spec.paint(small.Cr());
        const std::string icon = base + "_ico.bmp";
        if (!WriteSpritePicture(art, icon, small.ToRgba(), options)) {
            return false;
        }
        XmlElement root("boot");
        root.Add(XmlElement("image"))
            .Set("dib", base + ".bmp")
            .Set("x", 0)
            .Set("y", 0)
            .Set("w", spec.w)
            .Set("h", spec.h)
            .Set("type", spec.type);
        // Bounds are written in full-size picture coordinates, unaffected by the icon's scale. A
        // barrier with several levels gets one element for each, so the stairs produce three.
        for (const GroundBound& b : spec.bounds) {
            root.Add(XmlElement("bound")).Set("x", b.x).Set("y", b.y).Set("len", b.len);
        }
        if (!WriteXml(art, base + ".xml", root)) {
            return false;
        }
        // The item names the description file, which in turn names the picture. Each barrier needs
        // two texts, one under its id and one under the id with .desc added, such as barrier.crate
        // and barrier.crate.desc.
        catalogue.Add(XmlElement("item"))
            .Set("name", base + ".xml")
            .Set("title", art.texts.Get(spec.textId))
            .Set("text", spec.textId)
            .Set("icon", icon)
            .Set("flip", 0)
            .Set("desc", art.texts.Get(spec.textId + ".desc"));
    }
    return WriteXml(art, "scene/Barriers" + std::to_string(sceneId) + ".xml", catalogue);
}

}  // namespace disc
