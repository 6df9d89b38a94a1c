#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "tools/disc/Paint.h"

namespace disc {

struct Fonts;

// A framed panel: dark outline, a warm wooden band and a cream inside with a soft gradient.
void PaintPanel(cairo_t* cr, double x, double y, double w, double h, double radius);
// Cream inside of a panel, for a frame drawn without the band.
Colour PanelCream();
// A recessed slot: darker inside, shadow along its top edge, a light rim along its bottom.
void PaintRecess(cairo_t* cr, double x, double y, double w, double h, double radius, const Colour& inside);
// A heading ribbon across a panel top, with its text.
void PaintRibbon(cairo_t* cr, const Fonts& fonts, double cx, double cy, double w, const std::string& text);

enum class ButtonState { Up, Down, Hover };

struct ButtonLook {
    Colour body = Hex(0xff9f2e);
    double captionSize = 26;
    double radius = 16;
};

// One state of a button in the rectangle (x, y, w, h): raised with a lip below when up, pushed down and
// darker when down, lit with a golden rim when hovered. Outside the rounded shape stays see-through.
void PaintButton(cairo_t* cr, const Fonts& fonts, double x, double y, double w, double h,
                 const std::string& caption, const ButtonLook& look, ButtonState state);

// A picture-only button: caption replaced by a drawn symbol.
enum class ButtonSymbol { None, Minus, Plus, Cross, Left, Right };
void PaintSymbolButton(cairo_t* cr, double x, double y, double w, double h, ButtonSymbol symbol,
                       const ButtonLook& look, ButtonState state);

}  // namespace disc
