// CBattleAIMovement: layer 24 of the battle object: the computer opponent's movement.
#pragma once

#include "ai/BattleAIFire.h"

class CBattleAIMovement : public CBattleAIFire {
public:
    CBattleAIMovement() = default;
    ~CBattleAIMovement() override;
};
