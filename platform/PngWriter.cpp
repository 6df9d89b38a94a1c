/*
 * Writes a 16-bit 5:6:5 picture as an RGB PNG through libpng. WritePng565 widens the rows first,
 * then opens the file, creates the libpng structures and lets WriteRows do the calls that may jump
 * out on an error. The two small owner types release the file and the structures on each early
 * return.
 */
#include "platform/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace platform {
namespace {

struct PngWriteHandles {
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Copes with a half-finished setup: info is passed on only once it exists, and a null png is
    // ignored by libpng.
    ~PngWriteHandles() { png_destroy_write_struct(&png, info != nullptr ? &info : nullptr); }
};

struct ClosingFile {
    std::FILE* file = nullptr;
    ~ClosingFile() {
        if (file != nullptr)
            std::fclose(file);
    }
};

// Repeating the high bits makes full intensity exactly 255: red 31 becomes 248 | 7, green 63
// becomes 252 | 3. A middle red of 16 becomes 128 | 4 = 132.
std::vector<png_byte> ExpandRow(const uint16_t* row, int width) {
    std::vector<png_byte> rgb(static_cast<size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        const uint16_t p = row[x];
        const unsigned r = (p >> 11) & 0x1F, g = (p >> 5) & 0x3F, b = p & 0x1F;
        rgb[x * 3 + 0] = static_cast<png_byte>((r << 3) | (r >> 2));
        rgb[x * 3 + 1] = static_cast<png_byte>((g << 2) | (g >> 4));
        rgb[x * 3 + 2] = static_cast<png_byte>((b << 3) | (b >> 2));
    }
    return rgb;
}

// libpng reports errors by longjmp; everything that needs a destructor lives outside this function.
bool WriteRows(png_structp png, png_infop info, std::FILE* file,
               const std::vector<std::vector<png_byte>>& rows, int width, int height) {
    // Must be set before the calls below, since an error in one of them jumps back here with a
    // nonzero value.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (const auto& row : rows)
        png_write_row(png, row.data());
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool WritePng565(const std::string& path, const uint16_t* pixels, int width, int height) {
    if (pixels == nullptr || width <= 0 || height <= 0)
        return false;
    std::vector<std::vector<png_byte>> rows;
    rows.reserve(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows.push_back(ExpandRow(pixels + static_cast<size_t>(y) * width, width));

    ClosingFile out{std::fopen(path.c_str(), "wb")};
    if (out.file == nullptr)
        return false;
    PngWriteHandles handles;
    handles.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (handles.png == nullptr)
        return false;
    handles.info = png_create_info_struct(handles.png);
    if (handles.info == nullptr)
        return false;
    if (!WriteRows(handles.png, handles.info, out.file, rows, width, height))
        return false;
    // Buffered data may reach the disk only now, so a full disk can first show up in this result.
    // The pointer is cleared afterwards to keep the destructor from closing the file twice.
    const bool closed = std::fclose(out.file) == 0;
    out.file = nullptr;
    return closed;
}

}  // namespace platform
