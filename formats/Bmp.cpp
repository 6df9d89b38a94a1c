/*
 * Turns 8-bit BMP data into one stored form, an info header, palette and bottom-up uncompressed
 * rows, and writes pictures out as files. ReadFile cuts off the file header and passes the rest to
 * ReadInfoAndPixels, where CheckHeader fills a Layout, UnpackRows relies on the numbers checked
 * there, and the block is rebuilt only if its rows changed. A failure travels up as a text saying
 * why, and an empty text means success. For writing, Write has StoredRows flip and pad the pixels
 * and WriteFile put the headers and palette before them.
 */
#include "formats/Bmp.h"

#include <algorithm>

#include "formats/LittleEndian.h"

namespace bmp {
namespace {

constexpr uint32_t kPaletteLimit = 256;
// A few RLE8 bytes can stand for a huge blank picture: the decoded size is capped.
constexpr uint64_t kRle8PixelLimit = uint64_t{1} << 24;

Stored Refused(std::string why) {
    return Stored{{}, std::move(why)};
}

// Unpacks RLE8 data into bottom-up rows of stride bytes; pixels the data skips stay index 0.
class Rle8Unpacker {
  public:
    // Allocates the whole picture at once, so UnpackRows checks the pixel limit first. data is
    // only borrowed and must outlive the unpacker.
    Rle8Unpacker(const uint8_t* data, size_t size, uint64_t width, uint64_t height, uint64_t stride)
        : data_(data),
          size_(size),
          width_(width),
          height_(height),
          stride_(stride),
          rows_(stride * height, 0) {}

    // Empty when the data unpacks; otherwise why not.
    std::string Unpack() {
        // Each pass takes at least two bytes, so the loop ends. For example 4 7 draws four pixels
        // of 7, 0 0 starts the next row, 0 2 5 1 moves five right and one up, 0 3 copies the three
        // pixels after it and skips a padding byte, and 0 1 ends the picture. Data after that mark
        // is ignored.
        while (true) {
            if (!Has(2))
                return "its RLE8 data ends before the end-of-picture mark";
            const uint8_t count = data_[at_];
            const uint8_t value = data_[at_ + 1];
            at_ += 2;
            std::string why;
            if (count > 0)
                why = Fill(count, value);
            else if (value == 0)
                NextRow();
            else if (value == 1)
                return "";
            else if (value == 2)
                why = Move();
            else
                why = Copy(value);
            if (!why.empty())
                return why;
        }
    }

    std::vector<uint8_t>& Rows() { return rows_; }

  private:
    // at_ moves only over bytes tested here first, so it never passes size_ and the subtraction
    // cannot wrap.
    bool Has(size_t bytes) const { return size_ - at_ >= bytes; }

    // Must pass before Here is written to. A run may end exactly at the row's edge but does not
    // continue in the next row.
    std::string RoomFor(uint64_t pixels) const {
        if (y_ >= height_)
            return "its RLE8 data passes the last row of the picture";
        if (x_ + pixels > width_)
            return "an RLE8 run passes the end of row " + std::to_string(y_) + " from the bottom";
        return "";
    }

    uint8_t* Here() { return rows_.data() + y_ * stride_ + x_; }

    std::string Fill(uint8_t count, uint8_t value) {
        std::string why = RoomFor(count);
        if (!why.empty())
            return why;
        std::fill_n(Here(), count, value);
        x_ += count;
        return "";
    }

    // y_ may reach height_ here, so a row end after the last row is accepted as long as nothing
    // more is drawn.
    void NextRow() {
        x_ = 0;
        ++y_;
    }

    std::string Move() {
        if (!Has(2))
            return "its RLE8 data ends inside a move";
        x_ += data_[at_];
        y_ += data_[at_ + 1];
        at_ += 2;
        // Standing just past the last column or row is allowed, since no pixel is drawn there: at
        // x 4 in a width of 10, a move by 6 passes and one by 7 fails.
        if (x_ > width_ || y_ > height_)
            return "an RLE8 move leaves the picture";
        return "";
    }

    std::string Copy(uint8_t count) {
        // Literal pixels fill an even number of bytes: a count of 5 takes 6, a count of 4 takes 4.
        // The extra byte must be skipped or the next pair would be read one byte off.
        const size_t padded = (count + 1u) & ~1u;
        if (!Has(padded))
            return "its RLE8 data ends inside a run of literal pixels";
        std::string why = RoomFor(count);
        if (!why.empty())
            return why;
        std::copy_n(data_ + at_, count, Here());
        x_ += count;
        at_ += padded;
        return "";
    }

    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
    uint64_t width_;
    uint64_t height_;
    uint64_t stride_;
    uint64_t x_ = 0;
    uint64_t y_ = 0;
    std::vector<uint8_t> rows_;
};

// The header's numbers, checked before anything is read with them.
struct Layout {
    uint64_t infoBytes = 0;
    uint64_t width = 0;
    uint64_t height = 0;
    bool topDown = false;
    uint32_t compression = 0;
    uint64_t colourCount = 0;
    // Counted from the start of the block, which has no file header.
    uint64_t pixelsAt = 0;
    uint64_t stride = 0;
};

std::string CheckHeader(const std::vector<uint8_t>& block, Layout& layout) {
    if (block.size() < kInfoHeaderBytes)
        return "its info header is cut short";
    const uint8_t* header = block.data();
    layout.infoBytes = le::U32(header);
    if (layout.infoBytes < kInfoHeaderBytes || layout.infoBytes > block.size())
        return "an info header of " + std::to_string(layout.infoBytes) + " bytes";
    // Held in 64 bits so that negating the lowest 32-bit height below does not overflow.
    const int64_t width = le::I32(header + kWidthAt);
    const int64_t height = le::I32(header + kHeightAt);
    if (width <= 0 || height == 0)
        return "a size of " + std::to_string(width) + " by " + std::to_string(height);
    if (le::U16(header + kPlanesAt) != 1)
        return std::to_string(le::U16(header + kPlanesAt)) + " colour planes";
    if (le::U16(header + kBitCountAt) != 8)
        return std::to_string(le::U16(header + kBitCountAt)) + " bits per pixel; only 8-bit pictures load";
    layout.compression = le::U32(header + kCompressionAt);
    if (layout.compression != kUncompressed && layout.compression != kRle8)
        return "compression " + std::to_string(layout.compression) +
               "; only uncompressed and RLE8 pictures load";
    layout.width = static_cast<uint64_t>(width);
    layout.topDown = height < 0;
    layout.height = static_cast<uint64_t>(height < 0 ? -height : height);
    if (layout.topDown && layout.compression == kRle8)
        return "top-down rows with RLE8 compression";
    const uint32_t coloursUsed = le::U32(header + kColoursUsedAt);
    if (coloursUsed > kPaletteLimit)
        return std::to_string(coloursUsed) + " palette colours; at most 256";
    // A zero in the header stands for the full 256 colours. With 40 header bytes the pixels then
    // start at 40 + 1024 = 1064.
    layout.colourCount = coloursUsed != 0 ? coloursUsed : kPaletteLimit;
    layout.pixelsAt = layout.infoBytes + 4 * layout.colourCount;
    if (layout.pixelsAt > block.size())
        return "its palette is cut short";
    layout.stride = Stride(layout.width);
    // Every product below then fits in 32 bits.
    if (layout.stride * layout.height > 0x7FFFFFFF)
        return "a size of " + std::to_string(width) + " by " + std::to_string(height) + " is too large";
    return "";
}

// The rows bottom-up and uncompressed into rows, when the block does not hold them so already; or why they
// cannot be had.
std::string UnpackRows(const std::vector<uint8_t>& block, const Layout& layout, std::vector<uint8_t>& rows) {
    const uint8_t* data = block.data() + layout.pixelsAt;
    const size_t available = block.size() - layout.pixelsAt;
    if (layout.compression == kRle8) {
        if (layout.width * layout.height > kRle8PixelLimit)
            return "an RLE8 picture of more than " + std::to_string(kRle8PixelLimit) + " pixels";
        Rle8Unpacker unpacker(data, available, layout.width, layout.height, layout.stride);
        std::string why = unpacker.Unpack();
        rows = std::move(unpacker.Rows());
        return why;
    }
    const uint64_t bytes = layout.stride * layout.height;
    if (bytes > available)
        return "its pixel rows are cut short";
    // Bottom-up rows are kept where they are.
    if (!layout.topDown)
        return "";
    rows.assign(data, data + bytes);
    // Swaps rows from the outside in: with 5 rows, 0 and 4, then 1 and 3 change places and row 2
    // stays.
    for (uint64_t y = 0; y < layout.height / 2; ++y) {
        std::swap_ranges(rows.begin() + static_cast<ptrdiff_t>(y * layout.stride),
                         rows.begin() + static_cast<ptrdiff_t>((y + 1) * layout.stride),
                         rows.end() - static_cast<ptrdiff_t>((y + 1) * layout.stride));
    }
    return "";
}

// The lowest byte of a colour is red and the file wants blue first: 0x00FF8000 is written as FF 80
// 00 00, so blue 255, green 128, red 0.
void PutPaletteEntries(std::vector<uint8_t>& out, const std::vector<uint32_t>& palette) {
    for (uint32_t colour : palette) {
        out.push_back(static_cast<uint8_t>(colour >> 16));
        out.push_back(static_cast<uint8_t>(colour >> 8));
        out.push_back(static_cast<uint8_t>(colour));
        out.push_back(0);
    }
}

}  // namespace

Stored ReadInfoAndPixels(std::vector<uint8_t> block) {
    Layout layout;
    std::string why = CheckHeader(block, layout);
    std::vector<uint8_t> rows;
    if (why.empty())
        why = UnpackRows(block, layout, rows);
    if (!why.empty())
        return Refused(std::move(why));

    // Only when the stored form changes is the block rebuilt; most pictures are kept as they came.
    const bool unchanged = layout.compression == kUncompressed && !layout.topDown;
    if (!unchanged) {
        // The new rows take the place of the old pixel data. Height, compression and size must
        // then follow, or a reader would still flip or unpack the rows.
        block.resize(layout.pixelsAt);
        block.insert(block.end(), rows.begin(), rows.end());
        // Taken after the insert, which may move the block's storage.
        uint8_t* info = block.data();
        le::Put32(info + kHeightAt, static_cast<uint32_t>(layout.height));
        le::Put32(info + kCompressionAt, kUncompressed);
        le::Put32(info + kImageSizeAt, static_cast<uint32_t>(layout.stride * layout.height));
    }
    uint8_t* info = block.data();
    if (le::U32(info + kImageSizeAt) == 0)
        le::Put32(info + kImageSizeAt, static_cast<uint32_t>(layout.width * layout.height));
    // Writes out the default count, so later readers need not know that 0 means 256.
    if (le::U32(info + kColoursUsedAt) == 0)
        le::Put32(info + kColoursUsedAt, static_cast<uint32_t>(layout.colourCount));
    return Stored{std::move(block), ""};
}

Stored ReadFile(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < kFileHeaderBytes)
        return Refused("too short for a BMP file");
    if (bytes[0] != 'B' || bytes[1] != 'M')
        return Refused("it does not start with \"BM\"");
    // The pixel offset in the file header is not used: the rows must follow the palette directly.
    return ReadInfoAndPixels(std::vector<uint8_t>(bytes.begin() + kFileHeaderBytes, bytes.end()));
}

std::vector<uint8_t> WriteFile(const Header& header, const std::vector<uint32_t>& palette,
                               const std::vector<uint8_t>& body) {
    const uint32_t pixelsAt = static_cast<uint32_t>(kFileHeaderBytes + header.infoBytes + 4 * palette.size());
    std::vector<uint8_t> out{'B', 'M'};
    le::Append32(out, static_cast<uint32_t>(pixelsAt + body.size()));
    le::Append32(out, 0);
    le::Append32(out, pixelsAt);

    le::Append32(out, header.infoBytes);
    le::Append32(out, static_cast<uint32_t>(header.width));
    le::Append32(out, static_cast<uint32_t>(header.height));
    le::Append16(out, header.planes);
    le::Append16(out, header.bitCount);
    le::Append32(out, header.compression);
    le::Append32(out, header.imageSize);
    le::Append32(out, 2835);  // 72 dots per inch
    le::Append32(out, 2835);
    le::Append32(out, header.coloursUsed);
    le::Append32(out, 0);
    // A header longer than the 40 bytes written so far is filled up with zeros, so the palette
    // starts where infoBytes says it does.
    out.resize(kFileHeaderBytes + std::max(header.infoBytes, kInfoHeaderBytes), 0);

    PutPaletteEntries(out, palette);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Too few pixels leave the rest at index 0. A 3 by 2 picture with only 4 pixels has rows of 4
// bytes: the three of the top row go to offset 4 and the one left over to offset 0.
std::vector<uint8_t> StoredRows(int width, int height, const std::vector<uint8_t>& topDownPixels) {
    const size_t w = static_cast<size_t>(std::max(width, 0));
    const size_t h = static_cast<size_t>(std::max(height, 0));
    const size_t stride = static_cast<size_t>(Stride(w));
    std::vector<uint8_t> body(stride * h, 0);
    for (size_t y = 0; y < h; ++y) {
        const size_t from = y * w;
        if (from >= topDownPixels.size())
            break;
        const size_t count = std::min(w, topDownPixels.size() - from);
        std::copy_n(topDownPixels.begin() + static_cast<ptrdiff_t>(from), count,
                    body.begin() + static_cast<ptrdiff_t>((h - 1 - y) * stride));
    }
    return body;
}

std::vector<uint8_t> Write(const Picture& picture) {
    Header header;
    // Clamped as in StoredRows, so the header and the rows agree on an empty picture.
    header.width = std::max(picture.width, 0);
    header.height = std::max(picture.height, 0);
    header.coloursUsed = static_cast<uint32_t>(picture.palette.size());
    std::vector<uint8_t> body = StoredRows(picture.width, picture.height, picture.pixels);
    header.imageSize = static_cast<uint32_t>(body.size());
    return WriteFile(header, picture.palette, body);
}

}  // namespace bmp
