// CBattleZoneOfControl: layer 4 of the battle object: zones of control.
#pragma once

#include "engine/battle/BattleUndo.h"

class CBattleZoneOfControl : public CBattleUndo {
public:
    CBattleZoneOfControl() = default;
    ~CBattleZoneOfControl() override;
};
