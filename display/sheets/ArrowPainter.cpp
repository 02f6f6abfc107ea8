#include "display/sheets/ArrowPainter.h"

#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Rect;

CArrowPainter::CArrowPainter(platform::DrawContext& dc, const platform::Pen& pen, bool flattened)
    : m_dc(dc), m_pen(pen), m_flattened(flattened) {
    m_dc.SetPen(m_pen);
    m_dc.SetBrush(platform::Brush::Hollow());
}

bool CArrowPainter::GetOutline(Point from, Point to, int width, Outline& points) {
    // The 3D views halve the depth; doubling dy undoes it before the direction is taken.
    const double dx = to.x - from.x;
    const double dy = m_flattened ? 2.0 * (to.y - from.y) : to.y - from.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0) {
        return false;
    }
    // The corners as (along, across), turned by the direction.
    m_cosine = dx / length;
    m_sine = dy / length;
    const double w = width;
    // The shaft's half width in whole pixels.
    const int halfWidth = width / 2;
    const double half = halfWidth;
    // The head is w long, or as long as the arrow when that is shorter: a shaft of negative
    // length would fold the outline back over itself.
    const double neck = length - std::min(w, length);
    const double corners[8][2] = {
        {0, half},  {neck, half},  {neck, w},  {length, 0},
        {neck, -w}, {neck, -half}, {0, -half}, {0, 0},
    };
    points[0] = from;
    for (int i = 0; i < 8; ++i) {
        const double along = corners[i][0];
        const double across = corners[i][1];
        const double x = along * m_cosine - across * m_sine;
        double y = along * m_sine + across * m_cosine;
        if (m_flattened) {
            y /= 2.0;
        }
        points[static_cast<std::size_t>(i + 1)] = {from.x + static_cast<int>(x),
                                                   from.y + static_cast<int>(y)};
    }
    return true;
}

Rect CArrowPainter::GetCircle(Point centre, int width) const {
    const int r = 3 * width / 4;
    const int ry = m_flattened ? r / 2 : r;
    return {centre.x - r, centre.y - ry, centre.x + r, centre.y + ry};
}

void CArrowPainter::Draw(Point from, Point to, int width) {
    Outline points;
    if (!GetOutline(from, to, width, points)) {
        // An arrow to its own hex is a ring around it.
        m_dc.Ellipse(GetCircle(from, width));
        return;
    }
    m_dc.Polyline(points);
}
