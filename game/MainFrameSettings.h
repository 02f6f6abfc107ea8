// CMainFrameSettings: the settings layer: the Settings menu's options and the optional rules.
#pragma once

#include "game/MainFrameCore.h"

class CMainFrameSettings : public CMainFrameCore {
public:
    CMainFrameSettings(bool campaign, int campaignSide);

    bool OnCommand(int id, int code) override;
    bool OnUpdateCommand(platform::CommandState& state) override;
};
