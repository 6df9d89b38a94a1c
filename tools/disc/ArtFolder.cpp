/*
 * Looks up an artist's replacement for a drawn picture and hands it back as RGBA pixels of the
 * size the drawing had. Picture and Frames both go through Read, which picks the PNG or SVG file,
 * decodes it and clears the key colour. An empty result with an empty error means there is no
 * replacement, while an empty result with a text means there is one that cannot be used. Frames
 * cuts a side-by-side strip into single frames, and SaveStrip lays frames out in that same order.
 */
#include "tools/disc/ArtFolder.h"

#include <librsvg/rsvg.h>
#include <png.h>

#include <filesystem>

#include "tools/disc/Canvas.h"

namespace disc {
namespace {

// Cuts at the last dot, so "int/mi_top.bmp" becomes "int/mi_top" and the folders in the name are
// kept.
std::string Stem(const std::string& name) {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string SizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// Pure blue is the key colour: painted opaque it still means see-through.
void KeyColourToClear(RgbaImage& image) {
    // Walks whole four-byte pixels. The match is exact, so 0, 0, 254 stays visible, and only alpha
    // is changed: the colour bytes remain pure blue.
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        uint8_t* p = image.rgba.data() + i;
        if (p[0] == 0 && p[1] == 0 && p[2] == 255)
            p[3] = 0;
    }
}

// The size is checked before any pixel memory is taken.
std::optional<RgbaImage> ReadPng(const std::string& path, int width, int height, std::string& error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
        error = path + ": not a PNG file this tool can read";
        return std::nullopt;
    }
    // Only the header has been read here. Leaving without the finishing read means the reader's
    // state must be freed by hand.
    if (png.width != static_cast<png_uint_32>(width) || png.height != static_cast<png_uint_32>(height)) {
        error = path + ": is " + SizeText(static_cast<int>(png.width), static_cast<int>(png.height)) +
                ", the picture is " + SizeText(width, height);
        png_image_free(&png);
        return std::nullopt;
    }
    // Asking for RGBA makes libpng convert other colour types. The format has to be set before
    // PNG_IMAGE_SIZE, which works out the buffer size from it.
    png.format = PNG_FORMAT_RGBA;
    RgbaImage image{width, height, std::vector<uint8_t>(PNG_IMAGE_SIZE(png))};
    if (png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr) == 0) {
        // The message lives inside the png structure, so it is copied before the structure is
        // released.
        error = path + ": " + png.message;
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

std::optional<RgbaImage> ReadSvg(const std::string& path, int width, int height, std::string& error) {
    GError* failure = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &failure);
    if (handle == nullptr) {
        error = path + ": " + (failure != nullptr ? failure->message : "cannot be read");
        g_clear_error(&failure);
        return std::nullopt;
    }
    // The drawing is rendered straight at the target size, so unlike a PNG it needs no size check.
    Canvas canvas(width, height);
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    const bool drawn = rsvg_handle_render_document(handle, canvas.Cr(), &viewport, &failure);
    // Released before the result is looked at, so success and failure both give the handle back.
    g_object_unref(handle);
    if (!drawn) {
        error = path + ": " + (failure != nullptr ? failure->message : "cannot be drawn");
        g_clear_error(&failure);
        return std::nullopt;
    }
    return canvas.ToRgba();
}

}  // namespace

std::optional<RgbaImage> ArtFolder::Read(const std::string& name, int width, int height,
                                         std::string& error) const {
    if (folder_.empty() || name.empty())
        return std::nullopt;
    const std::filesystem::path base = std::filesystem::path(folder_) / Stem(name);
    // With an error code passed in, a missing or unreadable path answers false instead of
    // throwing.
    std::error_code ec;
    const std::string png = base.string() + ".png";
    const std::string svg = base.string() + ".svg";
    const bool hasPng = std::filesystem::is_regular_file(png, ec);
    const bool hasSvg = std::filesystem::is_regular_file(svg, ec);
    // Neither file is preferred over the other; the artist has to settle it.
    if (hasPng && hasSvg) {
        error = base.string() + ": both a .png and an .svg; keep one";
        return std::nullopt;
    }
    std::optional<RgbaImage> image;
    if (hasPng)
        image = ReadPng(png, width, height, error);
    else if (hasSvg)
        image = ReadSvg(svg, width, height, error);
    if (image)
        KeyColourToClear(*image);
    return image;
}

ArtFolder::Found ArtFolder::Picture(const std::string& name, RgbaImage& image) const {
    Found found;
    // The drawn picture's own size is the size demanded, and the picture is left untouched unless
    // a replacement was read.
    std::optional<RgbaImage> replacement = Read(name, image.width, image.height, found.error);
    if (replacement) {
        image = std::move(*replacement);
        found.replaced = true;
    }
    return found;
}

ArtFolder::Found ArtFolder::Frames(const std::string& name, const std::vector<RgbaImage>& drawn,
                                   std::vector<RgbaImage>& replacement) const {
    Found found;
    if (drawn.empty())
        return found;
    const int width = drawn.front().width;
    const int height = drawn.front().height;
    const int count = static_cast<int>(drawn.size());
    // Three frames of 40 x 30 need a strip of 120 x 30.
    std::optional<RgbaImage> strip = Read(name, width * count, height, found.error);
    if (!strip) {
        // The size message from ReadPng speaks of the whole strip, so the frame count and frame
        // size are added to explain it. With no error text there was simply no file.
        if (!found.error.empty())
            found.error += " (" + std::to_string(count) + " frames of " + SizeText(width, height) + ")";
        return found;
    }
    const size_t rowBytes = 4 * static_cast<size_t>(width);
    replacement.assign(drawn.size(), RgbaImage{width, height, {}});
    for (int f = 0; f < count; ++f) {
        RgbaImage& frame = replacement[static_cast<size_t>(f)];
        frame.rgba.resize(rowBytes * static_cast<size_t>(height));
        for (int y = 0; y < height; ++y) {
            // Each strip row holds one row of every frame in turn. With three frames 40 wide,
            // rowBytes is 160, and row 2 of frame 1 starts at (2 * 3 + 1) * 160 = 1120.
            const uint8_t* from = strip->rgba.data() + (static_cast<size_t>(y) * count + f) * rowBytes;
            std::copy(from, from + rowBytes, frame.rgba.begin() + static_cast<ptrdiff_t>(y * rowBytes));
        }
    }
    found.replaced = true;
    return found;
}

// The inverse of the cutting in Frames. False when there are no frames, when their sizes differ or
// when the file cannot be written.
bool SaveStrip(const std::vector<RgbaImage>& frames, const std::string& path) {
    if (frames.empty())
        return false;
    const int width = frames.front().width;
    const int height = frames.front().height;
    const size_t rowBytes = 4 * static_cast<size_t>(width);
    std::vector<uint8_t> strip(rowBytes * frames.size() * static_cast<size_t>(height));
    for (size_t f = 0; f < frames.size(); ++f) {
        // The offsets below assume one common size, so each frame is checked before its rows are
        // copied.
        if (frames[f].width != width || frames[f].height != height)
            return false;
        for (int y = 0; y < height; ++y) {
            const uint8_t* from = frames[f].rgba.data() + static_cast<size_t>(y) * rowBytes;
            std::copy(from, from + rowBytes,
                      strip.begin() + static_cast<ptrdiff_t>((y * frames.size() + f) * rowBytes));
        }
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width * frames.size());
    png.height = static_cast<png_uint_32>(height);
    png.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&png, path.c_str(), 0, strip.data(), 0, nullptr) != 0;
}

}  // namespace disc
