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

    // True when at least three in four of the tiles `r` touches are marked.
    bool MostlyMarked(const platform::Rect& r) const;
    // Calls fn(part) for the parts of `r` inside marked tiles, once for each pixel: a run of
    // marked tiles in a tile row goes with the same runs of the rows right below it as one
    // rectangle. The parts come in no particular order.
    template <typename Fn>
    void ForEachMarked(const platform::Rect& r, Fn&& fn) const {
        const platform::Rect part = r.Intersect({0, 0, m_width, m_height});
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (!TouchedTiles(part, x0, y0, x1, y1)) {
            return;
        }
        auto close = [&](const Run& run, int bottom) {
            fn(part.Intersect({run.left * kTileWidth, run.top * kTileHeight, run.right * kTileWidth,
                               bottom * kTileHeight}));
        };
        m_open.clear();
        for (int ty = y0; ty < y1; ++ty) {
            m_next.clear();
            std::size_t open = 0;
            for (int tx = x0; tx < x1;) {
                if (At(tx, ty) == 0) {
                    ++tx;
                    continue;
                }
                const int first = tx;
                while (tx < x1 && At(tx, ty) != 0) {
                    ++tx;
                }
                // Open runs that start left of this one are not continued by any run of the row.
                while (open < m_open.size() && m_open[open].left < first) {
                    close(m_open[open++], ty);
                }
                if (open < m_open.size() && m_open[open].left == first &&
                    m_open[open].right == tx) {
                    m_next.push_back(m_open[open++]);
                } else {
                    if (open < m_open.size() && m_open[open].left == first) {
                        close(m_open[open++], ty);
                    }
                    m_next.push_back({first, tx, ty});
                }
            }
            for (; open < m_open.size(); ++open) {
                close(m_open[open], ty);
            }
            m_open.swap(m_next);
        }
        for (const Run& run : m_open) {
            close(run, y1);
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

    // A run of marked tiles, columns [left, right), from tile row `top` down.
    struct Run {
        int left;
        int right;
        int top;
    };

    int m_width = 0;
    int m_height = 0;
    int m_columns = 0;
    int m_rows = 0;
    std::vector<std::uint8_t> m_marks;
    // A rectangle whose every tile is marked (the largest of the large ones marked since tiles
    // were last unmarked), so that the many small marks inside it cost nothing.
    platform::Rect m_whole;
    int m_wholeTiles = 0;
    // ForEachMarked's runs still open and those of the next row, kept for their memory.
    mutable std::vector<Run> m_open;
    mutable std::vector<Run> m_next;
};
