#include "game/shared/MainFrameStart.h"

#include "engine/GameInfo.h"
#include "platform/ui/MessageBox.h"

int FindFolderGame() {
    const int game = FindMainProgram();
    if (game < 0) {
        platform::ShowMessageBox(nullptr, "Cannot determine main program in this directory",
                                 "Configuration Error", platform::kMessageOk);
    }
    return game;
}

void ShowMainFrame(platform::Application& app, platform::Frame& frame) {
    app.SetMainWindow(&frame);
    frame.ShowMaximized();
    frame.UpdateNow();
}
