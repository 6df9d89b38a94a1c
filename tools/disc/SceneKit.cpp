// What the later scenes share: their creatures' behaviours in the shape the game reads, and a few props.
#include "tools/disc/SceneKit.h"

#include <algorithm>
#include <cmath>

#include "tools/disc/Art.h"

namespace disc {

namespace kit {

// The result grows downwards, so higher ground gives a smaller row. An x beyond the strip takes
// the row of its nearest end column, because At clamps it.
double EdgeRow(const GroundProfile& ground, double x) {
    return kGroundStripHeight - ground.At(x);
}

// Opacity falls in two stages: with alpha 0.3 it is 0.8 in the centre, 0.3 at half the radius and
// 0 at the rim. The outer stop keeps the colour and drops only its opacity, so the fade does not
// change hue.
void Glow(cairo_t* cr, double x, double y, double r, const Colour& colour, double alpha) {
    // Smooth over an opaque picture such as the sky; on a see-through sprite it keeps its brighter middle.
    SetRadialGradient(cr, x, y, r,
                      {{0, Colour{colour.red, colour.green, colour.blue, std::min(1.0, alpha + 0.5)}},
                       {0.5, Colour{colour.red, colour.green, colour.blue, alpha}},
                       {1, Colour{colour.red, colour.green, colour.blue, 0}}});
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
}

// Reads the standing row from the first bound, so the barrier needs at least one. Posts or
// brackets are painted first and the boards cover their upper ends where they overlap.
void PaintPlanks(cairo_t* cr, const BarrierPicture& barrier, const PlankLook& look) {
    const double w = barrier.w, top = barrier.bounds.front().y, h = look.boardHeight;
    // Width alone tells the two shapes apart, and it decides whether post or bracket is called.
    // Neither is tested before the call, so a look has to set the one its barrier uses; only trim
    // may be left empty.
    const bool bridge = barrier.w > 200;
    if (bridge) {
        look.post(cr, 8, 2, top + h);
        look.post(cr, w - 8, 2, top + h);
        cairo_move_to(cr, 10, 6);
        // A curve of this kind reaches three quarters of the way to its control points: with top
        // at 40 they lie at row 31 and the middle of the curve near row 25.
        cairo_curve_to(cr, w * 0.3, top - 9, w * 0.7, top - 9, w - 10, 6);
        SetColour(cr, Lighter(look.board, 0.4));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    } else {
        look.bracket(cr, 20, top + h, barrier.h - 2);
        look.bracket(cr, w - 20, top + h, barrier.h - 2);
    }
    for (double x = 2; x < w - 2; x += look.boardLength + 2) {
        // The last board is cut to end 2 pixels before the right edge. With w = 120 and boards of
        // 30, they start at 2, 34, 66 and 98, and the last is only 20 long.
        const double bw = std::min(look.boardLength, w - 2 - x);
        RoundedRectPath(cr, x, top, bw, h, std::min(5.0, h / 3));
        SetVerticalGradient(cr, top, top + h, {{0, Lighter(look.board, 0.2)}, {1, Darker(look.board, 0.15)}});
        cairo_fill_preserve(cr);
        SetColour(cr, look.line);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        if (look.trim) {
            look.trim(cr, x, top, bw, h);
        }
    }
}

std::vector<BarrierPicture> BarriersWithOwnLooks(SceneStyle style, const std::vector<OwnBarrier>& own) {
    std::vector<BarrierPicture> barriers = SceneBarrierPictures(style);
    for (BarrierPicture& b : barriers) {
        // The search does not stop at a match, so if own lists a kind twice, the later entry
        // decides the title, and the painter too if it has one.
        for (const OwnBarrier& o : own) {
            if (b.what != o.what)
                continue;
            b.textId = o.textId;
            if (o.paint != nullptr) {
                // The size is copied into the painter, which runs long after this loop and must
                // not refer to its variables.
                const double w = b.w, h = b.h;
                b.paint = [paint = o.paint, w, h](cairo_t* cr) { paint(cr, w, h); };
            }
        }
    }
    return barriers;
}

void UsePlanks(std::vector<BarrierPicture>& barriers, const PlankLook& look, const char* bridgeText,
               const char* ledgeText) {
    for (BarrierPicture& b : barriers) {
        if (b.what == "bridge" || b.what == "ledge") {
            b.textId = b.what == "bridge" ? bridgeText : ledgeText;
            // The painter keeps copies of the barrier and the look, so it does not depend on the
            // vector's elements or on the caller's look staying alive. The copy is taken before
            // paint is replaced and therefore does not contain the new painter.
            const BarrierPicture shape = b;
            b.paint = [shape, look](cairo_t* cr) { PaintPlanks(cr, shape, look); };
        }
    }
}

// Fields not set here keep the defaults of AnimSpec; Creature sets poof on its death animation
// afterwards.
AnimSpec Anim(const char* name, int frames, int rate, Act act, int moveX, int nStop) {
    AnimSpec a;
    a.name = name;
    a.frames = frames;
    a.frameRate = rate;
    a.act = act;
    a.moveX = moveX;
    a.nStopFrame = nStop;
    return a;
}

// Picture, box and title are set alike for all behaviours; the switch adds name, type and
// animations. Param and depth keep their defaults where a case does not set them.
ObjectSpec Creature(Behaviour behaviour, const std::string& base, int w, int h, Box box,
                    ObjectPainter paint) {
    ObjectSpec spec;
    spec.base = base;
    spec.titleId = "enemy." + base;
    spec.w = w;
    spec.h = h;
    spec.boxX = box.x;
    spec.boxY = box.y;
    spec.boxW = box.w;
    spec.boxH = box.h;
    spec.paint = std::move(paint);
    AnimSpec death = Anim("death", 6, 12, Act::Idle, 0, 0);
    // Has to be set before the switch, because the animation lists there take copies of death.
    death.poof = true;
    // Forward movement is a negative MoveX: the pictures face right as stored.
    switch (behaviour) {
        case Behaviour::Walker:
            spec.name = "Begun";
            spec.type = "moving";
            spec.param = 260;
            spec.anims = {Anim("idle", 8, 10, Act::Idle, 0, 0), Anim("attack", 8, 14, Act::Attack, -7, 4),
                          Anim("walk", 8, 12, Act::Attack, -4, 0), death};
            break;
        case Behaviour::Butter:
            spec.name = "Bik";
            spec.type = "nomoving";
            spec.anims = {Anim("idle", 8, 8, Act::Idle, 0, 0), Anim("attack", 8, 12, Act::Attack, 0, 0),
                          death};
            break;
        case Behaviour::Hanger:
            spec.name = "Gruasha";
            spec.type = "suspended";
            spec.anims = {Anim("idle", 8, 8, Act::Idle, 0, 0), Anim("attack", 8, 12, Act::Attack, 0, 0),
                          death};
            break;
        case Behaviour::Flyer:
            spec.name = "Ptica";
            spec.type = "fly";
            spec.param = 160;
            spec.anims = {Anim("idle", 8, 12, Act::Idle, -5, 0), Anim("attack", 8, 16, Act::Attack, -8, 0),
                          death};
            break;
        case Behaviour::Shooter:
            spec.name = "Strelok";
            spec.type = "shoot";
            spec.param = 380;
            spec.anims = {Anim("idle", 8, 8, Act::Idle, 0, 0), Anim("attack", 8, 12, Act::Attack, 0, 4),
                          Anim("wait", 6, 10, Act::Special, 0, 0), death};
            break;
        case Behaviour::Bully:
            spec.name = "Super";
            spec.type = "moving";
            spec.param = 300;
            spec.depth = 220;  // the distance of its special attack
            // The longer death must be set before the list below copies it; a change after that
            // would not reach spec.anims.
            death.frames = 8;
            spec.anims = {Anim("idle", 8, 8, Act::Idle, 0, 0), Anim("attack", 8, 10, Act::Attack, -5, 4),
                          Anim("attackdead", 10, 12, Act::Special, -6, 5), death};
            break;
        case Behaviour::Catcher:
            spec.name = "Kapkan";
            spec.type = "catcher";
            spec.depth = 1;
            // Uses a death animation of its own, with Act::Special and no poof, in place of the
            // shared one.
            spec.anims = {Anim("idle", 8, 8, Act::Idle, 0, 0), Anim("death", 10, 10, Act::Special, 0, 0)};
            break;
        case Behaviour::Frightener:
            spec.name = "Prizrak";
            spec.type = "mina2";
            spec.param = 403;  // the freezing effect, for three seconds
            spec.depth = 1;
            spec.anims = {Anim("idle", 8, 8, Act::Idle, 0, 0), Anim("attack", 10, 10, Act::Special, 0, 0)};
            break;
        case Behaviour::Swallower:
            spec.name = "Zhor";
            spec.type = "super";
            spec.param = 40;
            spec.depth = 1;
            // The shared death is left out here, as it is for the Frightener; start, loop and end
            // carry the sequence.
            spec.anims = {Anim("idle", 8, 8, Act::Idle, 0, 0), Anim("start", 8, 10, Act::Special, 0, 0),
                          Anim("loop", 8, 10, Act::Loop, 0, 0), Anim("end", 8, 10, Act::End, 0, 0)};
            break;
    }
    return spec;
}

// Fills the spec directly without Creature, so it gets no title and a single animation. The
// contact box spans 30 to 52 both ways in the 60 x 82 picture, and the negative move of 14 sends
// it forward as with the creatures.
ObjectSpec Projectile(const std::string& base, ObjectPainter paint) {
    ObjectSpec spec;
    spec.base = base;
    spec.name = "Seed";
    spec.type = "boom";
    spec.w = 60;
    spec.h = 82;
    spec.keyX = 20;
    spec.boxX = 30;
    spec.boxY = 30;
    spec.boxW = 22;
    spec.boxH = 22;
    spec.anims = {Anim("boom", 24, 12, Act::Idle, -14, 0)};
    spec.paint = std::move(paint);
    return spec;
}

}  // namespace kit

// The scene's number goes into the catalogue's name, so id 7 gives scene/Opponents7.xml. The boom
// is handed over whether or not the kit has a shooter, and the builder's result is returned
// unchanged.
bool BuildKitOpponents(Art& art, int sceneId, const SceneKit& kit) {
    return BuildOpponentCatalogue(art, kit.opponents, kit.turned,
                                  "scene/Opponents" + std::to_string(sceneId) + ".xml", kit.boom);
}

}  // namespace disc
