/*
 * Reduces RGBA pictures to 256-colour ones with libimagequant. Both entry points threshold alpha
 * with PrepareRgba, let the library choose colours within the limit from MaxColours, and move its
 * palette into the game's layout through PaletteLayout. Quantize then takes the library's own
 * dithered remapping, while QuantizeFrames looks pixels up in a NearestColour table, so that under
 * the shared palette a result depends on nothing but the pixel's colour and position. On failure
 * both return nullopt and leave the reason in error_.
 */
#include "tools/disc/Quantizer.h"

#include <libimagequant.h>

#include <algorithm>
#include <memory>

#include "tools/disc/ParallelFor.h"

namespace disc {
namespace {

// One step of blue away from pure blue, which would be taken for see-through.
constexpr Rgb kNudgedBlue{0, 0, 254};
constexpr int kTransparentIndex = 0;

struct AttrDeleter {
    void operator()(liq_attr* p) const { liq_attr_destroy(p); }
};
struct ImageDeleter {
    void operator()(liq_image* p) const { liq_image_destroy(p); }
};
struct ResultDeleter {
    void operator()(liq_result* p) const { liq_result_destroy(p); }
};
struct HistogramDeleter {
    void operator()(liq_histogram* p) const { liq_histogram_destroy(p); }
};
using AttrPtr = std::unique_ptr<liq_attr, AttrDeleter>;
using ImagePtr = std::unique_ptr<liq_image, ImageDeleter>;
using ResultPtr = std::unique_ptr<liq_result, ResultDeleter>;
using HistogramPtr = std::unique_ptr<liq_histogram, HistogramDeleter>;

// Thresholded copy: see-through pixels become (0,0,0,0), the rest fully opaque; opaque pure blue is nudged.
std::vector<uint8_t> PrepareRgba(const RgbaImage& image, bool forceOpaque, bool& anyTransparent) {
    // Works on a copy, which the library then reads in place, so the copy has to outlive the
    // liq_image made from it.
    std::vector<uint8_t> out(image.rgba);
    anyTransparent = false;
    for (size_t i = 0; i + 3 < out.size(); i += 4) {
        // Alpha 127 counts as see-through and 128 as opaque. With forceOpaque the colour under a
        // see-through pixel is kept and shown.
        bool transparent = !forceOpaque && out[i + 3] < 128;
        if (transparent) {
            out[i] = out[i + 1] = out[i + 2] = out[i + 3] = 0;
            anyTransparent = true;
            continue;
        }
        out[i + 3] = 255;
        if (out[i] == 0 && out[i + 1] == 0 && out[i + 2] == 255) {
            out[i + 2] = 254;
        }
    }
    return out;
}

// Needed again after quantizing, because the library can arrive at pure blue itself, by averaging
// or from a fixed colour.
Rgb Nudged(Rgb colour) {
    return colour == kPureBlue ? kNudgedBlue : colour;
}

// Lays the quantizer's palette out in ours: index 0 pure blue when see-through pixels exist, index 1 left
// black when reserved, the opaque colours in the remaining slots. liq may return several see-through
// entries; all of them map to index 0.
class PaletteLayout {
  public:
    PaletteLayout(const liq_palette& source, bool transparent, bool reserveIndex1) {
        int next = 0;
        // Hands out free slots in rising order, or -1 when none is left. With see-through pixels
        // and the reserve, the first opaque colour gets slot 2; with the reserve alone, colours go
        // to 0, 2, 3 and on.
        auto takeSlot = [&]() {
            while (next < 256 &&
                   ((transparent && next == kTransparentIndex) || (reserveIndex1 && next == 1))) {
                ++next;
            }
            return next < 256 ? next++ : -1;
        };
        if (transparent) {
            palette_[kTransparentIndex] = kPureBlue;
        }
        for (unsigned k = 0; k < source.count && k < 256; ++k) {
            const liq_color& c = source.entries[k];
            if (transparent && c.a < 128) {
                map_[k] = kTransparentIndex;
                continue;
            }
            int slot = takeSlot();
            // The map is incomplete from here on, so callers have to check IsOk before using Map.
            if (slot < 0) {
                ok_ = false;
                return;
            }
            map_[k] = static_cast<uint8_t>(slot);
            palette_[slot] = Nudged(Rgb{c.r, c.g, c.b});
        }
    }
    bool IsOk() const { return ok_; }
    uint8_t Map(uint8_t liqIndex) const { return map_[liqIndex]; }
    const std::array<Rgb, 256>& Colours() const { return palette_; }

  private:
    std::array<uint8_t, 256> map_{};
    std::array<Rgb, 256> palette_{};
    bool ok_ = true;
};

// Both conditions together give 254, exactly the slots 2 to 255.
int MaxColours(bool transparent, bool reserveIndex1) {
    int slots = 256 - (reserveIndex1 ? 1 : 0);
    // liq counts a see-through entry as a colour; keeping one slot free also covers a palette without one.
    return transparent ? slots - 1 : slots;
}

AttrPtr MakeAttr(int maxColours, int speed) {
    AttrPtr attr(liq_attr_create());
    if (attr) {
        liq_set_max_colors(attr.get(), maxColours);
        liq_set_speed(attr.get(), speed);
    }
    return attr;
}

// Nearest palette colour by weighted squared distance, tabled per 5:6:5 colour (what the game's display can
// show). The table is filled up front, so lookups may run on several threads.
class NearestColour {
  public:
    // Keeps a reference to palette, which must outlive this object, and needs at least one usable
    // index, as Search starts from the first.
    NearestColour(const std::array<Rgb, 256>& palette, std::vector<int> usable)
        : palette_(palette), usable_(std::move(usable)), table_(65536) {
        // One job per red value, each writing its own 2048 entries, so no two threads touch the
        // same byte.
        ParallelFor(32, [&](int r5) {
            for (int g6 = 0; g6 < 64; ++g6) {
                for (int b5 = 0; b5 < 32; ++b5) {
                    // Searches from the middle of the bucket: red step 10 covers 80 to 87 and is
                    // looked up as 84.
                    table_[r5 << 11 | g6 << 5 | b5] =
                        static_cast<uint8_t>(Search(r5 << 3 | 4, g6 << 2 | 2, b5 << 3 | 4));
                }
            }
        });
    }

    uint8_t Find(int r, int g, int b) const {
        // Dithering can push a channel out of range, which would hit another colour's entry or
        // leave the table. As an example, (255, 128, 0) reads entry 64512.
        r = std::clamp(r, 0, 255);
        g = std::clamp(g, 0, 255);
        b = std::clamp(b, 0, 255);
        return table_[(r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)];
    }

  private:
    // A bestDistance of -1 means that no candidate was seen yet; on equal distance the earlier
    // index stays.
    int Search(int r, int g, int b) const {
        int best = usable_.front();
        long bestDistance = -1;
        for (int index : usable_) {
            const Rgb& c = palette_[index];
            long dr = c.red - r, dg = c.green - g, db = c.blue - b;
            long distance = 2 * dr * dr + 4 * dg * dg + db * db;
            if (bestDistance < 0 || distance < bestDistance) {
                best = index;
                bestDistance = distance;
            }
        }
        return best;
    }

    const std::array<Rgb, 256>& palette_;
    std::vector<int> usable_;
    std::vector<uint8_t> table_;
};

// Each value from 0 to 15 appears once, spread so that neighbouring pixels get very different
// thresholds.
constexpr int kBayer4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

}  // namespace

std::optional<IndexedImage> Quantizer::Quantize(const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != 4u * image.width * image.height) {
        error_ = "picture has no pixels or a wrong size";
        return std::nullopt;
    }
    bool transparent = false;
    std::vector<uint8_t> rgba = PrepareRgba(image, false, transparent);
    // PrepareRgba has to run first, since the colour limit depends on whether it met a see-through
    // pixel.
    AttrPtr attr = MakeAttr(MaxColours(transparent, options_.reserveIndex1), 4);
    ImagePtr liqImage(liq_image_create_rgba(attr.get(), rgba.data(), image.width, image.height, 0));
    if (!attr || !liqImage) {
        error_ = "cannot set up the quantizer";
        return std::nullopt;
    }
    // Fixed colours have to be registered before quantizing to get a place in the palette.
    for (const Rgb& fixed : options_.fixedColours) {
        liq_image_add_fixed_color(liqImage.get(), liq_color{fixed.red, fixed.green, fixed.blue, 255});
    }
    liq_result* raw = nullptr;
    if (liq_image_quantize(liqImage.get(), attr.get(), &raw) != LIQ_OK) {
        error_ = "quantization failed";
        return std::nullopt;
    }
    ResultPtr result(raw);
    liq_set_dithering_level(result.get(), options_.dithering);
    std::vector<uint8_t> liqPixels(static_cast<size_t>(image.width) * image.height);
    if (liq_write_remapped_image(result.get(), liqImage.get(), liqPixels.data(), liqPixels.size()) !=
        LIQ_OK) {
        error_ = "remapping failed";
        return std::nullopt;
    }
    // Asked for only now: remapping refines the palette.
    PaletteLayout layout(*liq_get_palette(result.get()), transparent, options_.reserveIndex1);
    if (!layout.IsOk()) {
        error_ = "too many colours for the palette";
        return std::nullopt;
    }
    IndexedImage out;
    out.width = image.width;
    out.height = image.height;
    out.hasTransparency = transparent;
    out.palette = layout.Colours();
    out.pixels.resize(liqPixels.size());
    for (size_t i = 0; i < liqPixels.size(); ++i) {
        out.pixels[i] = layout.Map(liqPixels[i]);
    }
    return out;
}

std::optional<std::vector<IndexedImage>> Quantizer::QuantizeFrames(const std::vector<RgbaImage>& frames) {
    if (frames.empty()) {
        error_ = "no frames";
        return std::nullopt;
    }
    // Frames are opaque, so index 0 is an ordinary colour here.
    AttrPtr attr = MakeAttr(MaxColours(false, options_.reserveIndex1), 8);
    HistogramPtr histogram(attr ? liq_histogram_create(attr.get()) : nullptr);
    if (!histogram) {
        error_ = "cannot set up the quantizer";
        return std::nullopt;
    }
    // The opaque copies are kept for the lookup once the common palette is known.
    std::vector<std::vector<uint8_t>> prepared;
    for (const RgbaImage& frame : frames) {
        if (frame.width != frames[0].width || frame.height != frames[0].height ||
            frame.rgba.size() != 4u * frame.width * frame.height || frame.width <= 0) {
            error_ = "frames differ in size";
            return std::nullopt;
        }
        bool unused = false;
        prepared.push_back(PrepareRgba(frame, true, unused));
        // Lives for one pass of the loop; the histogram has taken in its colours by then.
        ImagePtr image(
            liq_image_create_rgba(attr.get(), prepared.back().data(), frame.width, frame.height, 0));
        if (!image || liq_histogram_add_image(histogram.get(), attr.get(), image.get()) != LIQ_OK) {
            error_ = "cannot build the histogram";
            return std::nullopt;
        }
    }
    liq_result* raw = nullptr;
    if (liq_histogram_quantize(histogram.get(), attr.get(), &raw) != LIQ_OK) {
        error_ = "quantization failed";
        return std::nullopt;
    }
    ResultPtr result(raw);
    PaletteLayout layout(*liq_get_palette(result.get()), false, options_.reserveIndex1);
    if (!layout.IsOk()) {
        error_ = "too many colours for the palette";
        return std::nullopt;
    }
    // Holds just the filled slots, so the search cannot return a reserved index 1 or the unused
    // end of the palette.
    std::vector<int> usable;
    for (unsigned k = 0; k < liq_get_palette(result.get())->count; ++k) {
        usable.push_back(layout.Map(static_cast<uint8_t>(k)));
    }
    NearestColour nearest(layout.Colours(), usable);
    const int amplitude = static_cast<int>(options_.dithering * 12.0f);

    std::vector<IndexedImage> out(prepared.size());
    // out has its final size already, and each job writes just its own frame.
    ParallelFor(static_cast<int>(prepared.size()), [&](int f) {
        const std::vector<uint8_t>& rgba = prepared[f];
        IndexedImage& frame = out[f];
        frame.width = frames[0].width;
        frame.height = frames[0].height;
        frame.palette = layout.Colours();
        frame.pixels.resize(static_cast<size_t>(frame.width) * frame.height);
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                size_t i = static_cast<size_t>(y) * frame.width + x;
                // The pattern term runs from -15 to 15, so full dithering, amplitude 12, gives
                // offsets from -6 to 6. They depend on x and y alone, which gives an unchanged
                // pixel the same index in every frame.
                int offset = (kBayer4[y & 3][x & 3] * 2 - 15) * amplitude / 30;
                frame.pixels[i] =
                    nearest.Find(rgba[4 * i] + offset, rgba[4 * i + 1] + offset, rgba[4 * i + 2] + offset);
            }
        }
    });
    return out;
}

}  // namespace disc
