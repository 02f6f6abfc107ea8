// CBattleAutoDefensiveFire: layer 14 of the battle object: automated defensive fire.
#pragma once

#include "engine/battle/BattleMelee.h"

class CBattleAutoDefensiveFire : public CBattleMelee {
public:
    CBattleAutoDefensiveFire() = default;
    ~CBattleAutoDefensiveFire() override;
};
