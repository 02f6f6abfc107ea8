// InputRouter: takes input made on the screen to the window it belongs to.
#pragma once

#include <cstdint>

#include "platform/core/Event.h"
#include "platform/core/ScrollBar.h"
#include "platform/core/Window.h"

namespace platform {

class Application;
class WindowManager;

// Mouse input goes to the window holding the capture, else to the window under the pointer;
// keys and characters go to the focus window, else to the active window. Disabled windows
// (and windows with a disabled ancestor) receive nothing. Presses in a window's frame are
// handled here: the caption moves the window, the close box asks it to close, the scroll bars
// report to it.
class InputRouter {
public:
    // Second presses within this time and distance are double clicks.
    static constexpr std::uint64_t kDoubleClickTime = 500;
    static constexpr int kDoubleClickDistance = 2;
    // A held scroll arrow repeats after the delay, then at the rate.
    static constexpr std::uint32_t kRepeatDelay = 400;
    static constexpr std::uint32_t kRepeatRate = 50;
    // The timer id the layer uses for that repetition (window timers are not negative).
    static constexpr int kRepeatTimer = -1;

    InputRouter(Application& app, WindowManager& manager) : m_app(app), m_manager(manager) {}

    void Route(const InputEvent& event);
    // The repetition timer fired for a window.
    void OnRepeatTimer(Window& window);

private:
    enum class FrameAction { kNone, kMove, kCloseBox, kScrollButton, kScrollThumb };

    void RouteMouse(const InputEvent& event);
    // A move over an enabled or disabled window: the cursor, and the move for its client area.
    void RouteMouseMove(Window& target, HitArea area, const InputEvent& event);
    // A press, release or wheel turn in an enabled window's client area; presses pair up into
    // double clicks, a right release offers the context menu up the parent chain.
    void RouteClientButton(Window& target, const InputEvent& event);
    void RouteKey(const InputEvent& event);
    void StartFrameAction(Window& window, HitArea area, const InputEvent& event);
    void ContinueFrameAction(const InputEvent& event);
    void EndFrameAction(const InputEvent& event);
    void SendScroll(Window& window, ScrollCode code, int pos);
    ScrollCode CodeFor(ScrollPart part) const;
    Rect BarRect(Window& window) const;  // screen coordinates

    Application& m_app;
    WindowManager& m_manager;
    unsigned m_buttons = 0;

    struct Click {
        WindowHandle window;
        MouseButton button = MouseButton::kLeft;
        std::uint64_t time = 0;
        Point point;
        bool armed = false;
    } m_lastClick;

    FrameAction m_action = FrameAction::kNone;
    WindowHandle m_actionWindow;
    HitArea m_actionArea = HitArea::kNowhere;
    ScrollPart m_part = ScrollPart::kNone;
    Point m_actionStart;
    Rect m_actionRect;
    int m_grabOffset = 0;
    int m_trackPos = 0;
};

}  // namespace platform
