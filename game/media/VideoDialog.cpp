#include "game/media/VideoDialog.h"

#include "platform/core/Application.h"
#include "platform/ui/Resources.h"

void CVideoDialog::RegisterTemplate() {
    platform::DialogTemplate t;
    t.name = "VideoDialog";
    t.rect = {0, 0, 160, 120};
    t.centered = false;
    t.closeBox = false;
    t.popup = true;
    platform::Resources::Get().AddDialog(std::move(t));
}

CVideoDialog::CVideoDialog(std::string templateName, const std::string& videoPath)
    : platform::Dialog(std::move(templateName)), m_videoPath(videoPath) {}

CVideoDialog::~CVideoDialog() {
    Destroy();
}

bool CVideoDialog::OnInitDialog() {
    SetBackground(platform::kBlack);
    // The video window on the file.
    m_video = std::make_unique<platform::VideoWindow>();
    if (!m_video->CreateOn(*this, m_videoPath)) {
        m_video.reset();
        // No window: nothing to play.
        Close();
        return false;
    }
    // The dialog takes the video's size, its client area the picture, centred on the
    // screen; a video without a picture closes it.
    const platform::Rect video = m_video->GetRect();
    if (video.IsEmpty()) {
        Close();
        return false;
    }
    const platform::Rect outer = GetWindowRect();
    const platform::Rect client = GetClientRect();
    const int width = video.Width() + outer.Width() - client.Width();
    const int height = video.Height() + outer.Height() - client.Height();
    const platform::Size screen = platform::Application::Current()->GetScreenSize();
    Move(platform::Rect::FromSize(screen.width / 2 - width / 2, screen.height / 2 - height / 2,
                                  width, height));
    // Play; a failed start closes the dialog.
    if (!m_video->Play()) {
        Close();
    }
    return false;
}

std::int64_t CVideoDialog::OnMessage(const platform::Message& message) {
    if (message.id == platform::kMessageVideoMode) {
        const auto mode = static_cast<platform::VideoMode>(message.first);
        if (mode == platform::VideoMode::kStopped || mode == platform::VideoMode::kNotReady) {
            Close();
        }
        return 0;
    }
    return platform::Dialog::OnMessage(message);
}

void CVideoDialog::OnDestroy() {
    // The video goes first, so that nothing plays into a closing dialog.
    if (m_video) {
        m_video->Destroy();
        m_video.reset();
    }
    platform::Dialog::OnDestroy();
}
