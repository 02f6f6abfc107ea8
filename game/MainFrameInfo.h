// CMainFrameInfo: the information layer: the Info menu's result and list dialogs.
#pragma once

#include "game/MainFrameUnits.h"

class CMainFrameInfo : public CMainFrameUnits {
public:
    CMainFrameInfo(bool campaign, int campaignSide);

    bool OnCommand(int id, int code) override;
    bool OnUpdateCommand(platform::CommandState& state) override;
};
