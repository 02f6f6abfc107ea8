// CCellSpans: the cells of one colour-keyed sheet, each as the spans of its pixels that are not
// the key, so that a keyed copy of a whole cell copies those spans and looks at nothing else.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/draw/Geometry.h"
#include "platform/draw/Surface.h"

class CBitmapSurface;

class CCellSpans {
public:
    // Forgets every cell: the sheet was loaded again.
    void Clear() { m_cells.clear(); }

    // Copies cell `index`, the rectangle `cell` of `sheet`, through the sheet's key onto `target`
    // with the cell's top-left at `at`, as a keyed blit of it clipped to `clip` would; `clip`
    // must lie inside the target. A cell's spans are found the first time it is copied (again
    // when its rectangle is not the one they were found for). False, copying nothing, when the
    // sheet has no surface or no key or the cell does not lie inside it.
    bool Copy(const CBitmapSurface& sheet, int index, const platform::Rect& cell,
              platform::Surface& target, platform::Point at, const platform::Rect& clip);

private:
    // The pixels [begin, end) of a row of the cell, from its top-left.
    struct Span {
        std::uint16_t row;
        std::uint16_t begin;
        std::uint16_t end;
    };
    struct Cell {
        platform::Rect rect;
        bool known = false;
        std::vector<Span> spans;
    };

    std::vector<Cell> m_cells;
};
