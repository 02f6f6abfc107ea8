/*
 * Rectangle arithmetic that works in 64 bits and then limits the result to the range of int, so
 * extreme coordinates do not wrap around. Intersect and Union return the zero rectangle when
 * nothing is left, so such results compare equal.
 */
#include "platform/draw/Geometry.h"

#include <algorithm>
#include <limits>

namespace platform {

namespace {

int Clamp64(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

int SaturatingAdd(int a, int b) {
    return Clamp64(static_cast<std::int64_t>(a) + b);
}

Rect Rect::FromSize(int x, int y, int width, int height) {
    return {x, y, SaturatingAdd(x, width), SaturatingAdd(y, height)};
}

int Rect::Width() const {
    return right <= left ? 0 : Clamp64(static_cast<std::int64_t>(right) - left);
}

int Rect::Height() const {
    return bottom <= top ? 0 : Clamp64(static_cast<std::int64_t>(bottom) - top);
}

bool Rect::Contains(const Rect& inner) const {
    return !inner.IsEmpty() && inner.left >= left && inner.top >= top && inner.right <= right &&
           inner.bottom <= bottom;
}

// Columns 0..5 and 8..10 give left 8 and right 5, which is inverted and becomes the zero
// rectangle.
Rect Rect::Intersect(const Rect& other) const {
    Rect r{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
           std::min(bottom, other.bottom)};
    return r.IsEmpty() ? Rect{} : r;
}

Rect Rect::Union(const Rect& other) const {
    if (IsEmpty()) {
        return other.IsEmpty() ? Rect{} : other;
    }
    if (other.IsEmpty()) {
        return *this;
    }
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

// Each edge saturates separately, so a rectangle pushed against the limit of int gets narrower and
// can end up empty.
Rect Rect::Offset(int dx, int dy) const {
    return {SaturatingAdd(left, dx), SaturatingAdd(top, dy), SaturatingAdd(right, dx),
            SaturatingAdd(bottom, dy)};
}

}  // namespace platform
