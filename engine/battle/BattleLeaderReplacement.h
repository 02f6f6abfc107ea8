// CBattleLeaderReplacement: layer 5 of the battle object: replacement of lost leaders.
#pragma once

#include "engine/battle/BattleZoneOfControl.h"

class CBattleLeaderReplacement : public CBattleZoneOfControl {
public:
    CBattleLeaderReplacement() = default;
    ~CBattleLeaderReplacement() override;
};
