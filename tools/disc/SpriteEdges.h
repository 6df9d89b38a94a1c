#pragma once

#include "tools/disc/Image.h"

namespace disc {

// Partly covered edge pixels are blended toward this neutral dark and made opaque: over any scene it reads
// as a soft step between the sprite's outline and what lies behind, where a blend toward the see-through
// key would leave a blue fringe.
constexpr Rgb kEdgeDark{96, 88, 86};
// Pixels covered less than this stay see-through.
constexpr int kEdgeMinAlpha = 40;

// Every pixel ends fully opaque or fully see-through (0, 0, 0, 0): the ones the shape covers a part of get
// their colour blended toward kEdgeDark by how little they are covered.
RgbaImage SoftEdged(const RgbaImage& image);

// A soft shadow on the ground behind what is drawn: opaque rings darkening toward the middle of the
// ellipse at (cx, groundY), composited under the partly covered and see-through pixels there.
void AddGroundShadow(RgbaImage& image, double cx, double groundY, double rx, double ry);

// Ordered dithering to the colours the game's 16-bit display shows (5 bits of red and blue, 6 of green):
// each channel becomes the middle of a display step, chosen by a 4 x 4 threshold pattern, so a gradient
// shows as a fine pattern instead of bands wherever it crosses a step. Alpha is kept.
RgbaImage DitheredForDisplay(const RgbaImage& image);

}  // namespace disc
