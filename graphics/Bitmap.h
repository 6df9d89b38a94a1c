#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/Bmp.h"
#include "graphics/OpaqueMask.h"
#include "graphics/ScreenPicture.h"

// An 8-bit palettised picture kept as an uncompressed BMP stores it (info header, palette, bottom-up rows
// padded to four bytes), with a 16-bit 5:6:5 copy of its palette for the blit. The BMP module checks the
// bytes and unpacks RLE8 and top-down files: a picture it refuses is not loaded, and loading by name says
// why on standard error.
class Config;

class Bitmap {
  public:
    // Loads from bmp.lib when open, else from the BMP folder (without a Config: the name as a path).
    // Without a Config the name is a plain path.
    Bitmap(const std::string& fileName, const Config* config);
    Bitmap();
    // Takes a block that starts with a BITMAPINFOHEADER (a movie's picture); false when it does not check
    // out.
    bool SetImage(std::vector<uint8_t> block);
    // Takes the bytes of a whole .bmp file (file header included); used by loading and by tests.
    bool LoadFromFileBytes(const std::vector<uint8_t>& bytes);

    bool IsLoaded() const { return loaded_; }
    // Why the last picture given was refused; empty when loaded or never given one.
    const std::string& Error() const { return error_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Stride() const { return stride_; }
    int ColourCount() const { return colourCount_; }
    int ImageSize() const;
    // First stored row (the bottom image row).
    const uint8_t* Pixels() const { return loaded_ ? image_.data() + pixelOffset_ : nullptr; }
    // Writing through the pointer makes the screen copies stale, so they are dropped here and rebuilt at
    // the next blit.
    uint8_t* MutablePixels() {
        DropScreenPictures();
        return loaded_ ? image_.data() + pixelOffset_ : nullptr;
    }
    // Row y counted from the top of the picture; null outside it.
    const uint8_t* Row(int y) const {
        if (!loaded_ || y < 0 || y >= height_)
            return nullptr;
        return Pixels() + static_cast<size_t>(height_ - 1 - y) * stride_;
    }
    const uint16_t* Palette16() const { return palette16_; }
    // Palette entry as 0x00BBGGRR.
    uint32_t PaletteColour(int index) const;

    void SetTransparentColour(uint8_t red, uint8_t green, uint8_t blue);
    uint8_t TransparentIndex() const { return transparentIndex_; }
    bool HasTransparency() const { return hasTransparency_; }

    // Palette index at column x, row y from the top; -1 outside the picture.
    int PixelAt(int x, int y, bool mirrored) const;
    bool Overlaps(const Bitmap& other, int left, int top, int right, int bottom, int otherLeft, int otherTop,
                  int ignored1, int ignored2, bool mirrored, bool otherMirrored) const;

    // The picture in screen pixels with its opaque spans, clear where the transparent index is (when the
    // picture has one), columns reversed when mirrored. Made at the first use and kept until the pixels or
    // the transparent colour change. Null when not loaded.
    const ScreenPicture* ScreenView(bool mirrored) const;

  private:
    bool Parse(std::vector<uint8_t> block);
    bool Keep(bmp::Stored stored);
    void DropScreenPictures() const { screenPictures_ = ScreenPictureSlots(); }
    // The opaque mask for contact tests, made at the first use and kept like the screen pictures.
    const OpaqueMask& Mask(bool mirrored) const;
    bool OverlapsPixelByPixel(const Bitmap& other, int left, int top, int right, int bottom, int otherLeft,
                              int otherTop, bool mirrored, bool otherMirrored) const;

    // A copied Bitmap makes its own screen pictures and masks when it needs them.
    struct ScreenPictureSlots {
        ScreenPictureSlots() = default;
        ScreenPictureSlots(const ScreenPictureSlots&) {}
        ScreenPictureSlots& operator=(const ScreenPictureSlots&) {
            *this = ScreenPictureSlots();
            return *this;
        }
        ScreenPictureSlots(ScreenPictureSlots&&) = default;
        ScreenPictureSlots& operator=(ScreenPictureSlots&&) = default;
        std::unique_ptr<ScreenPicture> views[2];
        std::unique_ptr<OpaqueMask> masks[2];
    };

    std::vector<uint8_t> image_;
    size_t paletteOffset_ = 0;
    size_t pixelOffset_ = 0;
    int width_ = 0;
    int height_ = 0;
    int stride_ = 0;
    int colourCount_ = 0;
    uint8_t transparentIndex_ = 0;
    bool hasTransparency_ = false;
    bool loaded_ = false;
    std::string error_;
    uint16_t palette16_[256] = {};
    mutable ScreenPictureSlots screenPictures_;
};

// Shared bitmaps by exact file name, counted by reference.
class BitmapCache {
  public:
    // Pictures are read from config's disc; without one, names are plain paths.
    explicit BitmapCache(const Config* config) : config_(config) {}
    ~BitmapCache();
    BitmapCache(const BitmapCache&) = delete;
    BitmapCache& operator=(const BitmapCache&) = delete;
    Bitmap* Acquire(const std::string& fileName);
    void Release(Bitmap* bitmap);
    int Size() const;

  private:
    const Config* config_;
    std::vector<std::pair<std::string, std::pair<Bitmap*, int>>> entries_;
};
