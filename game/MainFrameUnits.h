// CMainFrameUnits: the units layer: reinforcements and releases.
#pragma once

#include "game/ai/MainFrameAI.h"

class CMainFrameUnits : public CMainFrameAI {
public:
    CMainFrameUnits(bool campaign, int campaignSide);

    bool OnCommand(int id, int code) override;
    bool OnUpdateCommand(platform::CommandState& state) override;
};
