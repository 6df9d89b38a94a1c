/*
 * Turns a BMP block into a picture that can be drawn and tested for contact. Both ways of loading
 * end in Keep, which resets the object before it takes over the checked block and works out
 * offsets and the 16-bit palette from its header. Pixels stay in that block as palette indices.
 * Screen pictures and opaque masks are derived from them on demand, one plain and one mirrored,
 * and must be dropped when pixels or the transparent index change. Overlaps uses the masks when
 * both areas lie inside their pictures and otherwise compares pixel by pixel.
 */
#include "graphics/Bitmap.h"

#include <cstdio>

#include "formats/Bmp.h"
#include "formats/LibArchive.h"
#include "formats/LittleEndian.h"
#include "graphics/Colour.h"
#include "platform/Files.h"
#include "resources/Config.h"

namespace {

void ReportRefused(const std::string& path, const std::string& why) {
    std::fprintf(stderr, "picture \"%s\" is refused: %s\n", path.c_str(), why.c_str());
}

}  // namespace

Bitmap::Bitmap() = default;

Bitmap::Bitmap(const std::string& name, const Config* config) {
    const std::string fileName = config != nullptr ? config->PictureName(name) : name;
    LibArchive* archive = config != nullptr ? config->BmpArchive() : nullptr;
    // An open archive is the only source tried: a name not read from it is not looked for in the
    // folder.
    if (archive != nullptr && archive->IsOk()) {
        // An archive entry is a whole .bmp file; its file header is not looked at.
        auto entry = archive->ReadByName(fileName, false);
        if (!entry)
            return;
        if (entry->size() < bmp::kFileHeaderBytes) {
            ReportRefused(fileName, "too short for a BMP file");
            return;
        }
        // Parse expects the block to begin at the info header, so the file header is cut off
        // first.
        entry->erase(entry->begin(), entry->begin() + bmp::kFileHeaderBytes);
        if (!Parse(std::move(*entry)))
            ReportRefused(fileName, error_);
        return;
    }
    const std::string path = config != nullptr ? config->BmpFolder() + "/" + fileName : fileName;
    auto bytes = platform::ReadWholeFile(path);
    // A file that could not be read leaves the picture unloaded without a message; only bytes that
    // were read and refused are reported.
    if (bytes && !LoadFromFileBytes(*bytes))
        ReportRefused(path, error_);
}

bool Bitmap::LoadFromFileBytes(const std::vector<uint8_t>& bytes) {
    return Keep(bmp::ReadFile(bytes));
}

bool Bitmap::SetImage(std::vector<uint8_t> block) {
    return Parse(std::move(block));
}

bool Bitmap::Parse(std::vector<uint8_t> block) {
    return Keep(bmp::ReadInfoAndPixels(std::move(block)));
}

// Whatever the outcome, the former picture is gone, along with its transparent colour, which a
// caller has to set again after each new image.
bool Bitmap::Keep(bmp::Stored stored) {
    *this = Bitmap();
    if (!stored.Ok()) {
        error_ = std::move(stored.error);
        return false;
    }
    image_ = std::move(stored.block);
    const uint8_t* info = image_.data();
    // The first field of the info header is its own size, and the palette follows directly after
    // it.
    paletteOffset_ = le::U32(info);
    width_ = le::I32(info + bmp::kWidthAt);
    height_ = le::I32(info + bmp::kHeightAt);
    stride_ = static_cast<int>(bmp::Stride(static_cast<uint64_t>(width_)));
    colourCount_ = static_cast<int>(le::U32(info + bmp::kColoursUsedAt));
    // Each palette entry takes four bytes: a 40-byte header and 256 colours put the pixels at 40 +
    // 1024 = 1064.
    pixelOffset_ = paletteOffset_ + 4 * static_cast<size_t>(colourCount_);
    const uint8_t* palette = info + paletteOffset_;
    // The count must not exceed 256, the size of palette16_.
    for (int i = 0; i < colourCount_; ++i) {
        const uint8_t* quad = palette + 4 * i;  // blue, green, red, unused
        palette16_[i] = PackRgb565(quad[2], quad[1], quad[0]);
    }
    loaded_ = true;
    return true;
}

int Bitmap::ImageSize() const {
    if (!loaded_)
        return 0;
    const uint32_t stored = le::U32(image_.data() + bmp::kImageSizeAt);
    return static_cast<int>(stored != 0 ? stored
                                        : static_cast<uint32_t>(width_) * static_cast<uint32_t>(height_));
}

uint32_t Bitmap::PaletteColour(int index) const {
    if (!loaded_ || index < 0 || index >= colourCount_)
        return 0;
    const uint8_t* quad = image_.data() + paletteOffset_ + 4 * static_cast<size_t>(index);
    // The stored order is blue, green, red, so pure blue (255, 0, 0) comes out as 0x00FF0000.
    return static_cast<uint32_t>(quad[2]) | (static_cast<uint32_t>(quad[1]) << 8) |
           (static_cast<uint32_t>(quad[0]) << 16);
}

void Bitmap::SetTransparentColour(uint8_t red, uint8_t green, uint8_t blue) {
    if (!loaded_)
        return;
    const uint32_t wanted = static_cast<uint32_t>(red) | (static_cast<uint32_t>(green) << 8) |
                            (static_cast<uint32_t>(blue) << 16);
    // The first matching entry wins when a colour occurs twice; with no match the earlier setting
    // stays.
    for (int i = 0; i < colourCount_; ++i) {
        if (PaletteColour(i) == wanted) {
            // The first call must drop the views even if the index found is 0, the default,
            // because views made before it treated no index as clear.
            if (!hasTransparency_ || transparentIndex_ != i)
                DropScreenPictures();
            transparentIndex_ = static_cast<uint8_t>(i);
            hasTransparency_ = true;
            return;
        }
    }
}

int Bitmap::PixelAt(int x, int y, bool mirrored) const {
    if (!loaded_ || x < 0 || y < 0 || x >= width_ || y >= height_)
        return -1;
    // Mirroring comes after the range check, so x is still a valid column: in a picture 10 wide,
    // column 0 reads column 9.
    if (mirrored)
        x = width_ - 1 - x;
    return Row(y)[x];
}

bool Bitmap::Overlaps(const Bitmap& other, int left, int top, int right, int bottom, int otherLeft,
                      int otherTop, int /*ignored1*/, int /*ignored2*/, bool mirrored,
                      bool otherMirrored) const {
    // Widened to 64 bits so that neither the subtraction nor the sums in inside can overflow.
    const int64_t w = static_cast<int64_t>(right) - left;
    const int64_t h = static_cast<int64_t>(bottom) - top;
    if (w <= 0 || h <= 0)
        return false;
    auto inside = [&](const Bitmap& b, int64_t x, int64_t y) {
        // With a width of 8, an area from 5 to 9 gives 5 + 4 = 9 and counts as reaching outside.
        return b.loaded_ && x >= 0 && y >= 0 && x + w <= b.width_ && y + h <= b.height_;
    };
    // Areas reaching outside a picture read there as index 255: the exact walk keeps that rule.
    if (!inside(*this, left, top) || !inside(other, otherLeft, otherTop))
        return OverlapsPixelByPixel(other, left, top, right, bottom, otherLeft, otherTop, mirrored,
                                    otherMirrored);
    // The masks test opaque against opaque, which is the walk's answer whatever its order.
    const OpaqueMask& mine = Mask(mirrored);
    const OpaqueMask& theirs = other.Mask(otherMirrored);
    for (int j = 0; j < h; ++j) {
        if (mine.RowsMeet(top + j, left, theirs, otherTop + j, otherLeft, static_cast<int>(w)))
            return true;
    }
    return false;
}

bool Bitmap::OverlapsPixelByPixel(const Bitmap& other, int left, int top, int right, int bottom,
                                  int otherLeft, int otherTop, bool mirrored, bool otherMirrored) const {
    // Outside a picture PixelAt gives -1, which compares by its low byte as index 255.
    for (int i = 0; i < right - left; ++i) {
        for (int j = 0; j < bottom - top; ++j) {
            // With transparent index 0, pixels outside the picture count as opaque; with index 255
            // they count as clear.
            if (static_cast<uint8_t>(PixelAt(left + i, top + j, mirrored)) == transparentIndex_)
                continue;
            if (static_cast<uint8_t>(other.PixelAt(otherLeft + i, otherTop + j, otherMirrored)) !=
                other.transparentIndex_) {
                return true;
            }
        }
    }
    return false;
}

// Called only for loaded pictures, which Overlaps has checked. The transparent index is used even
// when no transparent colour was set, so index 0 is then clear for contact tests.
const OpaqueMask& Bitmap::Mask(bool mirrored) const {
    std::unique_ptr<OpaqueMask>& mask = screenPictures_.masks[mirrored ? 1 : 0];
    if (!mask)
        mask = std::make_unique<OpaqueMask>(*this, transparentIndex_, mirrored);
    return *mask;
}

const ScreenPicture* Bitmap::ScreenView(bool mirrored) const {
    if (!loaded_)
        return nullptr;
    std::unique_ptr<ScreenPicture>& view = screenPictures_.views[mirrored ? 1 : 0];
    // Passing -1 means no index is clear, so unlike in the mask, index 0 is drawn until a
    // transparent colour is set.
    if (!view)
        view = std::make_unique<ScreenPicture>(*this, hasTransparency_ ? transparentIndex_ : -1, mirrored);
    return view.get();
}
