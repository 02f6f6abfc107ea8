/*
 * Draws polygons, ovals and strokes by mapping pixel centres back into the design grid and testing
 * them against the exact shape. Box goes through Polygon, whose outline goes through Stroke to
 * Segment, while Oval settles fill and edge in a single pass. Later shapes replace the pixels of
 * earlier ones, so the order of calls decides what shows.
 */
#include "tools/drawing/IconCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace art {

namespace {

// Even-odd rule: each edge crossed to the right of the point flips the result. The strict
// comparison on both ends counts a shared corner once and skips level edges, which also keeps the
// division from meeting zero.
bool InsidePolygon(const std::vector<GridPoint>& points, GridPoint p) {
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const GridPoint a = points[i];
        const GridPoint b = points[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

double DistanceToSegment(GridPoint p, GridPoint a, GridPoint b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    // The nearest point is held between the ends, which rounds the caps of a stroke; a segment of
    // no length counts as a point and draws a dot.
    const double t =
        length == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

IconCanvas::IconCanvas(int size, platform::Color key)
    : m_size(size), m_scale(size / 32.0), m_surface(size, size, key) {}

GridPoint IconCanvas::Centre(int x, int y) const {
    return {(x + 0.5) / m_scale, (y + 0.5) / m_scale};
}

double IconCanvas::AtLeastAPixel(double width) const {
    // At 16 pixels the scale is 0.5, so the least width is 2 grid units.
    return std::max(width, 1.0 / m_scale);
}

void IconCanvas::Polygon(const std::vector<GridPoint>& points, platform::Color fill,
                         platform::Color edge, double edgeWidth) {
    if (points.size() < 3) {
        return;
    }
    for (int y = 0; y < m_size; ++y) {
        for (int x = 0; x < m_size; ++x) {
            if (InsidePolygon(points, Centre(x, y))) {
                m_surface.SetPixel(x, y, fill);
            }
        }
    }
    // Drawn after the fill so that it covers the border, half its width to each side; repeating
    // the first point closes the ring.
    if (edgeWidth > 0) {
        std::vector<GridPoint> closed = points;
        closed.push_back(points.front());
        Stroke(closed, edgeWidth, edge);
    }
}

void IconCanvas::Box(GridPoint from, GridPoint to, platform::Color fill, platform::Color edge,
                     double edgeWidth) {
    Polygon({from, {to.x, from.y}, to, {from.x, to.y}}, fill, edge, edgeWidth);
}

void IconCanvas::Oval(GridPoint from, GridPoint to, platform::Color fill, platform::Color edge,
                      double edgeWidth) {
    const GridPoint centre{(from.x + to.x) / 2, (from.y + to.y) / 2};
    const double rx = std::abs(to.x - from.x) / 2;
    const double ry = std::abs(to.y - from.y) / 2;
    // A flat oval would divide by zero below.
    if (rx <= 0 || ry <= 0) {
        return;
    }
    const double edgeHalf = edgeWidth > 0 ? AtLeastAPixel(edgeWidth) / 2 : 0;
    for (int y = 0; y < m_size; ++y) {
        for (int x = 0; x < m_size; ++x) {
            const GridPoint p = Centre(x, y);
            // Distance from the ellipse, near enough for strokes a few pixels wide.
            const double u = (p.x - centre.x) / rx;
            const double v = (p.y - centre.y) / ry;
            const double r = std::hypot(u, v);
            // Exact for a circle. With radii 8 and 4, an edge half a unit to each side grows to
            // one unit at the ends of the long axis.
            const double outside = (r - 1) * std::min(rx, ry);
            if (edgeHalf > 0 && std::abs(outside) <= edgeHalf) {
                m_surface.SetPixel(x, y, edge);
            } else if (outside < 0) {
                m_surface.SetPixel(x, y, fill);
            }
        }
    }
}

void IconCanvas::Stroke(const std::vector<GridPoint>& points, double width, platform::Color color) {
    for (std::size_t i = 1; i < points.size(); ++i) {
        Segment(points[i - 1], points[i], width, color);
    }
}

void IconCanvas::Segment(GridPoint a, GridPoint b, double width, platform::Color color) {
    const double half = AtLeastAPixel(width) / 2;
    // Only the stroke's bounding box, clipped to the surface, is tested; right and bottom are
    // exclusive.
    const int left =
        std::max(0, static_cast<int>(std::floor((std::min(a.x, b.x) - half) * m_scale)));
    const int right =
        std::min(m_size, static_cast<int>(std::ceil((std::max(a.x, b.x) + half) * m_scale)));
    const int top =
        std::max(0, static_cast<int>(std::floor((std::min(a.y, b.y) - half) * m_scale)));
    const int bottom =
        std::min(m_size, static_cast<int>(std::ceil((std::max(a.y, b.y) + half) * m_scale)));
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (DistanceToSegment(Centre(x, y), a, b) <= half) {
                m_surface.SetPixel(x, y, color);
            }
        }
    }
}

}  // namespace art
