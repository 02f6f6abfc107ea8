// CTerminalSituation: a situation that ends a path through the campaign.
#pragma once

#include "campaign_editor/Situation.h"

class CTerminalSituation : public CSituation {
public:
    bool IsTerminal() const override { return true; }
    // Name "TERM", description "Terminal", map "map.bmp".
    void SetDefaults() override;
};
