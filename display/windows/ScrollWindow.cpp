/*
 * Scrolls a window's picture in whole steps and keeps bars, stored positions and screen in
 * agreement. Bar messages, line calls and auto scroll ticks become a wished position in Target,
 * which MoveAxis clamps and stores before the derived window's overrides shift or redraw the
 * picture. ScrollTo picks among these routes by distance and redraws by itself when both axes
 * change. Both maximums start at 0, so nothing scrolls until a step and a maximum have been set.
 * The two-slot cursor table works apart from scrolling.
 */
#include "display/windows/ScrollWindow.h"

#include <algorithm>
#include <cstdint>

#include "engine/Saturate.h"
#include "platform/core/Application.h"

using platform::ScrollBarKind;
using platform::ScrollCode;

namespace {

constexpr ScrollBarKind kBars[2] = {ScrollBarKind::kHorizontal, ScrollBarKind::kVertical};

}  // namespace

// Destroys the window while the object is still a CScrollWindow; in the base destructor, virtual
// calls would no longer reach the handlers of this class.
CScrollWindow::~CScrollWindow() {
    Destroy();
}

bool CScrollWindow::Create(platform::WindowSpec window) {
    window.style |= platform::kStyleChild | platform::kStyleVisible | platform::kStyleHScroll |
                    platform::kStyleVScroll | platform::kStyleClientEdge;
    return Window::Create(window);
}

bool CScrollWindow::OnCreate() {
    RestoreBars();
    return true;
}

// Pushes the stored state out to the bars, which lets ranges set before creation or during auto
// scroll take effect afterwards.
void CScrollWindow::RestoreBars() {
    for (ScrollBarKind bar : kBars) {
        SetScrollRange(bar, 0, AxisOf(bar).maximum);
        SetScrollPos(bar, AxisOf(bar).position);
    }
}

// A position pulled down here moves no pixels and triggers no Redraw, so a caller that shrinks the
// range must see to the picture itself.
void CScrollWindow::SetAxis(ScrollBarKind bar, int step, int maximum) {
    Axis& axis = AxisOf(bar);
    axis.step = step;
    axis.maximum = std::max(0, maximum);
    axis.position = std::min(axis.position, axis.maximum);
    // During auto scroll the bars are hidden and a new range could bring one back, so it stays in
    // the field until RestoreBars applies it.
    if (!m_autoScroll) {
        SetScrollRange(bar, 0, axis.maximum);
    }
    // After the range: a bar that appeared or vanished has changed the client size. A step of
    // 0 gives a page of 0.
    const platform::Rect client = GetClientRect();
    const int length = bar == ScrollBarKind::kHorizontal ? client.Width() : client.Height();
    // Whole steps only: a client 650 pixels wide with a step of 40 gives a page of 16.
    axis.page = axis.step > 0 ? length / axis.step : 0;
}

void CScrollWindow::SetHorzScroll(int step, int maximum) {
    SetAxis(ScrollBarKind::kHorizontal, step, maximum);
}

void CScrollWindow::SetVertScroll(int step, int maximum) {
    SetAxis(ScrollBarKind::kVertical, step, maximum);
}

void CScrollWindow::SetAxisPos(ScrollBarKind bar, int pos) {
    Axis& axis = AxisOf(bar);
    // The clamp needs a maximum of at least 0, which SetAxis guarantees.
    axis.position = std::clamp(pos, 0, axis.maximum);
    SetScrollPos(bar, axis.position);
}

void CScrollWindow::SetScrollPosX(int x) {
    SetAxisPos(ScrollBarKind::kHorizontal, x);
}

void CScrollWindow::SetScrollPosY(int y) {
    SetAxisPos(ScrollBarKind::kVertical, y);
}

// The products are formed in 64 bits and saturated, because position x step can exceed an int.
platform::Point CScrollWindow::GetScrollOffset() const {
    return {SaturateToInt(std::int64_t{m_horz.position} * m_horz.step),
            SaturateToInt(std::int64_t{m_vert.position} * m_vert.step)};
}

// The result may lie outside the range, and MoveAxis clamps it: at position 3 with a page of 20, a
// page up gives -17 and ends at 0. Only the two thumb codes read `pos`.
int CScrollWindow::Target(const Axis& axis, ScrollCode code, int pos) {
    switch (code) {
        case ScrollCode::kLineUp:
            return SaturateToInt(std::int64_t{axis.position} - 1);
        case ScrollCode::kLineDown:
            return SaturateToInt(std::int64_t{axis.position} + 1);
        case ScrollCode::kPageUp:
            return SaturateToInt(std::int64_t{axis.position} - axis.page);
        case ScrollCode::kPageDown:
            return SaturateToInt(std::int64_t{axis.position} + axis.page);
        case ScrollCode::kThumbPosition:
        case ScrollCode::kThumbTrack:
            return pos;
        case ScrollCode::kTop:
            return 0;
        case ScrollCode::kBottom:
            return axis.maximum;
        case ScrollCode::kEndScroll:
            break;
    }
    return axis.position;
}

void CScrollWindow::OnHScroll(ScrollCode code, int pos) {
    MoveAxis(ScrollBarKind::kHorizontal, Target(m_horz, code, pos));
}

void CScrollWindow::OnVScroll(ScrollCode code, int pos) {
    MoveAxis(ScrollBarKind::kVertical, Target(m_vert, code, pos));
}

void CScrollWindow::MoveAxis(ScrollBarKind bar, int target) {
    Axis& axis = AxisOf(bar);
    // Clamp.
    if (target <= 0 || axis.maximum <= 0) {
        target = 0;
    } else if (target >= axis.maximum) {
        target = axis.maximum;
    }
    // Nothing to do.
    if (target == axis.position) {
        // Line scrolls at either end and kEndScroll leave here, without a repaint.
        return;
    }
    // Move the picture: a full redraw, or shift, scroll the screen and paint the strip.
    const int old = axis.position;
    // Stored before the picture moves, because the overrides draw by GetScrollOffset and must
    // already see the new position.
    axis.position = target;
    if (m_alternative) {
        Redraw();
    } else {
        // From 5 to 7 with a step of 40 this is -80: the contents move 80 pixels left and a strip
        // opens at the right edge.
        const int d = SaturateToInt((std::int64_t{old} - target) * axis.step);
        // The order matters: the derived window shifts its own picture, then the screen pixels
        // follow, and the strip is painted last from the shifted picture.
        if (bar == ScrollBarKind::kHorizontal) {
            ShiftContentsX(d);
            ScrollClient(d, 0);
            RepaintStripX(d);
        } else {
            ShiftContentsY(d);
            ScrollClient(0, d);
            RepaintStripY(d);
        }
    }
    // The thumb.
    SetScrollPos(bar, axis.position);
}

void CScrollWindow::ScrollTo(int x, int y) {
    // Into the range (the lower clamp keeps a negative request from reaching the bars).
    x = std::clamp(x, 0, m_horz.maximum);
    y = std::clamp(y, 0, m_vert.maximum);
    const std::int64_t dx = std::int64_t{x} - m_horz.position;
    const std::int64_t dy = std::int64_t{y} - m_vert.position;
    // With neither axis changed no branch below is taken, and nothing is painted.
    const bool sameColumn = dx == 0;
    const bool sameRow = dy == 0;
    // One step: the line scroll.
    if (sameColumn && dy == 1) {
        LineDown();
    } else if (sameColumn && dy == -1) {
        LineUp();
    } else if (sameRow && dx == 1) {
        LineRight();
    } else if (sameRow && dx == -1) {
        LineLeft();
    } else if (sameColumn && !sameRow) {
        // One axis: a thumb message, so the picture is shifted by the distance.
        OnVScroll(ScrollCode::kThumbPosition, y);
        UpdateNow();
    } else if (sameRow && !sameColumn) {
        OnHScroll(ScrollCode::kThumbPosition, x);
        UpdateNow();
    } else if (!sameRow && !sameColumn) {
        // Both: everything is redrawn.
        m_horz.position = x;
        m_vert.position = y;
        SetScrollPos(ScrollBarKind::kHorizontal, x);
        SetScrollPos(ScrollBarKind::kVertical, y);
        // Both positions are stored directly, so the picture is drawn once at its final place; two
        // MoveAxis calls would show a view in between.
        Redraw();
        Invalidate(false);
        UpdateNow();
    }
}

void CScrollWindow::Line(ScrollBarKind bar, ScrollCode code) {
    if (bar == ScrollBarKind::kHorizontal) {
        // The handler is virtual, so an override sees line scrolls from code as well as those from
        // the bar. Target ignores the 0.
        OnHScroll(code, 0);
    } else {
        OnVScroll(code, 0);
    }
    UpdateNow();
}

void CScrollWindow::LineUp() {
    Line(ScrollBarKind::kVertical, ScrollCode::kLineUp);
}

void CScrollWindow::LineDown() {
    Line(ScrollBarKind::kVertical, ScrollCode::kLineDown);
}

void CScrollWindow::LineLeft() {
    Line(ScrollBarKind::kHorizontal, ScrollCode::kLineUp);
}

void CScrollWindow::LineRight() {
    Line(ScrollBarKind::kHorizontal, ScrollCode::kLineDown);
}

void CScrollWindow::SetAutoScroll(bool on) {
    m_autoScroll = on;
    if (on) {
        SetTimer(kAutoScrollTimer, kAutoScrollPeriod);
        ShowScrollBar(ScrollBarKind::kHorizontal, false);
        ShowScrollBar(ScrollBarKind::kVertical, false);
    } else {
        KillTimer(kAutoScrollTimer);
        // SetAxis held back range changes while the flag was on, so the bars are brought up to
        // date before they are shown.
        RestoreBars();
        ShowScrollBar(ScrollBarKind::kHorizontal, true);
        ShowScrollBar(ScrollBarKind::kVertical, true);
    }
}

void CScrollWindow::OnTimer(int id) {
    platform::Application* app = platform::Application::Current();
    // The flag is tested too, so that a tick still under way when auto scroll ends moves nothing.
    if (id != kAutoScrollTimer || !m_autoScroll || app == nullptr) {
        return;
    }
    // The whole screen's edges, first match only: horizontal before vertical, left and up
    // before right and down.
    const platform::Size screen = app->GetScreenSize();
    // On a screen 1920 pixels wide, x = 0 scrolls left and x = 1919 scrolls right. A tick moves
    // one line at most.
    const platform::Point p = app->GetCursorPos();
    if (p.x < 1) {
        LineLeft();
    } else if (p.y < 1) {
        LineUp();
    } else if (p.x >= screen.width - 1) {
        LineRight();
    } else if (p.y >= screen.height - 1) {
        LineDown();
    }
}

// Other indexes are ignored, which keeps the array access in bounds. The screen's cursor is left
// alone until the next OnSetCursor.
void CScrollWindow::SetTableCursor(int index, std::optional<platform::Cursor> cursor) {
    if (index == 0 || index == 1) {
        m_cursors[index] = std::move(cursor);
    }
}

void CScrollWindow::SelectCursor(int index) {
    if ((index != 0 && index != 1) || index == m_cursorIndex) {
        return;
    }
    platform::Application* app = platform::Application::Current();
    const std::optional<platform::Cursor>& current = m_cursors[m_cursorIndex];
    // A cursor that something else put up, such as a busy cursor, differs from the slot's and is
    // left standing. The index changes regardless, and OnSetCursor uses it next time.
    if (app != nullptr && current && app->GetCursor() == *current && m_cursors[index]) {
        app->SetCursor(*m_cursors[index]);
    }
    m_cursorIndex = index;
}

bool CScrollWindow::OnSetCursor(platform::HitArea area) {
    platform::Application* app = platform::Application::Current();
    const std::optional<platform::Cursor>& current = m_cursors[m_cursorIndex];
    if (area == platform::HitArea::kClient && current && app != nullptr) {
        app->SetCursor(*current);
        // True marks the message as handled; an empty slot or a hit outside the client area goes
        // to the base class.
        return true;
    }
    return Window::OnSetCursor(area);
}
