// Region: a set of pixels kept as disjoint rectangles, for clipping and for invalid areas.
#pragma once

#include <span>
#include <vector>

#include "platform/draw/Geometry.h"

namespace platform {

// How a polygon's self-overlapping parts are filled.
enum class PolygonFill {
    kAlternate,  // a pixel is inside when a ray from it crosses the outline an odd number of times
    kWinding,    // a pixel is inside when the outline winds around it at least once
};

// The rectangles are kept in bands: sorted by top, then by left; rectangles of one band share
// their top and bottom and neither overlap nor touch; neighbouring bands with the same spans
// are merged. So two regions holding the same pixels hold the same rectangles.
class Region {
public:
    // Coordinates are limited to this magnitude, so that no operation can overflow.
    static constexpr int kLimit = 1 << 28;

    // The empty region.
    Region() = default;
    // The pixels of `r`; empty or inverted rectangles give the empty region.
    explicit Region(const Rect& r);
    // The union of the rectangles.
    static Region FromRects(std::span<const Rect> rects);
    // The pixels whose centres lie inside the closed outline through `points`. Fewer than three
    // points give the empty region. Points are limited to +-32768.
    static Region FromPolygon(std::span<const Point> points,
                              PolygonFill fill = PolygonFill::kAlternate);

    bool IsEmpty() const { return m_rects.empty(); }
    // The smallest rectangle holding every pixel; empty for the empty region.
    Rect Bounds() const;
    bool Contains(Point p) const;
    // True when some pixel of `r` is in the region.
    bool Intersects(const Rect& r) const;
    // The rectangles, in band order.
    const std::vector<Rect>& Rects() const { return m_rects; }

    Region Intersect(const Region& other) const;
    Region Intersect(const Rect& r) const { return Intersect(Region(r)); }
    Region Subtract(const Region& other) const;
    Region Subtract(const Rect& r) const { return Subtract(Region(r)); }
    Region Union(const Region& other) const;
    Region Union(const Rect& r) const { return Union(Region(r)); }
    // Moves every pixel by (dx, dy); pixels pushed beyond kLimit are dropped.
    void Offset(int dx, int dy);
    Region Offsetted(int dx, int dy) const;

    // Calls fn(part) for every non-empty part of `r` inside the region, in band order.
    template <typename Fn>
    void ForEachPart(const Rect& r, Fn&& fn) const {
        for (std::size_t i = FirstRectBelow(r.top); i < m_rects.size(); ++i) {
            const Rect& c = m_rects[i];
            if (c.top >= r.bottom) {
                break;
            }
            Rect part = c.Intersect(r);
            if (!part.IsEmpty()) {
                fn(part);
            }
        }
    }

    friend bool operator==(const Region&, const Region&) = default;

private:
    enum class Op { kUnion, kIntersect, kSubtract };
    static Region Combine(const Region& a, const Region& b, Op op);
    // Index of the first rectangle whose bottom lies below y.
    std::size_t FirstRectBelow(int y) const;

    std::vector<Rect> m_rects;
};

}  // namespace platform
