// CMainFrameTurn: the turn layer: the next phase or turn, from the player to the battle and back.
#pragma once

#include "game/MainFrameInfo.h"

class CMainFrameTurn : public CMainFrameInfo {
public:
    CMainFrameTurn(bool campaign, int campaignSide);

    bool OnCommand(int id, int code) override;
    bool OnUpdateCommand(platform::CommandState& state) override;
};
