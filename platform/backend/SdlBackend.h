// SdlBackend: one SDL2 window as the screen, with real mouse, keyboard and clock.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Backend.h"

namespace platform {

class SdlBackend : public Backend {
public:
    static constexpr Size kDefaultScreen{1024, 768};

    explicit SdlBackend(Size screen = kDefaultScreen);
    ~SdlBackend() override;

    bool Start(std::string* error) override;
    Size GetScreenSize() const override { return m_screen; }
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

private:
    struct State;
    Size m_screen;
    std::unique_ptr<State> m_state;
};

}  // namespace platform
