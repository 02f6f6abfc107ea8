// CBattleMovement: layer 7 of the battle object: movement.
#pragma once

#include "engine/battle/BattleFatigue.h"

class CBattleMovement : public CBattleFatigue {
public:
    CBattleMovement() = default;
    ~CBattleMovement() override;
};
