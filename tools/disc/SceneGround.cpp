/*
 * Generates side-view terrain as one height per pixel column and paints it with cairo as a long
 * strip. MakeGroundProfile strings features together through ProfileBuilder, and BoundsOf then
 * turns the finished heights into flat standing pieces. Heights count upwards from the strip's
 * bottom while picture rows count downwards, so the painters subtract them from
 * kGroundStripHeight. PaintGroundStrip takes a finished profile, traces its top edge once with
 * TopLine and layers earth, band, outline and edge detail along that line. A difference above 3
 * between neighbouring columns counts as a wall, both in tracing the edge and in keeping details
 * away from it.
 */
#include <algorithm>
#include <cmath>

#include "tools/disc/SceneParts.h"
#include "tools/disc/Scenery.h"

namespace disc {
namespace {

// Appends level features column by column; lengths are multiples of the bound step so that no column of
// bounds straddles a wall.
class ProfileBuilder {
  public:
    explicit ProfileBuilder(double start) : current_(start) {}

    // A length of zero or less adds nothing, which MakeGroundProfile relies on when the width is
    // smaller than its opening run.
    void Flat(int len) {
        for (int i = 0; i < len; ++i) {
            height_.push_back(current_);
        }
    }
    // A smooth rise or fall; steep enough to notice, gentle enough to walk (at most 6 pixels per step).
    void Slope(int len, double rise) {
        double from = current_;
        for (int i = 0; i < len; ++i) {
            // The curve below is level at both ends, so it joins flat ground without a kink, and
            // sampling at column middles keeps it symmetric. With len 160 and rise 80 it passes
            // half the rise, 40, between columns 79 and 80, and its steepest part climbs 1.5 * 80
            // / 160 = 0.75 per column, far below the 3 that makes a wall.
            double t = (i + 0.5) / len;
            height_.push_back(from + rise * t * t * (3 - 2 * t));
        }
        // The last column stops just short of the full rise, so the next feature starts from the
        // exact sum and not from that column.
        current_ = from + rise;
    }
    // Adds no column itself: the wall appears between the last stored column and whatever is
    // appended next.
    void Step(double rise) { current_ += rise; }
    // A dip with steep walls, deeper than the hero steps down on his own.
    void Ditch(int len, double depth) {
        current_ -= depth;
        Flat(len);
        // The far wall exists only once more ground follows at the restored height;
        // MakeGroundProfile appends a flat after each feature.
        current_ += depth;
    }
    int Length() const { return static_cast<int>(height_.size()); }
    double Current() const { return current_; }
    // Moves the columns out, so Length has to be read before this call.
    std::vector<double> Take() { return std::move(height_); }

  private:
    // The height the next feature starts from; after a Step or a Ditch it differs from the last
    // stored column.
    double current_;
    std::vector<double> height_;
};

// Picks a length in whole bound steps from lo to hi. The cast drops the fraction, so the upper
// limit is raised by one to let hi itself come up.
int Steps(Lcg& random, int lo, int hi) {
    return kBoundStep * static_cast<int>(random.Range(lo / kBoundStep, hi / kBoundStep + 1));
}

// A remainder at the right end that is shorter than one bound step gets no bound.
std::vector<GroundBound> BoundsOf(const std::vector<double>& height) {
    std::vector<GroundBound> bounds;
    for (size_t x0 = 0; x0 + kBoundStep <= height.size(); x0 += kBoundStep) {
        // The lowest point of the column: on a slope the feet sink a little rather than float.
        double lowest = height[x0];
        for (size_t x = x0; x < x0 + kBoundStep; ++x) {
            lowest = std::min(lowest, height[x]);
        }
        int y = static_cast<int>(std::lround(lowest));
        // Neighbours that round to the same height merge, so a long flat becomes one bound and a
        // slope becomes a staircase of short ones.
        if (!bounds.empty() && bounds.back().y == y) {
            bounds.back().len += kBoundStep;
        } else {
            bounds.push_back({static_cast<int>(x0), y, kBoundStep});
        }
    }
    return bounds;
}

// The top edge of the ground in picture coordinates, with exactly vertical walls.
std::vector<std::pair<double, double>> TopLine(const GroundProfile& ground) {
    std::vector<std::pair<double, double>> points;
    auto row = [&](int x) { return kGroundStripHeight - ground.height[x]; };
    // Both ends of the line lie 4 pixels outside the picture, so the ends of the stroked outline
    // stay out of sight.
    points.emplace_back(-4, row(0));
    for (int x = 1; x < ground.width; ++x) {
        if (std::abs(ground.height[x] - ground.height[x - 1]) > 3) {
            // The wall and its outline stay on the higher side, so the lower ground's first column is clear.
            double wall = ground.height[x - 1] > ground.height[x] ? x - 1.5 : x + 1.5;
            // Two points at the same x make the wall vertical. If column 99 is 152 high and column
            // 100 is 112, the wall stands at x = 98.5 and drops 40 rows.
            points.emplace_back(wall, row(x - 1));
            points.emplace_back(wall, row(x));
        } else if (x % 2 == 0) {
            points.emplace_back(x, row(x));
        }
    }
    points.emplace_back(ground.width + 4, row(ground.width - 1));
    return points;
}

// Only adds to the path, so the caller can stroke it or extend it into a closed shape. It needs at
// least one point; TopLine gives at least two.
void LinePath(cairo_t* cr, const std::vector<std::pair<double, double>>& points, double dy) {
    cairo_move_to(cr, points[0].first, points[0].second + dy);
    for (size_t i = 1; i < points.size(); ++i) {
        cairo_line_to(cr, points[i].first, points[i].second + dy);
    }
}

void GroundPath(cairo_t* cr, const std::vector<std::pair<double, double>>& top, double width) {
    LinePath(cr, top, 0);
    cairo_line_to(cr, width + 4, kGroundStripHeight + 4);
    cairo_line_to(cr, -4, kGroundStripHeight + 4);
    cairo_close_path(cr);
}

// ColoursOf fills these by position, so changing the order of the colours here would swap them
// there without a compile error.
struct GroundColours {
    Colour earthTop, earthBottom, speck, band, bandLight, bandDark, outline;
    double bandDepth;
};

GroundColours ColoursOf(SceneStyle style) {
    switch (style) {
        case SceneStyle::Town:
            return {Hex(0x9c7a5c), Hex(0x6e5038), Hex(0x5c402a), Hex(0xb8b2a8),
                    Hex(0xe2ddd2), Hex(0x7d766c), Hex(0x3b2a20), 24};
        case SceneStyle::Winter:
            return {Hex(0x7a6a78), Hex(0x4e4258), Hex(0x3e3448), Hex(0xeef6ff),
                    Hex(0xffffff), Hex(0x9ab8dc), Hex(0x2e3552), 20};
        case SceneStyle::Seaside:
            return {Hex(0xd8b070), Hex(0xa88050), Hex(0x8a6638), Hex(0xf4dca0),
                    Hex(0xfff2cc), Hex(0xd2b070), Hex(0x6a4a26), 20};
        case SceneStyle::Night:
            return {Hex(0x4a3a5a), Hex(0x261c34), Hex(0x1c1428), Hex(0x2f7a62),
                    Hex(0x62b48e), Hex(0x1c4c40), Hex(0x0c1a1e), 22};
        case SceneStyle::Sweet:
            return {Hex(0xa0603c), Hex(0x6a3820), Hex(0x502814), Hex(0xff9cc8),
                    Hex(0xffd4ea), Hex(0xd86aa0), Hex(0x5a2240), 24};
        case SceneStyle::Meadow:
            break;
    }
    // Meadow breaks out of the switch to reach this, as would a style that has no case.
    return {Hex(0xb8743a), Hex(0x8a5024), Hex(0x74421e), Hex(0x5fbf3a),
            Hex(0x9be86a), Hex(0x3a8a24), Hex(0x2f5a18), 22};
}

bool NearWall(const GroundProfile& ground, int x, int reach) {
    for (int d = -reach; d <= reach; ++d) {
        // The range starts at 1 because the test also reads column a - 1. Near the picture's ends
        // the same pair is simply tested again.
        int a = std::clamp(x + d, 1, ground.width - 1);
        if (std::abs(ground.height[a] - ground.height[a - 1]) > 3) {
            return true;
        }
    }
    return false;
}

// Draws beyond the ground's shape and relies on the caller's clip to cut it. How much it takes
// from random depends on style and width, which shifts what PaintEdgeDetail gets from the same
// generator afterwards.
void PaintEarthTexture(cairo_t* cr, const GroundProfile& ground, SceneStyle style, const GroundColours& c,
                       Lcg& random) {
    if (style == SceneStyle::Town) {
        // Courses of stone blocks under the pavement.
        const double blockH = 26;
        for (int course = 0; course * blockH < kGroundStripHeight; ++course) {
            // Courses are counted from the bottom and y is the lower edge of one. Odd courses move
            // by 34, half the 68 pitch, so the joints of neighbouring courses do not line up.
            double y = kGroundStripHeight - course * blockH;
            double shift = (course % 2) * 34;
            for (double x = -68 + shift; x < ground.width + 68; x += 68) {
                RoundedRectPath(cr, x + 2, y - blockH + 2, 64, blockH - 4, 5);
                Colour stone = Mix(c.earthTop, c.earthBottom, random.Unit() * 0.6);
                SetColour(cr, stone);
                cairo_fill_preserve(cr);
                SetColour(cr, c.speck);
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            }
        }
        return;
    }
    // Half-buried stones and, on the meadow, roots reaching down from the grass.
    for (double x = random.Range(40, 160); x < ground.width; x += random.Range(150, 320)) {
        const double surface = kGroundStripHeight - ground.At(x);
        const double y = surface + random.Range(46, 150), rx = random.Range(10, 18),
                     ry = rx * random.Range(0.55, 0.7);
        // In the sweet land's cake they are hazelnuts.
        Colour stone = style == SceneStyle::Winter  ? Hex(0x8a8aa8)
                       : style == SceneStyle::Sweet ? Hex(0xc8864a)
                                                    : Hex(0xa09a90);
        // The scaled matrix turns the unit circle into an ellipse. It is restored before the
        // stroke, or the outline's width would be stretched along with the shape.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        SetVerticalGradient(cr, y - ry, y + ry, {{0, Lighter(stone, 0.3)}, {1, Darker(stone, 0.2)}});
        cairo_fill_preserve(cr);
        SetColour(cr, c.speck);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        if (style == SceneStyle::Meadow && !NearWall(ground, static_cast<int>(x) + 60, 30)) {
            // The root starts two rows above the band's lower edge. PaintBand runs later and
            // covers that end, so the root seems to grow out of the grass.
            double rx0 = x + 60, ry0 = kGroundStripHeight - ground.At(rx0) + c.bandDepth - 2;
            cairo_move_to(cr, rx0, ry0);
            cairo_curve_to(cr, rx0 - 6, ry0 + 14, rx0 + 8, ry0 + 22, rx0 + 2, ry0 + 36);
            cairo_move_to(cr, rx0 - 2, ry0 + 12);
            cairo_curve_to(cr, rx0 - 10, ry0 + 16, rx0 - 14, ry0 + 22, rx0 - 18, ry0 + 24);
            SetColour(cr, Hex(0x6a3a18));
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
    }
    for (int i = 0; i < ground.width / 7; ++i) {
        // Some specks fall above the ground, where the clip hides them.
        double x = random.Range(0, ground.width), y = random.Range(10, kGroundStripHeight - 4);
        double r = random.Range(2, 5.5);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1.5, 1);
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        cairo_restore(cr);
        SetColour(cr, c.speck);
        cairo_fill(cr);
        if (r > 4.5) {
            cairo_arc(cr, x - 1, y - 1.5, r * 0.4, 0, 2 * M_PI);
            SetColour(cr, Lighter(c.earthTop, 0.25));
            cairo_fill(cr);
        }
    }
}

// Grass blades stand on the edge of the green scenes; the others have rounded lumps.
bool HasBlades(SceneStyle style) {
    return style == SceneStyle::Meadow || style == SceneStyle::Night;
}

// Scalloped (grass), wavy (snow) or straight (pavement) lower edge of the top band.
void PaintBand(cairo_t* cr, const GroundProfile& ground, const std::vector<std::pair<double, double>>& top,
               SceneStyle style, const GroundColours& c) {
    const double depth = c.bandDepth;
    if (style != SceneStyle::Town) {
        const double r = style == SceneStyle::Meadow ? 8 : 10;
        const double spacing = style == SceneStyle::Meadow ? 16 : 22;
        // All the dark circles go down before the lighter ones; in a single pass a dark circle
        // would cut into its left neighbour. The extra radius of 2.5 is what remains visible as
        // the rim.
        for (int pass = 0; pass < 2; ++pass) {
            SetColour(cr, pass == 0 ? c.bandDark : c.band);
            for (double x = 0; x < ground.width + spacing; x += spacing) {
                int column = std::clamp(static_cast<int>(x), 0, ground.width - 1);
                double y = kGroundStripHeight - ground.height[column] + depth - 2;
                cairo_arc(cr, x, y, pass == 0 ? r + 2.5 : r, 0, 2 * M_PI);
                cairo_fill(cr);
            }
        }
    }
    // The top line is followed forwards and then backwards, shifted down by depth, which closes a
    // band of constant vertical thickness. It covers the upper halves of the circles and leaves
    // the scallops below.
    LinePath(cr, top, 0);
    for (size_t i = top.size(); i-- > 0;) {
        cairo_line_to(cr, top[i].first, top[i].second + depth);
    }
    cairo_close_path(cr);
    SetColour(cr, c.band);
    cairo_fill(cr);
    if (style == SceneStyle::Town) {
        // Cobbles, then the curb line under them.
        Lcg random(77);
        for (int x = 0; x < ground.width; x += 18) {
            double y = kGroundStripHeight - ground.height[x] + 4;
            RoundedRectPath(cr, x + 1, y + 2, 15, 8, 3);
            SetColour(cr, Mix(c.band, c.bandDark, random.Unit() * 0.5));
            cairo_fill(cr);
            RoundedRectPath(cr, x + 9, y + 12, 15, 7, 3);
            SetColour(cr, Mix(c.band, c.bandDark, random.Unit() * 0.5));
            cairo_fill(cr);
        }
        LinePath(cr, top, depth);
        SetColour(cr, c.bandDark);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    // A lit rim just under the edge.
    LinePath(cr, top, 4);
    // A 4 wide line centred 4 below the edge covers rows 2 to 6 on level ground, clear of the
    // outline, which reaches only 1.5 below the edge.
    SetColour(cr, c.bandLight);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void PaintEdgeDetail(cairo_t* cr, const GroundProfile& ground, SceneStyle style, const GroundColours& c,
                     Lcg& random) {
    if (style == SceneStyle::Town) {
        return;
    }
    for (double x = 3; x < ground.width - 3; x += HasBlades(style) ? 7 : 13) {
        int column = static_cast<int>(x);
        // Keep clear of walls by the widest lump, or its end hangs in the air over the lower ground.
        if (NearWall(ground, column, HasBlades(style) ? 7 : 11)) {
            continue;
        }
        double y = kGroundStripHeight - ground.At(x);
        if (HasBlades(style)) {
            double tall = random.Range(3, 6.5), lean = random.Range(-1.5, 1.5);
            cairo_move_to(cr, x - 3.2, y + 3);
            cairo_line_to(cr, x + lean, y - tall);
            cairo_line_to(cr, x + 3.2, y + 3);
            SetColour(cr, c.band);
            // The path stays open at the bottom, so the stroke outlines just the two sides and the
            // blade merges into the band.
            cairo_fill_preserve(cr);
            SetColour(cr, c.outline);
            cairo_set_line_width(cr, 1.6);
            cairo_stroke(cr);
        } else {
            double r = random.Range(5, 9);
            // The centre moves with the radius so that a lump of whatever size peaks 4 above the
            // edge: radius 5 puts the centre 1 below it, radius 9 puts it 5 below.
            cairo_arc(cr, x, y + r - 4, r, M_PI, 2 * M_PI);
            SetColour(cr, c.band);
            cairo_fill_preserve(cr);
            SetColour(cr, c.bandDark);
            cairo_set_line_width(cr, 1.8);
            cairo_stroke(cr);
        }
    }
}

}  // namespace

// Positions outside the strip read its first or last column, so callers may probe past the ends.
double GroundProfile::At(double x) const {
    int column = std::clamp(static_cast<int>(x), 0, width - 1);
    return height[column];
}

// A span that leaves the strip counts as not level: with halfWidth 40, x = 39 fails at once while
// x = 40 reads columns 0 to 80. Heights may differ by up to 6 within the span.
bool GroundProfile::IsLevel(int x, int halfWidth) const {
    if (x - halfWidth < 0 || x + halfWidth >= width) {
        return false;
    }
    double lo = height[x], hi = height[x];
    for (int d = -halfWidth; d <= halfWidth; ++d) {
        lo = std::min(lo, height[x + d]);
        hi = std::max(hi, height[x + d]);
    }
    return hi - lo <= 6;
}

GroundProfile MakeGroundProfile(int width, uint32_t seed) {
    Lcg random(seed);
    ProfileBuilder build(152);
    build.Flat(480);  // the start: level ground for the marker and the first steps
    enum Feature { Hill, Ditch, StepUp, SlopeDown, StepDown, Dale, SlopeUp };
    const Feature cycle[] = {SlopeUp, Ditch, StepUp, Hill, SlopeDown, Ditch, StepDown, Dale};
    const int finishRun = 560;
    // The loop stops early enough for one more feature and the closing slope. The longest, a hill
    // of 224 + 160 + 224 with a flat of 280, adds 888, so fewer than width - 272 columns are used
    // and a slope of 240 still leaves room for the last flat.
    for (int i = 0; build.Length() < width - finishRun - 600; ++i) {
        double h = build.Current();
        switch (cycle[i % 8]) {
            case SlopeUp:
                // The second argument caps the climb so the ground ends no higher than 250: from
                // 200 it rises at most 50. The other cases limit their highest or lowest point in
                // the same way.
                build.Slope(Steps(random, 160, 240), std::min(random.Range(40, 80), 250 - h));
                break;
            case SlopeDown:
                build.Slope(Steps(random, 160, 240), -std::min(random.Range(40, 80), h - 110));
                break;
            case Hill: {
                double rise = std::min(random.Range(50, 90), 255 - h);
                build.Slope(Steps(random, 176, 224), rise);
                build.Flat(Steps(random, 64, 160));
                build.Slope(Steps(random, 176, 224), -rise);
                break;
            }
            case Dale: {
                double fall = std::min(random.Range(40, 60), h - 105);
                build.Slope(Steps(random, 160, 200), -fall);
                build.Flat(Steps(random, 96, 160));
                build.Slope(Steps(random, 160, 200), fall);
                break;
            }
            case Ditch:
                // The floor of the ditch stays at 60 or above, so from a height of 110 it is at
                // most 50 deep.
                build.Ditch(Steps(random, 56, 120), std::min(random.Range(40, 56), h - 60));
                break;
            case StepUp:
                build.Step(std::min(random.Range(18, 32), 255 - h));
                break;
            case StepDown:
                build.Step(-std::min(random.Range(18, 32), h - 100));
                break;
        }
        build.Flat(Steps(random, 96, 280));
    }
    // Back to the start height, then level ground for the finish.
    double back = 152 - build.Current();
    // Hills, dales and ditches undo their own change, but slopes and steps do not, so the sum
    // rarely ends at 152. A remainder of up to 1 is too small to need a slope.
    if (std::abs(back) > 1) {
        build.Slope(std::max(160, Steps(random, 160, 240)), back);
    }
    build.Flat(width - build.Length());
    GroundProfile ground;
    ground.height = build.Take();
    // Has an effect only when the width is below the opening 480 columns, where it cuts the
    // surplus so that height has exactly width entries.
    ground.height.resize(static_cast<size_t>(width), 152);
    ground.width = width;
    ground.bounds = BoundsOf(ground.height);
    return ground;
}

void PaintGroundStrip(cairo_t* cr, const GroundProfile& ground, SceneStyle style, uint32_t seed) {
    GroundColours c = ColoursOf(style);
    Lcg random(seed);
    std::vector<std::pair<double, double>> top = TopLine(ground);
    cairo_save(cr);
    GroundPath(cr, top, ground.width);
    // The clip confines texture and band to the ground's shape, and preserving the path lets the
    // same shape take the gradient.
    cairo_clip_preserve(cr);
    SetVerticalGradient(cr, 60, kGroundStripHeight, {{0, c.earthTop}, {1, c.earthBottom}});
    cairo_fill(cr);
    PaintEarthTexture(cr, ground, style, c, random);
    PaintBand(cr, ground, top, style, c);
    cairo_restore(cr);
    // Drawn after the clip is lifted, since half of the line's width lies above the edge and would
    // be cut off. The blades and lumps come last because they also rise above the edge and cover
    // parts of the outline.
    LinePath(cr, top, 0);
    SetColour(cr, c.outline);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    PaintEdgeDetail(cr, ground, style, c, random);
}

}  // namespace disc
