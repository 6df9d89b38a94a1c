#include "graphics/ScreenPicture.h"

#include <algorithm>
#include <cstring>

#include "graphics/Bitmap.h"

ScreenPicture::ScreenPicture(const Bitmap& bitmap, int key, bool mirrored)
    : width_(bitmap.Width()), height_(bitmap.Height()), key_(key) {
    if (!bitmap.IsLoaded())
        return;
    pixels_.resize(static_cast<size_t>(width_) * height_);
    rowFirstSpan_.reserve(static_cast<size_t>(height_) + 1);
    const uint16_t* palette = bitmap.Palette16();
    const int last = width_ - 1;
    for (int y = 0; y < height_; ++y) {
        rowFirstSpan_.push_back(static_cast<uint32_t>(spans_.size()));
        const uint8_t* source = bitmap.Row(y);
        uint16_t* row = pixels_.data() + static_cast<size_t>(y) * width_;
        bool inSpan = false;
        for (int x = 0; x < width_; ++x) {
            const uint8_t index = source[mirrored ? last - x : x];
            row[x] = palette[index];
            const bool opaque = index != key;
            if (opaque && !inSpan)
                spans_.push_back(Span{static_cast<uint32_t>(x), 0});
            if (!opaque && inSpan)
                spans_.back().end = static_cast<uint32_t>(x);
            inSpan = opaque;
        }
        if (inSpan)
            spans_.back().end = static_cast<uint32_t>(width_);
    }
    rowFirstSpan_.push_back(static_cast<uint32_t>(spans_.size()));
}

namespace {

// Short spans (ragged edges) are cheaper copied in place than through a call.
inline void CopyPixels(uint16_t* __restrict dest, const uint16_t* __restrict source, size_t count) {
    if (count <= 8) {
        for (size_t i = 0; i < count; ++i)
            dest[i] = source[i];
        return;
    }
    std::memcpy(dest, source, count * sizeof(uint16_t));
}

}  // namespace

void ScreenPicture::CopyRow(int y, int column, int count, uint16_t* dest) const {
    const uint32_t begin = static_cast<uint32_t>(column);
    const uint32_t end = begin + static_cast<uint32_t>(count);
    const Span* last = SpansEnd(y);
    // The first span that ends after the wanted columns begin.
    const Span* span =
        std::upper_bound(SpansBegin(y), last, begin, [](uint32_t at, const Span& s) { return at < s.end; });
    const uint16_t* row = Row(y);
    for (; span != last && span->begin < end; ++span) {
        const uint32_t from = std::max(span->begin, begin);
        const uint32_t to = std::min(span->end, end);
        CopyPixels(dest + (from - begin), row + from, to - from);
    }
}
