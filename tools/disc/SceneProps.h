#pragma once

// Props of the level scenes: buildings, trees and figures on the ground, foreground plants, and the
// pictures of the scene movies.

#include <cairo.h>

#include <functional>
#include <vector>

#include "tools/disc/Image.h"
#include "tools/disc/Paint.h"
#include "tools/disc/SceneParts.h"

namespace disc {

void PaintHouse(cairo_t* cr, double w, double h, const Colour& wall, const Colour& roof, Lcg& random);
void PaintFir(cairo_t* cr, double cx, double baseRow, double h);
void PaintSnowman(cairo_t* cr, double cx, double baseRow);
void PaintLamp(cairo_t* cr, double cx, double baseRow);
void PaintSignpost(cairo_t* cr, double cx, double baseRow);
void PaintBench(cairo_t* cr, double w, double baseRow);
void PaintCabin(cairo_t* cr, double w, double h);
void PaintBush(cairo_t* cr, double w, double h, const Colour& leaves, bool snowy);
void PaintFence(cairo_t* cr, double w, double h);
void PaintTuft(cairo_t* cr, double w, double h, SceneStyle style);
void PaintWindmill(cairo_t* cr, double phase, bool snowy);
// A snowy log chapel with an onion dome, its bell swinging once per phase; the windmill's picture size.
void PaintChapel(cairo_t* cr, double phase);
void PaintFlag(cairo_t* cr, double phase);
// Small flyers crossing the picture once per pass; the last frame is empty, so a pause shows nothing.
void PaintFlyers(cairo_t* cr, double t, double w, double h, SceneStyle style);

// The frames of a looping scene movie: paint is called with the phase 0..1 of each frame.
std::vector<RgbaImage> MovieFrames(int w, int h, int count,
                                   const std::function<void(cairo_t*, double)>& paint);

}  // namespace disc
