// CVideoDialog: the introduction's video in a window of its own size, centred on the screen;
// it closes itself when the video stops or cannot be played.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Dialog.h"
#include "platform/ui/VideoWindow.h"

class CVideoDialog : public platform::Dialog {
public:
    // Registers "VideoDialog".
    static void RegisterTemplate();

    // Run it with DoModal; `videoPath` is borrowed for the dialog's life.
    CVideoDialog(std::string templateName, const std::string& videoPath);
    ~CVideoDialog() override;

    // The video window while the dialog is open; none before and after.
    const platform::VideoWindow* GetVideoWindow() const { return m_video.get(); }

protected:
    bool OnInitDialog() override;
    std::int64_t OnMessage(const platform::Message& message) override;
    void OnDestroy() override;

private:
    void Close() { Post({platform::kMessageClose, 0, 0}); }

    const std::string& m_videoPath;
    std::unique_ptr<platform::VideoWindow> m_video;
};
