#pragma once

#include <cairo.h>

#include <cstdint>

#include "tools/disc/Paint.h"

namespace disc {

// Pieces of the hero's sunny world, shared by the title picture and the movies.
struct SkyLook {
    Colour top = Hex(0x3f8fe0);
    Colour bottom = Hex(0xc4ebff);
};

void PaintSky(cairo_t* cr, double width, double height, const SkyLook& look);
// A sun with a soft glow; glowAlpha 0 leaves the glow out.
void PaintSun(cairo_t* cr, double x, double y, double radius, const Colour& body, double glowAlpha);
// A face on the sun: eyes and a smile, for the cheerful screens.
void PaintSunFace(cairo_t* cr, double x, double y, double radius);
void PaintCloud(cairo_t* cr, double x, double y, double scale, const Colour& body);

struct HillLook {
    Colour top;
    Colour bottom;
    Colour outline;
    double baseY = 400;
    double amplitude = 80;
    uint32_t seed = 1;
    double offset = 0;  // horizontal scroll of the noise
};

void PaintHills(cairo_t* cr, double width, double height, const HillLook& look);
void PaintTree(cairo_t* cr, double x, double groundY, double scale, const Colour& leaves);
// Grass band with a scalloped edge over brown earth with pebbles, from y down to the bottom.
void PaintGround(cairo_t* cr, double width, double height, double y, uint32_t seed);
void PaintFlower(cairo_t* cr, double x, double y, double size, const Colour& petals);

// The whole sunny meadow of the title picture and the movies: sky, sun, clouds, two rows of hills, trees,
// flowers and the ground. Movies move the sun and clouds and tint the land for dawn and dusk.
struct MeadowLook {
    SkyLook sky;
    double sunX = 730;
    double sunY = 62;
    double sunRadius = 40;
    Colour sunBody = Hex(0xffd23a);
    double sunGlow = 0.55;
    double cloudShift = 0;
    Colour landTint = Hex(0x000000, 0);  // laid over hills, trees and ground; alpha 0 for none
    double starAlpha = 0;
    // The hero waving beside the meadow's left tree; a negative scale leaves him out.
    double heroX = 90;
    double heroScale = -1;
    double heroWave = 0.35;
};

void PaintMeadow(cairo_t* cr, const MeadowLook& look);

// Outline colour shared by every drawn shape.
Colour InkColour();

}  // namespace disc
