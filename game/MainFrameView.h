// CMainFrameView: the view layer: view modes, highlights and map displays.
#pragma once

#include "game/MainFrameMelee.h"

class CMainFrameView : public CMainFrameMelee {
public:
    CMainFrameView(bool campaign, int campaignSide);

    bool OnCommand(int id, int code) override;
    bool OnUpdateCommand(platform::CommandState& state) override;

protected:
    bool OnCreate() override;
};
