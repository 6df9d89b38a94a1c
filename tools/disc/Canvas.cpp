/*
 * Wraps a cairo image surface for drawing and converts between cairo's pixels and the tool's own
 * images. Art is drawn through Cr(), then ToRgba copies it out for later steps, while
 * SavePreviewPng goes the other way, from palette indexes to a PNG file.
 */
#include "tools/disc/Canvas.h"

#include <cstdint>
#include <cstring>

namespace disc {

// surface_ must stay declared before cr_, because members are initialised in declaration order and
// the context is created from the surface.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

RgbaImage Canvas::ToRgba() const {
    // Cairo needs a flush before its pixel memory is read directly.
    cairo_surface_flush(surface_);
    RgbaImage image;
    image.width = width_;
    image.height = height_;
    image.rgba.resize(4u * width_ * height_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            uint32_t pixel;
            std::memcpy(&pixel, data + static_cast<size_t>(y) * stride + 4 * x, 4);
            uint32_t a = pixel >> 24;
            uint32_t r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
            // Alpha 0 is skipped to avoid dividing by zero, and 255 needs no change. Otherwise the
            // division rounds to nearest: red 64 at alpha 128 gives (16320 + 64) / 128 = 128.
            if (a != 0 && a != 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            uint8_t* out = image.rgba.data() + 4 * (static_cast<size_t>(y) * width_ + x);
            out[0] = static_cast<uint8_t>(r > 255 ? 255 : r);
            out[1] = static_cast<uint8_t>(g > 255 ? 255 : g);
            out[2] = static_cast<uint8_t>(b > 255 ? 255 : b);
            out[3] = static_cast<uint8_t>(a);
        }
    }
    return image;
}

bool SavePreviewPng(const IndexedImage& image, const std::string& path) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgb& c = image.palette[image.pixels[static_cast<size_t>(y) * image.width + x]];
            uint32_t pixel = 0xFF000000u | uint32_t{c.red} << 16 | uint32_t{c.green} << 8 | c.blue;
            std::memcpy(data + static_cast<size_t>(y) * stride + 4 * x, &pixel, 4);
        }
    }
    // Tells cairo that the pixels were changed behind its back, before it reads them for the PNG.
    cairo_surface_mark_dirty(surface);
    bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace disc
