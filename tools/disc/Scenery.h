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

// Outline colour shared by every drawn shape.
Colour InkColour();

}  // namespace disc
