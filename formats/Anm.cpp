/*
 * Reads, checks and decodes .anm movies and builds new ones. For writing, AddFrame stores each
 * frame in bottom-up order, Finish codes each one against the frame before, and Assemble lays out
 * header, picture header, table and code. For reading, HeaderFits should pass before the offsets
 * from ReadHeader are used, and ApplyFrameCode then paints a frame over the pixels of the one
 * before. EncodeFrame and ApplyFrameCode share one token format and must change together.
 */
#include "formats/Anm.h"

#include <algorithm>
#include <cstring>

#include "formats/Bmp.h"
#include "formats/LittleEndian.h"

namespace anm {
namespace {

constexpr uint32_t kInfoHeaderBytes = 40;
// Runs shorter than this are cheaper inside a literal token than as a fill token of their own.
constexpr size_t kMinFillRun = 3;

// Without a previous frame the run is 0, which makes the first frame code each of its pixels.
size_t UnchangedRun(const uint8_t* previous, const uint8_t* current, size_t at, size_t count) {
    if (previous == nullptr) {
        return 0;
    }
    size_t end = at;
    while (end < count && previous[end] == current[end]) {
        ++end;
    }
    return end - at;
}

size_t SameValueRun(const uint8_t* current, size_t at, size_t count) {
    size_t end = at;
    while (end < count && current[end] == current[at]) {
        ++end;
    }
    return end - at;
}

// A fill's high count byte must stay at or below 0xF0, or the decoder takes the token for a
// literal. So 70000 pixels become a fill of 61695 (bytes 255, 240) and one of 8305 (bytes 113,
// 32).
void EmitFill(std::vector<uint8_t>& code, size_t count, uint8_t value) {
    while (count > 0) {
        size_t part = std::min<size_t>(count, kMaxFillCount);
        code.push_back(static_cast<uint8_t>(part & 0xFF));
        code.push_back(static_cast<uint8_t>(part >> 8));
        code.push_back(value);
        count -= part;
    }
}

bool StartsRun(const uint8_t* previous, const uint8_t* current, size_t at, size_t count) {
    return UnchangedRun(previous, current, at, count) >= kMinFillRun ||
           SameValueRun(current, at, count) >= kMinFillRun;
}

}  // namespace

// The row length is rounded up to whole 32-bit units: width 10 gives 80 bits, rounded to 96, so 12
// bytes. It uses the clamped width_, which is declared first.
AnmEncoder::AnmEncoder(int width, int height, const Palette& palette)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      stride_(((width_ * 8 + 31) & ~31) / 8),
      palette_(palette) {}

// Padding bytes stay 0 in each frame, so from the second frame on they count as unchanged. The
// caller must have checked the size, since the rows are read without a bound.
std::vector<uint8_t> AnmEncoder::ToStoredOrder(const std::vector<uint8_t>& topDownPixels) const {
    std::vector<uint8_t> stored(PixelBytes(), 0);
    for (int y = 0; y < height_; ++y) {
        const uint8_t* source = topDownPixels.data() + static_cast<size_t>(y) * width_;
        std::copy(source, source + width_, stored.begin() + static_cast<size_t>(height_ - 1 - y) * stride_);
    }
    return stored;
}

bool AnmEncoder::AddFrame(const std::vector<uint8_t>& topDownPixels) {
    if (topDownPixels.size() != static_cast<size_t>(width_) * height_) {
        error_ = "frame size does not match the movie";
        return false;
    }
    if (std::find(topDownPixels.begin(), topDownPixels.end(), kUnchanged) != topDownPixels.end()) {
        error_ = "frame uses palette index 1";
        return false;
    }
    // The frame count field of the header has 16 bits.
    if (frames_.size() >= 0xFFFF) {
        error_ = "too many frames";
        return false;
    }
    frames_.push_back(ToStoredOrder(topDownPixels));
    return true;
}

// Without a previous frame, 7 7 7 7 4 6 becomes the fill 4 0 7, then the literal 4 0xF2 6.
// Unchanged runs are tried before same-value runs. current must not hold index 1, which the
// decoder would skip.
std::vector<uint8_t> AnmEncoder::EncodeFrame(const uint8_t* previous, const uint8_t* current, size_t count) {
    std::vector<uint8_t> code;
    size_t at = 0;
    while (at < count) {
        size_t unchanged = UnchangedRun(previous, current, at, count);
        if (unchanged >= kMinFillRun) {
            EmitFill(code, unchanged, kUnchanged);
            at += unchanged;
            continue;
        }
        size_t same = SameValueRun(current, at, count);
        if (same >= kMinFillRun) {
            EmitFill(code, same, current[at]);
            at += same;
            continue;
        }
        // The pixel at this position started no run, so a literal holds at least one pixel and its
        // marker lies between 0xF1 and 0xFF, above a fill's second byte.
        size_t literal = 1;
        while (literal < static_cast<size_t>(kMaxLiteral) && at + literal < count &&
               !StartsRun(previous, current, at + literal, count)) {
            ++literal;
        }
        code.push_back(current[at]);
        code.push_back(static_cast<uint8_t>(kLiteralBase + literal));
        code.insert(code.end(), current + at + 1, current + at + literal);
        at += literal;
    }
    return code;
}

std::vector<uint8_t> AnmEncoder::Finish() const {
    std::vector<std::vector<uint8_t>> codes;
    const uint8_t* previous = nullptr;
    for (const auto& frame : frames_) {
        codes.push_back(EncodeFrame(previous, frame.data(), frame.size()));
        previous = frame.data();
    }
    std::vector<uint8_t> picture;
    le::Append32(picture, kInfoHeaderBytes);
    le::Append32(picture, static_cast<uint32_t>(width_));
    // A positive height marks the rows as bottom-up, which is how ToStoredOrder keeps them.
    le::Append32(picture, static_cast<uint32_t>(height_));
    le::Append16(picture, 1);
    le::Append16(picture, 8);
    le::Append32(picture, 0);
    le::Append32(picture, static_cast<uint32_t>(PixelBytes()));
    le::Append32(picture, 0);
    le::Append32(picture, 0);
    le::Append32(picture, 256);
    le::Append32(picture, 0);
    for (const PaletteColour& colour : palette_)
        picture.insert(picture.end(), {colour.blue, colour.green, colour.red, 0});
    return Assemble(picture, static_cast<uint32_t>(PixelBytes()), codes);
}

Header ReadHeader(const uint8_t* bytes) {
    return Header{le::U32(bytes + kPixelBytesOffset),         le::U16(bytes + kFrameCountOffset),
                  le::U16(bytes + kPictureHeaderBytesOffset), le::U32(bytes + kFrameDataOffsetOffset),
                  le::U32(bytes + kFrameDataBytesOffset),     le::U32(bytes + kFrameTableOffsetOffset)};
}

// contains compares the offset first, so the subtraction cannot wrap: in a movie of 100 bytes,
// offset 90 with 20 bytes fails because only 10 are left. The entries inside the frame table are
// not examined here.
bool HeaderFits(const Header& header, uint64_t movieBytes) {
    auto contains = [&](uint64_t offset, uint64_t bytes) {
        return offset <= movieBytes && bytes <= movieBytes - offset;
    };
    return header.pictureHeaderBytes >= kInfoHeaderBytes &&
           contains(kHeaderBytes, header.pictureHeaderBytes) &&
           contains(header.frameTableOffset, uint64_t{kFrameEntryBytes} * header.frameCount) &&
           contains(header.frameDataOffset, header.frameDataBytes) && header.pixelBytes > 0 &&
           header.pixelBytes <= kMaxPixelBytes;
}

// Works in 64 bits so that a large width and height cannot wrap round to a matching size.
bool PictureMatchesPixelArea(const uint8_t* infoHeader, uint32_t pixelBytes) {
    const int32_t width = le::I32(infoHeader + 4);
    const int32_t height = le::I32(infoHeader + 8);
    if (width <= 0 || height <= 0)
        return false;
    return bmp::Stride(static_cast<uint64_t>(width)) * static_cast<uint64_t>(height) == pixelBytes;
}

std::vector<uint8_t> Assemble(const std::vector<uint8_t>& pictureHeader, uint32_t pixelBytes,
                              const std::vector<std::vector<uint8_t>>& codes) {
    // The encoder's picture header has 40 + 4 * 256 = 1064 bytes, so its table starts at 1088 and,
    // with 10 frames, the data at 1248.
    const size_t tableOffset = kHeaderBytes + pictureHeader.size();
    const size_t dataOffset = tableOffset + codes.size() * kFrameEntryBytes;
    size_t dataBytes = 0;
    for (const auto& code : codes)
        dataBytes += code.size();

    std::vector<uint8_t> out(kHeaderBytes, 0);
    le::Put32(out.data() + kPixelBytesOffset, pixelBytes);
    le::Put16(out.data() + kFrameCountOffset, static_cast<uint16_t>(codes.size()));
    le::Put16(out.data() + kPictureHeaderBytesOffset, static_cast<uint16_t>(pictureHeader.size()));
    le::Put32(out.data() + kFrameDataOffsetOffset, static_cast<uint32_t>(dataOffset));
    le::Put32(out.data() + kFrameDataBytesOffset, static_cast<uint32_t>(dataBytes));
    le::Put32(out.data() + kFrameTableOffsetOffset, static_cast<uint32_t>(tableOffset));
    out.insert(out.end(), pictureHeader.begin(), pictureHeader.end());
    size_t codeOffset = 0;
    for (const auto& code : codes) {
        // Entry offsets count from the start of the frame data, not of the movie.
        le::Append32(out, static_cast<uint32_t>(codeOffset));
        le::Append32(out, static_cast<uint32_t>(code.size()));
        out.resize(out.size() + 8, 0);
        codeOffset += code.size();
    }
    for (const auto& code : codes)
        out.insert(out.end(), code.begin(), code.end());
    return out;
}

// pixels must still hold the frame before, since skipped pixels keep their value. Code cut off
// inside a token ends the decoding and leaves what earlier tokens drew.
void ApplyFrameCode(const uint8_t* code, size_t length, uint8_t* pixels, size_t pixelBytes) {
    size_t at = 0;
    size_t pixel = 0;
    while (length - at >= 2 && pixel < pixelBytes) {
        const uint8_t first = code[at];
        const uint8_t second = code[at + 1];
        if (second <= kLiteralBase) {
            if (length - at < 3)
                return;
            const size_t count = first + 256 * static_cast<size_t>(second);
            const uint8_t value = code[at + 2];
            at += 3;
            if (value != kUnchanged)
                std::memset(pixels + pixel, value, std::min(count, pixelBytes - pixel));
            // May pass the end of the area; the loop then stops before pixel is used again.
            pixel += count;
            continue;
        }
        const size_t n = second - kLiteralBase;
        if (length - at < n + 1)
            return;
        // The first pixel byte comes before the marker, the other n - 1 after it.
        if (first != kUnchanged)
            pixels[pixel] = first;
        ++pixel;
        for (size_t k = 0; k + 1 < n && pixel < pixelBytes; ++k, ++pixel) {
            const uint8_t value = code[at + 2 + k];
            if (value != kUnchanged)
                pixels[pixel] = value;
        }
        at += n + 1;
    }
}

}  // namespace anm
