/*
 * Plays a video by timer: a tick advances the player to the current time, repaints if the player
 * asks for it, and sets the next delay until play ends. The file is opened before the window is
 * made, because the picture's size gives the window its rectangle.
 */
#include "platform/ui/VideoWindow.h"

#include "platform/core/Application.h"
#include "platform/services/AudioDevice.h"

namespace platform {

namespace {

constexpr int kFrameTimer = 1;

}  // namespace

bool VideoWindow::CreateOn(Window& parent, const std::string& path) {
    m_player.Open(path, nullptr);
    const Size size = m_player.GetSize();
    if (!Create({"", Rect::FromSize(0, 0, size.width, size.height), kStyleChild | kStyleVisible,
                 &parent, 0})) {
        m_player.Close();
        return false;
    }
    SetBackground(kBlack);
    return true;
}

bool VideoWindow::Play() {
    Application* app = Application::Current();
    if (!IsCreated() || app == nullptr || !m_player.Play(app->Now(), AudioDevice::GetDefault())) {
        return false;
    }
    // Arms Report(): without this, stopping a second play would match the mode reported after the
    // first, and the parent would not be told.
    m_reported = VideoMode::kPlaying;
    Invalidate(false);
    ScheduleNext();
    return true;
}

void VideoWindow::Stop() {
    m_player.Stop();
    KillTimer(kFrameTimer);
    Report();
}

void VideoWindow::OnPaint(DrawContext& dc) {
    const Surface& picture = m_player.GetPicture();
    if (!picture.IsEmpty()) {
        dc.BitBlt(Rect::FromSize({0, 0}, picture.GetSize()), picture, {0, 0});
    }
}

void VideoWindow::OnTimer(int id) {
    if (id != kFrameTimer) {
        return;
    }
    Application* app = Application::Current();
    // Repaints only when the player answers true, so a tick without a new picture costs no
    // drawing.
    if (app != nullptr && m_player.Advance(app->Now())) {
        Invalidate(false);
    }
    if (m_player.GetMode() == VideoMode::kPlaying) {
        ScheduleNext();
    } else {
        KillTimer(kFrameTimer);
        Report();
    }
}

void VideoWindow::OnDestroy() {
    KillTimer(kFrameTimer);
    m_player.Close();
    Window::OnDestroy();
}

void VideoWindow::Report() {
    const VideoMode mode = m_player.GetMode();
    // Stopping a video that never played posts nothing, since m_reported starts out as stopped.
    if (mode == m_reported || mode == VideoMode::kPlaying) {
        return;
    }
    m_reported = mode;
    if (Window* parent = GetParent()) {
        parent->Post({kMessageVideoMode, static_cast<std::int64_t>(mode), 0});
    }
}

void VideoWindow::ScheduleNext() {
    Application* app = Application::Current();
    if (app != nullptr) {
        SetTimer(kFrameTimer, m_player.GetNextDelay(app->Now()));
    }
}

}  // namespace platform
