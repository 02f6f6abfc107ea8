// CMainFrameMelee: the melee layer: declaring and resolving melee.
#pragma once

#include "game/MainFrameCommand.h"

class CMainFrameMelee : public CMainFrameCommand {
public:
    CMainFrameMelee(bool campaign, int campaignSide);

    bool OnCommand(int id, int code) override;
    bool OnUpdateCommand(platform::CommandState& state) override;
};
