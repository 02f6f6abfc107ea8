// CVideoDialog: the introduction's video, centred on the screen; it closes itself when the
// video cannot be opened or played, which on this platform is always.
#pragma once

#include <string>

#include "platform/services/VideoPlayer.h"
#include "platform/ui/Dialog.h"

class CVideoDialog : public platform::Dialog {
public:
    // Registers "VideoDialog".
    static void RegisterTemplate();

    // Run it with DoModal; `videoPath` is borrowed for the dialog's life.
    CVideoDialog(std::string templateName, const std::string& videoPath);

protected:
    bool OnInitDialog() override;

private:
    const std::string& m_videoPath;
    platform::VideoPlayer m_video;
};
