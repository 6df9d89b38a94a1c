// brindlewick-icons OUT: draws the game's icon into OUT/hicolor/NxN/apps/brindlewick.png for the usual sizes
// and OUT/hicolor/scalable/apps/brindlewick.svg. The same paths draw every size, so they match.
#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
// Side of the square in which PaintIcon draws. It is a double, so size / kUnit keeps its fraction:
// 16 pixels give a scale of 0.0625.
constexpr double kUnit = 256;

void Rgb(cairo_t* cr, unsigned rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

// Adds an ellipse to the path without painting it. The scale is undone before the caller strokes,
// otherwise the line would be stretched along with the circle.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Paints the current path and uses it up, so the next shape starts with an empty one.
void FillOutlined(cairo_t* cr, unsigned fill, double outline) {
    Rgb(cr, fill);
    cairo_fill_preserve(cr);
    Rgb(cr, 0x3a2a1a);
    cairo_set_line_width(cr, outline);
    cairo_stroke(cr);
}

// A sunny tile with a green hill and the round hero jumping over it; drawn in a 256-unit square.
void PaintIcon(cairo_t* cr) {
    const double r = 48;
    // Four quarter circles make the rounded tile; cairo joins each arc to the one before with a
    // straight side. The tile lies 8 units inside the square, which puts the corner centres at 56
    // and 200.
    cairo_new_sub_path(cr);
    cairo_arc(cr, kUnit - r - 8, r + 8, r, -M_PI / 2, 0);
    cairo_arc(cr, kUnit - r - 8, kUnit - r - 8, r, 0, M_PI / 2);
    cairo_arc(cr, r + 8, kUnit - r - 8, r, M_PI / 2, M_PI);
    cairo_arc(cr, r + 8, r + 8, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 8, 0, kUnit - 8);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.31, 0.62, 0.91);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.80, 0.94, 1.0);
    cairo_set_source(cr, sky);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so ours can be dropped here.
    cairo_pattern_destroy(sky);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // The sun.
    Ellipse(cr, 196, 62, 28, 28);
    Rgb(cr, 0xffd23a);
    cairo_fill(cr);
    // The hill.
    cairo_move_to(cr, 0, 200);
    cairo_curve_to(cr, 70, 150, 180, 150, 256, 196);
    // The hill spans the full width and runs down to the bottom edge; the clip trims it to the
    // rounded tile.
    cairo_line_to(cr, 256, 256);
    cairo_line_to(cr, 0, 256);
    cairo_close_path(cr);
    Rgb(cr, 0x4ea83a);
    cairo_fill(cr);
    cairo_restore(cr);
    Rgb(cr, 0x3a2a1a);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    // The hero: a round orange body with big eyes, legs tucked for a jump.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The legs come before the body, which covers their upper ends. Both are separate lines in one
    // path, drawn by a single stroke.
    cairo_move_to(cr, 104, 150);
    cairo_line_to(cr, 92, 172);
    cairo_move_to(cr, 146, 150);
    cairo_line_to(cr, 160, 170);
    Rgb(cr, 0x3a2a1a);
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
    Ellipse(cr, 126, 112, 54, 50);
    FillOutlined(cr, 0xff9a2a, 9);
    for (double ex : {108.0, 146.0}) {
        Ellipse(cr, ex, 100, 13, 16);
        FillOutlined(cr, 0xffffff, 4);
        // The pupils sit 3 units right of and below the middle of each eye, so the hero looks
        // ahead and down.
        Ellipse(cr, ex + 3, 103, 6, 8);
        Rgb(cr, 0x3a2a1a);
        cairo_fill(cr);
    }
    // With y pointing down, this arc passes through the lower half of its circle and makes a
    // smile. It keeps the dark colour of the last pupil and the round line ends set for the legs.
    cairo_arc(cr, 127, 124, 20, 0.15 * M_PI, 0.85 * M_PI);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

bool WritePng(const std::filesystem::path& folder, int size) {
    const std::filesystem::path dir =
        folder / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::filesystem::create_directories(dir);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, size / kUnit, size / kUnit);
    PaintIcon(cr);
    cairo_destroy(cr);
    // A surface that could not be created carries its error along, so this one check covers that
    // case too.
    const bool ok =
        cairo_surface_write_to_png(surface, (dir / "brindlewick.png").c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

bool WriteSvg(const std::filesystem::path& folder) {
    const std::filesystem::path dir = folder / "hicolor" / "scalable" / "apps";
    std::filesystem::create_directories(dir);
    cairo_surface_t* surface = cairo_svg_surface_create((dir / "brindlewick.svg").c_str(), kUnit, kUnit);
    cairo_t* cr = cairo_create(surface);
    PaintIcon(cr);
    cairo_destroy(cr);
    // Finishing writes out the rest of the SVG, so the status must be read after it to catch a
    // failed write. No scaling is needed, as the surface is kUnit wide and high.
    cairo_surface_finish(surface);
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace

// Stops at the first icon that cannot be written and returns 1; the sizes done before it stay on
// disk. A wrong number of arguments returns 2.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: brindlewick-icons OUT\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    for (int size : kSizes) {
        if (!WritePng(out, size)) {
            std::fprintf(stderr, "brindlewick-icons: cannot write the %d pixel icon\n", size);
            return 1;
        }
    }
    if (!WriteSvg(out)) {
        std::fprintf(stderr, "brindlewick-icons: cannot write the scalable icon\n");
        return 1;
    }
    return 0;
}
