// ImageList: equal cells cut from one picture, drawn with one colour transparent.
#pragma once

#include <optional>

#include "platform/draw/DrawContext.h"
#include "platform/draw/Surface.h"

namespace platform {

class ImageList {
public:
    // Cells `cellWidth` wide and as high as the picture, left to right; `transparent` pixels
    // show what lies beneath (none: cells are opaque).
    ImageList(const Surface& strip, int cellWidth, std::optional<Color> transparent);

    int GetCount() const { return m_count; }
    Size GetCellSize() const { return m_cell; }
    // Draws a cell with its top-left corner at `at`; an index outside the list draws nothing.
    // On a colour target a masked cell is drawn as one keyed copy: the same pixels as the
    // two-copy method (mask ANDed, then the picture ORed), which a monochrome target still gets.
    void Draw(DrawContext& dc, int index, Point at) const;

private:
    Surface m_image;  // transparent pixels made black
    Surface m_mask;   // monochrome: 1 where transparent
    Surface m_keyed;  // the picture as given, keyed on the transparent colour
    bool m_masked = false;
    Size m_cell;
    int m_count = 0;
};

}  // namespace platform
