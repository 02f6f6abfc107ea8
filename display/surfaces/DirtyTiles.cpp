/*
 * Keeps one mark byte per tile of a surface, so that later work can be limited to tiles that may
 * differ. Pixel rectangles become half-open tile ranges, rounded outward for marking and inward
 * for clearing, so rounding leaves a tile marked rather than losing a mark. Shift carries marks
 * along with moved pixels, and a remembered rectangle of marked tiles lets Mark return early.
 */
#include "display/surfaces/DirtyTiles.h"

#include <algorithm>

using platform::Rect;

namespace {

// The tile holding pixel v, for tiles of `size` pixels; v may lie left of 0.
int TileOf(int v, int size) {
    // Plain division rounds toward 0 and would put pixel -1 in tile 0; with 8-pixel tiles this
    // gives -1 for -1 to -8 and -2 for -9.
    return v >= 0 ? v / size : -((size - 1 - v) / size);
}

}  // namespace

CDirtyTiles::CDirtyTiles(int width, int height)
    : m_width(std::max(0, width)),
      m_height(std::max(0, height)),
      m_columns((m_width + kTileWidth - 1) / kTileWidth),
      m_rows((m_height + kTileHeight - 1) / kTileHeight),
      m_marks(static_cast<std::size_t>(m_columns) * m_rows, 0) {}

bool CDirtyTiles::TouchedTiles(const Rect& r, int& x0, int& y0, int& x1, int& y1) const {
    const Rect part = r.Intersect({0, 0, m_width, m_height});
    if (part.IsEmpty()) {
        return false;
    }
    x0 = part.left / kTileWidth;
    y0 = part.top / kTileHeight;
    // The end is exclusive and comes from the last pixel inside: right 32 gives 1, right 33 gives
    // 2.
    x1 = (part.right - 1) / kTileWidth + 1;
    y1 = (part.bottom - 1) / kTileHeight + 1;
    return true;
}

void CDirtyTiles::Mark(const Rect& r) {
    if (m_whole.Contains(r)) {
        return;
    }
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!TouchedTiles(r, x0, y0, x1, y1)) {
        return;
    }
    for (int ty = y0; ty < y1; ++ty) {
        std::fill_n(&At(x0, ty), x1 - x0, std::uint8_t{1});
    }
    // Only a large rectangle is worth remembering: small ones are what it saves marking.
    constexpr int kLargeTiles = 64;
    const int tiles = (x1 - x0) * (y1 - y0);
    if (tiles >= kLargeTiles && tiles > m_wholeTiles) {
        m_whole = r.Intersect({0, 0, m_width, m_height});
        m_wholeTiles = tiles;
    }
}

bool CDirtyTiles::MostlyMarked(const Rect& r) const {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!TouchedTiles(r, x0, y0, x1, y1)) {
        return false;
    }
    std::int64_t marked = 0;
    for (int ty = y0; ty < y1; ++ty) {
        const std::uint8_t* row =
            m_marks.data() + static_cast<std::size_t>(ty) * static_cast<std::size_t>(m_columns) +
            static_cast<std::size_t>(x0);
        marked += std::count(row, row + (x1 - x0), std::uint8_t{1});
    }
    // Three in four without division: 3 of 4 passes as 12 >= 12, 2 of 3 fails as 8 >= 9.
    return 4 * marked >= 3 * static_cast<std::int64_t>(x1 - x0) * (y1 - y0);
}

void CDirtyTiles::MarkAll() {
    std::fill(m_marks.begin(), m_marks.end(), std::uint8_t{1});
    m_whole = {0, 0, m_width, m_height};
    m_wholeTiles = m_columns * m_rows;
}

void CDirtyTiles::Clear(const Rect& r) {
    const Rect part = r.Intersect({0, 0, m_width, m_height});
    if (part.IsEmpty()) {
        return;
    }
    // A tile cut by the surface's edge is whole when the rectangle reaches that edge.
    const int x0 = (part.left + kTileWidth - 1) / kTileWidth;
    // Starts round up and ends round down: left 10 and right 70 cover just column 1 whole. A
    // narrow rectangle can put the end before the start, hence the checks below.
    const int y0 = (part.top + kTileHeight - 1) / kTileHeight;
    const int x1 = part.right == m_width ? m_columns : part.right / kTileWidth;
    const int y1 = part.bottom == m_height ? m_rows : part.bottom / kTileHeight;
    for (int ty = y0; ty < y1; ++ty) {
        if (x1 > x0) {
            std::fill_n(&At(x0, ty), x1 - x0, std::uint8_t{0});
        }
    }
    // Mark skips whatever lies in m_whole, so it must be forgotten once a tile inside it may be
    // unmarked.
    if (x1 > x0 && y1 > y0) {
        m_whole = {};
        m_wholeTiles = 0;
    }
}

void CDirtyTiles::Shift(const Rect& from, int dx, int dy) {
    const Rect to = from.Offset(dx, dy).Intersect({0, 0, m_width, m_height});
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!TouchedTiles(to, x0, y0, x1, y1)) {
        return;
    }
    // Source and destination may overlap; without the copy, a mark set here could be carried on
    // again by a later tile.
    const std::vector<std::uint8_t> before = m_marks;
    auto was = [&](int tx, int ty) {
        return tx >= 0 && ty >= 0 && tx < m_columns && ty < m_rows &&
               before[static_cast<std::size_t>(ty) * m_columns + tx] != 0;
    };
    for (int ty = y0; ty < y1; ++ty) {
        // The source pixels of this tile row's part of `to`.
        const int top = std::max(ty * kTileHeight, to.top) - dy;
        const int bottom = std::min((ty + 1) * kTileHeight, to.bottom) - dy;
        const int sy0 = TileOf(top, kTileHeight);
        const int sy1 = TileOf(bottom - 1, kTileHeight);
        for (int tx = x0; tx < x1; ++tx) {
            const int left = std::max(tx * kTileWidth, to.left) - dx;
            const int right = std::min((tx + 1) * kTileWidth, to.right) - dx;
            // One tile can draw on several source tiles: with dx 10, column 1 comes from pixels 22
            // to 53, so columns 0 and 1.
            const int sx0 = TileOf(left, kTileWidth);
            const int sx1 = TileOf(right - 1, kTileWidth);
            bool marked = false;
            for (int sy = sy0; sy <= sy1 && !marked; ++sy) {
                for (int sx = sx0; sx <= sx1 && !marked; ++sx) {
                    marked = was(sx, sy);
                }
            }
            // Marks are added and none removed, so m_whole stays valid.
            if (marked) {
                At(tx, ty) = 1;
            }
        }
    }
}
