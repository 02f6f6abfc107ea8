/*
 * Turns mouse and key input into an integer position within a range and draws it as a thumb over a
 * channel. Channel comes from the client area, Thumb maps a position to pixels and PosAt maps
 * pixels back, so hit tests, dragging and painting share one geometry. Input moves go through
 * PersonMoves, which clamps, repaints and notifies; SetPos and SetRange change the position
 * silently.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cstdint>

#include "platform/draw/Bevel.h"

namespace platform {

namespace {

constexpr int kThumbWidth = 11;
constexpr int kThumbHeight = 21;

}  // namespace

void Slider::SetRange(int min, int max) {
    m_min = min;
    // Settled before the clamp below, because std::clamp is undefined when its upper bound is
    // under its lower one.
    m_max = std::max(min, max);
    m_pos = std::clamp(m_pos, m_min, m_max);
    Invalidate();
}

void Slider::SetTickFrequency(int frequency) {
    m_ticks = std::max(0, frequency);
    Invalidate();
}

void Slider::SetPos(int pos) {
    m_pos = std::clamp(pos, m_min, m_max);
    Invalidate();
}

Rect Slider::Channel() const {
    Rect r = GetClientRect();
    int top = std::min(r.Height() / 2, 4 + kThumbHeight / 2) - 2;
    // Inset by half a thumb and 2 more pixels, so the thumb, centred on either end of the channel,
    // stays inside the client area.
    return {r.left + kThumbWidth / 2 + 2, top, r.right - kThumbWidth / 2 - 2, top + 4};
}

Rect Slider::Thumb(int pos) const {
    Rect c = Channel();
    int span = std::max(1, c.Width());
    // 64 bits because max minus min can exceed an int; at least 1 so an empty range does not
    // divide by zero.
    std::int64_t range = std::max<std::int64_t>(1, static_cast<std::int64_t>(m_max) - m_min);
    int x = c.left + static_cast<int>((static_cast<std::int64_t>(pos) - m_min) * span / range);
    int top = c.top + 2 - kThumbHeight / 2;
    return {x - kThumbWidth / 2, top, x - kThumbWidth / 2 + kThumbWidth, top + kThumbHeight};
}

int Slider::PosAt(int x) const {
    Rect c = Channel();
    int span = std::max(1, c.Width());
    std::int64_t range = static_cast<std::int64_t>(m_max) - m_min;
    std::int64_t offset = std::clamp(x - c.left, 0, span);
    // Adding half the span rounds to the nearest position: with range 100 and span 200, offset 50
    // gives 25 and offset 51 gives 26.
    return m_min + static_cast<int>((offset * range + span / 2) / span);
}

void Slider::PersonMoves(int pos) {
    pos = std::clamp(pos, m_min, m_max);
    if (pos != m_pos) {
        m_pos = pos;
        Invalidate();
        Notify(kNoticePositionChanged);
    }
}

void Slider::OnLeftDown(const MouseEvent& e) {
    SetFocus();
    Rect thumb = Thumb(m_pos);
    if (thumb.Contains(e.point)) {
        m_dragging = true;
        // Keeps the pointer's distance from the thumb's centre so the thumb does not jump when
        // grabbed: centre 45 pressed at 48 stores 3, and a move to 60 then asks for PosAt(57).
        m_grab = e.point.x - (thumb.left + kThumbWidth / 2);
        SetCapture();
        return;
    }
    PersonMoves(e.point.x < thumb.left ? m_pos - m_page : m_pos + m_page);
}

void Slider::OnMouseMove(const MouseEvent& e) {
    if (m_dragging) {
        PersonMoves(PosAt(e.point.x - m_grab));
    }
}

void Slider::OnLeftUp(const MouseEvent& e) {
    (void)e;
    if (m_dragging) {
        m_dragging = false;
        ReleaseCapture();
    }
}

void Slider::OnKeyDown(const KeyEvent& e) {
    switch (e.key) {
        case Key::kLeft:
        case Key::kUp:
            PersonMoves(m_pos - 1);
            break;
        case Key::kRight:
        case Key::kDown:
            PersonMoves(m_pos + 1);
            break;
        case Key::kPageUp:
            PersonMoves(m_pos - m_page);
            break;
        case Key::kPageDown:
            PersonMoves(m_pos + m_page);
            break;
        case Key::kHome:
            PersonMoves(m_min);
            break;
        case Key::kEnd:
            PersonMoves(m_max);
            break;
        default:
            break;
    }
}

void Slider::OnPaint(DrawContext& dc) {
    Rect client = GetClientRect();
    dc.FillRect(client, GetSystemColor(SystemColor::kFace));
    Rect channel = Channel();
    dc.FillRect(channel, GetSystemColor(SystemColor::kWindow));
    DrawBevel(dc, channel, BevelKind::kSunken);
    Rect thumb = Thumb(m_pos);
    if (m_ticks > 0 && m_max > m_min) {
        Color tick = GetSystemColor(SystemColor::kWindowText);
        // A 64-bit counter, since the step past m_max could overflow an int. Ticks count from
        // m_min, so 0 to 100 by 30 marks 0, 30, 60 and 90 but not 100.
        for (std::int64_t p = m_min; p <= m_max; p += m_ticks) {
            int x = Thumb(static_cast<int>(p)).left + kThumbWidth / 2;
            dc.FillRect({x, thumb.bottom + 2, x + 1, thumb.bottom + 5}, tick);
        }
    }
    dc.FillRect(thumb, GetSystemColor(SystemColor::kFace));
    DrawBevel(dc, thumb, BevelKind::kRaised);
    if (HasFocus()) {
        dc.DrawFocusRect(client);
    }
}

}  // namespace platform
