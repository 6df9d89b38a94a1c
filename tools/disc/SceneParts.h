#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/disc/Paint.h"

namespace disc {

enum class SceneStyle { Meadow, Town, Winter };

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

// Barriers of one scene: pictures, description files and the catalogue scene/Barriers<id>.xml.
struct Art;
bool BuildSceneBarriers(Art& art, int sceneId, const std::string& prefix, SceneStyle style);

}  // namespace disc
