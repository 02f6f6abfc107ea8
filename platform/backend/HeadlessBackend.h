// HeadlessBackend: a screen in memory, input a test injects and a clock it sets.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Backend.h"
#include "platform/core/Cursor.h"
#include "platform/draw/Surface.h"

namespace platform {

// Nothing happens by itself: time stands still until the test moves it, input arrives only
// when injected, and when the user-interface thread would wait, the next scripted step runs
// instead. With no step left, waiting is refused, so a modal loop that could never end ends
// with Application::kModalAbandoned instead of hanging the test. In real time the clock is
// the steady clock and a wait with no step left blocks until Wake or the deadline, so that a
// program without a display can wait for posts from other threads.
class HeadlessBackend : public Backend {
public:
    static constexpr Size kDefaultScreen{1024, 768};

    explicit HeadlessBackend(Size screen = kDefaultScreen);

    // The clock.
    void SetTime(std::uint64_t ms) { m_now = ms; }
    void AdvanceTime(std::uint64_t ms) { m_now += ms; }
    // When set, a wait with no step left moves the clock to the next timer instead of failing.
    void SetAutoAdvance(bool on) { m_autoAdvance = on; }
    // When set, Now reads the steady clock and Wait blocks; call before the application starts
    // its loop.
    void SetRealTime(bool on) { m_realTime = on; }

    // Injected input (screen coordinates); each event is stamped with the current time.
    void Inject(InputEvent event);
    void MouseMove(Point p, Modifiers modifiers = 0);
    void MouseDown(Point p, MouseButton button = MouseButton::kLeft, Modifiers modifiers = 0);
    void MouseUp(Point p, MouseButton button = MouseButton::kLeft, Modifiers modifiers = 0);
    // Move, press and release at one point.
    void Click(Point p, MouseButton button = MouseButton::kLeft, Modifiers modifiers = 0);
    void KeyDown(Key key, Modifiers modifiers = 0, bool repeat = false);
    void KeyUp(Key key, Modifiers modifiers = 0);
    // Press and release of a key.
    void PressKey(Key key, Modifiers modifiers = 0);
    // One character event per code point of the UTF-8 text.
    void Type(const std::string& text);
    // ASCII text as a person types it: for each letter, digit or blank its key goes down, the
    // character arrives and the key comes up (capitals with Shift); other characters arrive
    // as characters alone.
    void TypeKeys(const std::string& text);

    // The screen as a window on a person's desktop (IsDesktopWindow): it takes the placement a
    // program restores, and ResizeScreen plays the person resizing or maximising it.
    void SetDesktopWindow(bool on) { m_desktopWindow = on; }
    // The screen takes `size` and the resize arrives as input; maximised, the placement keeps
    // the size it had unmaximised.
    void ResizeScreen(Size size, bool maximized = false);

    // A step runs, in order, each time the user-interface thread would wait.
    void AddStep(std::function<void()> step) { m_steps.push_back(std::move(step)); }
    std::size_t GetPendingSteps() const { return m_steps.size(); }

    const Cursor& GetShownCursor() const { return m_cursor; }
    const std::string& GetTitle() const { return m_title; }
    // The icon the screen window was given last (empty when none).
    const Surface& GetIcon() const { return m_icon; }

    bool Start(std::string* error) override;
    Size GetScreenSize() const override { return m_screen; }
    bool IsDesktopWindow() const override { return m_desktopWindow; }
    ScreenPlacement GetScreenPlacement() const override;
    void RestoreScreenPlacement(const ScreenPlacement& placement) override;
    std::uint64_t Now() override;
    // The clock moves by `ms`, since nothing else would ever move it; in real time it sleeps.
    void Delay(std::uint32_t ms) override;
    void Poll(InputSink& sink) override;
    bool Wait(std::uint64_t deadline, InputSink& sink) override;
    // Thread-safe; ends a real-time wait (the wake is kept when no wait runs).
    void Wake() override;
    void Present(const Surface& screen, const Rect& dirty) override;
    void SetTitle(const std::string& title) override { m_title = title; }
    void SetIcon(const Surface& icon) override { m_icon = icon; }
    void SetCursor(const Cursor& cursor) override { m_cursor = cursor; }
    Point GetCursorPos() override { return m_cursorPos; }
    bool CaptureScreen(Surface& out) override;
    const char* GetName() const override { return "headless"; }

private:
    Size m_screen;
    bool m_desktopWindow = false;
    Size m_restored;  // the desktop window's size unmaximised; empty while it is the screen's
    bool m_maximized = false;
    std::uint64_t m_now = 0;
    bool m_autoAdvance = false;
    bool m_realTime = false;
    std::mutex m_wakeMutex;
    std::condition_variable m_wakeSignal;
    bool m_woken = false;
    std::deque<InputEvent> m_input;
    std::deque<std::function<void()>> m_steps;
    Point m_cursorPos;
    Cursor m_cursor;
    std::string m_title;
    Surface m_icon;
    const Surface* m_lastScreen = nullptr;
};

}  // namespace platform
