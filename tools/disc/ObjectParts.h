#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/disc/Paint.h"

namespace disc {

// What a frame shows: the resting loop, a strike, or the special sequences of traps.
enum class Act { Idle, Attack, Special, Loop, End };

// Paints one frame of an object into a canvas of its spec's size; phase runs from 0 to 1 over the animation.
using ObjectPainter = std::function<void(cairo_t*, double phase, Act act)>;

struct AnimSpec {
    std::string name;
    int frames = 8;
    int frameRate = 10;
    Act act = Act::Idle;
    int moveX = 0;
    int nStopFrame = 0;
    bool allStop = false;
    bool poof = false;  // shrinks away in sparkles (pickups, kills)
    // A picture of its own size (0: the object's), anchored at its bottom middle on the object's anchor.
    int w = 0, h = 0;
    // Painted instead of the object, with the phase running over the animation.
    ObjectPainter paint;
};

// A soft shadow on the ground under a walker: its middle and half width (0: none).
struct Shadow {
    double cx = 0, groundY = 0, rx = 0;
};

// One placeable object: its picture size, anchor, description-file attributes and animations.
struct ObjectSpec {
    std::string base;  // file names objects/<base>...
    std::string name;  // root name: decides the points for a kill
    std::string type;
    int param = 0;
    int depth = 2;
    int w = 80, h = 80;
    int keyX = -1;  // -1: the middle
    int boxX = 0, boxY = 0, boxW = 0, boxH = 0;
    std::vector<AnimSpec> anims;
    ObjectPainter paint;
    std::string titleId;
    // Behaviour settings written on the description's root ("points", "damage", "cooldown", "special").
    std::vector<std::pair<std::string, int>> settings = {};
};

// The shadow under the walker whose base name this is, or none.
Shadow WalkerShadow(const std::string& base);

// Shared drawing pieces of the creatures and items.
namespace parts {
Colour Ink();
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// Fills the current path with a lit gradient, shades its lower part and outlines it; the path is consumed.
void Shaded(cairo_t* cr, const Colour& body, double cx, double cy, double r);
void Eye(cairo_t* cr, double x, double y, double r, double lookX, double lookY);
void Limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Colour& colour);
void Sparkle(cairo_t* cr, double x, double y, double r, const Colour& colour);
double Wave(double phase, double cycles = 1, double offset = 0);
// A wing hinged at the shoulder (sx, sy), turned up by the angle, with two feather tips.
void PaintWing(cairo_t* cr, double sx, double sy, double angle, double length, const Colour& colour);
// Birds flying right in a picture of 96 x 80; the scenes' distant flyers draw them smaller.
void PaintPigeon(cairo_t* cr, double phase, Act act);
void PaintBullfinch(cairo_t* cr, double phase, Act act);
}  // namespace parts

std::vector<ObjectSpec> EnemySpecs();
// The creatures whose look only one scene (1 meadow, 2 town, 3 winter) offers, beside the shared ones.
std::vector<ObjectSpec> SceneEnemySpecs(int scene);
struct Fonts;
std::vector<ObjectSpec> BonusSpecs(const Fonts& fonts, const std::string& startLabel,
                                   const std::string& finishLabel);
std::vector<ObjectSpec> MineSpecs();
// The projectile the shooter puffs; written into the shooter's own description as its "boom".
ObjectSpec SeedSpec();

// Builds every object of the list and writes their catalogue as scr/<file>; the bases named in `turned` are
// offered a second time, turned the other way. Shooters fire `boom`.
struct Art;
bool BuildOpponentCatalogue(Art& art, const std::vector<ObjectSpec>& specs,
                            const std::vector<std::string>& turned, const std::string& file,
                            const ObjectSpec& boom);

}  // namespace disc
