/*
 * Start-up and screen-keeping steps for a main program. FindFolderGame reports a folder without a
 * recognised program, and ShowMainFrame makes the frame the main window and paints it. KeepScreen
 * stores the screen's size and maximized state in the profile, and RestoreKeptScreen reads them
 * back under the same keys, so a change to a key must be made in both.
 */
#include "game/shared/MainFrameStart.h"

#include <string>

#include "engine/GameInfo.h"
#include "platform/services/Profile.h"
#include "platform/ui/MessageBox.h"

namespace {

constexpr const char* kWindowSection = "Window";

// The prefix keeps programs apart within one section: "Editor" and "width" give "Editor.width".
std::string KeyOf(std::string_view program, const char* name) {
    return std::string(program) + "." + name;
}

}  // namespace

int FindFolderGame() {
    const int game = FindMainProgram();
    if (game < 0) {
        platform::ShowMessageBox(nullptr, "Cannot determine main program in this directory",
                                 "Configuration Error", platform::kMessageOk);
    }
    // The negative result is still returned after the message, so the caller has to test for it.
    return game;
}

void ShowMainFrame(platform::Application& app, platform::Frame& frame) {
    app.SetMainWindow(&frame);
    frame.ShowMaximized();
    frame.UpdateNow();
}

void RestoreKeptScreen(platform::Application& app, std::string_view program) {
    if (!app.IsDesktopWindow()) {
        return;
    }
    const platform::Profile& profile = platform::Profile::Get();
    platform::ScreenPlacement placement;
    placement.size.width = profile.GetInt(kWindowSection, KeyOf(program, "width"), 0);
    placement.size.height = profile.GetInt(kWindowSection, KeyOf(program, "height"), 0);
    placement.maximized = profile.GetInt(kWindowSection, KeyOf(program, "maximized"), 0) != 0;
    // Missing entries read as 0, so without a stored size, or with one such as 800 x 0, the screen
    // stays as it is.
    if (placement.size.width < 1 || placement.size.height < 1) {
        return;
    }
    app.RestoreScreenPlacement(placement);
}

void KeepScreen(const platform::Application& app, std::string_view program) {
    if (!app.IsDesktopWindow()) {
        return;
    }
    const platform::ScreenPlacement placement = app.GetScreenPlacement();
    platform::Profile& profile = platform::Profile::Get();
    profile.WriteInt(kWindowSection, KeyOf(program, "width"), placement.size.width);
    profile.WriteInt(kWindowSection, KeyOf(program, "height"), placement.size.height);
    profile.WriteInt(kWindowSection, KeyOf(program, "maximized"), placement.maximized ? 1 : 0);
}
