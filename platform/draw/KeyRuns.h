// KeyRuns: for every row of a colour-keyed picture, the runs of pixels that are not the key.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/draw/Color.h"
#include "platform/draw/Geometry.h"

namespace platform {

class Surface;

// A keyed copy from a picture whose runs are known copies each run whole instead of comparing
// every pixel with the key (Surface::Blit, BlitOptions::runs). The table describes the pixels
// as they were when it was made: its owner makes it again after they change.
class KeyRuns {
public:
    // The pixels [begin, end) of a row.
    struct Run {
        std::uint16_t begin;
        std::uint16_t end;
    };

    // What a keyed copy of a rectangle of the picture draws: the bounds of the pixels in it that
    // are not the key (empty when there are none), and whether those pixels fill their bounds.
    struct Shape {
        Rect opaque;
        bool solid = false;
        // For each row of the rectangle, the index of its first run that reaches into the
        // rectangle and of the one past its last, so that a copy need not search the row.
        std::vector<std::uint32_t> firstRun;
        std::vector<std::uint32_t> endRun;
        // The runs cut to the rectangle, top to bottom: a copy that takes the whole shape
        // copies these and looks at nothing else. Empty when the runs are so short that
        // comparing every pixel is quicker.
        struct Span {
            std::uint16_t row;  // from the rectangle's top
            std::uint16_t begin;
            std::uint16_t end;
        };
        std::vector<Span> spans;
    };

    // A table of no rows, which fits no picture.
    KeyRuns() = default;
    // The runs of `surface` whose RGB bits differ from the key's.
    KeyRuns(const Surface& surface, Color key);

    int Width() const { return m_width; }
    int Height() const { return m_rowStart.empty() ? 0 : static_cast<int>(m_rowStart.size()) - 1; }
    // The runs of row y, left to right; y must lie inside.
    std::span<const Run> RowRuns(int y) const {
        const auto row = static_cast<std::size_t>(y);
        return {m_runs.data() + m_rowStart[row], m_runs.data() + m_rowStart[row + 1]};
    }

    // The runs [first, end) by their indexes, as a Shape gives them.
    std::span<const Run> RunsBetween(std::uint32_t first, std::uint32_t end) const {
        return {m_runs.data() + first, m_runs.data() + end};
    }

    // The shape of rectangle `r`, which must lie inside the picture. Shapes are remembered: a
    // picture's cells are asked for again and again.
    const Shape& ShapeOf(const Rect& r) const;

private:
    struct RectHash {
        std::size_t operator()(const Rect& r) const;
    };

    Shape FindShape(const Rect& r) const;

    int m_width = 0;
    std::vector<std::uint32_t> m_rowStart;  // each row's first run, then the end of the last
    std::vector<Run> m_runs;
    mutable std::unordered_map<Rect, Shape, RectHash> m_shapes;
    // Shapes asked for lately, by their rectangle's hash. They point into m_shapes, so a copy
    // of the table starts without them.
    struct Recent {
        Rect rect;
        const Shape* shape = nullptr;
    };
    static constexpr std::size_t kRecentSlots = 64;
    struct RecentShapes {
        std::array<Recent, kRecentSlots> slots{};
        RecentShapes() = default;
        RecentShapes(const RecentShapes&) {}
        RecentShapes& operator=(const RecentShapes&) {
            slots.fill({});
            return *this;
        }
        ~RecentShapes() = default;
    };
    mutable RecentShapes m_recent;
};

}  // namespace platform
