/*
 * Copies cells of a keyed sheet by their opaque spans, which are worked out on a cell's first copy
 * and kept by cell index. Later copies skip the key test and move whole spans, cut to the clip
 * where needed. The cache notices a changed rectangle but not changed pixels, so Clear must follow
 * a reload of the sheet.
 */
#include "display/surfaces/CellSpans.h"

#include <algorithm>

#include "display/surfaces/BitmapSurface.h"
#include "platform/draw/KeyRuns.h"

using platform::Rect;

bool CCellSpans::Copy(const CBitmapSurface& sheet, int index, const Rect& cell,
                      platform::Surface& target, platform::Point at, const Rect& clip) {
    const platform::Surface& source = sheet.GetSurface();
    const platform::KeyRuns* runs = sheet.GetKeyRuns();
    // The runs must match the surface's size, since rows and columns of the cell index both.
    if (index < 0 || runs == nullptr || runs->Width() != source.Width() ||
        runs->Height() != source.Height() || cell.IsEmpty() || !source.Bounds().Contains(cell)) {
        return false;
    }
    if (static_cast<std::size_t>(index) >= m_cells.size()) {
        m_cells.resize(static_cast<std::size_t>(index) + 1);
    }
    Cell& found = m_cells[static_cast<std::size_t>(index)];
    if (!found.known || found.rect != cell) {
        found.rect = cell;
        found.known = true;
        found.spans.clear();
        for (int y = cell.top; y < cell.bottom; ++y) {
            for (const platform::KeyRuns::Run& run : runs->RowRuns(y)) {
                // A run may start before the cell or end after it: run 20..50 in a cell from 32 to
                // 64 is stored as 0..18.
                const int begin = std::max<int>(run.begin, cell.left);
                const int end = std::min<int>(run.end, cell.right);
                if (begin < end) {
                    found.spans.push_back({static_cast<std::uint16_t>(y - cell.top),
                                           static_cast<std::uint16_t>(begin - cell.left),
                                           static_cast<std::uint16_t>(end - cell.left)});
                }
            }
        }
    }
    const Rect landed = Rect::FromSize(at, cell.GetSize());
    // A cell wholly inside the clip needs no test per span.
    if (clip.Contains(landed)) {
        for (const Span& span : found.spans) {
            platform::CopyPixels(target.Row(at.y + span.row) + at.x + span.begin,
                                 source.Row(cell.top + span.row) + cell.left + span.begin,
                                 span.end - span.begin);
        }
        return true;
    }
    // Cut to the clip, from the cell's top-left.
    const Rect cut = landed.Intersect(clip).Offset(-at.x, -at.y);
    // A 32 x 32 cell at (-10, 5) with a clip from (0, 0) to (100, 100) leaves columns 10..32 and
    // rows 0..32. A cell wholly outside the clip still answers true, as there is nothing left to
    // copy.
    if (cut.IsEmpty()) {
        return true;
    }
    for (const Span& span : found.spans) {
        const int begin = std::max<int>(span.begin, cut.left);
        const int end = std::min<int>(span.end, cut.right);
        if (span.row < cut.top || span.row >= cut.bottom || begin >= end) {
            continue;
        }
        platform::CopyPixels(target.Row(at.y + span.row) + at.x + begin,
                             source.Row(cell.top + span.row) + cell.left + begin, end - begin);
    }
    return true;
}
