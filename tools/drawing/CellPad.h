// CellPad: drawing in the coordinates of one cell of an editor's picture strip.
#pragma once

#include <vector>

#include "platform/draw/DrawContext.h"
#include "platform/draw/Region.h"
#include "tools/drawing/Palette.h"

namespace art {

using platform::Color;
using platform::Point;

// Draws in the coordinates of one cell of a strip: the origin at its corner, clipped to it.
class CellPad {
public:
    // Sets the context's origin and clip and does not put the old ones back, so finish with one
    // pad before making the next on the same context. The clip takes the cell's rectangle as
    // given, not moved to the origin.
    CellPad(platform::DrawContext& dc, const platform::Rect& cell) : m_dc(dc), m_clip(cell) {
        m_dc.SetViewportOrigin(cell.TopLeft());
        m_dc.SelectClipRegion(&m_clip);
    }

    // Sets both pen and brush before drawing, as the other outlined shapes do, so no call depends
    // on what an earlier one left selected.
    void Polygon(std::vector<Point> points, Color fill, Color edge = art::kInk) {
        m_dc.SetPen(platform::Pen::Solid(edge));
        m_dc.SetBrush(platform::Brush::Solid(fill));
        m_dc.Polygon(points);
    }
    // Takes two corners, not a corner and a size.
    void Box(int left, int top, int right, int bottom, Color fill, Color edge = art::kInk) {
        m_dc.SetPen(platform::Pen::Solid(edge));
        m_dc.SetBrush(platform::Brush::Solid(fill));
        m_dc.Rectangle({left, top, right, bottom});
    }
    // Uses no pen, so unlike Box it leaves no outline.
    void Fill(int left, int top, int right, int bottom, Color fill) {
        m_dc.FillRect({left, top, right, bottom}, fill);
    }
    void Oval(int left, int top, int right, int bottom, Color fill, Color edge = art::kInk) {
        m_dc.SetPen(platform::Pen::Solid(edge));
        m_dc.SetBrush(platform::Brush::Solid(fill));
        m_dc.Ellipse({left, top, right, bottom});
    }
    // The hollow brush leaves what is already drawn inside the ring visible.
    void Ring(int left, int top, int right, int bottom, Color edge, int width) {
        m_dc.SetPen(platform::Pen::Solid(edge, width));
        m_dc.SetBrush(platform::Brush::Hollow());
        m_dc.Ellipse({left, top, right, bottom});
    }
    void Line(std::vector<Point> points, Color color, int width = 1) {
        m_dc.SetPen(platform::Pen::Solid(color, width));
        m_dc.Polyline(points);
    }
    void Dot(int x, int y, Color color) { m_dc.SetPixel({x, y}, color); }

private:
    // Borrowed: the context has to outlive the pad.
    platform::DrawContext& m_dc;
    platform::Region m_clip;
};

}  // namespace art
