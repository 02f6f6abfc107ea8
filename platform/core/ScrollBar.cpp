/*
 * Converts between scroll positions and pixels along a bar, and draws the bar. Horizontal and
 * vertical bars share the arithmetic, which works in distances from the bar's start; Along turns
 * these back into rectangles. ThumbRect serves both hit testing and painting, so what is drawn is
 * what can be pressed, and PositionAt is its inverse up to rounding.
 */
#include "platform/core/ScrollBar.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/draw/Bevel.h"

namespace platform {

namespace {

int Length(const Rect& bar, ScrollBarKind kind) {
    return kind == ScrollBarKind::kVertical ? bar.Height() : bar.Width();
}

// The rectangle from `from` to `to` pixels along the bar.
Rect Along(const Rect& bar, ScrollBarKind kind, int from, int to) {
    if (kind == ScrollBarKind::kVertical) {
        return {bar.left, bar.top + from, bar.right, bar.top + to};
    }
    return {bar.left + from, bar.top, bar.left + to, bar.bottom};
}

// On a bar shorter than two full buttons the arrows shrink to half each: a length of 20 gives two
// arrows of 10.
int ArrowLength(const Rect& bar, ScrollBarKind kind) {
    return std::min(ScrollBar::kThickness, Length(bar, kind) / 2);
}

}  // namespace

// Results are not clamped: a line up from 0 gives -1, so the caller must limit them to its own
// lines.
std::optional<int> FirstLineAfterScroll(ScrollCode code, int first, int page, int pos) {
    switch (code) {
        case ScrollCode::kLineUp:
            return first - 1;
        case ScrollCode::kLineDown:
            return first + 1;
        case ScrollCode::kPageUp:
            return first - page;
        case ScrollCode::kPageDown:
            return first + page;
        case ScrollCode::kThumbTrack:
        case ScrollCode::kThumbPosition:
            return pos;
        case ScrollCode::kTop:
            return 0;
        case ScrollCode::kBottom:
            return std::numeric_limits<int>::max();
        case ScrollCode::kEndScroll:
            break;
    }
    return std::nullopt;
}

void ScrollBar::SetRange(int min, int max) {
    m_min = min;
    m_max = std::max(min, max);
    // An empty range leaves the hidden flag alone. The position then follows the range: 8 becomes
    // 5 when the range shrinks to 0 to 5.
    if (m_max > m_min) {
        m_hidden = false;
    }
    m_pos = std::clamp(m_pos, m_min, m_max);
}

void ScrollBar::SetPos(int pos) {
    m_pos = std::clamp(pos, m_min, m_max);
}

// The thumb's own length is taken off too: a bar of 100 leaves 100 - 32 - 16 = 52. The result is
// negative when no thumb fits.
int ScrollBar::TrackLength(const Rect& bar, ScrollBarKind kind) const {
    return Length(bar, kind) - 2 * ArrowLength(bar, kind) - kThickness;
}

Rect ScrollBar::ThumbRect(const Rect& bar, ScrollBarKind kind, int pos) const {
    int track = TrackLength(bar, kind);
    if (track < 0 || m_max <= m_min) {
        return {};
    }
    int arrow = ArrowLength(bar, kind);
    // The product is formed in 64 bits because a wide range times the track can overflow an int.
    // In a bar of 100 with range 0 to 10, position 5 gives 5 * 52 / 10 = 26, so the thumb covers
    // 42 to 58.
    std::int64_t offset = (static_cast<std::int64_t>(std::clamp(pos, m_min, m_max)) - m_min) *
                          track / (static_cast<std::int64_t>(m_max) - m_min);
    int start = arrow + static_cast<int>(offset);
    return Along(bar, kind, start, start + kThickness);
}

int ScrollBar::PositionAt(const Rect& bar, ScrollBarKind kind, int offset) const {
    int track = TrackLength(bar, kind);
    // A track of 0 still shows a thumb but gives it no travel, and would divide by zero below.
    if (track <= 0 || m_max <= m_min) {
        return m_min;
    }
    offset = std::clamp(offset, 0, track);
    std::int64_t range = static_cast<std::int64_t>(m_max) - m_min;
    // Adding half the track rounds to the nearest position: with track 52 and range 0 to 10,
    // offset 29 gives (290 + 26) / 52 = 6.
    return m_min + static_cast<int>((offset * range + track / 2) / track);
}

ScrollPart ScrollBar::HitTest(const Rect& bar, ScrollBarKind kind, Point p) const {
    if (!bar.Contains(p)) {
        return ScrollPart::kNone;
    }
    int along = kind == ScrollBarKind::kVertical ? p.y - bar.top : p.x - bar.left;
    int arrow = ArrowLength(bar, kind);
    if (along < arrow) {
        return ScrollPart::kLineUp;
    }
    if (along >= Length(bar, kind) - arrow) {
        return ScrollPart::kLineDown;
    }
    Rect thumb = ThumbRect(bar, kind, m_pos);
    // Without a thumb there is nothing to page towards, so the track does not respond, while the
    // arrows tested above still do.
    if (thumb.IsEmpty()) {
        return ScrollPart::kNone;
    }
    if (thumb.Contains(p)) {
        return ScrollPart::kThumb;
    }
    int thumbStart = kind == ScrollBarKind::kVertical ? thumb.top - bar.top : thumb.left - bar.left;
    return along < thumbStart ? ScrollPart::kPageUp : ScrollPart::kPageDown;
}

void ScrollBar::Paint(DrawContext& dc, const Rect& bar, ScrollBarKind kind, bool enabled,
                      ScrollPart pressed, std::optional<int> trackPos) const {
    Color face = GetSystemColor(SystemColor::kFace);
    Color glyph = GetSystemColor(enabled ? SystemColor::kWindowText : SystemColor::kGrayText);
    int arrow = ArrowLength(bar, kind);
    int length = Length(bar, kind);
    Rect up = Along(bar, kind, 0, arrow);
    Rect down = Along(bar, kind, length - arrow, length);
    Rect track = Along(bar, kind, arrow, length - arrow);
    FillChecker(dc, track, face, GetSystemColor(SystemColor::kHighlight));
    // A disabled bar or an empty range is drawn with arrows and track but no thumb.
    bool active = enabled && m_max > m_min;
    // A dragged thumb follows trackPos even if the window has not changed the bar's position.
    Rect thumb = active ? ThumbRect(bar, kind, trackPos.value_or(m_pos)) : Rect{};
    if (active && (pressed == ScrollPart::kPageUp || pressed == ScrollPart::kPageDown) &&
        !thumb.IsEmpty()) {
        Rect part = pressed == ScrollPart::kPageUp
                        ? (kind == ScrollBarKind::kVertical
                               ? Rect{track.left, track.top, track.right, thumb.top}
                               : Rect{track.left, track.top, thumb.left, track.bottom})
                        : (kind == ScrollBarKind::kVertical
                               ? Rect{track.left, thumb.bottom, track.right, track.bottom}
                               : Rect{thumb.right, track.top, track.right, track.bottom});
        dc.FillRect(part, GetSystemColor(SystemColor::kDarkShadow));
    }
    // A pressed button also shifts its arrow by one pixel right and down.
    auto button = [&](const Rect& r, ArrowDirection direction, bool down) {
        dc.FillRect(r, face);
        Rect inner = DrawBevel(dc, r, down ? BevelKind::kPressed : BevelKind::kRaised);
        DrawArrow(dc, down ? inner.Offset(1, 1) : inner, direction, glyph);
    };
    bool vertical = kind == ScrollBarKind::kVertical;
    button(up, vertical ? ArrowDirection::kUp : ArrowDirection::kLeft,
           pressed == ScrollPart::kLineUp);
    button(down, vertical ? ArrowDirection::kDown : ArrowDirection::kRight,
           pressed == ScrollPart::kLineDown);
    if (!thumb.IsEmpty()) {
        dc.FillRect(thumb, face);
        DrawBevel(dc, thumb, BevelKind::kRaised);
    }
}

}  // namespace platform
