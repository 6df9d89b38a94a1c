#pragma once

#include <cairo.h>

namespace disc {

// The hero as the menus show him: a cheerful boy standing with one arm raised to wave. (x, groundY) is
// between his feet; waveAngle swings the raised forearm (radians, 0 straight up).
void PaintHero(cairo_t* cr, double x, double groundY, double scale, double waveAngle);

}  // namespace disc
