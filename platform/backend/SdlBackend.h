// SdlBackend: one SDL2 window as the screen, with real mouse, keyboard and clock. The window is a
// desktop window: the person may resize and maximise it, and the screen follows.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Backend.h"

namespace platform {

class SdlBackend : public Backend {
public:
    static constexpr Size kDefaultScreen{1024, 768};
    // The least size the person can give the window, when the display has room for it.
    static constexpr Size kMinimumScreen{640, 480};

    // With `sizeGiven` the window keeps `screen` at start whatever placement a program restores
    // (the size was asked for on this run).
    explicit SdlBackend(Size screen = kDefaultScreen, bool sizeGiven = false);
    ~SdlBackend() override;

    bool Start(std::string* error) override;
    Size GetScreenSize() const override { return m_screen; }
    bool IsDesktopWindow() const override { return true; }
    ScreenPlacement GetScreenPlacement() const override;
    void RestoreScreenPlacement(const ScreenPlacement& placement) override;
    std::uint64_t Now() override;
    void Delay(std::uint32_t ms) override;
    void Poll(InputSink& sink) override;
    bool Wait(std::uint64_t deadline, InputSink& sink) override;
    void Wake() override;
    void Present(const Surface& screen, const Rect& dirty) override;
    void SetTitle(const std::string& title) override;
    void SetIcon(const Surface& icon) override;
    void SetCursor(const Cursor& cursor) override;
    Point GetCursorPos() override;
    bool CaptureScreen(Surface& out) override;
    const char* GetName() const override { return "sdl"; }

    // How the window's pixels reach the display, once something was presented: "framebuffer"
    // for the video driver's own path (on X11, shared memory or plain X images), or "renderer "
    // and the name of the renderer SDL draws them with. Unless the SDL_FRAMEBUFFER_ACCELERATION
    // hint says otherwise, X11 takes the framebuffer path: the screen is drawn in memory and
    // presented by the rectangles that changed, which that path copies alone, while a renderer
    // sends the whole window through a texture each time, on a software rasteriser where the
    // display has no graphics card.
    std::string GetPresentPath() const;

private:
    // The window took a new size: the screen follows, and the layer hears of it.
    void OnSizeChanged(Size size, std::uint32_t timestamp, InputSink& sink);

    struct State;
    Size m_screen;
    bool m_sizeGiven;
    std::unique_ptr<State> m_state;
};

}  // namespace platform
