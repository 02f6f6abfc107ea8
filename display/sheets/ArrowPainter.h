// CArrowPainter: the outline of an order or script arrow between two map points.
#pragma once

#include <array>

#include "platform/draw/DrawContext.h"
#include "platform/draw/Geometry.h"

// A short-lived drawing object over a borrowed context. In the 3D views the painter is
// flattened: the halved depth of the view is undone before the direction is taken, and the
// outline is squeezed back to half height afterwards.
class CArrowPainter {
public:
    // The eight corners of an outline, drawn from the start point and back to it.
    using Outline = std::array<platform::Point, 9>;

    // Selects the pen and a hollow brush into the context; both stay selected afterwards.
    CArrowPainter(platform::DrawContext& dc, const platform::Pen& pen, bool flattened);

    // An outline with a shaft of width `width` and a head of width 2 x width and length
    // `width` whose tip lies on `to`; from and to equal draw an ellipse around `from`.
    void Draw(platform::Point from, platform::Point to, int width);

    // The outline's points, the start point first and last; false (points untouched) when the
    // two points coincide.
    bool GetOutline(platform::Point from, platform::Point to, int width, Outline& points);
    // The bounds of the ellipse drawn for a zero-length arrow: radius 3 x width div 4
    // across, the same (or half of it when flattened) up and down.
    platform::Rect GetCircle(platform::Point centre, int width) const;

    bool IsFlattened() const { return m_flattened; }

private:
    platform::DrawContext& m_dc;
    platform::Pen m_pen;
    bool m_flattened;
    double m_cosine = 1.0;
    double m_sine = 0.0;
};
