// Points, sizes and rectangles in whole pixels, the coordinates of every surface and window.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace platform {

struct Point {
    int x = 0;
    int y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;

    friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle that holds the pixels left <= x < right and top <= y < bottom. A rectangle whose
// right is not beyond its left, or whose bottom is not below its top, holds no pixel; the
// operations below treat such "inverted" rectangles as empty and never flip them.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // The rectangle of the given size with its top-left corner at (x, y).
    static Rect FromSize(int x, int y, int width, int height);
    static Rect FromSize(Point origin, Size size) {
        return FromSize(origin.x, origin.y, size.width, size.height);
    }

    // Width and height, 0 for an empty or inverted rectangle (computed without overflow).
    int Width() const;
    int Height() const;
    Size GetSize() const { return {Width(), Height()}; }
    Point TopLeft() const { return {left, top}; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    // True when the pixel (x, y) lies inside.
    bool Contains(Point p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    // True when every pixel of `inner` lies inside; an empty `inner` is inside nothing.
    bool Contains(const Rect& inner) const;
    // The common part; an empty rectangle when there is none.
    Rect Intersect(const Rect& other) const;
    // The smallest rectangle holding both; an empty side does not count.
    Rect Union(const Rect& other) const;
    // The rectangle moved by (dx, dy); coordinates saturate instead of overflowing.
    Rect Offset(int dx, int dy) const;
    Rect Offset(Point d) const { return Offset(d.x, d.y); }
    // Shrunk by `d` on every side (grown when negative).
    Rect Inset(int d) const { return {left + d, top + d, right - d, bottom - d}; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

// A 64-bit value limited to the range of int.
inline int ClampToInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// a + b limited to the range of int.
inline int SaturatingAdd(int a, int b) {
    return ClampToInt(static_cast<std::int64_t>(a) + b);
}

// Defined here, as the drawing code calls them for every copy and every pen stamp.
inline Rect Rect::FromSize(int x, int y, int width, int height) {
    return {x, y, SaturatingAdd(x, width), SaturatingAdd(y, height)};
}

inline int Rect::Width() const {
    return right <= left ? 0 : ClampToInt(static_cast<std::int64_t>(right) - left);
}

inline int Rect::Height() const {
    return bottom <= top ? 0 : ClampToInt(static_cast<std::int64_t>(bottom) - top);
}

inline bool Rect::Contains(const Rect& inner) const {
    return !inner.IsEmpty() && inner.left >= left && inner.top >= top && inner.right <= right &&
           inner.bottom <= bottom;
}

inline Rect Rect::Intersect(const Rect& other) const {
    Rect r{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
           std::min(bottom, other.bottom)};
    return r.IsEmpty() ? Rect{} : r;
}

inline Rect Rect::Union(const Rect& other) const {
    if (IsEmpty()) {
        return other.IsEmpty() ? Rect{} : other;
    }
    if (other.IsEmpty()) {
        return *this;
    }
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

inline Rect Rect::Offset(int dx, int dy) const {
    return {SaturatingAdd(left, dx), SaturatingAdd(top, dy), SaturatingAdd(right, dx),
            SaturatingAdd(bottom, dy)};
}

}  // namespace platform
