/*
 * Builds a palette animation in memory from top-down 8-bit frames. Accepted frames are kept
 * uncompressed, as bottom-up padded rows, until the file is assembled. Each one is then coded
 * against the frame before it, as a mix of fill tokens and literal tokens. The output is a header,
 * a bitmap info header with palette, a table of frame entries, and the coded frames back to back.
 * A rejected frame sets error_ and leaves the stored frames as they were.
 */
#include "tools/anm/AnmEncoder.h"

#include <algorithm>

#include "graphics/AnmFormat.h"

namespace anm {
namespace {

constexpr int kInfoHeaderBytes = 40;
constexpr int kPaletteBytes = 256 * 4;
// Runs shorter than this are cheaper inside a literal token than as a fill token of their own.
constexpr size_t kMinFillRun = 3;

// Writes the low byte first and drops bits above 16, so callers must keep the value in range. The
// buffer must already reach past at + 1.
void PutU16(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    out[at] = static_cast<uint8_t>(value);
    out[at + 1] = static_cast<uint8_t>(value >> 8);
}

void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out[at + i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

// Returns 0 without a previous frame, which forces the first frame to be coded entirely from its
// own pixels.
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

// Splits a run longer than kMaxFillCount over several tokens: kMaxFillCount + 2 pixels give one
// full token and one of 2. The count goes out low byte first, then the value.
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

// Rows are padded to a multiple of 4 bytes: width 5 gives (40 + 31) & ~31 = 64 bits, so 8 bytes.
// stride_ is computed from width_, so width_ must be declared before it in the class.
AnmEncoder::AnmEncoder(int width, int height, const Palette& palette)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      stride_(((width_ * 8 + 31) & ~31) / 8),
      palette_(palette) {}

// Row 0 of the input lands in the last stored row. Padding bytes stay 0 in every frame, so they
// match between frames and never collide with kUnchanged.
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
    // kUnchanged as a fill value means "keep the previous pixel", so a real pixel with that index
    // would be ambiguous.
    if (std::find(topDownPixels.begin(), topDownPixels.end(), kUnchanged) != topDownPixels.end()) {
        error_ = "frame uses palette index 1";
        return false;
    }
    // The frame count is stored in 16 bits.
    if (frames_.size() >= 0xFFFF) {
        error_ = "too many frames";
        return false;
    }
    frames_.push_back(ToStoredOrder(topDownPixels));
    return true;
}

std::vector<uint8_t> AnmEncoder::EncodeFrame(const uint8_t* previous, const uint8_t* current, size_t count) {
    std::vector<uint8_t> code;
    size_t at = 0;
    while (at < count) {
        // The unchanged test comes first, so it wins even where a same-value run from here would
        // be longer.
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
        // Neither run qualified here, so at least one pixel is literal, and the token grows until
        // a worthwhile run begins. With no previous frame, 5 6 7 7 7 becomes a literal of 2 (5,
        // kLiteralBase + 2, 6) and then a fill of three 7s.
        size_t literal = 1;
        while (literal < static_cast<size_t>(kMaxLiteral) && at + literal < count &&
               !StartsRun(previous, current, at + literal, count)) {
            ++literal;
        }
        // The first pixel precedes the length byte, which puts that byte in the same position as
        // the high count byte of a fill token.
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
    const size_t pictureHeaderBytes = kInfoHeaderBytes + kPaletteBytes;
    const size_t tableOffset = kHeaderBytes + pictureHeaderBytes;
    const size_t dataOffset = tableOffset + codes.size() * kFrameEntryBytes;
    size_t dataBytes = 0;
    for (const auto& code : codes) {
        dataBytes += code.size();
    }

    // Zero-filled up to the frame data, so any header field not written below reads as 0.
    std::vector<uint8_t> out(dataOffset, 0);
    PutU32(out, kPixelBytesOffset, static_cast<uint32_t>(PixelBytes()));
    PutU16(out, kFrameCountOffset, static_cast<uint32_t>(codes.size()));
    PutU16(out, kPictureHeaderBytesOffset, static_cast<uint32_t>(pictureHeaderBytes));
    PutU32(out, kFrameDataOffsetOffset, static_cast<uint32_t>(dataOffset));
    PutU32(out, kFrameDataBytesOffset, static_cast<uint32_t>(dataBytes));
    PutU32(out, kFrameTableOffsetOffset, static_cast<uint32_t>(tableOffset));

    const size_t info = kHeaderBytes;
    PutU32(out, info + 0, kInfoHeaderBytes);
    PutU32(out, info + 4, static_cast<uint32_t>(width_));
    // A positive height marks the bitmap rows as bottom-up, matching ToStoredOrder.
    PutU32(out, info + 8, static_cast<uint32_t>(height_));
    PutU16(out, info + 12, 1);
    PutU16(out, info + 14, 8);
    PutU32(out, info + 20, static_cast<uint32_t>(PixelBytes()));
    PutU32(out, info + 32, 256);
    // Entries are stored blue, green, red, with the fourth byte left 0.
    for (size_t i = 0; i < palette_.size(); ++i) {
        size_t at = info + kInfoHeaderBytes + 4 * i;
        out[at] = palette_[i].blue;
        out[at + 1] = palette_[i].green;
        out[at + 2] = palette_[i].red;
    }

    // Offsets in the table count from the start of the frame data, not of the file: codes of 10
    // and 7 bytes get offsets 0 and 10. The append loop below must keep the same order.
    size_t codeOffset = 0;
    for (size_t f = 0; f < codes.size(); ++f) {
        size_t entry = tableOffset + f * kFrameEntryBytes;
        PutU32(out, entry, static_cast<uint32_t>(codeOffset));
        PutU32(out, entry + 4, static_cast<uint32_t>(codes[f].size()));
        codeOffset += codes[f].size();
    }
    for (const auto& code : codes) {
        out.insert(out.end(), code.begin(), code.end());
    }
    return out;
}

}  // namespace anm
