// Backend: what the layer needs of a display: a screen, input, a clock and a way to wait.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Event.h"
#include "platform/draw/Geometry.h"

namespace platform {

class Cursor;
class Surface;

// Receives the input a backend makes.
class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void PushInput(const InputEvent& event) = 0;
};

// How the screen window lies on the person's desktop, as a run leaves it for the next one.
struct ScreenPlacement {
    Size size;  // when it is not maximised
    bool maximized = false;
};

// Every call except Wake comes from the user-interface thread.
class Backend {
public:
    static constexpr std::uint64_t kNoDeadline = ~std::uint64_t{0};

    virtual ~Backend() = default;
    // Opens the screen; on failure answers false with the reason in `error`.
    virtual bool Start(std::string* error) = 0;
    virtual Size GetScreenSize() const = 0;
    // True when the screen is a window on the person's desktop: its window manager gives it a
    // title bar and lets the person resize and maximise it; each new size arrives as
    // kScreenResized input. False for a screen of a fixed size.
    virtual bool IsDesktopWindow() const { return false; }
    // The screen window's placement now, and the placement to show it with (called before it is
    // first shown; the size is kept within what the display can show). Both only for a desktop
    // window: for a fixed screen, its size unmaximised, and nothing.
    virtual ScreenPlacement GetScreenPlacement() const { return {GetScreenSize(), false}; }
    virtual void RestoreScreenPlacement(const ScreenPlacement& placement) { (void)placement; }
    // The millisecond clock.
    virtual std::uint64_t Now() = 0;
    // Blocks for `ms` milliseconds of the clock without taking input.
    virtual void Delay(std::uint32_t ms) = 0;
    // Hands the input made since the last call to `sink`.
    virtual void Poll(InputSink& sink) = 0;
    // Waits until input arrives, Wake is called or the clock reaches `deadline`, and hands any
    // input to `sink`. Answers false when nothing can ever arrive again (a headless backend at
    // the end of its script), so that the caller stops waiting.
    virtual bool Wait(std::uint64_t deadline, InputSink& sink) = 0;
    // Ends a Wait early; callable from any thread.
    virtual void Wake() = 0;
    // Shows the rectangle `dirty` of the screen's pixels to the person.
    virtual void Present(const Surface& screen, const Rect& dirty) = 0;
    // The screen window's caption (the main window's title).
    virtual void SetTitle(const std::string& title) = 0;
    // The screen window's icon (the main window's large icon); pixels of the picture's colour
    // key are transparent.
    virtual void SetIcon(const Surface& icon) = 0;
    virtual void SetCursor(const Cursor& cursor) = 0;
    // The mouse position on the screen.
    virtual Point GetCursorPos() = 0;
    // The pixels the person sees, read back from the display; false when it cannot.
    virtual bool CaptureScreen(Surface& out) = 0;
    // "headless" or "sdl".
    virtual const char* GetName() const = 0;
};

}  // namespace platform
