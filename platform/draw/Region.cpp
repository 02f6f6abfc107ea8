/*
 * Builds and combines pixel sets held as sorted, disjoint rectangles in horizontal bands.
 * Rectangles, polygons and the set operations all lead to lists of spans per band, and AppendBand
 * joins equal neighbouring bands as they arrive from top to bottom. Combine cuts the plane at the
 * top and bottom edges of both operands, and CombineSpans does the same with left and right edges
 * inside a band. Lookups depend on the band order for their binary search and early stop, so code
 * that fills m_rects must keep it.
 */
#include "platform/draw/Region.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace platform {

namespace {

using Span = std::pair<int, int>;  // [first, second)

int Limit(int v) {
    return std::clamp(v, -Region::kLimit, Region::kLimit);
}

// A rectangle wholly beyond the limit collapses to zero width or height, since both its edges land
// on the same value, and can then be dropped as empty.
Rect LimitRect(const Rect& r) {
    return {Limit(r.left), Limit(r.top), Limit(r.right), Limit(r.bottom)};
}

// Appends one band to `out`, merging it into the band above when that one ends where this one
// starts and has the same spans.
void AppendBand(std::vector<Rect>& out, int top, int bottom, const std::vector<Span>& spans) {
    // A skipped band leaves a gap, so the next band's top no longer meets the last bottom and the
    // two stay apart.
    if (spans.empty() || bottom <= top) {
        return;
    }
    // Find the previous band: the trailing rectangles sharing the last rectangle's top.
    std::size_t end = out.size();
    std::size_t begin = end;
    while (begin > 0 && out[begin - 1].top == out[end - 1].top) {
        --begin;
    }
    // With [2,5) already stored for rows 0 to 1, the same span for rows 1 to 2 only moves the
    // stored bottom to 2.
    if (end > 0 && out[end - 1].bottom == top && end - begin == spans.size()) {
        bool same = true;
        for (std::size_t i = 0; i < spans.size() && same; ++i) {
            same = out[begin + i].left == spans[i].first && out[begin + i].right == spans[i].second;
        }
        if (same) {
            for (std::size_t i = begin; i < end; ++i) {
                out[i].bottom = bottom;
            }
            return;
        }
    }
    for (const Span& s : spans) {
        out.push_back({s.first, top, s.second, bottom});
    }
}

// Spans inside per the operation, from two sorted disjoint span lists.
std::vector<Span> CombineSpans(const std::vector<Span>& a, const std::vector<Span>& b,
                               bool (*inside)(bool, bool)) {
    // Membership can change only at an edge, so it is enough to test each stretch between
    // neighbouring edges. For [0,4) and [2,6) the edges are 0, 2, 4, 6: a union joins all three
    // stretches to [0,6), an intersection keeps [2,4), a subtraction [0,2).
    std::vector<int> xs;
    xs.reserve((a.size() + b.size()) * 2);
    for (const Span& s : a) {
        xs.push_back(s.first);
        xs.push_back(s.second);
    }
    for (const Span& s : b) {
        xs.push_back(s.first);
        xs.push_back(s.second);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::vector<Span> out;
    std::size_t ia = 0;
    std::size_t ib = 0;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        int x = xs[i];
        // x only grows, so both cursors move forward and no span is searched for twice.
        while (ia < a.size() && a[ia].second <= x) {
            ++ia;
        }
        while (ib < b.size() && b[ib].second <= x) {
            ++ib;
        }
        bool inA = ia < a.size() && a[ia].first <= x;
        bool inB = ib < b.size() && b[ib].first <= x;
        if (inside(inA, inB)) {
            // Stretches that meet become one span, because rectangles of a band must not touch.
            if (!out.empty() && out.back().second == x) {
                out.back().second = xs[i + 1];
            } else {
                out.push_back({x, xs[i + 1]});
            }
        }
    }
    return out;
}

// The spans of the band of `rects` that covers row y, starting the search at index `pos`
// (advanced past bands that end at or above y).
std::vector<Span> SpansAt(const std::vector<Rect>& rects, std::size_t& pos, int y) {
    // The index only moves forward, so successive calls must pass y in rising order. A band's
    // rectangles share their bottom, so it stops at the first rectangle of a band.
    while (pos < rects.size() && rects[pos].bottom <= y) {
        ++pos;
    }
    std::vector<Span> spans;
    for (std::size_t i = pos; i < rects.size() && rects[i].top == rects[pos].top; ++i) {
        // The band found may start below y; then y lies in a gap and the list stays empty.
        if (rects[i].top <= y) {
            spans.push_back({rects[i].left, rects[i].right});
        }
    }
    return spans;
}

// C++ division rounds towards zero, so an inexact negative quotient needs one less: -7 / 2 gives
// -3, and the floor is -4. b must not be zero.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
    return -FloorDiv(-a, b);
}

}  // namespace

Region::Region(const Rect& r) {
    Rect limited = LimitRect(r);
    if (!limited.IsEmpty()) {
        m_rects.push_back(limited);
    }
}

Region Region::FromRects(std::span<const Rect> rects) {
    // Unions of pairs, then of pairs of those: many rectangles stay cheap.
    std::vector<Region> level;
    level.reserve(rects.size());
    for (const Rect& r : rects) {
        Region one(r);
        if (!one.IsEmpty()) {
            level.push_back(std::move(one));
        }
    }
    // Five regions become three, then two, then one; an odd one out moves up to the next round
    // unchanged.
    while (level.size() > 1) {
        std::vector<Region> next;
        next.reserve((level.size() + 1) / 2);
        for (std::size_t i = 0; i + 1 < level.size(); i += 2) {
            next.push_back(level[i].Union(level[i + 1]));
        }
        if (level.size() % 2 == 1) {
            next.push_back(std::move(level.back()));
        }
        level = std::move(next);
    }
    return level.empty() ? Region() : std::move(level.front());
}

Region Region::FromPolygon(std::span<const Point> points, PolygonFill fill) {
    Region out;
    if (points.size() < 3) {
        return out;
    }
    std::vector<Point> p(points.begin(), points.end());
    int minY = 32768;
    int maxY = -32768;
    for (Point& q : p) {
        q.x = std::clamp(q.x, -32768, 32768);
        q.y = std::clamp(q.y, -32768, 32768);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    struct Crossing {
        std::int64_t x;  // first pixel column whose centre lies at or right of the edge
        int direction;
    };
    std::vector<Crossing> crossings;
    std::vector<Span> spans;
    for (int y = minY; y < maxY; ++y) {
        crossings.clear();
        // Rows are sampled at their centres: y + 1/2, computed in halves to stay exact.
        std::int64_t yc2 = 2 * static_cast<std::int64_t>(y) + 1;
        // The index wraps, so the last point is joined to the first and the outline is closed.
        for (std::size_t i = 0; i < p.size(); ++i) {
            Point a = p[i];
            Point b = p[(i + 1) % p.size()];
            if (a.y == b.y) {
                continue;
            }
            int lo = std::min(a.y, b.y);
            int hi = std::max(a.y, b.y);
            // yc2 is odd and the doubled ends are even, so a row centre never falls on a vertex
            // and two edges meeting there are not both counted by mistake. An edge from y 0 to 3
            // crosses rows 0, 1 and 2.
            if (yc2 < 2 * static_cast<std::int64_t>(lo) ||
                yc2 >= 2 * static_cast<std::int64_t>(hi)) {
                continue;
            }
            // Edge x at the row centre, less 1/2: the first pixel whose centre is not left of
            // the edge is ceil(x - 1/2).
            std::int64_t dy = b.y - a.y;
            // This is the edge's x at the row centre less 1/2, with everything multiplied by 2 *
            // dy. For the edge (0,0) to (4,4) in row 1, yc2 is 3, num is -4 + 12 = 8 and den is 8,
            // giving column 1, whose centre lies on the edge.
            std::int64_t num = (2 * static_cast<std::int64_t>(a.x) - 1) * dy +
                               (yc2 - 2 * static_cast<std::int64_t>(a.y)) * (b.x - a.x);
            std::int64_t den = 2 * dy;
            crossings.push_back({CeilDiv(num, den), b.y > a.y ? 1 : -1});
        }
        // The order of crossings with equal x does not matter, since the stretch between them is
        // empty and is skipped below.
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
        spans.clear();
        int winding = 0;
        for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
            bool inside;
            if (fill == PolygonFill::kAlternate) {
                inside = (i % 2) == 0;
            } else {
                // Edges going down add one and edges going up take one away, so the sum is the
                // winding number of the stretch to the right of this crossing.
                winding += crossings[i].direction;
                inside = winding != 0;
            }
            int from = static_cast<int>(crossings[i].x);
            int to = static_cast<int>(crossings[i + 1].x);
            if (inside && to > from) {
                // Neighbouring stretches can both be inside: crossings at 1, 4, 4, 7 under the
                // alternate rule give [1,4) and [4,7), stored as [1,7).
                if (!spans.empty() && spans.back().second >= from) {
                    spans.back().second = std::max(spans.back().second, to);
                } else {
                    spans.push_back({from, to});
                }
            }
        }
        // Each row is added as a band of height one; equal rows grow into taller rectangles there.
        AppendBand(out.m_rects, y, y + 1, spans);
    }
    return out;
}

// The left and right extremes may lie in any band, so the whole list is visited.
Rect Region::Bounds() const {
    Rect b;
    for (const Rect& r : m_rects) {
        b = b.Union(r);
    }
    return b;
}

// The search starts at the first band ending below the point and stops at one starting below it,
// so only the band holding the row is tested.
bool Region::Contains(Point p) const {
    for (std::size_t i = FirstRectBelow(p.y); i < m_rects.size(); ++i) {
        if (m_rects[i].top > p.y) {
            break;
        }
        if (m_rects[i].Contains(p)) {
            return true;
        }
    }
    return false;
}

bool Region::Intersects(const Rect& r) const {
    bool found = false;
    ForEachPart(r, [&](const Rect&) { found = true; });
    return found;
}

std::size_t Region::FirstRectBelow(int y) const {
    // Bottoms never decrease in band order, so a binary search finds the first band below y.
    auto it = std::upper_bound(m_rects.begin(), m_rects.end(), y,
                               [](int value, const Rect& r) { return value < r.bottom; });
    return static_cast<std::size_t>(it - m_rects.begin());
}

Region Region::Combine(const Region& a, const Region& b, Op op) {
    std::vector<int> ys;
    ys.reserve((a.m_rects.size() + b.m_rects.size()) * 2);
    for (const Rect& r : a.m_rects) {
        ys.push_back(r.top);
        ys.push_back(r.bottom);
    }
    for (const Rect& r : b.m_rects) {
        ys.push_back(r.top);
        ys.push_back(r.bottom);
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    bool (*inside)(bool, bool) = nullptr;
    switch (op) {
        case Op::kUnion:
            inside = [](bool x, bool y) { return x || y; };
            break;
        case Op::kIntersect:
            inside = [](bool x, bool y) { return x && y; };
            break;
        case Op::kSubtract:
            inside = [](bool x, bool y) { return x && !y; };
            break;
    }
    Region out;
    std::size_t pa = 0;
    std::size_t pb = 0;
    // No band of either operand starts or ends between two neighbouring ys, so the spans at the
    // upper one hold for the whole strip. Rows 0 to 10 and 5 to 15 give strips 0 to 5, 5 to 10 and
    // 10 to 15.
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        std::vector<Span> sa = SpansAt(a.m_rects, pa, ys[i]);
        std::vector<Span> sb = SpansAt(b.m_rects, pb, ys[i]);
        AppendBand(out.m_rects, ys[i], ys[i + 1], CombineSpans(sa, sb, inside));
    }
    return out;
}

Region Region::Intersect(const Region& other) const {
    if (IsEmpty() || other.IsEmpty()) {
        return {};
    }
    return Combine(*this, other, Op::kIntersect);
}

Region Region::Subtract(const Region& other) const {
    // An empty left side is itself the answer, and so is a left side from which nothing is taken.
    if (IsEmpty() || other.IsEmpty()) {
        return *this;
    }
    return Combine(*this, other, Op::kSubtract);
}

Region Region::Union(const Region& other) const {
    if (IsEmpty()) {
        return other;
    }
    if (other.IsEmpty()) {
        return *this;
    }
    return Combine(*this, other, Op::kUnion);
}

void Region::Offset(int dx, int dy) {
    *this = Offsetted(dx, dy);
}

Region Region::Offsetted(int dx, int dy) const {
    // A shift of twice the limit already carries any coordinate to or past the opposite limit, and
    // the sum stays within 3 * 2^28, which fits an int.
    dx = std::clamp(dx, -2 * kLimit, 2 * kLimit);
    dy = std::clamp(dy, -2 * kLimit, 2 * kLimit);
    Region moved;
    moved.m_rects.reserve(m_rects.size());
    bool clipped = false;
    for (const Rect& r : m_rects) {
        Rect m = LimitRect(r.Offset(dx, dy));
        // A changed size shows that the limit cut the rectangle; without a cut, a shift keeps
        // order, gaps and merging intact and the list can be used as it is.
        clipped = clipped || m.Width() != r.Width() || m.Height() != r.Height();
        if (!m.IsEmpty()) {
            moved.m_rects.push_back(m);
        }
    }
    // Cutting at the limit can make neighbouring bands equal; rebuild the canonical form then.
    return clipped ? FromRects(moved.m_rects) : moved;
}

}  // namespace platform
