#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace disc {

class FontFace;

struct Colour {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;
};

// 0xRRGGBB.
Colour Hex(uint32_t rgb, double alpha = 1.0);
Colour Mix(const Colour& a, const Colour& b, double t);
Colour Darker(const Colour& c, double amount);
Colour Lighter(const Colour& c, double amount);

void SetColour(cairo_t* cr, const Colour& c);
// Vertical gradient from y0 to y1 through the given stops (offset 0..1, colour).
void SetVerticalGradient(cairo_t* cr, double y0, double y1,
                         const std::vector<std::pair<double, Colour>>& stops);
void SetRadialGradient(cairo_t* cr, double cx, double cy, double radius,
                       const std::vector<std::pair<double, Colour>>& stops);

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);

struct PathPoint {
    double x, y;
};
// A round-capped limb stroke drawn three times: dark outline (outlineExtra wider), body colour, then a
// thinner highlight nudged toward the light.
void CartoonStroke(cairo_t* cr, std::initializer_list<PathPoint> points, double width, const Colour& body,
                   double outlineExtra);
// Fills the current path, then strokes it in the outline colour; the path is consumed.
void FillAndOutline(cairo_t* cr, const Colour& fill, const Colour& outline, double outlineWidth);

// A cartoon shape: outlined, with a lighter top highlight and a darker lower shade clipped inside.
void CartoonRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius,
                        const Colour& body, const Colour& outline, double outlineWidth);

struct TextStyle {
    const FontFace* face = nullptr;
    double size = 24;
    Colour top = Hex(0x3a2a1a);
    Colour bottom = Hex(0x3a2a1a);
    Colour outline = Hex(0xffffff, 0);
    double outlineWidth = 0;
    // An opaque drop shadow, offset down and right; alpha 0 for none.
    Colour shadow = Hex(0x000000, 0);
    double shadowOffset = 2;
};

double TextWidth(cairo_t* cr, const TextStyle& style, const std::string& utf8);
// One line, centred on (cx, cy) by the glyphs' own extents.
void DrawTextCentred(cairo_t* cr, const TextStyle& style, const std::string& utf8, double cx, double cy);
// One line starting at x, vertically centred on cy.
void DrawTextLeft(cairo_t* cr, const TextStyle& style, const std::string& utf8, double x, double cy);
// Lines split at "\n" and wrapped to maxWidth, each centred on cx; the block is centred on cy.
void DrawTextBlock(cairo_t* cr, const TextStyle& style, const std::string& utf8, double cx, double cy,
                   double maxWidth, double lineHeight);
std::vector<std::string> WrapText(cairo_t* cr, const TextStyle& style, const std::string& utf8,
                                  double maxWidth);

// Small deterministic generator, the same on every system.
class Lcg {
  public:
    explicit Lcg(uint32_t seed) : state_(seed) {}
    uint32_t Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    // Uniform in [0, 1).
    double Unit() { return (Next() & 0xFFFFFF) / double(0x1000000); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }

  private:
    uint32_t state_;
};

// Smooth periodic noise in [0, 1], a few octaves; period is the picture width so layers can repeat.
class Noise1D {
  public:
    Noise1D(uint32_t seed, double period, int octaves);
    double At(double x) const;

  private:
    std::vector<double> values_;
    double period_;
    int octaves_;
};

}  // namespace disc
