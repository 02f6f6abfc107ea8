// CBattleAIFire: layer 23 of the battle object: the computer opponent's fire.
#pragma once

#include "ai/BattleAIMelee.h"

class CBattleAIFire : public CBattleAIMelee {
public:
    CBattleAIFire() = default;
    ~CBattleAIFire() override;
};
