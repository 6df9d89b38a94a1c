#pragma once

// Everything a scene of its own look brings to the scene builder: its layers' pictures, its movies, its
// barriers, its creatures and its music. Each later scene fills one kit in a file of its own.

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "tools/disc/MusicScore.h"
#include "tools/disc/ObjectParts.h"
#include "tools/disc/Paint.h"
#include "tools/disc/SceneParts.h"

namespace disc {

// A prop standing on the ground of the work layer.
struct KitDecoration {
    const char* name;
    int w, h;
    int sink;  // rows of the picture hidden below the ground's edge
    std::function<void(cairo_t*)> paint;
};

// A looping movie standing on a picture; its bottom left from the picture's bottom left.
struct KitMovie {
    const char* name;
    int w, h, frames;
    int dx, dy;
    std::function<void(cairo_t*, double phase)> paint;
};

// The one big thing of the distant land (a lighthouse, a castle): a picture of its own standing at a few
// places far apart, so it never shows twice on one screen, with its movie on it.
// A negative sink of its picture lifts it above the layer's bottom.
struct KitLandmark {
    KitDecoration picture;
    KitMovie movie;
    std::vector<int> at;  // x in the medium layer
};

// A movie standing on every copy of one of the work layer's props: a lantern's flame.
struct KitLight {
    const char* decoration;
    KitMovie movie;
};

struct SceneKit {
    std::function<void(cairo_t*)> paintBack;                // 800 x 600, repeating
    std::function<void(cairo_t*, int height)> paintMedium;  // 800 x height, repeating
    KitLandmark landmark;
    std::function<void(cairo_t*, double phase, double w, double h)> paintFlyers;
    std::vector<KitDecoration> decorations;
    std::vector<KitLight> lights;
    std::function<void(cairo_t*, double w, double h)> paintBush;  // the nearer foreground layer
    std::function<void(cairo_t*, double w, double h)> paintTuft;  // the nearest one
    // Painted over the finished ground strip: the earth's own things and the edge's trim.
    std::function<void(cairo_t*, const GroundProfile&, Lcg&)> paintGroundDetail;
    std::vector<BarrierPicture> barriers;
    std::vector<ObjectSpec> opponents;
    std::vector<std::string> turned;  // bases also offered turned the other way
    ObjectSpec boom;                  // what its shooter fires
    std::function<Score()> music;
};

SceneKit SeasideKit();
SceneKit NightKit();
SceneKit SweetKit();

struct Art;
// Writes the scene's opponents, their description files and its catalogue scene/Opponents<id>.xml.
bool BuildKitOpponents(Art& art, int sceneId, const SceneKit& kit);

// Pieces the kits share.
namespace kit {
// The row of the ground's top edge in the strip's picture at column x.
double EdgeRow(const GroundProfile& ground, double x);
// A soft glow around a light (the moon, fireflies, flames).
void Glow(cairo_t* cr, double x, double y, double r, const Colour& colour, double alpha);

// The walk-on bridge and ledge of a later scene: boards of its own colour on posts or brackets of its
// own, the standing top where the catalogue's bounds say.
struct PlankLook {
    Colour board;
    Colour line;
    double boardLength;  // a bridge of logs has long ones, a wafer short ones
    double boardHeight;
    std::function<void(cairo_t*, double x, double top, double bottom)> post;     // bridge ends
    std::function<void(cairo_t*, double x, double top, double bottom)> bracket;  // under a ledge
    std::function<void(cairo_t*, double x, double y, double w, double h)> trim;  // over each board
};
void PaintPlanks(cairo_t* cr, const BarrierPicture& barrier, const PlankLook& look);

// A later scene's own look for one of the standard barriers, named by its kind ("crate", "rock", ...); no
// painter keeps the standard picture under the scene's own title.
struct OwnBarrier {
    const char* what;
    const char* textId;
    void (*paint)(cairo_t*, double w, double h);
};
// The standard barriers of the scene's style, each drawn and titled by its own look where it has one.
std::vector<BarrierPicture> BarriersWithOwnLooks(SceneStyle style, const std::vector<OwnBarrier>& own);
// Gives the kit's bridge and ledge of the standard set their look.
void UsePlanks(std::vector<BarrierPicture>& barriers, const PlankLook& look, const char* bridgeText,
               const char* ledgeText);

// Today's behaviours, which a new creature takes with its timing and the name that scores it. A Frightener
// hangs where it is put and, touched, holds the Hero stiff for a moment, as a freezing mine does: it never
// takes a heart.
enum class Behaviour { Walker, Butter, Hanger, Flyer, Shooter, Bully, Catcher, Swallower, Frightener };
struct Box {
    int x, y, w, h;
};
AnimSpec Anim(const char* name, int frames, int rate, Act act, int moveX, int nStop);
// A creature of picture size w x h with its contact box, titled enemy.<base>.
ObjectSpec Creature(Behaviour behaviour, const std::string& base, int w, int h, Box box, ObjectPainter paint);
// What a shooter fires, sized and timed like the seed.
ObjectSpec Projectile(const std::string& base, ObjectPainter paint);
}  // namespace kit

}  // namespace disc
