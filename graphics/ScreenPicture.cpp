/*
 * Converts a palettised bitmap to 16-bit rows with lists of opaque spans, then copies parts of
 * rows so that clear pixels leave the destination as it was. The constructor finds the opaque runs
 * of each row, and AddRowSpans joins those that lie close together; AddClearPixels records the
 * clear pixels inside a joined span as a hole list or a bit mask. CopyRow finds the spans that
 * meet the wanted columns and uses the copy that suits each. Spans refer to holes_ and masks_ by
 * offset, since both grow while rows are added.
 */
#include "graphics/ScreenPicture.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "graphics/Bitmap.h"

namespace {

// The opaque runs of one converted row, as spans without masks.
void FindOpaqueRuns(const uint8_t* indices, int width, int key, std::vector<ScreenPicture::Span>& runs) {
    runs.clear();
    bool inRun = false;
    for (int x = 0; x < width; ++x) {
        // Compared as int, so a key outside 0 to 255 matches no pixel and the whole row becomes
        // one run.
        const bool opaque = indices[x] != key;
        if (opaque && !inRun)
            runs.push_back(ScreenPicture::Span{static_cast<uint32_t>(x), 0, ScreenPicture::kAllOpaque});
        if (!opaque && inRun)
            runs.back().end = static_cast<uint32_t>(x);
        inRun = opaque;
    }
    // A run that reaches the right edge has met no clear pixel to close it.
    if (inRun)
        runs.back().end = static_cast<uint32_t>(width);
}

}  // namespace

ScreenPicture::ScreenPicture(const Bitmap& bitmap, int key, bool mirrored)
    : width_(bitmap.Width()), height_(bitmap.Height()), key_(key) {
    if (!bitmap.IsLoaded())
        return;
    pixels_.resize(static_cast<size_t>(width_) * height_);
    rowFirstSpan_.reserve(static_cast<size_t>(height_) + 1);
    const uint16_t* palette = bitmap.Palette16();
    std::vector<uint8_t> indices(static_cast<size_t>(width_));
    std::vector<Span> runs;
    for (int y = 0; y < height_; ++y) {
        // Rows with 2, 0 and 3 spans give the starts 0, 2, 2 and a closing 5; an empty row has the
        // same start as the next.
        rowFirstSpan_.push_back(static_cast<uint32_t>(spans_.size()));
        const uint8_t* source = bitmap.Row(y);
        // Reversing comes before the search for runs, so pixels, spans, holes and masks all count
        // columns in the mirrored picture.
        if (mirrored) {
            std::reverse_copy(source, source + width_, indices.begin());
        } else {
            std::copy(source, source + width_, indices.begin());
        }
        uint16_t* row = pixels_.data() + static_cast<size_t>(y) * width_;
        for (int x = 0; x < width_; ++x)
            row[x] = palette[indices[x]];
        FindOpaqueRuns(indices.data(), width_, key, runs);
        AddRowSpans(runs, indices.data());
    }
    // One entry beyond the last row, so that its spans have an end as well.
    rowFirstSpan_.push_back(static_cast<uint32_t>(spans_.size()));
}

void ScreenPicture::AddRowSpans(const std::vector<Span>& runs, const uint8_t* indices) {
    for (size_t i = 0; i < runs.size();) {
        // Take in the following runs while the gap before each is short.
        size_t last = i;
        // Each gap is measured from the run taken last, so a chain of short gaps can join many
        // runs. Runs 0 to 10 and 12 to 20, if joined, become one span 0 to 20 with clear pixels at
        // 10 and 11.
        while (last + 1 < runs.size() && runs[last + 1].begin - runs[last].end < kShortGap)
            ++last;
        Span span{runs[i].begin, runs[last].end, kAllOpaque};
        // A single run holds no clear pixel and stays kAllOpaque.
        if (last > i)
            span.mask = AddClearPixels(span, indices);
        spans_.push_back(span);
        i = last + 1;
    }
}

uint32_t ScreenPicture::AddClearPixels(const Span& span, const uint8_t* indices) {
    const uint32_t length = span.end - span.begin;
    std::vector<uint32_t> clear;
    for (uint32_t x = span.begin; x < span.end; ++x) {
        if (static_cast<int>(indices[x]) == key_)
            clear.push_back(x - span.begin);
    }
    // A list is used when at most one pixel in eight is clear. For length 20, two clear pixels at
    // 10 and 11 store 2, 10, 11 in holes_; three would take a mask of (20 + 7) / 8 = 3 bytes.
    if (clear.size() * 8 <= length) {
        const uint32_t at = static_cast<uint32_t>(holes_.size());
        holes_.push_back(static_cast<uint32_t>(clear.size()));
        holes_.insert(holes_.end(), clear.begin(), clear.end());
        // The flag shares the value with the offset, and CopyThroughHoles strips it again.
        return at | kHolesFlag;
    }
    const uint32_t at = static_cast<uint32_t>(masks_.size());
    masks_.resize(masks_.size() + (length + 7) / 8, 0xFF);
    // All bits start as opaque and the clear ones are taken out: pixel 10 is bit 2 of the span's
    // second byte.
    for (uint32_t x : clear)
        masks_[at + x / 8] &= static_cast<uint8_t>(~(1u << (x % 8)));
    return at;
}

namespace {

// Short spans are cheaper copied in place than through a call.
inline void CopyPixels(uint16_t* __restrict dest, const uint16_t* __restrict source, size_t count) {
    if (count <= 8) {
        for (size_t i = 0; i < count; ++i)
            dest[i] = source[i];
        return;
    }
    std::memcpy(dest, source, count * sizeof(uint16_t));
}

// Eight pixels in one vector register (SSE2 on x86-64, NEON on ARM, plain words elsewhere).
typedef uint16_t Pixels8 __attribute__((vector_size(16)));

inline Pixels8 Load8(const uint16_t* p) {
    Pixels8 value;
    // Copied bytewise because a pixel address need not be aligned to 16 bytes, as reading through
    // a Pixels8 pointer would require.
    std::memcpy(&value, p, sizeof value);
    return value;
}

// For every mask byte, its eight bits as eight 16-bit lanes of all ones or zeros.
const std::array<Pixels8, 256>& LaneMasks() {
    // Built once, at the first call. Bit 0 fills lane 0, the leftmost pixel, so group 5 sets lanes
    // 0 and 2.
    static const std::array<Pixels8, 256> table = [] {
        std::array<Pixels8, 256> lanes{};
        for (int group = 0; group < 256; ++group) {
            for (int bit = 0; bit < 8; ++bit)
                lanes[group][bit] = (group >> bit) & 1 ? 0xFFFF : 0;
        }
        return lanes;
    }();
    return table;
}

inline bool MaskBit(const uint8_t* bits, size_t at) {
    return (bits[at / 8] >> (at % 8)) & 1;
}

// Opaque pixels (mask bit 1) replace the destination, clear ones keep it; eight at a time, one byte of the
// mask per group, without a branch (holes are too irregular to predict).
inline void BlendPixels(uint16_t* __restrict dest, const uint16_t* __restrict source,
                        const uint8_t* __restrict bits, size_t firstBit, size_t count) {
    size_t i = 0;
    // Single pixels until the mask position is at a byte boundary: with firstBit 5, pixels 0 to 2
    // go singly and the groups start at pixel 3 with mask byte 1.
    for (; i < count && (firstBit + i) % 8 != 0; ++i) {
        if (MaskBit(bits, firstBit + i))
            dest[i] = source[i];
    }
    const Pixels8* lanes = LaneMasks().data();
    for (; i + 8 <= count; i += 8) {
        const uint8_t group = bits[(firstBit + i) / 8];
        const Pixels8 m = lanes[group];
        const Pixels8 blended = (Load8(source + i) & m) | (Load8(dest + i) & ~m);
        std::memcpy(dest + i, &blended, sizeof blended);
    }
    // Fewer than eight pixels are left; a full group here would write past the span.
    for (; i < count; ++i) {
        if (MaskBit(bits, firstBit + i))
            dest[i] = source[i];
    }
}

}  // namespace

void ScreenPicture::CopyThroughHoles(const Span& span, uint32_t from, uint32_t to, const uint16_t* row,
                                     uint16_t* dest) const {
    // The list starts with its count, followed by rising offsets from the span's begin, which the
    // binary searches rely on.
    const uint32_t* holes = holes_.data() + (span.mask & ~kHolesFlag);
    const uint32_t* last = holes + 1 + holes[0];
    const uint32_t* hole = std::lower_bound(holes + 1, last, from - span.begin);
    const uint32_t* holesEnd = std::lower_bound(hole, last, to - span.begin);
    // Copy over the clear pixels and put back what was under them, a bounded number of them at a time.
    constexpr ptrdiff_t kBatch = 64;
    uint16_t kept[kBatch];
    uint32_t at = from;
    while (true) {
        const uint32_t* batchEnd = holesEnd - hole > kBatch ? hole + kBatch : holesEnd;
        // A batch stops at the column of the next batch's first hole, so that destination pixel is
        // not overwritten before it has been saved. With 100 holes, the first round covers 64 and
        // the second 36.
        const uint32_t stop = batchEnd == holesEnd ? to : span.begin + *batchEnd;
        // dest stands for column from, hence the subtraction when a hole offset is turned into a
        // position.
        for (const uint32_t* h = hole; h != batchEnd; ++h)
            kept[h - hole] = dest[span.begin + *h - from];
        CopyPixels(dest + (at - from), row + at, stop - at);
        for (const uint32_t* h = hole; h != batchEnd; ++h)
            dest[span.begin + *h - from] = kept[h - hole];
        // Also the way out when the wanted part has no hole: one plain copy and done.
        if (batchEnd == holesEnd)
            return;
        hole = batchEnd;
        at = stop;
    }
}

// dest[0] receives the given column. For column 5 and count 10, a span 0 to 8 writes three pixels
// at dest, and a span 12 to 20 writes three at dest + 7. Column and count must not be negative, as
// both are converted to unsigned.
void ScreenPicture::CopyRow(int y, int column, int count, uint16_t* dest) const {
    const uint32_t begin = static_cast<uint32_t>(column);
    const uint32_t end = begin + static_cast<uint32_t>(count);
    const Span* last = SpansEnd(y);
    // The first span that ends after the wanted columns begin.
    const Span* span =
        std::upper_bound(SpansBegin(y), last, begin, [](uint32_t at, const Span& s) { return at < s.end; });
    const uint16_t* row = Row(y);
    // Spans of a row are in rising order and do not overlap, so the first one that begins at or
    // after end finishes the row.
    for (; span != last && span->begin < end; ++span) {
        const uint32_t from = std::max(span->begin, begin);
        const uint32_t to = std::min(span->end, end);
        // kAllOpaque is a special value and not an offset, so it is ruled out before the flag is
        // tested.
        if (span->mask == kAllOpaque) {
            CopyPixels(dest + (from - begin), row + from, to - from);
        } else if (span->mask & kHolesFlag) {
            CopyThroughHoles(*span, from, to, row, dest + (from - begin));
        } else {
            // Mask bit 0 belongs to the span's first pixel, so a copy that starts inside the span
            // passes its distance from there.
            BlendPixels(dest + (from - begin), row + from, masks_.data() + span->mask, from - span->begin,
                        to - from);
        }
    }
}
