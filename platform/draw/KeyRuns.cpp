/*
 * Records which pixels of a surface differ from a key colour and answers what part of them lies in
 * a given rectangle. The constructor scans the surface once into m_runs, with m_rowStart marking
 * where each row's runs begin; later changes to the surface are not seen. ShapeOf looks in a small
 * array of recent answers, then in a table, and calls FindShape when neither has the rectangle.
 * These caches change even in const calls, without a lock.
 */
#include "platform/draw/KeyRuns.h"

#include <algorithm>

#include "platform/draw/Surface.h"

namespace platform {

KeyRuns::KeyRuns(const Surface& surface, Color key) : m_width(surface.Width()) {
    key &= kRgbMask;
    // One entry per row plus a closing one, so the runs of row y end where entry y + 1 points.
    m_rowStart.reserve(static_cast<std::size_t>(surface.Height()) + 1);
    for (int y = 0; y < surface.Height(); ++y) {
        m_rowStart.push_back(static_cast<std::uint32_t>(m_runs.size()));
        const Color* row = surface.Row(y);
        int x = 0;
        while (x < m_width) {
            while (x < m_width && (row[x] & kRgbMask) == key) {
                ++x;
            }
            // With key K, the row K A A K B gives the runs 1..3 and 4..5, ends exclusive. Trailing
            // key pixels leave begin at the width and add no run.
            const int begin = x;
            while (x < m_width && (row[x] & kRgbMask) != key) {
                ++x;
            }
            if (x > begin) {
                m_runs.push_back(
                    {static_cast<std::uint16_t>(begin), static_cast<std::uint16_t>(x)});
            }
        }
    }
    m_rowStart.push_back(static_cast<std::uint32_t>(m_runs.size()));
}

std::size_t KeyRuns::RectHash::operator()(const Rect& r) const {
    const auto mix = [](std::uint64_t a, std::uint64_t b) { return a * 0x9E3779B97F4A7C15ULL ^ b; };
    return static_cast<std::size_t>(
        mix(mix(mix(static_cast<std::uint32_t>(r.left), static_cast<std::uint32_t>(r.top)),
                static_cast<std::uint32_t>(r.right)),
            static_cast<std::uint32_t>(r.bottom)));
}

const KeyRuns::Shape& KeyRuns::ShapeOf(const Rect& r) const {
    // Copies cut at the surface's edges ask for ever new rectangles: the memory stays bounded.
    constexpr std::size_t kMaxShapes = 4096;
    // The same few cells come again and again: a slot of the recent ones saves the table's
    // search.
    const std::size_t hash = RectHash{}(r);
    Recent& recent = m_recent.slots[(hash >> 32) % kRecentSlots];
    // Different rectangles can share a slot, so the stored one has to be compared.
    if (recent.shape != nullptr && recent.rect == r) {
        return *recent.shape;
    }
    const Shape* shape = nullptr;
    if (const auto found = m_shapes.find(r); found != m_shapes.end()) {
        shape = &found->second;
    } else {
        if (m_shapes.size() >= kMaxShapes) {
            m_shapes.clear();
            // The slots point into the table and must be emptied with it. References returned
            // earlier end here too.
            m_recent.slots.fill({});
        }
        shape = &m_shapes.emplace(r, FindShape(r)).first->second;
    }
    recent = {r, shape};
    return *shape;
}

KeyRuns::Shape KeyRuns::FindShape(const Rect& r) const {
    Shape shape;
    shape.solid = true;
    int lastRow = r.top - 1;
    shape.firstRun.reserve(static_cast<std::size_t>(r.Height()));
    shape.endRun.reserve(static_cast<std::size_t>(r.Height()));
    for (int y = r.top; y < r.bottom; ++y) {
        const std::span<const Run> runs = RowRuns(y);
        // Runs are in column order and do not overlap, so both limits can be found by binary
        // search. For runs 1..3, 4..6 and 9..12 and columns 3..9, first is 4..6 and last is 9..12,
        // leaving just the middle run.
        const auto first = std::partition_point(runs.begin(), runs.end(),
                                                [&r](const Run& run) { return run.end <= r.left; });
        const auto last = std::partition_point(
            first, runs.end(), [&r](const Run& run) { return run.begin < r.right; });
        // Makes the positions count from the start of m_runs. The runs they select are not cut to
        // r, unlike the spans below.
        const auto base = static_cast<std::uint32_t>(runs.data() - m_runs.data());
        shape.firstRun.push_back(base + static_cast<std::uint32_t>(first - runs.begin()));
        shape.endRun.push_back(base + static_cast<std::uint32_t>(last - runs.begin()));
        int pieces = 0;
        int begin = 0;
        int end = 0;
        for (const Run& run : runs) {
            const int b = std::max<int>(run.begin, r.left);
            const int e = std::min<int>(run.end, r.right);
            if (b >= e) {
                continue;
            }
            begin = pieces == 0 ? b : begin;
            end = e;
            ++pieces;
            shape.spans.push_back({static_cast<std::uint16_t>(y - r.top),
                                   static_cast<std::uint16_t>(b), static_cast<std::uint16_t>(e)});
        }
        if (pieces == 0) {
            continue;
        }
        // Reaches from the first piece to the end of the last, so opaque is a bounding box that
        // may include key pixels.
        const Rect row{begin, y, end, y + 1};
        // Solid: one piece a row, the same in every row, rows without a gap between them.
        if (shape.opaque.IsEmpty()) {
            // Empty rows above the first piece do not count against solid.
            shape.solid = pieces == 1;
        } else {
            shape.solid = shape.solid && pieces == 1 && lastRow == y - 1 &&
                          begin == shape.opaque.left && end == shape.opaque.right;
        }
        shape.opaque = shape.opaque.Union(row);
        lastRow = y;
    }
    // Without any piece, solid would still hold its initial true.
    shape.solid = shape.solid && !shape.opaque.IsEmpty();
    // A span costs about as much as comparing four pixels.
    const std::int64_t area = std::int64_t{shape.opaque.Width()} * shape.opaque.Height();
    // For a 10 x 2 box, 5 spans are kept (20 is not above 20) and 6 are dropped. An empty list
    // therefore does not mean an empty shape; opaque and the run positions remain valid.
    if (static_cast<std::int64_t>(shape.spans.size()) * 4 > area) {
        shape.spans.clear();
    }
    shape.spans.shrink_to_fit();
    return shape;
}

}  // namespace platform
