// IconCanvas: a program icon drawn at any size from a design on a 32-pixel grid, for the large
// icons a desktop's menus and docks show. Shapes are filled by pixel-centre tests (crisp, no
// blending with the transparent key), and outlines and strokes keep the design's widths, scaled
// with the icon, so that a 256-pixel icon is drawn, not enlarged.
#pragma once

#include <vector>

#include "platform/draw/Color.h"
#include "platform/draw/Surface.h"

namespace art {

// A point of the design, in units of the 32-pixel grid.
struct GridPoint {
    double x;
    double y;
};

class IconCanvas {
public:
    // A square of `size` pixels filled with the key colour.
    IconCanvas(int size, platform::Color key);

    // A polygon, filled, with an outline `edgeWidth` grid units wide (at least a pixel; none
    // for 0).
    void Polygon(const std::vector<GridPoint>& points, platform::Color fill, platform::Color edge,
                 double edgeWidth);
    // The axis-aligned box or ellipse between the corners, filled and outlined alike.
    void Box(GridPoint from, GridPoint to, platform::Color fill, platform::Color edge,
             double edgeWidth);
    void Oval(GridPoint from, GridPoint to, platform::Color fill, platform::Color edge,
              double edgeWidth);
    // A stroke with round ends along the points, `width` grid units wide.
    void Stroke(const std::vector<GridPoint>& points, double width, platform::Color color);

    const platform::Surface& Picture() const { return m_surface; }

private:
    // The pixel's centre in grid units.
    GridPoint Centre(int x, int y) const;
    void Segment(GridPoint a, GridPoint b, double width, platform::Color color);
    // Widths below a pixel are drawn a pixel wide.
    double AtLeastAPixel(double width) const;

    int m_size;
    double m_scale;  // pixels per grid unit
    platform::Surface m_surface;
};

}  // namespace art
