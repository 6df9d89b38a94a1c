/*
 * Turns drawn RGBA pictures into palette images and movies, and hands them with description files
 * to art.out for writing. Still pictures run through SoftEdged and Quantizer, each with its own
 * palette. A movie pools all its frames in one libimagequant histogram, so a single palette serves
 * every frame, and NearestEntry then maps the pixels to it. Failure comes back as false or an
 * empty optional, so callers must check the result.
 */
#include "tools/disc/LevelKit.h"

#include <libimagequant.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "formats/Anm.h"
#include "tools/disc/SpriteEdges.h"

namespace disc {
namespace {

// These deleters let unique_ptr release libimagequant's C handles on each early return. unique_ptr
// skips a null handle, so a failed create needs no extra check on the way out.
struct LiqAttr {
    void operator()(liq_attr* p) const { liq_attr_destroy(p); }
};
struct LiqHistogram {
    void operator()(liq_histogram* p) const { liq_histogram_destroy(p); }
};
struct LiqImage {
    void operator()(liq_image* p) const { liq_image_destroy(p); }
};
struct LiqResult {
    void operator()(liq_result* p) const { liq_result_destroy(p); }
};

// Thresholded alpha: see-through pixels become (0,0,0,0); opaque pure blue is nudged so it stays visible.
std::vector<uint8_t> Thresholded(const RgbaImage& image) {
    std::vector<uint8_t> out(image.rgba);
    for (size_t i = 0; i + 3 < out.size(); i += 4) {
        // The cut lies between 127 and 128: alpha 127 is cleared with its colour, alpha 128
        // becomes 255. Later steps can then test for exactly 0.
        if (out[i + 3] < 128) {
            out[i] = out[i + 1] = out[i + 2] = out[i + 3] = 0;
            continue;
        }
        out[i + 3] = 255;
        if (out[i] == 0 && out[i + 1] == 0 && out[i + 2] == 255) {
            out[i + 2] = 254;
        }
    }
    return out;
}

// Nearest opaque palette entry, cached per 5:6:5 colour.
class NearestEntry {
  public:
    // The palette is held by reference and must outlive this object. The usable list must not be
    // empty, or Find would return its -1 marker cast to 255.
    NearestEntry(const std::array<Rgb, 256>& palette, std::vector<int> usable)
        : palette_(palette), usable_(std::move(usable)), cache_(65536, -1) {}
    uint8_t Find(uint8_t r, uint8_t g, uint8_t b) {
        // Five, six and five bits give keys 0 to 65535. For example (200, 100, 50) gives 25, 25
        // and 6, so the key is 51200 + 800 + 6 = 52006.
        int key = (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3);
        // The first colour to reach a cell settles the answer for all colours sharing its key.
        if (cache_[key] < 0) {
            long best = -1;
            for (int index : usable_) {
                const Rgb& c = palette_[index];
                long dr = c.red - r, dg = c.green - g, db = c.blue - b;
                // Green differences weigh most and blue least: 10 steps off in green cost 400, in
                // red 200, in blue 100. On a tie the earlier entry stays.
                long d = 2 * dr * dr + 4 * dg * dg + db * db;
                if (best < 0 || d < best) {
                    best = d;
                    cache_[key] = index;
                }
            }
        }
        return static_cast<uint8_t>(cache_[key]);
    }

  private:
    const std::array<Rgb, 256>& palette_;
    std::vector<int> usable_;
    std::vector<int> cache_;
};

}  // namespace

bool WriteXml(Art& art, const std::string& name, const XmlElement& root) {
    return art.out.ScriptFile(name, root.Render());
}

bool WriteDiscFile(Art& art, const std::string& discPath, const std::vector<uint8_t>& bytes) {
    return art.out.WriteFile(discPath, bytes);
}

std::optional<IndexedImage> QuantizeWhole(Art&, const std::string& name, const RgbaImage& image,
                                          const QuantizeOptions& options) {
    Quantizer quantizer(options);
    std::optional<IndexedImage> indexed = quantizer.Quantize(image);
    if (!indexed) {
        std::fprintf(stderr, "brindlewick-disc: %s: %s\n", name.c_str(), quantizer.Error().c_str());
    }
    return indexed;
}

IndexedImage Crop(const IndexedImage& image, int x, int y, int w, int h) {
    IndexedImage out;
    out.width = w;
    out.height = h;
    out.palette = image.palette;
    out.hasTransparency = image.hasTransparency;
    // The rectangle may reach past the source; those pixels keep index 0. With x = -2 the first
    // two columns stay 0. The palette is copied whole, so the indices keep their meaning.
    out.pixels.assign(static_cast<size_t>(w) * h, 0);
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
            int sx = x + column, sy = y + row;
            if (sx >= 0 && sy >= 0 && sx < image.width && sy < image.height) {
                out.pixels[static_cast<size_t>(row) * w + column] =
                    image.pixels[static_cast<size_t>(sy) * image.width + sx];
            }
        }
    }
    return out;
}

bool WriteTransparentMovie(Art& art, const std::string& name, const std::vector<RgbaImage>& drawn) {
    if (drawn.empty()) {
        return false;
    }
    // A movie that isn't wanted counts as success, before any costly work.
    if (!art.out.Wants("BMP/" + name))
        return true;
    std::vector<RgbaImage> replacement;
    if (!art.out.ReplacedFrames(name, drawn, replacement))
        return false;
    // An empty replacement list means that the drawn frames are used.
    const std::vector<RgbaImage>& frames = replacement.empty() ? drawn : replacement;
    const int width = frames[0].width, height = frames[0].height;
    std::unique_ptr<liq_attr, LiqAttr> attr(liq_attr_create());
    // 256 minus the see-through entry, the reserved index 1 and one slot for liq's own see-through colour.
    liq_set_max_colors(attr.get(), 253);
    liq_set_speed(attr.get(), 4);
    std::unique_ptr<liq_histogram, LiqHistogram> histogram(liq_histogram_create(attr.get()));
    std::vector<std::vector<uint8_t>> prepared;
    for (const RgbaImage& frame : frames) {
        // Each frame must match the first in size, since one encoder and one pixel count serve
        // them all.
        if (frame.width != width || frame.height != height) {
            return false;
        }
        // Softening comes before the threshold, so the alpha that reaches the histogram and the
        // encoder is only 0 or 255.
        prepared.push_back(Thresholded(SoftEdged(frame)));
    }
    for (auto& rgba : prepared) {
        std::unique_ptr<liq_image, LiqImage> image(
            liq_image_create_rgba(attr.get(), rgba.data(), width, height, 0));
        if (!image || liq_histogram_add_image(histogram.get(), attr.get(), image.get()) != LIQ_OK) {
            return false;
        }
    }
    liq_result* raw = nullptr;
    if (liq_histogram_quantize(histogram.get(), attr.get(), &raw) != LIQ_OK) {
        return false;
    }
    std::unique_ptr<liq_result, LiqResult> result(raw);
    // The palette belongs to the result, which must stay alive while the entries are read.
    const liq_palette* source = liq_get_palette(result.get());
    std::array<Rgb, 256> palette{};
    palette[0] = kPureBlue;
    std::vector<int> usable;
    // Colours start at 2, after the see-through entry and the reserved index, so 253 colours would
    // fill 2 to 254.
    int next = 2;
    for (unsigned k = 0; k < source->count && next < 256; ++k) {
        const liq_color& c = source->entries[k];
        if (c.a < 128) {
            continue;
        }
        Rgb colour{c.r, c.g, c.b};
        // Quantizing can itself arrive at pure blue, which would look see-through, so it is nudged
        // here as well.
        palette[next] = colour == kPureBlue ? Rgb{0, 0, 254} : colour;
        usable.push_back(next++);
    }
    // With no opaque colour at all, entry 2 (black) keeps Find's list from being empty.
    if (usable.empty()) {
        usable.push_back(2);
    }
    NearestEntry nearest(palette, usable);
    anm::Palette moviePalette{};
    for (size_t i = 0; i < palette.size(); ++i) {
        moviePalette[i] = {palette[i].red, palette[i].green, palette[i].blue};
    }
    anm::AnmEncoder encoder(width, height, moviePalette);
    for (const auto& rgba : prepared) {
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
        for (size_t i = 0; i < pixels.size(); ++i) {
            pixels[i] =
                rgba[4 * i + 3] == 0 ? 0 : nearest.Find(rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2]);
        }
        if (!encoder.AddFrame(pixels)) {
            return false;
        }
    }
    return WriteDiscFile(art, "BMP/" + name, encoder.Finish());
}

bool WriteSpritePicture(Art& art, const std::string& name, const RgbaImage& pixels,
                        const QuantizeOptions& options) {
    std::optional<IndexedImage> image = QuantizeWhole(art, name, SoftEdged(pixels), options);
    // A failed quantize has already been reported by QuantizeWhole; nothing is written then.
    return image && art.out.Indexed(name, *image);
}

void PaintCanvasAt(cairo_t* cr, const Canvas& source, double x, double y, double scale) {
    cairo_surface_t* surface = cairo_get_target(source.Cr());
    cairo_surface_flush(surface);
    cairo_save(cr);
    // Moving before scaling keeps x and y in the target's units: at (10, 20) with scale 0.5,
    // source point (4, 4) lands on (12, 22).
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

int PaletteIndexOf(const IndexedImage& image, const Rgb& colour) {
    for (int i = 0; i < 256; ++i) {
        // Index 0 doesn't count while it stands for see-through, so a colour equal to the key is
        // found only if an opaque entry repeats it.
        if (image.palette[i] == colour && !(image.hasTransparency && i == 0)) {
            return i;
        }
    }
    return -1;
}

}  // namespace disc
