#pragma once

#include <cstdint>

// Pixel positions and rectangles shared by every subsystem. A point lies in a rectangle when
// left <= x < right and top <= y < bottom.
struct Point {
    int32_t x = 0;
    int32_t y = 0;
};

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(Point p) const { return left <= p.x && p.x < right && top <= p.y && p.y < bottom; }
};

// Places and sizes read from files (scripts, font descriptions) are kept to a range that no screen needs to
// leave, so that sums and differences of a few of them stay inside 32 bits whatever a damaged file says.
constexpr int32_t kFileCoordinateLimit = 1 << 20;

inline int32_t ClampFileCoordinate(int64_t value) {
    return value > kFileCoordinateLimit    ? kFileCoordinateLimit
           : value < -kFileCoordinateLimit ? -kFileCoordinateLimit
                                           : static_cast<int32_t>(value);
}

// The rectangle of size w x h at (x, y), each number first kept to the file coordinate range.
inline Rect RectAt(int64_t x, int64_t y, int64_t w, int64_t h) {
    const int32_t left = ClampFileCoordinate(x);
    const int32_t top = ClampFileCoordinate(y);
    return Rect{left, top, left + ClampFileCoordinate(w), top + ClampFileCoordinate(h)};
}

inline Rect Intersect(const Rect& a, const Rect& b) {
    Rect r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
           a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
    if (r.IsEmpty())
        return Rect{};
    return r;
}
