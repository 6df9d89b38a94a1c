#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/disc/Paint.h"

namespace disc {

enum class SceneStyle { Meadow, Town, Winter, Seaside, Night, Sweet };

// A standing segment in scene coordinates: x of the left end, height above the screen's bottom, length.
struct GroundBound {
    int x = 0;
    int y = 0;
    int len = 0;
};

// The drawn ground of a level: the surface height of every column and the bounds that follow it. Both come
// from the same list of features, so the picture and the bounds agree.
struct GroundProfile {
    int width = 0;
    std::vector<double> height;  // per column
    std::vector<GroundBound> bounds;

    double At(double x) const;
    // True when the ground around x is level enough to stand a tree or a house on.
    bool IsLevel(int x, int halfWidth) const;
};

// Picture height of the ground strip; the strip stands on the bottom of the screen.
constexpr int kGroundStripHeight = 320;
// Width of one column of bounds.
constexpr int kBoundStep = 8;

GroundProfile MakeGroundProfile(int width, uint32_t seed);
void PaintGroundStrip(cairo_t* cr, const GroundProfile& ground, SceneStyle style, uint32_t seed);

// One barrier of a scene's catalogue: its picture, drawn at any scale, and where it can be stood on.
struct BarrierPicture {
    std::string what;  // file names barriers/<scene>_<what>...
    std::string textId;
    int w = 0, h = 0;
    int type = 1;                     // 1 solid, 2 walk-on
    std::vector<GroundBound> bounds;  // picture coordinates: x, y from the top, length
    std::function<void(cairo_t*)> paint;
};

// Barriers of one scene: pictures, description files and the catalogue scene/Barriers<id>.xml.
struct Art;
// The seven barriers of the first scenes, drawn in the colours of the style: crate, box, rock, pillar,
// stairs (solid), bridge and ledge (walk-on).
std::vector<BarrierPicture> SceneBarrierPictures(SceneStyle style);
bool BuildSceneBarriers(Art& art, int sceneId, const std::string& prefix, SceneStyle style);
bool BuildBarrierCatalogue(Art& art, int sceneId, const std::string& prefix,
                           const std::vector<BarrierPicture>& barriers);

}  // namespace disc
