// brindlewick-anm OUTPUT.anm FRAME.bmp...: encodes 8-bit pictures of one size and one palette into a movie.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "formats/Anm.h"
#include "graphics/Bitmap.h"

namespace {

// Replaces whatever the vector held before, so main can pass one buffer for all its pictures.
// False means the file could not be opened; whether the bytes are a usable picture is left to the
// bitmap loader.
bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Colours arrive packed with red in the low byte: 0x336699 gives red 0x99, green 0x66, blue 0x33.
// Entries past ColourCount() stay black, so short palettes can still be compared over all 256
// entries.
anm::Palette PaletteOf(const Bitmap& bitmap) {
    anm::Palette palette{};
    for (int i = 0; i < bitmap.ColourCount() && i < 256; ++i) {
        uint32_t colour = bitmap.PaletteColour(i);
        palette[i] = {static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8),
                      static_cast<uint8_t>(colour >> 16)};
    }
    return palette;
}

// Entries that no pixel uses count too, so two pictures that look alike are still told apart by
// one differing spare colour.
bool SamePalette(const anm::Palette& a, const anm::Palette& b) {
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].red != b[i].red || a[i].green != b[i].green || a[i].blue != b[i].blue) {
            return false;
        }
    }
    return true;
}

// Takes exactly Width() bytes from each row pointer, giving the gapless width * height layout that
// AddFrame checks for.
std::vector<uint8_t> TopDownPixels(const Bitmap& bitmap) {
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(bitmap.Width()) * bitmap.Height());
    for (int y = 0; y < bitmap.Height(); ++y) {
        const uint8_t* row = bitmap.Row(y);
        pixels.insert(pixels.end(), row, row + bitmap.Width());
    }
    return pixels;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: brindlewick-anm OUTPUT.anm FRAME.bmp...\n");
        return 2;
    }
    std::vector<uint8_t> bytes;
    std::unique_ptr<anm::AnmEncoder> encoder;
    anm::Palette palette{};
    // Pictures start at argv[2]. The argument check above guarantees at least one pass, so the
    // encoder exists by the time Finish() is called.
    for (int i = 2; i < argc; ++i) {
        Bitmap bitmap;
        if (!ReadFile(argv[i], bytes) || !bitmap.LoadFromFileBytes(bytes)) {
            std::fprintf(stderr, "%s: not an 8-bit BMP picture\n", argv[i]);
            return 1;
        }
        // The first picture fixes the movie's size and palette. A later picture of another size is
        // turned down by AddFrame.
        if (!encoder) {
            palette = PaletteOf(bitmap);
            encoder = std::make_unique<anm::AnmEncoder>(bitmap.Width(), bitmap.Height(), palette);
        } else if (!SamePalette(palette, PaletteOf(bitmap))) {
            std::fprintf(stderr, "%s: palette differs from the first frame\n", argv[i]);
            return 1;
        }
        if (!encoder->AddFrame(TopDownPixels(bitmap))) {
            std::fprintf(stderr, "%s: %s\n", argv[i], encoder->Error().c_str());
            return 1;
        }
    }
    // The output is opened after every picture has been accepted, so a bad picture leaves an
    // existing movie file as it was.
    std::vector<uint8_t> movie = encoder->Finish();
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(movie.data()), static_cast<std::streamsize>(movie.size()));
    if (!out) {
        std::fprintf(stderr, "%s: cannot write\n", argv[1]);
        return 1;
    }
    return 0;
}
