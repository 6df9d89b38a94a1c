/*
 * Drawing helpers on top of cairo for colours, gradients, cartoon shapes, styled text and
 * repeatable noise. The path functions add to the context's current path, which the following fill
 * or stroke consumes, so callers build a path, set a source and then paint. The text functions
 * select a font, measure with it and pass a baseline to PaintText, which uses the font selected at
 * that moment. Noise1D draws its values from Lcg once and afterwards just reads them.
 */
#include "tools/disc/Paint.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "tools/disc/Fonts.h"
#include "tools/disc/Scenery.h"

namespace disc {

Colour Hex(uint32_t rgb, double alpha) {
    return Colour{((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

Colour Mix(const Colour& a, const Colour& b, double t) {
    return Colour{a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t,
                  a.blue + (b.blue - a.blue) * t, a.alpha + (b.alpha - a.alpha) * t};
}

Colour Darker(const Colour& c, double amount) {
    return Mix(c, Colour{0, 0, 0, c.alpha}, amount);
}
Colour Lighter(const Colour& c, double amount) {
    return Mix(c, Colour{1, 1, 1, c.alpha}, amount);
}

void SetColour(cairo_t* cr, const Colour& c) {
    cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha);
}

namespace {

void SetPattern(cairo_t* cr, cairo_pattern_t* pattern, const std::vector<std::pair<double, Colour>>& stops) {
    for (const auto& [offset, c] : stops) {
        cairo_pattern_add_color_stop_rgba(pattern, offset, c.red, c.green, c.blue, c.alpha);
    }
    cairo_set_source(cr, pattern);
    // cairo_set_source takes its own reference, so dropping ours leaves the pattern alive while it
    // is the source.
    cairo_pattern_destroy(pattern);
}

// style.face is dereferenced and must be set. A caller's cairo_save and cairo_restore undo the
// font choice.
void SelectFont(cairo_t* cr, const TextStyle& style) {
    cairo_set_font_face(cr, style.face->Face());
    cairo_set_font_size(cr, style.size);
}

// Paints the text whose baseline starts at (x, baseline): shadow, outline, then the gradient body.
void PaintText(cairo_t* cr, const TextStyle& style, const std::string& utf8, double x, double baseline) {
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    if (style.shadow.alpha > 0) {
        cairo_move_to(cr, x + style.shadowOffset, baseline + style.shadowOffset);
        cairo_text_path(cr, utf8.c_str());
        SetColour(cr, style.shadow);
        if (style.outlineWidth > 0) {
            // The shadow gets the outline's stroke too, so it matches the outlined glyphs. A
            // stroke is centred on the path, so showing 3 pixels outside it takes a 6 wide line;
            // the fill covers the inner half.
            cairo_set_line_width(cr, style.outlineWidth * 2);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
    }
    cairo_move_to(cr, x, baseline);
    cairo_text_path(cr, utf8.c_str());
    if (style.outlineWidth > 0) {
        SetColour(cr, style.outline);
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_stroke_preserve(cr);
    }
    SetVerticalGradient(cr, baseline - font.ascent * 0.8, baseline, {{0, style.top}, {1, style.bottom}});
    cairo_fill(cr);
}

}  // namespace

void SetVerticalGradient(cairo_t* cr, double y0, double y1,
                         const std::vector<std::pair<double, Colour>>& stops) {
    SetPattern(cr, cairo_pattern_create_linear(0, y0, 0, y1), stops);
}

void SetRadialGradient(cairo_t* cr, double cx, double cy, double radius,
                       const std::vector<std::pair<double, Colour>>& stops) {
    SetPattern(cr, cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius), stops);
}

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Keeps opposite corners from overlapping: a 100 by 20 box with radius 15 gets 10.
    radius = std::min({radius, w / 2, h / 2});
    cairo_new_sub_path(cr);
    // cairo_arc joins its start to the current point with a straight line, which makes the right,
    // bottom and left sides; closing the path makes the top.
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void FillAndOutline(cairo_t* cr, const Colour& fill, const Colour& outline, double outlineWidth) {
    SetColour(cr, fill);
    cairo_fill_preserve(cr);
    SetColour(cr, outline);
    cairo_set_line_width(cr, outlineWidth);
    cairo_stroke(cr);
}

void CartoonRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius,
                        const Colour& body, const Colour& outline, double outlineWidth) {
    cairo_save(cr);
    RoundedRectPath(cr, x, y, w, h, radius);
    cairo_clip_preserve(cr);
    SetVerticalGradient(cr, y, y + h, {{0, Lighter(body, 0.25)}, {1, Darker(body, 0.12)}});
    cairo_fill(cr);
    // Lower shade: the body again, shifted up, leaves a darker rim along the bottom.
    SetColour(cr, Darker(body, 0.25));
    // Under the even-odd rule the area inside both shapes stays unpainted. With h = 100 the second
    // shape ends 12 rows higher, leaving a rim of 12 rows at the bottom; the clip removes what
    // sticks out above.
    cairo_rectangle(cr, x, y, w, h);
    RoundedRectPath(cr, x, y - h * 0.12, w, h, radius);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Glossy top highlight.
    RoundedRectPath(cr, x + radius * 0.6, y + h * 0.08, w - radius * 1.2, h * 0.3, h * 0.15);
    SetColour(cr, Lighter(body, 0.45));
    cairo_fill(cr);
    cairo_restore(cr);
    // Built again because the fills consumed the path, and stroked after the clip is gone so that
    // the outer half of the outline is not cut away.
    RoundedRectPath(cr, x, y, w, h, radius);
    SetColour(cr, outline);
    cairo_set_line_width(cr, outlineWidth);
    cairo_stroke(cr);
}

double TextWidth(cairo_t* cr, const TextStyle& style, const std::string& utf8) {
    SelectFont(cr, style);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, utf8.c_str(), &extents);
    return extents.x_advance;
}

void DrawTextCentred(cairo_t* cr, const TextStyle& style, const std::string& utf8, double cx, double cy) {
    cairo_save(cr);
    SelectFont(cr, style);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, utf8.c_str(), &extents);
    // The bearings are the distance from the text origin to the ink box. With cx = 100, width 80
    // and x_bearing 3, x is 57 and the ink runs from 60 to 140.
    double x = cx - extents.width / 2 - extents.x_bearing;
    double baseline = cy - extents.height / 2 - extents.y_bearing;
    PaintText(cr, style, utf8, x, baseline);
    cairo_restore(cr);
}

void DrawTextLeft(cairo_t* cr, const TextStyle& style, const std::string& utf8, double x, double cy) {
    cairo_save(cr);
    SelectFont(cr, style);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    // Centre the capital letters rather than the full ascent and descent.
    cairo_text_extents_t capital;
    cairo_text_extents(cr, "H", &capital);
    PaintText(cr, style, utf8, x, cy + capital.height / 2);
    cairo_restore(cr);
}

std::vector<std::string> WrapText(cairo_t* cr, const TextStyle& style, const std::string& utf8,
                                  double maxWidth) {
    std::vector<std::string> lines;
    std::stringstream paragraphs(utf8);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph, '\n')) {
        // Reading with >> splits at white space and drops runs of it. An empty paragraph yields an
        // empty line, while empty text yields no lines.
        std::stringstream words(paragraph);
        std::string word;
        std::string line;
        while (words >> word) {
            std::string candidate = line.empty() ? word : line + " " + word;
            // A word wider than maxWidth is not broken; it gets a line of its own.
            if (!line.empty() && TextWidth(cr, style, candidate) > maxWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

void DrawTextBlock(cairo_t* cr, const TextStyle& style, const std::string& utf8, double cx, double cy,
                   double maxWidth, double lineHeight) {
    std::vector<std::string> lines = WrapText(cr, style, utf8, maxWidth);
    double top = cy - lineHeight * (lines.size() - 1) / 2.0;
    cairo_save(cr);
    SelectFont(cr, style);
    cairo_text_extents_t capital;
    cairo_text_extents(cr, "H", &capital);
    for (size_t i = 0; i < lines.size(); ++i) {
        double width = TextWidth(cr, style, lines[i]);
        PaintText(cr, style, lines[i], cx - width / 2, top + lineHeight * i + capital.height / 2);
    }
    cairo_restore(cr);
}

Noise1D::Noise1D(uint32_t seed, double period, int octaves) : period_(period), octaves_(octaves) {
    Lcg random(seed);
    // One row of 64 values per octave. octaves must be at least 1, since At divides by the summed
    // weights.
    values_.resize(static_cast<size_t>(octaves) * 64);
    for (double& v : values_) {
        v = random.Unit();
    }
}

// Averages the octaves, giving each half the weight of the one before and up to twice its cells
// (3, 6, 12 and on to 64). With period 800, x = 200 is position 0.75 in the first octave; smooth
// is then 0.84375, so the value leans towards row[1].
double Noise1D::At(double x) const {
    double sum = 0, weight = 0, amplitude = 1;
    int cells = 3;
    for (int octave = 0; octave < octaves_; ++octave) {
        double position = x / period_ * cells;
        double cell = std::floor(position);
        double t = position - cell;
        int i0 = static_cast<int>(cell) % cells;
        // The remainder of a negative cell is negative: with 3 cells, cell -1 becomes 2.
        if (i0 < 0) {
            i0 += cells;
        }
        // Wrapping the right neighbour leads the last cell back into the first, so the noise
        // repeats without a seam.
        int i1 = (i0 + 1) % cells;
        const double* row = values_.data() + octave * 64;
        double smooth = t * t * (3 - 2 * t);
        sum += amplitude * (row[i0] + (row[i1] - row[i0]) * smooth);
        weight += amplitude;
        amplitude *= 0.5;
        // The cap keeps the indices inside a row of 64.
        cells = std::min(cells * 2, 64);
    }
    return sum / weight;
}

// The path keeps its scaled shape, while a later stroke gets an even width because the scale is
// gone. rx and ry must not be 0, as cairo rejects a scale it cannot invert.
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void CartoonStroke(cairo_t* cr, std::initializer_list<PathPoint> points, double width, const Colour& body,
                   double outlineExtra) {
    auto path = [&](double dx, double dy) {
        bool first = true;
        for (const PathPoint& p : points) {
            if (first) {
                cairo_move_to(cr, p.x + dx, p.y + dy);
                first = false;
            } else {
                cairo_line_to(cr, p.x + dx, p.y + dy);
            }
        }
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    path(0, 0);
    SetColour(cr, InkColour());
    cairo_set_line_width(cr, width + outlineExtra);
    cairo_stroke(cr);
    path(0, 0);
    SetColour(cr, body);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    // For width 20 the highlight is 6 wide, moved 3.2 left and 2.8 up, and so stays inside the
    // body colour.
    path(-width * 0.16, -width * 0.14);
    SetColour(cr, Lighter(body, 0.3));
    cairo_set_line_width(cr, width * 0.3);
    cairo_stroke(cr);
}

}  // namespace disc
