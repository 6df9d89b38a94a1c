#include "tools/disc/ArtFolder.h"

#include <librsvg/rsvg.h>

#include <filesystem>

#include "platform/PngReader.h"
#include "tools/disc/Canvas.h"

namespace disc {
namespace {

// Larger than any picture of the disc; a bigger file is refused before its pixels are read.
constexpr int kLargestSide = 16384;

std::string Stem(const std::string& name) {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string SizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// Pure blue is the key colour: painted opaque it still means see-through.
void KeyColourToClear(RgbaImage& image) {
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        uint8_t* p = image.rgba.data() + i;
        if (p[0] == 0 && p[1] == 0 && p[2] == 255)
            p[3] = 0;
    }
}

std::optional<RgbaImage> ReadPng(const std::string& path, int width, int height, std::string& error) {
    const platform::PngPicture png = platform::ReadPngWithin(path, kLargestSide, kLargestSide);
    if (png.pixels.empty()) {
        error = path + ": not a PNG file this tool can read";
        return std::nullopt;
    }
    if (png.width != width || png.height != height) {
        error =
            path + ": is " + SizeText(png.width, png.height) + ", the picture is " + SizeText(width, height);
        return std::nullopt;
    }
    RgbaImage image{width, height, {}};
    image.rgba.reserve(png.pixels.size() * 4);
    for (uint32_t argb : png.pixels) {
        image.rgba.push_back(static_cast<uint8_t>(argb >> 16));
        image.rgba.push_back(static_cast<uint8_t>(argb >> 8));
        image.rgba.push_back(static_cast<uint8_t>(argb));
        image.rgba.push_back(static_cast<uint8_t>(argb >> 24));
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
    Canvas canvas(width, height);
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    const bool drawn = rsvg_handle_render_document(handle, canvas.Cr(), &viewport, &failure);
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
    std::error_code ec;
    const std::string png = base.string() + ".png";
    const std::string svg = base.string() + ".svg";
    const bool hasPng = std::filesystem::is_regular_file(png, ec);
    const bool hasSvg = std::filesystem::is_regular_file(svg, ec);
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
    std::optional<RgbaImage> strip = Read(name, width * count, height, found.error);
    if (!strip) {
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
            const uint8_t* from = strip->rgba.data() + (static_cast<size_t>(y) * count + f) * rowBytes;
            std::copy(from, from + rowBytes, frame.rgba.begin() + static_cast<ptrdiff_t>(y * rowBytes));
        }
    }
    found.replaced = true;
    return found;
}

}  // namespace disc
