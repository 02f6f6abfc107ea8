// ScrollBar: the range, position and geometry of a window's scroll bar.
#pragma once

#include <optional>

#include "platform/draw/DrawContext.h"
#include "platform/draw/Geometry.h"

namespace platform {

enum class ScrollBarKind { kHorizontal, kVertical };

enum class ScrollPart { kNone, kLineUp, kLineDown, kPageUp, kPageDown, kThumb };

// What a scroll bar reports to its window. For a horizontal bar "up" means left.
enum class ScrollCode {
    kLineUp,
    kLineDown,
    kPageUp,
    kPageDown,
    kThumbPosition,  // the thumb was released at the given position
    kThumbTrack,     // the thumb is being dragged, now at the given position
    kTop,
    kBottom,
    kEndScroll,  // the person let go of the bar
};

// The first line a scroll code asks a list of lines to show, from the first line shown now, the
// lines one page holds and the thumb's position. The bottom is the largest int, which the list
// clamps to its last page. None for the end of a scroll, which moves nothing.
std::optional<int> FirstLineAfterScroll(ScrollCode code, int first, int page, int pos);

// The bar changes nothing by itself: it reports to its window, which sets the position.
class ScrollBar {
public:
    // Width of a vertical bar, height of a horizontal one, and the side of its arrow buttons.
    static constexpr int kThickness = 16;

    // Whether the window has this bar at all (its style).
    void SetPresent(bool present) { m_present = present; }
    // Sets the range (max below min becomes min) and pulls the position into it. A range with
    // room to scroll shows the bar again after a Hide.
    void SetRange(int min, int max);
    void SetPos(int pos);
    void SetHidden(bool hidden) { m_hidden = hidden; }
    int GetMin() const { return m_min; }
    int GetMax() const { return m_max; }
    int GetPos() const { return m_pos; }
    // Shown: present, not hidden, and its range not empty.
    bool IsVisible() const { return m_present && !m_hidden && m_max > m_min; }

    // The part of the bar in `bar` under `p`.
    ScrollPart HitTest(const Rect& bar, ScrollBarKind kind, Point p) const;
    // Where the thumb lies for a position.
    Rect ThumbRect(const Rect& bar, ScrollBarKind kind, int pos) const;
    // The position whose thumb starts `offset` pixels after the up arrow.
    int PositionAt(const Rect& bar, ScrollBarKind kind, int offset) const;
    // Draws the bar; `pressed` is shown pushed in, `trackPos` places the thumb while dragged.
    void Paint(DrawContext& dc, const Rect& bar, ScrollBarKind kind, bool enabled,
               ScrollPart pressed, std::optional<int> trackPos) const;

private:
    // Pixels the thumb can travel.
    int TrackLength(const Rect& bar, ScrollBarKind kind) const;

    bool m_present = false;
    bool m_hidden = false;
    int m_min = 0;
    int m_max = 0;
    int m_pos = 0;
};

}  // namespace platform
