// CMainFrameUnits: the units layer: reinforcements and releases.
#pragma once

#include "game/ai/MainFrameAI.h"

class CMainFrameUnits : public CMainFrameAI {
public:
    CMainFrameUnits(bool campaign, int campaignSide);

    // The Arrived dialog; true when units were placed from it. False here: nothing arrives yet.
    bool ShowArrived() { return false; }

    bool OnCommand(int id, int code) override;
    bool OnUpdateCommand(platform::CommandState& state) override;
};
