// CBattleFatigue: layer 6 of the battle object: fatigue.
#pragma once

#include "engine/battle/BattleLeaderReplacement.h"

class CBattleFatigue : public CBattleLeaderReplacement {
public:
    CBattleFatigue() = default;
    ~CBattleFatigue() override;
};
