// CMainFrameCommand: the command layer: orders to the selected units and the kept order and
// artillery dialogs.
#pragma once

#include "game/MainFrameTurn.h"

class CMainFrameCommand : public CMainFrameTurn {
public:
    CMainFrameCommand(bool campaign, int campaignSide);

    bool OnCommand(int id, int code) override;
    bool OnUpdateCommand(platform::CommandState& state) override;

protected:
    bool OnCreate() override;
};
