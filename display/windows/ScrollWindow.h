// CScrollWindow: a child window with both scroll bars whose position is counted in steps.
#pragma once

#include <optional>

#include "platform/core/Cursor.h"
#include "platform/core/Window.h"

// The base of the map window chain and of the hex information area. A position change moves
// the picture by (old - new) x step pixels: the derived window shifts what it has drawn and
// paints the uncovered strip, or redraws everything in "Alternative Scrolling".
class CScrollWindow : public platform::Window {
public:
    // The timer of "Auto Scroll" and its period.
    static constexpr int kAutoScrollTimer = 1;
    static constexpr int kAutoScrollPeriod = 50;

    CScrollWindow() = default;
    ~CScrollWindow() override;

    // Makes the window with the creator's style plus child, visible, both bars and the client
    // edge.
    bool Create(platform::WindowSpec window);

    // Step and maximum (a negative maximum is 0); the position is pulled down to the maximum
    // and the page recomputed. The bar's range follows unless auto scroll is on.
    void SetHorzScroll(int step, int maximum);
    void SetVertScroll(int step, int maximum);
    // Sets the position (clamped to 0 .. maximum) and the thumb, without moving the picture.
    void SetScrollPosX(int x);
    void SetScrollPosY(int y);
    // Jumps to a position: a line scroll for one step, a shift along one axis, a full redraw
    // when both change. Positions are clamped to 0 .. maximum.
    void ScrollTo(int x, int y);
    // One line, through the window's own scroll handler, then painted at once.
    void LineUp();
    void LineDown();
    void LineLeft();
    void LineRight();
    // "Auto Scroll": the view moves while the cursor touches an edge of the screen; the bars
    // are hidden meanwhile.
    void SetAutoScroll(bool on);
    bool IsAutoScroll() const { return m_autoScroll; }
    // "Alternative Scrolling": every scroll redraws the whole picture.
    void SetAlternativeScrolling(bool on) { m_alternative = on; }
    bool IsAlternativeScrolling() const { return m_alternative; }
    // Makes cursor 0 or 1 of the table current, showing it at once when the current one is
    // what the screen shows.
    void SelectCursor(int index);
    // Fills a slot of the cursor table (none empties it).
    void SetTableCursor(int index, std::optional<platform::Cursor> cursor);
    int GetCursorIndex() const { return m_cursorIndex; }

    int GetScrollX() const { return m_horz.position; }
    int GetScrollY() const { return m_vert.position; }
    int GetHorzStep() const { return m_horz.step; }
    int GetVertStep() const { return m_vert.step; }
    int GetHorzMax() const { return m_horz.maximum; }
    int GetVertMax() const { return m_vert.maximum; }
    int GetHorzPage() const { return m_horz.page; }
    int GetVertPage() const { return m_vert.page; }
    // The scroll position in pixels: (position x step) on each axis.
    platform::Point GetScrollOffset() const;

    // The chain's first operations; these versions do nothing. The pixel amount is
    // (old - new) x step: positive when the contents move right or down.
    virtual void ShiftContentsX(int pixels) { (void)pixels; }
    virtual void ShiftContentsY(int pixels) { (void)pixels; }
    virtual void RepaintStripX(int pixels) { (void)pixels; }
    virtual void RepaintStripY(int pixels) { (void)pixels; }
    virtual void Redraw() {}

protected:
    bool OnCreate() override;
    void OnHScroll(platform::ScrollCode code, int pos) override;
    void OnVScroll(platform::ScrollCode code, int pos) override;
    void OnTimer(int id) override;
    bool OnSetCursor(platform::HitArea area) override;

private:
    struct Axis {
        int position = 0;
        int step = 0;
        int maximum = 0;
        int page = 0;
    };
    // The position a scroll code asks for.
    static int Target(const Axis& axis, platform::ScrollCode code, int pos);
    // One line through the window's own handler, then painted at once.
    void Line(platform::ScrollBarKind bar, platform::ScrollCode code);
    // Moves one axis to `target` (clamped) by shift and strip, or by a full redraw.
    void MoveAxis(platform::ScrollBarKind bar, int target);
    Axis& AxisOf(platform::ScrollBarKind bar) {
        return bar == platform::ScrollBarKind::kHorizontal ? m_horz : m_vert;
    }
    void SetAxis(platform::ScrollBarKind bar, int step, int maximum);
    void SetAxisPos(platform::ScrollBarKind bar, int pos);
    // Both bars' ranges and thumbs from the fields.
    void RestoreBars();

    Axis m_vert;
    Axis m_horz;
    bool m_autoScroll = false;
    bool m_alternative = false;
    std::optional<platform::Cursor> m_cursors[2];
    int m_cursorIndex = 0;
};
