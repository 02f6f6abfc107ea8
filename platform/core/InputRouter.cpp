/*
 * Sends each input event to the window or frame part it concerns. Mouse events first update the
 * held-button bits; a running frame action then takes them all, otherwise the capturing window or
 * the one under the pointer does. A left press on a frame part can start an action, moves continue
 * it and the left release ends it, with m_action, m_actionWindow and m_actionArea as shared state.
 * Handlers may destroy windows, so a handle is looked up again where more work follows.
 */
#include "platform/core/InputRouter.h"

#include <cstdlib>

#include "platform/core/Application.h"
#include "platform/core/FramePainter.h"
#include "platform/core/WindowManager.h"

namespace platform {

namespace {

unsigned ButtonBit(MouseButton b) {
    switch (b) {
        case MouseButton::kLeft:
            return kHeldLeft;
        case MouseButton::kRight:
            return kHeldRight;
        case MouseButton::kMiddle:
            return kHeldMiddle;
    }
    return 0;
}

}  // namespace

void InputRouter::Route(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::kMouseMove:
        case InputEvent::Kind::kMouseDown:
        case InputEvent::Kind::kMouseUp:
        case InputEvent::Kind::kMouseWheel:
            RouteMouse(event);
            break;
        case InputEvent::Kind::kKeyDown:
        case InputEvent::Kind::kKeyUp:
        case InputEvent::Kind::kText:
            RouteKey(event);
            break;
        case InputEvent::Kind::kCloseRequest:
            // The request becomes the same posted message that the close box sends; with no main
            // window to ask, the application quits with code 0.
            if (Window* main = m_app.GetMainWindow()) {
                main->Post(Message{kMessageClose, 0, 0});
            } else {
                m_app.Quit(0);
            }
            break;
        case InputEvent::Kind::kScreenResized:
            m_app.ResizeScreen(event.size);
            break;
    }
}

void InputRouter::RouteMouse(const InputEvent& event) {
    // The bits change before the returns below, so they stay right even when a frame action or a
    // disabled window swallows the event. A press event includes its own bit, a release event no
    // longer does.
    if (event.kind == InputEvent::Kind::kMouseDown) {
        m_buttons |= ButtonBit(event.button);
    } else if (event.kind == InputEvent::Kind::kMouseUp) {
        m_buttons &= ~ButtonBit(event.button);
    }
    // During a frame action no window gets mouse events: other buttons and the wheel are dropped,
    // and only the left release ends it.
    if (m_action != FrameAction::kNone) {
        if (event.kind == InputEvent::Kind::kMouseMove) {
            ContinueFrameAction(event);
        } else if (event.kind == InputEvent::Kind::kMouseUp && event.button == MouseButton::kLeft) {
            EndFrameAction(event);
        }
        return;
    }
    // Under a capture the area stays kClient wherever the pointer is, so client coordinates may be
    // negative or beyond the window's size.
    HitArea area = HitArea::kClient;
    Window* target = m_manager.GetCapture();
    bool captured = target != nullptr;
    if (!captured) {
        target = m_manager.WindowAt(event.point, &area);
    } else if (event.kind == InputEvent::Kind::kMouseDown) {
        // A press on the capturing window's own scroll bar works the bar, as it would without
        // the capture.
        const Rect r = target->GetWindowRect();
        const HitArea own =
            FramePainter::HitTest(*target, {event.point.x - r.left, event.point.y - r.top});
        if (own == HitArea::kVScroll || own == HitArea::kHScroll) {
            area = own;
        }
    }
    if (target == nullptr) {
        return;
    }
    WindowHandle handle = target->GetHandle();
    bool enabled = target->IsEnabled();
    if (event.kind == InputEvent::Kind::kMouseMove) {
        RouteMouseMove(*target, area, event);
        return;
    }
    // Moves have already returned, so the cursor is still reset over a disabled window; presses,
    // releases and wheel turns stop here.
    if (!enabled) {
        // A press on a window blocked by a modal one brings the modal one forward.
        if (event.kind == InputEvent::Kind::kMouseDown) {
            if (Window* active = m_manager.GetActive()) {
                m_manager.BringToTop(*active);
            }
        }
        return;
    }
    if (event.kind == InputEvent::Kind::kMouseDown && !captured) {
        Window* top = target->GetTopLevel();
        // With kStyleNoActivate the window is neither raised nor activated, yet still gets the
        // press.
        if (m_manager.GetActive() != top && (top->GetStyle() & kStyleNoActivate) == 0) {
            m_manager.BringToTop(*top);
            m_manager.Activate(top);
        }
        // Activation can run window code that destroys the target, and the press must not reach it
        // then.
        if (m_manager.Find(handle) != target) {
            return;
        }
    }
    // In the frame only a left press has an effect; other presses, releases and wheel turns are
    // dropped. The menu bar gets its press directly.
    if (area != HitArea::kClient) {
        if (event.kind == InputEvent::Kind::kMouseDown && event.button == MouseButton::kLeft) {
            if (area == HitArea::kMenuBar) {
                target->OnFrameDown(area, event.point);
            } else {
                StartFrameAction(*target, area, event);
            }
        }
        return;
    }
    RouteClientButton(*target, event);
}

// OnSetCursor is asked for frame areas too, but only of enabled windows; false gives the arrow.
// The call may destroy the window, hence the lookup before OnMouseMove.
void InputRouter::RouteMouseMove(Window& target, HitArea area, const InputEvent& event) {
    const WindowHandle handle = target.GetHandle();
    const bool enabled = target.IsEnabled();
    if (!enabled || !target.OnSetCursor(area)) {
        m_app.SetCursor(Cursor::Arrow());
    }
    if (enabled && area == HitArea::kClient && m_manager.Find(handle) == &target) {
        MouseEvent e{target.ScreenToClient(event.point), event.button, m_buttons, event.modifiers,
                     0};
        target.OnMouseMove(e);
    }
}

void InputRouter::RouteClientButton(Window& target, const InputEvent& event) {
    const WindowHandle handle = target.GetHandle();
    MouseEvent e{target.ScreenToClient(event.point), event.button, m_buttons, event.modifiers,
                 event.wheel};
    switch (event.kind) {
        case InputEvent::Kind::kMouseDown: {
            // Both limits are inclusive, and the distance is measured per axis. With presses of
            // one button on one spot at times 1000, 1300 and 1500, the second is a double click
            // and disarms the record, so the third is a plain press although it comes only 200
            // later.
            bool dbl = m_lastClick.armed && m_lastClick.window == handle &&
                       m_lastClick.button == event.button &&
                       event.time - m_lastClick.time <= kDoubleClickTime &&
                       std::abs(event.point.x - m_lastClick.point.x) <= kDoubleClickDistance &&
                       std::abs(event.point.y - m_lastClick.point.y) <= kDoubleClickDistance;
            // A third press starts a new pair.
            m_lastClick = {handle, event.button, event.time, event.point, !dbl};
            // Middle presses reach no handler but are recorded above, so left, middle, left is not
            // a double click.
            switch (event.button) {
                case MouseButton::kLeft:
                    dbl ? target.OnLeftDoubleClick(e) : target.OnLeftDown(e);
                    break;
                case MouseButton::kRight:
                    dbl ? target.OnRightDoubleClick(e) : target.OnRightDown(e);
                    break;
                case MouseButton::kMiddle:
                    break;
            }
            break;
        }
        case InputEvent::Kind::kMouseUp:
            if (event.button == MouseButton::kLeft) {
                target.OnLeftUp(e);
            } else if (event.button == MouseButton::kRight) {
                target.OnRightUp(e);
                // The release handler may have destroyed the window.
                for (Window* w = m_manager.Find(handle); w != nullptr; w = w->GetParent()) {
                    // The first window to return true ends the climb. The point is in screen
                    // coordinates, unlike the one in `e`.
                    if (w->OnContextMenu(event.point)) {
                        break;
                    }
                }
            }
            break;
        case InputEvent::Kind::kMouseWheel:
            target.OnMouseWheel(e);
            break;
        default:
            break;
    }
}

// A disabled target drops the event; the next choice is not tried. Only key presses outside a grab
// are previewed, while key releases and characters go straight to the target.
void InputRouter::RouteKey(const InputEvent& event) {
    Window* target = m_manager.GetKeyGrab();
    bool grabbed = target != nullptr;
    if (target == nullptr) {
        target = m_manager.GetFocus();
    }
    if (target == nullptr) {
        target = m_manager.GetActive();
    }
    if (target == nullptr || !target->IsEnabled()) {
        return;
    }
    switch (event.kind) {
        case InputEvent::Kind::kKeyDown: {
            KeyEvent key{event.key, event.repeat, event.modifiers};
            if (!grabbed) {
                // The target's top-level window, then the windows owning it, may take the key.
                WindowHandle handle = target->GetHandle();
                // For a target in top-level window D whose parent lies in window M, D previews
                // first, then M. Routing ends when a preview returns true or has destroyed the
                // target.
                for (Window* w = target->GetTopLevel(); w != nullptr;
                     w = w->GetParent() != nullptr ? w->GetParent()->GetTopLevel() : nullptr) {
                    if (w->OnPreviewKey(key, *target) || m_manager.Find(handle) != target) {
                        return;
                    }
                }
            }
            target->OnKeyDown(key);
            break;
        }
        case InputEvent::Kind::kKeyUp:
            target->OnKeyUp(KeyEvent{event.key, false, event.modifiers});
            break;
        default:
            target->OnChar(CharEvent{event.character, event.modifiers});
            break;
    }
}

// Reads m_actionArea, so that field must be set before the call. The layout is in window
// coordinates; adding the window's screen origin makes it comparable with event points.
Rect InputRouter::BarRect(Window& window) const {
    FrameLayout layout = FramePainter::Layout(window, window.GetRect().GetSize());
    Rect bar = m_actionArea == HitArea::kVScroll ? layout.vScroll : layout.hScroll;
    return bar.Offset(window.GetWindowRect().TopLeft());
}

// kNone and kThumb would also give kPageDown, but callers pass only the part of a kScrollButton
// action, which is an arrow or a page area.
ScrollCode InputRouter::CodeFor(ScrollPart part) const {
    switch (part) {
        case ScrollPart::kLineUp:
            return ScrollCode::kLineUp;
        case ScrollPart::kLineDown:
            return ScrollCode::kLineDown;
        case ScrollPart::kPageUp:
            return ScrollCode::kPageUp;
        default:
            return ScrollCode::kPageDown;
    }
}

// The handler may destroy the window, so callers finish their own bookkeeping first and look the
// handle up before sending more.
void InputRouter::SendScroll(Window& window, ScrollCode code, int pos) {
    if (m_actionArea == HitArea::kVScroll) {
        window.OnVScroll(code, pos);
    } else {
        window.OnHScroll(code, pos);
    }
}

// The fields are recorded first because BarRect and the later steps read them. m_action changes
// only where something begins; for the caption of a maximized or child window it stays kNone, and
// later mouse events are routed as usual.
void InputRouter::StartFrameAction(Window& window, HitArea area, const InputEvent& event) {
    m_actionWindow = window.GetHandle();
    m_actionArea = area;
    m_actionStart = event.point;
    m_actionRect = window.GetRect();
    switch (area) {
        case HitArea::kCaption:
            if (!window.IsMaximized() && !window.IsChild()) {
                m_action = FrameAction::kMove;
            }
            break;
        case HitArea::kCloseBox: {
            m_action = FrameAction::kCloseBox;
            FramePress press;
            press.area = area;
            press.closeBoxDown = true;
            m_manager.SetPress(m_actionWindow, press);
            break;
        }
        case HitArea::kHScroll:
        case HitArea::kVScroll: {
            ScrollBarKind kind =
                area == HitArea::kVScroll ? ScrollBarKind::kVertical : ScrollBarKind::kHorizontal;
            const ScrollBar& bar = window.GetScrollBar(kind);
            Rect barRect = BarRect(window);
            m_part = bar.HitTest(barRect, kind, event.point);
            if (m_part == ScrollPart::kNone) {
                break;
            }
            FramePress press;
            press.area = area;
            press.part = m_part;
            if (m_part == ScrollPart::kThumb) {
                m_action = FrameAction::kScrollThumb;
                Rect thumb = bar.ThumbRect(barRect, kind, bar.GetPos());
                m_grabOffset = kind == ScrollBarKind::kVertical ? event.point.y - thumb.top
                                                                : event.point.x - thumb.left;
                m_trackPos = bar.GetPos();
                press.trackPos = m_trackPos;
                m_manager.SetPress(m_actionWindow, press);
            } else {
                m_action = FrameAction::kScrollButton;
                m_manager.SetPress(m_actionWindow, press);
                // The timer and the pressed look are set before the first report, whose handler
                // may destroy the window.
                window.SetTimerInternal(kRepeatTimer, kRepeatDelay);
                SendScroll(window, CodeFor(m_part), bar.GetPos());
            }
            break;
        }
        default:
            break;
    }
}

void InputRouter::ContinueFrameAction(const InputEvent& event) {
    Window* w = m_manager.Find(m_actionWindow);
    // The window was destroyed during the action; dropping the action lets later events be routed
    // normally.
    if (w == nullptr) {
        m_action = FrameAction::kNone;
        return;
    }
    switch (m_action) {
        case FrameAction::kMove:
            // Working from the rectangle and pointer at the press keeps errors from adding up.
            // With left 50, a press at x 60 and the pointer now at 75, the new left is 65.
            w->MoveTo({m_actionRect.left + event.point.x - m_actionStart.x,
                       m_actionRect.top + event.point.y - m_actionStart.y});
            break;
        case FrameAction::kCloseBox: {
            FrameLayout layout = FramePainter::Layout(*w, w->GetRect().GetSize());
            bool inside =
                layout.closeBox.Offset(w->GetWindowRect().TopLeft()).Contains(event.point);
            FramePress press;
            press.area = HitArea::kCloseBox;
            // Leaving the box draws it raised and returning pushes it in again; only the release
            // decides.
            press.closeBoxDown = inside;
            m_manager.SetPress(m_actionWindow, press);
            break;
        }
        case FrameAction::kScrollThumb: {
            ScrollBarKind kind = m_actionArea == HitArea::kVScroll ? ScrollBarKind::kVertical
                                                                   : ScrollBarKind::kHorizontal;
            Rect barRect = BarRect(*w);
            int along = kind == ScrollBarKind::kVertical ? event.point.y - barRect.top
                                                         : event.point.x - barRect.left;
            // Converts the pointer to the thumb's start past the arrow. With the bar's top at 100,
            // a thumb top at 140 and a press at 145, the grab offset is 5; at y 155 this gives 55
            // - 5 - 16 = 34, ten more than the 24 at the press. A bar long enough for a thumb has
            // full-size arrows, so kThickness fits.
            int pos = w->GetScrollBar(kind).PositionAt(
                barRect, kind, along - m_grabOffset - ScrollBar::kThickness);
            if (pos != m_trackPos) {
                m_trackPos = pos;
                FramePress press;
                press.area = m_actionArea;
                press.part = ScrollPart::kThumb;
                press.trackPos = pos;
                m_manager.SetPress(m_actionWindow, press);
                SendScroll(*w, ScrollCode::kThumbTrack, pos);
            }
            break;
        }
        default:
            break;
    }
}

void InputRouter::EndFrameAction(const InputEvent& event) {
    FrameAction action = m_action;
    // Cleared before handlers run, so they find no action in progress; the copy selects the
    // branch.
    m_action = FrameAction::kNone;
    m_manager.SetPress({}, FramePress{});
    Window* w = m_manager.Find(m_actionWindow);
    if (w == nullptr) {
        return;
    }
    switch (action) {
        case FrameAction::kCloseBox: {
            FrameLayout layout = FramePainter::Layout(*w, w->GetRect().GetSize());
            if (layout.closeBox.Offset(w->GetWindowRect().TopLeft()).Contains(event.point)) {
                w->Post(Message{kMessageClose, 0, 0});
            }
            break;
        }
        case FrameAction::kScrollThumb:
            // Reports the last tracked position, not one computed from the release point. The
            // handler may destroy the window, hence the lookup before kEndScroll.
            SendScroll(*w, ScrollCode::kThumbPosition, m_trackPos);
            if (m_manager.Find(m_actionWindow) == w) {
                SendScroll(*w, ScrollCode::kEndScroll, 0);
            }
            break;
        case FrameAction::kScrollButton:
            w->KillTimerInternal(kRepeatTimer);
            SendScroll(*w, ScrollCode::kEndScroll, 0);
            break;
        default:
            break;
    }
}

void InputRouter::OnRepeatTimer(Window& window) {
    // Stops a timer left over from an action that has ended or belongs to another window.
    if (m_action != FrameAction::kScrollButton || window.GetHandle() != m_actionWindow) {
        window.KillTimerInternal(kRepeatTimer);
        return;
    }
    window.SetTimerInternal(kRepeatTimer, kRepeatRate);
    ScrollBarKind kind =
        m_actionArea == HitArea::kVScroll ? ScrollBarKind::kVertical : ScrollBarKind::kHorizontal;
    const ScrollBar& bar = window.GetScrollBar(kind);
    // Paging stops once the thumb has reached the pointer.
    if (bar.HitTest(BarRect(window), kind, m_app.GetCursorPos()) == m_part) {
        SendScroll(window, CodeFor(m_part), bar.GetPos());
    }
}

}  // namespace platform
