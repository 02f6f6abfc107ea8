#include "game/media/VideoDialog.h"

#include "platform/ui/Resources.h"

void CVideoDialog::RegisterTemplate() {
    platform::DialogTemplate t;
    t.name = "VideoDialog";
    t.rect = {0, 0, 160, 120};
    t.closeBox = false;
    t.popup = true;
    platform::Resources::Get().AddDialog(std::move(t));
}

CVideoDialog::CVideoDialog(std::string templateName, const std::string& videoPath)
    : platform::Dialog(std::move(templateName)), m_videoPath(videoPath) {}

bool CVideoDialog::OnInitDialog() {
    SetBackground(platform::kBlack);
    // 1-3. A video that cannot be opened or started closes the dialog, and the introduction
    // goes on.
    std::string error;
    if (!m_video.Open(m_videoPath, &error) || !m_video.Play()) {
        Post({platform::kMessageClose, 0, 0});
    }
    return false;
}
