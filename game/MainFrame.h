// CMainFrame: the most derived layer of the game's main frame: accelerators, icons and the map
// window's click callbacks.
#pragma once

#include <string_view>

#include "game/MainFrameFile.h"

class CMainFrame : public CMainFrameFile {
public:
    CMainFrame(std::string_view fileName, int startMode, bool open, bool campaign,
               int campaignSide);
    // Destroys the window while every layer's handlers still exist.
    ~CMainFrame() override;

    bool OnCommand(int id, int code) override;
    bool OnUpdateCommand(platform::CommandState& state) override;

protected:
    bool OnCreate() override;
};
