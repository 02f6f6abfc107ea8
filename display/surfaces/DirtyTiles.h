// CDirtyTiles: the tiles of a surface in which it may differ from another of the same size.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/draw/Geometry.h"

// The surface is cut into tiles of kTileWidth x kTileHeight pixels: a marked tile may hold
// pixels that differ, an unmarked one holds none. Marks err only on the side of too many: a
// rectangle marks every tile it touches and unmarks only the tiles it covers whole.
class CDirtyTiles {
public:
    static constexpr int kTileWidth = 32;
    static constexpr int kTileHeight = 8;

    // The tiles of no surface: nothing is ever marked.
    CDirtyTiles() = default;
    // The tiles of a width x height surface, none marked.
    CDirtyTiles(int width, int height);

    // Marks the tiles that the rectangle's part inside the surface touches.
    void Mark(const platform::Rect& r);
    void MarkAll();
    // Unmarks the tiles that lie wholly inside the rectangle (a tile cut by the surface's edge
    // counts as whole when the rectangle reaches the edge).
    void Clear(const platform::Rect& r);
    // After both surfaces moved the pixels of `from` by (dx, dy): every tile that received a
    // pixel from a marked tile is marked too.
    void Shift(const platform::Rect& from, int dx, int dy);

    // Calls fn(part) for the parts of `r` inside marked tiles: one rectangle per run of marked
    // tiles in a tile row, left to right, top to bottom.
    template <typename Fn>
    void ForEachMarked(const platform::Rect& r, Fn&& fn) const {
        const platform::Rect part = r.Intersect({0, 0, m_width, m_height});
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (!TouchedTiles(part, x0, y0, x1, y1)) {
            return;
        }
        for (int ty = y0; ty < y1; ++ty) {
            for (int tx = x0; tx < x1;) {
                if (At(tx, ty) == 0) {
                    ++tx;
                    continue;
                }
                const int first = tx;
                while (tx < x1 && At(tx, ty) != 0) {
                    ++tx;
                }
                fn(part.Intersect({first * kTileWidth, ty * kTileHeight, tx * kTileWidth,
                                   (ty + 1) * kTileHeight}));
            }
        }
    }

private:
    // The tile columns [x0, x1) and rows [y0, y1) that `r` cut to the surface touches; false
    // when it touches none.
    bool TouchedTiles(const platform::Rect& r, int& x0, int& y0, int& x1, int& y1) const;
    std::uint8_t& At(int tx, int ty) {
        return m_marks[static_cast<std::size_t>(ty) * static_cast<std::size_t>(m_columns) +
                       static_cast<std::size_t>(tx)];
    }
    std::uint8_t At(int tx, int ty) const {
        return m_marks[static_cast<std::size_t>(ty) * static_cast<std::size_t>(m_columns) +
                       static_cast<std::size_t>(tx)];
    }

    int m_width = 0;
    int m_height = 0;
    int m_columns = 0;
    int m_rows = 0;
    std::vector<std::uint8_t> m_marks;
};
