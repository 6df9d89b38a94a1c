#include "graphics/Surface.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "graphics/Bitmap.h"
#include "graphics/Colour.h"
#include "graphics/Display.h"

namespace {

// Destination offsets c (columns) and r (rows) survive when the destination pixel lies in the surface and
// the source pixel in the picture. Computed in 64 bits so extreme rectangles cannot overflow.
bool PlanBlit(const Rect& destination, int surfaceWidth, int surfaceHeight, const Bitmap& bitmap, int sourceX,
              int sourceY, bool mirrored, BlitPlan& plan) {
    const int64_t w = static_cast<int64_t>(destination.right) - destination.left;
    const int64_t h = static_cast<int64_t>(destination.bottom) - destination.top;
    if (w <= 0 || h <= 0)
        return false;
    const int64_t left = destination.left;
    const int64_t top = destination.top;
    const int64_t sx = sourceX;
    const int64_t sy = sourceY;

    int64_t c0 = std::max<int64_t>(0, -left);
    int64_t c1 = std::min<int64_t>(w, surfaceWidth - left);
    if (mirrored) {
        // Column c reads sx + w - 1 - c: clipping the destination's left removes the span's right end.
        c0 = std::max(c0, sx + w - bitmap.Width());
        c1 = std::min(c1, sx + w);
    } else {
        c0 = std::max(c0, -sx);
        c1 = std::min(c1, bitmap.Width() - sx);
    }
    const int64_t r0 = std::max({int64_t{0}, -top, -sy});
    const int64_t r1 = std::min({h, surfaceHeight - top, bitmap.Height() - sy});
    if (c0 >= c1 || r0 >= r1)
        return false;

    plan.destX = static_cast<int>(left + c0);
    plan.destY = static_cast<int>(top + r0);
    plan.width = static_cast<int>(c1 - c0);
    plan.height = static_cast<int>(r1 - r0);
    plan.sourceColumn = static_cast<int>(mirrored ? sx + w - 1 - c0 : sx + c0);
    plan.sourceRow = static_cast<int>(sy + r0);
    return true;
}

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;
static_assert(std::endian::native == std::endian::little, "pixel groups are packed little-endian");

inline uint64_t Load8(const uint8_t* p) {
    uint64_t value;
    std::memcpy(&value, p, sizeof value);
    return value;
}
inline void Store4(uint16_t* p, uint64_t pixels) {
    std::memcpy(p, &pixels, sizeof pixels);
}
// x has a zero byte exactly when this is non-zero.
inline bool HasZeroByte(uint64_t x) {
    return ((x - kOnes) & ~x & kHighBits) != 0;
}
inline uint8_t ByteOf(uint64_t group, int k) {
    return static_cast<uint8_t>(group >> (8 * k));
}

// Four palette lookups packed into one 64-bit store.
inline uint64_t Lookup4(const uint16_t* palette, uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    return uint64_t{palette[a]} | (uint64_t{palette[b]} << 16) | (uint64_t{palette[c]} << 32) |
           (uint64_t{palette[d]} << 48);
}

// Eight source bytes (loaded as one word) become eight pixels in two stores.
inline void Convert8(uint16_t* dest, uint64_t g, const uint16_t* palette) {
    Store4(dest, Lookup4(palette, ByteOf(g, 0), ByteOf(g, 1), ByteOf(g, 2), ByteOf(g, 3)));
    Store4(dest + 4, Lookup4(palette, ByteOf(g, 4), ByteOf(g, 5), ByteOf(g, 6), ByteOf(g, 7)));
}
// The same for a mirrored span: the group's last byte becomes the first pixel.
inline void Convert8Reversed(uint16_t* dest, uint64_t g, const uint16_t* palette) {
    Store4(dest, Lookup4(palette, ByteOf(g, 7), ByteOf(g, 6), ByteOf(g, 5), ByteOf(g, 4)));
    Store4(dest + 4, Lookup4(palette, ByteOf(g, 3), ByteOf(g, 2), ByteOf(g, 1), ByteOf(g, 0)));
}

inline uint64_t Load4(const uint16_t* p) {
    uint64_t value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// One bit (the lowest) in every byte of x that is zero; exact, without carries between bytes.
inline uint64_t ZeroBytes(uint64_t x) {
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    return (~(((x & kLow7) + kLow7) | x) & kHighBits) >> 7;
}

// Four byte flags (0 or 1, in the low four bytes) become four 16-bit lanes of all ones or zeros.
inline uint64_t SpreadToLanes(uint64_t flags) {
    uint64_t lanes = flags & 0xFFFFFFFFull;
    lanes = (lanes | (lanes << 16)) & 0x0000FFFF0000FFFFull;
    lanes = (lanes | (lanes << 8)) & 0x00FF00FF00FF00FFull;
    return lanes * 0xFFFF;
}
inline uint64_t ReverseLanes(uint64_t lanes) {
    return (lanes << 48) | ((lanes << 16) & 0x0000FFFF00000000ull) | ((lanes >> 16) & 0x00000000FFFF0000ull) |
           (lanes >> 48);
}

inline void Blend4(uint16_t* dest, uint64_t pixels, uint64_t keep) {
    Store4(dest, (pixels & ~keep) | (Load4(dest) & keep));
}

// A group holding both key and picture bytes, without a branch per pixel: at the edges of shapes those
// branches would be unpredictable. diff is the group with the key removed (zero bytes are transparent).
inline void Blend8(uint16_t* dest, uint64_t g, uint64_t diff, const uint16_t* palette) {
    const uint64_t flags = ZeroBytes(diff);
    Blend4(dest, Lookup4(palette, ByteOf(g, 0), ByteOf(g, 1), ByteOf(g, 2), ByteOf(g, 3)),
           SpreadToLanes(flags));
    Blend4(dest + 4, Lookup4(palette, ByteOf(g, 4), ByteOf(g, 5), ByteOf(g, 6), ByteOf(g, 7)),
           SpreadToLanes(flags >> 32));
}
inline void Blend8Reversed(uint16_t* dest, uint64_t g, uint64_t diff, const uint16_t* palette) {
    const uint64_t flags = ZeroBytes(diff);
    Blend4(dest, Lookup4(palette, ByteOf(g, 7), ByteOf(g, 6), ByteOf(g, 5), ByteOf(g, 4)),
           ReverseLanes(SpreadToLanes(flags >> 32)));
    Blend4(dest + 4, Lookup4(palette, ByteOf(g, 3), ByteOf(g, 2), ByteOf(g, 1), ByteOf(g, 0)),
           ReverseLanes(SpreadToLanes(flags)));
}

// Keyed rows go eight source bytes at a time: groups wholly transparent are skipped and groups without the
// key copied straight, so large clear or solid areas cost little.
inline void CopyRowKeyed(uint16_t* __restrict dest, const uint8_t* __restrict source, int count,
                         const uint16_t* __restrict palette, uint8_t key) {
    const uint64_t keys = kOnes * key;
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const uint64_t group = Load8(source + i);
        const uint64_t diff = group ^ keys;
        if (diff == 0)
            continue;
        if (!HasZeroByte(diff)) {
            Convert8(dest + i, group, palette);
            continue;
        }
        Blend8(dest + i, group, diff, palette);
    }
    for (; i < count; ++i) {
        if (source[i] != key)
            dest[i] = palette[source[i]];
    }
}

inline void CopyRowMirroredKeyed(uint16_t* __restrict dest, const uint8_t* __restrict source, int count,
                                 const uint16_t* __restrict palette, uint8_t key) {
    const uint64_t keys = kOnes * key;
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const uint64_t group = Load8(source - i - 7);
        const uint64_t diff = group ^ keys;
        if (diff == 0)
            continue;
        if (!HasZeroByte(diff)) {
            Convert8Reversed(dest + i, group, palette);
            continue;
        }
        Blend8Reversed(dest + i, group, diff, palette);
    }
    for (; i < count; ++i) {
        if (source[-i] != key)
            dest[i] = palette[source[-i]];
    }
}

// Source rows upward in memory, destination rows from the bottom of the rectangle up.
struct RowWalk {
    const uint8_t* source;
    size_t sourceStride;
    uint16_t* dest;
    size_t destStride;
    int rows;
};

template <typename CopyOneRow>
inline void ForEachRow(const RowWalk& walk, CopyOneRow copy) {
    const uint8_t* source = walk.source;
    uint16_t* dest = walk.dest;
    for (int row = 0; row < walk.rows; ++row, source += walk.sourceStride, dest -= walk.destStride) {
        copy(dest, source);
    }
}

// Eight pixels in one vector register (SSE2 on x86-64, NEON on ARM, plain words elsewhere): the select
// between key and picture is done for all of them at once.
typedef uint16_t Pixels8 __attribute__((vector_size(16)));

inline Pixels8 LoadPixels8(const uint16_t* p) {
    Pixels8 value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

void PresentRowKeyed(uint16_t* __restrict dest, const uint16_t* __restrict source, int count, uint16_t key) {
    const Pixels8 keys = Pixels8{} + key;
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const Pixels8 from = LoadPixels8(source + i);
        const Pixels8 keep = reinterpret_cast<Pixels8>(from == keys);
        const Pixels8 shown = (LoadPixels8(dest + i) & keep) | (from & ~keep);
        std::memcpy(dest + i, &shown, sizeof shown);
    }
    for (; i < count; ++i)
        dest[i] = source[i] == key ? dest[i] : source[i];
}

}  // namespace

Surface::Surface(Display& display, int width, int height)
    : display_(display), width_(width), height_(height) {
    constexpr int kMaxSide = 16384;
    if (!display.IsOk() || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return;
    pixels_.assign(static_cast<size_t>(width) * height, 0);
    ok_ = true;
}

bool Surface::Fill(const Rect& rect, uint32_t colour) {
    if (!ok_)
        return false;
    display_.SetDirty(true);
    const Rect area = Intersect(rect, Rect{0, 0, width_, height_});
    if (area.IsEmpty())
        return true;
    // One row is filled pixel by pixel and copied to the others whole, which costs what a copy costs.
    const uint16_t pixel = PackColour(colour);
    uint16_t* first = pixels_.data() + static_cast<size_t>(area.top) * width_ + area.left;
    const size_t count = static_cast<size_t>(area.Width());
    std::fill_n(first, count, pixel);
    for (int y = area.top + 1; y < area.bottom; ++y)
        std::memcpy(first + static_cast<size_t>(y - area.top) * width_, first, count * sizeof(uint16_t));
    return true;
}

bool Surface::SetColourKey(uint32_t colour) {
    if (!ok_)
        return false;
    colourKey_ = colour;
    return true;
}

bool Surface::Blit(Rect destination, const Bitmap* bitmap, int sourceX, int sourceY, uint8_t transparentIndex,
                   bool mirrored) {
    if (bitmap == nullptr || !ok_ || !bitmap->IsLoaded())
        return false;
    display_.SetDirty(true);
    BlitPlan plan;
    if (!PlanBlit(destination, width_, height_, *bitmap, sourceX, sourceY, mirrored, plan))
        return true;

    if (!bitmap->HasTransparency() || transparentIndex == bitmap->TransparentIndex()) {
        BlitConverted(plan, *bitmap->ScreenView(mirrored), mirrored);
        return true;
    }
    BlitIndexed(plan, *bitmap, transparentIndex, mirrored);
    return true;
}

void Surface::BlitConverted(const BlitPlan& plan, const ScreenPicture& picture, bool mirrored) {
    // A mirrored view has its columns reversed: the rightmost source column read comes first there.
    const int column = mirrored ? picture.Width() - 1 - plan.sourceColumn : plan.sourceColumn;
    uint16_t* dest = pixels_.data() + static_cast<size_t>(plan.destY) * width_ + plan.destX;
    for (int r = 0; r < plan.height; ++r, dest += width_)
        picture.CopyRow(plan.sourceRow + r, column, plan.width, dest);
}

// A keyed picture blitted with another index than its own transparent one is converted on the fly.
void Surface::BlitIndexed(const BlitPlan& plan, const Bitmap& picture, uint8_t transparentIndex,
                          bool mirrored) {
    const Bitmap* bitmap = &picture;
    const uint16_t* palette = bitmap->Palette16();
    const size_t stride = static_cast<size_t>(bitmap->Stride());
    // The bottom destination row reads the lowest stored row, so rows are read in memory order.
    const uint8_t* source = bitmap->Pixels() +
                            static_cast<size_t>(bitmap->Height() - plan.sourceRow - plan.height) * stride +
                            plan.sourceColumn;
    uint16_t* dest = pixels_.data() + static_cast<size_t>(plan.destY + plan.height - 1) * width_ + plan.destX;
    const RowWalk walk{source, stride, dest, static_cast<size_t>(width_), plan.height};
    const int w = plan.width;
    const uint8_t key = transparentIndex;
    // One loop per direction, so the row copy is inlined and nothing is decided per row.
    if (mirrored) {
        ForEachRow(walk, [=](uint16_t* d, const uint8_t* s) { CopyRowMirroredKeyed(d, s, w, palette, key); });
    } else {
        ForEachRow(walk, [=](uint16_t* d, const uint8_t* s) { CopyRowKeyed(d, s, w, palette, key); });
    }
}

bool Surface::Present(int x, int y, const Rect& source) {
    if (!ok_)
        return false;
    // Clip the source to this surface, then the destination to the screen, moving both together.
    int64_t left = source.left, top = source.top, right = source.right, bottom = source.bottom;
    int64_t destX = x, destY = y;
    if (left < 0) {
        destX -= left;
        left = 0;
    }
    if (top < 0) {
        destY -= top;
        top = 0;
    }
    right = std::min<int64_t>(right, width_);
    bottom = std::min<int64_t>(bottom, height_);
    if (destX < 0) {
        left -= destX;
        destX = 0;
    }
    if (destY < 0) {
        top -= destY;
        destY = 0;
    }
    right = std::min<int64_t>(right, left + Display::kWidth - destX);
    bottom = std::min<int64_t>(bottom, top + Display::kHeight - destY);

    if (left < right && top < bottom) {
        const int w = static_cast<int>(right - left);
        const bool keyed = colourKey_ != -1;
        const uint16_t key = PackColour(static_cast<uint32_t>(colourKey_));
        uint16_t* screen = display_.ScreenPixels();
        for (int64_t row = top; row < bottom; ++row) {
            const uint16_t* from = pixels_.data() + static_cast<size_t>(row) * width_ + left;
            uint16_t* to = screen + static_cast<size_t>(destY + row - top) * Display::kWidth + destX;
            if (keyed) {
                PresentRowKeyed(to, from, w, key);
            } else {
                std::memcpy(to, from, static_cast<size_t>(w) * sizeof(uint16_t));
            }
        }
    }
    display_.ShowScreen();
    return true;
}
