// VideoWindow: a child window that plays a video file in its client area and tells its parent
// when the play stops or fails.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Window.h"
#include "platform/services/VideoPlayer.h"

namespace platform {

// Posted to the parent when the mode changes to stopped or not ready: first = the new mode
// (VideoMode), second 0.
inline constexpr std::uint32_t kMessageVideoMode = 0x3C8;

// The window is as large as the video's picture; its sound plays on the shared audio device.
class VideoWindow : public Window {
public:
    // Makes the window at (0, 0) of `parent` and opens the file in it; its rectangle is the
    // picture's size, empty when the file could not be opened or has no picture. False only
    // when the window itself could not be made.
    bool CreateOn(Window& parent, const std::string& path);
    // Starts the video; false when it cannot play (nothing open, no picture, a failed start).
    bool Play();
    // Stops it; the parent is told.
    void Stop();

protected:
    void OnPaint(DrawContext& dc) override;
    void OnTimer(int id) override;
    void OnDestroy() override;

private:
    // Reports a change of mode to the parent once.
    void Report();
    void ScheduleNext();

    VideoPlayer m_player;
    VideoMode m_reported = VideoMode::kStopped;
};

}  // namespace platform
