#pragma once

#include <cairo.h>

#include <string>

#include "tools/disc/Image.h"

namespace disc {

// A cairo drawing surface of 32-bit ARGB pixels, fully transparent at first.
class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* Cr() const { return cr_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Straight RGBA bytes: cairo's premultiplied pixels un-premultiplied.
    RgbaImage ToRgba() const;

  private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// PNG preview of a finished 8-bit picture (see-through pixels shown as they are stored: pure blue).
bool SavePreviewPng(const IndexedImage& image, const std::string& path);

}  // namespace disc
